// The keys, location texts and paths every class of the plug-in is named
// by, and the match primitives the worker pairs drives and enclosures with.
#include <gtest/gtest.h>

#include <cstring>

#include "KelvoArrayKeys.h"
#include "PluginSession.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"

namespace {

// Starts from the null location and overwrites only the leading bytes, so the rest keep their null
// values. {0x85, 0xFF, 3} sets bytes 0 to 2. The list must be no longer than the byte array, since
// the loop does not check.
physloc_t location(std::initializer_list<unsigned> bytes) {
    physloc_t l = BMC_physloc_NULL;
    std::size_t i = 0;
    for (unsigned b : bytes) l.byte[i++] = static_cast<unsigned char>(b);
    return l;
}

// The three locations share the high nibble 8 of the first byte and differ in its low nibble, the
// kind: 5, 8 and 0.
const physloc_t slot3 = location({0x85, 0xFF, 3});
const physloc_t embedded = location({0x88, 0xFF, 0});
const physloc_t kindZero = location({0x80, 0xFF, 0});

// Sets just the two fields that controller identifiers and location names are tested on here,
// serial number and location.
KelvoArrayControllerData record(const std::string& serial, const physloc_t& where) {
    KelvoArrayControllerData r;
    r.setControllerSerialNumber(serial);
    r.setPhysloc(where);
    return r;
}

KelvoArrayPhysicalPath path(const std::string& port, unsigned box) {
    KelvoArrayPhysicalPath p;
    p.setPort(port);
    p.setBoxNumber(box);
    return p;
}

// Box and bay are signed, so a test can pass -1 as the box.
KelvoArrayPhysicalDisk drive(const std::string& model, const std::string& serial, int box, int bay) {
    KelvoArrayPhysicalDisk d;
    d.setModel(model);
    d.setSerialNumber(serial);
    d.setEnclosureBoxNumber(box);
    d.setBay(bay);
    return d;
}

// The session is a member, so it is constructed before the constructor body asks it for the
// broker, and it is destroyed only after the destructor body has closed the location tables.
class Keys : public ::testing::Test {
protected:
    Keys() {
        VRK::VRKUtil::setBroker(s.broker());
        VRK::VRKPhysloc::init(VRK::VRKPhysloc::PHYSLOC_ALL);
    }
    ~Keys() override { VRK::VRKPhysloc::close(VRK::VRKPhysloc::PHYSLOC_ALL); }

    static std::string key(const CmpiCpp::CmpiObjectPath& p, const char* name) {
        return p.getKey(name).str();
    }

    vrktest::PluginSession s{"standard", "cimom-kelvoarray", "VRKKelvoArray"};
};

}  // namespace

TEST_F(Keys, ControllerKeysAndLocationNames) {
    const std::string slotText = VRK::VRKPhysloc::physlocToHWLocation(slot3);
    const std::string embeddedText = VRK::VRKPhysloc::physlocToHWLocation(embedded);
    // Cutting ten characters leaves the part that follows the identifier's prefix, "3" for slot 3.
    // substr throws if the identifier is shorter than ten characters.
    const std::string slotParts = VRK::VRKPhysloc::physlocToUniqueID("bogus", slot3, 1).substr(10);
    const std::string embeddedParts = VRK::VRKPhysloc::physlocToUniqueID("bogus", embedded, 1).substr(10);
    ASSERT_EQ("Slot=3", slotText);
    // With an empty part, the expected "EMBEDDED-" would no longer show that the location reaches
    // the identifier.
    ASSERT_FALSE(embeddedParts.empty());
    const struct {
        const char* what;
        KelvoArrayControllerData record;
        int number;
        std::string id, name;
    } cases[] = {
        {"a serial number", record("P51SER", slot3), 1, "P51SER", "Kelvo Array in " + slotText},
        {"a PCI slot", record("", slot3), 1, "PCISLOT-" + slotParts, "Kelvo Array in " + slotText},
        {"an embedded controller", record("", embedded), 1, "EMBEDDED-" + embeddedParts,
         "Kelvo Array " + embeddedText},
        // The null location's kind nibble is 0xF, not 0: not "External" by name.
        {"the null location", record("", BMC_physloc_NULL), 2, "EXTERNAL-2",
         "Kelvo Array " + VRK::VRKPhysloc::physlocToHWLocation(BMC_physloc_NULL)},
        {"kind 0, not null", record("", kindZero), 3,
         "EMBEDDED-" + VRK::VRKPhysloc::physlocToUniqueID("bogus", kindZero, 3).substr(10),
         "Kelvo Array External " + VRK::VRKPhysloc::physlocToHWLocation(kindZero)},
        {"a blank serial number", record("   ", slot3), 1, "PCISLOT-" + slotParts,
         "Kelvo Array in " + slotText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.id, VRK::controllerID(c.record, c.number));
        EXPECT_EQ(c.name, VRK::controllerLocationName(c.record));
    }
    // The table builds its expected text from the location functions, so this literal pins the
    // actual value.
    EXPECT_EQ("PCISLOT-3", VRK::controllerLocationID(record("", slot3), 1))
        << "slot 3 of the standard server";
    // A location that could not be read still gives its unique identifier's
    // part; the null location it is taken as gives the controller number.
    EXPECT_EQ("UNKNOWN-" + embeddedParts, VRK::locationID(false, embedded, 1));
    EXPECT_EQ("UNKNOWN-4", VRK::locationID(false, BMC_physloc_NULL, 4));
}

