// The physical and logical drive objects: defaults, wear, texts, lookups,
// member lists, parity groups and the change masks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KelvoArrayLogicalDisk.h"
#include "KelvoArrayPhysicalDisk.h"
#include "KelvoArrayTestObjects.h"
#include "LogCapture.h"

namespace {

using katest::drive;
using katest::path;

// The later tests read against these values: -1 stands in the number getters for a figure not yet
// reported, while the failure reason starts at 255, which has a text of its own and is not a gap
// in the code table.
TEST(KelvoArrayPhysicalDisk, AConstructedDriveReportsItsInitialValues) {
    const KelvoArrayPhysicalDisk d;
    EXPECT_EQ(d.getSerialNumber(), "Undefined");
    EXPECT_EQ(d.getModel(), "Undefined");
    EXPECT_EQ(d.getManufacturer(), "Undefined");
    EXPECT_EQ(d.getFirmWareRevision(), "Undefined");
    EXPECT_EQ(d.getEnclosureBoxNumber(), -1);
    EXPECT_EQ(d.getId(), 0);
    EXPECT_EQ(d.getLastFailureReason(), 255);
    EXPECT_EQ(KelvoArrayPhysicalDisk::diskLastFailureReasonToStr(d.getLastFailureReason()), "Unknown(0xff)");
    EXPECT_TRUE(d.getIsHotSwappable());
    EXPECT_EQ(d.getKelvoCarrierAppFWRev(), -1);
    EXPECT_EQ(d.getKelvoCarrierBootLoaderFWRev(), -1);
    EXPECT_EQ(d.getSSDWearStatus(), 1);
    EXPECT_EQ(d.getLifeRemaining(), -1);
    EXPECT_TRUE(d.getPaths().empty());
    EXPECT_TRUE(d.getLastAllPhysicalPaths().empty());
    // The three counters are unsigned, so their sum can only be zero when each is zero, short of a
    // wrap-around.
    const KelvoArrayDiskStats s = d.getDiskStatistics();
    EXPECT_EQ(s.abortedCommands + s.serviceHours + s.sectorsRead, 0u);
    EXPECT_STREQ(KelvoArrayPhysicalDisk::getKelvoCarrierOtherAuthStatus(), "Internal Command Failure");
}

// The expected lives agree with hours / 24 * (10000 - raw) / raw, rounded down: 9500 after 2400
// hours is 100 days * 500 / 9500, or 5, and 2560 after 48 hours is 2 days * 7440 / 2560, also 5. A
// raw value of 0 has nothing to divide by and keeps the -1 of a new drive.
TEST(KelvoArrayPhysicalDisk, WearLifeAndEnduranceFromTheRawValue) {
    struct Case {
        std::int32_t raw;
        std::uint64_t hours;
        int life;
        // The wear state needs its own column because it does not follow from the life alone: both
        // 2560 and 9500 leave 5 days here, yet they expect states 2 and 3.
        int wear;
    } cases[] = {
        {4096, 2400, 144, 1},
        {2560, 48, 5, 2},
        {9500, 2400, 5, 3},
        {9800, 2400, 2, 4},
        {10000, 2400, 0, 5},
        {200, 2400, 4900, 5},
        {5000, 2400, 100, 5},
        {0, 2400, -1, 1},
        // Worn past the rating, and no gauge at all: no days left.
        {12000, 2400, 0, 5},
        {-1, 100, 0, 5},
    };
    for (const Case& c : cases) {
        // A new drive for each row keeps the previous row's endurance and hours out of the result,
        // and both inputs are set before either getter is read.
        KelvoArrayPhysicalDisk d;
        d.setPercentEnduranceUsed(c.raw);
        d.setTotalPowerOnHours(c.hours);
        EXPECT_EQ(d.getLifeRemaining(), c.life) << c.raw;
        EXPECT_EQ(d.getSSDWearStatus(), c.wear) << c.raw;
    }
    // The percentage is cut, not rounded, so 1999 gives 19 and 99 gives 0. The neighbours 2047 and
    // 2048 expect 20 and 0, so the getter cannot be replaced by a plain division by 100.
    struct Percent {
        std::int32_t raw;
        int percent;
    } percents[] = {{1999, 19}, {2048, 0}, {2047, 20}, {99, 0}};
    for (const Percent& p : percents) {
        KelvoArrayPhysicalDisk d;
        d.setPercentEnduranceUsed(p.raw);
        EXPECT_EQ(d.getPercentEnduranceUsed(), p.percent) << p.raw;
    }
}

// Values outside an enumeration are passed on purpose, because each converter has its own
// fall-back: status and wear answer "Unknown", while configuration, interface, placement and
// encryption answer an "illegal ..." text. The strings are compared exactly, including the double
// blank in the configuration one.
TEST(KelvoArrayPhysicalDisk, DisplayTexts) {
    using D = KelvoArrayPhysicalDisk;
    struct Case {
        std::string got, expected;
    } cases[] = {
        {D::diskStatusToStr(KA_DISK_STATUS_OK), "OK"},
        {D::diskStatusToStr(KA_DISK_STATUS_ERROR_PATHS), "Error"},
        {D::diskStatusToStr(KA_DISK_STATUS_PATH_IN_ERROR), "Path In Error"},
        {D::diskStatusToStr(KA_DISK_STATUS_NOT_AUTHENTICATED), "Not Authenticated"},
        {D::diskStatusToStr(KA_DISK_STATUS_UNKNOWN), "Unknown"},
        {D::diskStatusToStr(static_cast<KelvoArrayPhysicalDiskStatusEnum>(0x8004)), "Unknown"},
        {D::SSDWearStatusToStr(KA_SSD_WEAR_56_DAYS), "56 day threshold reached"},
        {D::SSDWearStatusToStr(KA_SSD_WEAR_OUT), "SSD wear out"},
        {D::SSDWearStatusToStr(static_cast<KelvoArrayPhysicalDiskSSDWearStatusEnum>(0)), "Unknown"},
        {D::SSDWearStatusToStr(static_cast<KelvoArrayPhysicalDiskSSDWearStatusEnum>(6)), "Unknown"},
        {D::diskConfigToStr(KA_DISK_CONFIG_NON_RAID), "Non RAID"},
        {D::diskConfigToStr(static_cast<KelvoArrayPhysicalDiskConfigEnum>(5)), "illegal config  value"},
        {D::diskInterfaceToStr(KA_DISK_INTERFACE_SAS_LOGICAL), "SASLogical"},
        {D::diskInterfaceToStr(static_cast<KelvoArrayPhysicalDiskInterfaceEnum>(6)),
         "illegal interface value"},
        {D::diskPlacementToStr(KA_DISK_PLACEMENT_EXTERNAL), "External"},
        {D::diskPlacementToStr(static_cast<KelvoArrayPhysicalDiskPlacementEnum>(-1)),
         "illegal placement value"},
        {D::EncryptionStatusToStr(KA_PD_NOT_ENCRYPTED), "Not Encrypted"},
        {D::EncryptionStatusToStr(static_cast<EncryptionPDStatusEnum>(4)), "illegal encryption state value"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);

    // A reason text is a name followed by the code in hexadecimal, padded to two digits and
    // widened when needed, so 9 ends in (0x09) and 0x100 in (0x100). Negative codes print as
    // unsigned 32-bit numbers, which turns -2 into 0xfffffffe. Codes in the gaps still show their
    // number, so a new firmware code stays readable.
    struct Reason {
        std::int32_t code;
        const char* text;
    } reasons[] = {
        {0x00, "None(0x00)"},
        {0x09, "Unrecognized(0x09)"},
        {0x0a, "MediumError(0x0a)"},
        {0x1d, "WriteErroAfterRemapFailed(0x1d)"},
        {0x2c, "Unrecognized(0x2c)"},
        {0x38, "PhyResetFailed(0x38)"},
        {0x3f, "Unrecognized(0x3f)"},
        {0x42, "UnexpectedReplacement(0x42)"},
        {0x43, "Unrecognized(0x43)"},
        {0x80, "OfflineErase(0x80)"},
        {0x83, "OfflineEraseComplete(0x83)"},
        {0x84, "Unrecognized(0x84)"},
        {0xff, "Unknown(0xff)"},
        {0x100, "Unrecognized(0x100)"},
        {-2, "Unrecognized(0xfffffffe)"},
    };
    for (const Reason& r : reasons)
        EXPECT_EQ(
            D::diskLastFailureReasonToStr(static_cast<KelvoArrayPhysicalDiskLastFailureReasonEnum>(r.code)),
            r.text);
}

TEST(KelvoArrayPhysicalDisk, CompareMatchesBySerialOrByEnclosureAndBay) {
    // The helper takes the id, the serial number, the enclosure number and the bay, in that order;
    // the box is set separately and plays no part in finding the match.
    KelvoArrayPhysicalDisk mine = drive(3, "KQ1", 0, 2);
    mine.setBox(1);
    std::vector<KelvoArrayPhysicalDisk> list;
    unsigned int index = 77;
    // With no match the mask is 0x1 alone and the index argument is left as it was, so a caller
    // must test that bit before using the index.
    EXPECT_EQ(mine.compare(list, index), 0x1u);
    EXPECT_EQ(index, 77u);

    // A drive that gained a second path, moved box and bay and changed role.
    KelvoArrayPhysicalDisk before = drive(3, "KQ1", 0, 5);
    before.setBox(2);
    // The matching drive stands second, so the index checked below can only come from a real
    // search. It is found by its serial number although its bay is 5 and not 2.
    list = {drive(1, "KQ0"), before};
    mine.setPaths({path("1I", 1), path("2I", 1)});
    mine.setStatus(KA_DISK_STATUS_ERROR);
    mine.setConfiguration(KA_DISK_CONFIG_SPARE);
    mine.setHasMNPData(true);
    mine.setIsActiveSpare(true);
    mine.setPercentEnduranceUsed(9900);
    mine.setRemainingBlocks(1234);  // not compared
    // The union is 0x77E. Bit 0x1 must be clear because a match was found, and an equality check
    // on the whole mask also catches a bit that is set without cause.
    EXPECT_EQ(mine.compare(list, index), 0x2u | 0x4 | 0x8 | 0x200 | 0x10 | 0x20 | 0x40 | 0x100 | 0x400);
    EXPECT_EQ(index, 1u);

    // An empty serial matches by enclosure number and bay; box and bay set no bit.
    KelvoArrayPhysicalDisk blank = drive(9, "", 1, 1);
    blank.setBox(7);
    // The first three entries each miss in one respect: the right bay in enclosure 0, the wrong
    // bay in enclosure 1, the right bay in enclosure 2. Only the fourth agrees in both, and its
    // own serial number "D" does not prevent the match.
    list = {drive(1, "A", 0, 1), drive(2, "B", 1, 2), drive(4, "C", 2, 1), drive(5, "D", 1, 1)};
    EXPECT_EQ(blank.compare(list, index), 0u);
    EXPECT_EQ(index, 3u);
    // A listed drive with an empty serial is matched the same way.
    KelvoArrayPhysicalDisk named = drive(9, "KQ9", 1, 1);
    list = {drive(5, "", 1, 1)};
    // The fall-back to the location therefore works from both sides: one empty serial number, in
    // the caller or in the list, is enough. The differing serial numbers set no bit either.
    EXPECT_EQ(named.compare(list, index), 0u);
    EXPECT_EQ(index, 0u);

    // Blanks alone are no serial number: two drives that report them are
    // told apart by enclosure number and bay, in comparisons and look-ups.
    KelvoArrayPhysicalDisk blanks = drive(13, "        ", 1, 7);
    // The getter returns an empty string for a serial number of blanks, which is what sends the
    // comparison down the location branch. Without that, the first listed drive, with the same
    // eight blanks but in enclosure 0, would match.
    EXPECT_EQ(blanks.getSerialNumber(), "");
    list = {drive(12, "        ", 0, 7), drive(13, " \t ", 1, 7)};
    EXPECT_EQ(blanks.compare(list, index), 0u);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(findPhysicalDiskInVector(blanks.getSerialNumber(), 1, 7, list), 1);

    // The same ports in another order are no path change; a changed box neither.
    KelvoArrayPhysicalDisk two = drive(1, "P");
    two.setPaths({path("1E", 3), path("2E", 3)});
    KelvoArrayPhysicalDisk swapped = drive(1, "P");
    // One of the listed paths also has an error status, so the zero mask shows that path status
    // counts no more than order or box does; only the ports matter here.
    swapped.setPaths({path("2E", 4, KA_PATH_STATUS_ERROR), path("1E", 4)});
    list = {swapped};
    EXPECT_EQ(two.compare(list, index), 0u);
}

TEST(KelvoArrayPhysicalDisk, LookupsAndNewAndRemovedLists) {
    std::vector<KelvoArrayPhysicalDisk> old = {drive(0, "A", 0, 1), drive(1, "", 1, 1), drive(2, "C", 0, 3)};
    // A non-empty serial number decides alone: "C" is found at index 2 although no listed drive is
    // at enclosure 9, bay 9.
    EXPECT_EQ(findPhysicalDiskInVector("C", 9, 9, old), 2);
    EXPECT_EQ(findPhysicalDiskInVector("Z", 1, 1, old), -1);  // no fall-back to the location
    EXPECT_EQ(findPhysicalDiskInVector("", 1, 1, old), 1);
    // With an empty serial number the location is enough, even when the drive found there has a
    // serial number, here "C".
    EXPECT_EQ(findPhysicalDiskInVector("", 0, 3, old), 2);

    std::vector<KelvoArrayPhysicalDisk> current = {drive(2, "C", 0, 3), drive(5, "E", 0, 4),
                                                   drive(1, "", 1, 1)};
    // The result list starts with an unrelated drive to show that the search replaces the contents
    // and does not append to them.
    std::vector<KelvoArrayPhysicalDisk> out = {drive(7, "stale")};
    // Only "E" is new. "C" moved within the list and is matched by serial number, and the drive
    // without one is matched by enclosure 1, bay 1, so a changed order does not produce false
    // additions.
    findNewKAPhysicalDisks(old, current, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getSerialNumber(), "E");
    findRemovedKAPhysicalDisks(old, current, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getSerialNumber(), "A");
    findNewKAPhysicalDisks(current, current, out);
    EXPECT_TRUE(out.empty());
    std::vector<KelvoArrayPhysicalDisk> none;
    // An empty old list makes every current drive new, including the one without a serial number.
    findNewKAPhysicalDisks(none, current, out);
    EXPECT_EQ(out.size(), 3u);
}

// Builds a volume with nothing but a serial number, the key by which volumes are matched, so that
// two such volumes differ in no compared field.
KelvoArrayLogicalDisk volume(const std::string& id) {
    KelvoArrayLogicalDisk v;
    v.setSerialNumber(id);
    return v;
}

TEST(KelvoArrayLogicalDisk, AConstructedVolumeReportsItsInitialValues) {
    const KelvoArrayLogicalDisk v;
    EXPECT_EQ(v.getDriveLabel(), "Undefined");
    EXPECT_EQ(v.getPercentComplete(), -1);
    EXPECT_EQ(v.getRelatedLUN(), 0xFFFF);
    EXPECT_EQ(v.getSerialNumber(), "");
    EXPECT_EQ(v.getOSName(), "");
    EXPECT_TRUE(v.dataDiskIDs.empty() && v.spareDiskIDs.empty() && v.replacedDiskIDs.empty());
    EXPECT_TRUE(v.getLastAllPhysicalDisks().empty());
    EXPECT_TRUE(v.getParityGroupIDs().empty());
    EXPECT_EQ(v.getRapidParityPercentComplete(), 0.0f);
    EncryptionLDStatusEnum e = KA_LD_ENCRYPTED;
    // The state comes back through the argument, not as a return value, and a new volume leaves 0
    // there.
    v.getEncryptionStatus(e);
    EXPECT_EQ(e, 0);
}

// As with the drives, the fall-back depends on the converter: multi-path access and accelerator
// status answer "Unknown" for a value they do not have, the others an "illegal ..." text.
TEST(KelvoArrayLogicalDisk, DisplayTexts) {
    using L = KelvoArrayLogicalDisk;
    // The cast lets the table hold plain numbers, including ones without an enumerator. Values 3
    // and 4 share the text "Failed", and 0x800F and 0x8019 lie just past accepted values.
    const auto status = [](std::int32_t v) {
        return L::statusToStr(static_cast<KelvoArrayLogicalDiskStatusEnum>(v));
    };
    struct Case {
        std::string got, expected;
    } cases[] = {
        {status(2), "Ok"},
        {status(3), "Failed"},
        {status(4), "Failed"},
        {status(0x8004), "Interim Recovery"},
        {status(0x800E), "No Access Encrypted with No Controller Key"},
        {status(0x800F), "illegal value"},
        {status(0x8018), "RPI Pending"},
        {status(0x8019), "illegal value"},
        {status(5), "illegal value"},
        {L::toleranceToStr(KA_TOLERANCE_RAID10), "RAID 1 + 0"},
        {L::toleranceToStr(KA_TOLERANCE_RAID10_TRX), "RAID 10 TRX"},
        {L::toleranceToStr(KA_TOLERANCE_NO_RAID), "No RAID"},
        {L::toleranceToStr(static_cast<KelvoArrayLogicalToleranceEnum>(14)), "illegal tolerance value"},
        {L::multiPathAccessToStr(KA_MULTIPATH_UNKNOWN), "Unknown"},
        {L::multiPathAccessToStr(KA_MULTIPATH_NON_REDUNDANT), "Non-redundant"},
        {L::multiPathAccessToStr(static_cast<KelvoArrayLogicalDriveMultiPathAccess>(5)), "Unknown"},
        {L::EncryptionStatusToStr(KA_LD_ENCRYPTED), "Encrypted"},
        {L::EncryptionStatusToStr(static_cast<EncryptionLDStatusEnum>(4)), "illegal encryption state value"},
        {L::SSDKelvoPathStatusToStr(KA_FAST_PATH_UPDATE_DRIVER), "Update Driver"},
        {L::SSDKelvoPathStatusToStr(static_cast<KelvoArrayLogicalSSDKelvoPathStatusEnum>(5)),
         "illegal SSD Kelvo Path status value"},
        {L::acceleratorStatusToStr(KA_ACCELERATOR_DISABLED), "Disabled"},
        {L::acceleratorStatusToStr(KA_ACCELERATOR_UNKNOWN), "Unknown"},
        {L::acceleratorStatusToStr(static_cast<KelvoArrayAcceleratorStatusEnum>(3)), "Unknown"},
        {L::logicalVolumeTypeToStr(KA_VOLUME_TYPE_CACHE), "Cache LUN"},
        {L::logicalVolumeTypeToStr(static_cast<KelvoArrayLogicalDiskVolumeTypeEnum>(4)),
         "illegal Logical Volume Type value"},
        {L::cacheVolumeCacheStateToStr(KA_VOLUME_CACHE_BEING_CONFIGURED), "Still Being Configured"},
        {L::cacheVolumeCacheStateToStr(static_cast<KelvoArrayLogicalDiskVolCacheStateEnum>(9)),
         "illegal Cache Volume Cache State value"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(KelvoArrayLogicalDisk, MembersSparesAndParityGroups) {
    KelvoArrayLogicalDisk v;
    v.dataDiskIDs = {4, 1, 2};
    // Spares and replaced drives are paired by position: spare 5 stands in for drive 2, and spare
    // 9 for drive 3. Both lists must be kept in step, or the look-ups in either direction return
    // the wrong partner.
    v.spareDiskIDs = {5, 9};
    v.replacedDiskIDs = {2, 3};
    EXPECT_EQ(v.getReplacedDiskID(9), 3);
    EXPECT_EQ(v.getReplacedDiskID(5), 2);
    EXPECT_EQ(v.getSpareDiskID(2), 5);
    // Drive 2 is a replaced drive and not a spare, so asking which drive it replaces gives -1; the
    // two look-ups do not accept each other's ids.
    EXPECT_EQ(v.getReplacedDiskID(2), -1);
    EXPECT_EQ(v.getSpareDiskID(9), -1);
    // The stored ids are unsigned but the look-up returns a signed number, so 0xFFFFFFFF comes
    // back as -1. A spare with that partner looks the same to the caller as an id that is no
    // spare.
    v.replacedDiskIDs = {0xFFFFFFFFu, 3};
    EXPECT_EQ(v.getReplacedDiskID(5), -1);

    std::vector<KelvoArrayPhysicalDisk> all;
    for (int id : {1, 2, 3, 4, 5, 9}) all.push_back(drive(id, "S" + std::to_string(id)));
    std::vector<int> ids;
    for (const KelvoArrayPhysicalDisk& d : v.logicalToAllPhysicals(all)) ids.push_back(d.getId());
    // The result follows the volume's own lists, data drives first and then spares, and not the
    // order of the drives passed in. Drive 3 appears only as a replaced drive and is left out.
    EXPECT_EQ(ids, (std::vector<int>{4, 1, 2, 5, 9}));

    v.dataDiskIDs = {1, 2, 3, 4};
    // Each tuple is a drive id and its parity group. Group 7 is named three times but is listed
    // once in the result, and its members are drives 1, 2 and 4.
    v.setZORCDriveToParityGroupTuples({{1, 7}, {2, 7}, {3, 8}, {4, 7}});
    EXPECT_EQ(v.getParityGroupIDs(), (std::vector<std::uint16_t>{7, 8}));
    // The loops append to the same list, so it has to be emptied before each new query.
    ids.clear();
    for (const KelvoArrayPhysicalDisk& d : v.getPhysicalDisksInParityGroup(7, all)) ids.push_back(d.getId());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4}));
    // A tuple whose drive is not a data drive of the volume adds nothing.
    v.dataDiskIDs = {1, 4};
    ids.clear();
    for (const KelvoArrayPhysicalDisk& d : v.getPhysicalDisksInParityGroup(7, all)) ids.push_back(d.getId());
    EXPECT_EQ(ids, (std::vector<int>{1, 4}));
    EXPECT_TRUE(v.getPhysicalDisksInParityGroup(9, all).empty());
}

TEST(KelvoArrayLogicalDisk, CompareAndTheNewAndRemovedLists) {
    std::vector<KelvoArrayLogicalDisk> list;
    KelvoArrayLogicalDisk mine = volume("600a");
    unsigned int index = 5;
    EXPECT_EQ(mine.compare(list, index), 0x1u);
    EXPECT_EQ(index, 5u);
    // The serial number occurs twice on purpose: the first match wins, so the index is 1 and not
    // 2.
    list = {volume("11"), volume("600a"), volume("600a")};
    EXPECT_EQ(mine.compare(list, index), 0u);
    EXPECT_EQ(index, 1u);
    mine.setTotalBlocks(100);
    mine.setStatus(KA_LD_STATUS_INTERIM_RECOVERY);
    mine.setStripeSize(1 << 20);  // not compared
    mine.setAcceleratorStatus(KA_ACCELERATOR_ENABLED);
    // The list still holds bare volumes, so the differences add up from here on: the label and the
    // tolerance set below bring in 0x4 and 0x8, and 0x12 | 0xC is 0x1E.
    EXPECT_EQ(mine.compare(list, index), 0x12u);
    mine.setDriveLabel("vol");
    mine.setTolerance(KA_TOLERANCE_RAID5);
    EXPECT_EQ(mine.compare(list, index), 0x1Eu);
    EXPECT_EQ(findLogicalDiskInVector("600a", list), 1);
    // Serial numbers are compared with regard to case, so callers must use one spelling
    // throughout.
    EXPECT_EQ(findLogicalDiskInVector("600A", list), -1);

    std::vector<KelvoArrayLogicalDisk> old = {volume("a"), volume("b")};
    std::vector<KelvoArrayLogicalDisk> current = {volume("b"), volume("c"), volume("c")};
    std::vector<KelvoArrayLogicalDisk> added = findNewKALogicalDisks(old, current);
    // Duplicates are not merged: both "c" entries are missing from the old list, and both are
    // returned.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].getSerialNumber(), "c");
    std::vector<KelvoArrayLogicalDisk> removed = findRemovedKALogicalDisks(old, current);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].getSerialNumber(), "a");
    std::vector<KelvoArrayLogicalDisk> none;
    EXPECT_EQ(findNewKALogicalDisks(none, current).size(), 3u);
    EXPECT_EQ(findRemovedKALogicalDisks(old, none).size(), 2u);
}

