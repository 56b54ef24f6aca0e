// VRK_KAStorageEnclosureProcessor: a drive enclosure's processor, with the
// enclosure's fan, power and temperature status.
#pragma once

#include <string>

#include "KelvoArrayEnclosureInstance.h"

namespace VRK {

class VRK_KAStorageEnclosureProcessor : public kelvoarray::EnclosureInstance {
public:
    VRK_KAStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                    KelvoArrayEnclosure* enclosure, KelvoArrayController* controller);

    // Keys CreationClassName and Name ("<n>-<enclosure number>").
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the enclosure is gone from the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
