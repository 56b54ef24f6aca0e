// VRK_KAArrayControllerLocation: where an array controller's board sits, as
// the location of the controller device's package.
#pragma once

#include <string>
#include <vector>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAArrayControllerLocation : public kelvoarray::ControllerInstance {
public:
    // `earlier` holds the controllers numbered before this one (1, 2, ...
    // in order): a controller at the same location as one of them is told
    // apart by its number.
    VRK_KAArrayControllerLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                  KelvoArrayController* controller,
                                  std::vector<KelvoArrayController*> earlier = {});

    // Keys Name (controllerLocationID) and PhysicalPosition (the location's
    // text form, followed by "-" and the controller number when an earlier
    // controller has the same Name and text form).
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the location information cannot be built.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // The path, with its two key values, of the controller's stored record.
    CmpiCpp::CmpiObjectPath _path(std::string& name, std::string& position) const;

    const std::vector<KelvoArrayController*> _earlier;
};

}  // namespace VRK
