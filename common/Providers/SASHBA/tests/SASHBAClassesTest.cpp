// The SAS HBA plug-in's adapter, logical-drive, pool and collection classes
// on the two built-in servers, through the host: property tables with their
// CIM types drawn from sim/sas.json, the object counts of the creation
// steps, every association from both ends, and the answers to bad requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "CimPropertyTable.h"
#include "CsmiSim.h"
#include "SASHBASession.h"

using namespace sastest;
using vrktest::absent;
using vrktest::CimPropertyTable;
using vrktest::failureCode;

namespace {

using Strings = std::vector<std::string>;

// Compares in two steps: the listed rows first, then the number of properties, so a property that
// the object carries without a row in the table fails as well. Rows of type CMPI_null are taken
// off the expected count because they add no property: a table of 12 rows with two of them expects
// 10 properties.
void expectTable(const CimObject& o, const CimPropertyTable& table) {
    vrktest::expectCimProperties(o.instance(), table);
    // The object's path is printed with a wrong count, since two bare numbers would not tell which
    // object has a property too many or too few.
    EXPECT_EQ(o.instance().getPropertyCount(),
              table.size() - std::count_if(table.begin(), table.end(),
                                           [](const auto& r) { return r.type == CMPI_null; }))
        << o.path().str();
}

// Serial number of the first adapter. It is the Name of its array system, the SystemName of its
// hosted devices and a part of several InstanceIDs, so changing it in the simulated data breaks
// lookups in most of the tests below. The second adapter's is QZ1S3K0917.
const std::string serial0 = "QZ2S7H0042";

}  // namespace

// Reads the first adapter's array system by its path and checks its whole property table. Its
// OperationalStatus is 3 here, while the array controller of the same adapter reports 2 in a later
// test, so the two must not be taken from one figure.
TEST(SASHBAClasses, TheFirstAdaptersSystemControllerCardAndIdentities) {
    SASHBASession s;
    const auto systems = s.enumerate("VRK_SASArraySystem");
    ASSERT_EQ(systems.size(), 2u);
    const CimObject system = s.get(s.arraySystemPath(serial0));
    // Taken from the object itself, so the ElementName row below can prove just the type; the text
    // is pinned by the comparison that ends this test.
    const std::string display = system.text("ElementName");
    expectTable(system, {{"ElementName", CMPI_string, display},
                         {"OperationalStatus", CMPI_uint16A, "{3}"},
                         {"EnabledDefault", CMPI_uint16, "2"},
                         {"EnabledState", CMPI_uint16, "5"},
                         {"RequestedState", CMPI_uint16, "12"},
                         {"CreationClassName", CMPI_string, "VRK_SASArraySystem"},
                         {"Name", CMPI_string, serial0},
                         {"NameFormat", CMPI_string, "Other"},
                         {"Dedicated", CMPI_uint16A, "{3,15}"},
                         {"IdentifyingDescriptions", CMPI_stringA, "{Other Vendor Specific Name}"},
                         {"OtherIdentifyingInfo", CMPI_stringA, "{" + serial0 + "}"}});
    EXPECT_EQ(display, "QZE P580m Host Bus Adapter in Embedded Slot");
}

