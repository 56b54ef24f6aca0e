#include "ComputerSystemMRADataObject.h"

ComputerSystemMRADataObject::ComputerSystemMRADataObject(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":ComputerSystemMRADataObject");
    _logger.info("cxtor()");
}

ComputerSystemMRADataObject::~ComputerSystemMRADataObject() { _logger.info("dxtor()"); }

namespace {
template <class T>
int copyOut(T& out, const T& value) {
    out = value;
    return 0;
}
}  // namespace

int ComputerSystemMRADataObject::getSystemProductName(std::string& out) { return copyOut(out, _productName); }
int ComputerSystemMRADataObject::getManufacturer(std::string& out) { return copyOut(out, _manufacturer); }
int ComputerSystemMRADataObject::getSystemSerialNumber(std::string& out) {
    return copyOut(out, _serialNumber);
}
int ComputerSystemMRADataObject::getSystemHWVersion(std::string& out) { return copyOut(out, _hwVersion); }
int ComputerSystemMRADataObject::getSystemSKUNumber(std::string& out) { return copyOut(out, _skuNumber); }
int ComputerSystemMRADataObject::getSystemProductID(std::string& out) { return copyOut(out, _productId); }
int ComputerSystemMRADataObject::getSystemUUID(std::string& out) { return copyOut(out, _uuid); }
int ComputerSystemMRADataObject::getSystemVirtualSerialNumber(std::string& out) {
    return copyOut(out, _virtualSerialNumber);
}
int ComputerSystemMRADataObject::getSystemVirtualUUID(std::string& out) { return copyOut(out, _virtualUUID); }
int ComputerSystemMRADataObject::getSystemAssetTag(std::string& out) { return copyOut(out, _assetTag); }
int ComputerSystemMRADataObject::getSystemMACAddress(std::string& out) { return copyOut(out, _macAddress); }
int ComputerSystemMRADataObject::getSystemCorrelatableId(std::string& out) {
    return copyOut(out, _correlatableId);
}
int ComputerSystemMRADataObject::getPartitionNumber(std::string& out) {
    return copyOut(out, _partitionNumber);
}
int ComputerSystemMRADataObject::canSystemBeReset(bool& out) { return copyOut(out, _canBeReset); }
int ComputerSystemMRADataObject::getPrimaryOwnerName(std::string& out) {
    return copyOut(out, _primaryOwnerName);
}
int ComputerSystemMRADataObject::getPrimaryOwnerContact(std::string& out) {
    return copyOut(out, _primaryOwnerContact);
}
int ComputerSystemMRADataObject::getPrimaryOwnerPager(std::string& out) {
    return copyOut(out, _primaryOwnerPager);
}
int ComputerSystemMRADataObject::getSecondaryOwnerName(std::string& out) {
    return copyOut(out, _secondaryOwnerName);
}
int ComputerSystemMRADataObject::getSecondaryOwnerContact(std::string& out) {
    return copyOut(out, _secondaryOwnerContact);
}
int ComputerSystemMRADataObject::getSecondaryOwnerPager(std::string& out) {
    return copyOut(out, _secondaryOwnerPager);
}
int ComputerSystemMRADataObject::getTPMStatus(TPMStatusEnum& out) { return copyOut(out, _tpmStatus); }
int ComputerSystemMRADataObject::get_isKorrowind(bool& out) { return copyOut(out, _isKorrowind); }
int ComputerSystemMRADataObject::getChassisType(int& out) { return copyOut(out, _chassisType); }
int ComputerSystemMRADataObject::getChassisType(std::string& out) { return copyOut(out, _chassisTypeText); }

int ComputerSystemMRADataObject::getCPLDFirmwareVersion(std::vector<std::string>& versions,
                                                        bool& scaleOutBackplane) {
    versions = _cpldVersions;
    scaleOutBackplane = _cpldScaleOut;
    return versions.empty() ? 1 : 0;
}

int ComputerSystemMRADataObject::getShutdownCause(shutdownCauseEnum& out) {
    if (!_haveShutdownCause) return 1;
    return copyOut(out, _shutdownCause);
}
int ComputerSystemMRADataObject::getPostErrOccurred(bool& out) {
    if (!_havePostErrors) return 1;
    out = !_postErrorCodes.empty();
    return 0;
}
int ComputerSystemMRADataObject::getPostErrorCodes(std::vector<unsigned char>& out) {
    if (!_havePostErrors) return 1;
    return copyOut(out, _postErrorCodes);
}
int ComputerSystemMRADataObject::getPostErrorMessages(std::vector<std::string>& out) {
    if (!_havePostErrors) return 1;
    return copyOut(out, _postErrorMessages);
}
int ComputerSystemMRADataObject::getIncludedInSolution(bool& out) {
    if (!_haveSolution) return 1;
    return copyOut(out, _includedInSolution);
}
int ComputerSystemMRADataObject::getSolutionName(std::string& out) {
    if (!_haveSolution) return 1;
    return copyOut(out, _solutionName);
}

int ComputerSystemMRADataObject::getHostOSName(std::string& out) { return copyOut(out, _hostOSName); }
int ComputerSystemMRADataObject::getHostOSVersion(std::string& out) { return copyOut(out, _hostOSVersion); }
int ComputerSystemMRADataObject::getHostOSDescription(std::string& out) {
    return copyOut(out, _hostOSDescription);
}
int ComputerSystemMRADataObject::getHostOSCaption(std::string& out) { return copyOut(out, _hostOSCaption); }
int ComputerSystemMRADataObject::setHostOSCaption(const std::string& caption) {
    _hostOSCaption = caption;
    return 0;
}
int ComputerSystemMRADataObject::getLastBootUpTime(long& out) {
    _logger.info("VMware getLastBootUpTime");
    return copyOut(out, _lastBootUpTime);
}
int ComputerSystemMRADataObject::setLastBootUpTime(long seconds) {
    _logger.info("VMware setLastBootUpTime");
    _lastBootUpTime = seconds;
    return 0;
}
int ComputerSystemMRADataObject::getOSType(operatingSystemEnum& out) { return copyOut(out, OS_OTHER); }
int ComputerSystemMRADataObject::getOtherTypeDescription(std::string& out) {
    return copyOut(out, std::string("Embedded"));
}
int ComputerSystemMRADataObject::getBiosReleaseDate(std::string& out) {
    return copyOut(out, _biosReleaseDate);
}
