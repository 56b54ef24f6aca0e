#include "KelvoArrayControllerDerivation.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KelvoArrayBoardIDs.h"
#include "KelvoArrayBuffers.h"
#include "VRKPhysloc.h"

namespace {

using kelvoarray::le16;
using kelvoarray::le32;

// Byte offsets of the sources.
namespace idc {
constexpr std::size_t kFirmware = 5, kBoardId = 26, kScsiBuses = 44, kDualParity = 117, kEncryption = 126,
                      kFeatureFlags = 184, kCapabilityFlags = 268, kEncryptionFlags = 282,
                      kMoreCapabilities = 286;
}
namespace cache {
constexpr std::size_t kSplitRead = 4, kSplitWrite = 6, kNoModule = 8, kStatusFlags = 32, kStateCode = 36,
                      kTotalMiB = 38, kBatteryCount = 40, kBatteriesCharged = 42, kParityRead = 44,
                      kParityWrite = 46, kBatteriesFailed = 208, kBoardPresent = 210, kSizeMiB = 222,
                      kReadPercent = 224, kWritePercent = 225, kBatteryState = 256;
}
namespace sub {
constexpr std::size_t kSerial = 44, kCacheSerial = 76, kSerialLength = 32, kInternalPorts = 492,
                      kExternalPorts = 493, kControllerTemperature = 1184, kCacheTemperature = 1185,
                      kCapacitorTemperature = 1186;
}
namespace param {
constexpr std::size_t kRebuildPriority = 14, kExpandPriority = 15, kModeBits = 123;
}
constexpr std::uint32_t kMiB = 1048576;

bool bit(std::uint32_t field, int n) { return (field >> n) & 1u; }

int setBitsCount(std::uint16_t field) {
    int n = 0;
    for (int i = 0; i < 15; ++i) n += bit(field, i);
    return n;
}

bool oneOf(int v, std::initializer_list<int> values) {
    for (int x : values)
        if (x == v) return true;
    return false;
}

batteryStatusEnum batteryStatus(const std::uint8_t* c) {
    const unsigned count = le16(c, cache::kBatteryCount);
    const std::uint16_t charged = le16(c, cache::kBatteriesCharged),
                        failed = le16(c, cache::kBatteriesFailed);
    const int a = setBitsCount(charged), b = setBitsCount(failed);
    if (c[cache::kBatteryState] == 3) return KA_BATTERY_UNKNOWN;
    if (c[cache::kNoModule] != 0 || count == 0) return KA_BATTERY_NOT_PRESENT;
    if (c[cache::kBatteryState] == 1) {
        if (charged == 0) return KA_BATTERY_FAILED;
        if (failed == 0) return KA_BATTERY_OK;
    }
    if (static_cast<unsigned>(b) * 100 / count > 25) return KA_BATTERY_FAILED;
    if (static_cast<unsigned>(a) * 100 / count <= 74) return KA_BATTERY_NOT_FULLY_CHARGED;
    return b == 0 ? KA_BATTERY_OK : KA_BATTERY_UNKNOWN;
}

cacheStateEnum cacheState(const std::uint8_t* c, std::uint32_t capabilities) {
    static const int kByCode[32] = {11, 4, 7,  5, 21, 3,  9,  22, 2,  8,  23, 8,  15, 24, 8,  8,
                                    8,  6, 10, 8, 25, 26, 27, 28, 33, 29, 16, 17, 18, 19, 20, 30};
    const std::uint32_t f = le32(c, cache::kStatusFlags);
    int state = 1;
    if (!bit(f, 0) && (bit(f, 1) || bit(f, 2))) {
        const std::uint16_t code = le16(c, cache::kStateCode);
        state = code < 32 ? kByCode[code] : 8;
    }
    if (bit(f, 3)) state = 14;
    if (bit(f, 4)) state = 12;
    if (bit(f, 11)) state = 13;
    if (c[cache::kNoModule] & 0x02) state = 31;
    if (bit(capabilities, 27)) state = 32;
    return static_cast<cacheStateEnum>(state);
}

cacheOperationalStatusEnum cacheOperationalStatus(int s) {
    if (oneOf(s, {1, 3, 4, 5, 7, 9, 15, 21, 22, 24})) return KA_CACHE_OPSTATUS_OK;
    if (oneOf(s, {2, 8, 11, 14, 16, 23, 27, 28, 31, 32})) return KA_CACHE_OPSTATUS_DEGRADED;
    if (oneOf(s, {6, 10, 12, 17, 18, 19, 20, 25, 26, 29, 30, 33})) return KA_CACHE_OPSTATUS_ERROR;
    return KA_CACHE_OPSTATUS_OTHER;
}

controllerOperationalStatusEnum controllerOperationalStatus(const KelvoArrayControllerData& r) {
    cacheStatusEnum status;
    cacheStateEnum state;
    batteryStatusEnum battery;
    EncryptSelfTestStatusEnum selfTest;
    EncryptCSPNvramStatusEnum nvram;
    r.getCacheStatus(status);
    r.getCacheState(state);
    r.getBatteryStatus(battery);
    r.getEncryptionSelfTestStatus(selfTest);
    r.getEncryptionCSPNvramStatus(nvram);
    if (status == KA_CACHE_STATUS_PERMANENTLY_DISABLED ||
        oneOf(state, {6, 10, 17, 18, 19, 20, 25, 26, 29, 30, 33}) || battery == KA_BATTERY_FAILED ||
        selfTest == KA_SELF_TEST_FAILED || nvram == KA_CSP_NVRAM_FAILED)
        return KA_OPSTATUS_ERROR;
    if (status == KA_CACHE_STATUS_TEMPORARILY_DISABLED || oneOf(state, {0, 2, 13, 16, 23, 27, 28, 31}) ||
        battery == KA_BATTERY_NOT_FULLY_CHARGED)
        return KA_OPSTATUS_DEGRADED;
    return KA_OPSTATUS_OK;
}

rebuildPriorityEnum rebuildPriority(std::uint8_t p, bool scale) {
    if (scale) {
        if (p <= 64) return KA_REBUILD_PRIORITY_LOW;
        if (p <= 75) return KA_REBUILD_PRIORITY_MEDIUM;
        if (p <= 117) return KA_REBUILD_PRIORITY_MEDIUM_HIGH;
        return KA_REBUILD_PRIORITY_HIGH;
    }
    if (p == 0) return KA_REBUILD_PRIORITY_LOW;
    return p <= 117 ? KA_REBUILD_PRIORITY_MEDIUM : KA_REBUILD_PRIORITY_HIGH;
}

expandPriorityEnum expandPriority(std::uint8_t p) {
    if (p == 0) return KA_EXPAND_PRIORITY_LOW;
    return p <= 117 ? KA_EXPAND_PRIORITY_MEDIUM : KA_EXPAND_PRIORITY_HIGH;
}

void deriveEncryption(std::uint32_t e, KelvoArrayControllerData& r) {
    EncryptionStatusEnum list[KelvoArrayControllerData::kEncryptionStatusCount] = {};
    int n = 0;
    if (!bit(e, 0)) list[n++] = KA_ENCRYPTION_NOT_ENABLED;
    list[n] = bit(e, 2) ? KA_ENCRYPTION_LOCAL_KEY : KA_ENCRYPTION_REMOTE_KEY_MANAGER;
    r.setEncryptionStatus(list);
    r.setEncryptionSelfTestStatus(bit(e, 3) ? KA_SELF_TEST_FAILED : KA_SELF_TEST_PASS);
    r.setEncryptionCSPNvramStatus(bit(e, 4) ? KA_CSP_NVRAM_FAILED : KA_CSP_NVRAM_OK);
    r.setEncryptCryptoOfficerPwdSetStatus(bit(e, 11) ? KA_CRYPTO_OFFICER_PWD_SET_TRUE
                                                     : KA_CRYPTO_OFFICER_PWD_SET_FALSE);
    r.setEncryptFWLockStatus(bit(e, 14) ? KA_FW_LOCK_TRUE : KA_FW_LOCK_FALSE);
    r.setEncryptedCntlrPwdAvailStatus(bit(e, 18) ? KA_CNTLR_PWD_MISSING : KA_CNTLR_PWD_ACTIVE);
    r.setUnencryptLDCreationPolicy(bit(e, 19) ? KA_UNENCRYPTED_LD_POLICY_TRUE
                                              : KA_UNENCRYPTED_LD_POLICY_FALSE);
    r.setEncryptLDCreationPolicy(bit(e, 24) ? KA_ENCRYPTED_LD_POLICY_FALSE : KA_ENCRYPTED_LD_POLICY_TRUE);
    r.setEncryptCntlrPwdSetStatus(bit(e, 25) ? KA_CNTLR_PWD_SET_TRUE : KA_CNTLR_PWD_SET_FALSE);
}

}  // namespace

