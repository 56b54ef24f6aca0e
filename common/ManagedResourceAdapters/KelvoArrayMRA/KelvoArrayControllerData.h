// The controller record: one array controller's identity, firmware, cache,
// battery, port, encryption and driver state as one refresh found it.  A
// plain value, copied freely; whoever shares one between threads guards it.
//
// Also the controller's PCI identity, setBits (every compare of the data
// layer builds its change mask with it) and the enumerations the record
// holds (32-bit values; a value outside a table reads as the table's
// illegal-value text).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KelvoArrayChangeMask.h"
#include "KelvoArrayControllerAddress.h"
#include "Logger.h"
#include "vorbmc.h"

// The controller's PCI identity; all zero until it has been read.
struct KelvoArrayControllerPCIInfo {
    std::uint32_t boardId;  // the key of the board table
    std::uint32_t segment;  // the PCI domain
    std::uint8_t bus;
    std::uint8_t device;
    std::uint8_t function;
};
static_assert(sizeof(KelvoArrayControllerPCIInfo) == 12, "PCI identity: two words and three bytes");

enum controllerTypeEnum : std::int32_t {
    KA_CONTROLLER_TYPE_UNKNOWN = 0,
    KA_CONTROLLER_TYPE_PARALLEL_SCSI = 1,
    KA_CONTROLLER_TYPE_SAS = 2,
    KA_CONTROLLER_TYPE_SATA = 3,
};
enum controllerOperationalStatusEnum : std::int32_t {
    KA_OPSTATUS_UNKNOWN = 0,
    KA_OPSTATUS_OK = 1,
    KA_OPSTATUS_DEGRADED = 2,
    KA_OPSTATUS_ERROR = 3,
    KA_OPSTATUS_REMOVED = 4,
};
enum controllerStatusEnum : std::int32_t {
    KA_CONTROLLER_STATUS_UNKNOWN = 0,
    KA_CONTROLLER_STATUS_OTHER = 1,
    KA_CONTROLLER_STATUS_OK = 2,
    KA_CONTROLLER_STATUS_ERROR = 3,
};
// The three yes/no tables share their numbers.
enum DPVSupportedTypeEnum : std::int32_t { KA_DPV_UNKNOWN = 0, KA_DPV_YES = 1, KA_DPV_NO = 2, KA_DPV_NA = 3 };
enum cacheBoardPresentEnum : std::int32_t {
    KA_CACHE_BOARD_UNKNOWN = 0,
    KA_CACHE_BOARD_YES = 1,
    KA_CACHE_BOARD_NO = 2,
    KA_CACHE_BOARD_NA = 3,
};
enum cacheHasBatteryEnum : std::int32_t {
    KA_CACHE_BATTERY_UNKNOWN = 0,
    KA_CACHE_BATTERY_YES = 1,
    KA_CACHE_BATTERY_NO = 2,
    KA_CACHE_BATTERY_NA = 3,
};
enum batteryStatusEnum : std::int32_t {
    KA_BATTERY_UNKNOWN = 0,
    KA_BATTERY_OK = 1,
    KA_BATTERY_FAILED = 2,
    KA_BATTERY_NOT_FULLY_CHARGED = 3,
    KA_BATTERY_NOT_PRESENT = 4,
};
enum cacheBackupPowerSourceEnum : std::int32_t {
    KA_BACKUP_POWER_UNKNOWN = 0,
    KA_BACKUP_POWER_BATTERY = 1,
    KA_BACKUP_POWER_CAPACITOR = 2,
    KA_BACKUP_POWER_NA = 3,
};
enum rebuildPriorityEnum : std::int32_t {
    KA_REBUILD_PRIORITY_UNKNOWN = 0,
    KA_REBUILD_PRIORITY_LOW = 1,
    KA_REBUILD_PRIORITY_MEDIUM = 2,
    KA_REBUILD_PRIORITY_HIGH = 3,
    KA_REBUILD_PRIORITY_NA = 4,
    KA_REBUILD_PRIORITY_MEDIUM_HIGH = 5,
};
enum expandPriorityEnum : std::int32_t {
    KA_EXPAND_PRIORITY_UNKNOWN = 0,
    KA_EXPAND_PRIORITY_LOW = 1,
    KA_EXPAND_PRIORITY_MEDIUM = 2,
    KA_EXPAND_PRIORITY_HIGH = 3,
    KA_EXPAND_PRIORITY_NA = 4,
};
enum cacheStatusEnum : std::int32_t {
    KA_CACHE_STATUS_UNKNOWN = 0,
    KA_CACHE_STATUS_OK = 1,
    KA_CACHE_STATUS_TEMPORARILY_DISABLED = 2,
    KA_CACHE_STATUS_PERMANENTLY_DISABLED = 3,
    KA_CACHE_STATUS_NOT_CONFIGURED = 4,
};
enum readCacheStatusEnum : std::int32_t {
    KA_READ_CACHE_UNKNOWN = 0,
    KA_READ_CACHE_OK = 1,
    KA_READ_CACHE_ALLOCATION_ERROR = 2,
};
// 0 to 33; the texts are cacheStateToStr's.
enum cacheStateEnum : std::int32_t { KA_CACHE_STATE_NONE = 0, KA_CACHE_STATE_OK = 1 };
enum cacheOperationalStatusEnum : std::int32_t {
    KA_CACHE_OPSTATUS_UNKNOWN = 0,
    KA_CACHE_OPSTATUS_OTHER = 1,
    KA_CACHE_OPSTATUS_OK = 2,
    KA_CACHE_OPSTATUS_DEGRADED = 3,
    KA_CACHE_OPSTATUS_ERROR = 4,
};
enum EncryptionStatusEnum : std::int32_t {
    KA_ENCRYPTION_UNKNOWN = 0,
    KA_ENCRYPTION_OTHER = 1,
    KA_ENCRYPTION_NOT_ENABLED = 2,
    KA_ENCRYPTION_LOCAL_KEY = 3,
    KA_ENCRYPTION_REMOTE_KEY_MANAGER = 4,
};
enum EncryptSelfTestStatusEnum : std::int32_t {
    KA_SELF_TEST_UNKNOWN = 0,
    KA_SELF_TEST_OTHER = 1,
    KA_SELF_TEST_PASS = 2,
    KA_SELF_TEST_FAILED = 3,
};
enum EncryptCSPNvramStatusEnum : std::int32_t {
    KA_CSP_NVRAM_UNKNOWN = 0,
    KA_CSP_NVRAM_OK = 1,
    KA_CSP_NVRAM_OTHER = 2,
    KA_CSP_NVRAM_FAILED = 3,
};
// The six true/false tables: 0 unknown, 1 other, 2 true, 3 false.
enum EncryptCntlrPwdSetStatusEnum : std::int32_t { KA_CNTLR_PWD_SET_TRUE = 2, KA_CNTLR_PWD_SET_FALSE = 3 };
enum EncryptCryptoOfficerPwdSetStatusEnum : std::int32_t {
    KA_CRYPTO_OFFICER_PWD_SET_TRUE = 2,
    KA_CRYPTO_OFFICER_PWD_SET_FALSE = 3,
};
// 2 "Password Missing", 3 "Password Active".
enum EncryptedCntlrPwdAvailStatusEnum : std::int32_t {
    KA_CNTLR_PWD_MISSING = 2,
    KA_CNTLR_PWD_ACTIVE = 3,
};
enum EncryptFWLockStatusEnum : std::int32_t { KA_FW_LOCK_TRUE = 2, KA_FW_LOCK_FALSE = 3 };
enum UnencryptLDCreationPolicyEnum : std::int32_t {
    KA_UNENCRYPTED_LD_POLICY_TRUE = 2,
    KA_UNENCRYPTED_LD_POLICY_FALSE = 3,
};
enum EncryptLDCreationPolicyEnum : std::int32_t {
    KA_ENCRYPTED_LD_POLICY_TRUE = 2,
    KA_ENCRYPTED_LD_POLICY_FALSE = 3,
};

