// One physical drive behind a controller: drive number, location, paths,
// identity, size, link, status, role, statistics, solid-state wear, drive
// carrier and erase capabilities.  A value object handed out in lists;
// drives are matched across refreshes by serial number, or by enclosure
// number and bay when a serial number is empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KelvoArrayGuarded.h"
#include "KelvoArrayPhysicalPath.h"
#include "Logger.h"

// The drive's monitor-and-performance counters; all ones for a counter the
// drive does not report.
struct KelvoArrayDiskStats {
    std::uint64_t abortedCommands;
    std::uint64_t badTargetErrors;
    std::uint64_t eccRecoveredReadErrors;
    std::uint64_t formatErrors;
    std::uint64_t hardReadErrors;
    std::uint64_t hardWriteErrors;
    std::uint64_t hardwareErrors;
    std::uint64_t hotPlugCount;
    std::uint64_t mediaFailures;
    std::uint64_t notReadyErrors;
    std::uint64_t otherTimeOuts;
    std::uint64_t scsiBusFaults;
    std::uint64_t sectorsRead;
    std::uint64_t sectorsWritten;
    std::uint64_t seekCount;
    std::uint64_t seekErrors;
    std::uint64_t spinUpErrors;
    std::uint64_t drqTimeOuts;
    std::uint64_t retryRecoveredReadErrors;
    std::uint64_t retryRecoveredWriteErrors;
    std::uint64_t failedReadRecovers;
    std::uint64_t failedWriteRecovers;
    std::uint64_t serviceHours;
};
static_assert(sizeof(KelvoArrayDiskStats) == 23 * 8, "23 counters of 64 bits");

enum KelvoArrayPhysicalDiskStatusEnum : std::int32_t {
    KA_DISK_STATUS_UNKNOWN = 0,
    KA_DISK_STATUS_OK = 1,
    KA_DISK_STATUS_PREDICTIVE_FAILURE = 2,
    KA_DISK_STATUS_ERROR = 3,
    KA_DISK_STATUS_ERROR_PATHS = 4,
    KA_DISK_STATUS_QUEUED_FOR_ERASE = 0x8000,
    KA_DISK_STATUS_ERASE_IN_PROGRESS = 0x8001,
    KA_DISK_STATUS_ERASE_COMPLETED = 0x8002,
    KA_DISK_STATUS_PATH_IN_ERROR = 0x8003,
    KA_DISK_STATUS_REBUILDING = 0x8005,
    KA_DISK_STATUS_SSD_WEAR_OUT = 0x8006,
    KA_DISK_STATUS_NOT_AUTHENTICATED = 0x8007,
};
enum KelvoArrayPhysicalDiskSSDWearStatusEnum : std::int32_t {
    KA_SSD_WEAR_OK = 1,
    KA_SSD_WEAR_56_DAYS = 2,
    KA_SSD_WEAR_5_PERCENT = 3,
    KA_SSD_WEAR_2_PERCENT = 4,
    KA_SSD_WEAR_OUT = 5,
};
enum KelvoArrayPhysicalDiskConfigEnum : std::int32_t {
    KA_DISK_CONFIG_UNKNOWN = 0,
    KA_DISK_CONFIG_UNCONFIGURED = 1,
    KA_DISK_CONFIG_DATA = 2,
    KA_DISK_CONFIG_SPARE = 3,
    KA_DISK_CONFIG_NON_RAID = 4,
};
enum KelvoArrayPhysicalDiskInterfaceEnum : std::int32_t {
    KA_DISK_INTERFACE_UNKNOWN = 0,
    KA_DISK_INTERFACE_PARALLEL = 1,
    KA_DISK_INTERFACE_SATA = 2,
    KA_DISK_INTERFACE_SAS = 3,
    KA_DISK_INTERFACE_SATA_LOGICAL = 4,
    KA_DISK_INTERFACE_SAS_LOGICAL = 5,
};
enum KelvoArrayPhysicalDiskPlacementEnum : std::int32_t {
    KA_DISK_PLACEMENT_UNKNOWN = 0,
    KA_DISK_PLACEMENT_INTERNAL = 1,
    KA_DISK_PLACEMENT_EXTERNAL = 2,
};
enum EncryptionPDStatusEnum : std::int32_t {
    KA_PD_ENCRYPTION_UNKNOWN = 0,
    KA_PD_ENCRYPTION_OTHER = 1,
    KA_PD_ENCRYPTED = 2,
    KA_PD_NOT_ENCRYPTED = 3,
};
// The width in bits: 0 none reported, 1 a serial link, 8 or 16 a parallel bus.
enum KelvoArrayPhysicalDiskNegotiatedDataWidthEnum : std::int32_t {};
// 0 the controller does not authenticate carriers, 1 not authenticated,
// 2 authenticated, 3 another result (getKelvoCarrierOtherAuthStatus).
enum KelvoArrayPhysicalDiskAuthStatusEnum : std::int32_t {
    KA_CARRIER_AUTH_NOT_CHECKED = 0,
    KA_CARRIER_NOT_AUTHENTICATED = 1,
    KA_CARRIER_AUTHENTICATED = 2,
    KA_CARRIER_AUTH_OTHER = 3,
};
// The controller's failure codes; 255 when none is known.
enum KelvoArrayPhysicalDiskLastFailureReasonEnum : std::int32_t { KA_FAILURE_REASON_UNKNOWN = 0xFF };

