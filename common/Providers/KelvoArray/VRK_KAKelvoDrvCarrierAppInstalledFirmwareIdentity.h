// An array system has a carrier's application firmware installed.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Declaring the names suffices for pointer parameters; code that converts these pointers to a base
// class must include the full headers.
class VRK_KAArraySystem;
class VRK_KAKelvoDriveCarrierAppFirmware;

// It adds only a constructor; the behavior of the association comes from the base.
class VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity : public InstanceInstanceAssociation {
public:
    VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                      VRK_KAArraySystem* arraySystem,
                                                      VRK_KAKelvoDriveCarrierAppFirmware* firmware);
};

}  // namespace VRK
