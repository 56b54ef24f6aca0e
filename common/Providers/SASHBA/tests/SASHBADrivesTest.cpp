// The SAS HBA plug-in's drive and box classes on the standard server,
// through the host: property tables drawn from sim/sas.json, the objects
// of each drive's and box's step, their associations, the names of drives,
// boxes and adapters without a serial number, and the partitionable
// server's empty answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "CimPropertyTable.h"
#include "SASHBASession.h"
#include "SasWithoutSerials.h"

using namespace sastest;
using vrktest::absent;
using vrktest::CimPropertyTable;

namespace {

// The adapter's serial number, expected as SystemName of the drive and of its extent. An adapter
// that reports a serial which no earlier one shares is named by that serial alone, so the tables
// can compare with it directly.
const std::string serial0 = "QZ2S7H0042";

// Checks the listed rows and then the number of properties, because the rows alone would not
// notice a property the table leaves out. Rows of type CMPI_null stand for properties that must be
// missing, so they are taken off the count. The disk drive table below has 20 rows, one of them
// absent, so the instance must have exactly 19 properties. A property added to a class therefore
// needs a row in its table.
void expectTable(const CimObject& o, const CimPropertyTable& table) {
    vrktest::expectCimProperties(o.instance(), table);
    const auto absentRows =
        std::count_if(table.begin(), table.end(), [](const auto& r) { return r.type == CMPI_null; });
    EXPECT_EQ(o.instance().getPropertyCount(), table.size() - absentRows) << o.path().str();
}

// The paths that name an object, among every association of the plug-in.
std::size_t linksNaming(SASHBASession& s, const CmpiCpp::CmpiObjectPath& path) {
    // No association class is passed, so links of different classes add up in one figure, and two
    // classes joining the same pair of objects count twice.
    return s.referenceNames(path).size();
}

}  // namespace

