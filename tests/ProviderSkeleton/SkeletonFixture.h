// The provider of the plug-ins built on the provider skeleton for its tests
// (SkeletonFixturePlugin.cpp, SkeletonFixtureNoAutostartPlugin.cpp).  It
// counts constructions and can be told to fail; the auto-start instance of
// the first can be told to fail too, which makes the whole chain fail at
// creation.  Each plug-in's source includes this header once and ends with
// VRK_SKELETON_FIXTURE_CONTROLS(), after its VRK_PROVIDER_SKELETON line.
#pragma once

#include <atomic>

#include "ProviderSkeleton.h"

namespace {

// Supplies the provider the test plug-ins wrap, and exported C functions with which a test steers
// and watches it. A control sets a number of failures, the provider's constructor uses them up one
// by one, and later constructions succeed. The chain's failures are only stored here, for the
// plug-in's own code to act on. As the counters sit in an unnamed namespace, each plug-in library
// has its own set. The controls read the registry under its mutex, since entry calls may be
// changing it from other threads.
std::atomic<int> constructions{0};
std::atomic<int> providerFailuresLeft{0};
std::atomic<int> chainFailuresLeft{0};

// The class named in every path the provider delivers, whatever class the request named.
const char fixtureClass[] = "VRK_SkeletonFixture";

// The instance and indication faces.
class FixtureProvider : public CmpiCpp::CmpiInstanceProvider, public CmpiCpp::CmpiIndicationProvider {
public:
    FixtureProvider(const CmpiCpp::CmpiBroker& broker, Logger&) : _broker(broker) {
        // Counted before the failure check, so attempts are counted, not successes. With one
        // failure armed, the first construction throws and leaves the counter at 1; the next
        // succeeds and makes it 2.
        ++constructions;
        if (providerFailuresLeft > 0) {
            --providerFailuresLeft;
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "fixture provider failed");
        }
    }

    CmpiCpp::CmpiBroker getBroker() override { return _broker; }
    // Never objects to being unloaded, so the provider does not keep its library loaded.
    int unloadOK(const CmpiCpp::CmpiContext&) override { return CmpiCpp::CmpiProvider::OK_TO_UNLOAD; }

    void enumInstanceNames(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override {
        result.deliver(fixturePath(path));
    }
    void enumInstances(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path, const char**,
                       CmpiCpp::CmpiInstanceResult& result) override {
        // The path already carries the key Name = "one"; the property added next repeats the
        // value, so that key and property agree.
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(_broker, fixturePath(path));
        instance.addProperty("Name", "one");
        result.deliver(instance);
    }
    void getInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const char**,
                     CmpiCpp::CmpiInstanceResult&) override {
        // Thrown for every path, so a get that succeeds on this plug-in was answered by the
        // skeleton and not by this provider.
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    }
    void authorizeFilter(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiSelectExp&, const CmpiCpp::CmpiName&,
                         const CmpiCpp::CmpiObjectPath&, const std::string&) override {}
    void mustPoll(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiSelectExp&, const CmpiCpp::CmpiName&,
                  const CmpiCpp::CmpiObjectPath&) override {}
    void activateFilter(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiSelectExp&, const CmpiCpp::CmpiName&,
                        const CmpiCpp::CmpiObjectPath&, bool) override {}
    void deactivateFilter(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiSelectExp&,
                          const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath&, bool) override {}
    // Like the filter methods above, these do nothing: they complete the indication face, and no
    // subscription state is kept.
    void enableIndications(const CmpiCpp::CmpiContext&) override {}
    void disableIndications(const CmpiCpp::CmpiContext&) override {}

private:
    // Takes only the namespace from the request: one for root/qzx gives class VRK_SkeletonFixture
    // in root/qzx with Name "one". Both enumerations use it, so names and instances point to the
    // same object.
    CmpiCpp::CmpiObjectPath fixturePath(const CmpiCpp::CmpiObjectPath& request) {
        CmpiCpp::CmpiObjectPath path =
            CmpiCpp::makeCmpiObjectPath(_broker, request.getNameSpace(), fixtureClass);
        path.addKey("Name", "one");
        return path;
    }
    CmpiCpp::CmpiBroker _broker;
};

}  // namespace

// Test controls, looked up with dlsym.
#define VRK_SKELETON_FIXTURE_CONTROLS()                                                                 \
    extern "C" VRK_PLUGIN_EXPORT int fixtureConstructions() { return constructions; }                   \
    extern "C" VRK_PLUGIN_EXPORT void fixtureFailProvider(int times) { providerFailuresLeft = times; }  \
    extern "C" VRK_PLUGIN_EXPORT void fixtureFailChain(int times) { chainFailuresLeft = times; }        \
    extern "C" VRK_PLUGIN_EXPORT unsigned fixtureRegistrySize() {                                       \
        pthread_mutex_lock(&vrkRegistryMutex);                                                          \
        const unsigned size = static_cast<unsigned>(vrkRegistry().size());                              \
        pthread_mutex_unlock(&vrkRegistryMutex);                                                        \
        return size;                                                                                    \
    }                                                                                                   \
    extern "C" VRK_PLUGIN_EXPORT CmpiCpp::CmpiProvider* fixtureStoredProvider() {                       \
        pthread_mutex_lock(&vrkRegistryMutex);                                                          \
        auto found = vrkRegistry().find(VRK::plugin::providerName);                                     \
        CmpiCpp::CmpiProvider* provider = found == vrkRegistry().end() ? nullptr : found->second.get(); \
        pthread_mutex_unlock(&vrkRegistryMutex);                                                        \
        return provider;                                                                                \
    }
