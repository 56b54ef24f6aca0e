#include "VRK_SASComputerSystemArraySystem.h"

#include "VRK_SASArraySystem.h"

namespace VRK {

VRK_SASComputerSystemArraySystem::VRK_SASComputerSystemArraySystem(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   const CmpiCpp::CmpiObjectPath& first,
                                                                   VRK_SASArraySystem* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASComputerSystemArraySystem", "GroupComponent", first,
                              "PartComponent", second, AssociationLog::Traces) {}

}  // namespace VRK