using kelvoarray::fieldText;

void deriveKelvoArrayControllerData(const KelvoArrayControllerSources& s, KelvoArrayControllerData& r) {
    const std::uint8_t* id = s.identify.bytes;
    const std::uint8_t* c = s.cacheStatus.bytes;
    const std::uint8_t* sb = s.subsystem.bytes;
    const std::uint8_t* p = s.parameters.bytes;
    const std::uint32_t capabilities = le32(id, idc::kCapabilityFlags);
    const std::uint32_t features = le32(id, idc::kFeatureFlags);
    const std::uint32_t statusFlags = le32(c, cache::kStatusFlags);

    r.setPCIInfo(s.pci);
    if (bit(capabilities, 13)) {
        r.setSplitCacheSupported(true);
        const std::uint16_t total = le16(c, cache::kTotalMiB);
        if (total <= 4095) r.setCacheSizeTotal(total * kMiB);
        r.setSplitWriteSize(le16(c, cache::kSplitWrite));
        r.setSplitReadSize(le16(c, cache::kSplitRead));
    }
    r.setPhysloc(VRK::VRKPhysloc::getPhyslocFromPCITuple(
        pcidev_t{s.pci.segment, s.pci.bus, s.pci.device, s.pci.function}));

    const KelvoArrayBoardID& board =
        KelvoArrayBoardIDs[kelvoArrayBoardIDsLookupBoardID(le32(id, idc::kBoardId))];
    const auto type = static_cast<controllerTypeEnum>(board.controllerType);
    r.setControllerType(type);
    std::vector<std::string> ports;
    char name[16];
    for (int i = 1; i <= board.internalPorts; ++i) {
        std::snprintf(name, sizeof name, "%d%c", i, board.internalPortLetter);
        ports.push_back(name);
    }
    for (int i = 1; i <= board.externalPorts; ++i) {
        std::snprintf(name, sizeof name, "%d%c", i, board.externalPortLetter);
        ports.push_back(name);
    }
    r.setKAPorts(ports);
    r.setFWVersion(fieldText(id + idc::kFirmware, 4));
    r.setModel(board.longName);
    r.setDriverName(s.driverName);
    r.setDriverVersion(s.driverVersion);
    if (type == KA_CONTROLLER_TYPE_PARALLEL_SCSI) {
        r.setNumberOfSCSIBuses(id[idc::kScsiBuses]);
        r.setNumberOfSASExternalPorts(0);
        r.setNumberOfSASInternalPorts(0);
    } else {
        r.setNumberOfSCSIBuses(0);
        r.setNumberOfSASExternalPorts(sb[sub::kExternalPorts]);
        r.setNumberOfSASInternalPorts(sb[sub::kInternalPorts]);
    }
    r.setControllerTemperature(sb[sub::kControllerTemperature]);
    r.setCacheModuleTemperature(sb[sub::kCacheTemperature]);
    r.setSuperCapTemperature(sb[sub::kCapacitorTemperature]);
    r.setManufacturer(fieldText(s.inquiry + 8, 8));

    const std::uint8_t dpv = id[idc::kDualParity];
    r.setDPVSupportedType(!(dpv & 0x40) ? KA_DPV_NO : (dpv & 0x80) ? KA_DPV_YES : KA_DPV_NA);
    r.setCacheParityReadErrors(le16(c, cache::kParityRead));
    r.setCacheParityWriteErrors(le16(c, cache::kParityWrite));
    r.setCacheReadPercent(c[cache::kReadPercent] == 0xFF ? 0 : c[cache::kReadPercent]);
    r.setCacheWritePercent(c[cache::kWritePercent] == 0xFF ? 0 : c[cache::kWritePercent]);
    const std::uint16_t size = le16(c, cache::kSizeMiB);
    if (size <= 4095) r.setCacheSizeInBytes(size * kMiB);
    r.setExtendedCacheSizeTotal(static_cast<unsigned long long>(size) * kMiB);
    r.setCacheBoardPresent(c[cache::kBoardPresent] ? KA_CACHE_BOARD_YES : KA_CACHE_BOARD_NO);

    const bool noModule = c[cache::kNoModule] != 0;
    cacheStatusEnum cacheStatus = KA_CACHE_STATUS_NOT_CONFIGURED;
    if (!noModule) {
        if (bit(statusFlags, 0))
            cacheStatus = KA_CACHE_STATUS_OK;
        else if (bit(statusFlags, 1))
            cacheStatus = KA_CACHE_STATUS_TEMPORARILY_DISABLED;
        else if (bit(statusFlags, 2))
            cacheStatus = KA_CACHE_STATUS_PERMANENTLY_DISABLED;
    }
    r.setCacheStatus(cacheStatus);
    const std::uint16_t batteries = le16(c, cache::kBatteryCount);
    r.setCacheHasBattery(noModule    ? KA_CACHE_BATTERY_UNKNOWN
                         : batteries ? KA_CACHE_BATTERY_YES
                                     : KA_CACHE_BATTERY_NO);
    r.setBatteryStatus(batteryStatus(c));
    r.setCacheBackupPowerSource(batteries == 0         ? KA_BACKUP_POWER_NA
                                : !bit(features, 31)   ? KA_BACKUP_POWER_BATTERY
                                : bit(statusFlags, 16) ? KA_BACKUP_POWER_CAPACITOR
                                                       : KA_BACKUP_POWER_BATTERY);
    const cacheStateEnum state = cacheState(c, capabilities);
    r.setCacheState(state);
    r.setReadCacheStatus(!bit(capabilities, 13)  ? KA_READ_CACHE_UNKNOWN
                         : bit(capabilities, 26) ? KA_READ_CACHE_ALLOCATION_ERROR
                                                 : KA_READ_CACHE_OK);

    std::string serial = fieldText(sb + sub::kSerial, sub::kSerialLength);
    if (serial.empty()) {
        char placeholder[32];
        std::snprintf(placeholder, sizeof placeholder, "NoSerialNum%04hx%02hhx%02hhx%02hhx",
                      static_cast<unsigned short>(s.pci.segment), s.pci.bus, s.pci.device, s.pci.function);
        serial = placeholder;
    }
    r.setControllerSerialNumber(serial);
    r.setCacheSerialNumber(fieldText(sb + sub::kCacheSerial, sub::kSerialLength));
    r.setRebuildPriority(rebuildPriority(p[param::kRebuildPriority], bit(capabilities, 29)));
    r.setExpandPriority(expandPriority(p[param::kExpandPriority]));
    if (id[idc::kEncryption] & 0x01) deriveEncryption(le32(id, idc::kEncryptionFlags), r);
    r.setCacheOperationalStatus(cacheOperationalStatus(state));
    r.setControllerOperationalStatus(controllerOperationalStatus(r));
    if (bit(features, 25)) {
        r.setHBAModeSupported(true);
        if (p[param::kModeBits] & 0x08) r.setHBAModeEnabled(true);
    }
    if (bit(le32(id, idc::kMoreCapabilities), 11)) r.setSanitizeEraseSupported(true);
}
