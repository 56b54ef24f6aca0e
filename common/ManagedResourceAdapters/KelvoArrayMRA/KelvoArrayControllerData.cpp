/*
 * Holds the derived properties of one controller, finds which of them differ between two records
 * and turns their enum values into display texts. Most accessors come from two macros that copy a
 * member in or out; the handwritten ones convert, combine or copy arrays. The accessors that
 * return int give 0 in every case, so the result comes through the out argument. compare works on
 * the stored members, not on what the getters make of them. Nothing here locks, so a record shared
 * between threads needs a lock from its owner.
 */
#include "KelvoArrayControllerData.h"

#include <algorithm>
#include <cstring>

#include "KelvoArrayTexts.h"

using kelvoarray::indexedText;

// Bits are only added, so a caller can collect several differences in one mask, as compare does.
void setBits(unsigned int& mask, unsigned int bits) { mask |= bits; }

// With the null location in place, getPCISlotNumber answers -1 until setPhysloc stores a real one.
KelvoArrayControllerData::KelvoArrayControllerData() : _physloc(BMC_physloc_NULL) {}

// Unlike the default constructor this one logs its call. The destructor logs for both, so the
// "cxtor()" and "dxtor()" lines in a log need not pair up.
KelvoArrayControllerData::KelvoArrayControllerData(Logger& logger)
    : _physloc(BMC_physloc_NULL), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("KelvoArrayControllerData");
    _logger.info("cxtor()");
}

KelvoArrayControllerData::~KelvoArrayControllerData() { _logger.info("dxtor()"); }

// Sets the id and the address together. compare still reports them apart, as bits 0x1 and 0x8.
void KelvoArrayControllerData::setInstanceID(std::uint32_t id, KelvoArrayControllerAddress address) {
    _instanceId = id;
    _address = address;
}

int KelvoArrayControllerData::getPhysloc(physloc_t& out) const {
    out = _physloc;
    return 0;
}

int KelvoArrayControllerData::setPhysloc(physloc_t value) {
    _physloc = value;
    return 0;
}

// Gives -1 for no location, the slot number for a PCI slot, and 0 for a location of another kind.
// The low four bits of byte 0 select the kind: with byte 0 at 0x25 and byte 2 at 3, 0x25 & 0x0F is
// 5 and the answer is 3.
int KelvoArrayControllerData::getPCISlotNumber(int& out) const {
    // The whole location is compared with the null one first, so an unset location gives -1
    // whatever its low bits are.
    if (std::memcmp(_physloc.byte, BMC_physloc_NULL.byte, sizeof _physloc.byte) == 0)
        out = -1;
    else if ((_physloc.byte[0] & 0x0F) == 5)  // a PCI slot: the slot number in byte 2
        out = _physloc.byte[2];
    else
        out = 0;
    return 0;
}

// Drops every blank, not just the padding at the end: a stored "AB 12  " comes out as "AB12". The
// member itself keeps its blanks.
int KelvoArrayControllerData::getControllerSerialNumber(std::string& out) const {
    out.clear();
    for (char c : _controllerSerialNumber)
        if (c != ' ') out += c;
    return 0;
}

int KelvoArrayControllerData::setControllerSerialNumber(const std::string& value) {
    // Stored as given, blanks included. Two values that differ only in blanks read the same
    // through the getter, yet compare reports them as changed.
    _controllerSerialNumber = value;
    return 0;
}

// Getter and setter of one field: the getter writes the field and returns
// 0, the setter stores the value and returns 0.
#define KA_FIELD_BY_REF(Get, Set, Type, member)            \
    int KelvoArrayControllerData::Get(Type& out) const {   \
        out = member;                                      \
        return 0;                                          \
    }                                                      \
    int KelvoArrayControllerData::Set(const Type& value) { \
        member = value;                                    \
        return 0;                                          \
    }
// The same pair for plain numbers, whose setter takes the value itself rather than a reference.
// Both macros define members of the class, so a new field also needs its two declarations and its
// member in the header.
#define KA_FIELD_BY_VALUE(Get, Set, Type, member)        \
    int KelvoArrayControllerData::Get(Type& out) const { \
        out = member;                                    \
        return 0;                                        \
    }                                                    \
    int KelvoArrayControllerData::Set(Type value) {      \
        member = value;                                  \
        return 0;                                        \
    }

