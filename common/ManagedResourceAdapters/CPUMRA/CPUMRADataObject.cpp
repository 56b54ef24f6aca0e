/*
 * Holds the facts of one processor package and hands them out through getters. The adapter fills
 * it in stages: _readCpuInfo copies and decodes the SMBIOS processor record, _readQzxCpuInfo then
 * adds the bootstrap facts and may overwrite part of the location, and _readQzxVersionIndicator
 * picks one firmware version. The first two depend on the library-wide product family, which must
 * be set beforehand. getVTStatus stands apart: it stores nothing and asks the BMC each time.
 */
#include "CPUMRADataObject.h"

#include <cstring>
#include <sstream>

#include "CPUMRALibrary.h"
#include "DmiQZXElements.h"
#include "DmiStandardElements.h"
#include "PartitionablePlatform.h"
#include "SocketDesignation.h"

namespace {

// Processor status of SMBIOS to CIM OperationalStatus.
VRK::operationalStatus statusOf(std::uint8_t smbios) {
    switch (smbios) {
        case 1:  // enabled
        case 4:  // idle
            return VRK::OPSTATUS_OK;
        case 2:  // disabled by the user
            return VRK::OPSTATUS_STOPPED;
        case 3:  // disabled by the firmware (POST error)
            return VRK::OPSTATUS_ERROR;
        // Covers 0, the SMBIOS code for unknown, and values without a case above, so an unexpected
        // code is not reported as a failure.
        default:
            return VRK::OPSTATUS_UNKNOWN;
    }
}

// 1 when the count, read as a signed number, is below 1.
int count(std::uint32_t value, unsigned int& out) {
    // The value is written even when 1 is returned; 0xFFFFFFFF reads as -1 and is rejected just
    // like 0.
    out = value;
    return static_cast<std::int32_t>(value) < 1 ? 1 : 0;
}

// SMBIOS uses 0 for an unknown speed, so 0 is written but reported as not valid.
int nonZero(std::uint32_t value, unsigned int& out) {
    out = value;
    return value == 0 ? 1 : 0;
}

}  // namespace

CPUMRADataObject::CPUMRADataObject(Logger& logger) : _physloc(BMC_physloc_NULL), _logger(logger) {
    _physloc.byte[0] = 0x11;
    _logger.appendLogSource(":");
    _logger.appendLogSource("CPUMRADataObject");
    _logger.info("cxtor()");
}

// The record must not be null. The raw SMBIOS status is kept beside the CIM status derived from
// it; setOperationalStatus may replace the latter, and reading the record again would undo that.
void CPUMRADataObject::_readCpuInfo(const DmiProcessor* p) {
    _role = p->processorTypeText;
    _family = p->family;
    _familyDescription = p->familyText;
    _upgradeMethod = p->upgrade;
    _maxClockSpeed = p->maxSpeed;
    _currentClockSpeed = p->currentSpeed;
    // Bit 2 of the SMBIOS characteristics means 64-bit capable, and both widths follow from it
    // alone.
    _64BitCapable = (p->characteristics & 0x4) != 0;
    _dataWidth = _addressWidth = _64BitCapable ? 64 : 32;
    _stepping = p->processorIdByte0 & 0x0Fu;
    // The low half of byte 2 is the extended model and becomes the high hex digit: byte 0 = 0xC2
    // with byte 2 = 0x02 gives stepping 2 and model 12 + 32 = 44.
    _model = static_cast<std::uint32_t>(p->processorIdByte0 >> 4) + ((p->processorIdByte2 & 0x0Fu) << 4);
    _uniqueId = p->handle;
    _operationalStatus = statusOf(p->status);
    _cpuStatus = p->status;
    _manufacturer = p->manufacturer;
    _serialNumber = p->serialNumber;
    _assetTag = p->assetTag;
    _partNumber = p->partNumber;
    _coreCount = static_cast<std::uint32_t>(p->coreCount);
    _coreEnabled = static_cast<std::uint32_t>(p->coreEnabled);
    _threadCount = static_cast<std::uint32_t>(p->threadCount);
    _externalClock = p->externalClock;

    if (cpumra::isKorrowind()) {
        // "enclosure/blade/socket"
        int v[3];
        // All three numbers are needed, or the location stays as it was; "1/2/3" sets byte 7 to 1,
        // byte 4 to 2 and byte 2 to 3.
        if (VRK::smbios::scanSlashSeparated(p->socketDesignation, v, 3) == 3) {
            _physloc.byte[7] = static_cast<std::uint8_t>(v[0]);
            _physloc.byte[6] = 0;
            _physloc.byte[4] = static_cast<std::uint8_t>(v[1]);
            _physloc.byte[2] = static_cast<std::uint8_t>(v[2]);
        }
    } else {
        int n = 0;
        if (cpumra::numberAfter(p->socketDesignation, "Proc", n))
            _physloc.byte[2] = static_cast<std::uint8_t>(n);
    }
}

