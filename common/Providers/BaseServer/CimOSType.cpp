/*
 * Turns the operating system kind into a CIM number by comparing it as an integer.
 */
#include "CimOSType.h"

namespace VRK {

unsigned short cimOSType(ComputerSystemMRADataObject& data) {
    operatingSystemEnum kind{};
    if (data.getOSType(kind) != 0) return 0;
    if (static_cast<int>(kind) == 1) return 39;
    if (static_cast<int>(kind) == 2) return 36;
    return 0;
}

}  // namespace VRK
