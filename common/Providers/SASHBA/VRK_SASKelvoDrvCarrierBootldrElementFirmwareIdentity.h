// A drive and the boot-loader firmware of its carrier, current, installed and owner upgradeable.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASDiskDrive;
class VRK_SASKelvoDriveCarrierBootldrFirmware;

class VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity : public PathInstanceAssociation {
public:
    VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                         VRK_SASDiskDrive* first,
                                                         VRK_SASKelvoDriveCarrierBootldrFirmware* second);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
