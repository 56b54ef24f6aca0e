// The controller record: defaults, the transforming getters, the display
// texts and the change mask.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "KelvoArrayControllerData.h"
#include "LogCapture.h"

namespace {

// Checks what a record reports before any setter has run. Several outputs are filled beforehand
// with a value other than the expected one, so a getter that writes nothing fails the test.
TEST(KelvoArrayControllerData, AConstructedRecordReportsItsInitialValues) {
    const KelvoArrayControllerData r;
    std::string text;
    r.getModel(text);
    EXPECT_EQ(text, "not set");
    r.getFWVersion(text);
    EXPECT_EQ(text, "not set");
    r.getManufacturer(text);
    EXPECT_EQ(text, "not set");
    r.getCacheSerialNumber(text);
    EXPECT_EQ(text, "not set");
    r.getControllerSerialNumber(text);
    EXPECT_EQ(text, "notset");  // the one getter that drops blanks
    r.getDriverName(text);
    EXPECT_EQ(text, "");
    r.getDriverVersion(text);
    EXPECT_EQ(text, "");
    controllerStatusEnum status;
    r.getControllerStatus(status);
    EXPECT_EQ(status, 2);
    controllerOperationalStatusEnum opstatus;
    r.getControllerOperationalStatus(opstatus);
    EXPECT_EQ(opstatus, 0);
    // Starts at 0 so that the expected -1 must come from the getter. The return value is 0 even
    // though no slot is known, so a caller has to look at the slot itself.
    int slot = 0;
    EXPECT_EQ(r.getPCISlotNumber(slot), 0);
    EXPECT_EQ(slot, -1);
    physloc_t location;
    r.getPhysloc(location);
    // Compares the whole structure byte for byte, not just the slot byte that getPCISlotNumber
    // uses.
    EXPECT_EQ(std::memcmp(&location, &BMC_physloc_NULL, sizeof location), 0);
    KelvoArrayControllerPCIInfo pci;
    // Any one field left at the 0xAB fill would make the sum below nonzero, so a single check
    // covers five fields.
    std::memset(&pci, 0xAB, sizeof pci);
    r.getPCIInfo(pci);
    EXPECT_EQ(pci.boardId + pci.segment + pci.bus + pci.device + pci.function, 0u);
    std::uint16_t ports = 7;
    r.getNumberOfSASPorts(ports);
    EXPECT_EQ(ports, 0);
    EXPECT_EQ(r.getInstanceID(), 0u);
    EXPECT_STREQ(r.get_controller_address().get_device_node(), "");
    EncryptionStatusEnum encryption[KelvoArrayControllerData::kEncryptionStatusCount];
    // The fill makes each entry nonzero, so the loop below notices an entry that the getter skips.
    std::memset(encryption, 0x11, sizeof encryption);
    r.getEncryptionStatus(encryption);
    for (EncryptionStatusEnum e : encryption) EXPECT_EQ(e, 0);
    // The four flags share one check; a failure says that one of them is set but not which.
    EXPECT_FALSE(r.checkSplitCacheSupported() || r.checkHBAModeSupported() || r.checkHBAModeEnabled() ||
                 r.checkSanitizeEraseSupported());
    // The old entry must be gone afterwards: the getter replaces the contents of the vector and
    // does not append to them.
    std::vector<std::string> names{"x"};
    r.getKAPorts(names);
    EXPECT_TRUE(names.empty());
}

TEST(KelvoArrayControllerData, SerialSlotAndPortSum) {
    KelvoArrayControllerData r;
    // Blanks stand at the front, in the middle and at the end, and the getter drops them all, so
    // trimming the ends alone would fail.
    r.setControllerSerialNumber("  KQA 90T3151 ");
    std::string serial;
    r.getControllerSerialNumber(serial);
    EXPECT_EQ(serial, "KQA90T3151");

    // Byte 0 of a location decides whether byte 2 is read as a slot. 0x85 and 0x05 differ in the
    // top bit alone and both give the slot, so that bit does not matter; 0x84 and 0x88 give 0
    // although their slot byte is set. 0xF0 must come out as 240, which rules out reading the byte
    // as signed (-16).
    struct SlotCase {
        std::uint8_t kind;
        std::uint8_t slotByte;
        int expected;
    } slots[] = {{0x85, 0x0C, 12}, {0x05, 0xF0, 240}, {0x84, 0x0C, 0}, {0x88, 3, 0}};
    for (const SlotCase& c : slots) {
        physloc_t location = BMC_physloc_NULL;
        location.byte[0] = c.kind;
        location.byte[2] = c.slotByte;
        r.setPhysloc(location);
        // -7 is none of the expected results, so a getter that leaves its argument alone is caught
        // in the rows that expect 0 as well.
        int slot = -7;
        r.getPCISlotNumber(slot);
        EXPECT_EQ(slot, c.expected) << std::hex << int(c.kind);
    }
    // A null location gives -1, unlike the 0 for a location of another kind, so callers can tell
    // the two apart.
    r.setPhysloc(BMC_physloc_NULL);
    int slot = 0;
    r.getPCISlotNumber(slot);
    EXPECT_EQ(slot, -1);

    // 65535 + 2 is 65537, and dropping 65536 leaves 1: the total wraps without any error and can
    // be smaller than either count.
    r.setNumberOfSASInternalPorts(0xFFFF);
    r.setNumberOfSASExternalPorts(2);
    std::uint16_t ports = 0;
    r.getNumberOfSASPorts(ports);
    EXPECT_EQ(ports, 1);  // 16-bit sum
    // The ordinary case, 2 + 1, also shows that later setter calls replace the earlier counts and
    // do not add to them.
    r.setNumberOfSASInternalPorts(2);
    r.setNumberOfSASExternalPorts(1);
    r.getNumberOfSASPorts(ports);
    EXPECT_EQ(ports, 3);
}

TEST(KelvoArrayControllerData, TheAddressAndTheInstanceIdTravelTogether) {
    KelvoArrayControllerAddress address;
    address.set_device_node("/dev/tvxss/c0d0");
    KelvoArrayControllerData r;
    // The largest 32-bit value must come back unchanged, so it is not treated as a marker for a
    // missing id. One call sets both id and address.
    r.setInstanceID(0xFFFFFFFFu, address);
    EXPECT_EQ(r.getInstanceID(), 0xFFFFFFFFu);
    EXPECT_EQ(r.get_controller_address(), address);
    // The id and the address each have a mask bit, 0x1 and 0x8, so a result of 0 shows that the
    // copy took both.
    const KelvoArrayControllerData copy(r);
    EXPECT_EQ(copy.compare(r), 0u);
}

// One row of the text table. `text` takes a plain int so that converters for different enum types
// fit in one table and can be given values outside their enum; `function` is there for the failure
// message.
struct TextCase {
    const char* function;
    std::function<const char*(int)> text;
    int value;
    const char* expected;
};

// Expands to two initialisers, the function's name as a string and a lambda that casts the int and
// calls it. They fill the first two members of TextCase, so the macro works just inside such a
// braced row.
#define KA_TEXT(fn, Enum) \
#fn, [](int v) {                                                                            \
        const Enum e = static_cast<Enum>(v);                                                    \
        return KelvoArrayControllerData::fn(e);                                                 \
    }

