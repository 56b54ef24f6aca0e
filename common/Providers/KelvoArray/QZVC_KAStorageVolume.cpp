#include "QZVC_KAStorageVolume.h"

#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayViewKeys.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("QZVC_KAStorageVolume");

bool hasStatusText(int status) { return (status >= 3 && status <= 32778) || status == 32781; }
}  // namespace

QZVC_KAStorageVolume::QZVC_KAStorageVolume(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           unsigned int volumeIndex, KelvoArrayController* controller)
    : _nameSpace(nameSpace),
      _controllerNumber(controllerNumber),
      _volumeIndex(volumeIndex),
      _controller(controller),
      _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("QZVC_KAStorageVolume::QZVC_KAStorageVolume");
    _logger.info("cxtor()");
    _setDeviceID();
    _setMemberDisks();
}

QZVC_KAStorageVolume::~QZVC_KAStorageVolume() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName QZVC_KAStorageVolume::getClassName() { return CmpiCpp::CmpiName(className); }

int QZVC_KAStorageVolume::_getLogicalDisk(KelvoArrayLogicalDisk& out) {
    return _controller->getLogicalDiskAt(_volumeIndex, out) ? 0 : -1;
}

int QZVC_KAStorageVolume::_findPhysicalDiskIndex(unsigned int driveNumber) {
    return _controller->physicalDiskIndexOf(driveNumber);
}

void QZVC_KAStorageVolume::_setDeviceID() {
    KelvoArrayLogicalDisk volume;
    if (_getLogicalDisk(volume) == 0)
        _deviceId = className + "-" + removeWhitespace(volume.getSerialNumber());
    else
        _deviceId = "Logical Volume" + std::to_string(_volumeIndex + 1) + " on QZKA" +
                    std::to_string(_controllerNumber);
}

void QZVC_KAStorageVolume::_setMemberDisks() {
    _memberDisks.clear();
    KelvoArrayLogicalDisk volume;
    if (_getLogicalDisk(volume) != 0) return;
    std::vector<uint32_t> numbers = volume.dataDiskIDs;
    numbers.insert(numbers.end(), volume.spareDiskIDs.begin(), volume.spareDiskIDs.end());
    for (uint32_t number : numbers) {
        const int index = _findPhysicalDiskIndex(number);
        if (index != -1) _memberDisks.push_back(index);
    }
}

unsigned short QZVC_KAStorageVolume::_getHealthState(KelvoArrayLogicalDiskStatusEnum status) {
    _logger.info("QZVC_KAStorageVolume::_getHealthState");
    if (status == KA_LD_STATUS_OK) return 5;
    if (status == KA_LD_STATUS_FAILED) return 20;
    if (status <= 1) return 0;
    return 10;
}

CmpiCpp::CmpiObjectPath QZVC_KAStorageVolume::getPath() {
    _logger.info("QZVC_KAStorageVolume::getPath");
    return kelvoarray::viewDevicePath(_nameSpace, className, _deviceId);
}

CmpiCpp::CmpiInstance QZVC_KAStorageVolume::getInstance() {
    _logger.info("QZVC_KAStorageVolume::getInstance");
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), path);
    kelvoarray::addViewDeviceKeys(instance, path, className, _deviceId);
    std::string text =
        "Logical Volume " + std::to_string(_volumeIndex + 1) + " on QZKA" + std::to_string(_controllerNumber);
    KelvoArrayLogicalDisk volume;
    if (_getLogicalDisk(volume) == 0) {
        const KelvoArrayLogicalDiskStatusEnum status = volume.getStatus();
        instance.addProperty("HealthState", _getHealthState(status));
        instance.addProperty("BlockSize", kelvoarray::viewBlockSize(volume.getBlockSize()));
        instance.addProperty("NumberOfBlocks", static_cast<unsigned long long>(volume.getTotalBlocks()));
        text += std::string(" : ") + KelvoArrayLogicalDisk::toleranceToStr(volume.getTolerance()) + " : " +
                std::to_string(kelvoarray::viewGigabytes(volume.getTotalBlocks(), volume.getBlockSize())) +
                "GB";
        for (std::size_t i = 0; i < _memberDisks.size(); ++i)
            text += (i == 0 ? " : Disk " : ",") + std::to_string(_memberDisks[i] + 1);
        if (hasStatusText(status)) text += std::string(" : ") + KelvoArrayLogicalDisk::statusToStr(status);
    }
    instance.addProperty("ElementName", text);
    return instance;
}

}  // namespace VRK
