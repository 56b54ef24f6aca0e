// The volume, pool, drive and collection classes of the array-controller
// plug-in: their property tables through the host on both built-in servers,
// the keys and properties of their associations, "Identify" on volumes and
// drives, and, on snapshots stored through the data layer, the status
// tables, the optional properties, instances whose drive or volume left the
// snapshot, and the status roll-ups of the collection and the redundancy
// sets.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "ArraySim.h"
#include "CimPropertyTable.h"
#include "InternalKelvoArrayControllerMRA.h"
#include "KelvoArrayController.h"
#include "KelvoArrayCreation.h"
#include "KelvoArrayTestSupport.h"
#include "LocalPath.h"
#include "LogCapture.h"
#include "PluginSession.h"
#include "SimState.h"
#include "VRKUtil.h"
#include "VRK_KAArraySystem.h"
#include "VRK_KADiskDrive.h"
#include "VRK_KADiskDriveFirmware.h"
#include "VRK_KADiskDriveLocation.h"
#include "VRK_KADiskPhysicalPackage.h"
#include "VRK_KAMediaAccessStatData.h"
#include "VRK_KAPrimordialPool.h"
#include "VRK_KAPrimordialPoolStoragePool.h"
#include "VRK_KAStorageCapabilities.h"
#include "VRK_KAStorageExtent.h"
#include "VRK_KAStoragePool.h"
#include "VRK_KAStoragePoolStorageVolume.h"
#include "VRK_KAStorageRedundancySet.h"
#include "VRK_KAStorageSetting.h"
#include "VRK_KAStorageSpecificCollection.h"
#include "VRK_KAStorageVolume.h"

using kelvoarraytest::keyNames;
using vrktest::absent;
using vrktest::CimObject;
using vrktest::CimPropertyTable;
using vrktest::PluginSession;

namespace {

// Both names go into every PluginSession of this file, in the host tests directly and in the
// StoredSnapshot fixture through open(). A session also takes the name of the built-in server to
// simulate, "standard" or "partitionable", and that name decides which controllers, volumes and
// drives the expected values below belong to.
const char registrations[] = "cimom-kelvoarray";
// The same text also names the logger of the StoredSnapshot fixture, which the instances made
// there receive in their constructors.
const char provider[] = "VRKKelvoArray";

// Objects of one class keyed by the text of one property.
std::map<std::string, CimObject> byProperty(PluginSession& s, const std::string& cls,
                                            const std::string& key) {
    // emplace keeps the first object when two share a key, so two instances with one DeviceID
    // shrink the map. The size checks after a call rely on that: four volumes with a repeated key
    // would give three entries and fail. The result is sorted by key text, not by enumeration
    // order.
    std::map<std::string, CimObject> all;
    // std::move is only a cast here; the object is moved from inside emplace, after o.text(key)
    // has already produced the key. The loop variable is a non-const reference so that the move
    // takes the object out of the enumeration's vector instead of copying it.
    for (CimObject& o : s.enumerate(cls)) all.emplace(o.text(key), std::move(o));
    return all;
}

std::set<std::string> propertySet(PluginSession& s, const std::string& cls, const std::string& key) {
    // Repeated values collapse in the set. A comparison with an expected set therefore tells which
    // values are published, not how many instances publish them; tests that need the number check
    // it separately.
    std::set<std::string> all;
    for (const CimObject& o : s.enumerate(cls)) all.insert(o.text(key));
    return all;
}

// The uint32 return value of "Identify" with the given arguments; 0xFFFFFFFF
// without one.
unsigned int identify(PluginSession& s, const CmpiCpp::CmpiObjectPath& path,
                      const std::function<void(CmpiCpp::CmpiArgs&)>& fill) {
    // The arguments start empty and the callback adds to them. A caller can thus leave "Duration"
    // out, or give it another CMPI type, as the Identify test does with an unsigned short and a
    // text.
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(s.broker());
    fill(in);
    return kelvoarraytest::invokeWith(s, path, "Identify", in);
}

// What the simulated controller was last told to blink: {duration, drives}.
arraysim::json lastBlink(int controller = 0) { return kelvoarraytest::blinkLog(controller); }

// The value goes through parseValue, so its spelling decides its type: numbers and true or false
// are given bare, as "135", and a string carries its own quotes, as "\"2.14\"". The key is a path
// below "array." with zero-based positions, such as "controllers.0.logicalDrives.2.status".
void setSim(const std::string& key, const std::string& value) {
    vrksim::set("array." + key, vrksim::parseValue(value));
}

}  // namespace

// ---------------------------------------------------------------------------
// Through the host, on the built-in servers.

// The standard server's four logical drives: RAID 5 over three drives with a
// spare, two RAID 1 volumes over the same two drives (the second a data
// volume with a cache volume), and a RAID 0 cache volume on the SSD.
TEST(KelvoArrayStorageVolumes, StandardServerVolumesAndSettings) {
    PluginSession s("standard", registrations, provider);
    // Keying by DeviceID makes the checks independent of the order in which the host returns the
    // volumes.
    std::map<std::string, CimObject> volumes = byProperty(s, "VRK_KAStorageVolume", "DeviceID");
    ASSERT_EQ(4u, volumes.size());
    // The four DeviceIDs of this server differ in their last digit alone. The prefix has 31
    // characters, and adding a row's id completes the 32: the prefix with "0" names the RAID 5
    // volume. The InstanceID of its setting is built from the same text.
    const std::string prefix = "60a5e170000c0d0000000000000000a";
    // A row pairs a volume with the setting reached from it, because both derive their redundancy
    // from the same RAID level and have to agree. Each table entry is a property name, its CMPI
    // type and its value as text, so a right value in the wrong type fails too.
    struct Row {
        const char* id;
        CimPropertyTable volume;
        CimPropertyTable setting;
    };
    // The first row holds the long property list, and the later rows name mainly what differs.
    // FaultTolerance is a code, not the RAID level: RAID 5 gives 5, but RAID 1 gives 2 and RAID 0
    // gives 1. The data volume and its cache volume point at each other through RelatedLUN, volume
    // 2 with 3 and volume 3 with 2; volumes outside such a pair leave RelatedLUN and
    // CacheVolumeCacheState out instead of publishing a zero.
    const std::vector<Row> rows = {
        {"0",
         {{"SystemName", CMPI_string, "KQA90T3151"},
          {"ElementName", CMPI_string, "Logical Volume 1 (RAID 5)"},
          {"FaultTolerance", CMPI_uint16, "5"},
          {"NoSinglePointOfFailure", CMPI_boolean, "true"},
          {"DataRedundancy", CMPI_uint16, "1"},
          {"PackageRedundancy", CMPI_uint16, "1"},
          {"OperationalStatus", CMPI_uint16A, "{2}"},
          {"StatusDescriptions", CMPI_stringA, "{Logical Disk is operating properly}"},
          {"HealthState", CMPI_uint16, "5"},
          {"ExtentStatus", CMPI_uint16A, "{2}"},
          {"BlockSize", CMPI_uint64, "512"},
          {"NumberOfBlocks", CMPI_uint64, "2342000000"},
          {"ConsumableBlocks", CMPI_uint64, "0"},
          {"NameFormat", CMPI_uint16, "2"},
          {"OSName", CMPI_string, "/dev/tvxss/c0d0"},
          {"Accelerator", CMPI_uint16, "1"},
          absent("RelatedLUN"),
          absent("CacheVolumeCacheState"),
          absent("PercentComplete")},
         {{"InstanceID", CMPI_string, "VRK_KAStorageSetting-" + prefix + "0"},
          {"ElementName", CMPI_string, "RAID 5"},
          {"NoSinglePointOfFailure", CMPI_boolean, "true"},
          {"DataRedundancyGoal", CMPI_uint16, "1"},
          {"DataRedundancyMax", CMPI_uint16, "1"},
          {"DataRedundancyMin", CMPI_uint16, "1"},
          {"PackageRedundancyGoal", CMPI_uint16, "1"},
          {"PackageRedundancyMax", CMPI_uint16, "1"},
          {"PackageRedundancyMin", CMPI_uint16, "1"},
          {"DeltaReservationGoal", CMPI_uint8, "0"}}},
        {"1",
         {{"ElementName", CMPI_string, "Logical Volume 2 (RAID 1)"},
          {"FaultTolerance", CMPI_uint16, "2"},
          {"DataRedundancy", CMPI_uint16, "2"},
          {"PackageRedundancy", CMPI_uint16, "1"},
          absent("RelatedLUN"),
          absent("CacheVolumeCacheState")},
         {{"ElementName", CMPI_string, "RAID 1"},
          {"DataRedundancyGoal", CMPI_uint16, "2"},
          {"PackageRedundancyMin", CMPI_uint16, "1"}}},
        {"2",
         {{"ElementName", CMPI_string, "Logical Volume 3 (RAID 1)"},
          {"LogicalVolumeType", CMPI_uint16, "2"},
          {"RelatedLUN", CMPI_uint16, "3"},
          {"CacheVolumeCacheState", CMPI_uint16, "1"}},
         {{"ElementName", CMPI_string, "RAID 1"}}},
        {"3",
         {{"ElementName", CMPI_string, "Logical Volume 4 (RAID 0)"},
          {"FaultTolerance", CMPI_uint16, "1"},
          {"NoSinglePointOfFailure", CMPI_boolean, "false"},
          {"DataRedundancy", CMPI_uint16, "1"},
          {"PackageRedundancy", CMPI_uint16, "0"},
          {"LogicalVolumeType", CMPI_uint16, "3"},
          {"RelatedLUN", CMPI_uint16, "2"},
          {"CacheVolumeCacheState", CMPI_uint16, "2"},
          {"SSDKelvoPathStatus", CMPI_uint16, "2"}},
         {{"ElementName", CMPI_string, "RAID 0"},
          {"NoSinglePointOfFailure", CMPI_boolean, "false"},
          {"DataRedundancyGoal", CMPI_uint16, "1"},
          {"PackageRedundancyGoal", CMPI_uint16, "0"}}},
    };
    for (const Row& row : rows) {
        const std::string id = prefix + row.id;
        SCOPED_TRACE(id);
        // This has to be fatal, because at() on the next line throws for a missing key and would
        // end the test without naming the volume as clearly.
        ASSERT_EQ(1u, volumes.count(id));
        const CimObject& volume = volumes.at(id);
        // The names are compared as a vector, so the order of the keys in the object path counts
        // as well as their presence.
        EXPECT_EQ((std::vector<std::string>{"SystemCreationClassName", "CreationClassName", "SystemName",
                                            "DeviceID"}),
                  keyNames(volume.path()));
        vrktest::expectCimProperties(volume.instance(), row.volume);
        // The setting is fetched by walking the association from the volume, not by its own key.
        // One check thus covers the link and the instance at its far end, and a second setting for
        // the same volume would fail the size check.
        const std::vector<CimObject> settings =
            s.associators(volume.path(), "VRK_KAStorageVolumeStorageSetting", "VRK_KAStorageSetting");
        ASSERT_EQ(1u, settings.size());
        vrktest::expectCimProperties(settings[0].instance(), row.setting);
    }
}

