#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CimValue.h"
#include "CmpiCpp.h"
#include "Host.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

namespace {

// The whole built suite in the host, on a copy of the standard server.
class RKLRecordLogHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        VRK::sys::setRoot(server_.root());
        vrksim::clearFaults();
        vrksim::clearCalls();
        host_ = std::make_unique<vrkcimom::Host>();
    }
    void TearDown() override {
        host_.reset();
        vrksim::clearFaults();
        VRK::sys::setRoot("");
    }
    vrkcimom::Path path(const std::string& text) {
        return vrkcimom::makePath(host_->broker(), vrkcimom::parsePath(text));
    }
    unsigned int call(const std::string& target, const std::string& method) {
        vrkcimom::MethodResult r = host_->invokeMethod(path(target).get(), method, nullptr);
        EXPECT_TRUE(r.returnValue.has_value());
        return r.returnValue ? r.returnValue->get().value.uint32 : 999u;
    }

    vrkcimom::TemporaryServer server_;
    std::unique_ptr<vrkcimom::Host> host_;
};

const char kLog[] = "root/qzx:VRK_RKLRecordLog.InstanceID=\"QZX:VRK_RKLRecordLog:1\"";
const char kEntry3[] = "root/qzx:VRK_RKLLogEntry.InstanceID=\"QZX:VRK_RKLLogEntry:3\"";

}  // namespace

TEST_F(RKLRecordLogHostTest, TheLogReachesTheComputerSystemAndItsMethodsChangeTheSimulatedLog) {
    auto systems = host_->associators(path(kLog).get(), {"VRK_RKLUseOfLog", {}, {}, {}});
    ASSERT_EQ(systems.size(), 1u);  // the base server's instance, by an up-call
    EXPECT_EQ(CmpiCpp::CmpiInstance(systems[0].get()).getClassName().str(), "VRK_ComputerSystem");
    EXPECT_EQ(host_->associatorNames(path(kLog).get(), {"VRK_RKLLogManagesRecord", {}, {}, {}}).size(), 5u);

    EXPECT_EQ(call(kEntry3, "Repair"), 0u);
    EXPECT_EQ(vrksim::load("rkl")["entries"][2]["severity"], 3);
    vrksim::setFault("rkl.performClearLog", vrksim::Fault{});
    EXPECT_EQ(call(kLog, "ClearLog"), 1u);
    vrksim::clearFaults();
    EXPECT_EQ(call(kLog, "ClearLog"), 0u);
    EXPECT_TRUE(vrksim::load("rkl")["entries"].empty());
}
