/*
 * Links a disk drive to its media-access statistics.
 */
#include "VRK_KADiskDriveMediaAccessStatData.h"

#include "VRK_KADiskDrive.h"
#include "VRK_KAMediaAccessStatData.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskDriveMediaAccessStatData";
}

// The drive is the ManagedElement and the statistics are its Stats. Both are handed to the base
// class as pointers, and this class keeps no copy of its own.
VRK_KADiskDriveMediaAccessStatData::VRK_KADiskDriveMediaAccessStatData(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       VRK_KADiskDrive* drive,
                                                                       VRK_KAMediaAccessStatData* statistics)
    : InstanceInstanceAssociation(logger, nameSpace, className, "ManagedElement", drive, "Stats",
                                  statistics) {}

}  // namespace VRK
