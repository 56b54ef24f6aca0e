#include "VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRK_SASDiskDrive.h"
#include "VRK_SASKelvoDriveCarrierAppFirmware.h"

namespace VRK {

VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity::VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, VRK_SASDiskDrive* first,
    VRK_SASKelvoDriveCarrierAppFirmware* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity",
                              "Dependent", first, "Antecedent", second, AssociationLog::Construction) {}

CmpiCpp::CmpiInstance VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = PathInstanceAssociation::getInstance();
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    instance.addProperty("UpgradeCondition", static_cast<unsigned short>(3));
    return instance;
}

}  // namespace VRK