// The partitionable server's two controllers, the second without a serial
// number: RAID 60, RAID 1 + 0 and RAID 0 on the first, RAID 1 and RAID 0 on
// the second, none of them a data or cache volume.
TEST(KelvoArrayStorageVolumes, PartitionableServerVolumesOnBothControllers) {
    PluginSession s("partitionable", registrations, provider);
    std::map<std::string, CimObject> volumes = byProperty(s, "VRK_KAStorageVolume", "DeviceID");
    // Three volumes belong to the first controller and two to the second. Their displayed numbers
    // start again on each controller, so "Logical Volume 1" and "Logical Volume 2" both occur
    // twice and only the DeviceID tells the volumes apart.
    ASSERT_EQ(5u, volumes.size());
    // Fixing the number of array systems first gives the check at the end of the loop its meaning:
    // with two systems present, a volume can be linked to the wrong one.
    ASSERT_EQ(2u, s.enumerate("VRK_KAArraySystem").size());
    // The data and package values are used twice for a row: as the volume's own redundancy and as
    // the maximum in its setting. For these RAID levels the two classes publish the same numbers;
    // a RAID level where they differ is covered on the stored snapshots further down.
    struct Row {
        const char* id;
        const char* name;
        const char* data;
        const char* package;
        const char* settingName;
    };
    // The rows show how the two numbers move apart. RAID 60 has data redundancy 1 and package
    // redundancy 2, RAID 1 and RAID 1 + 0 have 2 and 1, and RAID 0 has 1 and 0.
    const std::vector<Row> rows = {
        {"60a5e170010c0d0000000000000000b0", "Logical Volume 1 (RAID 60)", "1", "2", "RAID 60"},
        {"60a5e170010c0d0000000000000000b1", "Logical Volume 2 (RAID 1 + 0)", "2", "1", "RAID 1 + 0"},
        {"60a5e170010c0d0000000000000000b2", "Logical Volume 3 (RAID 0)", "1", "0", "RAID 0"},
        {"60a5e170011c1d0000000000000000c0", "Logical Volume 1 (RAID 1)", "2", "1", "RAID 1"},
        {"60a5e170011c1d0000000000000000c1", "Logical Volume 2 (RAID 0)", "1", "0", "RAID 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_EQ(1u, volumes.count(row.id));
        const CimObject& volume = volumes.at(row.id);
        // None of these volumes takes part in a data and cache pair, so the two properties of such
        // a pair must be missing on both controllers, not merely zero.
        vrktest::expectCimProperties(volume.instance(), {{"ElementName", CMPI_string, row.name},
                                                         {"DataRedundancy", CMPI_uint16, row.data},
                                                         {"PackageRedundancy", CMPI_uint16, row.package},
                                                         {"HealthState", CMPI_uint16, "5"},
                                                         absent("RelatedLUN"),
                                                         absent("CacheVolumeCacheState")});
        const std::vector<CimObject> settings =
            s.associators(volume.path(), "VRK_KAStorageVolumeStorageSetting", "VRK_KAStorageSetting");
        ASSERT_EQ(1u, settings.size());
        vrktest::expectCimProperties(settings[0].instance(),
                                     {{"ElementName", CMPI_string, row.settingName},
                                      {"DataRedundancyMax", CMPI_uint16, row.data},
                                      {"PackageRedundancyMax", CMPI_uint16, row.package}});
        // The volume's system is its own controller's array system.
        const std::vector<std::string> systems =
            s.associatorNames(volume.path(), "VRK_KAArraySystemStorageVolume", "VRK_KAArraySystem");
        // One system per volume is required here: a volume linked to both controllers would
        // otherwise still pass, as the next check looks at the first path alone.
        ASSERT_EQ(1u, systems.size());
        EXPECT_NE(std::string::npos, systems[0].find(volume.text("SystemName")));
    }
}

// The controller's status codes of a logical drive, set in the simulated
// controller, as the volume publishes them.
TEST(KelvoArrayStorageVolumes, StatusRowsFollowTheLogicalDriveStatus) {
    // The columns move together. Operational status 2 comes with health 5, 3 with 10, 6 with 25
    // and 0 with 0. A second number in the operational list is an extended status and brings a
    // second text at the same position of the descriptions, so the two lists keep equal length.
    struct Row {
        int code;  // the controller's status byte
        const char* operational;
        const char* descriptions;
        const char* health;
        const char* extent;
    };
    // Some rows look odd on purpose of the mapping. Code 25 is reported as working properly, just
    // as 0 is, and code 16 as unknown. ExtentStatus becomes 11 for the codes 3 and 5 alone; the
    // failed codes 1, 20 and 24 and the unknown code 16 keep it at 2.
    const std::vector<Row> rows = {
        {20, "{6,32782}",
         "{Logical Disk has failed.,Logical Disk Extended Status: No Access Encrypted with No Controller Key}",
         "25", "{2}"},
        {24, "{6,32784}",
         "{Logical Disk has failed.,Logical Disk Extended Status: No Access Encrypted with Controller Encryption Not Enabled}",
         "25", "{2}"},
        {3, "{3,32772}", "{Logical Disk is degraded,Logical Disk Extended Status: Interim Recovery}", "10",
         "{11}"},
        {5, "{3,32777}", "{Logical Disk is degraded,Logical Disk Extended Status: Currently Recovering}",
         "10", "{11}"},
        {25, "{2}", "{Logical Disk is operating properly}", "5", "{2}"},
        {1, "{6}", "{Logical Disk has failed.}", "25", "{2}"},
        {16, "{0}", "{Logical Disk Unknown}", "0", "{2}"},
        {0, "{2}", "{Logical Disk is operating properly}", "5", "{2}"},
    };
    // Four logical drives per server: four rows per run.
    for (std::size_t first = 0; first < rows.size(); first += 4) {
        PluginSession s("standard", registrations, provider);
        // The codes are stored before the session's first enumeration, so the volumes are read
        // with the new status from the beginning. Row i goes to logical drive i - first: in the
        // second pass row 6 lands on drive 2.
        for (std::size_t i = first; i < first + 4 && i < rows.size(); ++i)
            setSim("controllers.0.logicalDrives." + std::to_string(i - first) + ".status",
                   std::to_string(rows[i].code));
        std::map<std::string, CimObject> volumes = byProperty(s, "VRK_KAStorageVolume", "DeviceID");
        ASSERT_EQ(4u, volumes.size());
        // The map is walked in key order while the rows are walked by index. The pairing holds
        // because the DeviceIDs end in 0 to 3, in the order of the simulated logical drives.
        // Keying the map by another property could silently break it.
        auto volume = volumes.begin();
        for (std::size_t i = first; i < first + 4 && i < rows.size(); ++i, ++volume) {
            const Row& row = rows[i];
            SCOPED_TRACE("status code " + std::to_string(row.code));
            vrktest::expectCimProperties(volume->second.instance(),
                                         {{"OperationalStatus", CMPI_uint16A, row.operational},
                                          {"StatusDescriptions", CMPI_stringA, row.descriptions},
                                          {"HealthState", CMPI_uint16, row.health},
                                          {"ExtentStatus", CMPI_uint16A, row.extent}});
        }
    }
}

// Per controller: one primordial pool, one storage pool for the array "1",
// a capabilities instance for each, their capacities summed in 64 bits over
// every drive, and the data-drive count in the capabilities.
TEST(KelvoArrayStoragePools, PoolsAndCapabilitiesOfEachController) {
    // The capabilities' redundancy from the controller's data-drive count.
    struct Redundancy {
        // One triple serves the default and the maximum alike; the minimums are fixed at 1 for
        // data and 0 for package redundancy whatever the number of drives.
        const char *data, *single, *package;
    };
    // The vectors run in parallel with one entry per controller, and the length of serials is what
    // the loops below use as the number of controllers. A new controller therefore needs an entry
    // in all four.
    struct Server {
        const char* name;
        std::vector<std::string> serials;    // per controller, "" without one
        std::vector<Redundancy> capability;  // six, twelve and three data drives
        std::vector<std::string> locations;  // the array system's ElementName
        std::vector<std::string> slots;      // the capabilities' slot part
    };
    // Six and twelve data drives both give redundancy 2, true and 2, while three give 1, true and
    // 1. The partitionable server's second controller is the one that shows the lower row through
    // the host.
    const std::vector<Server> servers = {
        {"standard",
         {"KQA90T3151"},
         {{"2", "true", "2"}},
         {"Kelvo Array Embedded Controller=0"},
         {"Embedded 1"}},
        {"partitionable",
         {"KQB60P2275", ""},
         {{"2", "true", "2"}, {"1", "true", "1"}},
         // Both controllers are embedded on the board, at one location.
         {"Kelvo Array Embedded Controller=0", "Kelvo Array Embedded Controller=0"},
         {"Embedded 1", "Embedded 2"}},
    };
    for (const Server& server : servers) {
        SCOPED_TRACE(server.name);
        PluginSession s(server.name, registrations, provider);
        // The expected capacities are computed from the simulated server's own description, not
        // written down here, so they follow a change to its drives. It is read after the session
        // has selected the server.
        const arraysim::json doc = arraysim::description();
        std::set<std::string> primordialIds, poolIds, capabilityIds;
        // The ids count controllers from 1. For two controllers the capabilities come out as "-1",
        // "-1-1", "-2" and "-2-1": the short form belongs to the primordial pool, and the form
        // with a second "-1" to the storage pool of array "1".
        for (std::size_t n = 1; n <= server.serials.size(); ++n) {
            primordialIds.insert("VRK_KAPrimordialPool-" + std::to_string(n));
            poolIds.insert("VRK_KAStoragePool-" + std::to_string(n) + "-1");
            capabilityIds.insert("VRK_KAStorageCapabilities-" + std::to_string(n));
            capabilityIds.insert("VRK_KAStorageCapabilities-" + std::to_string(n) + "-1");
        }
        // Whole sets are compared, so an extra pool or capabilities instance fails as much as a
        // missing one. The at() calls further down rely on the same ids.
        EXPECT_EQ(primordialIds, propertySet(s, "VRK_KAPrimordialPool", "InstanceID"));
        EXPECT_EQ(poolIds, propertySet(s, "VRK_KAStoragePool", "InstanceID"));
        EXPECT_EQ(capabilityIds, propertySet(s, "VRK_KAStorageCapabilities", "InstanceID"));

        // The three maps are read once per server and then looked up per controller, which keeps
        // each capacity comparison within one enumeration of its class.
        std::map<std::string, CimObject> primordials = byProperty(s, "VRK_KAPrimordialPool", "InstanceID");
        std::map<std::string, CimObject> pools = byProperty(s, "VRK_KAStoragePool", "InstanceID");
        std::map<std::string, CimObject> capabilities =
            byProperty(s, "VRK_KAStorageCapabilities", "InstanceID");
        for (std::size_t i = 0; i < server.serials.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            SCOPED_TRACE("controller " + n);
            // Every drive of the controller counts, past 2^32 bytes.
            unsigned long long total = 0;
            // Both factors are read as unsigned long long, so each product and the sum are formed
            // in 64 bits. Spares count too, since the loop does not look at how a drive is used.
            for (const arraysim::json& d : doc["controllers"][i]["physicalDrives"])
                total +=
                    d["totalBlocks"].get<unsigned long long>() * d["blockSize"].get<unsigned long long>();
            // Without a total above 2^32 this server could not tell a 64-bit sum from one cut to
            // 32 bits, so the check guards the value of the test itself.
            ASSERT_GT(total, 1ULL << 32);
            const CimObject& primordial = primordials.at("VRK_KAPrimordialPool-" + n);
            const CimObject& pool = pools.at("VRK_KAStoragePool-" + n + "-1");
            // The array's pool and the primordial pool report the same managed space, because both
            // sum the whole drive list of the controller. The remaining space is checked for its
            // type here and for its value through the consumed space below.
            for (const CimObject* p : {&primordial, &pool})
                vrktest::expectCimProperties(p->instance(),
                                             {{"TotalManagedSpace", CMPI_uint64, std::to_string(total)},
                                              vrktest::ofType("RemainingManagedSpace", CMPI_uint64)});
            const std::string serial = server.serials[i];
            // PoolID is compared just for a controller that has a serial number: the primordial
            // pool carries the serial itself, and the storage pool the serial followed by ":1".
            // For the controller without one the value is left open.
            if (!serial.empty()) {
                vrktest::expectCimProperties(primordial.instance(), {{"PoolID", CMPI_string, serial}});
                vrktest::expectCimProperties(pool.instance(), {{"PoolID", CMPI_string, serial + ":1"}});
            }
            // The system's name is taken through the association from the pool and then used to
            // build both pool names. This ties the names to the controller the pool really hangs
            // on, and the comparison with locations pins the name itself.
            const std::vector<CimObject> systems =
                s.associators(pool.path(), "VRK_KAArraySystemStoragePool", "VRK_KAArraySystem");
            ASSERT_EQ(1u, systems.size());
            const std::string systemName = systems[0].text("ElementName");
            vrktest::expectCimProperties(primordial.instance(),
                                         {{"ElementName", CMPI_string, systemName + ": Primordial Pool"}});
            vrktest::expectCimProperties(pool.instance(),
                                         {{"ElementName", CMPI_string, systemName + ": Array 1"}});
            EXPECT_EQ(server.locations[i], systemName);

            // The consumed space of the primordial pool's part.
            const std::vector<CimObject> parts = s.references(pool.path(), "VRK_KAPrimordialPoolStoragePool");
            ASSERT_EQ(1u, parts.size());
            // stoull keeps the 64 bits of the published text. The strict comparison on the next
            // line also protects the subtraction that follows, which would wrap around in unsigned
            // arithmetic if more remained than the total.
            const unsigned long long remaining = std::stoull(pool.text("RemainingManagedSpace"));
            EXPECT_LT(remaining, total);
            // SpaceConsumed on the link between the pools has to equal the difference of the two
            // capacities the pool itself publishes, so the association and the instance cannot
            // drift apart.
            vrktest::expectCimProperties(parts[0].instance(),
                                         {{"SpaceConsumed", CMPI_uint64, std::to_string(total - remaining)}});

            const Redundancy& r = server.capability[i];
            // Both instances of a controller get the same redundancy expectations; they differ in
            // id and name. For controller 1 the ids end in "-1" and "-1-1".
            for (const bool ofPool : {false, true}) {
                const std::string id = "VRK_KAStorageCapabilities-" + n + (ofPool ? "-1" : "");
                SCOPED_TRACE(id);
                const CimObject& c = capabilities.at(id);
                vrktest::expectCimProperties(c.instance(),
                                             {{"ElementType", CMPI_uint16, "5"},
                                              {"DataRedundancyDefault", CMPI_uint16, r.data},
                                              {"DataRedundancyMax", CMPI_uint16, r.data},
                                              {"DataRedundancyMin", CMPI_uint16, "1"},
                                              {"NoSinglePointOfFailure", CMPI_boolean, r.single},
                                              {"NoSinglePointOfFailureDefault", CMPI_boolean, r.single},
                                              {"PackageRedundancyDefault", CMPI_uint16, r.package},
                                              {"PackageRedundancyMax", CMPI_uint16, r.package},
                                              {"PackageRedundancyMin", CMPI_uint16, "0"}});
                // The name uses the slot and not the system's ElementName. On the partitionable
                // server the two systems share one ElementName, while the slot still separates
                // them: "Kelvo Array Embedded 1" and "Kelvo Array Embedded 2", each with ": Array
                // 1" added for the storage pool.
                const std::string name = "Kelvo Array " + server.slots[i] + (ofPool ? ": Array 1" : "");
                vrktest::expectCimProperties(c.instance(), {{"ElementName", CMPI_string, name}});
            }
        }
    }
}

// One collection for the whole plug-in, hosted by the computer system, with
// one member association per controller.
TEST(KelvoArrayStorageCollection, OneCollectionWithAMemberPerController) {
    // The second number is the count of controllers and therefore of member links. The number of
    // collections stays at one on both servers.
    for (const auto& [server, controllers] :
         std::vector<std::pair<const char*, std::size_t>>{{"standard", 1}, {"partitionable", 2}}) {
        SCOPED_TRACE(server);
        PluginSession s(server, registrations, provider);
        const std::vector<CimObject> collections = s.enumerate("VRK_KAStorageSpecificCollection");
        ASSERT_EQ(1u, collections.size());
        vrktest::expectCimProperties(
            collections[0].instance(),
            {{"InstanceID", CMPI_string, "VRK_KAStorageSpecificCollection-1"},
             {"ElementName", CMPI_string, "Storage Array Consolidated Status"},
             {"Caption", CMPI_string, "Storage Array Consolidated Status"},
             {"GroupOperationalStatus", CMPI_uint16A, "{2}"},
             {"GroupStatusDescriptions", CMPI_stringA, "{Storage Arrays are operating properly}"}});
        const std::vector<CimObject> members = s.enumerate("VRK_KAStorageSpecificCollectionArraySystem");
        // The count is checked besides the set built below, because two links to the same system
        // would collapse into one entry of that set.
        EXPECT_EQ(controllers, members.size());
        std::set<std::string> systems;
        for (const CimObject& m : members) {
            EXPECT_EQ((std::vector<std::string>{"Member", "Collection"}), keyNames(m.path()));
            // The Collection end is compared as a full path with the enumerated instance, so a
            // differing namespace or key would show, not just a different class name.
            EXPECT_EQ(collections[0].path().str(), m.text("Collection"));
            systems.insert(m.text("Member"));
        }
        std::set<std::string> expected;
        // The expected members are the paths of the array systems the host itself enumerates. The
        // comparison therefore proves that the links cover the systems one to one, without
        // repeating their keys here.
        for (const CimObject& a : s.enumerate("VRK_KAArraySystem")) expected.insert(a.path().str());
        EXPECT_EQ(expected, systems);
        const std::vector<CimObject> hosted = s.enumerate("VRK_KAStorageGroupHostedCollection");
        ASSERT_EQ(1u, hosted.size());
        EXPECT_EQ((std::vector<std::string>{"Antecedent", "Dependent"}), keyNames(hosted[0].path()));
        // The collection is the Dependent end; the computer system that hosts it is the
        // Antecedent. The class of that other end is checked in the table of association classes.
        EXPECT_EQ(collections[0].path().str(), hosted[0].text("Dependent"));
    }
}

// The standard server's drives: SAS drives on carriers the controller
// checks, with every erase method; the SSD with its wear gauge; a SATA drive
// in the external shelf.  On the partitionable server the controllers check
// no carriers and have no gauge; one drive there is set to refuse sanitize
// erase.
TEST(KelvoArrayStorageDrives, DrivePropertiesOnBothServers) {
    {
        PluginSession s("standard", registrations, provider);
        std::map<std::string, CimObject> drives = byProperty(s, "VRK_KADiskDrive", "DeviceID");
        // The same nine drives reappear as the count of the per-drive associations in the table of
        // association classes, so a change to this server's drives has to be made in both places.
        ASSERT_EQ(9u, drives.size());
        // A drive with a serial number is keyed by its model, a hyphen and the serial, while its
        // Name is the serial alone.
        const CimObject& hdd = drives.at("KVS0600TQMk4-KQ7S0A1000001");
        EXPECT_EQ((std::vector<std::string>{"SystemCreationClassName", "CreationClassName", "SystemName",
                                            "DeviceID"}),
                  keyNames(hdd.path()));
        // Entries made with ofType check that the property exists with that CMPI type and leave
        // its value open. A drive without a wear gauge publishes TotalPowerOnHours, even at 0, and
        // none of the SSD properties listed here.
        vrktest::expectCimProperties(
            hdd.instance(), {{"SystemName", CMPI_string, "KQA90T3151"},
                             {"Name", CMPI_string, "KQ7S0A1000001"},
                             {"ElementName", CMPI_string, "Port: 1I Box: 1 Bay: 1"},
                             {"HealthState", CMPI_uint16, "5"},
                             {"OperationalStatus", CMPI_uint16A, "{2}"},
                             {"StatusDescriptions", CMPI_stringA, "{Physical Disk is operating properly}"},
                             {"IsSanitizeEraseSupported", CMPI_boolean, "true"},
                             vrktest::ofType("IsCryptoScrambleEraseSupported", CMPI_boolean),
                             vrktest::ofType("IsBlockEraseSupported", CMPI_boolean),
                             vrktest::ofType("IsOverWriteEraseSupported", CMPI_boolean),
                             {"TotalPowerOnHours", CMPI_uint64, "0"},
                             absent("SSDTotalPowerOnHours"),
                             absent("SSDLifeRemaining"),
                             {"DriveConfiguration", CMPI_uint16, "2"},
                             {"DriveHasMNPData", CMPI_boolean, "true"},
                             {"DriveInterface", CMPI_uint16, "3"},
                             {"DrivePlacement", CMPI_uint16, "1"},
                             {"DriveRotationalSpeed", CMPI_uint32, "10000"},
                             vrktest::ofType("NegotiatedSpeed", CMPI_uint64),
                             {"KelvoDriveCarrierAuthStatus", CMPI_uint16, "2"},
                             absent("OtherKelvoDriveCarrierAuthStatus")});
        // The SSD: 3 percent of its endurance used after 9120 hours.
        vrktest::expectCimProperties(drives.at("KVE0400SMMk3-KQ7E0C3000007").instance(),
                                     {{"SSDTotalPowerOnHours", CMPI_uint64, "9120"},
                                      {"SSDPercentageEnduranceUsed", CMPI_uint64, "3"},
                                      {"SSDLifeRemaining", CMPI_uint64, "12286"},
                                      {"SSDWearStatus", CMPI_uint16, "1"},
                                      absent("TotalPowerOnHours"),
                                      {"HealthState", CMPI_uint16, "5"},
                                      {"DriveRotationalSpeed", CMPI_uint32, "0"}});
        // This drive differs from the first one in interface, placement and configuration, and its
        // ElementName shows an external port. It thereby proves that the three codes are read per
        // drive.
        vrktest::expectCimProperties(drives.at("KVA2000LSMk5-KQ7A0D4000009").instance(),
                                     {{"ElementName", CMPI_string, "Port: 1E Box: 2 Bay: 1"},
                                      {"DriveInterface", CMPI_uint16, "2"},
                                      {"DrivePlacement", CMPI_uint16, "2"},
                                      {"DriveConfiguration", CMPI_uint16, "1"}});
        // The extent of the drive on two paths, and the SSD's with its hours.
        std::map<std::string, CimObject> extents = byProperty(s, "VRK_KAStorageExtent", "DeviceID");
        // A drive on two paths joins both places with a comma in one ElementName. The extent
        // leaves TotalPowerOnHours out when there is nothing to show, in contrast to the drive
        // instance, which publishes 0.
        vrktest::expectCimProperties(
            extents.at("KVS0900TQMk4-KQ7S0B2000005").instance(),
            {{"ElementName", CMPI_string, "Port: 2I Box: 1 Bay: 5,Port: 1I Box: 1 Bay: 5"},
             {"ExtentStatus", CMPI_uint16A, "{2}"},
             {"BlockSize", CMPI_uint64, "512"},
             {"NumberOfBlocks", CMPI_uint64, "1758174768"},
             {"ConsumableBlocks", CMPI_uint64, "1758174768"},
             {"Primordial", CMPI_boolean, "true"},
             absent("TotalPowerOnHours")});
        // The extent uses the plain property name for the SSD's hours, although the drive instance
        // of the same SSD publishes them under SSDTotalPowerOnHours.
        vrktest::expectCimProperties(extents.at("KVE0400SMMk3-KQ7E0C3000007").instance(),
                                     {{"TotalPowerOnHours", CMPI_uint64, "9120"}});
    }
    {
        // The enclosing blocks keep the two sessions apart: the standard one is destroyed at the
        // end of its block, before the partitionable server starts.
        PluginSession s("partitionable", registrations, provider);
        // The change is made before the first enumeration. It concerns position 1 of the first
        // controller, the drive looked up below by its model and serial.
        setSim("controllers.0.physicalDrives.1.erase.capabilities", "135");
        std::map<std::string, CimObject> drives = byProperty(s, "VRK_KADiskDrive", "DeviceID");
        ASSERT_EQ(17u, drives.size());
        // Without sanitize erase the three method properties are missing, not false. The two
        // carrier properties are missing as well, since this controller checks no carriers.
        vrktest::expectCimProperties(drives.at("KVS0900TQMk4-KQ8S1E0000101").instance(),
                                     {{"IsSanitizeEraseSupported", CMPI_boolean, "false"},
                                      absent("IsCryptoScrambleEraseSupported"),
                                      absent("IsBlockEraseSupported"),
                                      absent("IsOverWriteEraseSupported"),
                                      absent("KelvoDriveCarrierAuthStatus"),
                                      absent("OtherKelvoDriveCarrierAuthStatus"),
                                      {"TotalPowerOnHours", CMPI_uint64, "0"}});
    }
}

// Drives without a serial number: one on each of the partitionable
// server's controllers in enclosure 0, bay 1, that reports none, and two on
// the first controller in bay 7 of enclosures 0 and 1 that report the same
// blanks.  Each is keyed by controller number, box and bay (the extent
// without the controller number), shows its own data wherever it is looked
// up, has no firmware instance, and "Identify" blinks that drive alone.
TEST(KelvoArrayStorageDrives, BlankSerialDrivesAreKeyedByBoxAndBay) {
    PluginSession s("partitionable", registrations, provider);
    const std::vector<CimObject> systems = s.enumerate("VRK_KAArraySystem");
    ASSERT_EQ(2u, systems.size());
    std::map<std::string, CimObject> drives = byProperty(s, "VRK_KADiskDrive", "DeviceID");
    // The flat view is another class in another namespace, so the path is built by hand and sent
    // straight to the host instead of going through enumerate().
    CmpiCpp::CmpiObjectPath flat = s.path("QZVC_KAStorageExtent");
    flat.setNameSpace("root/cimv2");
    // A multiset keeps repeated keys, which a set would hide. The extents on the two controllers
    // share the DeviceID "0:1", so a flat view keyed like the extent would show one key twice; the
    // check in the loop asks for exactly one entry per drive key.
    std::multiset<std::string> views;
    for (auto& raw : s.host().enumerateInstances(flat.toCMPI()))
        views.insert(CimObject{std::move(raw)}.text("DeviceID"));
    // The key counts controllers from 1, and the controller and drive columns are zero-based
    // positions in the simulator. The box in the key is also one lower than the one displayed:
    // "1-1:7" is the first controller, enclosure 1, bay 7, shown as "Box: 2 Bay: 7". The interface
    // column differs between the two drives in bay 7, so mixing up their data would be noticed.
    const struct {
        const char* id;
        const char* extent;
        int controller, drive;
        const char* where;  // the drive's paths, box and bay
        const char* bay;
        const char* driveInterface;
    } rows[] = {
        {"1-0:1", "0:1", 0, 0, "Port: 1E Box: 1 Bay: 1,Port: 2E Box: 1 Bay: 1", "1", "3"},
        {"2-0:1", "0:1", 1, 0, "Port: 1I Box: 1 Bay: 1", "1", "2"},
        {"1-0:7", "0:7", 0, 12, "Port: 1E Box: 1 Bay: 7,Port: 2E Box: 1 Bay: 7", "7", "3"},
        {"1-1:7", "1:7", 0, 13, "Port: 2E Box: 2 Bay: 7,Port: 1E Box: 2 Bay: 7", "7", "2"},
    };
    for (const auto& row : rows) {
        const std::string id = row.id;
        SCOPED_TRACE(id);
        ASSERT_EQ(1u, drives.count(id));
        const CimObject& drive = drives.at(id);
        // The Name is published as an empty string, not left out, while the physical package below
        // leaves its SerialNumber out.
        vrktest::expectCimProperties(drive.instance(), {{"Name", CMPI_string, ""},
                                                        {"ElementName", CMPI_string, row.where},
                                                        {"DriveInterface", CMPI_uint16, row.driveInterface}});
        // Going through the association is what makes the extent check sharp. Two extents have the
        // DeviceID "0:1", so looking one up by that key would be ambiguous; SystemName must match
        // the drive's and tells them apart.
        const std::vector<CimObject> extents =
            s.associators(drive.path(), "VRK_KADiskDriveStorageExtent", "VRK_KAStorageExtent");
        ASSERT_EQ(1u, extents.size());
        vrktest::expectCimProperties(extents[0].instance(),
                                     {{"DeviceID", CMPI_string, row.extent},
                                      {"SystemName", CMPI_string, drive.text("SystemName")},
                                      {"Name", CMPI_string, ""},
                                      {"ElementName", CMPI_string, row.where}});
        const std::vector<CimObject> packages =
            s.associators(drive.path(), "VRK_KADiskPhysicalPackageDiskDrive", "VRK_KADiskPhysicalPackage");
        ASSERT_EQ(1u, packages.size());
        // The package's Tag takes the drive's full key with the controller number, so the two
        // drives at "0:1" still get different tags.
        vrktest::expectCimProperties(packages[0].instance(),
                                     {{"Tag", CMPI_string, "VRK_KADiskPhysicalPackage-" + id},
                                      absent("SerialNumber"),
                                      {"ElementName", CMPI_string, row.where}});
        // The location hangs on the package and not on the drive, so the walk takes two steps from
        // the drive.
        const std::vector<CimObject> locations = s.associators(
            packages[0].path(), "VRK_KADiskPhysicalPackageDiskDriveLocation", "VRK_KADiskDriveLocation");
        ASSERT_EQ(1u, locations.size());
        // PhysicalPosition normally holds the drive's serial number. Without one it takes the
        // drive's key, which keeps the pair of Name and PhysicalPosition different for all four
        // drives, as Name is the same constant.
        vrktest::expectCimProperties(locations[0].instance(),
                                     {{"Name", CMPI_string, "VRK_KADiskDriveLocation"},
                                      {"PhysicalPosition", CMPI_string, id},
                                      {"ElementLocationTag", CMPI_string, row.bay}});
        const std::string caption = locations[0].text("Caption");
        // The part from the first " - " on is compared, because the text before it depends on the
        // controller and these drives sit on two of them. A caption without the separator makes
        // substr throw, which also fails the test.
        EXPECT_EQ(std::string(" - ") + row.where, caption.substr(caption.find(" - "))) << caption;
        const std::vector<CimObject> stats =
            s.associators(drive.path(), "VRK_KADiskDriveMediaAccessStatData", "VRK_KAMediaAccessStatData");
        ASSERT_EQ(1u, stats.size());
        vrktest::expectCimProperties(stats[0].instance(),
                                     {{"InstanceID", CMPI_string, "VRK_KAMediaAccessStatData-" + id},
                                      {"ElementName", CMPI_string, row.where}});
        // No link is expected at all, rather than a link to a firmware instance with an empty key.
        // The count of firmware instances after the loop checks the same from the other side.
        EXPECT_TRUE(s.associatorNames(drive.path(), "VRK_KADiskDriveDiskDriveFirmware").empty());
        EXPECT_EQ(1u, views.count("QZVC_KAStorageExtent-" + id)) << "the flat view has the drive's key";
        // "Identify" finds the drive by box and bay.
        EXPECT_EQ(0u, identify(s, drive.path(), [](CmpiCpp::CmpiArgs& a) { a.setArg("Duration", 2u); }));
        // Duration 2 becomes 20, and the drive list must hold this one position. A match by the
        // blank serial alone could pick the other drive in bay 7 or widen the list. The log is
        // read from the row's own controller, which separates the two drives at "0:1".
        EXPECT_EQ((arraysim::json{{"duration", 20}, {"drives", {row.drive}}}), lastBlink(row.controller));
    }
    // Firmware only for the drives with a serial number: none keyed by blanks.
    const std::vector<CimObject> firmware = s.enumerate("VRK_KADiskDriveFirmware");
    // The server has 17 drives, and four of them have no usable serial number, which leaves 13. A
    // firmware instance made for a blank serial would have the bare prefix as its InstanceID, and
    // the loop looks for exactly that text.
    EXPECT_EQ(13u, firmware.size());
    for (const CimObject& f : firmware) EXPECT_NE("QZX:VRK_KADiskDriveFirmware-", f.text("InstanceID"));
}

// A serial number with blanks inside and around it, and a model with blanks:
// the keys lose them, the published serial numbers keep them.
TEST(KelvoArrayStorageDrives, BlanksLeaveTheKeysButNotTheSerialNumbers) {
    PluginSession s("standard", registrations, provider);
    // The quotes inside the text make the simulator take it as a string. The serial has one blank
    // in front and one in the middle, so both kinds of removal are exercised.
    setSim("controllers.0.physicalDrives.0.serialNumber", "\" KQ7S 0A1000001\"");
    std::map<std::string, CimObject> drives = byProperty(s, "VRK_KADiskDrive", "DeviceID");
    // The key has to equal the one the drive has with its ordinary serial: the blanks leave no gap
    // and no replacement character behind.
    ASSERT_EQ(1u, drives.count("KVS0600TQMk4-KQ7S0A1000001"));
    const CimObject& drive = drives.at("KVS0600TQMk4-KQ7S0A1000001");
    const std::string serial = drive.text("Name");
    // find returning 0 means the Name begins with the serial, its blanks included. Text after it
    // is allowed, and the full value is kept in serial for the comparison with the package.
    EXPECT_EQ(0u, serial.find(" KQ7S 0A1000001")) << serial;
    const std::vector<CimObject> firmware =
        s.associators(drive.path(), "VRK_KADiskDriveDiskDriveFirmware", "VRK_KADiskDriveFirmware");
    ASSERT_EQ(1u, firmware.size());
    // The version "QZD4" has no numeric parts, so MajorVersion is missing while VersionString
    // still shows the text. The next test sets "2.14" and gets both numbers. The model in
    // TargetTypes and IdentityInfoValue has lost its blanks too.
    vrktest::expectCimProperties(firmware[0].instance(),
                                 {{"InstanceID", CMPI_string, "QZX:VRK_KADiskDriveFirmware-KQ7S0A1000001"},
                                  {"VersionString", CMPI_string, "QZD4"},
                                  absent("MajorVersion"),
                                  {"TargetTypes", CMPI_stringA, "{KVS0600TQMk4}"},
                                  {"IdentityInfoValue", CMPI_stringA, "{QZX:KVS0600TQMk4,Storage Device}"}});
    const std::vector<CimObject> packages =
        s.associators(drive.path(), "VRK_KADiskPhysicalPackageDiskDrive", "VRK_KADiskPhysicalPackage");
    ASSERT_EQ(1u, packages.size());
    // Tag and SerialNumber come from the same drive in two forms: the Tag without blanks, and the
    // serial exactly as the drive's Name publishes it.
    vrktest::expectCimProperties(
        packages[0].instance(), {{"Tag", CMPI_string, "VRK_KADiskPhysicalPackage-KVS0600TQMk4-KQ7S0A1000001"},
                                 {"SerialNumber", CMPI_string, serial}});
    std::map<std::string, CimObject> locations = byProperty(s, "VRK_KADiskDriveLocation", "PhysicalPosition");
    // PhysicalPosition is a key of the location class, so it uses the serial without blanks.
    EXPECT_EQ(1u, locations.count("KQ7S0A1000001"));
}

// The first drive of the standard server with its firmware, package,
// location and statistics (the counters as the drive reports them).
TEST(KelvoArrayStorageDrives, FirmwarePackageLocationAndStatisticsOfADrive) {
    PluginSession s("standard", registrations, provider);
    // A version of the form number, dot, number is needed to make MajorVersion and MinorVersion
    // appear. The inner quotes keep it a string instead of a decimal number.
    setSim("controllers.0.physicalDrives.0.firmware", "\"2.14\"");
    // Two of the 64-bit counters: one not reported, one just below that.
    setSim("controllers.0.physicalDrives.0.counters.eccRecoveredReadErrors", "18446744073709551615");
    setSim("controllers.0.physicalDrives.0.counters.seekErrors", "18446744073709551614");
    std::map<std::string, CimObject> drives = byProperty(s, "VRK_KADiskDrive", "Name");
    const CmpiCpp::CmpiObjectPath drive = drives.at("KQ7S0A1000001").path();
    // The lambda returns a value, so it cannot use a fatal ASSERT, which needs a function
    // returning void. It records the wrong count, hands back an empty object when nothing was
    // found, and leaves it to the caller to stop by checking raw.
    const auto only = [&](const char* assoc, const char* cls) {
        std::vector<CimObject> found = s.associators(drive, assoc, cls);
        EXPECT_EQ(1u, found.size()) << cls;
        return found.empty() ? CimObject{} : std::move(found[0]);
    };
    const CimObject firmware = only("VRK_KADiskDriveDiskDriveFirmware", "VRK_KADiskDriveFirmware");
    // An empty object from the lambda stops the test here, before its path and instance are used.
    ASSERT_TRUE(firmware.raw);
    EXPECT_EQ((std::vector<std::string>{"InstanceID"}), keyNames(firmware.path()));
    // "2.14" is split at the dot into 2 and 14. The manufacturer keeps the trailing blanks that
    // pad it, so it must be compared with them.
    vrktest::expectCimProperties(
        firmware.instance(),
        {{"InstanceID", CMPI_string, "QZX:VRK_KADiskDriveFirmware-KQ7S0A1000001"},
         {"Caption", CMPI_string, "Disk Drive Firmware"},
         {"IsEntity", CMPI_boolean, "true"},
         {"Manufacturer", CMPI_string, "QZ      "},
         {"Classifications", CMPI_uint16A, "{10}"},
         {"OperationalStatus", CMPI_uint16A, "{2}"},
         {"StatusDescriptions", CMPI_stringA, "{Disk Drive Firmware Status: OK}"},
         {"HealthState", CMPI_uint16, "5"},
         {"VersionString", CMPI_string, "2.14"},
         {"MajorVersion", CMPI_uint16, "2"},
         {"MinorVersion", CMPI_uint16, "14"},
         {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"}});
    const CimObject package = only("VRK_KADiskPhysicalPackageDiskDrive", "VRK_KADiskPhysicalPackage");
    ASSERT_TRUE(package.raw);
    EXPECT_EQ((std::vector<std::string>{"CreationClassName", "Tag"}), keyNames(package.path()));
    // ElementName and Name both carry the drive's place, unlike the drive instance, whose Name is
    // the serial number.
    vrktest::expectCimProperties(
        package.instance(), {{"Tag", CMPI_string, "VRK_KADiskPhysicalPackage-KVS0600TQMk4-KQ7S0A1000001"},
                             {"SerialNumber", CMPI_string, "KQ7S0A1000001"},
                             {"ElementName", CMPI_string, "Port: 1I Box: 1 Bay: 1"},
                             {"Name", CMPI_string, "Port: 1I Box: 1 Bay: 1"},
                             {"Model", CMPI_string, "KVS0600TQMk4"},
                             {"HotSwappable", CMPI_boolean, "true"},
                             {"RemovalConditions", CMPI_uint16, "4"},
                             {"PartNumber", CMPI_string, "N/A"},
                             {"Description", CMPI_string, "Kelvo Array Disk Drive Physical Package"}});
    // The lookup starts from the package, because that is the end the location is associated with;
    // the lambda above starts from the drive and cannot be used here.
    const std::vector<CimObject> locations = s.associators(
        package.path(), "VRK_KADiskPhysicalPackageDiskDriveLocation", "VRK_KADiskDriveLocation");
    ASSERT_EQ(1u, locations.size());
    EXPECT_EQ((std::vector<std::string>{"Name", "PhysicalPosition"}), keyNames(locations[0].path()));
    // The controller's model, then the drive's place.
    const std::string caption = "Kelvo Array KA214i Mk9 Physical Drive - Port: 1I Box: 1 Bay: 1";
    // Caption, Description and ElementName share one text. ElementLocationTag repeats the bay
    // alone, as a string.
    vrktest::expectCimProperties(locations[0].instance(), {{"PhysicalPosition", CMPI_string, "KQ7S0A1000001"},
                                                           {"Caption", CMPI_string, caption},
                                                           {"Description", CMPI_string, caption},
                                                           {"ElementName", CMPI_string, caption},
                                                           {"ElementLocationTag", CMPI_string, "1"},
                                                           {"ElementLocationTagDesc", CMPI_uint16, "20"}});
    const CimObject stats = only("VRK_KADiskDriveMediaAccessStatData", "VRK_KAMediaAccessStatData");
    ASSERT_TRUE(stats.raw);
    // Two results come from the counters set at the start: the error count at the 64-bit maximum
    // is missing, and SeekErrors shows the value one below it. SampleInterval is a zero interval
    // in the CIM date format, whose ":000" ending marks an interval instead of a point in time.
    vrktest::expectCimProperties(
        stats.instance(),
        {{"InstanceID", CMPI_string, "VRK_KAMediaAccessStatData-KVS0600TQMk4-KQ7S0A1000001"},
         {"SampleInterval", CMPI_dateTime, "00000000000000.000000:000"},
         {"ElementName", CMPI_string, "Port: 1I Box: 1 Bay: 1"},
         absent("ECCRecoveredReadErrors"),
         {"HotPlugCount", CMPI_uint64, "1"},
         {"AbortedCommands", CMPI_uint64, "0"},
         {"SectorsRead", CMPI_uint64, "1000000012"},
         {"SeekCount", CMPI_uint64, "52000000"},
         {"SeekErrors", CMPI_uint64, "18446744073709551614"},
         vrktest::ofType("ServiceHours", CMPI_uint64)});
}

// Each association class: its key order with the class of each end, and
// its own properties.
TEST(KelvoArrayStorageAssociations, KeysEndsAndPropertiesOfEveryClass) {
    // keys is a vector of pairs and not a map, since the order of the roles is part of what is
    // checked. The properties are applied to every link of the class, so they hold values common
    // to all of them, or just a type where the value varies.
    struct Row {
        const char* cls;
        std::vector<std::pair<std::string, std::string>> keys;  // role, end class
        std::size_t count;                                      // on the standard server
        CimPropertyTable properties;
    };
    // The counts follow from the server's layout. Extents to volumes make 8: three for the RAID 5,
    // two for each RAID 1 and one for the RAID 0, without the spare. The pool has 6 extents, since
    // drives shared by volumes count once and the spare is left out. Classes with one link per
    // drive have 9, and those with one per volume have 4.
    const std::vector<Row> rows = {
        {"VRK_KAArraySystemStorageVolume",
         {{"GroupComponent", "VRK_KAArraySystem"}, {"PartComponent", "VRK_KAStorageVolume"}},
         4,
         {}},
        {"VRK_KASCSIProtocolControllerStorageVolume",
         {{"Dependent", "VRK_KAStorageVolume"}, {"Antecedent", "VRK_KASCSIProtocolController"}},
         4,
         {{"DeviceAccess", CMPI_uint16, "2"}}},
        {"VRK_KAStorageExtentStorageVolume",
         {{"Dependent", "VRK_KAStorageVolume"}, {"Antecedent", "VRK_KAStorageExtent"}},
         8,
         {}},
        {"VRK_KAStorageVolumeStorageSetting",
         {{"ManagedElement", "VRK_KAStorageVolume"}, {"SettingData", "VRK_KAStorageSetting"}},
         4,
         {{"IsCurrent", CMPI_uint16, "1"}, {"IsDefault", CMPI_uint16, "1"}}},
        {"VRK_KASpareExtentStorageRedundancySet",
         {{"Dependent", "VRK_KAStorageRedundancySet"}, {"Antecedent", "VRK_KAStorageExtent"}},
         1,
         {}},
        {"VRK_KASpareExtentStorageExtent",
         {{"Antecedent", "VRK_KAStorageExtent"}, {"Dependent", "VRK_KAStorageExtent"}},
         0,
         {}},
        {"VRK_KAStorageRedundancySetStorageExtent",
         {{"Collection", "VRK_KAStorageRedundancySet"}, {"Member", "VRK_KAStorageExtent"}},
         3,
         {}},
        {"VRK_KAArraySystemStoragePool",
         {{"GroupComponent", "VRK_KAArraySystem"}, {"PartComponent", "VRK_KAStoragePool"}},
         1,
         {}},
        {"VRK_KAArraySystemPrimordialPool",
         {{"GroupComponent", "VRK_KAArraySystem"}, {"PartComponent", "VRK_KAPrimordialPool"}},
         1,
         {}},
        {"VRK_KAPrimordialPoolStoragePool",
         {{"Dependent", "VRK_KAStoragePool"}, {"Antecedent", "VRK_KAPrimordialPool"}},
         1,
         {vrktest::ofType("SpaceConsumed", CMPI_uint64)}},
        {"VRK_KAStoragePoolStorageVolume",
         {{"Antecedent", "VRK_KAStoragePool"}, {"Dependent", "VRK_KAStorageVolume"}},
         4,
         {vrktest::ofType("SpaceConsumed", CMPI_uint64)}},
        {"VRK_KAStoragePoolStorageExtent",
         {{"GroupComponent", "VRK_KAStoragePool"}, {"PartComponent", "VRK_KAStorageExtent"}},
         6,
         {}},
        {"VRK_KAPrimordialPoolStorageCapabilities",
         {{"ManagedElement", "VRK_KAPrimordialPool"}, {"Capabilities", "VRK_KAStorageCapabilities"}},
         1,
         {}},
        {"VRK_KAStoragePoolStorageCapabilities",
         {{"ManagedElement", "VRK_KAStoragePool"}, {"Capabilities", "VRK_KAStorageCapabilities"}},
         1,
         {}},
        {"VRK_KAStorageSpecificCollectionArraySystem",
         {{"Member", "VRK_KAArraySystem"}, {"Collection", "VRK_KAStorageSpecificCollection"}},
         1,
         {}},
        {"VRK_KAStorageGroupHostedCollection",
         {{"Antecedent", "VRK_ComputerSystem"}, {"Dependent", "VRK_KAStorageSpecificCollection"}},
         1,
         {}},
        {"VRK_KADiskDriveStorageExtent",
         {{"Antecedent", "VRK_KADiskDrive"}, {"Dependent", "VRK_KAStorageExtent"}},
         9,
         {}},
        {"VRK_KAArraySystemDiskDrive",
         {{"GroupComponent", "VRK_KAArraySystem"}, {"PartComponent", "VRK_KADiskDrive"}},
         9,
         {}},
        {"VRK_KADiskDriveDiskDriveFirmware",
         {{"Dependent", "VRK_KADiskDrive"}, {"Antecedent", "VRK_KADiskDriveFirmware"}},
         9,
         {{"ElementSoftwareStatus", CMPI_uint16A, "{2,6}"}, {"UpgradeCondition", CMPI_uint16, "3"}}},
        {"VRK_KADiskPhysicalPackageDiskDrive",
         {{"Dependent", "VRK_KADiskDrive"}, {"Antecedent", "VRK_KADiskPhysicalPackage"}},
         9,
         {}},
        {"VRK_KADiskPhysicalPackageDiskDriveLocation",
         {{"PhysicalLocation", "VRK_KADiskDriveLocation"}, {"Element", "VRK_KADiskPhysicalPackage"}},
         9,
         {}},
        {"VRK_KADiskDriveMediaAccessStatData",
         {{"ManagedElement", "VRK_KADiskDrive"}, {"Stats", "VRK_KAMediaAccessStatData"}},
         9,
         {}},
    };
    PluginSession s("standard", registrations, provider);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cls);
        // A class with the expected count 0 skips the inner loop, so its key order is not looked
        // at here. That is the link between a spare and the drive it replaced, which the next test
        // creates and checks.
        const std::vector<CimObject> links = s.enumerate(row.cls);
        EXPECT_EQ(row.count, links.size());
        for (const CimObject& link : links) {
            const CmpiCpp::CmpiObjectPath path = link.path();
            std::vector<std::string> roles;
            for (const auto& key : row.keys) roles.push_back(key.first);
            // The comparison is fatal, because the loop below fetches keys by role and needs each
            // of them to exist.
            ASSERT_EQ(roles, keyNames(path));
            const CmpiCpp::CmpiInstance instance = link.instance();
            for (const auto& [role, endClass] : row.keys) {
                // Each end is stored twice, as a property of the instance and as a key of its
                // path. The class is checked on the property, and the two are then compared as
                // text, so they cannot name different objects.
                const CmpiCpp::CmpiObjectPath end = instance.getProperty(role);
                EXPECT_EQ(endClass, end.getClassName().str()) << role;
                EXPECT_EQ(end.str(), CmpiCpp::CmpiObjectPath(path.getKey(role)).str()) << role;
            }
            vrktest::expectCimProperties(instance, row.properties);
        }
    }

    // The first volume: one redundancy set for its spare, with the spare's
    // extent as its spare and the three data drives' extents as members.
    const std::string first = "60a5e170000c0d0000000000000000a0";
    const std::vector<CimObject> sets = s.enumerate("VRK_KAStorageRedundancySet");
    // The server has one volume with a spare, and a redundancy set is made for that volume alone.
    // The others, including the two RAID 1 volumes, add none.
    ASSERT_EQ(1u, sets.size());
    // The set borrows the DeviceID of its volume for its InstanceID, which is how the two can be
    // matched by eye.
    vrktest::expectCimProperties(sets[0].instance(),
                                 {{"InstanceID", CMPI_string, "VRK_KAStorageRedundancySet-" + first},
                                  {"ElementName", CMPI_string, "Storage Redundancy Set"},
                                  {"RedundancyStatus", CMPI_uint16, "2"},
                                  {"TypeOfSet", CMPI_uint16A, "{5}"}});
    // The query starts at the set and names just the association class. The spare and the members
    // hang on the set through two different classes, so the spare must not turn up among the
    // members below.
    const std::vector<std::string> spares = vrktest::propertyTexts(
        s.associators(sets[0].path(), "VRK_KASpareExtentStorageRedundancySet"), "Name");
    EXPECT_EQ((std::vector<std::string>{"KQ7S0A1000004"}), spares);
    std::vector<std::string> members = vrktest::propertyTexts(
        s.associators(sets[0].path(), "VRK_KAStorageRedundancySetStorageExtent"), "Name");
    // The names are sorted first, because the test has no claim on the order in which associators
    // come back.
    std::sort(members.begin(), members.end());
    EXPECT_EQ((std::vector<std::string>{"KQ7S0A1000001", "KQ7S0A1000002", "KQ7S0A1000003"}), members);

    // The SCSI protocol controller shows each volume under its 0-based number.
    std::set<std::string> numbers;
    for (const CimObject& link : s.enumerate("VRK_KASCSIProtocolControllerStorageVolume")) {
        // The link holds a path, so the volume is fetched through the host to get its displayed
        // name.
        const CimObject volume = s.get(link.instance().getProperty("Dependent"));
        const std::string name = volume.text("ElementName");  // "Logical Volume n (...)"
        // One character is read after the fixed words, which suffices for the four volumes here.
        // "Logical Volume 3 (RAID 1)" gives "3", and the DeviceNumber of its link must be "2".
        const std::string n = name.substr(std::string("Logical Volume ").size(), 1);
        EXPECT_EQ(std::to_string(std::stoi(n) - 1), link.text("DeviceNumber")) << name;
        numbers.insert(link.text("DeviceNumber"));
    }
    // With one entry per volume, the set proves that no two links share a DeviceNumber and that
    // the numbers have no gap.
    EXPECT_EQ((std::set<std::string>{"0", "1", "2", "3"}), numbers);
}

// A spare that took over from a failed drive before the start: its extent
// stands in for the failed drive's, the spare's end first.
TEST(KelvoArrayStorageAssociations, ASpareInUseStandsInForTheDriveItReplaced) {
    PluginSession s("standard", registrations, provider);
    // Both changes are made before the first enumeration of the session. Position 1 is the drive
    // whose serial ends in 2 and position 3 the spare whose serial ends in 4, as the names below
    // show.
    arraysim::failDrive(0, 1);
    arraysim::startRebuild(0, 0, 3);
    const std::vector<CimObject> links = s.enumerate("VRK_KASpareExtentStorageExtent");
    ASSERT_EQ(1u, links.size());
    EXPECT_EQ((std::vector<std::string>{"Antecedent", "Dependent"}), keyNames(links[0].path()));
    // The ends have the same class, so their roles are the only thing that says which extent
    // stands in for which. Swapping them would still pass a check of the classes alone.
    EXPECT_EQ("KQ7S0A1000004", s.get(links[0].instance().getProperty("Antecedent")).text("Name"));
    EXPECT_EQ("KQ7S0A1000002", s.get(links[0].instance().getProperty("Dependent")).text("Name"));
    // The redundancy set remains while its spare is in use.
    EXPECT_EQ(1u, s.enumerate("VRK_KAStorageRedundancySet").size());
}

// "Identify" through the host: a volume blinks its data and spare drives, a
// drive itself, for ten times the Duration (held at the largest uint32);
// a Duration of another type, or none, answers 17 and blinks nothing; a
// blink the controller refuses answers 2.
TEST(KelvoArrayStorageIdentify, VolumesAndDrivesBlinkThroughTheHost) {
    PluginSession s("standard", registrations, provider);
    std::map<std::string, CimObject> volumes = byProperty(s, "VRK_KAStorageVolume", "DeviceID");
    std::map<std::string, CimObject> drives = byProperty(s, "VRK_KADiskDrive", "Name");
    // The RAID 5 volume is chosen because it has a spare: its blink list must hold the three data
    // drives at positions 0 to 2 and the spare at position 3.
    const CmpiCpp::CmpiObjectPath volume = volumes.at("60a5e170000c0d0000000000000000a0").path();
    const CmpiCpp::CmpiObjectPath drive = drives.at("KQ7S0B2000006").path();

    // Duration is passed as an unsigned int, the uint32 that Identify accepts. 5 becomes 50 in the
    // command to the controller.
    EXPECT_EQ(0u, identify(s, volume, [](CmpiCpp::CmpiArgs& a) { a.setArg("Duration", 5u); }));
    EXPECT_EQ((arraysim::json{{"duration", 50}, {"drives", {0, 1, 2, 3}}}), lastBlink());
    EXPECT_EQ(0u, identify(s, drive, [](CmpiCpp::CmpiArgs& a) { a.setArg("Duration", 7u); }));
    EXPECT_EQ((arraysim::json{{"duration", 70}, {"drives", {5}}}), lastBlink());
    // Ten times 500000000 is 5000000000, which does not fit into 32 bits. Without the limit the
    // product would wrap to 705032704; the controller is given 4294967295 instead.
    EXPECT_EQ(0u, identify(s, drive, [](CmpiCpp::CmpiArgs& a) { a.setArg("Duration", 500000000u); }));
    EXPECT_EQ((arraysim::json{{"duration", 4294967295u}, {"drives", {5}}}), lastBlink());

    // The last successful blink is kept, so the comparison after the loop shows that none of the
    // six rejected calls reached the controller.
    const arraysim::json before = lastBlink();
    for (const CmpiCpp::CmpiObjectPath& path : {volume, drive}) {
        SCOPED_TRACE(path.str());
        // The same number 5 succeeded above as an unsigned int. As an unsigned short or as text it
        // is rejected, so the type is matched exactly and not converted.
        EXPECT_EQ(17u, identify(s, path, [](CmpiCpp::CmpiArgs& a) {
                      a.setArg("Duration", static_cast<unsigned short>(5));
                  }));
        EXPECT_EQ(17u, identify(s, path, [](CmpiCpp::CmpiArgs& a) { a.setArg("Duration", "5"); }));
        EXPECT_EQ(17u, identify(s, path, [](CmpiCpp::CmpiArgs&) {}));
    }
    EXPECT_EQ(before, lastBlink());

    // A controller that refuses the blink command: 2 for both.
    vrksim::setFault("array.command[0x16]", {});
    for (const CmpiCpp::CmpiObjectPath& path : {volume, drive})
        EXPECT_EQ(2u, identify(s, path, [](CmpiCpp::CmpiArgs& a) { a.setArg("Duration", 1u); }))
            << path.str();
    vrksim::clearFault("array.command[0x16]");
    // The same call succeeds again once the fault is gone, which shows that a refusal leaves no
    // lasting state behind.
    EXPECT_EQ(0u, identify(s, drive, [](CmpiCpp::CmpiArgs& a) { a.setArg("Duration", 1u); }));
}

// ---------------------------------------------------------------------------
// On snapshots stored through the data layer: the instances made directly on
// the controllers the data layer finds, as the plug-in makes them.

namespace {

// A test calls open() first, then builds class instances on copies of stored disks, and from there
// on changes the stored lists. The instances are not rebuilt: getInstance looks its drive or
// volume up in the controller's stored snapshot at each call, and that is the behaviour these
// tests exercise.
class StoredSnapshot : public ::testing::Test {
protected:
    // The data layer goes while the session, its broker and the logger still exist. The order of
    // the members gives the same result for a test that ends early, as mra is declared after them
    // and is destroyed before them.
    void TearDown() override { mra.reset(); }

    // Starts the data layer on the server (after any change to its
    // documents) and stores each controller's first snapshot.
    void open(const char* server = "standard") {
        // The order of the steps matters. The session selects the simulated server, the changes
        // then edit its documents, and the data layer is created last so that it reads the edited
        // state. The broker has to be set before the data layer and the instances need it.
        s.emplace(server, registrations, provider);
        for (const auto& change : changes) change();
        VRK::VRKUtil::setBroker(s->broker());
        mra.reset(internalKelvoArrayControllerMRAFactory(logger));
        // A fatal assertion in a helper leaves the helper and not the test that called it. A test
        // that went on would then meet the at() in controller(), which throws on the empty list.
        ASSERT_TRUE(mra);
        // The factory's result is owned by mra, and the controllers are reached by stepping from
        // one to the next until null. The raw pointers collected here come from mra, so they must
        // not be used after it is reset.
        for (KelvoArrayController* c = mra->getFirstData(); c; c = mra->getNextData(c)) {
            // The snapshot has to be stored before a test reads it: storedDrive() and
            // storedVolume() take copies out of it, and the changing helpers start from what it
            // holds.
            VRK::seedSnapshot(logger, c);
            controllers.push_back(c);
        }
        ASSERT_FALSE(controllers.empty());
    }
    // Controllers are numbered from 1, like the instance numbers given to the constructors, while
    // the simulator's paths start at 0. A number past the end throws instead of reading outside
    // the vector.
    KelvoArrayController* controller(int n = 1) { return controllers.at(n - 1); }

    // The stored drive list of controller n, changed by `change`.
    void storeDrives(const std::function<void(std::vector<KelvoArrayPhysicalDisk>&)>& change, int n = 1) {
        // The list is copied, changed and written back as a whole. Changes therefore add up from
        // one call to the next: a value set for one row of a table is still there for the
        // following rows unless they set it again.
        std::vector<KelvoArrayPhysicalDisk> drives = controller(n)->getLastAllPhysicalDisks();
        change(drives);
        controller(n)->setLastAllPhysicalDisks(drives);
    }
    void storeVolumes(const std::function<void(std::vector<KelvoArrayLogicalDisk>&)>& change, int n = 1) {
        // The volumes come back through an output parameter, but the cycle of reading, changing
        // and storing the full list is the same as for the drives.
        std::vector<KelvoArrayLogicalDisk> volumes;
        controller(n)->getLastLogicalDisks(volumes);
        change(volumes);
        controller(n)->setLastLogicalDisks(volumes);
    }
    KelvoArrayPhysicalDisk storedDrive(std::size_t index, int n = 1) {
        // The result is a copy, so later changes to the stored list do not reach it. Tests keep it
        // as the object an instance is built on and can then tell data from the snapshot from data
        // of the copy.
        return controller(n)->getLastAllPhysicalDisks().at(index);
    }
    KelvoArrayLogicalDisk storedVolume(std::size_t index, int n = 1) {
        std::vector<KelvoArrayLogicalDisk> volumes;
        controller(n)->getLastLogicalDisks(volumes);
        return volumes.at(index);
    }

    // Filled before open() is called and run by it in order. Features that the data layer reads
    // when it starts, such as the carrier check, have to be changed here and not afterwards.
    std::vector<std::function<void()>> changes;  // document changes made before the data layer starts
    // Optional, because the server is chosen by open() and not when the fixture is constructed.
    // One test also opens several sessions in turn.
    std::optional<PluginSession> s;
    Logger logger{"VRKKelvoArray"};
    const CmpiCpp::CmpiContext context;
    std::unique_ptr<InternalKelvoArrayControllerMRA> mra;
    std::vector<KelvoArrayController*> controllers;
};

// The CMPI code and text with which getInstance fails; 0 when it succeeds.
template <typename T>
std::pair<int, std::string> instanceFailure(T& object) {
    // A CmpiStatus alone is turned into a result; another exception type passes through and fails
    // the test. Code 0 with an empty text stands for no exception.
    try {
        object.getInstance();
    } catch (const CmpiCpp::CmpiStatus& status) {
        return {status.getRC(), status.getMsg()};
    }
    return {0, ""};
}

// The captured lines whose whole text is `text`.
std::size_t exactLines(const LogCapture& log, const std::string& text) {
    std::size_t n = 0;
    // The whole line must match. log.count(), by contrast, also counts lines that merely contain
    // the text, so a line beginning with "Send " is included when its unprefixed form is counted.
    for (const LogLine& line : log.lines()) n += line.text == text;
    return n;
}

CmpiCpp::CmpiArgs durationArgs(unsigned int seconds) {
    // The arguments are made with the local broker, since these calls go straight to the instances
    // and not through the host.
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(VRK::localBroker());
    in.setArg("Duration", seconds);
    return in;
}

}  // namespace

// Every row of the drive and extent status tables, with and without the
// drive's gas gauge and the controller's carrier check.
TEST_F(StoredSnapshot, DriveAndExtentStatusRows) {
    // The drive and the extent have separate columns because they translate the same status by
    // different tables and disagree on several values. The last column is the ExtentStatus, which
    // the drive does not have.
    struct Row {
        int status;
        bool gauge;
        bool carrierCheck;
        const char* driveHealth;
        const char* driveStatus;
        const char* driveTexts;
        const char* extentHealth;
        const char* extentStatus;
        const char* extentTexts;
        const char* extentState;
    };
    // Drive and extent use the same words for this status, so the text is written once.
    const char failedPaths[] =
        "{Physical Disk has failed.,Physical Disk has had a failure on all of its paths.}";
    // The tables part over the special codes. For 32774 the drive needs a gauge and for 32775 the
    // carrier check, and without them it reports unknown. The extent looks at neither and calls
    // both degraded with an unknown extended status. 32776 is unknown to the drive and again
    // degraded on the extent, while -1 is unknown to both. 32773 alone moves ExtentStatus to 11.
    const std::vector<Row> rows = {
        {4, false, true, "25", "{6,32771}", failedPaths, "25", "{6,32771}", failedPaths, "{2}"},
        {32773, false, true, "5", "{2,32773}",
         "{Physical Disk is operating properly,Physical Disk data is being rebuilt.}", "5", "{2,32773}",
         "{Physical Disk is operating properly,Physical Disk data is being rebuilt.}", "{11}"},
        {32768, false, true, "10", "{3,32768}",
         "{Physical Disk is degraded.,Physical Disk has secure erase queued.}", "10", "{3,32768}",
         "{Physical Disk is degraded.,Physical Disk has secure erase queued.}", "{2}"},
        {32771, false, true, "10", "{3,32771}",
         "{Physical Disk is degraded.,Physical Disk has had a failure on one of its paths.}", "10",
         "{3,32771}", "{Physical Disk is degraded.,Physical Disk has had a failure on one of its paths.}",
         "{2}"},
        {32772, false, true, "10", "{3,32772}",
         "{Physical Disk is degraded.,Physical Disk has unknown extended status.}", "10", "{3,32772}",
         "{Physical Disk is degraded.,Physical Disk has unknown extended status.}", "{2}"},
        {32774, true, true, "10", "{5,32774}",
         "{Physical Disk is predicted to fail.,A Solid State wear out has occurred.}", "10", "{3,32774}",
         "{Physical Disk is degraded.,Physical Disk has unknown extended status.}", "{2}"},
        {32774, false, true, "0", "{0}", "{Physical Disk Unknown}", "10", "{3,32774}",
         "{Physical Disk is degraded.,Physical Disk has unknown extended status.}", "{2}"},
        {32775, false, true, "10", "{3,32775}",
         "{Physical Disk has Degraded.,The physical drive was not able to be authenticated and could not be validated.}",
         "10", "{3,32775}", "{Physical Disk is degraded.,Physical Disk has unknown extended status.}", "{2}"},
        {32775, false, false, "0", "{0}", "{Physical Disk Unknown}", "10", "{3,32775}",
         "{Physical Disk is degraded.,Physical Disk has unknown extended status.}", "{2}"},
        {1, false, true, "5", "{2}", "{Physical Disk is operating properly}", "5", "{2}",
         "{Physical Disk is operating properly}", "{2}"},
        {2, false, true, "10", "{5}", "{Physical Disk is predicted to fail.}", "10", "{5}",
         "{Physical Disk is predicted to fail.}", "{2}"},
        {3, false, true, "25", "{6}", "{Physical Disk has failed.}", "25", "{6}",
         "{Physical Disk has failed.}", "{2}"},
        {0, false, true, "0", "{0}", "{Physical Disk Unknown}", "0", "{0}", "{Physical Disk Unknown}", "{2}"},
        {-1, false, true, "0", "{0}", "{Physical Disk Unknown}", "0", "{0}", "{Physical Disk Unknown}",
         "{2}"},
        {32776, false, true, "0", "{0}", "{Physical Disk Unknown}", "10", "{3,32776}",
         "{Physical Disk is degraded.,Physical Disk has unknown extended status.}", "{2}"},
    };
    for (const bool carrierCheck : {true, false}) {
        SCOPED_TRACE(carrierCheck ? "controller checks carriers" : "controller checks no carriers");
        // The assignment replaces the list, so the change of the first pass does not run again in
        // the second.
        changes = {[carrierCheck] {
            setSim("controllers.0.features.carrierAuthentication", carrierCheck ? "true" : "false");
        }};
        // The pointers are dropped before the data layer they came from, and the data layer before
        // open() replaces the session. The fresh start is needed because the carrier feature is
        // changed in the simulator's documents, which the data layer reads when it starts.
        controllers.clear();
        mra.reset();
        open();
        // This confirms that the document change reached the controller object. Without it, the
        // rows for 32775 could be tested against the wrong setting.
        ASSERT_EQ(carrierCheck, controller()->getSupportsKelvoCarrierAuthentication());
        // The two instances are built once per pass on this copy, which keeps its first status.
        // When the rows change the stored drive and the output follows, the data must have come
        // from the snapshot.
        KelvoArrayPhysicalDisk disk = storedDrive(0);
        VRK::VRK_KADiskDrive drive(logger, "root/qzx", 1, &disk, controller());
        VRK::VRK_KAStorageExtent extent(logger, "root/qzx", 1, &disk, controller());
        for (const Row& row : rows) {
            // Only the two rows for 32775 depend on the carrier check, and each of them runs in
            // the pass that matches it. All the other rows run in both passes, although the table
            // lists them with true, which shows that the check has no influence on them.
            if (row.carrierCheck != carrierCheck && row.status == 32775) continue;
            SCOPED_TRACE("status " + std::to_string(row.status) + (row.gauge ? " with gauge" : ""));
            storeDrives([&](std::vector<KelvoArrayPhysicalDisk>& d) {
                // The cast lets the table use plain numbers, including -1 and others for which the
                // tables have no row of their own. Position 0 is the drive that the copy above was
                // taken from.
                d[0].setStatus(static_cast<KelvoArrayPhysicalDiskStatusEnum>(row.status));
                d[0].setSupportsGasGauge(row.gauge);
            });
            vrktest::expectCimProperties(drive.getInstance(),
                                         {{"HealthState", CMPI_uint16, row.driveHealth},
                                          {"OperationalStatus", CMPI_uint16A, row.driveStatus},
                                          {"StatusDescriptions", CMPI_stringA, row.driveTexts}});
            vrktest::expectCimProperties(extent.getInstance(),
                                         {{"HealthState", CMPI_uint16, row.extentHealth},
                                          {"OperationalStatus", CMPI_uint16A, row.extentStatus},
                                          {"StatusDescriptions", CMPI_stringA, row.extentTexts},
                                          {"ExtentStatus", CMPI_uint16A, row.extentState}});
        }
        s.reset();
    }
}

// The optional drive properties: the SSD's four with a gauge and the plain
// hours without; the three erase methods only with sanitize erase; the
// carrier's other status only for a failed check.
TEST_F(StoredSnapshot, OptionalDriveProperties) {
    open();
    // A row changes one group of properties and lists what the drive and the extent must then
    // show. An empty extent table means that nothing is claimed about the extent.
    struct Row {
        const char* what;
        std::function<void(KelvoArrayPhysicalDisk&)> change;
        CimPropertyTable drive;
        CimPropertyTable extent;
    };
    // The rows work on one stored drive in order, and earlier changes stay in force. That is why
    // the second row switches the gauge off explicitly and the "sanitize erase" row sets all four
    // erase flags.
    const std::vector<Row> rows = {
        {"gauge, endurance not yet known",
         [](KelvoArrayPhysicalDisk& d) {
             d.setSupportsGasGauge(true);
             // With 0 percent used there is nothing to project a life span from. SSDLifeRemaining
             // then takes the largest 64-bit value, 18446744073709551615, although 500 hours are
             // known; the hours and the percentage are still published.
             d.setPercentEnduranceUsed(0);
             d.setTotalPowerOnHours(500);
         },
         {{"SSDTotalPowerOnHours", CMPI_uint64, "500"},
          {"SSDPercentageEnduranceUsed", CMPI_uint64, "0"},
          {"SSDLifeRemaining", CMPI_uint64, "18446744073709551615"},
          {"SSDWearStatus", CMPI_uint16, "1"},
          absent("TotalPowerOnHours")},
         {{"TotalPowerOnHours", CMPI_uint64, "500"}}},
        {"no gauge, no hours",
         [](KelvoArrayPhysicalDisk& d) {
             d.setSupportsGasGauge(false);
             // Zero hours separate the two classes: the drive publishes 0, and the extent leaves
             // the property out.
             d.setTotalPowerOnHours(0);
         },
         {{"TotalPowerOnHours", CMPI_uint64, "0"},
          absent("SSDTotalPowerOnHours"),
          absent("SSDPercentageEnduranceUsed"),
          absent("SSDLifeRemaining"),
          absent("SSDWearStatus")},
         {absent("TotalPowerOnHours")}},
        {"no sanitize erase",
         [](KelvoArrayPhysicalDisk& d) {
             d.setSanitizeEraseSupported(false);
             // Block erase is switched on while sanitize erase is off. Its property must still be
             // missing, so the sanitize flag alone decides whether the three methods are shown.
             d.setBlockEraseSupported(true);
         },
         {{"IsSanitizeEraseSupported", CMPI_boolean, "false"},
          absent("IsCryptoScrambleEraseSupported"),
          absent("IsBlockEraseSupported"),
          absent("IsOverWriteEraseSupported")},
         {}},
        {"sanitize erase",
         [](KelvoArrayPhysicalDisk& d) {
             // With sanitize erase on, a method the drive lacks is published as false. The mix of
             // true and false also shows that the three flags are not exchanged.
             d.setSanitizeEraseSupported(true);
             d.setCryptoScrambleEraseSupported(false);
             d.setBlockEraseSupported(true);
             d.setOverWriteEraseSupported(false);
         },
         {{"IsSanitizeEraseSupported", CMPI_boolean, "true"},
          {"IsCryptoScrambleEraseSupported", CMPI_boolean, "false"},
          {"IsBlockEraseSupported", CMPI_boolean, "true"},
          {"IsOverWriteEraseSupported", CMPI_boolean, "false"}},
         {}},
        {"carrier check failed",
         [](KelvoArrayPhysicalDisk& d) {
             // The standard server's controller checks carriers, which this row and the next need
             // for the status to appear at all. A failed check adds the explaining text, and the
             // passed check that follows must take it away again.
             d.setKelvoCarrierAuthStatus(static_cast<KelvoArrayPhysicalDiskAuthStatusEnum>(3));
         },
         {{"KelvoDriveCarrierAuthStatus", CMPI_uint16, "3"},
          {"OtherKelvoDriveCarrierAuthStatus", CMPI_string, "Internal Command Failure"}},
         {}},
        {"carrier check passed",
         [](KelvoArrayPhysicalDisk& d) {
             d.setKelvoCarrierAuthStatus(static_cast<KelvoArrayPhysicalDiskAuthStatusEnum>(2));
         },
         {{"KelvoDriveCarrierAuthStatus", CMPI_uint16, "2"}, absent("OtherKelvoDriveCarrierAuthStatus")},
         {}},
    };
    KelvoArrayPhysicalDisk disk = storedDrive(0);
    VRK::VRK_KADiskDrive drive(logger, "root/qzx", 1, &disk, controller());
    VRK::VRK_KAStorageExtent extent(logger, "root/qzx", 1, &disk, controller());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        storeDrives([&](std::vector<KelvoArrayPhysicalDisk>& d) { row.change(d[0]); });
        // The instances were made before the first row and are read anew for each one, so a
        // property has to disappear as well as appear on the same object.
        vrktest::expectCimProperties(drive.getInstance(), row.drive);
        vrktest::expectCimProperties(extent.getInstance(), row.extent);
    }
}

// The tolerance values the servers do not show, with the two places where
// the volume and its setting differ (RAID 1 TRX and RAID 10 TRX carry
// redundancy on the volume only), and the volume's optional properties.
TEST_F(StoredSnapshot, VolumeAndSettingByToleranceAndOptionalProperties) {
    open();
    // The two tables stand side by side because the volume and its setting usually agree, and the
    // rows where they do not are the point of the test.
    struct Row {
        const char* what;
        std::function<void(KelvoArrayLogicalDisk&)> change;
        CimPropertyTable volume;
        CimPropertyTable setting;
    };
    // Returns a function that stores the given tolerance. The number is captured by value, since
    // the inner lambda is kept in the table after this call has ended. The cast also allows
    // numbers outside the table, as -1 and 14.
    const auto tolerance = [](int value) {
        return [value](KelvoArrayLogicalDisk& v) {
            v.setTolerance(static_cast<KelvoArrayLogicalToleranceEnum>(value));
        };
    };
    // Redundancy that is not known is left out, not set to 0. NoSinglePointOfFailure is published
    // in all cases: false for 0 and -1, but true for 13 and also for 14, past the end of the
    // table. For tolerance 11 the volume has data redundancy 2 and package redundancy 1 while its
    // setting has neither.
    const std::vector<Row> rows = {
        {"RAID 10 TRX",
         tolerance(11),
         {{"ElementName", CMPI_string, "Logical Volume 1 (RAID 10 TRX)"},
          {"NoSinglePointOfFailure", CMPI_boolean, "true"},
          {"DataRedundancy", CMPI_uint16, "2"},
          {"PackageRedundancy", CMPI_uint16, "1"}},
         {{"ElementName", CMPI_string, "RAID 10 TRX"},
          {"NoSinglePointOfFailure", CMPI_boolean, "true"},
          absent("DataRedundancyGoal"),
          absent("PackageRedundancyMin")}},
        {"RAID 6",
         tolerance(7),
         {{"DataRedundancy", CMPI_uint16, "1"}, {"PackageRedundancy", CMPI_uint16, "2"}},
         {{"DataRedundancyMin", CMPI_uint16, "1"}, {"PackageRedundancyGoal", CMPI_uint16, "2"}}},
        {"unknown",
         tolerance(0),
         {{"ElementName", CMPI_string, "Logical Volume 1 (Unknown)"},
          {"NoSinglePointOfFailure", CMPI_boolean, "false"},
          absent("DataRedundancy"),
          absent("PackageRedundancy")},
         {{"ElementName", CMPI_string, "Unknown"}, absent("DataRedundancyGoal")}},
        {"no RAID",
         tolerance(13),
         {{"ElementName", CMPI_string, "Logical Volume 1 (No RAID)"},
          {"NoSinglePointOfFailure", CMPI_boolean, "true"},
          absent("DataRedundancy")},
         {{"NoSinglePointOfFailure", CMPI_boolean, "true"}, absent("PackageRedundancyGoal")}},
        {"below the table",
         tolerance(-1),
         {{"ElementName", CMPI_string, "Logical Volume 1 (illegal tolerance value)"},
          {"NoSinglePointOfFailure", CMPI_boolean, "false"},
          absent("DataRedundancy")},
         {{"ElementName", CMPI_string, "illegal tolerance value"}, absent("DataRedundancyGoal")}},
        {"above the table",
         tolerance(14),
         {{"NoSinglePointOfFailure", CMPI_boolean, "true"}, absent("PackageRedundancy")},
         {{"NoSinglePointOfFailure", CMPI_boolean, "true"}}},
        {"stripe past 32 bits, progress, no host node",
         [](KelvoArrayLogicalDisk& v) {
             // StripeSize is a uint32 property, so the upper half is cut off: 2^32 + 65536 is
             // published as 65536.
             v.setStripeSize((1ULL << 32) + 65536);
             v.setPercentComplete(40);
             // An empty host node removes OSName from the instance, just as a volume without
             // progress has no PercentComplete on the standard server.
             v.setOSName("");
         },
         {{"StripeSize", CMPI_uint32, "65536"}, {"PercentComplete", CMPI_uint16, "40"}, absent("OSName")},
         {}},
        {"type other",
         [](KelvoArrayLogicalDisk& v) {
             // Type 1 is neither the data type 2 nor the cache type 3 seen on the standard server,
             // so the properties of the data and cache pair stay away.
             v.setLogicalVolumeType(static_cast<KelvoArrayLogicalDiskVolumeTypeEnum>(1));
         },
         {{"LogicalVolumeType", CMPI_uint16, "1"}, absent("RelatedLUN"), absent("CacheVolumeCacheState")},
         {}},
    };
    // The instances are tied to the first volume through this copy. The number in "Logical Volume
    // 1" stays the same through all the rows while the RAID name behind it changes.
    KelvoArrayLogicalDisk disk = storedVolume(0);
    VRK::VRK_KAStorageVolume volume(logger, "root/qzx", 1, &disk, controller());
    VRK::VRK_KAStorageSetting setting(logger, "root/qzx", 1, &disk, controller());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        storeVolumes([&](std::vector<KelvoArrayLogicalDisk>& v) { row.change(v[0]); });
        vrktest::expectCimProperties(volume.getInstance(), row.volume);
        vrktest::expectCimProperties(setting.getInstance(), row.setting);
    }
}

