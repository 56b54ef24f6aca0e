#include "KA_physical_disk.h"

#include <cctype>
#include <cstring>

#include "KelvoArrayControllerPrivateData.h"

namespace {

// Byte offsets of the identify-physical-device buffer.
namespace pd {
constexpr std::size_t kBlockSize = 2, kTotalBlocks = 4, kReservedBlocks = 8, kVendor = 12, kModel = 20,
                      kSerial = 52, kFirmware = 92, kFailureReason = 102, kState = 103, kConfiguration = 104,
                      kPort = 112, kBox = 114, kBay = 115, kRotationalSpeed = 116, kInterface = 120,
                      kTotalBlocksWide = 122, kEnclosureIndex = 1220, kDriveFlags = 1222,
                      kPathsPresent = 1736, kPathsFailed = 1737, kActivePath = 1738, kPathPorts = 1739,
                      kPathBoxes = 1755, kPowerOnHours = 1858, kEndurance = 1860, kAuthentication = 1862,
                      kCarrierAuthentication = 1863, kCarrierApplication = 1864, kCarrierBoot = 1865,
                      kEraseCapabilities = 1866, kEncryption = 1932;
constexpr std::size_t kVendorLength = 8, kModelLength = 32, kSerialLength = 40, kFirmwareLength = 8;
}  // namespace pd

// Offset, width in bytes and statistics field of each counter, in the order
// of KelvoArrayDiskStats.
struct Counter {
    std::size_t offset;
    int width;
    std::uint64_t KelvoArrayDiskStats::*field;
};
constexpr Counter kCounters[] = {
    {202, 2, &KelvoArrayDiskStats::abortedCommands},
    {206, 2, &KelvoArrayDiskStats::badTargetErrors},
    {88, 8, &KelvoArrayDiskStats::eccRecoveredReadErrors},
    {162, 2, &KelvoArrayDiskStats::formatErrors},
    {80, 4, &KelvoArrayDiskStats::hardReadErrors},
    {104, 4, &KelvoArrayDiskStats::hardWriteErrors},
    {200, 2, &KelvoArrayDiskStats::hardwareErrors},
    {182, 4, &KelvoArrayDiskStats::hotPlugCount},
    {198, 2, &KelvoArrayDiskStats::mediaFailures},
    {166, 4, &KelvoArrayDiskStats::notReadyErrors},
    {152, 2, &KelvoArrayDiskStats::otherTimeOuts},
    {178, 4, &KelvoArrayDiskStats::scsiBusFaults},
    {72, 8, &KelvoArrayDiskStats::sectorsRead},
    {96, 8, &KelvoArrayDiskStats::sectorsWritten},
    {112, 8, &KelvoArrayDiskStats::seekCount},
    {120, 8, &KelvoArrayDiskStats::seekErrors},
    {156, 2, &KelvoArrayDiskStats::spinUpErrors},
    {150, 2, &KelvoArrayDiskStats::drqTimeOuts},
    {84, 4, &KelvoArrayDiskStats::retryRecoveredReadErrors},
    {108, 4, &KelvoArrayDiskStats::retryRecoveredWriteErrors},
    {158, 2, &KelvoArrayDiskStats::failedReadRecovers},
    {160, 2, &KelvoArrayDiskStats::failedWriteRecovers},
};
constexpr std::size_t kServiceMinutes = 68;
constexpr std::uint64_t kNotAvailable = ~0ULL;

// A 16- or 32-bit counter widened, all ones for "not available".
std::uint64_t counter(const std::uint8_t* raw, std::size_t at, int width) {
    switch (width) {
        case 2: {
            const std::uint16_t v = kelvoarray::le16(raw, at);
            return v == 0xFFFF ? kNotAvailable : v;
        }
        case 4: {
            const std::uint32_t v = kelvoarray::le32(raw, at);
            return v == 0xFFFFFFFFu ? kNotAvailable : v;
        }
        default:
            return kelvoarray::le64(raw, at);
    }
}

bool isPrintable(std::uint8_t c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

using kelvoarray::fieldText;

std::vector<KelvoArrayPhysicalPath> build_physical_paths(std::uint8_t present, std::uint8_t failed,
                                                         std::uint8_t active, const std::uint8_t* portNames,
                                                         const std::uint8_t* boxNumbers,
                                                         const std::uint8_t* primaryPort,
                                                         std::uint8_t primaryBox) {
    std::vector<KelvoArrayPhysicalPath> paths;
    const auto add = [&paths](const std::uint8_t* port, std::uint8_t box,
                              KelvoArrayPhysicalPathStatusEnum status) {
        KelvoArrayPhysicalPath p;
        p.setPort(fieldText(port, 2));
        p.setBoxNumber(box);
        p.setStatus(status);
        paths.push_back(p);
    };
    if (present == 0 && failed == 0) {
        add(primaryPort, primaryBox, KA_PATH_STATUS_NOT_CONFIGURED);
        return paths;
    }
    for (unsigned int i = 0; i < 8; ++i) {
        const unsigned int bit = 1u << i;
        if (!((present | failed) & bit)) continue;
        const KelvoArrayPhysicalPathStatusEnum status = (failed & bit) ? KA_PATH_STATUS_ERROR
                                                        : i == active  ? KA_PATH_STATUS_ACTIVE
                                                                       : KA_PATH_STATUS_PASSIVE;
        add(portNames + 2 * i, boxNumbers[i], status);
    }
    return paths;
}

KA_physical_disk::KA_physical_disk() = default;

KA_physical_disk::KA_physical_disk(KelvoArrayControllerPrivateData* page) : _host_ctlrptr(page) {}

KA_physical_disk::KA_physical_disk(KelvoArrayControllerPrivateData* page, unsigned short driveNumber,
                                   unsigned short offset)
    : _driveNumber(driveNumber), _offset(offset), _host_ctlrptr(page) {}

std::uint8_t KA_physical_disk::byteAt(std::size_t at) const { return id() ? id()[at] : 0; }
std::uint16_t KA_physical_disk::u16At(std::size_t at) const { return id() ? kelvoarray::le16(id(), at) : 0; }
std::uint32_t KA_physical_disk::u32At(std::size_t at) const { return id() ? kelvoarray::le32(id(), at) : 0; }

int KA_physical_disk::identify_physical_device(int fd, const unsigned char* lun,
                                               kelvoarray_error_info_t* err) {
    if (!_id_phy_device.ensure()) return -1;
    std::memset(_id_phy_device.get()->data(), 0, ZORC_IDENTIFY_PHYSICAL_DEVICE_SIZE);
    return zorc_identify_physical_device(fd, lun, _driveNumber | _offset, _id_phy_device.get()->data(), err);
}

int KA_physical_disk::update_all(int fd, const unsigned char* lun, bool rescan,
                                 const KA_physical_disk* previous) {
    kelvoarray_error_info_t err{};
    if (identify_physical_device(fd, lun, &err) != 0 || err.command_status != 0) return -1;
    if (!(byteAt(pd::kState) & 0x01)) {  // out of service: no statistics
        _statisticsPresent = 0;
        return 0;
    }
    if (rescan || !previous) {
        _rawStatistics.fill(0);
        if (zorc_sense_monitor_and_performance_statistics(fd, lun, _driveNumber, 0, _rawStatistics.data(),
                                                          &err) != 0 ||
            err.command_status != 0) {
            _statisticsPresent = 0;
            return 0;
        }
        _statisticsPresent = 1;
    } else if (previous != this) {
        _rawStatistics = previous->_rawStatistics;
        _statisticsPresent = previous->_statisticsPresent;
    }
    decodeStatistics();
    return 0;
}

void KA_physical_disk::decodeStatistics() {
    const std::uint8_t* raw = _rawStatistics.data();
    for (const Counter& c : kCounters) _statistics.*c.field = counter(raw, c.offset, c.width);
    // The controller counts service minutes; an unavailable count stays all
    // ones only until the division.
    _statistics.serviceHours = counter(raw, kServiceMinutes, 4) / 60u;
}

int KA_physical_disk::getBox() const { return byteAt(pd::kBox); }
int KA_physical_disk::getBay() const { return byteAt(pd::kBay); }
int KA_physical_disk::getEnclosureBoxNumber() const { return byteAt(pd::kEnclosureIndex); }

std::string KA_physical_disk::getPort() const {
    return id() ? fieldText(id() + pd::kPort, 2) : std::string();
}

std::string KA_physical_disk::getSerialNumber() const {
    std::string serial;
    for (std::size_t i = 0; id() && i < pd::kSerialLength && isPrintable(id()[pd::kSerial + i]); ++i)
        serial += static_cast<char>(id()[pd::kSerial + i]);
    return serial;
}

std::string KA_physical_disk::getModel() const {
    std::string model;
    for (std::size_t i = 0; id() && i < pd::kModelLength; ++i) {
        const std::uint8_t c = id()[pd::kModel + i];
        if (isPrintable(c) && c != ' ') model += static_cast<char>(c);
    }
    return model;
}

std::string KA_physical_disk::getManufacturer() const {
    return id() ? fieldText(id() + pd::kVendor, pd::kVendorLength) : std::string();
}

std::string KA_physical_disk::getFirmWareRevision() const {
    if (!id()) return std::string();
    const std::string text = fieldText(id() + pd::kFirmware, pd::kFirmwareLength);
    const std::size_t at = text.find("QZ");
    return at == std::string::npos ? text : text.substr(at, 4);
}

unsigned int KA_physical_disk::getBlockSize() const { return id() ? u16At(pd::kBlockSize) : 512u; }

std::uint64_t KA_physical_disk::getTotalBlocks() const {
    const std::uint32_t narrow = u32At(pd::kTotalBlocks);
    return narrow == 0xFFFFFFFFu && id() ? kelvoarray::le64(id(), pd::kTotalBlocksWide) : narrow;
}

std::uint64_t KA_physical_disk::getRemainingBlocks() const {
    const std::uint64_t highest = _host_ctlrptr ? _host_ctlrptr->find_highest_block_used(_driveNumber) : 0;
    const std::uint64_t reserved = u32At(pd::kReservedBlocks);
    const std::uint64_t total = getTotalBlocks();
    return highest == 0 ? total - reserved : total - (highest + 1) - reserved;
}

bool KA_physical_disk::controllerAuthenticatesCarriers() const {
    return _host_ctlrptr && _host_ctlrptr->hasIdentifyController() &&
           _host_ctlrptr->getSupportsKelvoCarrierAuthentication();
}

KelvoArrayPhysicalDiskStatusEnum KA_physical_disk::getStatus() const {
    const std::uint8_t carrier = byteAt(pd::kCarrierAuthentication);
    if (controllerAuthenticatesCarriers() && carrier != 0 && carrier != 1) {
        _host_ctlrptr->setUnauthenticatedDisksDetected(true);
        return KA_DISK_STATUS_NOT_AUTHENTICATED;
    }
    const std::uint16_t flags = u16At(pd::kDriveFlags);
    if ((flags & 0x18) == 0x18 && _host_ctlrptr) {
        switch (_host_ctlrptr->get_physical_drive_erase_status(_driveNumber) & 0x7) {
            case 2:
                return KA_DISK_STATUS_ERASE_IN_PROGRESS;
            case 3:
                return KA_DISK_STATUS_ERASE_COMPLETED;
            case 1:
                return KA_DISK_STATUS_QUEUED_FOR_ERASE;
            default:
                break;
        }
    }
    // A drive reporting wear while the controller has no gauge of its own.
    const std::uint16_t endurance = u16At(pd::kEndurance);
    if (_host_ctlrptr && _host_ctlrptr->hasIdentifyController() && !_host_ctlrptr->supports_gas_gauge() &&
        (flags & 0x400) && ((endurance & 0x80) || endurance > 10000))
        return KA_DISK_STATUS_SSD_WEAR_OUT;
    const bool pathsPresent = byteAt(pd::kPathsPresent) != 0, pathsFailed = byteAt(pd::kPathsFailed) != 0;
    if (!(byteAt(pd::kState) & 0x01))
        return pathsPresent || pathsFailed ? KA_DISK_STATUS_ERROR_PATHS : KA_DISK_STATUS_ERROR;
    if ((byteAt(pd::kConfiguration) & 0x07) == 0x07) return KA_DISK_STATUS_PREDICTIVE_FAILURE;
    if (pathsPresent && pathsFailed) return KA_DISK_STATUS_PATH_IN_ERROR;
    if (_rebuilding) return KA_DISK_STATUS_REBUILDING;
    return KA_DISK_STATUS_OK;
}

KelvoArrayPhysicalDiskLastFailureReasonEnum KA_physical_disk::getLastFailureReason() const {
    const std::uint8_t code = byteAt(pd::kFailureReason);
    const bool known = (code >= 1 && code <= 8) || (code >= 10 && code <= 43) || (code >= 48 && code <= 56) ||
                       (code >= 64 && code <= 66) || (code >= 128 && code <= 131);
    if (code == 9) return static_cast<KelvoArrayPhysicalDiskLastFailureReasonEnum>(10);
    return static_cast<KelvoArrayPhysicalDiskLastFailureReasonEnum>(known ? code : 255);
}

KelvoArrayPhysicalDiskConfigEnum KA_physical_disk::getConfiguration() const {
    const std::uint8_t c = byteAt(pd::kConfiguration);
    return (c & 0x40) ? KA_DISK_CONFIG_SPARE : (c & 0x20) ? KA_DISK_CONFIG_DATA : KA_DISK_CONFIG_UNCONFIGURED;
}

KelvoArrayPhysicalDiskInterfaceEnum KA_physical_disk::getInterface() const {
    switch (byteAt(pd::kInterface)) {
        case 0:
            return KA_DISK_INTERFACE_PARALLEL;
        case 1:
            return KA_DISK_INTERFACE_SATA;
        case 2:
            return KA_DISK_INTERFACE_SAS;
        default:
            return KA_DISK_INTERFACE_UNKNOWN;
    }
}

KelvoArrayPhysicalDiskPlacementEnum KA_physical_disk::getPlacement() const {
    const std::uint8_t a = byteAt(pd::kPort), b = byteAt(pd::kPort + 1);
    if (a == 'E' || a == 'X' || b == 'E' || b == 'X') return KA_DISK_PLACEMENT_EXTERNAL;
    if (a == 'I' || b == 'I') return KA_DISK_PLACEMENT_INTERNAL;
    return KA_DISK_PLACEMENT_UNKNOWN;
}

KelvoArrayPhysicalDiskNegotiatedDataWidthEnum KA_physical_disk::getNegotiatedWidth() const {
    int width = 0;
    switch (getInterface()) {
        case KA_DISK_INTERFACE_PARALLEL:
            width = (byteAt(pd::kState) & 0x04) ? 16 : 8;
            break;
        case KA_DISK_INTERFACE_SATA:
        case KA_DISK_INTERFACE_SAS:
            width = 1;
            break;
        default:
            break;
    }
    return static_cast<KelvoArrayPhysicalDiskNegotiatedDataWidthEnum>(width);
}

std::uint64_t KA_physical_disk::getNegotiatedSpeed() const {
    return id() ? zorc_xfer_speed_bits_per_sec(id()) : 0;
}

std::uint32_t KA_physical_disk::getDriveRotationalSpeed() const { return u32At(pd::kRotationalSpeed); }

bool KA_physical_disk::getSupportsGasGauge() const {
    return _host_ctlrptr && _host_ctlrptr->hasIdentifyController() && _host_ctlrptr->supports_gas_gauge() &&
           (u16At(pd::kDriveFlags) & 0x400);
}

std::uint64_t KA_physical_disk::getTotalPowerOnHours() const {
    return getSupportsGasGauge() ? u16At(pd::kPowerOnHours) : 0;
}

std::int32_t KA_physical_disk::getPercentEnduranceUsed() const {
    return getSupportsGasGauge() ? u16At(pd::kEndurance) : -1;
}

bool KA_physical_disk::passedAllAuthentication() const {
    return controllerAuthenticatesCarriers() && byteAt(pd::kCarrierAuthentication) == 1 &&
           byteAt(pd::kAuthentication) == 0x80;
}

std::int32_t KA_physical_disk::getKelvoCarrierAppFWRev() const {
    return passedAllAuthentication() ? byteAt(pd::kCarrierApplication) : -1;
}

std::int32_t KA_physical_disk::getKelvoCarrierBootLoaderFWRev() const {
    return passedAllAuthentication() ? byteAt(pd::kCarrierBoot) : -1;
}

KelvoArrayPhysicalDiskAuthStatusEnum KA_physical_disk::getKelvoCarrierAuthStatus() const {
    if (!controllerAuthenticatesCarriers()) return KA_CARRIER_AUTH_NOT_CHECKED;
    const std::uint8_t drive = byteAt(pd::kAuthentication), carrier = byteAt(pd::kCarrierAuthentication);
    if (drive == 0x80 && carrier == 1) return KA_CARRIER_AUTHENTICATED;
    if (drive != 0x80 || carrier == 0) return KA_CARRIER_NOT_AUTHENTICATED;
    return KA_CARRIER_AUTH_OTHER;
}

EncryptionPDStatusEnum KA_physical_disk::getEncryptionStatus() const {
    return (u32At(pd::kEncryption) & 0x2) ? KA_PD_ENCRYPTED : KA_PD_NOT_ENCRYPTED;
}

bool KA_physical_disk::getSanitizeEraseSupported() const { return !(byteAt(pd::kEraseCapabilities) & 0x80); }
bool KA_physical_disk::getCryptoScrambleEraseSupported() const {
    return byteAt(pd::kEraseCapabilities) & 0x04;
}
bool KA_physical_disk::getBlockEraseSupported() const { return byteAt(pd::kEraseCapabilities) & 0x02; }
bool KA_physical_disk::getOverWriteEraseSupported() const { return byteAt(pd::kEraseCapabilities) & 0x01; }

std::vector<KelvoArrayPhysicalPath> KA_physical_disk::getPaths() const {
    static const std::uint8_t kNone[16] = {};
    const std::uint8_t* b = id();
    if (!b) return build_physical_paths(0, 0, 0, kNone, kNone, kNone, 0);
    return build_physical_paths(b[pd::kPathsPresent], b[pd::kPathsFailed], b[pd::kActivePath],
                                b + pd::kPathPorts, b + pd::kPathBoxes, b + pd::kPort, b[pd::kBox]);
}
