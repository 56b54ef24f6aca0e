#include "VRK_FCHBAPortControllerFCPort.h"

namespace VRK {

VRK_FCHBAPortControllerFCPort::VRK_FCHBAPortControllerFCPort(Logger& logger, const std::string& nameSpace,
                                                             const AssociationEnd& port,
                                                             const AssociationEnd& controller)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAPortControllerFCPort", "Dependent", port,
                              "Antecedent", controller, AssociationLog::Construction) {}

}  // namespace VRK
