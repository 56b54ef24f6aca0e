// VRK_KAPrimordialPool: the raw capacity of all of an array controller's
// physical drives.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAPrimordialPool : public kelvoarray::ControllerInstance {
public:
    VRK_KAPrimordialPool(Logger& logger, const std::string& nameSpace, int controllerNumber,
                         KelvoArrayController* controller);

    // Key InstanceID "VRK_KAPrimordialPool-<n>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
