/*
 * Ties a logical volume to the SCSI protocol controller that presents it. getInstance() takes the
 * base's instance with both ends and adds the volume's device number and a fixed access value.
 */
#include "VRK_SASSCSIProtocolControllerStorageVolume.h"

#include <sstream>

#include "VRK_SASSCSIProtocolController.h"
#include "VRK_SASStorageVolume.h"

namespace VRK {

VRK_SASSCSIProtocolControllerStorageVolume::VRK_SASSCSIProtocolControllerStorageVolume(
    Logger& logger, const std::string& nameSpace, VRK_SASSCSIProtocolController* antecedent,
    VRK_SASStorageVolume* dependent)
    : CIM_Dependency(logger, nameSpace, "VRK_SASSCSIProtocolControllerStorageVolume", antecedent, dependent),
      _antecedent(antecedent),
      _dependent(dependent) {}

CmpiCpp::CmpiInstance VRK_SASSCSIProtocolControllerStorageVolume::getInstance() {
    CmpiCpp::CmpiInstance instance = CIM_Dependency::getInstance();
    std::ostringstream number;
    // The property is text, so number 3 is sent as "3". The volume is not owned here and must
    // still exist.
    number << _dependent->getDeviceNumber();
    instance.addProperty("DeviceNumber", number.str());
    instance.addProperty("DeviceAccess", static_cast<unsigned short>(2));
    return instance;
}

}  // namespace VRK
