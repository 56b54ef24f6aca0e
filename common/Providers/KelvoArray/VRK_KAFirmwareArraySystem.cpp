/*
 * Associates an array system with its controller firmware. The ElementSoftwareIdentity base tells
 * the two apart by position, element before software, hence the swapped order in the call.
 */
#include "VRK_KAFirmwareArraySystem.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAFirmwareArraySystem";
}

VRK_KAFirmwareArraySystem::VRK_KAFirmwareArraySystem(Logger& logger, const std::string& nameSpace,
                                                     VRK_KAFirmware* firmware, VRK_KAArraySystem* arraySystem)
    : ElementSoftwareIdentity(logger, nameSpace, className, arraySystem, firmware) {}

}  // namespace VRK