TEST(KelvoArrayLogicalDisk, CopiesCarryTheListsTheGuardedStateAndTheLogger) {
    // The capture and the logger are declared before the volumes, so they are destroyed after them
    // and are still there when the volume destructors log.
    LogCapture capture;
    Logger logger("provider");
    KelvoArrayLogicalDisk v(logger);
    v.dataDiskIDs = {1};
    v.setZORCDriveToParityGroupTuples({{1, 3}});
    std::vector<KelvoArrayPhysicalDisk> members = {drive(1, "A")};
    v.setLastAllPhysicalDisks(members);
    KelvoArrayLogicalDisk copy(v);
    KelvoArrayLogicalDisk assigned;
    assigned = v;
    for (const KelvoArrayLogicalDisk* c : {&copy, &assigned}) {
        EXPECT_EQ(c->dataDiskIDs, v.dataDiskIDs);
        EXPECT_EQ(c->getParityGroupIDs(), (std::vector<std::uint16_t>{3}));
        ASSERT_EQ(c->getLastAllPhysicalDisks().size(), 1u);
    }
    // Three volumes exist by now but only the one built from a logger has logged its construction;
    // copying and assigning add no such line.
    EXPECT_EQ(capture.count("cxtor()", "provider:KelvoArrayLogicalDisk"), 1u);
    capture.clear();
    { const KelvoArrayLogicalDisk gone(v); }
    // The only volume destroyed since the capture was cleared is the short-lived copy, so this
    // line proves that a copy logs through the source's logger.
    EXPECT_EQ(capture.count("dxtor()", "provider:KelvoArrayLogicalDisk"), 1u);
}

}  // namespace