// Each use expands to two complete function definitions, which is why no semicolon follows. The
// setters check no range: an enum value outside its list is stored as it is and is noticed, if at
// all, when it is turned into text. A field added here is not compared by itself; compare needs a
// line and a free bit for it.
KA_FIELD_BY_REF(getControllerType, setControllerType, controllerTypeEnum, _controllerType)
KA_FIELD_BY_REF(getControllerOperationalStatus, setControllerOperationalStatus,
                controllerOperationalStatusEnum, _operationalStatus)
KA_FIELD_BY_REF(getControllerStatus, setControllerStatus, controllerStatusEnum, _controllerStatus)
KA_FIELD_BY_REF(getFWVersion, setFWVersion, std::string, _fwVersion)
KA_FIELD_BY_REF(getManufacturer, setManufacturer, std::string, _manufacturer)
KA_FIELD_BY_REF(getModel, setModel, std::string, _model)
KA_FIELD_BY_REF(getDPVSupportedType, setDPVSupportedType, DPVSupportedTypeEnum, _dpvSupportedType)
KA_FIELD_BY_REF(getBatteryStatus, setBatteryStatus, batteryStatusEnum, _batteryStatus)
KA_FIELD_BY_REF(getCacheBackupPowerSource, setCacheBackupPowerSource, cacheBackupPowerSourceEnum,
                _cacheBackupPowerSource)
KA_FIELD_BY_REF(getCacheBoardPresent, setCacheBoardPresent, cacheBoardPresentEnum, _cacheBoardPresent)
KA_FIELD_BY_REF(getCacheHasBattery, setCacheHasBattery, cacheHasBatteryEnum, _cacheHasBattery)
KA_FIELD_BY_REF(getReadCacheStatus, setReadCacheStatus, readCacheStatusEnum, _readCacheStatus)
KA_FIELD_BY_REF(getCacheState, setCacheState, cacheStateEnum, _cacheState)
KA_FIELD_BY_VALUE(getCacheParityReadErrors, setCacheParityReadErrors, std::uint32_t, _cacheParityReadErrors)
KA_FIELD_BY_VALUE(getCacheParityWriteErrors, setCacheParityWriteErrors, std::uint32_t,
                  _cacheParityWriteErrors)
KA_FIELD_BY_VALUE(getCacheReadPercent, setCacheReadPercent, std::uint16_t, _cacheReadPercent)
KA_FIELD_BY_VALUE(getCacheWritePercent, setCacheWritePercent, std::uint16_t, _cacheWritePercent)
KA_FIELD_BY_REF(getCacheSerialNumber, setCacheSerialNumber, std::string, _cacheSerialNumber)
KA_FIELD_BY_VALUE(getCacheSizeInBytes, setCacheSizeInBytes, std::uint32_t, _cacheSizeInBytes)
KA_FIELD_BY_REF(getRebuildPriority, setRebuildPriority, rebuildPriorityEnum, _rebuildPriority)
KA_FIELD_BY_REF(getExpandPriority, setExpandPriority, expandPriorityEnum, _expandPriority)
KA_FIELD_BY_REF(getCacheStatus, setCacheStatus, cacheStatusEnum, _cacheStatus)
KA_FIELD_BY_VALUE(getSplitReadSize, setSplitReadSize, std::uint32_t, _splitReadSize)
KA_FIELD_BY_VALUE(getSplitWriteSize, setSplitWriteSize, std::uint32_t, _splitWriteSize)
KA_FIELD_BY_VALUE(getCacheModuleTemperature, setCacheModuleTemperature, std::int32_t, _cacheModuleTemperature)
KA_FIELD_BY_VALUE(getSuperCapTemperature, setSuperCapTemperature, std::int32_t, _superCapTemperature)
KA_FIELD_BY_VALUE(getControllerTemperature, setControllerTemperature, std::int32_t, _controllerTemperature)
KA_FIELD_BY_VALUE(getCacheSizeTotal, setCacheSizeTotal, std::uint32_t, _cacheSizeTotal)
KA_FIELD_BY_REF(getDriverName, setDriverName, std::string, _driverName)
KA_FIELD_BY_REF(getDriverVersion, setDriverVersion, std::string, _driverVersion)
KA_FIELD_BY_REF(getPCIInfo, setPCIInfo, KelvoArrayControllerPCIInfo, _pciInfo)
KA_FIELD_BY_REF(getKAPorts, setKAPorts, std::vector<std::string>, _ports)
KA_FIELD_BY_REF(getEncryptionSelfTestStatus, setEncryptionSelfTestStatus, EncryptSelfTestStatusEnum,
                _encryptionSelfTestStatus)
