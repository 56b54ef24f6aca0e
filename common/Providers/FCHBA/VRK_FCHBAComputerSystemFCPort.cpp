#include "VRK_FCHBAComputerSystemFCPort.h"

namespace VRK {

VRK_FCHBAComputerSystemFCPort::VRK_FCHBAComputerSystemFCPort(Logger& logger, const std::string& nameSpace,
                                                             const AssociationEnd& system,
                                                             const AssociationEnd& port)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAComputerSystemFCPort", "GroupComponent", system,
                              "PartComponent", port, AssociationLog::Construction) {}

}  // namespace VRK
