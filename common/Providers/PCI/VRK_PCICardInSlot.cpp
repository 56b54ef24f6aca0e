/*
 * Names the association class and its ends for the base; the parameters run slot, then card, as
 * Antecedent and Dependent do.
 */
#include "VRK_PCICardInSlot.h"

namespace VRK {

VRK_PCICardInSlot::VRK_PCICardInSlot(Logger& logger, const std::string& nameSpace,
                                     const CmpiCpp::CmpiObjectPath& slot, const CmpiCpp::CmpiObjectPath& card)
    : PathPathAssociation(logger, nameSpace, "VRK_PCICardInSlot", "Antecedent", slot, "Dependent", card,
                          AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}

}  // namespace VRK
