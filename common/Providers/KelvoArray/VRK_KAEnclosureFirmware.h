// VRK_KAEnclosureFirmware: the firmware of a drive enclosure's processor, as a
// software identity.
#pragma once

#include <string>

#include "KelvoArrayEnclosureInstance.h"

namespace VRK {

class VRK_KAEnclosureFirmware : public kelvoarray::EnclosureInstance {
public:
    VRK_KAEnclosureFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                            KelvoArrayEnclosure* enclosure, KelvoArrayController* controller);

    // Key InstanceID "QZX:VRK_KAEnclosureFirmware-<n>-<enclosure number>".
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the enclosure is gone from the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
