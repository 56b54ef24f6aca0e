// Enclosures, paths and drive arrays: defaults, status, texts, the path
// texts and searches, and the two matching keys of enclosures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KelvoArrayEnclosure.h"
#include "KelvoArrayOXUArray.h"
#include "KelvoArrayPhysicalPath.h"
#include "KelvoArrayTestObjects.h"
#include "LogCapture.h"

namespace {

using katest::path;

// The default port list lets tests that match by serial number or by number ignore the ports; only
// an enclosure with an empty serial number is matched through them.
KelvoArrayEnclosure enclosure(std::uint32_t number, const std::string& serial,
                              const std::vector<std::string>& ports = {"1I"}) {
    KelvoArrayEnclosure e;
    e.setEnclosureBoxNumber(number);
    e.setSerialNumber(serial);
    e.setKAPorts(ports);
    return e;
}

TEST(KelvoArrayPhysicalPath, DefaultsEqualityTextsAndSearches) {
    const KelvoArrayPhysicalPath fresh;
    EXPECT_EQ(fresh.getStatus(), 0);
    EXPECT_STREQ(KelvoArrayPhysicalPath::statusToStr(fresh.getStatus()), "Unknown");
    EXPECT_EQ(fresh.getPort(), "");
    EXPECT_EQ(fresh.getBoxNumber(), 0u);
    // Values 1, 4 and 7 have no status of their own and share the "Unknown" of the initial value
    // 0.
    struct Status {
        int value;
        const char* text;
    } statuses[] = {{1, "Unknown"}, {2, "Active"},         {3, "Passive"}, {4, "Unknown"},
                    {5, "Error"},   {6, "Not Configured"}, {7, "Unknown"}};
    for (const Status& s : statuses)
        EXPECT_STREQ(
            KelvoArrayPhysicalPath::statusToStr(static_cast<KelvoArrayPhysicalPathStatusEnum>(s.value)),
            s.text);

    const std::vector<KelvoArrayPhysicalPath> two = {path("1I", 1), path("2E", 3)};
    EXPECT_EQ(pathsToPortStr(two), "1I,2E");
    EXPECT_EQ(pathsToUserStr(two, 5), "Port: 1I Box: 1 Bay: 5,Port: 2E Box: 3 Bay: 5");
    // A bay of -1 drops the bay part from each entry, whereas bay 0 in the next check is printed
    // like any other number.
    EXPECT_EQ(pathsToUserStr(two, -1), "Port: 1I Box: 1,Port: 2E Box: 3");
    // The box number is above the largest signed 32-bit value, so a signed conversion in the text
    // would show up as a negative number.
    EXPECT_EQ(pathsToUserStr({path("1E", 4000000000u)}, 0), "Port: 1E Box: 4000000000 Bay: 0");
    EXPECT_EQ(pathsToPortStr({path("1I", 1)}), "1I");
    EXPECT_EQ(pathsToPortStr({}), "");
    EXPECT_EQ(pathsToUserStr({}, 5), "");

    EXPECT_EQ(findPortInPathsList("2E", two), 1);
    EXPECT_EQ(findPortInPathsList("3E", two), -1);
    EXPECT_TRUE(isPortInPaths("1I", two));
    EXPECT_FALSE(isPortInPaths("1E", two));
    EXPECT_TRUE(isPathInPaths(path("2E", 3, KA_PATH_STATUS_ERROR), two));  // status takes no part
    // The port alone is not enough here: 2E is in the list, but with box 3. The port searches
    // above ignore the box.
    EXPECT_FALSE(isPathInPaths(path("2E", 4), two));
    EXPECT_EQ(path("1I", 1), path("1I", 1, KA_PATH_STATUS_PASSIVE));
    EXPECT_NE(path("1I", 1), path("1I", 2));

    std::vector<KelvoArrayPhysicalPath> out = {path("x", 9)};
    // Path 1I with box 1 is known despite its error status. 1E is new, and so is 2E because its
    // box went from 3 to 4; the results keep the order of the current list, and the stale entry is
    // gone.
    findNewKAPhysicalPaths(two, {path("1I", 1, KA_PATH_STATUS_ERROR), path("1E", 2), path("2E", 4)}, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].getPort(), "1E");
    EXPECT_EQ(out[1].getBoxNumber(), 4u);
    findNewKAPhysicalPaths(two, two, out);
    EXPECT_TRUE(out.empty());
}