// Follows one drive through its disk drive, extent, firmware, package and location objects, and
// uses other drives for the cases it cannot show. The serial number is the DeviceID, InstanceID or
// Tag of the first four; the location is found by its place text instead.
TEST(SASHBADrives, DiskDriveExtentFirmwarePackageAndLocation) {
    SASHBASession s;
    // The direct SAS drive in bay 1: unassigned, authenticated carrier.
    expectTable(s.find("VRK_SASDiskDrive", "DeviceID", "QZD4A0010001"),
                {{"ElementName", CMPI_string, "Port 1I Bay 1"},
                 {"Name", CMPI_string, "5021EF700A1B2C01"},
                 absent("SSDWearStatus"),
                 {"KelvoDriveCarrierAuthStatus", CMPI_uint16, "4"},
                 {"OperationalStatus", CMPI_uint16A, "{2}"},
                 {"EnabledDefault", CMPI_uint16, "2"},
                 {"EnabledState", CMPI_uint16, "5"},
                 {"RequestedState", CMPI_uint16, "12"},
                 {"CreationClassName", CMPI_string, "VRK_SASDiskDrive"},
                 {"DeviceID", CMPI_string, "QZD4A0010001"},
                 {"SystemCreationClassName", CMPI_string, "VRK_SASArraySystem"},
                 {"SystemName", CMPI_string, serial0},
                 {"DriveConfiguration", CMPI_uint16, "4"},
                 {"DriveHasMNPData", CMPI_boolean, "false"},
                 {"DriveInterface", CMPI_uint16, "3"},
                 {"Description", CMPI_string, "SAS"},
                 {"DrivePlacement", CMPI_uint16, "1"},
                 {"DriveRotationalSpeed", CMPI_uint32, "10000"},
                 {"NegotiatedDataWidth", CMPI_uint32, "0"},
                 {"NegotiatedSpeed", CMPI_uint64, "0"}});
    // The SATA SSD: wear data, no rotation speed, no carrier status.
    const CimObject ssd = s.find("VRK_SASDiskDrive", "DeviceID", "QZS3B0020002");
    // The interface number and its description have to change together: 3 goes with SAS in the
    // table above, 2 with SATA here.
    EXPECT_EQ(ssd.text("DriveInterface"), "2");
    EXPECT_EQ(ssd.text("Description"), "SATA");
    // A value that does not apply is left out of the instance, not published as zero, so a client
    // has to test for the property before reading it.
    EXPECT_FALSE(ssd.has("DriveRotationalSpeed"));
    EXPECT_FALSE(ssd.has("KelvoDriveCarrierAuthStatus"));
    EXPECT_TRUE(ssd.has("SSDWearStatus"));
    EXPECT_TRUE(ssd.has("SSDPercentageEnduranceUsed"));
    // Predictive failure, and the drive known only from the RAID configuration.
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "QZD4A0070007").text("OperationalStatus"), "{5}");
    const CimObject unknown = s.find("VRK_SASDiskDriveLocation", "ElementName", "Unknown (9)");
    // The place text "Unknown (9)" has no port, box, bay or device to read, so the port stays
    // empty after "Port:" and the position ends in a fixed text. With no bay or device number
    // there is no location tag either.
    EXPECT_EQ(unknown.text("PhysicalPosition"), "Port:-Location:unknown");
    EXPECT_FALSE(unknown.has("ElementLocationTag"));

    // The extent shares the disk drive's DeviceID but not its Name: here Name repeats the serial
    // number, while the disk drive's Name is its address. The block figures multiply out to the
    // drive's size: 1172123568 blocks of 512 bytes are 600127266816 bytes, about 600 GB.
    expectTable(s.find("VRK_SASStorageExtent", "DeviceID", "QZD4A0010001"),
                {{"ElementName", CMPI_string, "Port 1I Bay 1"},
                 {"Name", CMPI_string, "QZD4A0010001"},
                 {"OperationalStatus", CMPI_uint16A, "{2}"},
                 {"EnabledDefault", CMPI_uint16, "2"},
                 {"EnabledState", CMPI_uint16, "5"},
                 {"RequestedState", CMPI_uint16, "12"},
                 {"CreationClassName", CMPI_string, "VRK_SASStorageExtent"},
                 {"DeviceID", CMPI_string, "QZD4A0010001"},
                 {"SystemCreationClassName", CMPI_string, "VRK_SASArraySystem"},
                 {"SystemName", CMPI_string, serial0},
                 {"BlockSize", CMPI_uint64, "512"},
                 {"ConsumableBlocks", CMPI_uint64, "1172123568"},
                 {"NumberOfBlocks", CMPI_uint64, "1172123568"},
                 {"ExtentStatus", CMPI_uint16A, "{2}"},
                 {"OsName", CMPI_string, "/dev/sg1"}});
    // A 2 TB drive read with the 16-byte capacity command has no block count.
    const CimObject big = s.find("VRK_SASStorageExtent", "DeviceID", "QZD4A0060006");
    // The block size is still published without the count, so its presence does not mean that a
    // capacity can be worked out.
    EXPECT_TRUE(big.has("BlockSize"));
    EXPECT_FALSE(big.has("NumberOfBlocks"));

    // The model keeps its trailing blanks wherever it appears, while the manufacturer has none;
    // trimming the model would change ElementName and the identity value. The two identity arrays
    // belong together by position: the first value is the software family, vendor and model joined
    // by a colon, and the second is the category.
    const CimObject firmware = s.find("VRK_SASDiskDriveFirmware", "InstanceID", "QZD4A0010001");
    expectTable(firmware, {{"ElementName", CMPI_string, "Mk4 SAS 600GB   "},
                           {"IdentityInfoValue", CMPI_stringA, "{QZX:Mk4 SAS 600GB   ,Storage Device}"},
                           {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
                           {"Name", CMPI_string, "Disk Drive Firmware"},
                           {"Caption", CMPI_string, "Disk Drive Firmware"},
                           {"Description", CMPI_string, "Disk Drive Firmware"},
                           {"ClassificationDescriptions", CMPI_stringA, "{Disk Drive Firmware}"},
                           {"Classifications", CMPI_uint16A, "{10}"},
                           {"InstanceID", CMPI_string, "QZD4A0010001"},
                           {"Manufacturer", CMPI_string, "QZX"},
                           {"VersionString", CMPI_string, "QZ04"},
                           {"IsEntity", CMPI_boolean, "false"}});
    // Three properties, ElementName, Name and Caption, carry the place of the drive, and two, Tag
    // and SerialNumber, carry its serial number. Part number and version are published as the text
    // "N/A", so they count as properties and need rows.
    expectTable(s.find("VRK_SASDiskPhysicalPackage", "Tag", "QZD4A0010001"),
                {{"ElementName", CMPI_string, "Port 1I Bay 1"},
                 {"Description", CMPI_string, "SAS HBA Disk Drive Physical Package"},
                 {"Name", CMPI_string, "Port 1I Bay 1"},
                 {"CreationClassName", CMPI_string, "VRK_SASDiskPhysicalPackage"},
                 {"Caption", CMPI_string, "Port 1I Bay 1"},
                 {"Manufacturer", CMPI_string, "QZX"},
                 {"Model", CMPI_string, "Mk4 SAS 600GB   "},
                 {"PartNumber", CMPI_string, "N/A"},
                 {"SerialNumber", CMPI_string, "QZD4A0010001"},
                 {"Tag", CMPI_string, "QZD4A0010001"},
                 {"Version", CMPI_string, "N/A"},
                 {"HotSwappable", CMPI_boolean, "true"},
                 {"RemovalConditions", CMPI_uint16, "4"}});
    // The three forms of a place: bay alone, box with bay, and device. The tag is the last number
    // of the text, the bay or the device and not the box: "Port 2I Box 1 Bay 3" gives 3.
    const struct {
        const char* location;
        const char* position;
        const char* tag;
    } places[] = {{"Port 1I Bay 1", "Port:1I-bay:1", "1"},
                  {"Port 2I Box 1 Bay 3", "Port:2I-Box:1-bay:3", "3"},
                  {"Port 1I Device 4", "Port:1I-Device:4", "4"}};
    for (const auto& p : places) {
        const CimObject l = s.find("VRK_SASDiskDriveLocation", "ElementName", p.location);
        EXPECT_EQ(l.text("PhysicalPosition"), p.position);
        EXPECT_EQ(l.text("ElementLocationTag"), p.tag);
    }
    EXPECT_EQ(
        s.find("VRK_SASDiskDriveLocation", "ElementName", "Port 1I Device 4").text("ElementLocationTagDesc"),
        "21");
    // The location's Name is built from the class name and two numbers, without the serial number
    // that names the drive's other objects.
    EXPECT_EQ(s.find("VRK_SASDiskDriveLocation", "ElementName", "Port 1I Bay 1").text("Name"),
              "VRK_SASDiskDriveLocation-0-1");
}

