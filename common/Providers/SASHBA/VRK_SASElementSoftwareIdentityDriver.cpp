#include "VRK_SASElementSoftwareIdentityDriver.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRK_SASArraySystem.h"
#include "VRK_SASSoftwareIdentityDriver.h"

namespace VRK {

VRK_SASElementSoftwareIdentityDriver::VRK_SASElementSoftwareIdentityDriver(
    Logger& logger, const std::string& nameSpace, VRK_SASSoftwareIdentityDriver* antecedent,
    VRK_SASArraySystem* dependent)
    : CIM_Dependency(logger, nameSpace, "VRK_SASElementSoftwareIdentityDriver", antecedent, dependent),
      _antecedent(antecedent),
      _dependent(dependent) {}

CmpiCpp::CmpiInstance VRK_SASElementSoftwareIdentityDriver::getInstance() {
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CIM_Dependency::getInstance();
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    return instance;
}

}  // namespace VRK
