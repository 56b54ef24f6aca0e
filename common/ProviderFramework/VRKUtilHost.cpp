#include <algorithm>
#include <cstring>

#include "SystemInfo.h"
#include "VRKUtil.h"

namespace VRK {

std::string VRKUtil::getHostName() {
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

}  // namespace VRK

namespace VRK {

std::atomic<const CMPIBroker*> VRKUtil::_broker{nullptr};

void VRKUtil::setBroker(const CmpiCpp::CmpiBroker& broker) { _broker.store(broker.toCMPI(), std::memory_order_release); }

const CMPIBroker* VRKUtil::getBroker() { return _broker.load(std::memory_order_acquire); }

std::string VRKUtil::getScopedConformingProfileName() { return "Base Server"; }

}  // namespace VRK