// A drive or a volume that left the stored snapshot before the worker
// removed its instances: the paths still answer, getInstance fails with 100
// and the class's own text, "Identify" answers 17 for the drive and 2 for
// the volume; the redundancy set never fails and turns to 4.
TEST_F(StoredSnapshot, InstancesWhoseDriveOrVolumeLeftTheSnapshot) {
    open();
    // The copies outlive the removal from the stored lists and remain valid for the instances
    // built on them. This reproduces the moment in which an instance still exists but its drive is
    // gone.
    KelvoArrayPhysicalDisk disk = storedDrive(7);
    KelvoArrayLogicalDisk volumeDisk = storedVolume(0);
    VRK::VRK_KADiskDrive drive(logger, "root/qzx", 1, &disk, controller());
    VRK::VRK_KAStorageExtent extent(logger, "root/qzx", 1, &disk, controller());
    VRK::VRK_KADiskDriveFirmware firmware(logger, "root/qzx", 1, &disk, controller());
    VRK::VRK_KADiskPhysicalPackage package(logger, "root/qzx", 1, &disk, controller());
    VRK::VRK_KADiskDriveLocation location(logger, "root/qzx", 1, &disk, controller());
    VRK::VRK_KAMediaAccessStatData stats(logger, "root/qzx", 1, &disk, controller());
    VRK::VRK_KAStorageVolume volume(logger, "root/qzx", 1, &volumeDisk, controller());
    VRK::VRK_KAStorageSetting setting(logger, "root/qzx", 1, &volumeDisk, controller());
    VRK::VRK_KAStorageRedundancySet set(logger, "root/qzx", 1, &volumeDisk, controller());

    // The texts differ in small ways and are compared exactly. This one has no blank after the
    // comma, and the drive and its statistics share it; the extent, package and location have the
    // blank.
    const char driveText[] =
        "getInstance,findPhysicalDiskInVector could not find drive based on serial # or location";
    const char otherText[] =
        "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location";
    const char volumeText[] = "getInstance, findLogicalDiskInVector could not find logical based on serial #";
    // The base class pointer lets one loop handle eight instances of different classes. The path
    // is filled in while the drive and the volume are still stored.
    struct Row {
        VRK::CmpiManagedInstance* object;
        const char* text;
        std::string path;
    };
    // The firmware has a text of its own without "or location". It exists just for drives with a
    // serial number, so it has no box and bay to fall back on. The redundancy set is missing from
    // the list because it is expected to behave differently and is checked after the loop.
    std::vector<Row> rows = {
        {&drive, driveText, ""},
        {&extent, otherText, ""},
        {&firmware, "getInstance, findPhysicalDiskInVector could not find drive based on serial #", ""},
        {&package, otherText, ""},
        {&location, otherText, ""},
        {&stats, driveText, ""},
        {&volume, volumeText, ""},
        {&setting, volumeText, ""},
    };
    for (Row& row : rows) {
        // Each path is recorded and each getInstance shown to succeed before the removal. The
        // failures afterwards can then be put down to the missing entries alone.
        row.path = row.object->getPath().str();
        EXPECT_EQ(0, instanceFailure(*row.object).first) << row.path;
    }

    // Position 7 is the drive that was copied above, and the first volume is the other copy.
    // Erasing one position leaves the other drives stored, so the lookup has to miss in a list
    // that is not empty.
    storeDrives([&](std::vector<KelvoArrayPhysicalDisk>& d) { d.erase(d.begin() + 7); });
    storeVolumes([&](std::vector<KelvoArrayLogicalDisk>& v) { v.erase(v.begin()); });
    LogCapture log;
    for (Row& row : rows) {
        SCOPED_TRACE(row.path);
        // The path is the same as before the removal, so it does not depend on the stored list.
        EXPECT_EQ(row.path, row.object->getPath().str());
        log.clear();
        // The code and the message are compared together, and the next check wants the same
        // message once in the log. The log is cleared per row because several classes share a text
        // and would add to each other's count.
        EXPECT_EQ((std::pair<int, std::string>{100, row.text}), instanceFailure(*row.object));
        EXPECT_EQ(1u, log.count(row.text)) << log.dump();
    }
    EXPECT_EQ(0, instanceFailure(set).first);

    log.clear();
    // The argument is valid, yet the answer is the 17 of a bad one. The drive reports the failed
    // lookup first and then logs that it could not extract the Duration, and both lines are
    // required.
    EXPECT_EQ(17u, drive.invokeMethod(CmpiCpp::CmpiName("Identify"), durationArgs(1)));
    EXPECT_TRUE(log.contains(
        "invokeMethod,findPhysicalDiskInVector could not find drive based on serial # or location"))
        << log.dump();
    EXPECT_TRUE(log.contains(":invokeMethod Identify, failed to extract Duration arg")) << log.dump();
    // The volume answers 2 in the same situation, the value it also gives when the controller
    // refuses the blink. A caller cannot tell the two apart by the number.
    EXPECT_EQ(2u, volume.invokeMethod(CmpiCpp::CmpiName("Identify"), durationArgs(1)));

    // The set's status changes in manageDynamic and not in getInstance, so this call is needed
    // before the 4 appears. With its volume gone the set counts as having no spare.
    set.manageDynamic(false, context);
    vrktest::expectCimProperties(set.getInstance(), {{"RedundancyStatus", CMPI_uint16, "4"}});
}

