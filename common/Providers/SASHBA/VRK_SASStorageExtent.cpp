#include "VRK_SASStorageExtent.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"
#include "SASHBAHolders.h"
#include "SASHBAText.h"

namespace VRK {

VRK_SASStorageExtent::VRK_SASStorageExtent(Logger& logger, const std::string& nameSpace, SasHba* hba,
                                           VRK_SASPhyscialDisk* holder)
    : SASDriveView(logger, nameSpace, "VRK_SASStorageExtent", hba, holder), _holder(holder) {}

CmpiCpp::CmpiObjectPath VRK_SASStorageExtent::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("DeviceID", serial());
    path.addKey("SystemCreationClassName", sasArraySystemClassName());
    path.addKey("SystemName", systemName());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStorageExtent::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    const SasPhyDrv* d = drive();
    if (d) {
        instance.addProperty("ElementName", fieldText(d->szLocation));
        instance.addProperty("Name", fieldText(d->szSerialNumber));
        instance.addProperty("OperationalStatus", uint16Array(broker, {extentOperationalStatus(d->bStatus)}));
    }
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("DeviceID", serial());
    instance.addProperty("SystemCreationClassName", sasArraySystemClassName());
    instance.addProperty("SystemName", systemName());
    if (!d) return instance;
    const uint32_t blockSize = d->uBlockSize, blockCount = d->uBlockCount;
    if (blockSize != 0) instance.addProperty("BlockSize", static_cast<unsigned long long>(blockSize));
    if (blockCount != 0) {
        instance.addProperty("ConsumableBlocks", static_cast<unsigned long long>(blockCount));
        instance.addProperty("NumberOfBlocks", static_cast<unsigned long long>(blockCount));
    }
    instance.addProperty("ExtentStatus", uint16Array(broker, {_holder->rebuilding ? 11 : 2}));
    const std::string osName = fieldText(d->szDevicePath);
    if (!osName.empty()) instance.addProperty("OsName", osName);
    return instance;
}

}  // namespace VRK
