#include "VRK_SASDiskDriveDiskDriveFirmware.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRK_SASDiskDrive.h"
#include "VRK_SASDiskDriveFirmware.h"

namespace VRK {

VRK_SASDiskDriveDiskDriveFirmware::VRK_SASDiskDriveDiskDriveFirmware(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     VRK_SASDiskDriveFirmware* antecedent,
                                                                     VRK_SASDiskDrive* dependent)
    : CIM_Dependency(logger, nameSpace, "VRK_SASDiskDriveDiskDriveFirmware", antecedent, dependent) {}

CmpiCpp::CmpiInstance VRK_SASDiskDriveDiskDriveFirmware::getInstance() {
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CIM_Dependency::getInstance();
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    return instance;
}

}  // namespace VRK
