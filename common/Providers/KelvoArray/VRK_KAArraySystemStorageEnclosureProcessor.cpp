/*
 * Places one enclosure processor inside its array system through the inherited association; each
 * object covers a single processor.
 */
#include "VRK_KAArraySystemStorageEnclosureProcessor.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAStorageEnclosureProcessor.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemStorageEnclosureProcessor";
}

// The system is the GroupComponent, the processor the PartComponent.
VRK_KAArraySystemStorageEnclosureProcessor::VRK_KAArraySystemStorageEnclosureProcessor(
    Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
    VRK_KAStorageEnclosureProcessor* processor)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", processor) {}

}  // namespace VRK
