// A card in the slot whose location it shares (Antecedent the slot, Dependent
// the card).  Its "cxtor()" line carries the provider's log source alone.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PCICardInSlot : public PathPathAssociation {
public:
    VRK_PCICardInSlot(Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& slot,
                      const CmpiCpp::CmpiObjectPath& card);
};

}  // namespace VRK