TEST(KelvoArrayControllerData, DisplayTextsAndIllegalValues) {
    // Many converters are tried at their last legal value and at the next one, which pins the
    // table length: cache state 33 has a text and 34 is illegal. The rows with -1 and -3 guard the
    // lower end. Rebuild priority is not a rising scale, since 4 is "Not Available" and 5 is
    // "Medium High". Cache operational status shares its illegal text with cache state, so that
    // text alone does not name the converter.
    const TextCase cases[] = {
        {KA_TEXT(controllerTypeToStr, controllerTypeEnum), 2, "Serial Attached SCSI"},
        {KA_TEXT(controllerTypeToStr, controllerTypeEnum), 4, "illegal controllerType value"},
        {KA_TEXT(operationalStatusToStr, controllerOperationalStatusEnum), 4, "Removed"},
        {KA_TEXT(operationalStatusToStr, controllerOperationalStatusEnum), -1,
         "illegal operational status value"},
        {KA_TEXT(controllerStatusToStr, controllerStatusEnum), 3, "Error"},
        {KA_TEXT(controllerStatusToStr, controllerStatusEnum), 4, "illegal controller status value"},
        {KA_TEXT(dpvToStr, DPVSupportedTypeEnum), 3, "Not Available"},
        {KA_TEXT(dpvToStr, DPVSupportedTypeEnum), 4, "illegal DPV value"},
        {KA_TEXT(cacheBoardPresentToStr, cacheBoardPresentEnum), 1, "Yes"},
        {KA_TEXT(cacheBoardPresentToStr, cacheBoardPresentEnum), 9, "illegal cache board present value"},
        {KA_TEXT(cacheHasBatteryToStr, cacheHasBatteryEnum), 2, "No"},
        {KA_TEXT(cacheHasBatteryToStr, cacheHasBatteryEnum), 4, "illegal cache has battery value"},
        {KA_TEXT(batteryStatusToStr, batteryStatusEnum), 3, "Not Fully Charged"},
        {KA_TEXT(batteryStatusToStr, batteryStatusEnum), 5, "illegal battery status value"},
        {KA_TEXT(cacheBackupPowerSourceToStr, cacheBackupPowerSourceEnum), 2, "Accelerator Capacitor"},
        {KA_TEXT(cacheBackupPowerSourceToStr, cacheBackupPowerSourceEnum), 4,
         "illegal cache backup power source value"},
        {KA_TEXT(rebuildPriorityToStr, rebuildPriorityEnum), 3, "High"},
        {KA_TEXT(rebuildPriorityToStr, rebuildPriorityEnum), 4, "Not Available"},
        {KA_TEXT(rebuildPriorityToStr, rebuildPriorityEnum), 5, "Medium High"},
        {KA_TEXT(rebuildPriorityToStr, rebuildPriorityEnum), 6, "illegal rebuild priority value"},
        {KA_TEXT(rebuildPriorityToStr, rebuildPriorityEnum), -1, "illegal rebuild priority value"},
        {KA_TEXT(expandPriorityToStr, expandPriorityEnum), 4, "Not Available"},
        {KA_TEXT(expandPriorityToStr, expandPriorityEnum), 5, "illegal expand priority value"},
        {KA_TEXT(cacheStatusToStr, cacheStatusEnum), 2, "Temporarily Disabled"},
        {KA_TEXT(cacheStatusToStr, cacheStatusEnum), 5, "illegal cache status value"},
        {KA_TEXT(readCacheStatusToStr, readCacheStatusEnum), 0, "UnKnown"},
        {KA_TEXT(readCacheStatusToStr, readCacheStatusEnum), 2, "Read Allocation Error"},
        {KA_TEXT(readCacheStatusToStr, readCacheStatusEnum), 3, "illegal read cache status value"},
        {KA_TEXT(cacheStateToStr, cacheStateEnum), 0, "None"},
        {KA_TEXT(cacheStateToStr, cacheStateEnum), 7, "Requires Reboot To EnableCache"},
        {KA_TEXT(cacheStateToStr, cacheStateEnum), 17,
         "Capacitor-Based Cache Module Backup Operation Failed"},
        {KA_TEXT(cacheStateToStr, cacheStateEnum), 33,
         "Cache Disabled Cache Module Not Supported By Firmware"},
        {KA_TEXT(cacheStateToStr, cacheStateEnum), 34, "illegal cache state value"},
        {KA_TEXT(cacheOperationalStatusToStr, cacheOperationalStatusEnum), 4, "Error"},
        {KA_TEXT(cacheOperationalStatusToStr, cacheOperationalStatusEnum), 5, "illegal cache state value"},
        {KA_TEXT(EncryptionStatusToStr, EncryptionStatusEnum), 0, "UnKnown"},
        {KA_TEXT(EncryptionStatusToStr, EncryptionStatusEnum), 4, "Enable Remote Key Manager Mode"},
        {KA_TEXT(EncryptionStatusToStr, EncryptionStatusEnum), 5, "illegal encryption state value"},
        {KA_TEXT(EncryptionSelfTestStatusToStr, EncryptSelfTestStatusEnum), 0, "UnKnown"},
        {KA_TEXT(EncryptionSelfTestStatusToStr, EncryptSelfTestStatusEnum), 2, "Pass"},
        {KA_TEXT(EncryptionSelfTestStatusToStr, EncryptSelfTestStatusEnum), 4,
         "illegal encryption state value"},
        {KA_TEXT(EncryptionCSPNvramStatusToStr, EncryptCSPNvramStatusEnum), 1, "OK"},
        {KA_TEXT(EncryptionCSPNvramStatusToStr, EncryptCSPNvramStatusEnum), 3, "Detective Failed"},
        {KA_TEXT(EncryptionCSPNvramStatusToStr, EncryptCSPNvramStatusEnum), 4,
         "illegal encryption state value"},
        {KA_TEXT(EncryptCntlrPwdSetStatusToStr, EncryptCntlrPwdSetStatusEnum), 0, "Unknown"},
        {KA_TEXT(EncryptCntlrPwdSetStatusToStr, EncryptCntlrPwdSetStatusEnum), 2, "True"},
        {KA_TEXT(EncryptCryptoOfficerPwdSetStatusToStr, EncryptCryptoOfficerPwdSetStatusEnum), 3, "False"},
        {KA_TEXT(EncryptedCntlrPwdAvailStatusToStr, EncryptedCntlrPwdAvailStatusEnum), 2, "Password Missing"},
        {KA_TEXT(EncryptedCntlrPwdAvailStatusToStr, EncryptedCntlrPwdAvailStatusEnum), 3, "Password Active"},
        {KA_TEXT(EncryptFWLockStatusToStr, EncryptFWLockStatusEnum), 1, "Other"},
        {KA_TEXT(UnencryptLDCreationPolicyToStr, UnencryptLDCreationPolicyEnum), 2, "True"},
        {KA_TEXT(EncryptLDCreationPolicyToStr, EncryptLDCreationPolicyEnum), 3, "False"},
        {KA_TEXT(EncryptLDCreationPolicyToStr, EncryptLDCreationPolicyEnum), 4,
         "illegal encryption state value"},
        {KA_TEXT(EncryptFWLockStatusToStr, EncryptFWLockStatusEnum), -3, "illegal encryption state value"},
    };
    // All rows fail at this one line, so the message adds the function and value; the loop goes on
    // after a failed row.
    for (const TextCase& c : cases)
        EXPECT_STREQ(c.text(c.value), c.expected) << c.function << "(" << c.value << ")";
}

