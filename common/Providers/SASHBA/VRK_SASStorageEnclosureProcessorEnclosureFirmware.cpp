#include "VRK_SASStorageEnclosureProcessorEnclosureFirmware.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRK_SASEnclosureFirmware.h"
#include "VRK_SASStorageEnclosureProcessor.h"

namespace VRK {

VRK_SASStorageEnclosureProcessorEnclosureFirmware::VRK_SASStorageEnclosureProcessorEnclosureFirmware(
    Logger& logger, const std::string& nameSpace, VRK_SASEnclosureFirmware* antecedent,
    VRK_SASStorageEnclosureProcessor* dependent)
    : CIM_Dependency(logger, nameSpace, "VRK_SASStorageEnclosureProcessorEnclosureFirmware", antecedent,
                     dependent) {}

CmpiCpp::CmpiInstance VRK_SASStorageEnclosureProcessorEnclosureFirmware::getInstance() {
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CIM_Dependency::getInstance();
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    return instance;
}

}  // namespace VRK