TEST(SASHBADrives, BoxClassesAndTheirHealth) {
    SASHBASession s;
    // The processor is named by class and numbers, and the box's serial number appears only in
    // OtherIdentifyingInfo, behind the vendor and a colon. OperationalStatus has four entries here
    // where a healthy drive has one, so code reading a box's status must not stop at an array of
    // one.
    expectTable(s.find("VRK_SASStorageEnclosureProcessor", "Name", "VRK_SASStorageEnclosureProcessor-0-1"),
                {{"ElementName", CMPI_string, "Port 2I Box 1"},
                 {"OperationalStatus", CMPI_uint16A, "{2,32769,32773,32777}"},
                 {"EnabledDefault", CMPI_uint16, "2"},
                 {"EnabledState", CMPI_uint16, "5"},
                 {"RequestedState", CMPI_uint16, "12"},
                 {"CreationClassName", CMPI_string, "VRK_SASStorageEnclosureProcessor"},
                 {"Name", CMPI_string, "VRK_SASStorageEnclosureProcessor-0-1"},
                 {"NameFormat", CMPI_string, "other"},
                 {"Dedicated", CMPI_uint16A, "{2}"},
                 {"IdentifyingDescriptions", CMPI_stringA, "{Other Vendor Specific Name}"},
                 {"OtherDedicatedDescriptions", CMPI_stringA, "{SDE}"},
                 {"OtherIdentifyingInfo", CMPI_stringA, "{QZX:QZE1B0X00417}"}});
    // Here the serial number is both Name and SerialNumber, while the Tag is still built from
    // class and numbers. DriveBays is the size of the cage, 8, and not the number of drives in it:
    // three are linked to this cage.
    expectTable(s.find("VRK_SASDriveCage", "Tag", "VRK_SASDriveCage-0-1"),
                {{"ElementName", CMPI_string, "Port 2I Box 1"},
                 {"Name", CMPI_string, "QZE1B0X00417"},
                 {"CreationClassName", CMPI_string, "VRK_SASDriveCage"},
                 {"Manufacturer", CMPI_string, "QZX"},
                 {"Model", CMPI_string, "SAS Bay Mk2"},
                 {"PartNumber", CMPI_string, "N/A"},
                 {"Tag", CMPI_string, "VRK_SASDriveCage-0-1"},
                 {"SerialNumber", CMPI_string, "QZE1B0X00417"},
                 {"Version", CMPI_string, "N/A"},
                 {"RemovalConditions", CMPI_uint16, "2"},
                 {"BackplaneSpeed", CMPI_uint16, "0"},
                 {"DriveBays", CMPI_uint32, "8"},
                 {"DuplexLocation", CMPI_uint16, "0"}});
    const CimObject enclosure = s.find("VRK_SASStorageEnclosure", "Tag", "VRK_SASStorageEnclosure-0-1");
    EXPECT_EQ(enclosure.text("Location"), "0");
    EXPECT_EQ(enclosure.text("Name"), "Port 2I Box 1");
    const CimObject location =
        s.find("VRK_SASStorageEnclosureLocation", "Name", "VRK_SASStorageEnclosureLocation-0-1");
    EXPECT_EQ(location.text("PhysicalPosition"), "Port:2I-Box:1");
    // A box location publishes the text "Unknown" as its tag, whereas a drive location without a
    // number has no tag property at all.
    EXPECT_EQ(location.text("ElementLocationTag"), "Unknown");
    // The firmware takes the box's serial number as its InstanceID. The version text "0125" keeps
    // its leading zero, and the major version beside it is the decimal number 125; read as octal,
    // the same digits would give 85. There is no minor part, so that property has to be missing.
    expectTable(s.find("VRK_SASEnclosureFirmware", "InstanceID", "QZE1B0X00417"),
                {{"ElementName", CMPI_string, "SAS Bay Mk2"},
                 {"IdentityInfoValue", CMPI_stringA, "{QZX:SAS Bay Mk2,Storage Device}"},
                 {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
                 {"Name", CMPI_string, "Storage Enclosure Firmware"},
                 {"Caption", CMPI_string, "Storage Enclosure Firmware"},
                 {"Description", CMPI_string, "Storage Enclosure Firmware"},
                 {"ClassificationDescriptions", CMPI_stringA, "{Storage Enclosure Firmware}"},
                 {"Classifications", CMPI_uint16A, "{10}"},
                 {"InstanceID", CMPI_string, "QZE1B0X00417"},
                 {"Manufacturer", CMPI_string, "QZX"},
                 {"VersionString", CMPI_string, "0125"},
                 {"MajorVersion", CMPI_uint16, "125"},
                 absent("MinorVersion")});
    const auto links = s.enumerate("VRK_SASStorageEnclosureEnclosureLocation");
    // One box gives one link. The check is fatal because the next lines read the first element.
    ASSERT_EQ(links.size(), 1u);
    CmpiCpp::CmpiName first;
    links[0].path().getKeyAt(0, &first);
    // Pins the order of the keys in the association's path: the location comes before the
    // enclosure, whatever order the class name suggests.
    EXPECT_EQ(first.str(), "PhysicalLocation");
}

TEST(SASHBADrives, CarrierIdentitiesAndTheirLinks) {
    SASHBASession s;
    // The InstanceID is the vendor, a colon, the class name, a hyphen and the drive's serial
    // number. The class name keeps the application and boot loader identities of one drive apart.
    const CimObject app = s.find("VRK_SASKelvoDriveCarrierAppFirmware", "InstanceID",
                                 "QZX:VRK_SASKelvoDriveCarrierAppFirmware-QZD4A0010001");
    EXPECT_EQ(app.text("StatusDescriptions"), "{Kelvo Drive Carrier Application Firmware Status: OK}");
    EXPECT_EQ(app.text("Manufacturer"), "QZX");
    EXPECT_EQ(app.text("TargetTypes"), "{Mk4 SAS 600GB   }");
    EXPECT_EQ(app.text("IsEntity"), "true");
    EXPECT_EQ(app.text("HealthState"), "5");
    EXPECT_EQ(app.text("VersionString"), app.text("MajorVersion"));
    // Carrier state 2 (the SSD) has none of the six objects; every other has all.
    const auto ids =
        vrktest::propertyTexts(s.enumerate("VRK_SASKelvoDriveCarrierBootldrFirmware"), "InstanceID");
    // Searches inside the texts because the serial number is only the tail of an InstanceID;
    // comparing whole texts would find nothing and pass for the wrong reason.
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(),
                            [](const std::string& i) { return i.find("QZS3B0020002") != std::string::npos; }),
              0);
    // Equal counts show that the two identities come in pairs, without fixing how many drives have
    // a carrier.
    EXPECT_EQ(ids.size(), s.enumerate("VRK_SASKelvoDriveCarrierAppFirmware").size());
    const auto element = s.enumerate("VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity");
    // Stops the test on an empty answer, since element[0] would then be read out of bounds. Which
    // drive comes first does not matter, as the expected values are not tied to a drive.
    ASSERT_FALSE(element.empty());
    EXPECT_EQ(element[0].text("ElementSoftwareStatus"), "{2,6}");
    EXPECT_EQ(element[0].text("UpgradeCondition"), "3");
    EXPECT_EQ(s.associatorNames(app.path(), "VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity").size(), 1u);
}