class KelvoArrayPhysicalDisk {
public:
    KelvoArrayPhysicalDisk();
    explicit KelvoArrayPhysicalDisk(Logger& logger);
    // Copies take every field and the logger; the path snapshot is copied
    // under the source's guard, and each copy has a guard of its own.
    KelvoArrayPhysicalDisk(const KelvoArrayPhysicalDisk&) = default;
    KelvoArrayPhysicalDisk& operator=(const KelvoArrayPhysicalDisk&) = default;
    virtual ~KelvoArrayPhysicalDisk();

    int getId() const { return _f.id; }
    void setId(int id) { _f.id = id; }
    int getBox() const { return _f.box; }
    void setBox(int v) { _f.box = v; }
    int getEnclosureBoxNumber() const { return _f.enclosureBoxNumber; }
    void setEnclosureBoxNumber(int v) { _f.enclosureBoxNumber = v; }
    int getBay() const { return _f.bay; }
    void setBay(int v) { _f.bay = v; }
    std::string getPort() const { return _f.port; }
    void setPort(std::string v) { _f.port = std::move(v); }
    std::vector<KelvoArrayPhysicalPath> getPaths() const { return _f.paths; }
    void setPaths(const std::vector<KelvoArrayPhysicalPath>& v) { _f.paths = v; }
    std::string getSerialNumber() const { return _f.serialNumber; }
    // A serial number of nothing but white space is stored empty.
    void setSerialNumber(std::string v);
    std::uint64_t getTotalPowerOnHours() const { return _f.totalPowerOnHours; }
    void setTotalPowerOnHours(std::uint64_t v) { _f.totalPowerOnHours = v; }
    KelvoArrayPhysicalDiskStatusEnum getStatus() const { return _f.status; }
    void setStatus(KelvoArrayPhysicalDiskStatusEnum v) { _f.status = v; }
    KelvoArrayPhysicalDiskConfigEnum getConfiguration() const { return _f.configuration; }
    void setConfiguration(KelvoArrayPhysicalDiskConfigEnum v) { _f.configuration = v; }
    bool hasMNPData() const { return _f.hasMNPData; }
    void setHasMNPData(bool v) { _f.hasMNPData = v; }
    KelvoArrayPhysicalDiskInterfaceEnum getInterface() const { return _f.interface; }
    void setInterface(KelvoArrayPhysicalDiskInterfaceEnum v) { _f.interface = v; }
    KelvoArrayPhysicalDiskPlacementEnum getPlacement() const { return _f.placement; }
    void setPlacement(KelvoArrayPhysicalDiskPlacementEnum v) { _f.placement = v; }
    std::uint32_t getDriveRotationalSpeed() const { return _f.rotationalSpeed; }
    void setDriveRotationalSpeed(std::uint32_t v) { _f.rotationalSpeed = v; }
    KelvoArrayPhysicalDiskNegotiatedDataWidthEnum getNegotiatedWidth() const { return _f.negotiatedWidth; }
    void setNegotiatedWidth(KelvoArrayPhysicalDiskNegotiatedDataWidthEnum v) { _f.negotiatedWidth = v; }
    std::uint64_t getNegotiatedSpeed() const { return _f.negotiatedSpeed; }
    void setNegotiatedSpeed(std::uint64_t v) { _f.negotiatedSpeed = v; }
    std::uint32_t getBlockSize() const { return _f.blockSize; }
    void setBlockSize(std::uint32_t v) { _f.blockSize = v; }
    std::uint64_t getTotalBlocks() const { return _f.totalBlocks; }
    void setTotalBlocks(std::uint64_t v) { _f.totalBlocks = v; }
    std::uint64_t getRemainingBlocks() const { return _f.remainingBlocks; }
    void setRemainingBlocks(std::uint64_t v) { _f.remainingBlocks = v; }
    std::string getModel() const { return _f.model; }
    void setModel(std::string v) { _f.model = std::move(v); }
    std::string getFirmWareRevision() const { return _f.firmwareRevision; }
    void setFirmWareRevision(std::string v) { _f.firmwareRevision = std::move(v); }
    std::string getManufacturer() const { return _f.manufacturer; }
    void setManufacturer(std::string v) { _f.manufacturer = std::move(v); }
    bool getIsHotSwappable() const { return _f.hotSwappable; }
    void setIsHotSwappable(bool v) { _f.hotSwappable = v; }
    KelvoArrayDiskStats getDiskStatistics() const { return _f.statistics; }
    void setDiskStatistics(const KelvoArrayDiskStats& v) { _f.statistics = v; }
    bool getIsActiveSpare() const { return _f.activeSpare; }
    void setIsActiveSpare(bool v) { _f.activeSpare = v; }
    KelvoArrayPhysicalDiskLastFailureReasonEnum getLastFailureReason() const { return _f.lastFailureReason; }
    void setLastFailureReason(KelvoArrayPhysicalDiskLastFailureReasonEnum v) { _f.lastFailureReason = v; }
    // The raw endurance value: hundredths of a percent used, -1 without a gauge.
    void setPercentEnduranceUsed(std::int32_t v) { _f.enduranceRaw = v; }
    std::int32_t getKelvoCarrierAppFWRev() const { return _f.carrierAppFWRev; }
    void setKelvoCarrierAppFWRev(std::int32_t v) { _f.carrierAppFWRev = v; }
    std::int32_t getKelvoCarrierBootLoaderFWRev() const { return _f.carrierBootLoaderFWRev; }
    void setKelvoCarrierBootLoaderFWRev(std::int32_t v) { _f.carrierBootLoaderFWRev = v; }
    bool getSupportsGasGauge() const { return _f.supportsGasGauge; }
    void setSupportsGasGauge(bool v) { _f.supportsGasGauge = v; }
    void getEncryptionStatus(EncryptionPDStatusEnum& out) const { out = _f.encryptionStatus; }
    void setEncryptionStatus(const EncryptionPDStatusEnum& v) { _f.encryptionStatus = v; }
    KelvoArrayPhysicalDiskAuthStatusEnum getKelvoCarrierAuthStatus() const { return _f.carrierAuthStatus; }
    void setKelvoCarrierAuthStatus(KelvoArrayPhysicalDiskAuthStatusEnum v) { _f.carrierAuthStatus = v; }
    bool checkSanitizeEraseSupported() const { return _f.sanitizeErase; }
    void setSanitizeEraseSupported(bool v) { _f.sanitizeErase = v; }
    bool checkCryptoScrambleEraseSupported() const { return _f.cryptoScrambleErase; }
    void setCryptoScrambleEraseSupported(bool v) { _f.cryptoScrambleErase = v; }
    bool checkBlockEraseSupported() const { return _f.blockErase; }
    void setBlockEraseSupported(bool v) { _f.blockErase = v; }
    bool checkOverWriteEraseSupported() const { return _f.overwriteErase; }
    void setOverWriteEraseSupported(bool v) { _f.overwriteErase = v; }

