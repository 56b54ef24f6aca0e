/*
 * Runs the memory plug-in in a session on a simulated server and builds the object paths tests
 * send to it. Each path helper starts from path() for the class and adds the keys that pick out
 * one instance.
 */
#include "MemorySession.h"

#include "MemoryMRA.h"
#include "SimMemory.h"

namespace memplugin {

// The base classes are built before this body, so the resets come after the session's set-up but
// before a test's first request. These values are process-wide, and without the resets one test
// would pass its values on to the next.
MemorySession::MemorySession(const std::string& server) : PluginSession(server, "cimom-memory", "VRKMemory") {
    // A fresh plug-in on a new server starts like a fresh process.
    gIsObrientBladePair = false;
    gUseProcessorNumbers = 0;
    romsim::clearCalls();
}

CmpiCpp::CmpiObjectPath MemorySession::autoStartPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_AutoStartMemory");
    p.addKey("ProviderName", "VRKMemory");
    return p;
}

CmpiCpp::CmpiObjectPath MemorySession::collectionPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_MemoryCollection");
    p.addKey("InstanceID", "QZX:VRK_MemoryCollection:001");
    return p;
}

CmpiCpp::CmpiObjectPath MemorySession::redundancySetPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_MemoryRedundancySet");
    p.addKey("InstanceID", "QZX:VRK_MemoryRedundancySet:001");
    return p;
}

CmpiCpp::CmpiObjectPath MemorySession::chassisPath(const std::string& tag) {
    CmpiCpp::CmpiObjectPath p = path("VRK_ComputerSystemChassis");
    p.addKey("CreationClassName", "VRK_ComputerSystemChassis");
    p.addKey("Tag", tag);
    return p;
}

// The class name serves both as the path's class and as the CreationClassName key, so the two
// cannot disagree.
CmpiCpp::CmpiObjectPath MemorySession::tagged(const std::string& className, const std::string& tag) {
    CmpiCpp::CmpiObjectPath p = path(className);
    p.addKey("CreationClassName", className);
    p.addKey("Tag", tag);
    return p;
}

void MemorySession::pushEvent(const vrksim::json& event) const { vrksim::memory::pushEvent(event); }

std::vector<std::string> tags(const std::vector<CimObject>& objects, const std::string& key) {
    return vrktest::propertyTexts(objects, key);
}

}  // namespace memplugin
