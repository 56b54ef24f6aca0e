// A drive enclosure carries its processor.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageEnclosure;
class VRK_KAStorageEnclosureProcessor;

class VRK_KAStorageEnclosureStorageEnclosureProcessor : public InstanceInstanceAssociation {
public:
    VRK_KAStorageEnclosureStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace,
                                                    VRK_KAStorageEnclosure* enclosure,
                                                    VRK_KAStorageEnclosureProcessor* processor);
};

}  // namespace VRK