// The redundancy set follows the spare availability of its volume: 2 at
// first, 4 when no spare is available, with one change line per change.
TEST_F(StoredSnapshot, RedundancySetFollowsTheSpares) {
    open();
    KelvoArrayLogicalDisk volumeDisk = storedVolume(0);
    // The volume must start with a spare available, or the next step would change nothing.
    ASSERT_TRUE(volumeDisk.getAtLeastOneSpareAvailable());
    // The spare is taken away before the set is built. The set still reports 2 afterwards, which
    // shows that its constructor does not look at the spares and that the first roll-up makes the
    // first change.
    storeVolumes([](std::vector<KelvoArrayLogicalDisk>& v) { v[0].setAtLeastOneSpareAvailable(false); });
    VRK::VRK_KAStorageRedundancySet set(logger, "root/qzx", 1, &volumeDisk, controller());
    // The value is read through a new instance each time, as a client would see it, and not from a
    // member of the set.
    const auto status = [&] { return set.getInstance().getProperty("RedundancyStatus").str(); };
    EXPECT_EQ("2", status()) << "a new set reports 2 until its first roll-up";

    struct Step {
        bool spare;
        bool indications;
        const char* status;
        std::vector<std::string> lines;
    };
    // The first step changes 2 to 4 with indications on and logs two lines, the change and its
    // "Send" form. The second repeats the state and logs neither. The third goes back to 2 with
    // indications off, so the change is logged without being sent.
    const std::vector<Step> steps = {
        {false,
         true,
         "4",
         {"Redundancy State change, Old: 2 New: 4", "Send Redundancy State change, Old: 2 New: 4"}},
        {false, true, "4", {}},
        {true, false, "2", {"Redundancy State change, Old: 4 New: 2"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.status);
        storeVolumes(
            [&](std::vector<KelvoArrayLogicalDisk>& v) { v[0].setAtLeastOneSpareAvailable(step.spare); });
        // The capture starts after the stored list was changed, so it holds the lines of this one
        // roll-up.
        LogCapture log;
        set.manageDynamic(step.indications, context);
        EXPECT_EQ(step.status, status());
        // The text is part of both forms, so the count is 2 when a change is also sent. Comparing
        // it with the number of expected lines rules out an extra change line with other numbers.
        EXPECT_EQ(step.lines.size(), log.count("Redundancy State change")) << log.dump();
        for (const std::string& line : step.lines) EXPECT_EQ(1u, exactLines(log, line)) << line;
        // One line is written per call whether or not the status changed, and a second one when
        // indications are on. That lets a reader of the log tell a quiet roll-up from one that did
        // not run.
        EXPECT_EQ(1u, log.count("manageDynamic()"));
        EXPECT_EQ(step.indications ? 1u : 0u, log.count("indications enabled"));
    }
}

// The consolidated status over the partitionable server's two controllers,
// each made OK, degraded, failed or unknown through its stored record and
// volumes.
TEST_F(StoredSnapshot, CollectionFoldsTheArraySystemsStatus) {
    open("partitionable");
    ASSERT_EQ(2u, controllers.size());
    // The array systems are made directly, with the instance numbers 1 and 2 that go with their
    // controllers. The collection later receives them as a list and takes their status from there.
    VRK::VRK_KAArraySystem first(logger, "root/qzx", 1, controller(1));
    VRK::VRK_KAArraySystem second(logger, "root/qzx", 2, controller(2));
    const std::vector<VRK::VRK_KAArraySystem*> systems = {&first, &second};
    VRK::VRK_KAStorageSpecificCollection collection(logger, "root/qzx");
    // Both controller records OK: the volumes decide.
    for (KelvoArrayController* c : controllers) {
        KelvoArrayControllerData record;
        c->getLastKAData(record);
        // The rest of the record is read first and stored back unchanged. A controller status
        // other than OK could otherwise take part in the system's status and hide the effect of
        // the volumes.
        record.setControllerOperationalStatus(KA_OPSTATUS_OK);
        c->setLastKAData(record);
    }

    // The volume status that gives an array system 2, 3, 6 or 0.
    const std::map<int, int> volumeStatus = {{2, 2}, {3, 32772}, {6, 3}, {0, 0}};
    const std::string okText = "{Storage Arrays are operating properly}";
    struct Step {
        int a, b;
        const char* consolidated;
        std::vector<std::string> lines;  // change lines, with indications enabled
    };
    // The steps build on each other, since a line depends on the status before it. Leaving the
    // good state is logged as "bad, 3", and later changes name old and new. Step three gives 6 for
    // an unknown system although 0 is the smaller number, so the fold is not a plain maximum. In
    // step four a degraded and a failed system give 6 again, and no line is written.
    const std::vector<Step> steps = {
        {2, 2, "2", {}},
        {2, 3, "3", {"Controller Operational Status bad, 3", "Send Controller Operational Status bad, 3"}},
        // An array system whose status is unknown counts as failed.
        {2,
         0,
         "6",
         {"Controller Operational Status change, Old: 3 New: 6",
          "Send Controller Operational Status change, Old: 3 New: 6"}},
        {3, 6, "6", {}},
        {2,
         2,
         "2",
         {"Controller Operational Status change, Old: 6 New: 2",
          "Send Controller Operational Status change, Old: 6 New: 2"}},
    };
    // Before a roll-up has run the collection already reports 2 with the good text, so the first
    // step, in which both systems are good, has no change to log.
    vrktest::expectCimProperties(
        collection.getInstance(),
        {{"GroupOperationalStatus", CMPI_uint16A, "{2}"}, {"GroupStatusDescriptions", CMPI_stringA, okText}});
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.a) + " and " + std::to_string(step.b));
        // All volumes of a controller get the same status, so the system's result does not depend
        // on how differing volumes would be combined.
        for (int n : {1, 2})
            storeVolumes(
                [&](std::vector<KelvoArrayLogicalDisk>& v) {
                    for (KelvoArrayLogicalDisk& d : v)
                        d.setStatus(static_cast<KelvoArrayLogicalDiskStatusEnum>(
                            volumeStatus.at(n == 1 ? step.a : step.b)));
                },
                n);
        // The systems have to roll up first, because the collection reads the status they hold and
        // not the volumes. Their indications are off, and the asserts that follow make sure that
        // the wanted inputs were reached.
        for (VRK::VRK_KAArraySystem* system : systems) system->manageDynamic(false, context);
        ASSERT_EQ(step.a, first.getOperationalStatus());
        ASSERT_EQ(step.b, second.getOperationalStatus());
        LogCapture log;
        // The capture above starts after the systems have rolled up, which keeps their own lines
        // out of the counts. Indications are on, so each change gives two lines, one of them
        // beginning with "Send".
        collection.manageDynamic(true, context, systems);
        EXPECT_EQ(step.lines.size(), log.count("Controller Operational Status")) << log.dump();
        for (const std::string& line : step.lines) EXPECT_EQ(1u, exactLines(log, line)) << line;
        vrktest::expectCimProperties(
            collection.getInstance(),
            {{"GroupOperationalStatus", CMPI_uint16A, std::string("{") + step.consolidated + "}"}});
    }
    // After the return to 2 the text has to be the good one again, so the description follows the
    // status back and does not keep that of an earlier failure.
    vrktest::expectCimProperties(collection.getInstance(),
                                 {{"GroupStatusDescriptions", CMPI_stringA, okText}});
}

