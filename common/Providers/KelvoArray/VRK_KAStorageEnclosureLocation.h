// VRK_KAStorageEnclosureLocation: a drive enclosure's location, internal or
// external.
#pragma once

#include <string>

#include "KelvoArrayEnclosureInstance.h"

namespace VRK {

class VRK_KAStorageEnclosureLocation : public kelvoarray::EnclosureInstance {
public:
    VRK_KAStorageEnclosureLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                   KelvoArrayEnclosure* enclosure, KelvoArrayController* controller);

    // Keys Name (the class name) and PhysicalPosition ("<n>-<enclosure number>").
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the enclosure is gone from the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
