// The provider skeleton: entry points, registry, creation chain and the
// auto-start instance, on fixture plug-ins loaded beside the host.
#include <gtest/gtest.h>

#include "CmpiCpp.h"
#include "Host.h"
#include "LogCapture.h"
#include "SkeletonTestSupport.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

using skeletontest::FixturePlugin;

namespace {

// Exercises the skeleton from two sides: FixturePlugin calls the library's entry points directly
// and works its test controls, while the host reaches the same library through ordinary requests.
// Both see the same counters, so a test can send a request through the host and read from the
// plug-in how many providers it constructed. The counts expected are absolute, so every test needs
// a plug-in whose counters and registry start at zero.
const char fixtureName[] = "VRKSkeletonFixture";
const char fixtureLibrary[] = "libVRKSkeletonFixture.so";

class ProviderSkeletonTest : public ::testing::Test {
protected:
    void SetUp() override { VRK::sys::setRoot(server.root()); }
    void TearDown() override { VRK::sys::setRoot(""); }

    CmpiCpp::CmpiObjectPath path(const char* className) {
        return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(host.broker()), "root/qzx", className);
    }

    // The members are built in this order and before SetUp runs, so the log is already captured
    // while the host is constructed. The host goes first at the end, while the server's files
    // still exist.
    vrkcimom::TemporaryServer server{"standard"};
    LogCapture log;
    vrkcimom::Host host{skeletontest::fixtureHostConfig()};
};

TEST_F(ProviderSkeletonTest, FourEntryPointsHandOutFacesOfOneProvider) {
    FixturePlugin plugin(fixtureLibrary);
    const CMPIBroker* broker = host.broker();
    CMPIInstanceMI* instance = plugin.instanceMI(broker, fixtureName);
    CMPIAssociationMI* association = plugin.associationMI(broker, fixtureName);
    CMPIMethodMI* method = plugin.methodMI(broker, fixtureName);
    CMPIIndicationMI* indication = plugin.indicationMI(broker, fixtureName);

    CmpiCpp::CmpiProvider* provider = plugin.storedProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(plugin.registrySize(), 1u);
    // Each of the four successful entry calls holds one reference on the single registry entry.
    EXPECT_EQ(provider->getRefcount(), 4);
    // Every face is the same chain, whatever faces the provider class has.
    EXPECT_EQ(instance, dynamic_cast<CmpiCpp::CmpiInstanceProvider*>(provider)->getInstanceMI());
    // FixtureProvider has neither an association nor a method face, so this cast and the next need
    // the stored chain itself to offer them.
    EXPECT_EQ(association, dynamic_cast<CmpiCpp::CmpiAssociationProvider*>(provider)->getAssociationMI());
    EXPECT_EQ(method, dynamic_cast<CmpiCpp::CmpiMethodProvider*>(provider)->getMethodMI());
    EXPECT_EQ(indication, dynamic_cast<CmpiCpp::CmpiIndicationProvider*>(provider)->getIndicationMI());
    // The provider class itself waits for its first request.
    EXPECT_EQ(plugin.constructions(), 0);
}

TEST_F(ProviderSkeletonTest, AnotherProviderNameGetsNothingAndStoresNothing) {
    FixturePlugin plugin(fixtureLibrary);
    const CMPIBroker* broker = host.broker();
    EXPECT_EQ(plugin.instanceMI(broker, "VRKBaseServer"), nullptr);
    EXPECT_EQ(plugin.associationMI(broker, "VRKOther"), nullptr);
    EXPECT_EQ(plugin.methodMI(broker, ""), nullptr);
    // A null name has to be turned away like a wrong one, not read as a string.
    EXPECT_EQ(plugin.indicationMI(broker, nullptr), nullptr);
    EXPECT_EQ(plugin.registrySize(), 0u);
    // A chain that threw would also give null and an empty registry; this rules that explanation
    // out, so the name alone decided.
    EXPECT_FALSE(log.contains("constructor threw"));
}

TEST_F(ProviderSkeletonTest, ChainThatThrowsIsLoggedAndMadeAfreshNextTime) {
    FixturePlugin plugin(fixtureLibrary);
    // Just one failure is armed: the first call below uses it up and the second can succeed.
    plugin.failChain(1);
    EXPECT_EQ(plugin.methodMI(host.broker(), fixtureName), nullptr);
    EXPECT_TRUE(log.contains(
        "_Generic_Create_MethodMI: VRKSkeletonFixture constructor threw CmpiStatus exception: CMPI_RC_ERR_FAILED (1): fixture chain failed"))
        << log.dump();
    // Nothing may stay behind from the failed attempt, or the next call would find an entry
    // without a usable provider.
    EXPECT_EQ(plugin.registrySize(), 0u);

    ASSERT_NE(plugin.methodMI(host.broker(), fixtureName), nullptr);
    EXPECT_EQ(plugin.registrySize(), 1u);
    // Only the successful call counts; the failed one left no reference.
    EXPECT_EQ(plugin.storedProvider()->getRefcount(), 1);
}

