// The array-controller provider made in the test's own process, with its
// collection and its data-layer controllers within the test's reach: for
// tests that drive the worker, or that replace a controller's stored
// snapshots through the data layer's setters and ask the instances again.
// A test that uses it compiles the plug-in's sources in (CMakeLists) and
// saves the session's broker first (VRK::VRKUtil::setBroker).
//
// Also: method calls with arguments through the host, the simulated
// controllers' blink log, and the key names of a path in order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ArraySim.h"
#include "KelvoArrayController.h"
#include "PluginSession.h"
#include "VRKKelvoArrayProvider.h"
#include "VRK_KAArrayController.h"

namespace kelvoarraytest {

class TestProvider : public VRK::VRKKelvoArrayProvider {
public:
    using VRKKelvoArrayProvider::performWork;
    using VRKKelvoArrayProvider::VRKKelvoArrayProvider;

    // The paths of every instance whose path names `text`, sorted.
    std::vector<std::string> naming(const std::string& text) {
        std::vector<std::string> found;
        for (VRK::CmpiManagedInstance* instance : VRK::instancesOf<VRK::CmpiManagedInstance>(_collection)) {
            const std::string path = instance->getPath().str();
            if (path.find(text) != std::string::npos) found.push_back(path);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    std::size_t size() { return _collection.size(); }

    // Every instance of class T, in collection order.
    template <class T>
    std::vector<T*> instancesOf() {
        std::vector<T*> found;
        for (T* typed : VRK::instancesOf<T>(_collection)) found.push_back(typed);
        return found;
    }
    // The data-layer controller of controller number n, or null.
    KelvoArrayController* controller(int n) {
        for (VRK::VRK_KAArrayController* c : instancesOf<VRK::VRK_KAArrayController>())
            if (c->getControllerNumber() == n) return c->getController();
        return nullptr;
    }
    // Refreshes every controller, as the data layer's monitor does.
    void refresh() {
        for (VRK::VRK_KAArrayController* c : instancesOf<VRK::VRK_KAArrayController>())
            c->getController()->refresh(nullptr);
    }
};

// The uint32 return value of `method` on `path` called with the arguments
// `in`; 0xFFFFFFFF when the method returned none.
inline unsigned int invokeWith(vrktest::PluginSession& s, const CmpiCpp::CmpiObjectPath& path,
                               const std::string& method, const CmpiCpp::CmpiArgs& in) {
    const vrkcimom::MethodResult result = s.host().invokeMethod(path.toCMPI(), method, in.toCMPI());
    if (!result.returnValue) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(CmpiCpp::CmpiData(result.returnValue->get()));
}

// "Identify" with the uint32 argument "Duration" = `seconds`.
inline unsigned int identify(vrktest::PluginSession& s, const CmpiCpp::CmpiObjectPath& path,
                             unsigned int seconds) {
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(s.broker());
    in.setArg("Duration", seconds);
    return invokeWith(s, path, "Identify", in);
}

// The last blink the simulated controller `controller` (its index in the
// array description) was asked for: {"duration": D, "drives": [n, ...]}, or
// null before any.
inline arraysim::json blinkLog(int controller) {
    const arraysim::json doc = arraysim::description();
    const arraysim::json& c = doc.at("controllers").at(controller);
    return c.contains("blink") ? c.at("blink") : arraysim::json();
}

// The names of a path's keys, in the path's order.
inline std::vector<std::string> keyNames(const CmpiCpp::CmpiObjectPath& path) {
    std::vector<std::string> names;
    for (unsigned int i = 0; i < path.getKeyCount(); ++i) {
        CmpiCpp::CmpiName name;
        path.getKeyAt(i, &name);
        names.push_back(name.str());
    }
    return names;
}

}  // namespace kelvoarraytest
