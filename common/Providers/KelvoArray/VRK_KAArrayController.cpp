/*
 * Publishes one array controller as a CIM instance, from the record stored last and not from a
 * fresh reading of the hardware. A request builds the two-key path, takes its own copy of the
 * record, and turns the data layer's enums, counters and temperatures into properties one after
 * another. Small helpers translate the operational status into matching published values and cut
 * the encryption list to its used part. Nothing here writes to the record, so the published values
 * move only when a newer one is stored.
 */
#include "VRK_KAArrayController.h"

#include <vector>

#include "CimArrays.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {

const std::string className(kelvoarray::ArrayControllerClass);

// One row holds what is published together for a status, so that the code, the health value and
// the text cannot disagree.
struct StatusRow {
    int operationalStatus;
    unsigned short healthState;
    const char* description;
};

// Maps the data layer's status to its row; a degraded controller, for example, is published as
// OperationalStatus [3], HealthState 10 and "Array controller Degraded". The default row takes the
// unknown status and also any value the enum may gain later, so a new status shows as unknown
// until it gets a case here.
StatusRow statusOf(controllerOperationalStatusEnum status) {
    switch (status) {
        case KA_OPSTATUS_OK:
            return {2, 5, "Array controller is operating properly"};
        case KA_OPSTATUS_DEGRADED:
            return {3, 10, "Array controller Degraded"};
        case KA_OPSTATUS_ERROR:
            return {6, 20, "Array controller Failed"};
        default:
            return {0, 0, "Array controller Unknown"};
    }
}

// The leading non-zero entries, or [0] when the first is 0.
std::vector<int> encryptionStatuses(const KelvoArrayControllerData& record) {
    // The array has the record's own entry count, and starts as all zeros so that entries the
    // getter does not write end the list instead of being read uninitialised.
    EncryptionStatusEnum all[KelvoArrayControllerData::kEncryptionStatusCount] = {};
    record.getEncryptionStatus(all);
    std::vector<int> values;
    for (EncryptionStatusEnum value : all) {
        // Zero works as the terminator, so anything behind it is dropped: entries 3, 1, 0, 2 give
        // [3, 1].
        if (value == 0) break;
        values.push_back(value);
    }
    // With a zero in first place the loop collects nothing; the single 0 keeps the published array
    // from being empty.
    if (values.empty()) values.push_back(0);
    return values;
}

// Narrows enums and constants so that the property is added as an unsigned 16-bit value and not as
// an int. Only the low 16 bits survive: 65537 would become 1, so use it for small non-negative
// values.
unsigned short u16(int value) { return static_cast<unsigned short>(value); }

}  // namespace

VRK_KAArrayController::VRK_KAArrayController(Logger& logger, const std::string& nameSpace,
                                             int controllerNumber, KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, kelvoarray::ArrayControllerClass, controllerNumber, controller) {}

// The Name key is computed from the stored record on each call and is not cached, so it follows
// that record. Whatever changes the inputs of controllerID also changes the path under which this
// controller is known.
CmpiCpp::CmpiObjectPath VRK_KAArrayController::getPath() {
    const KelvoArrayControllerData record = lastRecord();
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", className);
    path.addKey("Name", controllerID(record, _controllerNumber));
    return path;
}

