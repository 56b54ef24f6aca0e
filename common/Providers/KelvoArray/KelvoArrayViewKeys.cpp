/*
 * Gives the device views their shared path keys, the matching properties and their size
 * arithmetic.
 */
#include "KelvoArrayViewKeys.h"

#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {
namespace kelvoarray {

CmpiCpp::CmpiObjectPath viewDevicePath(const std::string& nameSpace, const std::string& className,
                                       const std::string& deviceId) {
    const std::string host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(nameSpace, className, host);
    path.addKey("CreationClassName", className);
    path.addKey("DeviceID", deviceId);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    return path;
}

void addViewDeviceKeys(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiObjectPath& path,
                       const std::string& className, const std::string& deviceId) {
    instance.addProperty("CreationClassName", className);
    instance.addProperty("DeviceID", deviceId);
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    // The host is taken from the path, not looked up again, so the property equals the SystemName
    // key even if the host name changes in between.
    instance.addProperty("SystemName", path.getHost());
}

int64_t viewGigabytes(uint64_t totalBlocks, uint32_t blockSize) {
    const int64_t blocks = static_cast<int64_t>(totalBlocks);
    // Dividing first keeps the product small, at the price of precision: 1953525168 blocks of 512
    // bytes give 1863, then 953856, then 931. Fewer than 1048576 blocks give 0.
    return blocks / 1048576 * static_cast<int64_t>(static_cast<int32_t>(blockSize)) / 1024;
}

unsigned long long viewBlockSize(uint32_t blockSize) {
    // 512 stays 512, but a value with the top bit set is sign-extended: 0x80000000 becomes
    // 0xFFFFFFFF80000000.
    return static_cast<unsigned long long>(static_cast<int64_t>(static_cast<int32_t>(blockSize)));
}

}  // namespace kelvoarray
}  // namespace VRK
