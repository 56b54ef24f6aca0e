// VRK_KAStorageCapabilities: the capabilities of a pool of an array
// controller: the controller's (empty array identifier) or its array's.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"
#include "KelvoArrayOXUArray.h"

namespace VRK {

class VRK_KAStorageCapabilities : public kelvoarray::ControllerInstance {
public:
    VRK_KAStorageCapabilities(Logger& logger, const std::string& nameSpace, int controllerNumber,
                              KelvoArrayOXUArray* array, KelvoArrayController* controller);

    // Key InstanceID "VRK_KAStorageCapabilities-<n>", and "-<array>" for a
    // non-empty array identifier.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const std::string _arrayID;
};

}  // namespace VRK
