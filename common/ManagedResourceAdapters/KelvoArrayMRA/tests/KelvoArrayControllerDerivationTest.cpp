// The controller record derived from a page's buffers, rule by rule, on
// buffers built byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "KelvoArrayControllerDerivation.h"
#include "TempServer.h"
#include "VRKPhysloc.h"

namespace {

// The standard server, whose PCI inventory places the controller.
class KelvoArrayControllerDerivation : public ::testing::Test {
protected:
    // _server is a member, so it is built before this body runs and destroyed after the destructor
    // body. The PCI location data is therefore opened and closed while the server is up, and a
    // slot lookup in a test has an inventory to read.
    KelvoArrayControllerDerivation() { VRK::VRKPhysloc::init(VRK::VRKPhysloc::PHYSLOC_PCI); }
    ~KelvoArrayControllerDerivation() override { VRK::VRKPhysloc::close(VRK::VRKPhysloc::PHYSLOC_PCI); }
    vrksim::TempServer _server{std::string(VRK_SOURCE_DIR) + "/sim/servers/standard"};
};

// Writes low byte first, whatever the host's own byte order. put16(b, 42, 0x8000) leaves 0x00 at
// 42 and 0x80 at 43. The caller must keep at + 1 inside the buffer.
void put16(std::uint8_t* b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The same low-byte-first layout over four bytes: 0x33541EF7 at offset 26 becomes F7 1E 54 33 in
// bytes 26 to 29. The shift is made on the unsigned value, so the top bit is not smeared when a
// flag such as 0x80000000 is written.
void put32(std::uint8_t* b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A healthy cache with one charged battery, on the board with two internal
// ports and one external port.
KelvoArrayControllerSources sources() {
    // The braces value-initialise the structure, so a field that is not set below reads as zero.
    // The cases rely on this: a row states only the bytes that differ from the healthy controller.
    KelvoArrayControllerSources s{};
    std::memcpy(s.identify.bytes + 5, "3.22", 4);
    // The board id goes into the identify buffer and again into the PCI record below. The
    // unknown-board check changes only the identify copy, and the model still becomes unknown, so
    // this copy is the one that selects the board.
    put32(s.identify.bytes, 26, 0x33541EF7u);
    put32(s.cacheStatus.bytes, 32, 0x1);  // enabled
    put16(s.cacheStatus.bytes, 40, 1);    // one battery
    // Offset 42 is a bit map with one bit for each charged battery, not a count. One battery gives
    // 1, and four charged batteries give 0xF.
    put16(s.cacheStatus.bytes, 42, 1);    // charged
    // Eight bytes are copied without a terminator, and the padding blanks are part of the expected
    // manufacturer text.
    std::memcpy(s.inquiry + 8, "QZ      ", 8);
    std::memcpy(s.subsystem.bytes + 44, "KQA90T3151", 10);
    // The order after the board id is domain, bus, device, function. This is 0000:03:00.0, the
    // address the serial fallback and the slot lookup use.
    s.pci = KelvoArrayControllerPCIInfo{0x33541EF7u, 0, 3, 0, 0};
    return s;
}

// Starts from a new record on each call, so a value can come only from the sources or from the
// record's defaults. Tests of values that survive a second derivation call
// deriveKelvoArrayControllerData themselves on a record they keep.
KelvoArrayControllerData derive(const KelvoArrayControllerSources& s) {
    KelvoArrayControllerData r;
    deriveKelvoArrayControllerData(s, r);
    return r;
}

// T is deduced from the getter's output parameter, so one helper serves texts, numbers, enums and
// lists. The value starts empty or zero and the getter's return code is dropped, so a getter that
// writes nothing shows up as zero or an empty text.
template <typename T>
T get(const KelvoArrayControllerData& r, int (KelvoArrayControllerData::*getter)(T&) const) {
    T value{};
    (r.*getter)(value);
    return value;
}

using D = KelvoArrayControllerData;

TEST_F(KelvoArrayControllerDerivation, IdentityPortsAndTexts) {
    KelvoArrayControllerSources s = sources();
    s.driverName = "tvxss";
    s.driverVersion = "6.4.12-1vrk";
    // The two port counts, internal then external. With the known board they go with the names 1I,
    // 2I and 1E; the unknown board below keeps these same bytes and still has an empty port list.
    s.subsystem.bytes[492] = 2;
    s.subsystem.bytes[493] = 1;
    s.subsystem.bytes[1184] = 51;
    // A bus count of 4 is planted although the controller type is SAS, so the expected 0 buses
    // shows that the byte is ignored and not merely absent.
    s.identify.bytes[44] = 4;  // buses count only on a parallel controller
    const D r = derive(s);
    EXPECT_EQ(get(r, &D::getModel), "Kelvo Array KA214i Mk9");
    EXPECT_EQ(get(r, &D::getFWVersion), "3.22");
    EXPECT_EQ(get(r, &D::getManufacturer), "QZ      ");
    EXPECT_EQ(get(r, &D::getControllerType), KA_CONTROLLER_TYPE_SAS);
    EXPECT_EQ(get(r, &D::getKAPorts), (std::vector<std::string>{"1I", "2I", "1E"}));
    EXPECT_EQ(get(r, &D::getNumberOfSASInternalPorts), 2);
    EXPECT_EQ(get(r, &D::getNumberOfSASExternalPorts), 1);
    EXPECT_EQ(get(r, &D::getNumberOfSCSIBuses), 0);
    EXPECT_EQ(get(r, &D::getControllerTemperature), 51);
    EXPECT_EQ(get(r, &D::getDriverName), "tvxss");
    EXPECT_EQ(get(r, &D::getDriverVersion), "6.4.12-1vrk");
    EXPECT_EQ(get(r, &D::getPCIInfo).bus, 3);
    std::string serial;
    r.getControllerSerialNumber(serial);
    EXPECT_EQ(serial, "KQA90T3151");
    int slot = -2;
    r.getPCISlotNumber(slot);
    EXPECT_NE(slot, -1);  // the standard server's inventory places 03:00.0

    // An unknown board: type 0, no ports, the table's terminator text.
    put32(s.identify.bytes, 26, 0x12345678u);
    // With all 32 serial bytes zero there is no serial to take, and a text built from the PCI
    // address stands in for it.
    std::memset(s.subsystem.bytes + 44, 0, 32);
    const D unknown = derive(s);
    EXPECT_EQ(get(unknown, &D::getModel), "Unknown Kelvo Array");
    EXPECT_TRUE(get(unknown, &D::getKAPorts).empty());
    unknown.getControllerSerialNumber(serial);
    EXPECT_EQ(serial, "NoSerialNum0000030000");
    // The fallback is NoSerialNum, then the domain in four hex digits and the bus, device and
    // function in two each, lower case and zero-padded: abcd, 81, 1f, 07. The board id, here 1, is
    // not part of it.
    s.pci = KelvoArrayControllerPCIInfo{1, 0xABCD, 0x81, 0x1F, 7};
    derive(s).getControllerSerialNumber(serial);
    EXPECT_EQ(serial, "NoSerialNumabcd811f07");
    // A serial of all 32 characters is taken whole.
    std::memset(s.subsystem.bytes + 44, 'S', 32);
    // The cache serial starts at 76, directly after the 32 bytes at 44, so no zero byte separates
    // the two. A read that stopped only at a zero would run from the S characters into the C
    // characters; the length limit has to end it.
    std::memset(s.subsystem.bytes + 76, 'C', 32);
    const D full = derive(s);
    full.getControllerSerialNumber(serial);
    EXPECT_EQ(serial, std::string(32, 'S'));
    EXPECT_EQ(get(full, &D::getCacheSerialNumber), std::string(32, 'C'));
}

// One row of a rule table: change edits a healthy set of sources, and check looks at the record
// derived from the result. The text names the row when an expectation fails.
struct Case {
    const char* what;
    std::function<void(KelvoArrayControllerSources&)> change;
    std::function<void(const D&)> check;
};

TEST_F(KelvoArrayControllerDerivation, CacheBatteryAndStatusRules) {
    // Some rows work as groups. The last three cover byte 117 of the identify buffer, where bit 7
    // says whether bit 6 means anything: 0xC0 is yes, 0x80 is no, and 0x40 alone is not
    // applicable.
    const Case cases[] = {
        {"no cache module", [](KelvoArrayControllerSources& s) { s.cacheStatus.bytes[8] = 1; },
         [](const D& r) {
             // Byte 8 overrides the rest of the buffer. The enabled bit, the battery count and the
             // charged map still describe a healthy cache here, yet neither the cache nor the
             // battery is reported.
             EXPECT_EQ(get(r, &D::getCacheStatus), KA_CACHE_STATUS_NOT_CONFIGURED);
             EXPECT_EQ(get(r, &D::getCacheHasBattery), KA_CACHE_BATTERY_UNKNOWN);
             EXPECT_EQ(get(r, &D::getBatteryStatus), KA_BATTERY_NOT_PRESENT);
         }},
        {"no status bit", [](KelvoArrayControllerSources& s) { put32(s.cacheStatus.bytes, 32, 0); },
         [](const D& r) { EXPECT_EQ(get(r, &D::getCacheStatus), KA_CACHE_STATUS_NOT_CONFIGURED); }},
        {"temporarily disabled", [](KelvoArrayControllerSources& s) { put32(s.cacheStatus.bytes, 32, 0x6); },
         [](const D& r) {
             // 0x6 sets bits 1 and 2 together, and bit 1 decides: the disablement counts as
             // temporary and the controller is only degraded. The next row has bit 2 alone, which
             // is permanent and an error.
             EXPECT_EQ(get(r, &D::getCacheStatus), KA_CACHE_STATUS_TEMPORARILY_DISABLED);
             EXPECT_EQ(get(r, &D::getControllerOperationalStatus), KA_OPSTATUS_DEGRADED);
         }},
        {"permanently disabled", [](KelvoArrayControllerSources& s) { put32(s.cacheStatus.bytes, 32, 0x4); },
         [](const D& r) {
             EXPECT_EQ(get(r, &D::getCacheStatus), KA_CACHE_STATUS_PERMANENTLY_DISABLED);
             EXPECT_EQ(get(r, &D::getControllerOperationalStatus), KA_OPSTATUS_ERROR);
         }},
        {"no battery", [](KelvoArrayControllerSources& s) { put16(s.cacheStatus.bytes, 40, 0); },
         [](const D& r) {
             // Only the count is cleared, and the charged map still has bit 0 set. A count of zero
             // must settle the matter before the map is looked at, and it also leaves no backup
             // power source.
             EXPECT_EQ(get(r, &D::getCacheHasBattery), KA_CACHE_BATTERY_NO);
             EXPECT_EQ(get(r, &D::getBatteryStatus), KA_BATTERY_NOT_PRESENT);
             EXPECT_EQ(get(r, &D::getCacheBackupPowerSource), KA_BACKUP_POWER_NA);
         }},
        {"battery state 3", [](KelvoArrayControllerSources& s) { s.cacheStatus.bytes[256] = 3; },
         [](const D& r) { EXPECT_EQ(get(r, &D::getBatteryStatus), KA_BATTERY_UNKNOWN); }},
        {"battery state 1, none charged",
         [](KelvoArrayControllerSources& s) {
             // State 1 does not decide alone. With no charged bit the battery has failed, while
             // the next row, with the same state but charged batteries, comes out as unknown.
             s.cacheStatus.bytes[256] = 1;
             put16(s.cacheStatus.bytes, 42, 0);
         },
         [](const D& r) { EXPECT_EQ(get(r, &D::getBatteryStatus), KA_BATTERY_FAILED); }},
        {"battery state 1, charged and one failed",
         [](KelvoArrayControllerSources& s) {
             // Four batteries, all charged by 0xF, and one failed by the map at offset 208. One of
             // four is 25 %, which is not enough to report a failure.
             s.cacheStatus.bytes[256] = 1;
             put16(s.cacheStatus.bytes, 40, 4);
             put16(s.cacheStatus.bytes, 42, 0xF);
             put16(s.cacheStatus.bytes, 208, 0x1);
         },
         [](const D& r) { EXPECT_EQ(get(r, &D::getBatteryStatus), KA_BATTERY_UNKNOWN); }},  // 25 %: on to 6
        {"two of four failed",
         [](KelvoArrayControllerSources& s) {
             // The state byte stays 0 here. Two failed bits of four make 50 %, and that outweighs
             // a charged map in which all four bits are set.
             put16(s.cacheStatus.bytes, 40, 4);
             put16(s.cacheStatus.bytes, 42, 0xF);
             put16(s.cacheStatus.bytes, 208, 0x3);
         },
         [](const D& r) {
             EXPECT_EQ(get(r, &D::getBatteryStatus), KA_BATTERY_FAILED);
             EXPECT_EQ(get(r, &D::getControllerOperationalStatus), KA_OPSTATUS_ERROR);
         }},
        {"three of four charged is enough",
         [](KelvoArrayControllerSources& s) {
             // 0x7 has three bits set, so 75 % are charged and the battery is fine. The next row
             // has two of four, 50 %, and is not fully charged. The limit lies between these two
             // shares.
             put16(s.cacheStatus.bytes, 40, 4);
             put16(s.cacheStatus.bytes, 42, 0x7);
         },
         [](const D& r) { EXPECT_EQ(get(r, &D::getBatteryStatus), KA_BATTERY_OK); }},
        {"two of four charged",
         [](KelvoArrayControllerSources& s) {
             put16(s.cacheStatus.bytes, 40, 4);
             put16(s.cacheStatus.bytes, 42, 0x3);
         },
         [](const D& r) {
             EXPECT_EQ(get(r, &D::getBatteryStatus), KA_BATTERY_NOT_FULLY_CHARGED);
             EXPECT_EQ(get(r, &D::getControllerOperationalStatus), KA_OPSTATUS_DEGRADED);
         }},
        {"bit 15 of the charged map is not counted",
         [](KelvoArrayControllerSources& s) { put16(s.cacheStatus.bytes, 42, 0x8000); },
         [](const D& r) { EXPECT_EQ(get(r, &D::getBatteryStatus), KA_BATTERY_NOT_FULLY_CHARGED); }},
        {"a capacitor-backed cache",
         [](KelvoArrayControllerSources& s) {
             // Bit 31 here says the controller supports a capacitor, and bit 16 of the cache
             // status, the upper part of 0x10001, says one is there. The support bit alone is not
             // enough: the next row leaves out bit 16 and gets a battery.
             put32(s.identify.bytes, 184, 0x80000000u);
             put32(s.cacheStatus.bytes, 32, 0x10001);
         },
         [](const D& r) { EXPECT_EQ(get(r, &D::getCacheBackupPowerSource), KA_BACKUP_POWER_CAPACITOR); }},
        {"capacitor support without a capacitor",
         [](KelvoArrayControllerSources& s) { put32(s.identify.bytes, 184, 0x80000000u); },
         [](const D& r) { EXPECT_EQ(get(r, &D::getCacheBackupPowerSource), KA_BACKUP_POWER_BATTERY); }},
        {"state code 24, disabled",
         [](KelvoArrayControllerSources& s) {
             // The code at offset 36 is read because bit 0 is clear. It is translated and not
             // copied: code 24 becomes state 33, and code 40 in the next row becomes state 8. The
             // state also sets the severity, an error for 33 and degraded for 8.
             put32(s.cacheStatus.bytes, 32, 0x2);
             put16(s.cacheStatus.bytes, 36, 24);
         },
         [](const D& r) {
             EXPECT_EQ(get(r, &D::getCacheState), 33);
             EXPECT_EQ(get(r, &D::getCacheOperationalStatus), KA_CACHE_OPSTATUS_ERROR);
             EXPECT_EQ(get(r, &D::getControllerOperationalStatus), KA_OPSTATUS_ERROR);
         }},
        {"state code 0 and code 40",
         [](KelvoArrayControllerSources& s) {
             put32(s.cacheStatus.bytes, 32, 0x4);
             put16(s.cacheStatus.bytes, 36, 40);
         },
         [](const D& r) {
             EXPECT_EQ(get(r, &D::getCacheState), 8);
             EXPECT_EQ(get(r, &D::getCacheOperationalStatus), KA_CACHE_OPSTATUS_DEGRADED);
         }},
        {"a code is not read while enabled",
         [](KelvoArrayControllerSources& s) {
             // 0x3 has both the enabled bit and the temporarily disabled bit. Bit 0 wins, so code
             // 17 is ignored and the state is 1.
             put32(s.cacheStatus.bytes, 32, 0x3);
             put16(s.cacheStatus.bytes, 36, 17);
         },
         [](const D& r) {
             EXPECT_EQ(get(r, &D::getCacheState), 1);
             EXPECT_EQ(get(r, &D::getCacheOperationalStatus), KA_CACHE_OPSTATUS_OK);
             EXPECT_EQ(get(r, &D::getCacheStatus), KA_CACHE_STATUS_OK);  // bit 0 decides
             EXPECT_EQ(get(r, &D::getControllerOperationalStatus), KA_OPSTATUS_OK);
         }},
        {"the overriding bits, last one wins",
         [](KelvoArrayControllerSources& s) {
             // Unlike the row before, being enabled does not settle the state here: the further
             // bits replace state 1, and each later one replaces the earlier, which ends at 13.
             put32(s.cacheStatus.bytes, 32, 0x1 | 0x8 | 0x10 | 0x800);
             s.cacheStatus.bytes[8] = 0;
         },
         [](const D& r) { EXPECT_EQ(get(r, &D::getCacheState), 13); }},
        {"firmware cannot drive the module",
         [](KelvoArrayControllerSources& s) { put32(s.identify.bytes, 268, 0x8000000u); },
         [](const D& r) {
             // Bit 27 of the identify flags at 268 replaces the state although the cache status
             // still says enabled.
             EXPECT_EQ(get(r, &D::getCacheState), 32);
             EXPECT_EQ(get(r, &D::getCacheOperationalStatus), KA_CACHE_OPSTATUS_DEGRADED);
         }},
        {"split cache, sizes at and over 4095 MiB",
         [](KelvoArrayControllerSources& s) {
             // Bit 13 announces the split cache, and only with it are the read and write sizes at
             // offsets 4 and 6 taken. The next row sets a read size without this bit and expects
             // 0.
             put32(s.identify.bytes, 268, 0x2000u);
             put16(s.cacheStatus.bytes, 38, 4095);
             put16(s.cacheStatus.bytes, 222, 4096);
             put16(s.cacheStatus.bytes, 4, 204);
             put16(s.cacheStatus.bytes, 6, 1844);
         },
         [](const D& r) {
             EXPECT_TRUE(r.checkSplitCacheSupported());
             // 4095 MiB is 4293918720 bytes, the largest whole MiB count that fits in 32 bits.
             // 4096 MiB is exactly 4294967296, one too many, so that size is expected only in the
             // 64-bit extended total.
             EXPECT_EQ(get(r, &D::getCacheSizeTotal), 4095u * 1048576u);
             EXPECT_EQ(get(r, &D::getCacheSizeInBytes), 0u);  // left as it was
             EXPECT_EQ(get(r, &D::getExtendedCacheSizeTotal), 4096ULL * 1048576ULL);
             EXPECT_EQ(get(r, &D::getSplitReadSize), 204u);
             EXPECT_EQ(get(r, &D::getSplitWriteSize), 1844u);
             EXPECT_EQ(get(r, &D::getReadCacheStatus), KA_READ_CACHE_OK);
         }},
        {"no split cache: the split fields are not read",
         [](KelvoArrayControllerSources& s) { put16(s.cacheStatus.bytes, 4, 204); },
         [](const D& r) {
             EXPECT_EQ(get(r, &D::getSplitReadSize), 0u);
             EXPECT_EQ(get(r, &D::getReadCacheStatus), KA_READ_CACHE_UNKNOWN);
         }},
        {"a read allocation error",
         [](KelvoArrayControllerSources& s) { put32(s.identify.bytes, 268, 0x4002000u); },
         [](const D& r) { EXPECT_EQ(get(r, &D::getReadCacheStatus), KA_READ_CACHE_ALLOCATION_ERROR); }},
        {"percents of 0xFF",
         [](KelvoArrayControllerSources& s) {
             s.cacheStatus.bytes[224] = 0xFF;
             s.cacheStatus.bytes[225] = 90;
             s.cacheStatus.bytes[210] = 1;
         },
         [](const D& r) {
             // 0xFF is not a percentage and is reported as 0, while the 90 in the neighbouring
             // byte passes through unchanged.
             EXPECT_EQ(get(r, &D::getCacheReadPercent), 0);
             EXPECT_EQ(get(r, &D::getCacheWritePercent), 90);
             EXPECT_EQ(get(r, &D::getCacheBoardPresent), KA_CACHE_BOARD_YES);
         }},
        {"dual parity bits", [](KelvoArrayControllerSources& s) { s.identify.bytes[117] = 0xC0; },
         [](const D& r) { EXPECT_EQ(get(r, &D::getDPVSupportedType), KA_DPV_YES); }},
        {"dual parity without bit 7", [](KelvoArrayControllerSources& s) { s.identify.bytes[117] = 0x40; },
         [](const D& r) { EXPECT_EQ(get(r, &D::getDPVSupportedType), KA_DPV_NA); }},
        {"no dual parity", [](KelvoArrayControllerSources& s) { s.identify.bytes[117] = 0x80; },
         [](const D& r) { EXPECT_EQ(get(r, &D::getDPVSupportedType), KA_DPV_NO); }},
    };
    // Each row gets its own sources and record, so rows can be added, removed or reordered without
    // affecting one another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelvoArrayControllerSources s = sources();
        c.change(s);
        c.check(derive(s));
    }
}

TEST_F(KelvoArrayControllerDerivation, PrioritiesModesAndEncryption) {
    // The value goes into both priority bytes, and scale stands for bit 29 of the identify flags
    // at 268. Without it, 0 gives 1, 1 to 117 give 2, and 118 gives 3. With it only the rebuild
    // column changes: 64 gives 1, 65 to 75 give 2, and 76 to 117 give 5. The results are codes,
    // not ranks, as 5 lies between 2 and 3.
    struct Priority {
        std::uint8_t value;
        bool scale;
        int rebuild, expand;
    } priorities[] = {{0, false, 1, 1},  {1, false, 2, 2},  {117, false, 2, 2}, {118, false, 3, 3},
                      {64, true, 1, 2},  {65, true, 2, 2},  {75, true, 2, 2},   {76, true, 5, 2},
                      {117, true, 5, 2}, {118, true, 3, 3}, {0, true, 1, 1}};
    for (const Priority& p : priorities) {
        KelvoArrayControllerSources s = sources();
        s.parameters.bytes[14] = s.parameters.bytes[15] = p.value;
        if (p.scale) put32(s.identify.bytes, 268, 0x20000000u);
        const D r = derive(s);
        EXPECT_EQ(get(r, &D::getRebuildPriority), p.rebuild) << int(p.value) << " " << p.scale;
        EXPECT_EQ(get(r, &D::getExpandPriority), p.expand) << int(p.value);
    }

    // HBA mode, sanitize: flags that a later refresh never clears.
    KelvoArrayControllerSources s = sources();
    // Three flags from three places: bit 25 at identify offset 184, bit 3 of parameter byte 123,
    // and bit 11 at identify offset 286.
    put32(s.identify.bytes, 184, 0x2000000u);
    s.parameters.bytes[123] = 0x08;
    put32(s.identify.bytes, 286, 0x800u);
    D r;
    deriveKelvoArrayControllerData(s, r);
    EXPECT_TRUE(r.checkHBAModeSupported() && r.checkHBAModeEnabled() && r.checkSanitizeEraseSupported());
    // The same record is derived again from sources that have none of the three bits. A caller
    // that needs the flags cleared has to start from a new record.
    deriveKelvoArrayControllerData(sources(), r);
    EXPECT_TRUE(r.checkHBAModeSupported() && r.checkHBAModeEnabled() && r.checkSanitizeEraseSupported());

    // Encryption, only with its support bit; without it the earlier values stay.
    struct Encryption {
        // The flags go to identify offset 282, and the columns are the expected enum values. The
        // first row is the baseline with no flag set. Against it, the three bits of the third row
        // change self test, officer and lock, and the five bits of the last row change nvram,
        // available, unencrypted, encrypted and password.
        std::uint32_t flags;
        int first, second, selfTest, nvram, officer, lock, available, unencrypted, encrypted, password, op;
    } encryptions[] = {
        {0, 2, 4, 2, 1, 3, 3, 3, 3, 2, 3, KA_OPSTATUS_OK},
        {0x1 | 0x4, 3, 0, 2, 1, 3, 3, 3, 3, 2, 3, KA_OPSTATUS_OK},
        {0x8 | 0x800 | 0x4000, 2, 4, 3, 1, 2, 2, 3, 3, 2, 3, KA_OPSTATUS_ERROR},
        {0x10 | 0x40000 | 0x80000 | 0x1000000 | 0x2000000, 2, 4, 2, 3, 3, 3, 2, 2, 3, 2, KA_OPSTATUS_ERROR},
    };
    for (const Encryption& e : encryptions) {
        KelvoArrayControllerSources with = sources();
        // The support bit. Without it the flags at 282 are not applied, as the last part of this
        // test shows.
        with.identify.bytes[126] = 1;
        put32(with.identify.bytes, 282, e.flags);
        const D d = derive(with);
        // The array is not initialised here, so the zero expected in the third entry must come
        // from the getter. Statuses fill the list from the front: no flags give 2 and 4, while 0x5
        // gives 3 alone and a zero after it.
        EncryptionStatusEnum list[D::kEncryptionStatusCount];
        d.getEncryptionStatus(list);
        EXPECT_EQ(list[0], e.first) << std::hex << e.flags;
        EXPECT_EQ(list[1], e.second) << std::hex << e.flags;
        EXPECT_EQ(list[2], 0);
        EXPECT_EQ(get(d, &D::getEncryptionSelfTestStatus), e.selfTest);
        EXPECT_EQ(get(d, &D::getEncryptionCSPNvramStatus), e.nvram);
        EXPECT_EQ(get(d, &D::getEncryptCryptoOfficerPwdSetStatus), e.officer);
        EXPECT_EQ(get(d, &D::getEncryptFWLockStatus), e.lock);
        EXPECT_EQ(get(d, &D::getEncryptedCntlrPwdAvailStatus), e.available);
        EXPECT_EQ(get(d, &D::getUnencryptLDCreationPolicy), e.unencrypted);
        EXPECT_EQ(get(d, &D::getEncryptLDCreationPolicy), e.encrypted);
        EXPECT_EQ(get(d, &D::getEncryptCntlrPwdSetStatus), e.password);
        EXPECT_EQ(get(d, &D::getControllerOperationalStatus), e.op);
    }
    KelvoArrayControllerSources without = sources();
    // 0x8 and 0x10 are flags that changed the self test and the NVRAM status above. Byte 126 stays
    // 0 this time, so they must leave the values set beforehand alone.
    put32(without.identify.bytes, 282, 0x18);
    D kept;
    kept.setEncryptionSelfTestStatus(KA_SELF_TEST_FAILED);
    kept.setEncryptFWLockStatus(KA_FW_LOCK_TRUE);
    deriveKelvoArrayControllerData(without, kept);
    EXPECT_EQ(get(kept, &D::getEncryptionSelfTestStatus), KA_SELF_TEST_FAILED);
    EXPECT_EQ(get(kept, &D::getEncryptFWLockStatus), KA_FW_LOCK_TRUE);
    EXPECT_EQ(get(kept, &D::getControllerOperationalStatus), KA_OPSTATUS_ERROR);  // from the kept self test
}

}  // namespace
