// Loading a fixture plug-in beside the host, and calling its entry points.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "CmpiCpp.h"
#include "Host.h"

namespace skeletontest {

using InstanceEntry = CMPIInstanceMI* (*)(const CMPIBroker*, const CMPIContext*, const char*, CMPIStatus*);
using AssociationEntry = CMPIAssociationMI* (*)(const CMPIBroker*, const CMPIContext*, const char*,
                                                CMPIStatus*);
using MethodEntry = CMPIMethodMI* (*)(const CMPIBroker*, const CMPIContext*, const char*, CMPIStatus*);
using IndicationEntry = CMPIIndicationMI* (*)(const CMPIBroker*, const CMPIContext*, const char*,
                                              CMPIStatus*);

// One fixture plug-in, opened with dlopen (the same handle the host gets
// when it loads the library itself).
struct FixturePlugin {
    // A library that does not load is recorded as a test failure without ending the constructor;
    // the handle then stays null, which the destructor and symbol() check for.
    explicit FixturePlugin(const std::string& library) {
        const std::string path = std::string(VRK_BUILD_DIR) + "/lib/" + library;
        // RTLD_NOW resolves undefined symbols here, so a missing one shows up as a load error
        // rather than at a later call. RTLD_LOCAL keeps the exports out of the global scope;
        // fixture plug-ins export the same entry point names.
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) ADD_FAILURE() << dlerror();
    }
    ~FixturePlugin() {
        // Drops only this object's reference: the library stays loaded as long as another dlopen
        // of it is still open.
        if (handle) dlclose(handle);
    }
    // Fn has to be the exact pointer type of the exported function, since the cast checks nothing.
    template <typename Fn>
    Fn symbol(const char* name) {
        void* address = handle ? dlsym(handle, name) : nullptr;
        if (!address) ADD_FAILURE() << "no symbol " << name;
        return reinterpret_cast<Fn>(address);
    }

    // The context passed is null and the status is local, so a test sees only the returned
    // pointer: an entry point's refusal has to be read from that.
    CMPIInstanceMI* instanceMI(const CMPIBroker* broker, const char* name) {
        CMPIStatus status{CMPI_RC_OK, nullptr};
        return symbol<InstanceEntry>("_Generic_Create_InstanceMI")(broker, nullptr, name, &status);
    }
    CMPIAssociationMI* associationMI(const CMPIBroker* broker, const char* name) {
        CMPIStatus status{CMPI_RC_OK, nullptr};
        return symbol<AssociationEntry>("_Generic_Create_AssociationMI")(broker, nullptr, name, &status);
    }
    CMPIMethodMI* methodMI(const CMPIBroker* broker, const char* name) {
        CMPIStatus status{CMPI_RC_OK, nullptr};
        return symbol<MethodEntry>("_Generic_Create_MethodMI")(broker, nullptr, name, &status);
    }
    CMPIIndicationMI* indicationMI(const CMPIBroker* broker, const char* name) {
        CMPIStatus status{CMPI_RC_OK, nullptr};
        return symbol<IndicationEntry>("_Generic_Create_IndicationMI")(broker, nullptr, name, &status);
    }

    // These counters and switches live inside the library. As a second dlopen of the same file
    // shares its data, they also act on the copy a host has loaded.
    int constructions() { return symbol<int (*)()>("fixtureConstructions")(); }
    void failProvider(int times) { symbol<void (*)(int)>("fixtureFailProvider")(times); }
    void failChain(int times) { symbol<void (*)(int)>("fixtureFailChain")(times); }
    unsigned registrySize() { return symbol<unsigned (*)()>("fixtureRegistrySize")(); }
    CmpiCpp::CmpiProvider* storedProvider() {
        return symbol<CmpiCpp::CmpiProvider* (*)()>("fixtureStoredProvider")();
    }

    void* handle = nullptr;
};

inline vrkcimom::HostConfig fixtureHostConfig() {
    vrkcimom::HostConfig config;
    config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-skeleton"};
    return config;
}

}  // namespace skeletontest
