/*
 * Associates the chassis, as Antecedent, with the computer system it contains, and adds the
 * system's UUID to the instance built by the base class.
 */
#include "VRK_ComputerSystemPackage.h"

namespace VRK {

VRK_ComputerSystemPackage::VRK_ComputerSystemPackage(Logger& logger, const std::string& nameSpace,
                                                     CmpiManagedInstance* chassis,
                                                     CmpiManagedInstance* computerSystem,
                                                     const ComputerSystemMRADataObject& data)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_ComputerSystemPackage", "Antecedent", chassis,
                                  "Dependent", computerSystem),
      _data(data) {}

CmpiCpp::CmpiInstance VRK_ComputerSystemPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    std::string uuid;
    // When the UUID cannot be read the property is left out, and the association is still
    // returned.
    if (_data.getSystemUUID(uuid) == 0) instance.addProperty("PlatformGUID", uuid);
    return instance;
}

}  // namespace VRK
