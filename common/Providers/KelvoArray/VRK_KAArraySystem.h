// VRK_KAArraySystem: one array controller seen as a storage system, the hub
// of its controller's objects, with the controller's rolled-up status and
// "Identify", which blinks every drive of the controller.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAArraySystem : public kelvoarray::ControllerInstance {
public:
    VRK_KAArraySystem(Logger& logger, const std::string& nameSpace, int controllerNumber,
                      KelvoArrayController* controller);

    // Keys CreationClassName and Name (controllerID).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // Rolls the controller, its logical drives, enclosures and physical
    // drives of the stored snapshots up into the array status.
    void manageDynamic(bool indicationsEnabled, CmpiCpp::CmpiContext context);
    // "Identify": 0 (the drives blink), 2 (the blink failed) or 17.
    unsigned int invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& args);
    using kelvoarray::ControllerInstance::invokeMethod;

    // 2, 3, 6 or 0.
    int getOperationalStatus() const { return _arrayStatus; }

private:
    int _arrayStatus = 2;
    std::string _statusDescription;
};

}  // namespace VRK
