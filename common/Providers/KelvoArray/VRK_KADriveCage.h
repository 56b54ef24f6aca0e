// VRK_KADriveCage: a drive enclosure as the cage that holds the drives.
#pragma once

#include <string>
#include <vector>

#include "KelvoArrayEnclosureInstance.h"
#include "KelvoArrayPhysicalPath.h"

namespace VRK {

class VRK_KADriveCage : public kelvoarray::EnclosureInstance {
public:
    VRK_KADriveCage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                    KelvoArrayEnclosure* enclosure, KelvoArrayController* controller);

    // Keys CreationClassName and Tag ("VRK_KADriveCage-<n>-<enclosure number>").
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the enclosure is gone from the stored list.
    CmpiCpp::CmpiInstance getInstance() override;

    std::string getSerialNumber() const { return _serialNumber; }
    // The paths the enclosure had when the cage was made.
    std::vector<KelvoArrayPhysicalPath> getPaths() const { return _paths; }

private:
    const std::string _serialNumber;
    const std::vector<KelvoArrayPhysicalPath> _paths;
};

}  // namespace VRK