// The standard server's adapters sit embedded and in slot 4; two adapters
// that report one slot (the second's bus no PCI bus, so its slot stays 0)
// still get one location each, the second's Name carrying its index.
TEST(SASHBAClasses, EachAdapterHasItsOwnLocation) {
    // One row for each arrangement of slots. The lists hold the expected texts in enumeration
    // order, first adapter first, and secondDisplay is the name of the second adapter's location:
    // slot 4 reads "in Slot 4", slot 0 reads "in Embedded Slot".
    const struct {
        const char* name;
        bool sameSlot;
        Strings names, positions;
        std::string secondDisplay;
    } cases[] = {
        {"the standard server",
         false,
         {"PCISLOT-0", "PCISLOT-4"},
         {"0", "4"},
         "QZE 8 Zezoderu Diru DUD EDO zara VEVA in Slot 4"},
        {"both in slot 0",
         true,
         {"PCISLOT-0", "PCISLOT-0-1"},
         {"0", "0"},
         "QZE 8 Zezoderu Diru DUD EDO zara VEVA in Embedded Slot"},
    };
    // A new session for each row makes the provider start again, so the changed description of the
    // second row is the one it builds its objects from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SASHBASession s;
        if (c.sameSlot) {
            // The description is changed after the session is made and before its first request;
            // once the objects have been created, a change would come too late for the locations
            // expected here.
            nlohmann::json doc = csmisim::description();
            doc["adapters"][1]["busType"] = 2;
            csmisim::storeDescription(doc);
        }
        const auto locations = s.enumerate("VRK_SASArraySystemLocation");
        ASSERT_EQ(locations.size(), 2u);
        // With slots 0 and 4 the names differ by themselves. With both at 0 the second gets its
        // adapter index added, PCISLOT-0-1, while PhysicalPosition stays the plain slot number and
        // may repeat.
        EXPECT_EQ(vrktest::propertyTexts(locations, "Name"), c.names);
        EXPECT_EQ(vrktest::propertyTexts(locations, "PhysicalPosition"), c.positions);
        // The request for names alone must agree with the full enumeration, as both lists are
        // compared whole.
        EXPECT_EQ(s.names("VRK_SASArraySystemLocation"), vrktest::pathTexts(locations));
        // Each is got by its own path, and each card leads to its own.
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(s.get(locations[i].path()).text("ElementName"), locations[i].text("ElementName"));
        // Follows the second adapter's card to its location and then back again. In the same-slot
        // row this shows that the link uses the distinct Name, since a link made from the slot
        // number alone could lead to the first adapter's location.
        const CimObject card = s.find("VRK_SASPhysicalPackage", "Tag", "QZ1S3K0917");
        const auto where = s.associators(card.path(), "VRK_SASPhysicalPackageArraySystemLocation");
        ASSERT_EQ(where.size(), 1u);
        EXPECT_EQ(where[0].text("Name"), c.names[1]);
        EXPECT_EQ(where[0].text("ElementName"), c.secondDisplay);
        EXPECT_EQ(s.associatorNames(locations[1].path(), "VRK_SASPhysicalPackageArraySystemLocation"),
                  (Strings{card.path().str()}));
    }
}

// On this kind of server the provider still loads and answers: the enumerations come back empty
// and do not fail, and the auto-start object remains, so the worker can still be called.
TEST(SASHBAClasses, PartitionableServerPublishesNothing) {
    SASHBASession s("partitionable");
    for (const std::string& c : kInstanceClasses) EXPECT_TRUE(s.names(c).empty()) << c;
    for (const std::string& c : kAssociationClasses) EXPECT_TRUE(s.names(c).empty()) << c;
    EXPECT_EQ(s.names("VRK_AutoStartSASHBA").size(), 1u);
    // Asking for one adapter directly must give "not found", the same answer as for an object that
    // does not exist, and no general failure.
    EXPECT_EQ(failureCode([&] { s.get(s.arraySystemPath(serial0)); }), CMPI_RC_ERR_NOT_FOUND);
    // The worker pass reports success, 0, even with nothing to look at, and posts no status
    // because there is no collection to post for.
    EXPECT_EQ(s.performWork(), 0u);
    EXPECT_TRUE(s.postedStatuses().empty());
}

