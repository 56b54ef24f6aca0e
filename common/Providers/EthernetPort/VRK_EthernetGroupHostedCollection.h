// The computer system and the collection of its Ethernet ports.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_EthernetCollection;

class VRK_EthernetGroupHostedCollection : public PathInstanceAssociation {
public:
    VRK_EthernetGroupHostedCollection(Logger& logger, const std::string& nameSpace,
                                      VRK_EthernetCollection* collection,
                                      const CmpiCpp::CmpiObjectPath& system);
};

}  // namespace VRK
