#include "KelvoArrayElementSoftwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {
namespace kelvoarray {

ElementSoftwareIdentity::ElementSoftwareIdentity(Logger& logger, const std::string& nameSpace,
                                                 const char* className, CmpiManagedInstance* element,
                                                 CmpiManagedInstance* firmware)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", element, "Antecedent",
                                  firmware) {}

CmpiCpp::CmpiInstance ElementSoftwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    instance.addProperty("UpgradeCondition", static_cast<unsigned short>(3));
    return instance;
}

}  // namespace kelvoarray
}  // namespace VRK
