#include "VRK_SASStorageEnclosureStorageEnclosureProcessor.h"

#include "VRK_SASStorageEnclosure.h"
#include "VRK_SASStorageEnclosureProcessor.h"

namespace VRK {

VRK_SASStorageEnclosureStorageEnclosureProcessor::VRK_SASStorageEnclosureStorageEnclosureProcessor(
    Logger& logger, const std::string& nameSpace, VRK_SASStorageEnclosure* first,
    VRK_SASStorageEnclosureProcessor* second)
    : CIM_Dependency(logger, nameSpace, "VRK_SASStorageEnclosureStorageEnclosureProcessor", first, second) {}

}  // namespace VRK