// Paths differ from the other value objects in this respect: neither a copy nor an assignment
// takes over the source's logger, so short-lived copies stay out of the provider's log.
TEST(KelvoArrayPhysicalPath, CopiesKeepTheirOwnDefaultLogger) {
    LogCapture capture;
    Logger logger("provider");
    KelvoArrayPhysicalPath logged(logger);
    logged.setPort("1I");
    {
        KelvoArrayPhysicalPath copy(logged);
        KelvoArrayPhysicalPath assigned;
        assigned = logged;
        EXPECT_EQ(copy.getPort(), "1I");
    }
    EXPECT_EQ(capture.count("cxtor()", "provider:KelvoArrayPhysicalPath"), 1u);
    // Both copies have been destroyed by now while the original is still alive, so any line found
    // here would have come from a copy.
    EXPECT_EQ(capture.count("dxtor()", "provider:KelvoArrayPhysicalPath"), 0u);
}

TEST(KelvoArrayEnclosure, DefaultsOverallStatusAndTexts) {
    KelvoArrayEnclosure e;
    EXPECT_EQ(e.getFanStatus(), 0x8000);
    EXPECT_EQ(e.getPowerSupplyStatus(), 0x8004);
    EXPECT_EQ(e.getTempSensorStatus(), 0x8008);
    EXPECT_EQ(e.getOverallStatus(), 2);
    EXPECT_STREQ(KelvoArrayEnclosure::OverallStatusToStr(e.getOverallStatus()), "OK");
    EXPECT_EQ(e.getDuplexLocation(), 0);
    EXPECT_EQ(e.getBackplaneSpeed(), 0);
    EXPECT_EQ(e.getSerialNumber(), "");
    EXPECT_EQ(e.getEnclosureBoxNumber(), 0);

    // The worst part decides. A fan at 0x8002 alone gives 3, but together with a temperature at
    // 0x800B the result is 6. A power supply at 0x8007 gives 3, and the last row, the initial
    // values, counts as 2.
    struct Status {
        int fan, power, temperature, overall;
    } statuses[] = {
        {0x8002, 0x8006, 0x800B, 6}, {0x8003, 0x8006, 0x8009, 6}, {0x8001, 0x8006, 0x800B, 6},
        {0x8002, 0x8006, 0x8009, 3}, {0x8001, 0x8007, 0x8009, 3}, {0x8001, 0x8006, 0x800A, 3},
        {0x8001, 0x8005, 0x8009, 2}, {0x8000, 0x8004, 0x8008, 2},
    };
    for (const Status& s : statuses) {
        // The same enclosure is reused, so each pass has to set all three parts; the overall
        // status is read right after them without being set itself.
        e.setFanStatus(static_cast<EnclosureFanStatusTypeEnum>(s.fan));
        e.setPowerSupplyStatus(static_cast<EnclosurePowerSupplyStatusTypeEnum>(s.power));
        e.setTempSensorStatus(static_cast<EnclosureTempSensorStatusTypeEnum>(s.temperature));
        EXPECT_EQ(e.getOverallStatus(), s.overall)
            << std::hex << s.fan << " " << s.power << " " << s.temperature;
    }

    using E = KelvoArrayEnclosure;
    // These converters return character pointers, so the texts must be compared by content and not
    // with a plain equality check, which would compare addresses. All of them answer "Unknown" for
    // a value they do not have; 0x8004, for example, is a power supply status and means nothing to
    // the fan converter.
    struct Text {
        const char* got;
        const char* expected;
    } texts[] = {
        {E::OverallStatusToStr(KA_ENCLOSURE_STATUS_DEGRADED), "Degraded"},
        {E::OverallStatusToStr(KA_ENCLOSURE_STATUS_ERROR), "Error"},
        {E::OverallStatusToStr(static_cast<EnclosureStatusTypeEnum>(4)), "Unknown"},
        {E::FanStatusToStr(KA_FAN_FAILED), "Failed"},
        {E::FanStatusToStr(static_cast<EnclosureFanStatusTypeEnum>(0x8004)), "Unknown"},
        {E::PowerSupplyStatusToStr(KA_POWER_NON_REDUNDANT), "Non Redundant"},
        {E::PowerSupplyStatusToStr(KA_POWER_REDUNDANT_DEGRADED), "Redundant Degraded"},
        {E::PowerSupplyStatusToStr(static_cast<EnclosurePowerSupplyStatusTypeEnum>(0x8003)), "Unknown"},
        {E::TempSensorStatusToStr(KA_TEMPERATURE_CRITICAL), "Critical"},
        {E::TempSensorStatusToStr(static_cast<EnclosureTempSensorStatusTypeEnum>(0x800C)), "Unknown"},
        {E::DuplexLocationToStr(KA_DUPLEX_BOTTOM), "Duplex Bottom"},
        {E::DuplexLocationToStr(static_cast<CageDuplexLocationTypeEnum>(3)), "Unknown"},
        {E::BackplaneSpeedToStr(KA_BACKPLANE_OTHER), "Other"},
        {E::BackplaneSpeedToStr(KA_BACKPLANE_SAS2), "SAS2"},
        {E::BackplaneSpeedToStr(static_cast<CageBackPlaneSpeedTypeEnum>(6)), "Unknown"},
    };
    for (const Text& t : texts) EXPECT_STREQ(t.got, t.expected);
}

