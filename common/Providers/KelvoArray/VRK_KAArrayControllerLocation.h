// VRK_KAArrayControllerLocation: where an array controller's board sits, as
// the location of the controller device's package.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAArrayControllerLocation : public kelvoarray::ControllerInstance {
public:
    VRK_KAArrayControllerLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                  KelvoArrayController* controller);

    // Keys Name (controllerLocationID) and PhysicalPosition (the location's
    // text form).
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the location information cannot be built.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