    // "Internal Command Failure", whatever the drive holds.
    static const char* getKelvoCarrierOtherAuthStatus();

    // The path list the provider saw last, under the guard.
    std::vector<KelvoArrayPhysicalPath> getLastAllPhysicalPaths() const;
    void setLastAllPhysicalPaths(std::vector<KelvoArrayPhysicalPath>& paths);

    // Low eleven bits of the raw endurance over 100.
    std::int32_t getPercentEnduranceUsed() const;
    // Whole days left at the wear rate so far; -1 without wear (raw 0), 0
    // when the drive has worn more than its rating (raw above 10000).
    std::int32_t getLifeRemaining() const;
    KelvoArrayPhysicalDiskSSDWearStatusEnum getSSDWearStatus() const;

    // The change mask against the first drive of `list` that matches this
    // one (its position in `index`); 0x1 and `index` unchanged without one.
    unsigned int compare(std::vector<KelvoArrayPhysicalDisk>& list, unsigned int& index) const;

    static const char* diskStatusToStr(const KelvoArrayPhysicalDiskStatusEnum& value);
    static const char* SSDWearStatusToStr(const KelvoArrayPhysicalDiskSSDWearStatusEnum& value);
    static const char* diskConfigToStr(const KelvoArrayPhysicalDiskConfigEnum& value);
    static const char* diskInterfaceToStr(const KelvoArrayPhysicalDiskInterfaceEnum& value);
    static const char* diskPlacementToStr(const KelvoArrayPhysicalDiskPlacementEnum& value);
    static const char* EncryptionStatusToStr(const EncryptionPDStatusEnum& value);
    static std::string diskLastFailureReasonToStr(const KelvoArrayPhysicalDiskLastFailureReasonEnum& value);

private:
    struct Fields {
        int id = 0;
        Logger logger;
        int box = 0;
        int enclosureBoxNumber = -1;
        int bay = 0;
        std::string port;
        std::vector<KelvoArrayPhysicalPath> paths;
        std::string serialNumber = "Undefined";
        std::uint64_t totalPowerOnHours = 0;
        KelvoArrayPhysicalDiskStatusEnum status = KA_DISK_STATUS_UNKNOWN;
        KelvoArrayPhysicalDiskConfigEnum configuration = KA_DISK_CONFIG_UNKNOWN;
        bool hasMNPData = false;
        KelvoArrayPhysicalDiskInterfaceEnum interface = KA_DISK_INTERFACE_UNKNOWN;
        KelvoArrayPhysicalDiskPlacementEnum placement = KA_DISK_PLACEMENT_UNKNOWN;
        std::uint32_t rotationalSpeed = 0;
        KelvoArrayPhysicalDiskNegotiatedDataWidthEnum negotiatedWidth{};
        std::uint64_t negotiatedSpeed = 0;
        std::uint32_t blockSize = 0;
        std::uint64_t totalBlocks = 0;
        std::uint64_t remainingBlocks = 0;
        std::string model = "Undefined";
        std::string firmwareRevision = "Undefined";
        std::string manufacturer = "Undefined";
        bool hotSwappable = true;
        KelvoArrayDiskStats statistics{};
        bool activeSpare = false;
        KelvoArrayPhysicalDiskLastFailureReasonEnum lastFailureReason = KA_FAILURE_REASON_UNKNOWN;
        std::int32_t enduranceRaw = 0;
        std::int32_t carrierAppFWRev = -1;
        std::int32_t carrierBootLoaderFWRev = -1;
        bool supportsGasGauge = false;
        EncryptionPDStatusEnum encryptionStatus = KA_PD_ENCRYPTION_UNKNOWN;
        KelvoArrayPhysicalDiskAuthStatusEnum carrierAuthStatus = KA_CARRIER_AUTH_NOT_CHECKED;
        bool sanitizeErase = false;
        bool cryptoScrambleErase = false;
        bool blockErase = false;
        bool overwriteErase = false;
    };

    Fields _f;
    kelvoarray::Guarded<std::vector<KelvoArrayPhysicalPath>> _lastPaths;
};

// The index of the first drive of `list` with serial number `serial`, or,
// for an empty `serial`, with that enclosure number and bay; -1 for none.
int findPhysicalDiskInVector(const std::string& serial, int enclosure, int bay,
                             const std::vector<KelvoArrayPhysicalDisk>& list);
bool physicalKAdiskInVector(KelvoArrayPhysicalDisk& disk, std::vector<KelvoArrayPhysicalDisk>& list);
// Clear `out`, then copy the drives of `current` that `old` lacks (new) or
// of `old` that `current` lacks (removed).
void findNewKAPhysicalDisks(std::vector<KelvoArrayPhysicalDisk>& old,
                            std::vector<KelvoArrayPhysicalDisk>& current,
                            std::vector<KelvoArrayPhysicalDisk>& out);
void findRemovedKAPhysicalDisks(std::vector<KelvoArrayPhysicalDisk>& old,
                                std::vector<KelvoArrayPhysicalDisk>& current,
                                std::vector<KelvoArrayPhysicalDisk>& out);