TEST(SASHBADrives, TheObjectsOfEachDriveFollowItsRole) {
    SASHBASession s;
    struct Expect {
        const char* serial;
        std::size_t links;  // associations naming the drive's extent
    };
    // Unassigned: system, pool without RAID. Member of the mirrored set: system,
    // both pools, volume, redundancy set. Spare: system, both pools, the set.
    const Expect rows[] = {
        {"QZD4A0010001", 2}, {"QZD4A0030003", 5}, {"QZD4A0050005", 4}, {"QZD4A0060006", 4}};
    // The figure is a total and does not say which classes make it up. Four links can be a spare's
    // system, two pools and redundancy set, or equally a system, two pools and a volume.
    for (const Expect& r : rows) {
        SCOPED_TRACE(r.serial);
        const CimObject extent = s.find("VRK_SASStorageExtent", "DeviceID", r.serial);
        EXPECT_EQ(linksNaming(s, extent.path()), r.links);
    }
    // Names the pool behind the unassigned drive's count of 2: nothing through the storage pool,
    // one link through the pool without RAID. A drive put in the wrong pool would keep the same
    // total.
    const CimObject unassigned = s.find("VRK_SASStorageExtent", "DeviceID", "QZD4A0010001");
    EXPECT_EQ(s.associatorNames(unassigned.path(), "VRK_SASStoragePoolStorageExtent").size(), 0u);
    EXPECT_EQ(s.associatorNames(unassigned.path(), "VRK_SASPrimordialPoolNoRaidStorageExtent").size(), 1u);
    // Only the drives in the box have a cage link.
    const CimObject cage = s.find("VRK_SASDriveCage", "Tag", "VRK_SASDriveCage-0-1");
    // Passing the association class leaves out the cage's link to its enclosure, so the 3 counts
    // drive packages alone.
    EXPECT_EQ(s.associatorNames(cage.path(), "VRK_SASDriveCageDiskPhysicalPackage").size(), 3u);
    // A box has 10 objects; every drive class and association exists.
    for (const std::string& c : kDriveAndBoxClasses) EXPECT_FALSE(s.names(c).empty()) << c;
}

