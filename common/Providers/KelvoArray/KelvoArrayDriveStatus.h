// The CIM status of a physical drive: HealthState, OperationalStatus and
// StatusDescriptions, as the disk drive and its extent publish them.
#pragma once

#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "KelvoArrayPhysicalDisk.h"

namespace VRK {
namespace kelvoarray {

struct DriveStatus {
    unsigned short healthState = 0;
    std::vector<int> operationalStatus;
    std::vector<std::string> descriptions;

    void addTo(CmpiCpp::CmpiInstance& instance) const;
};

// The disk drive's: SSD wear out only with a gas gauge, not authenticated
// only when the controller checks carriers.
DriveStatus diskDriveStatus(int status, bool gasGauge, bool carrierCheck);
// The extent's: no SSD or carrier cases.
DriveStatus storageExtentStatus(int status);

}  // namespace kelvoarray
}  // namespace VRK