KA_FIELD_BY_REF(getEncryptionCSPNvramStatus, setEncryptionCSPNvramStatus, EncryptCSPNvramStatusEnum,
                _encryptionCSPNvramStatus)
KA_FIELD_BY_REF(getEncryptCntlrPwdSetStatus, setEncryptCntlrPwdSetStatus, EncryptCntlrPwdSetStatusEnum,
                _cntlrPwdSetStatus)
KA_FIELD_BY_REF(getEncryptCryptoOfficerPwdSetStatus, setEncryptCryptoOfficerPwdSetStatus,
                EncryptCryptoOfficerPwdSetStatusEnum, _cryptoOfficerPwdSetStatus)
KA_FIELD_BY_REF(getEncryptedCntlrPwdAvailStatus, setEncryptedCntlrPwdAvailStatus,
                EncryptedCntlrPwdAvailStatusEnum, _cntlrPwdAvailStatus)
KA_FIELD_BY_REF(getEncryptFWLockStatus, setEncryptFWLockStatus, EncryptFWLockStatusEnum, _fwLockStatus)
KA_FIELD_BY_REF(getUnencryptLDCreationPolicy, setUnencryptLDCreationPolicy, UnencryptLDCreationPolicyEnum,
                _unencryptLDCreationPolicy)
KA_FIELD_BY_REF(getEncryptLDCreationPolicy, setEncryptLDCreationPolicy, EncryptLDCreationPolicyEnum,
                _encryptLDCreationPolicy)
KA_FIELD_BY_REF(getCacheOperationalStatus, setCacheOperationalStatus, cacheOperationalStatusEnum,
                _cacheOperationalStatus)
KA_FIELD_BY_REF(getExtendedCacheSizeTotal, setExtendedCacheSizeTotal, unsigned long long,
                _extendedCacheSizeTotal)

#undef KA_FIELD_BY_REF
#undef KA_FIELD_BY_VALUE

int KelvoArrayControllerData::getNumberOfSASInternalPorts(std::uint16_t& out) const {
    // The count goes out with the same 16-bit width that the setter takes.
    out = static_cast<std::uint16_t>(_sasInternalPorts);
    return 0;
}

int KelvoArrayControllerData::setNumberOfSASInternalPorts(std::uint16_t value) {
    _sasInternalPorts = value;
    return 0;
}

int KelvoArrayControllerData::getNumberOfSASExternalPorts(std::uint16_t& out) const {
    out = static_cast<std::uint16_t>(_sasExternalPorts);
    return 0;
}

int KelvoArrayControllerData::setNumberOfSASExternalPorts(std::uint16_t value) {
    _sasExternalPorts = value;
    return 0;
}

int KelvoArrayControllerData::getNumberOfSASPorts(std::uint16_t& out) const {
    // Added up at each call instead of being stored, so it follows both setters: 8 internal and 4
    // external ports give 12. The sum is cut to 16 bits.
    out = static_cast<std::uint16_t>(_sasInternalPorts + _sasExternalPorts);
    return 0;
}

int KelvoArrayControllerData::getNumberOfSCSIBuses(std::uint16_t& out) const {
    out = static_cast<std::uint16_t>(_scsiBuses);
    return 0;
}

int KelvoArrayControllerData::setNumberOfSCSIBuses(std::uint16_t value) {
    _scsiBuses = value;
    return 0;
}

int KelvoArrayControllerData::getEncryptionStatus(EncryptionStatusEnum* out) const {
    // Copies the full kEncryptionStatusCount values. No length is passed, so `out` must point to
    // room for all of them.
    std::copy(_encryptionStatus, _encryptionStatus + kEncryptionStatusCount, out);
    return 0;
}

int KelvoArrayControllerData::setEncryptionStatus(const EncryptionStatusEnum* in) {
    // `in` must hold kEncryptionStatusCount values; a shorter array would be read past its end.
    std::copy(in, in + kEncryptionStatusCount, _encryptionStatus);
    return 0;
}

// This flag and the three below have no bit in compare, so a change in one of them alone leaves
// the mask at 0.
int KelvoArrayControllerData::setSplitCacheSupported(bool value) {
    _splitCacheSupported = value;
    return 0;
}

int KelvoArrayControllerData::setHBAModeSupported(bool value) {
    _hbaModeSupported = value;
    return 0;
}