#undef KA_TEXT

// `apply` alters a default record and `mask` is the exact result expected from comparing it with
// an untouched one.
struct MaskCase {
    const char* change;
    std::function<void(KelvoArrayControllerData&)> apply;
    unsigned int mask;
};

// Comparing the whole mask for equality checks two things at once: the expected bit is set, and no
// other bit comes with it.
TEST(KelvoArrayControllerData, EachComparedFieldSetsItsBitAndTheOthersNone) {
    // A default record has an empty device node, so this address is sure to differ from it.
    KelvoArrayControllerAddress otherNode;
    otherNode.set_device_node("/dev/tvxss/c1d0");
    // The first two rows each hold the other argument of setInstanceID at its default, which
    // separates bit 0x1 from bit 0x8. The serial row changes the number of blanks alone: the
    // getter would return "notset" for both records, yet 0x4 is expected, so compare works on the
    // stored text. Internal and external ports share bit 0x400000, so the mask cannot tell which
    // of them changed.
    const MaskCase cases[] = {
        {"instance id",
         [&](KelvoArrayControllerData& r) { r.setInstanceID(1, KelvoArrayControllerAddress()); }, 0x1},
        {"address", [&](KelvoArrayControllerData& r) { r.setInstanceID(0, otherNode); }, 0x8},
        {"slot byte",
         [](KelvoArrayControllerData& r) {
             // Starting from the null location and changing byte 2 alone shows that this byte is
             // enough to raise 0x2.
             physloc_t l = BMC_physloc_NULL;
             l.byte[2] = 4;
             r.setPhysloc(l);
         },
         0x2},
        {"another location byte",
         [](KelvoArrayControllerData& r) {
             // The kind byte and byte 7 change but the slot byte does not, and the mask stays 0.
             // The comparison therefore looks at the raw byte and not at getPCISlotNumber, which
             // would go from -1 to a slot number here.
             physloc_t l = BMC_physloc_NULL;
             l.byte[0] = 0x85;
             l.byte[7] = 1;
             r.setPhysloc(l);
         },
         0},
        {"serial blanks only", [](KelvoArrayControllerData& r) { r.setControllerSerialNumber("not  set"); },
         0x4},
        {"type", [](KelvoArrayControllerData& r) { r.setControllerType(KA_CONTROLLER_TYPE_SAS); }, 0x10},
        {"operational status",
         [](KelvoArrayControllerData& r) { r.setControllerOperationalStatus(KA_OPSTATUS_OK); }, 0x20},
        {"firmware", [](KelvoArrayControllerData& r) { r.setFWVersion("3.22"); }, 0x40},
        {"manufacturer", [](KelvoArrayControllerData& r) { r.setManufacturer("QZ      "); }, 0x80},
        {"model", [](KelvoArrayControllerData& r) { r.setModel("Kelvo Array KA214i Mk9"); }, 0x100},
        {"dpv", [](KelvoArrayControllerData& r) { r.setDPVSupportedType(KA_DPV_NO); }, 0x200},
        {"battery", [](KelvoArrayControllerData& r) { r.setBatteryStatus(KA_BATTERY_FAILED); }, 0x400},
        {"cache board", [](KelvoArrayControllerData& r) { r.setCacheBoardPresent(KA_CACHE_BOARD_YES); },
         0x800},
        {"cache battery", [](KelvoArrayControllerData& r) { r.setCacheHasBattery(KA_CACHE_BATTERY_YES); },
         0x1000},
        {"cache state", [](KelvoArrayControllerData& r) { r.setCacheState(KA_CACHE_STATE_OK); }, 0x2000},
        {"parity read errors", [](KelvoArrayControllerData& r) { r.setCacheParityReadErrors(1); }, 0x4000},
        {"parity write errors", [](KelvoArrayControllerData& r) { r.setCacheParityWriteErrors(1); }, 0x8000},
        {"read percent", [](KelvoArrayControllerData& r) { r.setCacheReadPercent(10); }, 0x10000},
        {"write percent", [](KelvoArrayControllerData& r) { r.setCacheWritePercent(90); }, 0x20000},
        {"cache serial", [](KelvoArrayControllerData& r) { r.setCacheSerialNumber("KQC"); }, 0x40000},
        {"cache size", [](KelvoArrayControllerData& r) { r.setCacheSizeInBytes(1u << 30); }, 0x80000},
        {"rebuild priority",
         [](KelvoArrayControllerData& r) { r.setRebuildPriority(KA_REBUILD_PRIORITY_HIGH); }, 0x100000},
        {"expand priority", [](KelvoArrayControllerData& r) { r.setExpandPriority(KA_EXPAND_PRIORITY_LOW); },
         0x200000},
        {"internal ports", [](KelvoArrayControllerData& r) { r.setNumberOfSASInternalPorts(2); }, 0x400000},
        {"external ports", [](KelvoArrayControllerData& r) { r.setNumberOfSASExternalPorts(1); }, 0x400000},
        {"cache status and buses",
         [](KelvoArrayControllerData& r) {
             // Two changes in one row show that bits combine: 0x1800000 is 0x800000 plus
             // 0x1000000. The row does not say which setter owns which bit.
             r.setCacheStatus(KA_CACHE_STATUS_OK);
             r.setNumberOfSCSIBuses(2);
         },
         0x1800000},
        {"self test", [](KelvoArrayControllerData& r) { r.setEncryptionSelfTestStatus(KA_SELF_TEST_FAILED); },
         0x2000000},
        {"csp nvram", [](KelvoArrayControllerData& r) { r.setEncryptionCSPNvramStatus(KA_CSP_NVRAM_FAILED); },
         0x4000000},
        {"fields outside the mask",
         [](KelvoArrayControllerData& r) {
             // These fields are set together and must leave the mask at 0. Code that waits for a
             // nonzero mask will not notice a change in controller status, temperatures, driver,
             // PCI data or the other values here, and has to compare them itself. A field added to
             // the mask must move from this row to one of its own.
             r.setControllerStatus(KA_CONTROLLER_STATUS_ERROR);
             r.setCacheBackupPowerSource(KA_BACKUP_POWER_CAPACITOR);
             r.setReadCacheStatus(KA_READ_CACHE_OK);
             r.setControllerTemperature(70);
             r.setCacheModuleTemperature(60);
             r.setSuperCapTemperature(50);
             r.setSplitReadSize(1);
             r.setSplitWriteSize(2);
             r.setCacheSizeTotal(3);
             r.setExtendedCacheSizeTotal(4);
             r.setDriverName("tvxss");
             r.setDriverVersion("1.0");
             r.setPCIInfo(KelvoArrayControllerPCIInfo{1, 2, 3, 4, 5});
             r.setKAPorts({"1I"});
             // The initialiser names the first entry; the other seven become zero, which is also
             // their default.
             const EncryptionStatusEnum e[8] = {KA_ENCRYPTION_NOT_ENABLED};
             r.setEncryptionStatus(e);
             r.setEncryptCntlrPwdSetStatus(KA_CNTLR_PWD_SET_TRUE);
             r.setEncryptCryptoOfficerPwdSetStatus(KA_CRYPTO_OFFICER_PWD_SET_TRUE);
             r.setEncryptedCntlrPwdAvailStatus(KA_CNTLR_PWD_ACTIVE);
             r.setEncryptFWLockStatus(KA_FW_LOCK_TRUE);
             r.setUnencryptLDCreationPolicy(KA_UNENCRYPTED_LD_POLICY_TRUE);
             r.setEncryptLDCreationPolicy(KA_ENCRYPTED_LD_POLICY_TRUE);
             r.setCacheOperationalStatus(KA_CACHE_OPSTATUS_ERROR);
             // The flags start out false, so setting them to true is a real change that compare
             // must ignore.
             r.setHBAModeSupported(true);
             r.setHBAModeEnabled(true);
             r.setSanitizeEraseSupported(true);
             r.setSplitCacheSupported(true);
         },
         0},
    };
    for (const MaskCase& c : cases) {
        // Both records are built afresh for each row, so one row's change cannot leak into the
        // next one's mask.
        const KelvoArrayControllerData base;
        KelvoArrayControllerData changed;
        c.apply(changed);
        // The comparison is made in both directions because the mask must not depend on which
        // record is the older one.
        EXPECT_EQ(changed.compare(base), c.mask) << c.change;
        EXPECT_EQ(base.compare(changed), c.mask) << c.change;
    }
}

// Checks which constructors write a log line and under which source, by counting the captured
// lines.
TEST(KelvoArrayControllerData, TheLoggerConstructorLogsUnderTheClassSource) {
    // Created before the records so that it is already in place when their constructors log.
    LogCapture capture;
    // The record appends ":" and its class name to this source, which gives the
    // "provider:KelvoArrayControllerData" counted below.
    Logger logger("provider");
    {
        // The inner block ends both records before the counts are taken; otherwise their dxtor()
        // lines would not have been written yet.
        KelvoArrayControllerData r(logger);
        const KelvoArrayControllerData copy(r);  // the copy carries the logger
    }
    // Two records were made but one cxtor() line is expected, because copying logs nothing. Both
    // log their end under the same source, hence two dxtor() lines, so the two counts do not
    // balance when records are copied.
    EXPECT_EQ(capture.count("cxtor()", "provider:KelvoArrayControllerData"), 1u);
    EXPECT_EQ(capture.count("dxtor()", "provider:KelvoArrayControllerData"), 2u);
    { KelvoArrayControllerData plain; }
    // No source is named here, so the count is not tied to the "provider" records.
    EXPECT_EQ(capture.count("cxtor()"), 1u);  // the default constructor does not log it
}

}  // namespace