void CPUMRADataObject::_readQzxCpuInfo(const DmiQZXCPUInfo* info) {
    _bootstrap = (info->oemStatus & 0x1) != 0;
    // 255 stands for no boot core here, and getBootCoreId answers it with a return of 1.
    _bootCoreId = _bootstrap ? 0 : 255;
    if (cpumra::isKorrowind()) {
        // The socket from this record replaces the third number of the designation, which is why
        // _readCpuInfo must run first; in the reverse order the designation would win.
        _physloc.byte[3] = info->physSlotDesignator;
        _physloc.byte[2] = info->physSocketDesignator;
    }
}

void CPUMRADataObject::_readQzxVersionIndicator(const std::vector<DmiQZXVersionIndicator*>& indicators) {
    // With several matching indicators the last one wins; with none the string stays empty and
    // getSPSFirmwareVersion returns 1.
    for (const DmiQZXVersionIndicator* v : indicators)
        if (v->firmwareTypeIndicator == 9) _spsFirmwareVersion = v->versionString;
}

int CPUMRADataObject::getProcNumber(unsigned int& number) const {
    number = _procNumber;
    return 0;
}

int CPUMRADataObject::getRole(std::string& role) const {
    role = _role;
    return 0;
}

int CPUMRADataObject::getFamily(unsigned int& family) const {
    family = _family;
    return 0;
}

int CPUMRADataObject::getFamilyDescription(std::string& text) const {
    text = _familyDescription;
    return 0;
}

int CPUMRADataObject::getUpgradeMethod(unsigned int& method) const {
    method = _upgradeMethod;
    return 0;
}

int CPUMRADataObject::getMaxClockSpeed(unsigned int& mhz) const { return nonZero(_maxClockSpeed, mhz); }

int CPUMRADataObject::getCurrentClockSpeed(unsigned int& mhz) const {
    return nonZero(_currentClockSpeed, mhz);
}

int CPUMRADataObject::getDataWidth(unsigned int& bits) const {
    bits = _dataWidth;
    return 0;
}

int CPUMRADataObject::getAddressWidth(unsigned int& bits) const {
    bits = _addressWidth;
    return 0;
}

int CPUMRADataObject::getLoadPercentage(unsigned int&) const { return 1; }

int CPUMRADataObject::getStepping(unsigned int& stepping) const {
    stepping = _stepping;
    return 0;
}

int CPUMRADataObject::getStepping(std::string& stepping) const {
    stepping = std::to_string(static_cast<int>(_stepping));
    return 0;
}

int CPUMRADataObject::getModel(unsigned int& model) const {
    model = _model;
    return 0;
}

int CPUMRADataObject::getModel(std::string& model) const {
    model = std::to_string(static_cast<int>(_model));
    return 0;
}

int CPUMRADataObject::getUniqueID(unsigned int& handle) const {
    handle = _uniqueId;
    return 0;
}

int CPUMRADataObject::getCpuStatus(unsigned int& status) const {
    status = _cpuStatus;
    return 0;
}

int CPUMRADataObject::getManufacturer(std::string& text) const {
    text = _manufacturer;
    return 0;
}

int CPUMRADataObject::getSerialNumber(std::string& text) const {
    text = _serialNumber;
    return 0;
}

int CPUMRADataObject::getAssetTag(std::string& text) const {
    text = _assetTag;
    return 0;
}

int CPUMRADataObject::getPartNumber(std::string& text) const {
    text = _partNumber;
    return 0;
}

int CPUMRADataObject::getCoreCount(unsigned int& n) const { return count(_coreCount, n); }

int CPUMRADataObject::getCoreEnabled(unsigned int& n) const { return count(_coreEnabled, n); }

