/*
 * Small text and number helpers without state, so that classes sharing a key or description format
 * agree on it.
 */
#include "EthernetText.h"

#include <algorithm>

namespace VRK {
namespace eth {

std::string numberedKey(const std::string& className, int number) {
    return "QZX:" + className + ":" + std::to_string(number);
}

// Works on its own copy, so the caller's string is unchanged.
std::string withoutColons(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ':'), text.end());
    return text;
}

std::string portDescription(uint16_t portNumber, int controllerNumber) {
    std::string text = "Ethernet port ";
    if (portNumber != 0) text += std::to_string(portNumber) + " ";
    return text + "on ethernet controller " + std::to_string(controllerNumber);
}

int locationKind(const EthernetAdapterDataObject& adapter) {
    physloc_t location;
    adapter.getPhysLoc(location);
    // Drops the high four bits: 0x25 gives 5.
    return location.byte[0] & 0x0F;
}

}  // namespace eth
}  // namespace VRK