TEST_F(ProviderSkeletonTest, PluginWithoutAutoStartStillHandsOutFourFaces) {
    FixturePlugin plugin("libVRKSkeletonFixtureNoAutostart.so");
    const char name[] = "VRKSkeletonFixtureNoAutostart";
    const CMPIBroker* broker = host.broker();
    EXPECT_NE(plugin.instanceMI(broker, name), nullptr);
    EXPECT_NE(plugin.associationMI(broker, name), nullptr);
    EXPECT_NE(plugin.methodMI(broker, name), nullptr);
    EXPECT_NE(plugin.indicationMI(broker, name), nullptr);
    EXPECT_EQ(plugin.storedProvider()->getRefcount(), 4);
    // Without a lazy start the provider is made with the chain.
    EXPECT_EQ(plugin.constructions(), 1);
}

TEST_F(ProviderSkeletonTest, AutoStartInstanceIsAnsweredWithoutStartingTheProvider) {
    auto instances = host.enumerateInstances(path("VRK_AutoStartSkeletonFixture").toCMPI());
    ASSERT_EQ(instances.size(), 1u);
    CmpiCpp::CmpiInstance autoStart(instances[0].get());
    EXPECT_EQ(static_cast<std::string>(autoStart.getProperty("ProviderName")), fixtureName);
    EXPECT_EQ(static_cast<std::string>(autoStart.getProperty("WorkerMethodNameSpace")), "root/qzx");
    EXPECT_EQ(static_cast<unsigned short>(autoStart.getProperty("WorkerPollInterval")), 30);
    EXPECT_EQ(static_cast<unsigned short>(autoStart.getProperty("WorkerPollIntervalStagger")), 5);
    EXPECT_EQ(static_cast<std::string>(autoStart.getProperty("ProviderStartedHostname")), "vrk-sim-standard");

    // A get of its exact path, with another host name, is answered too.
    CmpiCpp::CmpiObjectPath exact = autoStart.getPath();
    // The host part is the only thing changed, so the get below shows that it plays no role in
    // recognising the path.
    exact.setHost("elsewhere");
    host.getInstance(exact.toCMPI());
    EXPECT_EQ(host.enumerateInstanceNames(path("VRK_AutoStartSkeletonFixture").toCMPI()).size(), 1u);

    // Opened only after the host has answered the requests above, so a count of zero covers all of
    // them.
    FixturePlugin plugin(fixtureLibrary);
    EXPECT_EQ(plugin.constructions(), 0);

    // Everything else starts the provider, once.
    EXPECT_EQ(host.enumerateInstances(path("VRK_SkeletonFixture").toCMPI()).size(), 1u);
    EXPECT_EQ(plugin.constructions(), 1);
    CmpiCpp::CmpiArgs none = CmpiCpp::makeCmpiArgs(CmpiCpp::CmpiBroker(host.broker()));
    // This uses the auto-start path, yet a method call belongs to the provider. It is already
    // running, so the count below stays at one.
    vrkcimom::MethodResult result = host.invokeMethod(exact.toCMPI(), "PerformWork", none.toCMPI());
    ASSERT_TRUE(result.returnValue);
    EXPECT_EQ(plugin.constructions(), 1);
}

TEST_F(ProviderSkeletonTest, ProviderThatFailsToStartAnswers100AndIsRetried) {
    FixturePlugin plugin(fixtureLibrary);
    plugin.failProvider(1);
    try {
        host.enumerateInstances(path("VRK_SkeletonFixture").toCMPI());
        FAIL() << "expected a failure";
    } catch (const vrkcimom::HostError& error) {
        // The fixture throws CMPI_RC_ERR_FAILED with its own text; the client gets 100 and a fixed
        // message in its place.
        EXPECT_EQ(error.rc(), 100);
        EXPECT_EQ(error.message(), "Unable to start provider");
    }
    EXPECT_EQ(host.enumerateInstances(path("VRK_SkeletonFixture").toCMPI()).size(), 1u);
    // The constructor counts before it throws, so the failed attempt and the successful retry make
    // two.
    EXPECT_EQ(plugin.constructions(), 2);
}

}  // namespace
