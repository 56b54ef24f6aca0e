#include "VRK_SASArraySystemPortController.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASPortController.h"

namespace VRK {

VRK_SASArraySystemPortController::VRK_SASArraySystemPortController(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_SASArraySystem* first,
                                                                   VRK_SASPortController* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASArraySystemPortController", "SameElement", first,
                              "SystemElement", second, AssociationLog::Traces) {}

}  // namespace VRK
