// VRK_KAArrayController: one array controller, published from the record
// the controller's change detection stored last, and the object that runs
// that change detection for its controller.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAArrayController : public kelvoarray::ControllerInstance {
public:
    VRK_KAArrayController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                          KelvoArrayController* controller);

    // Keys CreationClassName and Name (controllerID of the stored record).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    // True until the first change detection has run.
    bool firstPassPending() const { return _firstPassPending; }

private:
    bool _firstPassPending = true;
};

}  // namespace VRK
