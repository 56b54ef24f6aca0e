// The physical package of an Ethernet adapter and its location.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Links two object paths under the roles Element and PhysicalLocation, with all behaviour
// inherited from PathPathAssociation.
class VRK_EthernetControllerPhysicalPackageEthernetControllerLocation : public PathPathAssociation {
public:
    // The element comes first and its location second; the compiler cannot tell them apart, since
    // both are plain object paths.
    VRK_EthernetControllerPhysicalPackageEthernetControllerLocation(
        Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& element,
        const CmpiCpp::CmpiObjectPath& physicalLocation)
        : PathPathAssociation(logger, nameSpace,
                              "VRK_EthernetControllerPhysicalPackageEthernetControllerLocation", "Element",
                              element, "PhysicalLocation", physicalLocation,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