int KelvoArrayControllerData::setHBAModeEnabled(bool value) {
    _hbaModeEnabled = value;
    return 0;
}

int KelvoArrayControllerData::setSanitizeEraseSupported(bool value) {
    _sanitizeEraseSupported = value;
    return 0;
}

// Returns one bit for each difference found, 0 when the compared members are equal. New firmware
// together with a new cache status gives 0x40 | 0x1000000 = 0x1000040. Not every member is
// covered: the controller status, read cache status, temperatures and driver texts, among others,
// can change without setting a bit. The result is the same whichever of the two records is the
// argument.
unsigned int KelvoArrayControllerData::compare(const KelvoArrayControllerData& o) const {
    unsigned int mask = 0;
    // Captures the mask by reference, so each call below adds its bit to the value returned at the
    // end.
    const auto differs = [&mask](bool different, unsigned int bit) {
        if (different) setBits(mask, bit);
    };
    differs(_instanceId != o._instanceId, 0x1);
    // Byte 2 is the one getPCISlotNumber reports as the slot; differences in the other bytes of
    // the location set no bit.
    differs(_physloc.byte[2] != o._physloc.byte[2], 0x2);
    differs(_controllerSerialNumber != o._controllerSerialNumber, 0x4);
    // Covers the LUN bytes and the device node, as the address defines equality.
    differs(_address != o._address, 0x8);
    differs(_controllerType != o._controllerType, 0x10);
    differs(_operationalStatus != o._operationalStatus, 0x20);
    differs(_fwVersion != o._fwVersion, 0x40);
    differs(_manufacturer != o._manufacturer, 0x80);
    differs(_model != o._model, 0x100);
    differs(_dpvSupportedType != o._dpvSupportedType, 0x200);
    differs(_batteryStatus != o._batteryStatus, 0x400);
    differs(_cacheBoardPresent != o._cacheBoardPresent, 0x800);
    differs(_cacheHasBattery != o._cacheHasBattery, 0x1000);
    differs(_cacheState != o._cacheState, 0x2000);
    // Any difference counts, a counter that went back to 0 as well as one that rose. The bit does
    // not tell by how much.
    differs(_cacheParityReadErrors != o._cacheParityReadErrors, 0x4000);
    differs(_cacheParityWriteErrors != o._cacheParityWriteErrors, 0x8000);
    differs(_cacheReadPercent != o._cacheReadPercent, 0x10000);
    differs(_cacheWritePercent != o._cacheWritePercent, 0x20000);
    differs(_cacheSerialNumber != o._cacheSerialNumber, 0x40000);
    differs(_cacheSizeInBytes != o._cacheSizeInBytes, 0x80000);
    differs(_rebuildPriority != o._rebuildPriority, 0x100000);
    differs(_expandPriority != o._expandPriority, 0x200000);
    // Internal and external ports share one bit. A move from 8 and 0 to 4 and 4 sets it although
    // the total stays 8.
    differs(_sasInternalPorts != o._sasInternalPorts || _sasExternalPorts != o._sasExternalPorts, 0x400000);
    differs(_scsiBuses != o._scsiBuses, 0x800000);
    // This is the cache status; the cache state has its own bit, 0x2000, and the two can change
    // separately.
    differs(_cacheStatus != o._cacheStatus, 0x1000000);
    differs(_encryptionSelfTestStatus != o._encryptionSelfTestStatus, 0x2000000);
    differs(_encryptionCSPNvramStatus != o._encryptionCSPNvramStatus, 0x4000000);
    return mask;
}

// ---- display texts -----------------------------------------------------------

namespace {

// Shared by the DPV, cache board and battery presence texts. Its order differs from kTrueFalse:
// value 2 reads "No" here but "True" there, so the two tables cannot stand in for each other.
const char* const kUnknownYesNo[] = {"Unknown", "Yes", "No", "Not Available"};
// Shared by the password-set, firmware lock and volume creation policy texts. "Other" takes
// position 1, so the affirmative text is at 2.
const char* const kTrueFalse[] = {"Unknown", "Other", "True", "False"};
// Shared by all the encryption texts, so the message alone does not show which field held the bad
// value.
const char* const kIllegalEncryption = "illegal encryption state value";

}  // namespace