int CPUMRADataObject::getThreadCount(unsigned int& n) const { return count(_threadCount, n); }

// The return is the status itself, not a validity code. Enabled cores are taken to be the lowest
// numbered: with 6 enabled, core 6 gives 0 and core 7 gives 3.
int CPUMRADataObject::getCoreStatus(unsigned int core) const { return _coreEnabled < core ? 3 : 0; }

int CPUMRADataObject::getBootstrap(bool& bootstrap) const {
    bootstrap = _bootstrap;
    return 0;
}

int CPUMRADataObject::getSPSFirmwareVersion(std::string& version) const {
    if (_spsFirmwareVersion.empty()) return 1;
    version = _spsFirmwareVersion;
    return 0;
}

int CPUMRADataObject::getBootCoreId(unsigned int& id) const {
    id = _bootCoreId;
    return _bootCoreId == 255 ? 1 : 0;
}

int CPUMRADataObject::getSlotId(unsigned int& slot) const {
    // Only _readQzxCpuInfo sets byte 3, and only on a partitionable family; otherwise this is the
    // byte from BMC_physloc_NULL.
    slot = _physloc.byte[3];
    return slot == 255 ? 1 : 0;
}

int CPUMRADataObject::getSocketId(unsigned int& socket) const {
    socket = _physloc.byte[2];
    return socket == 255 ? 1 : 0;
}

int CPUMRADataObject::getFirmwareVersion(std::string&) const { return 1; }

int CPUMRADataObject::getScratchRAMProductName(std::string&) const { return 1; }

int CPUMRADataObject::getScratchRAMSerialNumber(std::string&) const { return 1; }

int CPUMRADataObject::getScratchRAMPartNumber(std::string&) const { return 1; }

int CPUMRADataObject::get64BitCapable(bool& capable) const {
    capable = _64BitCapable;
    return 0;
}

int CPUMRADataObject::getOperationalStatus(VRK::operationalStatus& status) const {
    status = _operationalStatus;
    return 0;
}

int CPUMRADataObject::getExternalClock(unsigned int& mhz) const { return nonZero(_externalClock, mhz); }

int CPUMRADataObject::getCpuDescription(std::string& text) const {
    std::ostringstream out;
    // The speed is stored in MHz and divided as a float, so 2400 prints as 2.4 and 3000 as 3.
    out << "Manufacturer: " << _manufacturer << (_manufacturer == "Intel" ? "(R) " : " ")
        << "Family: " << _familyDescription << " " << static_cast<float>(_currentClockSpeed) / 1000.0f
        << "GHz (x86 Family " << static_cast<int>(_family) << " Model " << static_cast<int>(_model)
        << " Stepping " << static_cast<int>(_stepping) << ")";
    text = out.str();
    return 0;
}

int CPUMRADataObject::getPhysLoc(physloc_t& location) const {
    location = _physloc;
    return 0;
}

int CPUMRADataObject::getPhysLoc(std::string& text) const {
    char buffer[BMC_PHYSLOC_STR_MAX + 1];
    BMC_physloc_to_str(_physloc, buffer);
    text = buffer;
    return 0;
}

int CPUMRADataObject::getVTStatus(bool& enabled) const {
    enabled = false;
    BMC_handle handle;
    if (BMC_open(&handle, 0, 97) != 0) {
        _logger.info("Couldn't open BMC for VTStatus info, using 0");
        return 0;
    }
    unsigned char buffer[256];
    // Cleared so that byte 12 reads as 0 when the variable fills fewer than 13 bytes.
    std::memset(buffer, 0, sizeof buffer);
    std::uint16_t length = sizeof buffer;
    const bool bracket = handle.interfaceType == 11 && handle.productId == 0x1002;
    if (bracket) BMC_open_TUBO(&handle);
    const int rc = BMC_EV_get(&handle, "ZKSBKT", buffer, &length);
    // Ended before rc is examined, so a failed read cannot leave the bracket open, and before
    // BMC_close gives up the handle it works on.
    if (bracket) BMC_close_TUBO(&handle);
    if (rc != 0) {
        _logger.info("Couldn't get EV for VTStatus info, using 0");
    } else {
        enabled = (buffer[12] & 0x4) != 0;
        _logger.info("is Virtualization Status: %d", enabled ? 1 : 0);
    }
    BMC_close(&handle);
    return 0;
}
