// VRK_KAStorageEnclosure: one drive enclosure behind an array controller as a
// physical package.
#pragma once

#include <string>

#include "KelvoArrayEnclosureInstance.h"

namespace VRK {

class VRK_KAStorageEnclosure : public kelvoarray::EnclosureInstance {
public:
    VRK_KAStorageEnclosure(Logger& logger, const std::string& nameSpace, int controllerNumber,
                           KelvoArrayEnclosure* enclosure, KelvoArrayController* controller);

    // Keys CreationClassName and Tag ("<n>-<enclosure number>").
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the enclosure is gone from the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
