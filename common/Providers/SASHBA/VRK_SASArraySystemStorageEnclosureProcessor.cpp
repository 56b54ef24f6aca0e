#include "VRK_SASArraySystemStorageEnclosureProcessor.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASStorageEnclosureProcessor.h"

namespace VRK {

VRK_SASArraySystemStorageEnclosureProcessor::VRK_SASArraySystemStorageEnclosureProcessor(
    Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
    VRK_SASStorageEnclosureProcessor* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemStorageEnclosureProcessor", first, second) {}

}  // namespace VRK
