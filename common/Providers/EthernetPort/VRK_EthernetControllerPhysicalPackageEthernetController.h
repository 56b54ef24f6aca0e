// The physical package of an Ethernet adapter and its port controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Links two object paths, under the roles Antecedent and Dependent, and leaves all behaviour to
// PathPathAssociation.
class VRK_EthernetControllerPhysicalPackageEthernetController : public PathPathAssociation {
public:
    // Both ends have the same type, so a call with them swapped still compiles and would publish
    // the link reversed.
    VRK_EthernetControllerPhysicalPackageEthernetController(Logger& logger, const std::string& nameSpace,
                                                            const CmpiCpp::CmpiObjectPath& antecedent,
                                                            const CmpiCpp::CmpiObjectPath& dependent)
        : PathPathAssociation(logger, nameSpace, "VRK_EthernetControllerPhysicalPackageEthernetController",
                              "Antecedent", antecedent, "Dependent", dependent,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
