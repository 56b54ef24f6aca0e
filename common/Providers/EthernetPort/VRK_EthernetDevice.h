// The computer system and one of its Ethernet ports.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Links two object paths under the roles GroupComponent and PartComponent, with all behaviour
// inherited from PathPathAssociation.
class VRK_EthernetDevice : public PathPathAssociation {
public:
    // The system is the group and goes first, the port is the part; swapped arguments would still
    // compile.
    VRK_EthernetDevice(Logger& logger, const std::string& nameSpace,
                       const CmpiCpp::CmpiObjectPath& groupComponent,
                       const CmpiCpp::CmpiObjectPath& partComponent)
        : PathPathAssociation(logger, nameSpace, "VRK_EthernetDevice", "GroupComponent", groupComponent,
                              "PartComponent", partComponent,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
