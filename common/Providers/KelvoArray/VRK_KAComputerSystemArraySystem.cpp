/*
 * Ties the host's computer system, given as an object path, to an array system given as an
 * instance; the base class receives both ends with their role names.
 */
#include "VRK_KAComputerSystemArraySystem.h"

#include "VRK_KAArraySystem.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAComputerSystemArraySystem";
}

VRK_KAComputerSystemArraySystem::VRK_KAComputerSystemArraySystem(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& computerSystem,
    VRK_KAArraySystem* arraySystem)
    : PathInstanceAssociation(logger, nameSpace, className, "GroupComponent", computerSystem, "PartComponent",
                              arraySystem) {}

}  // namespace VRK
