// The host's IP endpoints reach an alert through the object manager: the
// up-call a sender makes before it builds its instance, and its failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CmpiArray.h"
#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiInstance.h"
#include "CmpiStatus.h"
#include "Host.h"
#include "HostFixture.h"
#include "LogCapture.h"
#include "Logger.h"
#include "QZAlertIndication.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "VRKUtil.h"
#include "WorkingCopy.h"
#include "vrkcmpi/VrkCmpi.h"

namespace {

using vrksim::json;

// Runs a host in the test process on a temporary copy of the "standard" server and lets an alert
// collect the host's IP addresses through the broker. SetUp writes three endpoints into the
// simulated state, starts the host and hands its broker to VRKUtil; each test then calls
// setNetworkIPAddress and reads the result back from the alert's instance. The root path and the
// faults live outside the fixture object, so TearDown resets both.
const char kEndpoints[] = "host.classes.root/qzx:QZ_IPProtocolEndpoint";
const char kUpCall[] = "host.upcall.enumerate[root/qzx:QZ_IPProtocolEndpoint]";

// A null property gives an endpoint with no address at all, and the address argument is then
// ignored; "loop" is made this way.
json endpoint(const std::string& name, int type, const char* property, const std::string& address) {
    json e = {{"Name", name}, {"ProtocolIFType", {{"type", "uint16"}, {"value", type}}}};
    if (property) e[property] = address;
    return e;
}

class IndicationUpCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        VRK::sys::setRoot(server_.root());
        vrksim::clearFaults();
        vrksim::clearCalls();
        // Three endpoints but two addresses: "loop" has none, so the list the first test expects
        // also shows that such an entry adds no empty element.
        vrksim::set(kEndpoints, json{{"keys", {"Name"}},
                                     {"instances",
                                      {endpoint("vmk0", 4096, "IPv4Address", "192.0.2.10"),
                                       endpoint("loop", 1, nullptr, ""),
                                       endpoint("vmk0:ipv6", 4097, "IPv6Address", "2001:db8::10")}}});
        vrkcimom::HostConfig config;
        config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-indication-test"};
        host_.reset(new vrkcimom::Host(config));
        VRK::VRKUtil::setBroker(CmpiCpp::CmpiBroker(host_->broker()));
        context_ = VRK::cmpi::newContext();
    }
    void TearDown() override {
        // The pointer is still null when SetUp threw before its last line, and TearDown runs even
        // then. The context is released while the host still exists.
        if (context_) context_->ft->release(context_);
        host_.reset();
        vrksim::clearFaults();
        VRK::sys::setRoot("");
    }

    // NetworkAddresses of the alert's instance, or "absent".
    std::string addressesOf(VRK::QZAlertIndication& alert) {
        // Outside the try on purpose of the result: a failure to build the instance fails the
        // test, while a status thrown for the property reads as "absent".
        CmpiCpp::CmpiInstance instance = alert.getInstance();
        try {
            return instance.getProperty("NetworkAddresses").str();
        } catch (const CmpiCpp::CmpiStatus&) {
            return "absent";
        }
    }
    // A negative count leaves the fault without data; 2 attaches {"after": 2} to it.
    static void failUpCall(int after) {
        vrksim::Fault f;
        f.rc = CMPI_RC_ERR_FAILED;
        if (after >= 0) f.data = json{{"after", after}};
        vrksim::setFault(kUpCall, f);
    }

    vrkcimom::TemporaryServer server_{"standard"};
    // What the object manager hands out during a provider call is freed at
    // the end of the call; senders always run inside one.
    VRK::cmpi::Arena arena_;
    // Declared after arena_, which it refers to, so it is destroyed first.
    VRK::cmpi::ArenaScope scope_{arena_};
    std::unique_ptr<vrkcimom::Host> host_;
    CMPIContext* context_ = nullptr;
    Logger logger_{"VRKEthernet:Sender"};
};

TEST_F(IndicationUpCallTest, TheHostsEndpointsBecomeTheAlertsNetworkAddresses) {
    VRK::QZAlertIndication alert(logger_, "VRK_EthernetIndication", "root/qzx", 6);
    alert.setNetworkIPAddress(CmpiCpp::CmpiContext(context_));
    EXPECT_EQ(addressesOf(alert), "{192.0.2.10,2001:db8::10}");
    // The recorder belongs to a host made for this test, so a count of one means this single call
    // asked for the endpoints once.
    EXPECT_EQ(host_->recorder().count([](const vrkcimom::Record& r) {
        return r.kind == "upcall" && r.op == "enumerateInstances" &&
               r.target == "root/qzx:QZ_IPProtocolEndpoint";
    }),
              1u);
}

TEST_F(IndicationUpCallTest, AnUpCallThatFailsLeavesNoAddresses) {
    // Both forms of the fault must end alike: one log line, no exception out of the call and no
    // property, not even a shortened list.
    for (int after : {-1, 2}) {
        SCOPED_TRACE(after);
        VRK::QZAlertIndication alert(logger_, "VRK_EthernetIndication", "root/qzx", 6);
        failUpCall(after);
        LogCapture capture;
        alert.setNetworkIPAddress(CmpiCpp::CmpiContext(context_));
        EXPECT_EQ(capture.count("setNetworkIPAddress: caught CmpiStatus exception: CMPI_RC_ERR_FAILED"), 1u)
            << capture.dump();
        EXPECT_EQ(addressesOf(alert), "absent");
        // The fault is removed before the next pass sets its own.
        vrksim::clearFaults();
    }
}

}  // namespace
