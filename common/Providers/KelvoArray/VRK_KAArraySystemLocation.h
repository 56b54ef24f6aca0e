// VRK_KAArraySystemLocation: where an array controller's board sits, as the
// location of the array system's package.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAArraySystemLocation : public kelvoarray::ControllerInstance {
public:
    VRK_KAArraySystemLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                              KelvoArrayController* controller);

    // Keys Name (controllerLocationID) and PhysicalPosition (the slot of a
    // PCI-slot location, else the controller number).
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the location information cannot be built.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
