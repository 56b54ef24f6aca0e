// Decoding of built images: bad entry points and tables give the scan's error
// codes and no elements; short structures give 0 or empty fields; nothing is
// read past a buffer (the suite runs under AddressSanitizer too).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace smbiostest;

namespace {

// Feeds hand-built images to SmBios and checks the return code, the decoded elements and the log.
// Each test takes an image from the SmBiosImage.h builders, often damages or patches some bytes,
// and passes it to Scanner::scan, then reads results through the getters. The image buffer is gone
// by then, so elements may not point into it. Bytes patched inside a finished entry point need
// both checksums redone, while changes made to the table before image() is called are covered by
// it. The capture comes first among the members so that it already exists when the reader is
// constructed and logs.
struct Scanner {
    LogCapture capture;
    Logger logger{std::string("Test")};
    SmBios smbios{logger};
    // Returns scanImage()'s code. An empty image is passed as a null pointer with size 0, the one
    // case in which there is no byte to point at.
    int scan(std::vector<std::uint8_t> img) {
        // A copy of exactly the image's size, so ASan sees any read past it.
        std::vector<std::uint8_t> exact(img.begin(), img.end());
        return smbios.scanImage(exact.empty() ? nullptr : exact.data(), exact.size());
    }
};

// One type 1 and one type 4 record: 55 + 56 bytes, and 117 with the 6-byte end record that table()
// adds by default.
std::vector<Structure> goodStructures() {
    return {systemRecord("Fam"), processorRecord("Proc 1", true, 0x0400)};
}

// Expected codes: 4 when no usable entry point is found, 5 when one is found but its sums or
// length are wrong, 1 when the table runs past the image, 3 when a structure is malformed.
TEST(SmBiosDecode, BadImagesGiveTheirCodeAndNoElements) {
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>()> make;
        int expected;
    } cases[] = {
        {"empty file", [] { return std::vector<std::uint8_t>(); }, 4},
        {"no anchor", [] { return std::vector<std::uint8_t>(200, 0x5A); }, 4},
        {"anchor too close to the end",
         [] {
             // The anchor is intact at offset 0, but 20 bytes cannot hold the 31-byte entry point,
             // so it counts as not found (4) and not as corrupt (5).
             auto img = image(goodStructures());
             return std::vector<std::uint8_t>(img.begin(), img.begin() + 20);
         },
         4},
        {"64-bit entry point only",
         [] {
             std::vector<std::uint8_t> img(64, 0);
             img[0] = '_', img[1] = 'S', img[2] = 'M', img[3] = '3', img[4] = '_';
             return img;
         },
         4},
        {"entry-point checksum",
         [] {
             auto img = image(goodStructures());
             img[0x04] ^= 1;
             return img;
         },
         5},
        {"intermediate checksum",
         [] {
             // The table length goes from 117 to 116 and the outer checksum byte from 0x7A to
             // 0x7B. The two changes cancel in the outer sum, so only the check of the inner 15
             // bytes can give the 5.
             auto img = image(goodStructures());
             img[0x16] ^= 1;  // table length changed, intermediate sum now wrong
             img[0x04] ^= 1;  // the outer sum still right
             return img;
         },
         5},
        {"entry-point length",
         [] {
             auto img = image(goodStructures());
             // The length drops by 0x0F and the checksum byte rises by 0x0F, so the sum over 31
             // bytes stays zero. Bytes 0x10 to 0x1E sum to zero by themselves, so a sum over just
             // 0x10 bytes is zero too. Only the length value itself is left to give the error.
             img[0x05] = 0x10;
             img[0x04] = static_cast<std::uint8_t>(img[0x04] + 0x0F);
             return img;
         },
         5},
        {"table cut short",
         [] {
             auto img = image(goodStructures());
             // The entry point still announces 117 bytes from offset 32, which end at 149, but the
             // image now stops at 139.
             img.resize(img.size() - 10);
             return img;
         },
         1},
        {"structure length below 4",
         [] {
             auto t = table(goodStructures());
             // Byte 1 is the length of the first structure. The header alone takes 4 bytes, so 3
             // is impossible. The damage is done before image() computes the checksums, so the
             // walk is what fails.
             t[1] = 3;
             return image(t, 3);
         },
         3},
        {"structure length past the table",
         [] {
             auto t = table({systemRecord("Fam")}, false);
             // 0xF0 is 240 bytes in a table of 55; the walk has to compare the length with what is
             // left before it reads any field.
             t[1] = 0xF0;
             return image(t, 1);
         },
         3},
        {"string set without its end",
         [] {
             auto t = table({systemRecord("Fam")}, false);
             t.resize(t.size() - 2);  // drop the final NULs
             return image(t, 1);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader per case, so that no element or log line from an earlier case can satisfy
        // the checks below.
        Scanner s;
        EXPECT_EQ(c.expected, s.scan(c.make()));
        EXPECT_EQ(nullptr, s.smbios.getDmiSystem());
        EXPECT_TRUE(s.smbios.elements().empty());
        EXPECT_TRUE(s.capture.contains("scan() failed", "Test:SmBiosMRI")) << s.capture.dump();
    }
}

TEST(SmBiosDecode, WalkEndsAtTableEndWithoutEndOfTableRecord) {
    Scanner s;
    auto t = table(goodStructures(), false);
    // The entry point holds a count of 0 here, and both records are still decoded: a zero count
    // does not stop the walk, the 111 table bytes do.
    EXPECT_EQ(0, s.scan(image(t, 0)));
    ASSERT_NE(nullptr, s.smbios.getDmiSystem());
    std::vector<DmiProcessor*> cpus;
    s.smbios.getProcessors(cpus);
    EXPECT_EQ(1u, cpus.size());
}

TEST(SmBiosDecode, WalkStopsAtEndOfTableAndAtStructureCount) {
    Scanner s;
    // Records after type 127 are not decoded.
    auto t = table({systemRecord("A")});
    auto extra = processorRecord("Proc 9", true, 0x0409).bytes();
    t.insert(t.end(), extra.begin(), extra.end());
    // With a count of 0, the type 127 record is the only thing that can stop the walk before the
    // extra processor.
    EXPECT_EQ(0, s.scan(image(t, 0)));
    std::vector<DmiProcessor*> cpus;
    s.smbios.getProcessors(cpus);
    EXPECT_TRUE(cpus.empty());
    // A count of one stops after the first structure.
    EXPECT_EQ(0, s.scan(image(table(goodStructures()), 1)));
    EXPECT_EQ(1u, s.smbios.elements().size());
}

TEST(SmBiosDecode, TableAddressOutsideTheFileMeansTheTableFollowsTheEntryPoint) {
    Scanner s;
    auto img = image(goodStructures());
    // The address is little-endian and lies far beyond this 149-byte image. The table is then
    // expected where image() puts it, at offset 32.
    img[0x18] = 0x00, img[0x19] = 0x00, img[0x1A] = 0x0F, img[0x1B] = 0x00;  // 0xF0000
    // Each checksum byte is zeroed first because checksum() adds it in too. The inner one at 0x15
    // has to be settled before the outer one, whose range includes it.
    img[0x15] = 0, img[0x15] = checksum(img, 0x10, 0x0F);
    img[0x04] = 0, img[0x04] = checksum(img, 0, 0x1F);
    EXPECT_EQ(0, s.scan(img));
    EXPECT_NE(nullptr, s.smbios.getDmiSystem());
}

TEST(SmBiosDecode, EntryPointFoundOnALaterParagraph) {
    Scanner s;
    auto img = image(goodStructures());
    img.insert(img.begin(), 16, 0);
    // The table address counts from the start of the image, not from the entry point: 32 + 16 =
    // 48.
    img[16 + 0x18] = 48;  // the table moved with it
    img[16 + 0x15] = 0, img[16 + 0x15] = checksum(img, 16 + 0x10, 0x0F);
    img[16 + 0x04] = 0, img[16 + 0x04] = checksum(img, 16, 0x1F);
    EXPECT_EQ(0, s.scan(img));
    EXPECT_EQ("Fam", s.smbios.getDmiSystem()->Family);
}

TEST(SmBiosDecode, StringNumbersPastTheStringSetGiveEmptyTexts) {
    Scanner s;
    Structure sys = systemRecord("Fam");
    // The record has six strings. Only the two numbers are changed, not the string set, so string
    // 2 must still come out as the product name.
    sys.formatted[0x04] = 9;     // manufacturer: no string 9
    sys.formatted[0x1A] = 0xFF;  // family
    EXPECT_EQ(0, s.scan(image({sys})));
    const DmiSystem* d = s.smbios.getDmiSystem();
    ASSERT_NE(nullptr, d);
    EXPECT_EQ("", d->Manufacturer);
    EXPECT_EQ("", d->Family);
    EXPECT_EQ("Product", d->ProductName);
}

TEST(SmBiosDecode, ShortStructuresLeaveTheirMissingFieldsZero) {
    Scanner s;
    Structure sys = systemRecord("Fam");
    // bytes() writes the length from formatted.size(), so a resize gives a consistent shorter
    // record. "Fam" stays in the string set, but no field refers to it any more.
    sys.formatted.resize(26);  // no family byte
    Structure cpu = processorRecord("Proc 1", true, 0x0400);
    // Keeps offsets 0 to 0x22. The core and thread counts start at 0x23, while the status byte at
    // 0x18 is still present.
    cpu.formatted.resize(0x23);  // no counts, no characteristics
    Structure oldCpu(4, 0x0401);
    oldCpu.s("Proc 2").b(3).b(0xB3);  // 2.0-era: 7 bytes
    Structure dimmLoc6(202, 0xCA00);
    dimmLoc6.w(0x1100);  // 6 bytes: too short to be read
    Structure dimmLoc7(202, 0xCA01);
    dimmLoc7.w(0x1101).b(2);
    dimmLoc7.b(5);  // 8 bytes: no processor number
    Structure attr11(232, 0xE800);
    attr11.w(0x1100).b(0x05).pad(4);  // 11 bytes: too short
    Structure mem(17, 0x1100);
    // The size word at offset 0x0C is the last field; speed, locator and extended size lie beyond
    // the end.
    mem.w(0x1000).w(0xFFFE).w(72).w(64).w(8192);  // 14 bytes
    Structure feat(219, 0xDB00);
    feat.pad(8);  // no byte 16

    // Records too short to be read are left out without failing the scan: the result is 0 although
    // two of the eight give no element.
    EXPECT_EQ(0, s.scan(image({sys, cpu, oldCpu, dimmLoc6, dimmLoc7, attr11, mem, feat})));
    EXPECT_EQ("", s.smbios.getDmiSystem()->Family);
    std::vector<DmiProcessor*> cpus;
    s.smbios.getProcessors(cpus);
    ASSERT_EQ(2u, cpus.size());
    // Missing counts are -1 and not 0, because 0 is a value that a record for an empty socket can
    // really hold.
    EXPECT_EQ(-1, cpus[0]->coreCount);
    EXPECT_EQ(-1, cpus[0]->coreEnabled);
    EXPECT_EQ(-1, cpus[0]->threadCount);
    EXPECT_EQ(0, cpus[0]->characteristics);
    EXPECT_TRUE(cpus[0]->populated);
    EXPECT_EQ("Proc 2", cpus[1]->socketDesignation);
    EXPECT_EQ(0, cpus[1]->l1CacheHandle);
    EXPECT_EQ(0, cpus[1]->currentSpeed);
    EXPECT_EQ(-1, cpus[1]->coreCount);

    std::vector<DmiQZXDIMMLocation*> loc;
    s.smbios.getQZXDIMMLocations(loc);
    ASSERT_EQ(1u, loc.size());
    EXPECT_EQ(0x1101, loc[0]->type17Handle);
    EXPECT_EQ(2, loc[0]->boardNumber);
    EXPECT_EQ(5, loc[0]->dimmNumber);
    EXPECT_EQ(0, loc[0]->processorNumber);

    std::vector<DmiQZXDIMMAttributes*> attrs;
    s.smbios.getQZXDIMMAttributes(attrs);
    EXPECT_TRUE(attrs.empty());

    std::vector<DmiMemoryDevice*> dimms;
    s.smbios.getMemoryDevices(dimms);
    ASSERT_EQ(1u, dimms.size());
    EXPECT_EQ(8192, dimms[0]->size);
    EXPECT_EQ(0, dimms[0]->speed);
    EXPECT_EQ("", dimms[0]->deviceLocator);
    EXPECT_EQ(0u, dimms[0]->extSize);

    std::vector<DmiQZXFeatureSupport*> features;
    s.smbios.getQZXFeatureSupport(features);
    ASSERT_EQ(1u, features.size());
    EXPECT_EQ(0, features[0]->iQRV);
}

TEST(SmBiosDecode, FieldCodings) {
    // Processor status code, DIMM attribute flags, cache type texts, chassis lock bit.
    Scanner s;
    std::vector<Structure> st;
    for (std::uint8_t status : {0x41, 0x45, 0x47, 0x03}) {
        Structure p = processorRecord("P", true, static_cast<std::uint16_t>(0x0400 + status));
        // Bit 6 says that the socket is populated and bits 2-0 give the status. So 0x45 is
        // populated with code 5, which is reported as 0, and 0x03 is status 3 in an empty socket.
        p.formatted[0x18] = status;
        st.push_back(p);
    }
    for (std::uint8_t flags : {0x00, 0x01, 0x02, 0x03, 0x08, 0x0C, 0x04}) {
        Structure a(232, static_cast<std::uint16_t>(0xE800 + flags));
        a.w(0x1100).b(flags).pad(3).w(1350).w(1250);
        st.push_back(a);
    }
    for (std::uint8_t type : {0, 3, 4, 5, 6}) {
        Structure c(7, static_cast<std::uint16_t>(0x0700 + type));
        // 0x0302 holds level 2 in its low bits and mode 3 in bits 9-8. 0x8010 is size 0x10 with
        // bit 15 set, which selects 64 KB units.
        c.s("C").w(0x0302).w(0x8010).w(0x8010).w(2).w(2).b(0).b(5).b(type).b(8);
        st.push_back(c);
    }
    Structure ch(3, 0x0300);
    // 0x97 is the lock bit 0x80 plus type 0x17, which is 23. The record ends after the asset tag,
    // so the SKU text must be empty.
    ch.s("QZX").b(0x97).s("").s("").s("");
    st.push_back(ch);
    EXPECT_EQ(0, s.scan(image(st)));

    std::vector<DmiProcessor*> cpus;
    s.smbios.getProcessors(cpus);
    ASSERT_EQ(4u, cpus.size());
    const int statuses[] = {1, 0, 0, 3};  // 5 and 7 are beyond 4
    const bool populated[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(statuses[i], cpus[i]->status) << i;
        EXPECT_EQ(populated[i], cpus[i]->populated) << i;
    }

    std::vector<DmiQZXDIMMAttributes*> attrs;
    s.smbios.getQZXDIMMAttributes(attrs);
    ASSERT_EQ(7u, attrs.size());
    // Bits 1-0 decide: 00 gives 1, 01 gives 2, 10 gives 0 and 11 gives 3. The last three flags
    // have 00 there, so all three give 1.
    const int kelvo[] = {1, 2, 0, 3, 1, 1, 1};
    const int lr[] = {0, 0, 0, 0, 0, 1, 0};  // bit 3 counts only with bit 2
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(kelvo[i], attrs[i]->KelvoMemory) << i;
        EXPECT_EQ(lr[i], attrs[i]->lrDimm) << i;
    }
    EXPECT_EQ(1350, attrs[0]->DIMMminVoltage);
    EXPECT_EQ(1250, attrs[0]->DIMMconfiguredVoltage);

    std::vector<DmiCache*> caches;
    s.smbios.getCaches(caches);
    ASSERT_EQ(5u, caches.size());
    // The first and last are types 0 and 6, outside the named range 3 to 5.
    const char* texts[] = {"Undefined", "Instruction", "Data", "Unified", "Undefined"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(texts[i], caches[i]->systemCacheTypeText) << i;
    EXPECT_EQ(2, caches[0]->level);
    EXPECT_EQ(3, caches[0]->operationalMode);
    EXPECT_EQ(0x10, caches[0]->installedSize);
    EXPECT_TRUE(caches[0]->granularity64K);

    std::vector<DmiChassis*> chassis;
    s.smbios.getChassis(chassis);
    ASSERT_EQ(1u, chassis.size());
    EXPECT_EQ(23, chassis[0]->chassisType);
    EXPECT_TRUE(chassis[0]->lockPresent);
    EXPECT_EQ("", chassis[0]->skuNumber);
}

// The record stores bytes 01 to 10 hex in order. For version 2.8 the first three groups are read
// as little-endian numbers, for 2.4 as stored; the last eight bytes never swap. A UUID of all FF
// or all 00 bytes gives an empty text.
TEST(SmBiosDecode, UuidByteOrderFollowsTheVersion) {
    struct Case {
        int minor;
        std::uint8_t fill;
        const char* expected;
    } cases[] = {{8, 0, "04030201-0605-0807-090a-0b0c0d0e0f10"},
                 {4, 0, "01020304-0506-0708-090a-0b0c0d0e0f10"},
                 {8, 0xFF, ""},
                 {8, 0x00, ""}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        Scanner s;
        Structure sys = systemRecord("F");
        // The fill applies to the last two rows only; the first two keep the 1 to 16 pattern from
        // systemRecord().
        if (i >= 2)
            for (int k = 0; k < 16; ++k) sys.formatted[8 + k] = c.fill;
        EXPECT_EQ(0, s.scan(image(table({sys}), 2, 2, c.minor)));
        EXPECT_EQ(c.expected, s.smbios.getDmiSystem()->UUID) << i;
    }
}

TEST(SmBiosDecode, LastSystemRecordWins) {
    Scanner s;
    EXPECT_EQ(0, s.scan(image({systemRecord("First", 0x0100), systemRecord("Second", 0x0101)})));
    EXPECT_EQ("Second", s.smbios.getDmiSystem()->Family);
    EXPECT_EQ(0x0101, s.smbios.getDmiSystem()->handle);
}

}  // namespace
