// An array system contains an enclosure processor.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Only pointers to these types are used here, so their headers are not needed.
class VRK_KAArraySystem;
class VRK_KAStorageEnclosureProcessor;

// Inherits all its behaviour; the constructor just sets the class name and roles.
class VRK_KAArraySystemStorageEnclosureProcessor : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace,
                                               VRK_KAArraySystem* arraySystem,
                                               VRK_KAStorageEnclosureProcessor* processor);
};

}  // namespace VRK
