// VRK_KAFirmwareArraySystem: the controller firmware identifies the software
// of its array system.
#pragma once

#include <string>

#include "KelvoArrayElementSoftwareIdentity.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAFirmware;

class VRK_KAFirmwareArraySystem : public kelvoarray::ElementSoftwareIdentity {
public:
    VRK_KAFirmwareArraySystem(Logger& logger, const std::string& nameSpace, VRK_KAFirmware* firmware,
                              VRK_KAArraySystem* arraySystem);
};

}  // namespace VRK
