#include <dlfcn.h>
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

// The auto-start instance as a client finds it in interop: an enumeration
// of VRK_AutoStart or of its own class answers it, the names are its path,
// and a get of that path answers it, also in the namespace a client of
// CIM-XML reads it in (the namespace it enumerated: the path of an
// enumerated instance carries none).
TEST_F(ProfileRegistrationHostTest, AutoStartInstanceIsNamedAndGotWhereItIsEnumerated) {
    const std::string kPath =
        "root/qzx:VRK_AutoStartProfileRegistration.ProviderName=\"VRKProfileRegistration\"";
    for (const char* cls : {"interop:VRK_AutoStart", "interop:VRK_AutoStartProfileRegistration"}) {
        SCOPED_TRACE(cls);
        auto found = host_->enumerateInstances(path(cls).get());
        ASSERT_EQ(found.size(), 1u);
        CmpiCpp::CmpiInstance autoStart(found[0].get());
        EXPECT_EQ(vrkcimom::pathText(autoStart.getPath().toCMPI()), kPath);
        EXPECT_EQ(static_cast<std::string>(autoStart.getProperty("WorkerMethodNameSpace")), "root/qzx");
        EXPECT_EQ(static_cast<unsigned short>(autoStart.getProperty("WorkerPollInterval")), 40);
        auto names = host_->enumerateInstanceNames(path(cls).get());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(vrkcimom::pathText(names[0].get()), kPath);
    }
    for (const char* ns : {"root/qzx", "interop"}) {
        SCOPED_TRACE(ns);
        const vrkcimom::Instance answer =
            host_->getInstance(path(std::string(ns) + kPath.substr(kPath.find(':'))).get());
        CmpiCpp::CmpiInstance got(answer.get());
        EXPECT_EQ(static_cast<std::string>(got.getProperty("ProviderName")), "VRKProfileRegistration");
        EXPECT_EQ(static_cast<unsigned short>(got.getProperty("WorkerPollIntervalStagger")), 0);
    }

    // The executive's discovery sees this plug-in once.
    int found = 0;
    for (const auto& instance : host_->enumerateInstances(path("root/qzx:VRK_AutoStart").get()))
        if (static_cast<std::string>(CmpiCpp::CmpiInstance(instance.get()).getProperty("ProviderName")) ==
            "VRKProfileRegistration")
            ++found;
    EXPECT_EQ(found, 1);
}

TEST_F(ProfileRegistrationHostTest, IndicationEntryPointHandsOutNoTable) {
    using Entry = void* (*)(const CMPIBroker*, const CMPIContext*, const char*, CMPIStatus*);
    const std::string library = std::string(VRK_BUILD_DIR) + "/lib/libVRKProfileRegistrationProvider.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    CMPIStatus status{CMPI_RC_OK, nullptr};
    auto entry = [&](const char* symbol) {
        return reinterpret_cast<Entry>(dlsym(handle, symbol))(host_->broker(), nullptr,
                                                              "VRKProfileRegistration", &status);
    };
    EXPECT_EQ(entry("_Generic_Create_IndicationMI"), nullptr);
    EXPECT_NE(entry("_Generic_Create_InstanceMI"), nullptr);
    EXPECT_NE(entry("_Generic_Create_AssociationMI"), nullptr);
    EXPECT_NE(entry("_Generic_Create_MethodMI"), nullptr);
    dlclose(handle);
}