TEST(KelvoArrayEnclosure, CompareMatchesByNumberAndSetsTheDifferingBits) {
    KelvoArrayEnclosure mine = enclosure(2, "KEX1");
    mine.setPaths({path("1E", 2), path("2E", 2)});
    std::vector<KelvoArrayEnclosure> list = {enclosure(1, "KEB")};
    unsigned int index = 9;
    // No listed enclosure has number 2, so the mask is 0x1 and the index keeps its 9.
    EXPECT_EQ(mine.compare(list, index), 0x1u);
    EXPECT_EQ(index, 9u);

    KelvoArrayEnclosure listed = enclosure(2, "another serial", {"3E"});
    listed.setPaths({path("2E", 2), path("1E", 2)});  // the same paths, reordered
    listed.setDriveBays(12);
    list.push_back(listed);
    // The enclosure is matched by number in spite of its other serial number. Both bits come from
    // the paths: they vanish below once the paths have the same order, so path order matters to
    // this comparison.
    EXPECT_EQ(mine.compare(list, index), 0x40u | 0x100);
    EXPECT_EQ(index, 1u);

    listed.setPaths(mine.getPaths());
    listed.setFanStatus(KA_FAN_FAILED);
    listed.setPowerSupplyStatus(KA_POWER_REDUNDANT);
    listed.setTempSensorStatus(KA_TEMPERATURE_OK);
    listed.setBoxNumber(4);
    list[1] = listed;
    // The serial number and the number of drive bays still differ, as they did in the previous
    // check. The two masks have no bit in common, so neither of those fields is reported by the
    // comparison.
    EXPECT_EQ(mine.compare(list, index), 0x2u | 0x4 | 0x8 | 0x10 | 0x20);
    // Path status takes no part.
    listed = enclosure(2, "KEX1");
    listed.setPaths({path("1E", 2, KA_PATH_STATUS_ERROR), path("2E", 2, KA_PATH_STATUS_PASSIVE)});
    list[1] = listed;
    EXPECT_EQ(mine.compare(list, index), 0u);
}

TEST(KelvoArrayEnclosure, NewAndRemovedListsMatchBySerialOrByNumberAndPorts) {
    // A serial that changed under the same number: compared, and in both lists.
    std::vector<KelvoArrayEnclosure> old = {enclosure(0, "KEB1"), enclosure(1, "KEX2")};
    std::vector<KelvoArrayEnclosure> current = {enclosure(0, "KEB1"), enclosure(1, "KEX3")};
    unsigned int index = 0;
    // Comparison goes by number, so enclosure 1 matches and reports no difference, while the list
    // functions below go by serial number and see one enclosure leave and another arrive. Code
    // that uses both must expect the same box in all three results.
    EXPECT_EQ(current[1].compare(old, index), 0u);
    EXPECT_EQ(index, 1u);
    std::vector<KelvoArrayEnclosure> added = findNewKAEnclosures(old, current);
    std::vector<KelvoArrayEnclosure> removed = findRemovedKAEnclosures(old, current);
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(added[0].getSerialNumber(), "KEX3");
    EXPECT_EQ(removed[0].getSerialNumber(), "KEX2");

    // An empty serial is decided at the first enclosure of its number.
    const KelvoArrayEnclosure blank = enclosure(3, "", {"1E", "2E"});
    std::vector<KelvoArrayEnclosure> list = {enclosure(3, "", {"1E"}), enclosure(3, "", {"1E", "2E"})};
    // The first enclosure with number 3 has only port 1E, and the search ends there with a
    // mismatch; the second one, which would fit, is not reached.
    EXPECT_FALSE(blank._KAEnclosureInVector(list));
    list = {enclosure(2, "", {"1E", "2E"}), enclosure(3, "KEX", {"1E", "2E"})};
    // Enclosures with another number are passed over. The listed serial number "KEX" does not
    // matter, because the empty one on the searching side selects the match by number and ports.
    EXPECT_TRUE(blank._KAEnclosureInVector(list));
    list = {enclosure(3, "", {"2E", "1E"})};
    // The port lists must agree in order as well as in content.
    EXPECT_FALSE(blank._KAEnclosureInVector(list));
    EXPECT_FALSE(enclosure(0, "KEB1")._KAEnclosureInVector(list));

    EXPECT_EQ(findEnclosureInVector(1, current), 1);
    EXPECT_EQ(findEnclosureInVector(7, current), -1);
    std::vector<KelvoArrayEnclosure> none;
    EXPECT_EQ(findNewKAEnclosures(none, current).size(), 2u);
    EXPECT_TRUE(findRemovedKAEnclosures(current, current).empty());
}

