// Failures inside the provider: a factory that throws part-way leaves
// nothing and the next request builds everything; no BMC access fails only
// the location class; an address that left a refreshed list; a statistics
// read without an answer; and what the provider gives back as it goes.
#include <gtest/gtest.h>

#include "EthernetSession.h"
#include "HostFailure.h"
#include "MethodValueSink.h"
#include "PluginGlobals.h"
#include "ProviderTeardown.h"
#include "VRKEthernetPortProvider.h"
#include "VRKUtil.h"
#include "VRK_EthernetStatistics.h"

using namespace ethtest;

// What the plug-in's entry point defines, for the provider built in here.
namespace VRK {
namespace plugin {
const std::string providerName = "VRKEthernetPort";
const std::string nameSpace = "root/qzx";
}  // namespace plugin
}  // namespace VRK

namespace {

// The provider with an instance hand-over that fails at a chosen call.
class FailingFactory : public VRK::VRKEthernetPortProvider {
public:
    using VRK::VRKEthernetPortProvider::VRKEthernetPortProvider;
    int failAt = 0;  // 1-based; 0: never
    int calls = 0;
    std::size_t held() const { return _collection.size(); }

protected:
    void addInstance(VRK::CmpiManagedInstance* instance) override {
        if (++calls == failAt) {
            delete instance;
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "injected");
        }
        VRK::VRKEthernetPortProvider::addInstance(instance);
    }
};

TEST(EthernetFailures, AFactoryThatThrowsPartWayLeavesNothingAndTheNextRequestBuildsAll) {
    EthernetSession s("standard");
    s.host();  // the broker
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("EthernetFailuresTest");
    FailingFactory provider(s.broker(), logger);
    CmpiCpp::CmpiContext context;
    const CmpiCpp::CmpiObjectPath path = s.autoStartPath();
    CmpiCpp::CmpiArgs args = CmpiCpp::makeCmpiArgs(s.broker());
    vrktest::MethodValueSink result;
    provider.failAt = 3;
    EXPECT_THROW(provider.invokeMethod(context, path, CmpiCpp::CmpiName("Other"), args, result),
                 CmpiCpp::CmpiStatus);
    EXPECT_EQ(0u, provider.held()) << "nothing half-made is kept";
    provider.failAt = 0;
    provider.calls = 0;
    provider.invokeMethod(context, path, CmpiCpp::CmpiName("Other"), args, result);
    EXPECT_EQ(static_cast<std::size_t>(provider.calls), provider.held());
    EXPECT_GT(provider.held(), 50u);
    EXPECT_EQ(std::vector<unsigned int>{1u}, result.values);
}

TEST(EthernetFailures, WithoutTheBmcOnlyTheLocationsFail) {
    EthernetSession s("standard");
    vrksim::set("bmc.reachable", false);
    EXPECT_EQ(100, vrktest::failureCode([&] { s.enumerate("VRK_EthernetControllerLocation"); }));
    EXPECT_EQ(3u, s.enumerate("VRK_EthernetPortController").size());
    EXPECT_EQ(3u, s.enumerate("VRK_EthernetPortControllerPhysicalPackage").size());
    EXPECT_EQ(6u, s.enumerate("VRK_EthernetPort").size());
}

// An IP endpoint whose address left the port's refreshed list answers
// without an address.
TEST(EthernetFailures, AnAddressGoneFromARefreshedListLeavesTheEndpointWithoutOne) {
    EthernetSession s("standard");
    const std::string endpoints = "host.classes.root/cimv2:VMware_KernelIPProtocolEndpoint.instances";
    vrksim::json list = *vrksim::get(endpoints);
    vrksim::json second = list[0];
    second["Name"] = "vmk1";
    second["IPv4Address"] = "192.0.2.11";
    list.insert(list.begin() + 1, second);
    vrksim::set(endpoints, list);
    ASSERT_EQ(3u, s.names("VRK_IPProtocolEndpoint").size());
    list.erase(1);
    vrksim::set(endpoints, list);
    const auto gone = s.get(s.numbered("VRK_IPProtocolEndpoint", "Name", 2));
    EXPECT_FALSE(gone.has("IPv4Address"));
    EXPECT_EQ("192.0.2.10", s.get(s.numbered("VRK_IPProtocolEndpoint", "Name", 1)).text("IPv4Address"));
}

// A statistics read that the driver does not answer (here: no interface
// layer at all) publishes no counters and no sample time, not the values
// of a record that was never filled; the fixed sample interval stays.
TEST(EthernetFailures, AStatisticsReadWithoutAnAnswerPublishesNoCounters) {
    EthernetSession s("standard");
    s.host();
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("EthernetFailuresTest");
    EthernetPort record;
    record.setPortNumber(1);
    VRK::VRK_EthernetStatistics statistics(logger, "root/qzx", 1, 1, record);
    const CmpiCpp::CmpiInstance got = statistics.getInstance();
    EXPECT_EQ("QZX:VRK_EthernetStatistics:1", got.getProperty("InstanceID").str());
    for (const char* counter : {"StatisticTime", "BytesTransmitted", "BytesReceived", "PacketsTransmitted",
                                "PacketsReceived", "FCSErrors", "LateCollisions"})
        EXPECT_THROW(got.getProperty(counter), CmpiCpp::CmpiStatus) << counter;
    const CmpiCpp::CmpiData interval = got.getProperty("SampleInterval");
    ASSERT_EQ(CMPI_dateTime, interval.getType());
    EXPECT_EQ("00000000000000.000000:000", interval.str());
}

// The provider's mutex is destroyed last, after the instances, the data
// library, the data store and the location and event-filter references.
TEST(EthernetTeardown, TheMutexGoesAfterWhatTheProviderHolds) {
    EthernetSession s("standard");
    s.host();
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("VRKEthernetPort");
    vrktest::expectItsMutexesGoLast(
        [&] {
            auto* provider = new VRK::VRKEthernetPortProvider(s.broker(), logger);
            // The first request starts it: the data library is made then.
            vrktest::MethodValueSink result;
            provider->invokeMethod(CmpiCpp::CmpiContext(), s.autoStartPath(), CmpiCpp::CmpiName("Other"),
                                   CmpiCpp::makeCmpiArgs(s.broker()), result);
            return provider;
        },
        {});
}

}  // namespace