// Checks the objects made once per adapter: controller, card, product, firmware, location, ports
// and driver. Some are named by serial number and others by the adapter's index, so a lookup has
// to use the right one.
TEST(SASHBAClasses, AdapterDevicesAndIdentities) {
    SASHBASession s;
    const std::string display = "QZE P580m Host Bus Adapter in Embedded Slot";
    // Finds a device by the system that hosts it, because the devices do not share one key: the
    // protocol endpoint is named by Name, the others by DeviceID.
    const auto hosted = [&](const std::string& cls) { return s.find(cls, "SystemName", serial0); };
    expectTable(s.find("VRK_SASArrayController", "Name", serial0),
                {{"ElementName", CMPI_string, display},
                 {"OperationalStatus", CMPI_uint16A, "{2}"},
                 {"CreationClassName", CMPI_string, "VRK_SASArrayController"},
                 {"Name", CMPI_string, serial0},
                 {"NameFormat", CMPI_string, "Other"},
                 {"Dedicated", CMPI_uint16A, "{0}"},
                 {"EnabledDefault", CMPI_uint16, "2"},
                 {"EnabledState", CMPI_uint16, "5"},
                 {"RequestedState", CMPI_uint16, "12"},
                 {"IdentifyingDescriptions", CMPI_stringA, "{Other Vendor Specific Name}"},
                 {"OtherIdentifyingInfo", CMPI_stringA, "{" + serial0 + "}"}});
    // ElementName includes the slot but Model does not, so the two texts must be kept apart. The
    // serial number serves as Name, SerialNumber and Tag alike.
    expectTable(s.find("VRK_SASPhysicalPackage", "Tag", serial0),
                {{"ElementName", CMPI_string, display},
                 {"Description", CMPI_string, "Host Based RAID Controller"},
                 {"Name", CMPI_string, serial0},
                 {"CreationClassName", CMPI_string, "VRK_SASPhysicalPackage"},
                 {"Manufacturer", CMPI_string, "QZE"},
                 {"Model", CMPI_string, "QZE P580m Host Bus Adapter"},
                 {"PartNumber", CMPI_string, "N/A"},
                 {"SerialNumber", CMPI_string, serial0},
                 {"Tag", CMPI_string, serial0},
                 {"RemovalConditions", CMPI_uint16, "2"}});
    // The product is numbered by adapter index, -0 and -1, and its Version equals the firmware's
    // VersionString, 2.5.14.0.
    expectTable(s.find("VRK_SASProduct", "IdentifyingNumber", "VRK_SASProduct-0"),
                {{"ElementName", CMPI_string, display},
                 {"IdentifyingNumber", CMPI_string, "VRK_SASProduct-0"},
                 {"Name", CMPI_string, "QZE P580m Host Bus Adapter"},
                 {"Vendor", CMPI_string, "QZE"},
                 {"Version", CMPI_string, "2.5.14.0"}});
    EXPECT_EQ(s.find("VRK_SASProduct", "IdentifyingNumber", "VRK_SASProduct-1").text("Name"),
              "QZE 8 Zezoderu Diru DUD EDO zara VEVA");
    // The firmware's InstanceID ends in the serial number, unlike the driver's further down, which
    // ends in the adapter's index.
    expectTable(s.find("VRK_SASFirmware", "InstanceID", "QZX:VRK_SASFirmware-" + serial0),
                {{"ElementName", CMPI_string, "QZE P580m Host Bus Adapter"},
                 {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
                 {"IdentityInfoValue", CMPI_stringA, "{QZX:QZE P580m Host Bus Adapter,Storage Controller}"},
                 {"TargetTypes", CMPI_stringA, "{QZE P580m Host Bus Adapter}"},
                 {"Name", CMPI_string, "HBA Firmware"},
                 {"Caption", CMPI_string, "HBA Firmware"},
                 {"Description", CMPI_string, "HBA Firmware"},
                 {"ClassificationDescriptions", CMPI_stringA, "{HBA Firmware}"},
                 {"Classifications", CMPI_uint16A, "{10}"},
                 {"InstanceID", CMPI_string, "QZX:VRK_SASFirmware-" + serial0},
                 {"Manufacturer", CMPI_string, "QZE"},
                 {"VersionString", CMPI_string, "2.5.14.0"},
                 {"IsEntity", CMPI_boolean, "false"}});
    const auto locations = s.enumerate("VRK_SASArraySystemLocation");
    ASSERT_EQ(locations.size(), 2u);
    // Three properties repeat the display name and three repeat the slot number as text;
    // LocationInformation holds it as an array of one.
    expectTable(locations[0], {{"Caption", CMPI_string, display},
                               {"ElementName", CMPI_string, display},
                               {"Description", CMPI_string, display},
                               {"Name", CMPI_string, "PCISLOT-0"},
                               {"PhysicalPosition", CMPI_string, "0"},
                               {"ElementLocationTag", CMPI_string, "0"},
                               {"ElementLocationTagDesc", CMPI_uint16, "23"},
                               {"LocationInformation", CMPI_stringA, "{0}"},
                               {"LocationInfoDesc", CMPI_uint16A, "{3}"}});
    // The hosted devices: one key naming the device, status where published.
    const struct {
        const char* cls;
        const char* key;
        // True where the class publishes OperationalStatus. For the others the property must be
        // missing altogether, which is stricter than being empty.
        bool status;
        // Rows that belong to this class alone; they are appended to the rows which the four
        // classes share.
        CimPropertyTable own;
    } devices[] = {
        {"VRK_SASPortController",
         "DeviceID",
         false,
         {{"ControllerType", CMPI_uint16, "1"}, {"OtherControllerType", CMPI_string, "SAS/SATA"}}},
        {"VRK_SASDAPort",
         "DeviceID",
         true,
         {{"UsageRestriction", CMPI_uint16, "2"}, {"PortType", CMPI_uint16, "82"}}},
        {"VRK_SASSCSIProtocolEndpoint",
         "Name",
         false,
         {{"ProtocolIFType", CMPI_uint16, "0"},
          {"ConnectionType", CMPI_uint16, "1"},
          {"OtherConnectionType", CMPI_string, "PCI"},
          {"Role", CMPI_uint16, "4"}}},
        {"VRK_SASSCSIProtocolController", "DeviceID", true, {{"MaxUnitsControlled", CMPI_uint32, "2"}}},
    };
    // Builds each device's table from common rows and its own. The key row changes with the class,
    // and the other of Name and DeviceID is listed as absent, so a device that published both
    // would fail.
    for (const auto& d : devices) {
        SCOPED_TRACE(d.cls);
        CimPropertyTable table = {{"ElementName", CMPI_string, display},
                                  d.status
                                      ? CimPropertyTable::value_type{"OperationalStatus", CMPI_uint16A, "{2}"}
                                      : absent("OperationalStatus"),
                                  {"EnabledDefault", CMPI_uint16, "2"},
                                  {"EnabledState", CMPI_uint16, "5"},
                                  {"RequestedState", CMPI_uint16, "12"},
                                  {"CreationClassName", CMPI_string, d.cls},
                                  {d.key, CMPI_string, serial0},
                                  absent(std::string(d.key) == "Name" ? "DeviceID" : "Name"),
                                  {"SystemCreationClassName", CMPI_string, "VRK_SASArraySystem"},
                                  {"SystemName", CMPI_string, serial0}};
        table.insert(table.end(), d.own.begin(), d.own.end());
        expectTable(hosted(d.cls), table);
    }
    expectTable(s.find("VRK_SASSoftwareIdentityDriver", "InstanceID", "QZX:VRK_SASSoftwareIdentityDriver:0"),
                {{"Caption", CMPI_string, "SAS QZE P580m Host Bus Adapter"},
                 {"Name", CMPI_string, "qzsas"},
                 {"ElementName", CMPI_string, "SAS QZE P580m Host Bus Adapter"},
                 {"Manufacturer", CMPI_string, "Korvane Enterprise Company"},
                 {"Status", CMPI_string, "OK"},
                 {"Description", CMPI_string, "SAS Software is installed properly"},
                 {"HealthState", CMPI_uint16, "5"},
                 {"OperationalStatus", CMPI_uint16A, "{2}"},
                 {"StatusDescriptions", CMPI_stringA, "{SAS Software is installed properly}"},
                 {"ClassificationDescriptions", CMPI_stringA, "{SAS QZE P580m Host Bus Adapter}"},
                 {"Classifications", CMPI_uint16A, "{2}"},
                 {"VersionString", CMPI_string, "2.10.0.1"},
                 {"MajorVersion", CMPI_uint16, "2"},
                 {"MinorVersion", CMPI_uint16, "10"},
                 {"BuildNumber", CMPI_uint16, "0"},
                 {"RevisionNumber", CMPI_uint16, "1"},
                 {"InstanceID", CMPI_string, "QZX:VRK_SASSoftwareIdentityDriver:0"},
                 {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
                 {"IdentityInfoValue", CMPI_stringA, "{QZX:SAS Driver.,QZE P580m Host Bus Adapter}"}});
}

// Follows the storage side of the first adapter from volumes to settings, spare sets, links, pools
// and capabilities, and ends with the collection that sums up both adapters.
TEST(SASHBAClasses, LogicalDrivesPoolsAndTheCollection) {
    SASHBASession s;
    // The model without its slot. Volume names add the serial number and drive number to it, while
    // pool names add " in Embedded Slot".
    const std::string modelName = "QZE P580m Host Bus Adapter";
    // Logical drive 1: RAID 1 of two members with a spare, 286,102 MiB.
    expectTable(s.find("VRK_SASStorageVolume", "DeviceID", "StorageVolume:1"),
                {{"ElementName", CMPI_string, "Logical Volume 1 (RAID 1)"},
                 {"Name", CMPI_string, modelName + " " + serial0 + " Logical Volume 1"},
                 {"EnabledDefault", CMPI_uint16, "2"},
                 {"EnabledState", CMPI_uint16, "5"},
                 {"RequestedState", CMPI_uint16, "12"},
                 {"CreationClassName", CMPI_string, "VRK_SASStorageVolume"},
                 {"DeviceID", CMPI_string, "StorageVolume:1"},
                 {"SystemCreationClassName", CMPI_string, "VRK_SASArraySystem"},
                 {"SystemName", CMPI_string, serial0},
                 {"DataRedundancy", CMPI_uint16, "2"},
                 {"DeltaReservation", CMPI_uint8, "0"},
                 {"ExtentStatus", CMPI_uint16A, "{2}"},
                 {"IsBasedOnUnderlyingRedundancy", CMPI_boolean, "false"},
                 {"NoSinglePointOfFailure", CMPI_boolean, "true"},
                 {"PackageRedundancy", CMPI_uint16, "1"},
                 {"Primordial", CMPI_boolean, "false"},
                 {"NameFormat", CMPI_uint16, "7"},
                 {"Deleteable", CMPI_boolean, "false"},
                 {"FaultTolerance", CMPI_uint16, "2"},
                 {"OperationalStatus", CMPI_uint16A, "{2}"},
                 {"OSName", CMPI_string, "/dev/sg8"},
                 {"BlockSize", CMPI_uint64, "512"},
                 {"NumberOfBlocks", CMPI_uint64, "585936896"},
                 {"ConsumableBlocks", CMPI_uint64, "585936896"}});
    // Logical drive 2: RAID 0 without a spare, 2 TiB: no 32-bit wrap.
    const CimObject raid0 = s.find("VRK_SASStorageVolume", "DeviceID", "StorageVolume:2");
    // 2 TiB in blocks of 512 bytes is 4,294,967,296, which is 2 to the power 32 and one more than
    // 32 bits can hold; a count kept in 32 bits would come out as 0.
    EXPECT_EQ(raid0.text("NumberOfBlocks"), "4294967296");
    EXPECT_EQ(raid0.text("ElementName"), "Logical Volume 2 (RAID 0)");
    EXPECT_EQ(raid0.text("FaultTolerance"), "1");
    // The setting is named by the adapter's serial number and the volume's DeviceID. Its goal,
    // maximum and minimum agree for each figure and match the volume's own: data redundancy 2,
    // delta reservation 0, package redundancy 1.
    expectTable(s.find("VRK_SASStorageSetting", "InstanceID", "HBA:" + serial0 + "-StorageVolume:1"),
                {{"ElementName", CMPI_string, "RAID 1"},
                 {"InstanceID", CMPI_string, "HBA:" + serial0 + "-StorageVolume:1"},
                 {"ChangeableType", CMPI_uint16, "0"},
                 {"DataRedundancyGoal", CMPI_uint16, "2"},
                 {"DataRedundancyMax", CMPI_uint16, "2"},
                 {"DataRedundancyMin", CMPI_uint16, "2"},
                 {"DeltaReservationGoal", CMPI_uint8, "0"},
                 {"DeltaReservationMax", CMPI_uint8, "0"},
                 {"DeltaReservationMin", CMPI_uint8, "0"},
                 {"NoSinglePointOfFailure", CMPI_boolean, "true"},
                 {"PackageRedundancyGoal", CMPI_uint16, "1"},
                 {"PackageRedundancyMax", CMPI_uint16, "1"},
                 {"PackageRedundancyMin", CMPI_uint16, "1"}});
    const auto sets = s.enumerate("VRK_SASStorageRedundancySet");
    ASSERT_EQ(sets.size(), 1u) << "only the logical drive with a spare has one";
    expectTable(sets[0], {{"ElementName", CMPI_string, "Storage Redundancy Set"},
                          {"InstanceID", CMPI_string, "VRK_SASStorageRedundancySet-0-1"},
                          {"LoadBalanceAlgorithm", CMPI_uint16, "2"},
                          {"MaxNumberSupported", CMPI_uint32, "0"},
                          {"MinNumberSupported", CMPI_uint32, "0"},
                          {"RedundancyStatus", CMPI_uint16, "2"},
                          {"TypeOfSet", CMPI_uint16A, "{5}"}});
    // The volumes' links carry the logical drive's number and size in bytes.
    const auto units = s.enumerate("VRK_SASSCSIProtocolControllerStorageVolume");
    // Both volumes sit on the first adapter, so two links are all there are. The checks by index
    // below rely on logical drive 1 coming first.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].text("DeviceNumber"), "1");
    EXPECT_EQ(units[0].text("DeviceAccess"), "2");
    const auto allocated = s.enumerate("VRK_SASStoragePoolStorageVolume");
    ASSERT_EQ(allocated.size(), 2u);
    // 286,102 MiB is 585,936,896 blocks of 512 bytes, or 299,999,690,752 bytes. The link gives
    // bytes where the volume gives blocks, so the two figures differ by a factor of 512.
    EXPECT_EQ(allocated[0].text("SpaceConsumed"), "299999690752");
    EXPECT_EQ(allocated[1].text("SpaceConsumed"), "2199023255552");
    // One setting link per volume. The flags are the two properties that the association adds to
    // the instance from its base class.
    const auto settings = s.enumerate("VRK_SASStorageVolumeStorageSetting");
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].text("IsCurrent"), "1");
    EXPECT_EQ(settings[0].text("IsDefault"), "1");

    // Pools: capacities in MiB by role, the storage pool's taken at start.
    const CimObject pool = s.find("VRK_SASStoragePool", "InstanceID", "VRK_SASStoragePool-0");
    const CimObject primordial = s.find("VRK_SASPrimordialPool", "InstanceID", "VRK_SASPrimordialPool-0");
    // The pool for drives outside RAID has its own class and a PoolID ending in NORAID, where the
    // storage pool's ends in 1.
    const CimObject noRaid =
        s.find("VRK_SASPrimordialPoolNoRaid", "InstanceID", "VRK_SASPrimordialPoolNoRaid-0");
    EXPECT_EQ(pool.text("ElementName"), modelName + " in Embedded Slot:Storage Pool");
    EXPECT_EQ(pool.text("PoolID"), serial0 + ":1");
    EXPECT_EQ(pool.text("Primordial"), "false");
    // The storage pool states Primordial as false, but this pool leaves the property out, so a
    // reader must not expect it to be there as true.
    EXPECT_FALSE(primordial.has("Primordial"));
    EXPECT_EQ(noRaid.text("PoolID"), serial0 + ":NORAID");
    EXPECT_EQ(noRaid.text("ElementName"), modelName + " in Embedded Slot:Primordial Pool(No Raid)");
    // The storage pool takes up the whole of the primordial pool, so both totals and the
    // SpaceConsumed of the link between them must be the same figure.
    EXPECT_EQ(pool.text("TotalManagedSpace"), primordial.text("TotalManagedSpace"));
    EXPECT_EQ(
        s.find("VRK_SASPrimordialPoolStoragePool", "Dependent", pool.path().str()).text("SpaceConsumed"),
        pool.text("TotalManagedSpace"));
    EXPECT_NE(noRaid.text("TotalManagedSpace"), "0");
    // Delta reservation is uint16 in this class but uint8 in the volume and the setting, so rows
    // cannot be copied between these tables. The data redundancy range of 1 to 2 is wider than the
    // setting's fixed 2.
    const CimObject raidCaps =
        s.find("VRK_SASStorageCapabilities", "InstanceID", "VRK_SASStorageCapabilities-StoragePool-0");
    expectTable(raidCaps, {{"ElementName", CMPI_string, modelName + " in Embedded Slot"},
                           {"InstanceID", CMPI_string, "VRK_SASStorageCapabilities-StoragePool-0"},
                           {"DeltaReservationDefault", CMPI_uint16, "0"},
                           {"DeltaReservationMax", CMPI_uint16, "0"},
                           {"DeltaReservationMin", CMPI_uint16, "0"},
                           {"ElementType", CMPI_uint16, "5"},
                           {"PackageRedundancyMin", CMPI_uint16, "0"},
                           {"DataRedundancyDefault", CMPI_uint16, "2"},
                           {"DataRedundancyMax", CMPI_uint16, "2"},
                           {"DataRedundancyMin", CMPI_uint16, "1"},
                           {"NoSinglePointOfFailure", CMPI_boolean, "true"},
                           {"NoSinglePointOfFailureDefault", CMPI_boolean, "true"},
                           {"PackageRedundancyDefault", CMPI_uint16, "2"},
                           {"PackageRedundancyMax", CMPI_uint16, "2"}});
    // This one is taken from the second adapter, whose index ends the InstanceID. Without RAID the
    // default redundancy is 0 and a single failure is not survived.
    const CimObject plainCaps = s.find("VRK_SASStorageCapabilities", "InstanceID",
                                       "VRK_SASStorageCapabilities-PrimordialPoolNoRaid-1");
    EXPECT_EQ(plainCaps.text("DataRedundancyDefault"), "0");
    EXPECT_EQ(plainCaps.text("NoSinglePointOfFailure"), "false");
    // The second adapter has no member drive: the figures of none or several.
    EXPECT_EQ(s.find("VRK_SASStorageCapabilities", "InstanceID", "VRK_SASStorageCapabilities-StoragePool-1")
                  .text("DataRedundancyMin"),
              "1");

    // The collection: worst of the adapters (one degraded).
    expectTable(
        s.get(s.collectionPath()),
        {{"Caption", CMPI_string, "SAS HBA Consolidated Status"},
         {"Description", CMPI_string, "A consolidated OperationalStatus for all QZSAS_ArraySystem instances"},
         {"ElementName", CMPI_string, "SAS HBA Consolidated Status"},
         {"InstanceID", CMPI_string, "VRK_SASStorageSpecificCollection-1"},
         {"GroupOperationalStatus", CMPI_uint16A, "{3}"},
         {"GroupStatusDescriptions", CMPI_stringA,
          "{One or more SAS HBAs, physical drives, logical drives, or storage enclosures are in degraded condition.}"}});
}

