// A drive and the application firmware of its carrier, current, installed and owner upgradeable.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASDiskDrive;
class VRK_SASKelvoDriveCarrierAppFirmware;

class VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity : public PathInstanceAssociation {
public:
    VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                     VRK_SASDiskDrive* first,
                                                     VRK_SASKelvoDriveCarrierAppFirmware* second);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