// As in the functions below, the table is indexed by the enum's value: its order must follow the
// enum, and a new enum value needs a text at the same position. The last argument is the text for
// a value the table does not cover. The tables are static, so the returned pointers stay valid and
// must not be freed.
const char* KelvoArrayControllerData::controllerTypeToStr(const controllerTypeEnum& v) {
    static const char* const t[] = {"Unknown", "Parallel SCSI", "Serial Attached SCSI", "Serial ATA"};
    return indexedText(t, v, "illegal controllerType value");
}

const char* KelvoArrayControllerData::operationalStatusToStr(const controllerOperationalStatusEnum& v) {
    static const char* const t[] = {"Unknown", "OK", "Degraded", "Error", "Removed"};
    return indexedText(t, v, "illegal operational status value");
}

const char* KelvoArrayControllerData::controllerStatusToStr(const controllerStatusEnum& v) {
    // "OK" is at 2 here but at 1 in the operational status table above, so a number from one enum
    // must not be read with the other's table.
    static const char* const t[] = {"Unknown", "Other", "OK", "Error"};
    return indexedText(t, v, "illegal controller status value");
}

const char* KelvoArrayControllerData::dpvToStr(const DPVSupportedTypeEnum& v) {
    return indexedText(kUnknownYesNo, v, "illegal DPV value");
}

const char* KelvoArrayControllerData::batteryStatusToStr(const batteryStatusEnum& v) {
    // "Not Present" is a value of its own, apart from "Unknown" at 0 and from "Failed".
    static const char* const t[] = {"Unknown", "OK", "Failed", "Not Fully Charged", "Not Present"};
    return indexedText(t, v, "illegal battery status value");
}

const char* KelvoArrayControllerData::cacheBackupPowerSourceToStr(const cacheBackupPowerSourceEnum& v) {
    static const char* const t[] = {"Unknown", "Accelerator Battery", "Accelerator Capacitor", "N/A"};
    return indexedText(t, v, "illegal cache backup power source value");
}

const char* KelvoArrayControllerData::cacheBoardPresentToStr(const cacheBoardPresentEnum& v) {
    return indexedText(kUnknownYesNo, v, "illegal cache board present value");
}

const char* KelvoArrayControllerData::cacheHasBatteryToStr(const cacheHasBatteryEnum& v) {
    return indexedText(kUnknownYesNo, v, "illegal cache has battery value");
}

const char* KelvoArrayControllerData::rebuildPriorityToStr(const rebuildPriorityEnum& v) {
    // "Medium High" stands at 5, after "Not Available" at 4, so the numbers do not rank the
    // priorities: "High" is 3. Comparing two values with < would give a wrong order.
    static const char* const t[] = {"Unknown", "Low", "Medium", "High", "Not Available", "Medium High"};
    return indexedText(t, v, "illegal rebuild priority value");
}

const char* KelvoArrayControllerData::expandPriorityToStr(const expandPriorityEnum& v) {
    // The first five positions match the rebuild priorities, but there is no "Medium High" here;
    // value 5 is outside this table.
    static const char* const t[] = {"Unknown", "Low", "Medium", "High", "Not Available"};
    return indexedText(t, v, "illegal expand priority value");
}

const char* KelvoArrayControllerData::cacheStatusToStr(const cacheStatusEnum& v) {
    // Tells whether the cache works or is disabled, for now or for good; the reason is given by
    // the cache state texts.
    static const char* const t[] = {"Unknown", "OK", "Temporarily Disabled", "Permanently Disabled",
                                    "Not Configured"};
    return indexedText(t, v, "illegal cache status value");
}

const char* KelvoArrayControllerData::readCacheStatusToStr(const readCacheStatusEnum& v) {
    static const char* const t[] = {"UnKnown", "OK", "Read Allocation Error"};
    return indexedText(t, v, "illegal read cache status value");
}