// The path and the properties come from two separate reads of the stored record. They agree
// because requests and the worker's changes run under the provider mutex, so no new record is
// stored in between.
CmpiCpp::CmpiInstance VRK_KAArrayController::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const KelvoArrayControllerData r = lastRecord();
    const std::string location = controllerPackageName(r);
    // Starting at unknown means that a status the getter does not supply ends in the default row:
    // 0, 0 and "Array controller Unknown".
    controllerOperationalStatusEnum opStatus = KA_OPSTATUS_UNKNOWN;
    r.getControllerOperationalStatus(opStatus);
    const StatusRow status = statusOf(opStatus);

    instance.addProperty("CreationClassName", className);
    instance.addProperty("ElementName", location);
    // Must be built exactly as in getPath, since this property is also a key of the path.
    instance.addProperty("Name", controllerID(r, _controllerNumber));
    instance.addProperty("NameFormat", "Other");
    // This array and IdentifyingDescriptions are read in pairs by index: entry 0 there says what
    // kind of name entry 0 here is. An entry added to one needs its partner in the other.
    instance.addProperty("OtherIdentifyingInfo", stringArray(broker, {location}));
    instance.addProperty("IdentifyingDescriptions", stringArray(broker, {"Other Vendor Specific Name"}));
    instance.addProperty("HealthState", status.healthState);
    instance.addProperty("OperationalStatus", uint16Array(broker, {status.operationalStatus}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {status.description}));
    // This value and the next three are constants, independent of the record: a failed controller
    // reports the same EnabledState 5 as a working one. Its condition shows in the status
    // properties above.
    instance.addProperty("EnabledDefault", u16(2));
    instance.addProperty("EnabledState", u16(5));
    instance.addProperty("RequestedState", u16(12));
    instance.addProperty("Dedicated", uint16Array(broker, {0}));

    // The braces set the enum to zero until the getter writes it, a pattern repeated for the enums
    // below. Their numeric values are published unchanged, so renumbering an enumerator in the
    // data layer would change what clients see.
    DPVSupportedTypeEnum dpv{};
    r.getDPVSupportedType(dpv);
    instance.addProperty("DPVSupported", u16(dpv));
    rebuildPriorityEnum rebuild{};
    r.getRebuildPriority(rebuild);
    instance.addProperty("RebuildPriority", u16(rebuild));
    batteryStatusEnum battery{};
    r.getBatteryStatus(battery);
    instance.addProperty("BatteryStatus", u16(battery));
    cacheBoardPresentEnum board{};
    r.getCacheBoardPresent(board);
    instance.addProperty("CacheBoardPresent", u16(board));
    cacheHasBatteryEnum hasBattery{};
    r.getCacheHasBattery(hasBattery);
    instance.addProperty("CacheHasBattery", u16(hasBattery));
    // One variable serves several 32-bit values in turn, here and in the cache branches below.
    // Keep each getter directly before the addProperty that uses it, or a property takes its
    // neighbour's value.
    uint32_t u32 = 0;
    r.getCacheParityReadErrors(u32);
    instance.addProperty("CacheParityReadErrors", static_cast<unsigned int>(u32));
    r.getCacheParityWriteErrors(u32);
    instance.addProperty("CacheParityWriteErrors", static_cast<unsigned int>(u32));
    std::string text;
    r.getCacheSerialNumber(text);
    instance.addProperty("CacheSerialNumber", text);
    unsigned long long extended = 0;
    r.getExtendedCacheSizeTotal(extended);
    instance.addProperty("ExtendedCacheSizeTotal", extended);

    // The cache is described in one of two ways. With split support, the write and read parts are
    // given as sizes, together with a read cache status; otherwise they are given as percentages.
    // IsSplitCacheSupported is added in the first branch alone, so for other controllers this code
    // leaves it unset and does not set it to false.
    if (r.checkSplitCacheSupported()) {
        instance.addProperty("IsSplitCacheSupported", true);
        r.getSplitWriteSize(u32);
        instance.addProperty("SplitWriteSize", static_cast<unsigned int>(u32));
        r.getSplitReadSize(u32);
        instance.addProperty("SplitReadSize", static_cast<unsigned int>(u32));
        r.getCacheSizeTotal(u32);
        instance.addProperty("CacheSizeTotal", static_cast<unsigned int>(u32));
        readCacheStatusEnum readCache{};
        r.getReadCacheStatus(readCache);
        instance.addProperty("ReadCacheStatus", u16(readCache));
    } else {
        uint16_t percent = 0;
        r.getCacheReadPercent(percent);
        instance.addProperty("CacheReadPercent", static_cast<unsigned short>(percent));
        r.getCacheWritePercent(percent);
        instance.addProperty("CacheWritePercent", static_cast<unsigned short>(percent));
        // CacheSizeTotal is filled in both branches but from different getters: getCacheSizeTotal
        // with split support, getCacheSizeInBytes here.
        r.getCacheSizeInBytes(u32);
        instance.addProperty("CacheSizeTotal", static_cast<unsigned int>(u32));
    }

    // Signed, unlike the counters, so a negative reading keeps its sign. The variable is reused
    // for the three temperatures, which makes the order of getter and addProperty matter here too.
    int32_t temperature = 0;
    r.getControllerTemperature(temperature);
    instance.addProperty("ControllerTemperature", static_cast<int>(temperature));
    r.getCacheModuleTemperature(temperature);
    instance.addProperty("CacheModuleTemperature", static_cast<int>(temperature));
    r.getSuperCapTemperature(temperature);
    instance.addProperty("SuperCapTemperature", static_cast<int>(temperature));
    expandPriorityEnum expand{};
    r.getExpandPriority(expand);
    instance.addProperty("ExpandPriority", u16(expand));
    uint16_t ports = 0;
    r.getNumberOfSASPorts(ports);
    instance.addProperty("NumberOfPorts", static_cast<unsigned short>(ports));
    r.getNumberOfSASInternalPorts(ports);
    instance.addProperty("NumberOfInternalPorts", static_cast<unsigned short>(ports));
    r.getNumberOfSASExternalPorts(ports);
    instance.addProperty("NumberOfExternalPorts", static_cast<unsigned short>(ports));
    cacheBackupPowerSourceEnum backup{};
    r.getCacheBackupPowerSource(backup);
    instance.addProperty("AcceleratorBackupPowerSource", u16(backup));
    cacheStatusEnum cacheStatus{};
    r.getCacheStatus(cacheStatus);
    instance.addProperty("CacheStatus", u16(cacheStatus));
    cacheStateEnum cacheState{};
    r.getCacheState(cacheState);
    instance.addProperty("CacheState", u16(cacheState));
    controllerStatusEnum controllerStatus{};
    r.getControllerStatus(controllerStatus);
    instance.addProperty("ControllerStatus", u16(controllerStatus));
    cacheOperationalStatusEnum cacheOp{};
    r.getCacheOperationalStatus(cacheOp);
    instance.addProperty("CacheOperationalStatus", u16(cacheOp));
    // An array property, unlike its neighbours, because a controller can report several encryption
    // statuses at once.
    instance.addProperty("EncryptionStatus", uint16Array(broker, encryptionStatuses(r)));
    EncryptSelfTestStatusEnum selfTest{};
    r.getEncryptionSelfTestStatus(selfTest);
    instance.addProperty("EncryptSelfTestStatus", u16(selfTest));
    EncryptCSPNvramStatusEnum nvram{};
    r.getEncryptionCSPNvramStatus(nvram);
    instance.addProperty("EncryptCSPNvramStatus", u16(nvram));
    EncryptCntlrPwdSetStatusEnum pwdSet{};
    r.getEncryptCntlrPwdSetStatus(pwdSet);
    instance.addProperty("EncryptCntlrPwdSetStatus", u16(pwdSet));
    EncryptCryptoOfficerPwdSetStatusEnum officer{};
    r.getEncryptCryptoOfficerPwdSetStatus(officer);
    instance.addProperty("EncryptCryptoOfficerPwdSetStatus", u16(officer));
    EncryptedCntlrPwdAvailStatusEnum avail{};
    r.getEncryptedCntlrPwdAvailStatus(avail);
    instance.addProperty("EncryptedCntlrPwdAvailStatus", u16(avail));
    EncryptFWLockStatusEnum lock{};
    r.getEncryptFWLockStatus(lock);
    instance.addProperty("EncryptFWLockStatus", u16(lock));
    UnencryptLDCreationPolicyEnum unencrypted{};
    r.getUnencryptLDCreationPolicy(unencrypted);
    instance.addProperty("UnencryptedLogicalDrvCreationPolicy", u16(unencrypted));
    EncryptLDCreationPolicyEnum encrypted{};
    r.getEncryptLDCreationPolicy(encrypted);
    instance.addProperty("EncryptedLogicalDrvCreationPolicy", u16(encrypted));
    instance.addProperty("IsHBAModeSupported", r.checkHBAModeSupported());
    // Added only where the mode is supported, so a client can tell "switched off" (false) from
    // "not applicable" (not set here).
    if (r.checkHBAModeSupported()) instance.addProperty("IsHBAModeEnabled", r.checkHBAModeEnabled());
    instance.addProperty("IsSanitizeEraseSupported", r.checkSanitizeEraseSupported());
    return instance;
}

}  // namespace VRK
