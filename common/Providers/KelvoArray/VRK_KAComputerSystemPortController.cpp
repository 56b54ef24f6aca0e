/*
 * Ties the host's computer system, given as an object path, to a port controller given as an
 * instance, with the host in the GroupComponent role.
 */
#include "VRK_KAComputerSystemPortController.h"

#include "VRK_KAPortController.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAComputerSystemPortController";
}

VRK_KAComputerSystemPortController::VRK_KAComputerSystemPortController(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& computerSystem,
    VRK_KAPortController* portController)
    : PathInstanceAssociation(logger, nameSpace, className, "GroupComponent", computerSystem, "PartComponent",
                              portController) {}

}  // namespace VRK