const char* KelvoArrayControllerData::cacheStateToStr(const cacheStateEnum& v) {
    // 34 texts for the values 0 to 33, with "None" at 0 and "OK" at 1. A text inserted in the
    // middle would shift the meaning of each value after it, so an addition belongs at the end, in
    // step with the enum.
    static const char* const t[] = {
        "None",
        "OK",
        "Redundant Controller Size Mismatch",
        "Cache Disabled Expand In Progress",
        "Cache Disabled Low Batteries",
        "Cache Disabled Low Resources",
        "Error Reading Cache Board",
        "Requires Reboot To EnableCache",
        "Disabled Run OXD",
        "Disabled Snapshot In Progress",
        "Error Writing Cache Board",
        "Wrong Cache Board Attached",
        "Possible Data Loss From Low Battery",
        "Error Detected Run OXD",
        "Valid Data In Cache Board Found",
        "Cache Disabled Capacitor Charge Is Low",
        "Cache Disabled Capacitor Is Not Attached",
        "Capacitor-Based Cache Module Backup Operation Failed",
        "Capacitor-Based Cache Module Restore Operation Failed",
        "Capacitor-Based Cache Module Hardware Failure",
        "Capacitor-Based Cache Module Capacitor Failed To Charge",
        "Cache Disabled Array Accelerator Board Not Attached",
        "Cache Disabled Low Batteries On Redundant Controller",
        "Cache Disabled DPV Not Enabled But DPV Volumes Found",
        "Cache Disabled Flashlight Flash Memory Erased",
        "Cache Disabled ECC Errors",
        "Cache Disabled ECC Errors At Post",
        "Cache Disabled Batteries Hot Removed",
        "Cache Disabled Not Enough Batteries",
        "Cache Disabled Unsupported Batteries",
        "Cache Disabled Incompatible Cache Module",
        "Cache Disabled Due To Unsaved Cache In The Controller",
        "Cache Module Disabled And Running At Failsafe Speed",
        "Cache Disabled Cache Module Not Supported By Firmware",
    };
    return indexedText(t, v, "illegal cache state value");
}

// Converts one value. getEncryptionStatus fills an array of them, so a caller that wants all the
// texts calls this once for each element.
const char* KelvoArrayControllerData::EncryptionStatusToStr(const EncryptionStatusEnum& v) {
    static const char* const t[] = {"UnKnown", "Other", "Not Enabled", "Enabled Local Key",
                                    "Enable Remote Key Manager Mode"};
    return indexedText(t, v, kIllegalEncryption);
}

const char* KelvoArrayControllerData::EncryptionSelfTestStatusToStr(const EncryptSelfTestStatusEnum& v) {
    // A passed test is value 2, since "Other" comes before it.
    static const char* const t[] = {"UnKnown", "Other", "Pass", "Failed"};
    return indexedText(t, v, kIllegalEncryption);
}

const char* KelvoArrayControllerData::EncryptionCSPNvramStatusToStr(const EncryptCSPNvramStatusEnum& v) {
    // Here "OK" is 1 and "Other" is 2, the reverse of the order in the self-test table, so the two
    // tables cannot be merged.
    static const char* const t[] = {"UnKnown", "OK", "Other", "Detective Failed"};
    return indexedText(t, v, kIllegalEncryption);
}

const char* KelvoArrayControllerData::EncryptCntlrPwdSetStatusToStr(const EncryptCntlrPwdSetStatusEnum& v) {
    return indexedText(kTrueFalse, v, kIllegalEncryption);
}

const char* KelvoArrayControllerData::EncryptCryptoOfficerPwdSetStatusToStr(
    const EncryptCryptoOfficerPwdSetStatusEnum& v) {
    return indexedText(kTrueFalse, v, kIllegalEncryption);
}

const char* KelvoArrayControllerData::EncryptedCntlrPwdAvailStatusToStr(
    const EncryptedCntlrPwdAvailStatusEnum& v) {
    // Has its own table because it tells a missing password from an active one, where the two
    // password-set texts above answer true or false.
    static const char* const t[] = {"Unknown", "Other", "Password Missing", "Password Active"};
    return indexedText(t, v, kIllegalEncryption);
}

const char* KelvoArrayControllerData::EncryptFWLockStatusToStr(const EncryptFWLockStatusEnum& v) {
    return indexedText(kTrueFalse, v, kIllegalEncryption);
}

const char* KelvoArrayControllerData::UnencryptLDCreationPolicyToStr(const UnencryptLDCreationPolicyEnum& v) {
    return indexedText(kTrueFalse, v, kIllegalEncryption);
}

const char* KelvoArrayControllerData::EncryptLDCreationPolicyToStr(const EncryptLDCreationPolicyEnum& v) {
    return indexedText(kTrueFalse, v, kIllegalEncryption);
}

const char* KelvoArrayControllerData::cacheOperationalStatusToStr(const cacheOperationalStatusEnum& v) {
    // Five values with "OK" at 2. The controller's operational status has five as well, but with
    // "OK" at 1 and "Removed" at the end, so the tables are not interchangeable.
    static const char* const t[] = {"Unknown", "Other", "OK", "Degraded", "Error"};
    return indexedText(t, v, "illegal cache state value");
}
