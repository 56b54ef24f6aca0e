#include "VRK_KAStorageEnclosureProcessorEnclosureFirmware.h"

#include "VRK_KAEnclosureFirmware.h"
#include "VRK_KAStorageEnclosureProcessor.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageEnclosureProcessorEnclosureFirmware";
}

VRK_KAStorageEnclosureProcessorEnclosureFirmware::VRK_KAStorageEnclosureProcessorEnclosureFirmware(
    Logger& logger, const std::string& nameSpace, VRK_KAStorageEnclosureProcessor* processor,
    VRK_KAEnclosureFirmware* firmware)
    : ElementSoftwareIdentity(logger, nameSpace, className, processor, firmware) {}

}  // namespace VRK