class KelvoArrayControllerData {
public:
    static constexpr int kEncryptionStatusCount = 8;

    KelvoArrayControllerData();
    explicit KelvoArrayControllerData(Logger& logger);
    KelvoArrayControllerData(const KelvoArrayControllerData&) = default;
    KelvoArrayControllerData& operator=(const KelvoArrayControllerData&) = default;
    virtual ~KelvoArrayControllerData();

    // The instance id is 32 bits on every ABI.
    std::uint32_t getInstanceID() const { return _instanceId; }
    void setInstanceID(std::uint32_t id, KelvoArrayControllerAddress address);
    KelvoArrayControllerAddress get_controller_address() const { return _address; }

    int getPhysloc(physloc_t& out) const;
    int setPhysloc(physloc_t value);
    // -1 without a location, the slot byte of a PCI-slot location, else 0.
    int getPCISlotNumber(int& out) const;

    // Every blank of the stored serial number removed.
    int getControllerSerialNumber(std::string& out) const;
    int setControllerSerialNumber(const std::string& value);

    int getControllerType(controllerTypeEnum& out) const;
    int setControllerType(const controllerTypeEnum& value);
    int getControllerOperationalStatus(controllerOperationalStatusEnum& out) const;
    int setControllerOperationalStatus(const controllerOperationalStatusEnum& value);
    int getControllerStatus(controllerStatusEnum& out) const;
    int setControllerStatus(const controllerStatusEnum& value);
    int getFWVersion(std::string& out) const;
    int setFWVersion(const std::string& value);
    int getManufacturer(std::string& out) const;
    int setManufacturer(const std::string& value);
    int getModel(std::string& out) const;
    int setModel(const std::string& value);
    int getDPVSupportedType(DPVSupportedTypeEnum& out) const;
    int setDPVSupportedType(const DPVSupportedTypeEnum& value);
    int getBatteryStatus(batteryStatusEnum& out) const;
    int setBatteryStatus(const batteryStatusEnum& value);
    int getCacheBackupPowerSource(cacheBackupPowerSourceEnum& out) const;
    int setCacheBackupPowerSource(const cacheBackupPowerSourceEnum& value);
    int getCacheBoardPresent(cacheBoardPresentEnum& out) const;
    int setCacheBoardPresent(const cacheBoardPresentEnum& value);
    int getCacheHasBattery(cacheHasBatteryEnum& out) const;
    int setCacheHasBattery(const cacheHasBatteryEnum& value);
    int getReadCacheStatus(readCacheStatusEnum& out) const;
    int setReadCacheStatus(const readCacheStatusEnum& value);
    int getCacheState(cacheStateEnum& out) const;
    int setCacheState(const cacheStateEnum& value);
    int getCacheParityReadErrors(std::uint32_t& out) const;
    int setCacheParityReadErrors(std::uint32_t value);
    int getCacheParityWriteErrors(std::uint32_t& out) const;
    int setCacheParityWriteErrors(std::uint32_t value);
    int getCacheReadPercent(std::uint16_t& out) const;
    int setCacheReadPercent(std::uint16_t value);
    int getCacheWritePercent(std::uint16_t& out) const;
    int setCacheWritePercent(std::uint16_t value);
    int getCacheSerialNumber(std::string& out) const;
    int setCacheSerialNumber(const std::string& value);
    int getCacheSizeInBytes(std::uint32_t& out) const;
    int setCacheSizeInBytes(std::uint32_t value);
    int getRebuildPriority(rebuildPriorityEnum& out) const;
    int setRebuildPriority(const rebuildPriorityEnum& value);
    int getExpandPriority(expandPriorityEnum& out) const;
    int setExpandPriority(const expandPriorityEnum& value);
    // The port counts are kept in 32 bits and set and read as 16.
    int getNumberOfSASInternalPorts(std::uint16_t& out) const;
    int setNumberOfSASInternalPorts(std::uint16_t value);
    int getNumberOfSASExternalPorts(std::uint16_t& out) const;
    int setNumberOfSASExternalPorts(std::uint16_t value);
    // Internal plus external, cut to 16 bits.
    int getNumberOfSASPorts(std::uint16_t& out) const;
    int getNumberOfSCSIBuses(std::uint16_t& out) const;
    int setNumberOfSCSIBuses(std::uint16_t value);
    int getCacheStatus(cacheStatusEnum& out) const;
    int setCacheStatus(const cacheStatusEnum& value);
    int getSplitReadSize(std::uint32_t& out) const;
    int setSplitReadSize(std::uint32_t value);
    int getSplitWriteSize(std::uint32_t& out) const;
    int setSplitWriteSize(std::uint32_t value);
    int getCacheModuleTemperature(std::int32_t& out) const;
    int setCacheModuleTemperature(std::int32_t value);
    int getSuperCapTemperature(std::int32_t& out) const;
    int setSuperCapTemperature(std::int32_t value);
    int getControllerTemperature(std::int32_t& out) const;
    int setControllerTemperature(std::int32_t value);
    bool checkSplitCacheSupported() const { return _splitCacheSupported; }
    int setSplitCacheSupported(bool value);
    int getCacheSizeTotal(std::uint32_t& out) const;
    int setCacheSizeTotal(std::uint32_t value);
    int getDriverName(std::string& out) const;
    int setDriverName(const std::string& value);
    int getDriverVersion(std::string& out) const;
    int setDriverVersion(const std::string& value);
    int getPCIInfo(KelvoArrayControllerPCIInfo& out) const;
    int setPCIInfo(const KelvoArrayControllerPCIInfo& value);
    int getKAPorts(std::vector<std::string>& out) const;
    int setKAPorts(const std::vector<std::string>& value);
    // `out` and `in` hold kEncryptionStatusCount entries.
    int getEncryptionStatus(EncryptionStatusEnum* out) const;
    int setEncryptionStatus(const EncryptionStatusEnum* in);
    int getEncryptionSelfTestStatus(EncryptSelfTestStatusEnum& out) const;
    int setEncryptionSelfTestStatus(const EncryptSelfTestStatusEnum& value);
    int getEncryptionCSPNvramStatus(EncryptCSPNvramStatusEnum& out) const;
    int setEncryptionCSPNvramStatus(const EncryptCSPNvramStatusEnum& value);
    int getEncryptCntlrPwdSetStatus(EncryptCntlrPwdSetStatusEnum& out) const;
    int setEncryptCntlrPwdSetStatus(const EncryptCntlrPwdSetStatusEnum& value);
    int getEncryptCryptoOfficerPwdSetStatus(EncryptCryptoOfficerPwdSetStatusEnum& out) const;
    int setEncryptCryptoOfficerPwdSetStatus(const EncryptCryptoOfficerPwdSetStatusEnum& value);
    int getEncryptedCntlrPwdAvailStatus(EncryptedCntlrPwdAvailStatusEnum& out) const;
    int setEncryptedCntlrPwdAvailStatus(const EncryptedCntlrPwdAvailStatusEnum& value);
    int getEncryptFWLockStatus(EncryptFWLockStatusEnum& out) const;
    int setEncryptFWLockStatus(const EncryptFWLockStatusEnum& value);
    int getUnencryptLDCreationPolicy(UnencryptLDCreationPolicyEnum& out) const;
    int setUnencryptLDCreationPolicy(const UnencryptLDCreationPolicyEnum& value);
    int getEncryptLDCreationPolicy(EncryptLDCreationPolicyEnum& out) const;
    int setEncryptLDCreationPolicy(const EncryptLDCreationPolicyEnum& value);
    int getCacheOperationalStatus(cacheOperationalStatusEnum& out) const;
    int setCacheOperationalStatus(const cacheOperationalStatusEnum& value);
    int getExtendedCacheSizeTotal(unsigned long long& out) const;
    int setExtendedCacheSizeTotal(const unsigned long long& value);
    bool checkHBAModeSupported() const { return _hbaModeSupported; }
    int setHBAModeSupported(bool value);
    bool checkHBAModeEnabled() const { return _hbaModeEnabled; }
    int setHBAModeEnabled(bool value);
    bool checkSanitizeEraseSupported() const { return _sanitizeEraseSupported; }
    int setSanitizeEraseSupported(bool value);