TEST_F(Keys, DriveEnclosureAndPciKeys) {
    // White space is taken out of the model and the serial number before they are joined with a
    // hyphen; box and bay play no part.
    EXPECT_EQ("AB12-Z1X", VRK::diskDriveKey(drive("AB 12", "Z1 X", 0, 0), 1));
    // A serial number of blanks counts as none, so the key becomes controller 2, box 1, bay 4 and
    // the model is left out.
    EXPECT_EQ("2-1:4", VRK::diskDriveKey(drive("M", "  ", 1, 4), 2));
    // The box is written with its sign: "1-", then "-1", then ":3".
    EXPECT_EQ("1--1:3", VRK::diskDriveKey(drive("M", "", -1, 3), 1));

    KelvoArrayControllerData r = record("S", slot3);
    KelvoArrayControllerPCIInfo pci{};
    pci.segment = 0;
    // The bus appears in hexadecimal as 1a, while device 17 would read 11 if it were written the
    // same way.
    pci.bus = 0x1a;
    pci.device = 17;
    pci.function = 1;
    r.setPCIInfo(pci);
    const CmpiCpp::CmpiObjectPath device = VRK::controllerPCIDevicePath(r);
    EXPECT_EQ("QZX:VRK_PCIDevice:0000:1a:17.1", key(device, "DeviceID")) << "the device number stays decimal";
    EXPECT_EQ(s.hostName(), key(device, "SystemName"));
    EXPECT_EQ(VRK::VRKUtil::getPCIDevicePath(0, 0x1a, 17, 1).str(), device.str())
        << "the PCI plug-in's key for a function on segment 0";

    KelvoArrayEnclosure enclosure;
    enclosure.setEnclosureBoxNumber(3);
    // Controller number 2 comes first, then box number 3; the enclosure's processor has the same
    // value under Name.
    EXPECT_EQ("2-3", key(VRK::storageEnclosurePath(2, enclosure), "Tag"));
    EXPECT_EQ("2-3", key(VRK::storageEnclosureProcessorPath(2, enclosure), "Name"));

    KelvoArrayLogicalDisk volume;
    volume.setSerialNumber("600508B1 001C");
    const CmpiCpp::CmpiObjectPath v = VRK::storageVolumePath(r, 1, volume);
    EXPECT_EQ("600508B1 001C", key(v, "DeviceID")) << "the unique identifier unchanged";
    // The volume's system is the controller, named by its serial number "S" although number 1 is
    // passed too; the PCI device's system above is the host.
    EXPECT_EQ("S", key(v, "SystemName"));
    EXPECT_EQ(s.hostName(), v.getHost());
}

TEST_F(Keys, WhiteSpaceAndDriveMatching) {
    EXPECT_EQ("", VRK::removeWhitespace(""));
    EXPECT_EQ("", VRK::removeWhitespace(" \t\n "));
    EXPECT_EQ("abc", VRK::removeWhitespace(" a b\tc\n"));
    // Every C white-space character goes; other bytes stay.
    EXPECT_EQ(
        "a-b\x01\xa0"
        "c",
        VRK::removeWhitespace("a\r-\vb\f\x01\xa0 c"));

    // Both drives sit in box 1, bay 4, so only the serial number separates them in the matching
    // cases.
    KelvoArrayPhysicalDisk withSerial = drive("M", "Z1", 1, 4);
    KelvoArrayPhysicalDisk blank = drive("M", "", 1, 4);
    std::vector<KelvoArrayPhysicalPath> last = {path("1I", 1)};
    blank.setLastAllPhysicalPaths(last);
    // Port 2I is given only as a current path and 1I only as a stored one, so the checks below can
    // tell which list is searched.
    blank.setPaths({path("2I", 1)});
    const struct {
        const KelvoArrayPhysicalDisk* disk;
        std::string serial;
        int box, bay;
        bool matches;
    } cases[] = {
        {&withSerial, "Z1", 9, 9, true},    // a drive that moved still matches by serial number
        {&withSerial, "", 1, 4, false},     // no serial never matches a drive that has one
        {&withSerial, "Z1 ", 1, 4, false},  // compared as stored
        {&blank, "", 1, 4, true},          {&blank, "", 1, 5, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.matches, VRK::diskMatchesKey(*c.disk, c.serial, c.box, c.bay));
    EXPECT_TRUE(VRK::diskHasPathAt(blank, "1I", 1, 4));
    EXPECT_FALSE(VRK::diskHasPathAt(blank, "2I", 1, 4)) << "only the stored paths count";
    // The stored path fits port 1I and box 1, but the drive's own bay is 4, so bay 3 must fail.
    EXPECT_FALSE(VRK::diskHasPathAt(blank, "1I", 1, 3));
}
