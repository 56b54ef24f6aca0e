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
class ProfileRegistrationHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        VRK::sys::setRoot(server_.root());
        vrksim::clearFaults();
        host_ = std::make_unique<vrkcimom::Host>();
    }
    void TearDown() override {
        host_.reset();
        VRK::sys::setRoot("");
    }
    vrkcimom::Path path(const std::string& text) {
        return vrkcimom::makePath(host_->broker(), vrkcimom::parsePath(text));
    }

    vrkcimom::TemporaryServer server_;
    std::unique_ptr<vrkcimom::Host> host_;
};

const char kBaseServerProfile[] = "interop:VRK_RegisteredProfile.InstanceID=\"QZX:14\"";

}  // namespace

TEST_F(ProfileRegistrationHostTest, ConformanceCrossesNamespacesToTheBaseServersComputerSystem) {
    auto systems = host_->associators(path(kBaseServerProfile).get(), {"VRK_PRPBaseServerECTP", {}, {}, {}});
    ASSERT_EQ(systems.size(), 1u);  // fetched from the base server by an up-call
    CmpiCpp::CmpiInstance system(systems[0].get());
    EXPECT_EQ(system.getClassName().str(), "VRK_ComputerSystem");
    EXPECT_EQ(static_cast<std::string>(system.getProperty("CreationClassName")), "VRK_ComputerSystem");

    auto systemPaths = host_->enumerateInstanceNames(path("root/qzx:VRK_ComputerSystem").get());
    ASSERT_EQ(systemPaths.size(), 1u);
    auto profiles = host_->associatorNames(systemPaths[0].get(), {"VRK_PRPBaseServerECTP", {}, {}, {}});
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_TRUE(vrkcimom::samePath(profiles[0].get(), path(kBaseServerProfile).get()));

    auto referenced =
        host_->associatorNames(path(kBaseServerProfile).get(), {"VRK_ReferencedProfile", {}, {}, {}});
    EXPECT_EQ(referenced.size(), 13u);
    // Both link classes are CIM_ReferencedProfile: the extending profile 26 comes too.
    auto linked =
        host_->associatorNames(path(kBaseServerProfile).get(), {"CIM_ReferencedProfile", {}, {}, {}});
    EXPECT_EQ(linked.size(), 14u);
}