// Drives, boxes and adapters that report no serial number (or only blanks):
// the first of each kind keeps the empty name its serial would give, every
// other one is named by its adapter and number, and an adapter whose serial
// an earlier adapter shares adds its index.  Nothing shares a path and
// every link resolves.
TEST(SASHBADrives, WithoutSerialNumbersEachObjectKeepsAPathOfItsOwn) {
    // The serial numbers are taken away after the session has opened and before the first object
    // is read, so the names below are built without them.
    SASHBASession s;
    vrktest::sasWithoutSerials();
    // The empty name is given out once over all adapters, not once per adapter: the first drive of
    // adapter 1 is already "HBA 1 Drive 1". Its adapter is called "-1", an empty serial number
    // followed by the index.
    const struct {
        const char* name;  // the drive's DeviceID, Tag and InstanceID
        const char* address;
        const char* adapter;
    } drives[] = {{"", "5021EF700A1B2C01", ""},
                  {"HBA 0 Drive 8", "5021EF700A1B2C07", ""},
                  {"HBA 1 Drive 1", "5021EF700A1B2C08", "-1"}};
    for (const auto& d : drives) {
        SCOPED_TRACE(d.address);
        const CimObject drive = s.find("VRK_SASDiskDrive", "DeviceID", d.name);
        // The address does not depend on the serial number, so it proves that the name landed on
        // the intended drive and not merely on some drive.
        EXPECT_EQ(drive.text("Name"), d.address);
        EXPECT_EQ(drive.text("SystemName"), d.adapter);
        EXPECT_EQ(s.find("VRK_SASStorageExtent", "DeviceID", d.name).text("SystemName"), d.adapter);
        // The result is dropped on purpose: find itself records a failure when no object has the
        // value.
        s.find("VRK_SASDiskDriveFirmware", "InstanceID", d.name);
        // The package shows the substitute name as its serial number, so "HBA 0 Drive 8" is
        // expected here and not a blank.
        EXPECT_EQ(s.find("VRK_SASDiskPhysicalPackage", "Tag", d.name).text("SerialNumber"), d.name);
    }
    for (const char* carrier :
         {"VRK_SASKelvoDriveCarrierAppFirmware", "VRK_SASKelvoDriveCarrierBootldrFirmware"}) {
        // With the empty name the InstanceID ends in the hyphen, and that is the full text looked
        // up first.
        const std::string prefix = std::string("QZX:") + carrier + "-";
        s.find(carrier, "InstanceID", prefix);
        s.find(carrier, "InstanceID", prefix + "HBA 0 Drive 8");
    }
    s.find("VRK_SASEnclosureFirmware", "InstanceID", "");
    s.find("VRK_SASEnclosureFirmware", "InstanceID", "HBA 1 Box 1");
    for (const char* adapter : {"", "-1"}) {
        s.find("VRK_SASArraySystem", "Name", adapter);
        s.find("VRK_SASArrayController", "Name", adapter);
        // For the second adapter the separator and the suffix each bring a hyphen, which gives
        // "QZX:VRK_SASFirmware--1".
        s.find("VRK_SASFirmware", "InstanceID", std::string("QZX:VRK_SASFirmware-") + adapter);
    }
    for (const std::string& c : kDriveAndBoxClasses) {
        const std::vector<std::string> names = s.names(c);
        // A set drops repeated texts, so two objects with one path make it smaller than the list.
        // If three drives all kept the empty name, the list would have 3 entries and the set 1.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << c;
    }
    // Unique paths are not enough: a link built from the old blank name would still be unique but
    // lead nowhere. This follows the links of the adapter classes as well.
    expectEveryReferenceResolves(s);
}

// The list holds object classes and associations alike, so a link left behind without its drive or
// box would fail here too.
TEST(SASHBADrives, PartitionableServerHasNone) {
    SASHBASession s("partitionable");
    for (const std::string& c : kDriveAndBoxClasses) EXPECT_TRUE(s.names(c).empty()) << c;
}