    // The change mask against `other`: one bit per compared field.
    unsigned int compare(const KelvoArrayControllerData& other) const;

    static const char* controllerTypeToStr(const controllerTypeEnum& value);
    static const char* operationalStatusToStr(const controllerOperationalStatusEnum& value);
    static const char* controllerStatusToStr(const controllerStatusEnum& value);
    static const char* dpvToStr(const DPVSupportedTypeEnum& value);
    static const char* batteryStatusToStr(const batteryStatusEnum& value);
    static const char* cacheBackupPowerSourceToStr(const cacheBackupPowerSourceEnum& value);
    static const char* cacheBoardPresentToStr(const cacheBoardPresentEnum& value);
    static const char* cacheHasBatteryToStr(const cacheHasBatteryEnum& value);
    static const char* rebuildPriorityToStr(const rebuildPriorityEnum& value);
    static const char* expandPriorityToStr(const expandPriorityEnum& value);
    static const char* cacheStatusToStr(const cacheStatusEnum& value);
    static const char* readCacheStatusToStr(const readCacheStatusEnum& value);
    static const char* cacheStateToStr(const cacheStateEnum& value);
    static const char* EncryptionStatusToStr(const EncryptionStatusEnum& value);
    static const char* EncryptionSelfTestStatusToStr(const EncryptSelfTestStatusEnum& value);
    static const char* EncryptionCSPNvramStatusToStr(const EncryptCSPNvramStatusEnum& value);
    static const char* EncryptCntlrPwdSetStatusToStr(const EncryptCntlrPwdSetStatusEnum& value);
    static const char* EncryptCryptoOfficerPwdSetStatusToStr(
        const EncryptCryptoOfficerPwdSetStatusEnum& value);
    static const char* EncryptedCntlrPwdAvailStatusToStr(const EncryptedCntlrPwdAvailStatusEnum& value);
    static const char* EncryptFWLockStatusToStr(const EncryptFWLockStatusEnum& value);
    static const char* UnencryptLDCreationPolicyToStr(const UnencryptLDCreationPolicyEnum& value);
    static const char* EncryptLDCreationPolicyToStr(const EncryptLDCreationPolicyEnum& value);
    static const char* cacheOperationalStatusToStr(const cacheOperationalStatusEnum& value);

private:
    std::uint32_t _instanceId = 0;
    physloc_t _physloc;
    std::string _controllerSerialNumber = "not set";
    KelvoArrayControllerAddress _address;
    controllerTypeEnum _controllerType = KA_CONTROLLER_TYPE_UNKNOWN;
    controllerOperationalStatusEnum _operationalStatus = KA_OPSTATUS_UNKNOWN;
    controllerStatusEnum _controllerStatus = KA_CONTROLLER_STATUS_OK;
    std::string _fwVersion = "not set";
    std::string _manufacturer = "not set";
    std::string _model = "not set";
    DPVSupportedTypeEnum _dpvSupportedType = KA_DPV_UNKNOWN;
    batteryStatusEnum _batteryStatus = KA_BATTERY_UNKNOWN;
    cacheBackupPowerSourceEnum _cacheBackupPowerSource = KA_BACKUP_POWER_UNKNOWN;
    cacheBoardPresentEnum _cacheBoardPresent = KA_CACHE_BOARD_UNKNOWN;
    cacheHasBatteryEnum _cacheHasBattery = KA_CACHE_BATTERY_UNKNOWN;
    readCacheStatusEnum _readCacheStatus = KA_READ_CACHE_UNKNOWN;
    cacheStateEnum _cacheState = KA_CACHE_STATE_NONE;
    std::uint32_t _cacheParityReadErrors = 0;
    std::uint32_t _cacheParityWriteErrors = 0;
    std::uint16_t _cacheReadPercent = 0;
    std::uint16_t _cacheWritePercent = 0;
    std::string _cacheSerialNumber = "not set";
    std::uint32_t _cacheSizeInBytes = 0;
    rebuildPriorityEnum _rebuildPriority = KA_REBUILD_PRIORITY_UNKNOWN;
    expandPriorityEnum _expandPriority = KA_EXPAND_PRIORITY_UNKNOWN;
    std::uint32_t _sasInternalPorts = 0;
    std::uint32_t _sasExternalPorts = 0;
    std::uint32_t _scsiBuses = 0;
    cacheStatusEnum _cacheStatus = KA_CACHE_STATUS_UNKNOWN;
    std::uint32_t _splitReadSize = 0;
    std::uint32_t _splitWriteSize = 0;
    std::int32_t _cacheModuleTemperature = 0;
    std::int32_t _superCapTemperature = 0;
    std::int32_t _controllerTemperature = 0;
    bool _splitCacheSupported = false;
    std::uint32_t _cacheSizeTotal = 0;
    std::string _driverName;
    std::string _driverVersion;
    Logger _logger;
    KelvoArrayControllerPCIInfo _pciInfo{};
    std::vector<std::string> _ports;
    EncryptionStatusEnum _encryptionStatus[kEncryptionStatusCount] = {};
    EncryptSelfTestStatusEnum _encryptionSelfTestStatus = KA_SELF_TEST_UNKNOWN;
    EncryptCSPNvramStatusEnum _encryptionCSPNvramStatus = KA_CSP_NVRAM_UNKNOWN;
    EncryptCntlrPwdSetStatusEnum _cntlrPwdSetStatus{};
    EncryptCryptoOfficerPwdSetStatusEnum _cryptoOfficerPwdSetStatus{};
    EncryptedCntlrPwdAvailStatusEnum _cntlrPwdAvailStatus{};
    EncryptFWLockStatusEnum _fwLockStatus{};
    UnencryptLDCreationPolicyEnum _unencryptLDCreationPolicy{};
    EncryptLDCreationPolicyEnum _encryptLDCreationPolicy{};
    cacheOperationalStatusEnum _cacheOperationalStatus = KA_CACHE_OPSTATUS_UNKNOWN;
    unsigned long long _extendedCacheSizeTotal = 0;
    bool _hbaModeSupported = false;
    bool _hbaModeEnabled = false;
    bool _sanitizeEraseSupported = false;
};

static_assert(sizeof(KelvoArrayControllerData().getInstanceID()) == 4,
              "the instance id is 32 bits on every ABI");
