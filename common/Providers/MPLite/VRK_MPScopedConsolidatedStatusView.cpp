/*
 * Makes the view the Dependent of the computer system, its Antecedent; no log options are passed,
 * so the base class's default applies.
 */
#include "VRK_MPScopedConsolidatedStatusView.h"

namespace VRK {

VRK_MPScopedConsolidatedStatusView::VRK_MPScopedConsolidatedStatusView(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& computerSystem,
    const CmpiCpp::CmpiObjectPath& view)
    : PathPathAssociation(logger, nameSpace, "VRK_MPScopedConsolidatedStatusView", "Dependent", view,
                          "Antecedent", computerSystem) {}

}  // namespace VRK
