// The capabilities of an HBA's primordial pool without RAID.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASStorageCapabilities;
class VRK_SASPrimordialPoolNoRaid;

class VRK_SASPrimordialPoolNoRaidStorageCapabilities : public PathInstanceAssociation {
public:
    VRK_SASPrimordialPoolNoRaidStorageCapabilities(Logger& logger, const std::string& nameSpace,
                                                   VRK_SASStorageCapabilities* first,
                                                   VRK_SASPrimordialPoolNoRaid* second);
};

}  // namespace VRK
