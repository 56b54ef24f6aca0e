// The memory plug-in driven through the host, in-process, beside the base
// server, on a fresh working copy of a built-in simulated server.  The
// memory event thread's waits between polls end only when the test polls
// (PollClock), so a test pushes a memory event, polls once and then runs
// "PerformWork".
#pragma once

#include <string>
#include <vector>

#include "PluginSession.h"
#include "ResMemFixtures.h"

namespace memplugin {

using vrktest::CimObject;

// The driven clock, installed before the host starts and removed after it
// has stopped (the event thread waits on it).
struct InstalledPollClock {
    restest::PollClock memoryClock;
    InstalledPollClock() { VRK::sys::setClock(&memoryClock); }
    ~InstalledPollClock() { VRK::sys::setClock(nullptr); }
};

class MemorySession : private InstalledPollClock, public vrktest::PluginSession {
public:
    explicit MemorySession(const std::string& server = "standard");

    CmpiCpp::CmpiObjectPath autoStartPath();
    CmpiCpp::CmpiObjectPath collectionPath();
    CmpiCpp::CmpiObjectPath redundancySetPath();
    CmpiCpp::CmpiObjectPath chassisPath(const std::string& tag = "1");
    // A module, socket or board path by its Tag.
    CmpiCpp::CmpiObjectPath tagged(const std::string& className, const std::string& tag);

    unsigned int performWork() { return invoke(autoStartPath(), "PerformWork"); }
    // Lets the memory event thread run one poll (it drains the ROM's event
    // queue or reads the memory sensor); false when it never got there.
    bool pollMemory() { return memoryClock.poll(); }
    using InstalledPollClock::memoryClock;
    // Adds one event to the simulated ROM's memory-event queue.
    void pushEvent(const vrksim::json& event) const;
};

// Tag values of a class's instances, in collection order.
std::vector<std::string> tags(const std::vector<CimObject>& objects, const std::string& key = "Tag");

}  // namespace memplugin
