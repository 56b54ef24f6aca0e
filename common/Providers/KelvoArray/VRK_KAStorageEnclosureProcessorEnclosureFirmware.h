// VRK_KAStorageEnclosureProcessorEnclosureFirmware: an enclosure processor
// runs its firmware.
#pragma once

#include <string>

#include "KelvoArrayElementSoftwareIdentity.h"

namespace VRK {

class VRK_KAEnclosureFirmware;
class VRK_KAStorageEnclosureProcessor;

class VRK_KAStorageEnclosureProcessorEnclosureFirmware : public kelvoarray::ElementSoftwareIdentity {
public:
    VRK_KAStorageEnclosureProcessorEnclosureFirmware(Logger& logger, const std::string& nameSpace,
                                                     VRK_KAStorageEnclosureProcessor* processor,
                                                     VRK_KAEnclosureFirmware* firmware);
};

}  // namespace VRK