TEST(KelvoArrayOXUArray, IdentifierSnapshotsAndLists) {
    KelvoArrayOXUArray fresh;
    EXPECT_EQ(fresh.getArrayID(), "Undefined");
    // The list starts with two drives to show that the getter empties it when there is no snapshot
    // to hand over.
    std::vector<KelvoArrayPhysicalDisk> out(2);
    fresh.getLastDataDisks(out);
    EXPECT_TRUE(out.empty());

    const auto array = [](const std::string& id) {
        KelvoArrayOXUArray a;
        a.setArrayID(id);
        return a;
    };
    // The identifiers contain runs of blanks, and they are matched character by character: the
    // form with single blanks is not found further down.
    std::vector<KelvoArrayOXUArray> old = {array("d    0    1 s"), array("d    2 s    3")};
    std::vector<KelvoArrayOXUArray> current = {array("d    2 s    3"), array("d    4 s")};
    std::vector<KelvoArrayOXUArray> found = {array("stale")};
    findNewKAOXUArrays(current, current, found);
    EXPECT_TRUE(found.empty());  // cleared even when nothing is new
    findNewKAOXUArrays(old, current, found);
    // The shared identifier is skipped although it moved from index 1 to index 0, which leaves one
    // new array; the removed list is the same search with the roles exchanged.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].getArrayID(), "d    4 s");
    findRemovedKAOXUArrays(old, current, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].getArrayID(), "d    0    1 s");
    EXPECT_EQ(findOXUArrayInVector("d    2 s    3", old), 1);
    EXPECT_EQ(findOXUArrayInVector("d 2 s 3", old), -1);
    EXPECT_TRUE(KAOXUArrayInVector(current[0], old));

    KelvoArrayPhysicalDisk member;
    member.setId(4);
    std::vector<KelvoArrayPhysicalDisk> members = {member};
    current[1].dataDisks = members;
    // The current members and the last snapshot are separate lists. Only the data members and the
    // spare snapshot are filled, so the copy can be checked for each on its own.
    current[1].setLastSpareDisks(members);
    const KelvoArrayOXUArray copy(current[1]);
    copy.getLastSpareDisks(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getId(), 4);
    EXPECT_EQ(copy.dataDisks.size(), 1u);
    copy.getLastDataDisks(out);
    // The copy has one current data drive but no data snapshot, so filling the member list does
    // not fill the snapshot, and the drive left in the result list from the previous call is
    // removed.
    EXPECT_TRUE(out.empty());
}

TEST(KelvoArrayValueObjects, LoggerConstructorsLogUnderTheirClassNames) {
    LogCapture capture;
    Logger logger("provider");
    {
        KelvoArrayEnclosure e(logger);
        KelvoArrayOXUArray a(logger);
        KelvoArrayPhysicalDisk d(logger);
        const KelvoArrayEnclosure copy(e);
    }
    // One construction line is expected for each class, though two enclosures were made: copying
    // logs none.
    for (const char* name : {"KelvoArrayEnclosure", "KelvoArrayOXUArray", "KelvoArrayPhysicalDisk"})
        EXPECT_EQ(capture.count("cxtor()", std::string("provider:") + name), 1u) << name;
    // The original and its copy both log their destruction under the provider's name, so an
    // enclosure copy takes over the logger, unlike a path copy.
    EXPECT_EQ(capture.count("dxtor()", "provider:KelvoArrayEnclosure"), 2u);
    EXPECT_EQ(capture.count("dxtor()", "provider:KelvoArrayOXUArray"), 1u);
}

}  // namespace
