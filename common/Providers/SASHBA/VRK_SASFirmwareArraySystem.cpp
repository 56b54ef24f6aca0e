#include "VRK_SASFirmwareArraySystem.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRK_SASArraySystem.h"
#include "VRK_SASFirmware.h"

namespace VRK {

VRK_SASFirmwareArraySystem::VRK_SASFirmwareArraySystem(Logger& logger, const std::string& nameSpace,
                                                       VRK_SASFirmware* antecedent,
                                                       VRK_SASArraySystem* dependent)
    : CIM_Dependency(logger, nameSpace, "VRK_SASFirmwareArraySystem", antecedent, dependent),
      _antecedent(antecedent),
      _dependent(dependent) {}

CmpiCpp::CmpiInstance VRK_SASFirmwareArraySystem::getInstance() {
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CIM_Dependency::getInstance();
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    return instance;
}

}  // namespace VRK
