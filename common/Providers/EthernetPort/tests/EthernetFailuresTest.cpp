// Failures inside the provider: a factory that throws part-way leaves
// nothing and the next request builds everything; no BMC access fails only
// the location class.
#include <gtest/gtest.h>

#include "EthernetSession.h"
#include "HostFailure.h"
#include "MethodValueSink.h"
#include "PluginGlobals.h"
#include "VRKEthernetPortProvider.h"
#include "VRKUtil.h"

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

}  // namespace
