#include <algorithm>
#include <cstring>

#include "SystemInfo.h"
#include "ThreadSlot.h"
#include "VRKUtil.h"

namespace VRK {
namespace {

std::string readHostName() {
    // The name is held like the system call's fixed buffer: a longer name is
    // cut and the buffer is always terminated.
    char buffer[255];
    std::string name = sys::getHostName();
    if (name.empty()) return "Host Name Not Defined!";
    std::size_t n = std::min(name.size(), sizeof buffer - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return std::string(buffer);
}

// The scopes open on this thread and the name last read on it.  The name's
// storage lives as long as the thread, so a reference handed out never
// dangles; `read` says whether the open scopes read it already.
struct PinnedHostName {
    unsigned depth = 0;
    bool read = false;
    std::string name;
};
PinnedHostName& pinnedHere() {
    static sys::ThreadSlot<PinnedHostName> slot;
    return slot.get();
}

}  // namespace

const std::string& VRKUtil::getHostName() {
    PinnedHostName& pinned = pinnedHere();
    if (pinned.depth == 0 || !pinned.read) {
        pinned.name = readHostName();
        pinned.read = pinned.depth != 0;
    }
    return pinned.name;
}

VRKUtil::HostNameScope::HostNameScope() { ++pinnedHere().depth; }

VRKUtil::HostNameScope::~HostNameScope() {
    PinnedHostName& pinned = pinnedHere();
    if (--pinned.depth == 0) pinned.read = false;
}

}  // namespace VRK

namespace VRK {

std::atomic<const CMPIBroker*> VRKUtil::_broker{nullptr};

void VRKUtil::setBroker(const CmpiCpp::CmpiBroker& broker) {
    _broker.store(broker.toCMPI(), std::memory_order_release);
}

const CMPIBroker* VRKUtil::getBroker() { return _broker.load(std::memory_order_acquire); }

std::string VRKUtil::getScopedConformingProfileName() { return "Base Server"; }

}  // namespace VRK