// Capacities from the stored drive list in 64 bits, the data-drive count of
// the capabilities, and the consumed space of the pool's volumes.
TEST_F(StoredSnapshot, PoolCapacitiesAndConsumedSpace) {
    open();
    // The array needs no more than its id, as the figures checked below come from the drives and
    // volumes stored on the controller.
    KelvoArrayOXUArray array;
    array.setArrayID("1");
    // All the instances are made before the stored lists change and are read several times
    // afterwards, so every figure has to be computed when it is asked for. The two links hold
    // pointers to the pools and the volume and need them to stay alive.
    VRK::VRK_KAPrimordialPool primordial(logger, "root/qzx", 1, controller());
    VRK::VRK_KAStoragePool pool(logger, "root/qzx", 1, &array, controller());
    VRK::VRK_KAStorageCapabilities capabilities(logger, "root/qzx", 1, &array, controller());
    VRK::VRK_KAPrimordialPoolStoragePool part(logger, "root/qzx", &primordial, &pool, controller());
    KelvoArrayLogicalDisk volumeDisk = storedVolume(0);
    VRK::VRK_KAStorageVolume volume(logger, "root/qzx", 1, &volumeDisk, controller());
    VRK::VRK_KAStoragePoolStorageVolume used(logger, "root/qzx", &pool, &volume, controller());

    // Four drives: 2^32 blocks of 512 bytes, three of 3 blocks of 4096; three
    // data drives and a spare.
    storeDrives([](std::vector<KelvoArrayPhysicalDisk>& d) {
        // The first drive alone exceeds 32 bits in its block count as well as in bytes, and the
        // block size differs between the drives. A sum of blocks multiplied by one common block
        // size would give another result.
        d.resize(4);
        for (std::size_t i = 0; i < d.size(); ++i) {
            d[i].setBlockSize(i == 0 ? 512 : 4096);
            d[i].setTotalBlocks(i == 0 ? 1ULL << 32 : 3);
            d[i].setRemainingBlocks(i == 0 ? 1ULL << 31 : 1);
            // The last drive is a spare: it adds to the capacity but not to the count of data
            // drives, which is therefore three. Three gives the redundancy 1, true and 1, as on
            // the partitionable server's second controller.
            d[i].setConfiguration(i == 3 ? KA_DISK_CONFIG_SPARE : KA_DISK_CONFIG_DATA);
        }
    });
    // 2^32 blocks of 512 bytes are 2^41 bytes, and three drives with 3 blocks of 4096 add 36864,
    // which makes 2199023292416. The shift is done on an unsigned long long, as 2^41 does not fit
    // into an int.
    const unsigned long long total = (1ULL << 41) + 3 * 3 * 4096;
    for (VRK::CmpiManagedInstance* p : std::vector<VRK::CmpiManagedInstance*>{&primordial, &pool})
        vrktest::expectCimProperties(p->getInstance(),
                                     {{"TotalManagedSpace", CMPI_uint64, std::to_string(total)}});
    // The first drive has 2^31 blocks left, 2^40 bytes, and the others one block of 4096 each,
    // 12288 together. Consumed is then 2^40 + 24576, that is 1099511652352.
    const unsigned long long storedRemaining = (1ULL << 40) + 3 * 4096;
    vrktest::expectCimProperties(part.getInstance(),
                                 {{"SpaceConsumed", CMPI_uint64, std::to_string(total - storedRemaining)}});
    vrktest::expectCimProperties(capabilities.getInstance(),
                                 {{"DataRedundancyDefault", CMPI_uint16, "1"},
                                  {"NoSinglePointOfFailure", CMPI_boolean, "true"},
                                  {"PackageRedundancyDefault", CMPI_uint16, "1"}});
    // An empty drive list is a valid state and not an error. Total and consumed space fall to 0,
    // and without data drives the capabilities show no protection: NoSinglePointOfFailure is false
    // and the package redundancy 0, while the data redundancy default is 2.
    storeDrives([](std::vector<KelvoArrayPhysicalDisk>& d) { d.clear(); });
    vrktest::expectCimProperties(pool.getInstance(), {{"TotalManagedSpace", CMPI_uint64, "0"}});
    vrktest::expectCimProperties(part.getInstance(), {{"SpaceConsumed", CMPI_uint64, "0"}});
    vrktest::expectCimProperties(capabilities.getInstance(),
                                 {{"DataRedundancyDefault", CMPI_uint16, "2"},
                                  {"NoSinglePointOfFailure", CMPI_boolean, "false"},
                                  {"PackageRedundancyDefault", CMPI_uint16, "0"}});

    // Every pool-to-volume link reports what all the controller's volumes use.
    storeVolumes([](std::vector<KelvoArrayLogicalDisk>& v) {
        // The list is cut to two volumes so that the sum is known: 100 and 50 bytes. The link
        // leads to the first volume alone and still reports 150, the sum over the list.
        v.resize(2);
        v[0].setConsumedPhysicalBytes(100);
        v[1].setConsumedPhysicalBytes(50);
    });
    vrktest::expectCimProperties(used.getInstance(), {{"SpaceConsumed", CMPI_uint64, "150"}});
}
