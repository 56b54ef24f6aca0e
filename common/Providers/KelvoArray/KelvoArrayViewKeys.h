// What the device views (volume, extent, battery) share: their four keys on
// the host's computer system, and the rounded-down size in GB.
#pragma once

#include <cstdint>
#include <string>

#include "CmpiCpp.h"

namespace VRK {
namespace kelvoarray {

// Keys CreationClassName, DeviceID, SystemCreationClassName
// ("VRK_ComputerSystem") and SystemName (the host name).
CmpiCpp::CmpiObjectPath viewDevicePath(const std::string& nameSpace, const std::string& className,
                                       const std::string& deviceId);
// The same four values as properties, from the view's path.
void addViewDeviceKeys(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiObjectPath& path,
                       const std::string& className, const std::string& deviceId);
// Whole GB in signed 64-bit steps, each truncating: blocks / 2^20,
// times the block size, / 1024.
int64_t viewGigabytes(uint64_t totalBlocks, uint32_t blockSize);
// The block size as the views publish it: the 32-bit value taken as
// signed and widened.
unsigned long long viewBlockSize(uint32_t blockSize);

}  // namespace kelvoarray
}  // namespace VRK
