// An array system has a carrier's boot-loader firmware installed.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Pointers need no full definition, so including this header doesn't pull in the array system or
// firmware headers.
class VRK_KAArraySystem;
class VRK_KAKelvoDriveCarrierBootldrFirmware;

// The base holds all the behavior; this class fixes the class name, the roles and the types of
// both ends.
class VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity : public InstanceInstanceAssociation {
public:
    VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                          VRK_KAArraySystem* arraySystem,
                                                          VRK_KAKelvoDriveCarrierBootldrFirmware* firmware);
};

}  // namespace VRK
