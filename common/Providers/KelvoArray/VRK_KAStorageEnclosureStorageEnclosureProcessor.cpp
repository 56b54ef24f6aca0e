#include "VRK_KAStorageEnclosureStorageEnclosureProcessor.h"

#include "VRK_KAStorageEnclosure.h"
#include "VRK_KAStorageEnclosureProcessor.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageEnclosureStorageEnclosureProcessor";
}

VRK_KAStorageEnclosureStorageEnclosureProcessor::VRK_KAStorageEnclosureStorageEnclosureProcessor(
    Logger& logger, const std::string& nameSpace, VRK_KAStorageEnclosure* enclosure,
    VRK_KAStorageEnclosureProcessor* processor)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", processor, "Antecedent",
                                  enclosure) {}

}  // namespace VRK
