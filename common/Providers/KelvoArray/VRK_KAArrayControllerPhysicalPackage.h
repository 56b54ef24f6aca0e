// VRK_KAArrayControllerPhysicalPackage: an array controller's board as the
// package of its controller device, a part of the array system's package.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAArrayControllerPhysicalPackage : public kelvoarray::ControllerInstance {
public:
    VRK_KAArrayControllerPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                         KelvoArrayController* controller);

    // Keys CreationClassName and Tag (controllerID, as the array system's
    // package).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
