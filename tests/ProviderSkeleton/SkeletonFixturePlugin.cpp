// A plug-in built on the provider skeleton for its tests.  Its provider
// counts constructions and can be told to fail; its auto-start instance can
// be told to fail too, which makes the whole chain fail at creation.
//
// Built twice: as libVRKSkeletonFixture (with an auto-start instance) and,
// with VRK_FIXTURE_NO_AUTOSTART, as libVRKSkeletonFixtureNoAutostart, whose
// provider class has only the instance and indication faces.
#include <atomic>

#include "ProviderSkeleton.h"
#include "VRK_AutoStart.h"

namespace {

std::atomic<int> constructions{0};
std::atomic<int> providerFailuresLeft{0};
std::atomic<int> chainFailuresLeft{0};

const char fixtureClass[] = "VRK_SkeletonFixture";

class FixtureProvider : public CmpiCpp::CmpiInstanceProvider,
#ifndef VRK_FIXTURE_NO_AUTOSTART
                        public CmpiCpp::CmpiMethodProvider,
#endif
                        public CmpiCpp::CmpiIndicationProvider {
public:
    FixtureProvider(const CmpiCpp::CmpiBroker& broker, Logger&) : _broker(broker) {
        ++constructions;
        if (providerFailuresLeft > 0) {
            --providerFailuresLeft;
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "fixture provider failed");
        }
    }

    CmpiCpp::CmpiBroker getBroker() override { return _broker; }
    int unloadOK(const CmpiCpp::CmpiContext&) override { return CmpiCpp::CmpiProvider::OK_TO_UNLOAD; }

    void enumInstanceNames(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override {
        result.deliver(fixturePath(path));
    }
    void enumInstances(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path, const char**,
                       CmpiCpp::CmpiInstanceResult& result) override {
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(_broker, fixturePath(path));
        instance.addProperty("Name", "one");
        result.deliver(instance);
    }
    void getInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const char**,
                     CmpiCpp::CmpiInstanceResult&) override {
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    }
#ifndef VRK_FIXTURE_NO_AUTOSTART
    void invokeMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName&,
                      const CmpiCpp::CmpiArgs&, CmpiCpp::CmpiMethodResult& result) override {
        result.deliver(7u);
    }
#endif
    void authorizeFilter(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiSelectExp&, const CmpiCpp::CmpiName&,
                         const CmpiCpp::CmpiObjectPath&, const std::string&) override {}
    void mustPoll(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiSelectExp&, const CmpiCpp::CmpiName&,
                  const CmpiCpp::CmpiObjectPath&) override {}
    void activateFilter(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiSelectExp&, const CmpiCpp::CmpiName&,
                        const CmpiCpp::CmpiObjectPath&, bool) override {}
    void deactivateFilter(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiSelectExp&,
                          const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath&, bool) override {}
    void enableIndications(const CmpiCpp::CmpiContext&) override {}
    void disableIndications(const CmpiCpp::CmpiContext&) override {}

private:
    CmpiCpp::CmpiObjectPath fixturePath(const CmpiCpp::CmpiObjectPath& request) {
        CmpiCpp::CmpiObjectPath path =
            CmpiCpp::makeCmpiObjectPath(_broker, request.getNameSpace(), fixtureClass);
        path.addKey("Name", "one");
        return path;
    }
    CmpiCpp::CmpiBroker _broker;
};

#ifndef VRK_FIXTURE_NO_AUTOSTART
class VRK_AutoStartSkeletonFixture : public VRK::VRK_AutoStart {
public:
    VRK_AutoStartSkeletonFixture(Logger& logger, const std::string& nameSpace)
        : VRK::VRK_AutoStart(logger, nameSpace, "VRK_AutoStartSkeletonFixture", VRK::plugin::providerName, 30,
                             5) {
        if (chainFailuresLeft > 0) {
            --chainFailuresLeft;
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "fixture chain failed");
        }
    }
};
#endif

}  // namespace

#ifndef VRK_FIXTURE_NO_AUTOSTART
VRK_PROVIDER_SKELETON("VRKSkeletonFixture", FixtureProvider, VRK_AutoStartSkeletonFixture)
#else
VRK_PROVIDER_SKELETON_NO_AUTOSTART("VRKSkeletonFixtureNoAutostart", FixtureProvider)
#endif

// Test controls, looked up with dlsym.
extern "C" VRK_PLUGIN_EXPORT int fixtureConstructions() { return constructions; }
extern "C" VRK_PLUGIN_EXPORT void fixtureFailProvider(int times) { providerFailuresLeft = times; }
extern "C" VRK_PLUGIN_EXPORT void fixtureFailChain(int times) { chainFailuresLeft = times; }
extern "C" VRK_PLUGIN_EXPORT unsigned fixtureRegistrySize() {
    pthread_mutex_lock(&vrkRegistryMutex);
    const unsigned size = static_cast<unsigned>(vrkRegistry().size());
    pthread_mutex_unlock(&vrkRegistryMutex);
    return size;
}
extern "C" VRK_PLUGIN_EXPORT CmpiCpp::CmpiProvider* fixtureStoredProvider() {
    pthread_mutex_lock(&vrkRegistryMutex);
    auto found = vrkRegistry().find(VRK::plugin::providerName);
    CmpiCpp::CmpiProvider* provider = found == vrkRegistry().end() ? nullptr : found->second.get();
    pthread_mutex_unlock(&vrkRegistryMutex);
    return provider;
}