// Adds up the objects of the adapter, volume and collection classes to catch one that is missing
// or made twice. Drives and boxes have a list of their own and are left out.
TEST(SASHBAClasses, ObjectCountsOfTheCreationSteps) {
    SASHBASession s;
    // The sum expected is 78 for the adapters, 13 for the logical drives and 4 for the collection
    // and its links, 95 in all.
    std::size_t total = 0;
    for (const std::string& c : kInstanceClasses) total += s.names(c).size();
    for (const std::string& c : kAssociationClasses) total += s.names(c).size();
    // Two adapters of 39, logical drives of 7 (with a spare) and 6, the
    // collection with two member links and its hosted-collection link.
    EXPECT_EQ(total, 2u * 39 + 7 + 6 + 1 + 2 + 1);
    // Pins how the collection's links divide: one for each adapter and one to the computer system,
    // which a correct total alone would not show.
    EXPECT_EQ(s.names("VRK_SASStorageSpecificCollectionArraySystem").size(), 2u);
    EXPECT_EQ(s.names("VRK_SASStorageGroupHostedCollection").size(), 1u);
}

// Takes every link of every association class, reads its two ends and asks each end for its
// references; the link has to turn up both times. The later checks make sure that a walk from one
// adapter stays within it.
TEST(SASHBAClasses, EveryAssociationAnswersFromBothEndsWithinItsAdapter) {
    SASHBASession s;
    const std::string other = s.arraySystemPath("QZ1S3K0917").str();
    for (const std::string& c : kAssociationClasses) {
        SCOPED_TRACE(c);
        const auto links = s.enumerate(c);
        // Without this stop a class with no links would pass, as the loop below would have nothing
        // to check.
        ASSERT_FALSE(links.empty());
        for (const CimObject& link : links) {
            const CmpiCpp::CmpiInstance i = link.instance();
            ASSERT_EQ(i.getPropertyCount() >= 2, true);
            const CmpiCpp::CmpiObjectPath path = link.path();
            // Exactly two keys, so that reading keys 0 and 1 covers the whole path and neither end
            // goes untested.
            ASSERT_EQ(path.getKeyCount(), 2u);
            CmpiCpp::CmpiName first, second, property;
            path.getKeyAt(0, &first);
            path.getKeyAt(1, &second);
            // The key names are used to read the ends from the instance, so the test needs no list
            // of role names such as ManagedElement and SettingData.
            const CmpiCpp::CmpiObjectPath a = i.getProperty(first);
            const CmpiCpp::CmpiObjectPath b = i.getProperty(second);
            // Key order and property order agree.
            i.getPropertyAt(0, &property);
            EXPECT_TRUE(property == first);
            // The link is searched for in the answer and not compared with it, because one end can
            // have several links of a class: an array system with two volumes has two.
            const auto fromA = s.referenceNames(a, c);
            EXPECT_TRUE(std::find(fromA.begin(), fromA.end(), path.str()) != fromA.end()) << a.str();
            const auto fromB = s.referenceNames(b, c);
            EXPECT_TRUE(std::find(fromB.begin(), fromB.end(), path.str()) != fromB.end()) << b.str();
        }
    }
    // The stored ends: the computer system and the adapter's PCI function.
    const auto pci = s.enumerate("VRK_SASPortControllerPCIDevice");
    ASSERT_EQ(pci.size(), 2u);
    // Looks for the PCI address inside the text, since the property holds a full object path. The
    // first link is the first adapter's.
    EXPECT_NE(pci[0].text("SystemElement").find("QZX:VRK_PCIDevice:0000:07:00.0"), std::string::npos);
    // Uses at(0), which throws if the enumeration is empty, so a missing adapter ends the test
    // with an error and not with undefined behaviour.
    const auto system = s.enumerate("VRK_SASArraySystem").at(0).path();
    const auto parts = s.associatorNames(system, "VRK_SASArraySystemStorageVolume");
    EXPECT_EQ(parts.size(), 2u);
    // From the computer system both adapters are reached, whereas the walk from one array system
    // below must not meet the other's serial number.
    const auto hosted = s.associatorNames(s.computerSystemPath(), "VRK_SASComputerSystemArraySystem");
    EXPECT_EQ(hosted.size(), 2u);
    // Nothing of the first adapter names the second's array system.
    for (const std::string& n : s.associatorNames(system))
        EXPECT_EQ(n.find("QZ1S3K0917"), std::string::npos) << n;
    // An array system that does not exist has no references; the answer is an empty list and not
    // an error.
    EXPECT_TRUE(s.referenceNames(s.arraySystemPath("QZNOSUCH"), "VRK_SASArraySystemDAPort").empty());
    (void)other;
}

