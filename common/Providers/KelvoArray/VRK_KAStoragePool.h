// VRK_KAStoragePool: the storage pool of an array controller's one drive
// array ("1").
#pragma once

#include <string>

#include "KelvoArrayInstance.h"
#include "KelvoArrayOXUArray.h"

namespace VRK {

class VRK_KAStoragePool : public kelvoarray::ControllerInstance {
public:
    VRK_KAStoragePool(Logger& logger, const std::string& nameSpace, int controllerNumber,
                      KelvoArrayOXUArray* array, KelvoArrayController* controller);

    // Key InstanceID "VRK_KAStoragePool-<n>-<array>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    std::string getArrayID() const { return _arrayID; }

private:
    const std::string _arrayID;
};

}  // namespace VRK
