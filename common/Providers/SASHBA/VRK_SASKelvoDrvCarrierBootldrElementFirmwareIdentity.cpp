#include "VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRK_SASDiskDrive.h"
#include "VRK_SASKelvoDriveCarrierBootldrFirmware.h"

namespace VRK {

VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity::VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, VRK_SASDiskDrive* first,
    VRK_SASKelvoDriveCarrierBootldrFirmware* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity",
                              "Dependent", first, "Antecedent", second, AssociationLog::Construction) {}

CmpiCpp::CmpiInstance VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = PathInstanceAssociation::getInstance();
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    instance.addProperty("UpgradeCondition", static_cast<unsigned short>(3));
    return instance;
}

}  // namespace VRK