// One worker pass must post one status, for the collection, with the value 3 that the collection
// itself shows as GroupOperationalStatus.
TEST(SASHBAClasses, WorkerPostsTheConsolidatedStatus) {
    SASHBASession s;
    EXPECT_EQ(s.performWork(), 0u);
    const auto posted = s.postedStatuses();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, "VRK_SASStorageSpecificCollection");
    EXPECT_EQ(posted[0].second, 3);
    // A method name that the auto-start object does not know returns 1, and the count that follows
    // shows that such a call posts nothing more.
    EXPECT_EQ(s.invoke(s.autoStartPath(), "SomethingElse"), 1u);
    EXPECT_EQ(s.postedStatuses().size(), 1u);
}

// Cuts the simulated machine down to one bare adapter, to show which objects exist without any
// drive or volume.
TEST(SASHBAClasses, AnAdapterWithNothingAttachedHasFortyTwoObjects) {
    SASHBASession s;
    // Before the first request: the first adapter alone, with no device and
    // no RAID set (the second no longer answers).
    nlohmann::json doc = csmisim::description();
    // A copy, so the edits below do not reach the description until the copy is put back as its
    // only adapter.
    nlohmann::json adapter = doc["adapters"][0];
    adapter["devices"] = nlohmann::json::array();
    // The inner braces hold a name and a value, which the JSON library reads as an object with one
    // member, sets, holding an empty array.
    adapter["raid"] = {{"sets", nlohmann::json::array()}};
    // The phys must lose their attached addresses too, or they would still name devices that are
    // no longer in the list.
    for (auto& phy : adapter["phys"]) phy.erase("attached");
    doc["adapters"] = nlohmann::json::array({adapter});
    csmisim::storeDescription(doc);
    std::size_t total = 0;
    // The drive and box classes are counted here as well, so an object left over for a drive that
    // is gone would raise the total.
    for (const auto* list : {&kInstanceClasses, &kAssociationClasses, &kDriveAndBoxClasses})
        for (const std::string& c : *list) total += s.names(c).size();
    // 39 objects for the adapter, one collection, one member link and one hosted-collection link
    // make 42; the drive, box and volume classes add nothing.
    EXPECT_EQ(total, 42u);
    // The same adapter reported 3 in the first test. With its drives and RAID sets gone it reports
    // 2, so the earlier value came from what was attached and not from the adapter alone.
    EXPECT_EQ(s.get(s.arraySystemPath(serial0)).text("OperationalStatus"), "{2}");
}
