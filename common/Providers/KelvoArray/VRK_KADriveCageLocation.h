// VRK_KADriveCageLocation: a drive cage's location, with its duplex position and
// the controller ports it had when it was made.
#pragma once

#include <string>
#include <vector>

#include "KelvoArrayEnclosureInstance.h"
#include "KelvoArrayPhysicalPath.h"

namespace VRK {

class VRK_KADriveCageLocation : public kelvoarray::EnclosureInstance {
public:
    VRK_KADriveCageLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                            KelvoArrayEnclosure* enclosure, KelvoArrayController* controller);

    // Keys Name (the class name) and PhysicalPosition ("<n>-<enclosure number>").
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the enclosure is gone from the stored list.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const std::vector<KelvoArrayPhysicalPath> _paths;
};

}  // namespace VRK
