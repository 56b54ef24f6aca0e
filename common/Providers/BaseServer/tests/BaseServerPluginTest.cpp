// The base-server plug-in as the object manager meets it: its entry points
// and its auto-start instance; and, built in the test's process, what the
// provider gives back as it goes.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "BaseServerSession.h"
#include "LogCapture.h"
#include "MethodValueSink.h"
#include "ProviderTeardown.h"
#include "VRKBaseServerProvider.h"
#include "VRKUtil.h"

using basetest::BaseServerSession;

namespace {

using InstanceEntry = CMPIInstanceMI* (*)(const CMPIBroker*, const CMPIContext*, const char*, CMPIStatus*);

// Lines the provider class itself wrote (not its objects or decorators).
size_t providerLines(const LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const LogLine& line : log.lines())
        if (line.source == "VRKBaseServer" && line.text == text) ++n;
    return n;
}

TEST(BaseServerPluginTest, EntryPointsAnswerOnlyToVRKBaseServer) {
    BaseServerSession session("standard");
    const std::string library = std::string(VRK_BUILD_DIR) + "/lib/libVRKBaseServerProvider.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const char* entries[] = {"_Generic_Create_InstanceMI", "_Generic_Create_AssociationMI",
                             "_Generic_Create_MethodMI", "_Generic_Create_IndicationMI"};
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        auto create = reinterpret_cast<InstanceEntry>(dlsym(handle, entry));
        ASSERT_NE(create, nullptr);
        CMPIStatus status{CMPI_RC_OK, nullptr};
        EXPECT_NE(create(session.host().broker(), nullptr, "VRKBaseServer", &status), nullptr);
        EXPECT_EQ(create(session.host().broker(), nullptr, "VRKMemory", &status), nullptr);
        EXPECT_EQ(status.rc, CMPI_RC_OK);
    }
    dlclose(handle);
}

TEST(BaseServerPluginTest, AutoStartInstanceIsAnsweredBeforeTheProviderStarts) {
    LogCapture log;
    BaseServerSession session("standard");
    std::vector<basetest::Object> autoStart = session.enumerate("VRK_AutoStartBaseServer");
    ASSERT_EQ(autoStart.size(), 1u);
    EXPECT_EQ(autoStart[0].properties(),
              (basetest::Properties{{"ProviderName", "VRKBaseServer"},
                                    {"WorkerMethodNameSpace", "root/qzx"},
                                    {"WorkerPollInterval", "30"},
                                    {"WorkerPollIntervalStagger", "0"},
                                    {"ProviderStartedHostname", "vrk-sim-standard"}}));
    session.get(session.autoStartPath());
    EXPECT_EQ(providerLines(log, "cxtor()"), 0u) << log.dump();

    // Its own methods are refused; "PerformWork" reaches the provider, which
    // starts once.
    EXPECT_EQ(session.performWork(), 0u);
    EXPECT_EQ(session.performWork(), 0u);
    session.enumerate("VRK_ComputerSystem");
    EXPECT_EQ(providerLines(log, "cxtor()"), 1u);
    EXPECT_EQ(providerLines(log, "VRK Providers Version:03.10.00\n"), 1u);
}

}  // namespace

namespace {

TEST(BaseServerPluginTest, NeverUnloadsOnceStartedAndStopsSendingWhenIndicationsAreDisabled) {
    BaseServerSession session("standard");
    session.enumerate("VRK_ComputerSystem");
    EXPECT_FALSE(session.host().unloadProvider("VRKBaseServer"));

    session.host().enableIndications("VRKBaseServer");
    session.host().disableIndications("VRKBaseServer");
    EXPECT_EQ(session.performWork(), 0u);
    EXPECT_TRUE(session.indications().empty());
}

}  // namespace

namespace {

// The provider's three mutexes are destroyed last, after the location
// reference, which goes after the data library its first request made.
TEST(BaseServerTeardown, TheMutexesGoAfterWhatTheProviderHolds) {
    BaseServerSession session("standard");
    VRK::VRKUtil::setBroker(session.broker());
    Logger logger("VRKBaseServer");
    const CmpiCpp::CmpiContext context(session.host().pluginContext("VRKBaseServer"));
    vrktest::expectItsMutexesGoLast(
        [&] {
            auto* provider = new VRK::VRKBaseServerProvider(session.broker(), logger);
            // The first request fills the collection: the data library is
            // made then.
            CmpiCpp::CmpiArgs in = session.args();
            in.setArg("ClassName", std::string("VRK_FanCollection"));
            in.setArg("Status", static_cast<unsigned short>(2));
            vrktest::MethodValueSink result;
            provider->invokeMethod(context, session.computerSystemPath(), CmpiCpp::CmpiName("PostStatus"), in,
                                   result);
            EXPECT_EQ(std::vector<unsigned int>{0u}, result.values);
            return provider;
        },
        {}, 4);
}

}  // namespace
