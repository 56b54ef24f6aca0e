// A PCI function realised by its card; the function's key (Dependent) comes
// before the card's (Antecedent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_RealizesPCIDevice : public PathPathAssociation {
public:
    VRK_RealizesPCIDevice(Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& card,
                          const CmpiCpp::CmpiObjectPath& device);
};

}  // namespace VRK
