#include "VRK_FCHBASCSIProtocolControllerFCPort.h"

namespace VRK {

VRK_FCHBASCSIProtocolControllerFCPort::VRK_FCHBASCSIProtocolControllerFCPort(Logger& logger,
                                                                             const std::string& nameSpace,
                                                                             const AssociationEnd& controller,
                                                                             const AssociationEnd& port)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBASCSIProtocolControllerFCPort", "Antecedent",
                              controller, "Dependent", port, AssociationLog::Construction) {}

}  // namespace VRK
