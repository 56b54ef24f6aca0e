// Every class of the base server, through the host, on both reference
// servers: how many instances there are, that each is found again by its
// path, their property values, and their associations.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BaseServerSession.h"
#include "CimPropertyTable.h"
#include "SimState.h"
#include "SmbiosDescription.h"

using basetest::BaseServerSession;
using basetest::Object;
using basetest::Properties;
using vrktest::absent;

namespace {

// One test parameter: the name of the simulated server that the session opens, and the number of
// instances expected of each class. Each name in allClasses needs an entry, zero included, because
// counts.at() throws for a key that is not there.
struct ServerCase {
    const char* server;
    std::map<std::string, size_t> counts;
};

// Googletest finds this function by argument-dependent lookup and prints the server's name where
// it would otherwise dump the bytes of the struct. It has to stay in the namespace of ServerCase
// to be found.
void PrintTo(const ServerCase& c, std::ostream* out) { *out << c.server; }

// Used in two ways: as the classes that the enumeration test walks through, and as the filter that
// keeps instances of other plug-ins out of the CIM_Dependency count. A class added here needs a
// count in both server cases below.
const std::vector<std::string> allClasses = {
    "VRK_ComputerSystem",
    "VRK_OperatingSystem",
    "VRK_ComputerSystemChassis",
    "VRK_AggregateProduct",
    "VRK_ServerProduct",
    "VRK_VRKSoftwareIdentity",
    "VRK_CPLDFirmware",
    "VRK_SystemFirmware",
    "VRK_RunningOS",
    "VRK_InstalledOS",
    "VRK_ComputerSystemPackage",
    "VRK_ServerProductPhysicalComponent",
    "VRK_ProductParentChild",
    "VRK_VRKInstalledSoftwareIdentity",
    "VRK_CPLDElementFirmwareIdentity",
    "VRK_CPLDInstalledFirmwareIdentity",
    "VRK_SystemElementFirmwareIdentity",
    "VRK_SystemInstalledFirmwareIdentity",
    "VRK_AutoStartBaseServer",
};

// The counts depend on each other: two ROM images give two links in each of the two ROM
// association classes, and one CPLD device gives one link in each of its two. With no products,
// both product associations are zero as well.
const ServerCase standardServer = {"standard",
                                   {{"VRK_ComputerSystem", 1},
                                    {"VRK_OperatingSystem", 1},
                                    {"VRK_ComputerSystemChassis", 1},
                                    {"VRK_AggregateProduct", 0},
                                    {"VRK_ServerProduct", 0},
                                    {"VRK_VRKSoftwareIdentity", 1},
                                    {"VRK_CPLDFirmware", 1},
                                    {"VRK_SystemFirmware", 2},
                                    {"VRK_RunningOS", 1},
                                    {"VRK_InstalledOS", 1},
                                    {"VRK_ComputerSystemPackage", 1},
                                    {"VRK_ServerProductPhysicalComponent", 0},
                                    {"VRK_ProductParentChild", 0},
                                    {"VRK_VRKInstalledSoftwareIdentity", 1},
                                    {"VRK_CPLDElementFirmwareIdentity", 1},
                                    {"VRK_CPLDInstalledFirmwareIdentity", 1},
                                    {"VRK_SystemElementFirmwareIdentity", 2},
                                    {"VRK_SystemInstalledFirmwareIdentity", 2},
                                    {"VRK_AutoStartBaseServer", 1}}};

// Two blades give two chassis, two server products, two links from product to chassis and two from
// product to the single aggregate product. The links of the one ROM image and the two CPLD devices
// follow their counts in the same way.
const ServerCase partitionableServer = {"partitionable",
                                        {{"VRK_ComputerSystem", 1},
                                         {"VRK_OperatingSystem", 1},
                                         {"VRK_ComputerSystemChassis", 2},
                                         {"VRK_AggregateProduct", 1},
                                         {"VRK_ServerProduct", 2},
                                         {"VRK_VRKSoftwareIdentity", 1},
                                         {"VRK_CPLDFirmware", 2},
                                         {"VRK_SystemFirmware", 1},
                                         {"VRK_RunningOS", 1},
                                         {"VRK_InstalledOS", 1},
                                         {"VRK_ComputerSystemPackage", 2},
                                         {"VRK_ServerProductPhysicalComponent", 2},
                                         {"VRK_ProductParentChild", 2},
                                         {"VRK_VRKInstalledSoftwareIdentity", 1},
                                         {"VRK_CPLDElementFirmwareIdentity", 2},
                                         {"VRK_CPLDInstalledFirmwareIdentity", 2},
                                         {"VRK_SystemElementFirmwareIdentity", 1},
                                         {"VRK_SystemInstalledFirmwareIdentity", 1},
                                         {"VRK_AutoStartBaseServer", 1}}};

class BaseServerClassesTest : public ::testing::TestWithParam<ServerCase> {
protected:
    // GetParam() is already valid while the fixture is being constructed, so the initialiser may
    // use it. Googletest constructs a new fixture for each test, which gives each test a session
    // of its own.
    BaseServerSession session{GetParam().server};
};

// Every expected property with its CIM type and value text, or absent.
void expectProperties(const Object& object, const vrktest::CimPropertyTable& expected) {
    vrktest::expectCimProperties(object.instance(), expected);
}

// Compares three views of each class: the enumerated instances, the enumerated names, and a get by
// each instance's own path. A class with an expected count of 0 is checked too: its enumeration
// must be empty, and the inner loop then has nothing to do.
TEST_P(BaseServerClassesTest, EveryClassEnumeratesAndEachInstanceIsFoundByItsPath) {
    for (const std::string& cls : allClasses) {
        SCOPED_TRACE(cls);
        std::vector<Object> objects = session.enumerate(cls);
        EXPECT_EQ(objects.size(), GetParam().counts.at(cls));
        // Enumerating names is a request of its own to the host, so its count is checked against
        // that of the instances.
        EXPECT_EQ(session.host().enumerateInstanceNames(session.path(cls).toCMPI()).size(), objects.size());
        for (const Object& object : objects) {
            EXPECT_EQ(object.path().getClassName(), CmpiCpp::CmpiName(cls));
            // Another host name in the request is taken as the local one.
            CmpiCpp::CmpiObjectPath request = object.path();
            request.setHost("some-other-host");
            Object again = session.get(request);
            Properties first = object.properties(), second = again.properties();
            // The operating system takes this value from the clock at each call, so the two reads
            // can differ in it alone. For classes without the property the erase changes nothing.
            first.erase("LocalDateTime");
            second.erase("LocalDateTime");
            EXPECT_EQ(first, second);
        }
    }
}

TEST_P(BaseServerClassesTest, GetOfAPathThatDoesNotExistIsNotFound) {
    CmpiCpp::CmpiObjectPath missing = session.path("VRK_SystemFirmware");
    // Images are numbered from 1, so this ID has the right form but names no image.
    missing.addKey("InstanceID", "QZX:VRK_SystemFirmware:0");
    EXPECT_EQ(basetest::failureCode([&] { session.get(missing); }), CMPI_RC_ERR_NOT_FOUND);
    CmpiCpp::CmpiObjectPath otherSystem = session.path("VRK_ComputerSystem");
    otherSystem.addKey("CreationClassName", "VRK_ComputerSystem");
    // Only Name is wrong here; the class and CreationClassName are right. A lookup that returned
    // the one computer system without comparing its keys would fail this check.
    otherSystem.addKey("Name", "not-this-host");
    EXPECT_EQ(basetest::failureCode([&] { session.get(otherSystem); }), CMPI_RC_ERR_NOT_FOUND);
}

// Starts at the computer system and follows each association class to its far end, then repeats
// the question with the parent class CIM_Dependency as the filter. The last part walks from each
// chassis to its server product and on to the aggregate product, a chain that does not pass
// through the computer system.
TEST_P(BaseServerClassesTest, ComputerSystemAnswersItsAssociations) {
    const bool partitionable = std::string(GetParam().server) == "partitionable";
    const CmpiCpp::CmpiObjectPath cs = session.computerSystemPath();
    struct Link {
        const char* assocClass;
        const char* farClass;
    };
    // farClass is what stands at the other end from the computer system, whatever its role is
    // called: Antecedent in VRK_RunningOS, InstalledSoftware in VRK_VRKInstalledSoftwareIdentity.
    const std::vector<Link> links = {
        {"VRK_RunningOS", "VRK_OperatingSystem"},
        {"VRK_InstalledOS", "VRK_OperatingSystem"},
        {"VRK_ComputerSystemPackage", "VRK_ComputerSystemChassis"},
        {"VRK_VRKInstalledSoftwareIdentity", "VRK_VRKSoftwareIdentity"},
        {"VRK_CPLDElementFirmwareIdentity", "VRK_CPLDFirmware"},
        {"VRK_CPLDInstalledFirmwareIdentity", "VRK_CPLDFirmware"},
        {"VRK_SystemElementFirmwareIdentity", "VRK_SystemFirmware"},
        {"VRK_SystemInstalledFirmwareIdentity", "VRK_SystemFirmware"},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.assocClass);
        std::vector<Object> far = session.associators(cs, link.assocClass);
        // The one computer system is an end of each of these links, so its associators must be as
        // many as the class has instances, for example 2 for VRK_SystemElementFirmwareIdentity on
        // the standard server.
        EXPECT_EQ(far.size(), GetParam().counts.at(link.assocClass));
        for (const Object& end : far) EXPECT_EQ(end.path().getClassName(), CmpiCpp::CmpiName(link.farClass));
        // References are the links themselves and associators the objects behind them. Each link
        // has one far end, so the two counts must agree.
        EXPECT_EQ(session.references(cs, link.assocClass).size(), far.size());
    }
    // The parent classes filter as well (other plug-ins of the suite add
    // dependencies of their own, such as the management log).
    size_t dependencies = 0;
    for (const Object& end : session.associators(cs, "CIM_Dependency"))
        if (std::count(allClasses.begin(), allClasses.end(), end.path().getClassName().str())) ++dependencies;
    // The 1 is the operating system reached through VRK_RunningOS, since CIM_RunningOS is a
    // CIM_Dependency in the CIM schema. The sum is 1 + 1 + 1 + 2 = 5 on the standard server and 1
    // + 2 + 2 + 1 = 6 on the partitionable one. The "Installed" associations are not in the sum,
    // so they must not answer to this filter.
    EXPECT_EQ(dependencies, 1 + GetParam().counts.at("VRK_ComputerSystemPackage") +
                                GetParam().counts.at("VRK_CPLDElementFirmwareIdentity") +
                                GetParam().counts.at("VRK_SystemElementFirmwareIdentity"));

    // The products hang off the chassis on the partitionable platform only.
    for (const Object& chassis : session.enumerate("VRK_ComputerSystemChassis")) {
        std::vector<Object> products =
            session.associators(chassis.path(), "VRK_ServerProductPhysicalComponent");
        // An ASSERT, because products[0] is read below. On the standard server the chassis must
        // have no product, and the loop goes on before that read.
        ASSERT_EQ(products.size(), partitionable ? 1u : 0u);
        if (!partitionable) continue;
        // Asked from the Child end, the association must give exactly one Parent.
        std::vector<Object> parents = session.associators(products[0].path(), "VRK_ProductParentChild");
        ASSERT_EQ(parents.size(), 1u);
        EXPECT_EQ(parents[0].path().getClassName(), CmpiCpp::CmpiName("VRK_AggregateProduct"));
    }
}

// Reached through VRK_RunningOS, the computer system carries Status but neither OperationalStatus
// nor HealthState. Enumerated directly on the standard server it has both, as the property table
// for that server shows, so the two ways of delivery differ on purpose in this check.
TEST_P(BaseServerClassesTest, ComputerSystemThroughAnAssociationKeepsItsOwnStatus) {
    std::vector<Object> os = session.enumerate("VRK_OperatingSystem");
    ASSERT_EQ(os.size(), 1u);
    std::vector<Object> systems = session.associators(os[0].path(), "VRK_RunningOS");
    ASSERT_EQ(systems.size(), 1u);
    expectProperties(systems[0],
                     {{"Status", CMPI_string, "OK"}, absent("OperationalStatus"), absent("HealthState")});
    // A chassis is not an end of VRK_RunningOS. The answer must be an empty list, neither an error
    // nor the computer system.
    EXPECT_TRUE(session.associators(session.path("VRK_ComputerSystemChassis"), "VRK_RunningOS").empty());
}

// Runs each TEST_P once per server. The last argument makes the server's name the end of the test
// name, such as ".../standard" instead of ".../0"; Googletest needs these names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Servers, BaseServerClassesTest,
                         ::testing::Values(standardServer, partitionableServer),
                         [](const auto& info) { return std::string(info.param.server); });

// ---- property tables -------------------------------------------------------

TEST(BaseServerPropertiesTest, StandardServer) {
    // A plain TEST rather than a TEST_P: the values below belong to this one server, so the test
    // opens its session by name.
    BaseServerSession session("standard");
    std::vector<Object> cs = session.enumerate("VRK_ComputerSystem");
    // An ASSERT ends the test here when the count is wrong, before cs[0] is read from a vector
    // that may be empty. The same pattern guards the later tables.
    ASSERT_EQ(cs.size(), 1u);
    // Each row gives a CIM type and the value as text; an array is written in braces with commas
    // between its elements, so {2} has one element. PartitionNumber must be absent here, while the
    // partitionable server must have it.
    expectProperties(
        cs[0],
        {
            {"CreationClassName", CMPI_string, "VRK_ComputerSystem"},
            {"Name", CMPI_string, "vrk-sim-standard"},
            {"ElementName", CMPI_string, "vrk-sim-standard"},
            {"NameFormat", CMPI_string, "DNSName"},
            {"Roles", CMPI_stringA, "{not set}"},
            {"EnabledState", CMPI_uint16, "5"},
            {"RequestedState", CMPI_uint16, "12"},
            {"Description", CMPI_string, "vrk-sim-standard"},
            {"Caption", CMPI_string, "vrk-sim-standard"},
            absent("PartitionNumber"),
            {"Dedicated", CMPI_uint16A, "{0}"},
            {"IdentifyingDescriptions", CMPI_stringA,
             "{CIM:GUID,CIM:MAC,CIM:Model:SerialNumber,CIM:Tag,CIM:CorrelatableID,QZX:ProductID,QZX:VRKTarget}"},
            {"Model", CMPI_string, "Genvera RX36 Mk9"},
            {"OperationalStatus", CMPI_uint16A, "{2}"},
            {"OperationalStatusClassNames", CMPI_stringA, "{VRK_ComputerSystem}"},
            {"StatusDescriptions", CMPI_stringA, "{OK}"},
            {"HealthState", CMPI_uint16, "0"},
            {"Status", CMPI_string, "OK"},
        });

    std::vector<Object> os = session.enumerate("VRK_OperatingSystem");
    ASSERT_EQ(os.size(), 1u);
    // Mixes the constants set by getInstance() with values read from the simulated host. OSType is
    // the result of cimOSType(), and TargetOSTypes of the suite's software identity further down
    // must show the same number, 39.
    expectProperties(os[0],
                     {
                         {"CSName", CMPI_string, "vrk-sim-standard"},
                         {"CreationClassName", CMPI_string, "VRK_OperatingSystem"},
                         {"Name", CMPI_string, "VMkernel"},
                         {"ElementName", CMPI_string, "VMkernel"},
                         {"CSCreationClassName", CMPI_string, "VRK_ComputerSystem"},
                         {"OSType", CMPI_uint16, "39"},
                         {"EnabledState", CMPI_uint16, "2"},
                         {"RequestedState", CMPI_uint16, "0"},
                         {"Status", CMPI_string, "OK"},
                         {"HealthState", CMPI_uint16, "5"},
                         {"PrimaryStatus", CMPI_uint16, "1"},
                         {"OperationalStatus", CMPI_uint16A, "{2}"},
                         {"StatusDescriptions", CMPI_stringA, "{Operating System is operating properly}"},
                         {"Version", CMPI_string, "5.5.0"},
                         {"Caption", CMPI_string, "VMware ESXi 5.5.0 build-1331820"},
                         {"OtherTypeDescription", CMPI_string, "Embedded"},
                     });
    // Only the presence of the two times is checked: LocalDateTime is the time of the call and has
    // no fixed value. The boot time is compared with an exact value in the partitionable server's
    // test.
    EXPECT_TRUE(os[0].has("LastBootUpTime"));
    EXPECT_TRUE(os[0].has("LocalDateTime"));

    std::vector<Object> chassis = session.enumerate("VRK_ComputerSystemChassis");
    ASSERT_EQ(chassis.size(), 1u);
    // Caption and OperationalStatus belong to the ordinary server's chassis; the blades of the
    // partitionable server must not have them.
    expectProperties(chassis[0], {
                                     {"Caption", CMPI_string, "Physical Package for this system"},
                                     {"ElementName", CMPI_string, "Genvera RX36 Mk9"},
                                     {"Tag", CMPI_string, "1"},
                                     {"Manufacturer", CMPI_string, "QZX"},
                                     {"Model", CMPI_string, "Genvera RX36 Mk9"},
                                     {"OperationalStatus", CMPI_uint16A, "{2}"},
                                     {"StatusDescriptions", CMPI_stringA, "{System is Functional}"},
                                     {"HealthState", CMPI_uint16, "5"},
                                     {"PoweredOn", CMPI_boolean, "true"},
                                     {"RemovalConditions", CMPI_uint16, "2"},
                                     {"PackageType", CMPI_uint16, "3"},
                                     {"ChassisPackageType", CMPI_uint16, "23"},
                                     {"RackMountable", CMPI_uint16, "1"},
                                 });

    std::vector<Object> software = session.enumerate("VRK_VRKSoftwareIdentity");
    ASSERT_EQ(software.size(), 1u);
    // VersionString keeps its leading zeros while the numbers are parsed from it: "03.10.00" gives
    // 3, 10 and 0. IdentityInfoValue shows both arguments of setFamily() behind the "QZX:" prefix.
    expectProperties(software[0], {
                                      {"InstanceID", CMPI_string, "QZX:VRK_VRKSoftwareIdentity-1"},
                                      {"Name", CMPI_string, "qze-vrk"},
                                      {"VersionString", CMPI_string, "03.10.00"},
                                      {"MajorVersion", CMPI_uint16, "3"},
                                      {"MinorVersion", CMPI_uint16, "10"},
                                      {"RevisionNumber", CMPI_uint16, "0"},
                                      {"Classifications", CMPI_uint16A, "{5}"},
                                      {"TargetOSTypes", CMPI_uint16A, "{39}"},
                                      {"IdentityInfoValue", CMPI_stringA, "{QZX:qz-vrk,System Management}"},
                                  });

    std::vector<Object> cpld = session.enumerate("VRK_CPLDFirmware");
    ASSERT_EQ(cpld.size(), 1u);
    // CPLD devices are numbered from 0, unlike the ROM images, whose first InstanceID below ends
    // in 1. The leading space in Name and Description is part of the expected text.
    expectProperties(
        cpld[0],
        {
            {"InstanceID", CMPI_string, "QZX:VRK_CPLDFirmware:0"},
            {"Name", CMPI_string, " System Programmable Logic Device(Genvera RX36 Mk9):0"},
            {"Description", CMPI_string, " System Programmable Logic Device(Genvera RX36 Mk9)"},
            {"IdentityInfoValue", CMPI_stringA, "{QZX:Genvera RX36 Mk9,System Programmable Logic Device:0}"},
            {"ClassificationDescriptions", CMPI_stringA, "{System Programmable Logic Device CPLD Firmware}"},
        });

    std::vector<Object> rom = session.enumerate("VRK_SystemFirmware");
    // Being non-empty is enough here, as only the first image is looked at; the count of two is
    // checked through standardServer.
    ASSERT_FALSE(rom.empty());
    expectProperties(rom[0], {
                                 {"InstanceID", CMPI_string, "QZX:VRK_SystemFirmware:1"},
                                 {"Manufacturer", CMPI_string, "QZE"},
                                 {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily}"},
                                 {"StatusDescriptions", CMPI_stringA, "{System Firmware Status: OK}"},
                             });

    std::vector<Object> package = session.enumerate("VRK_ComputerSystemPackage");
    ASSERT_EQ(package.size(), 1u);
    // No literal here: the GUID on the link must equal the IdentifyingNumber of the computer
    // system enumerated at the start of this test.
    expectProperties(package[0], {{"PlatformGUID", CMPI_string, cs[0].text("IdentifyingNumber")}});
    std::vector<Object> romLink = session.enumerate("VRK_SystemElementFirmwareIdentity");
    ASSERT_FALSE(romLink.empty());
    // The second element is 2 unless the image's record says that it is not active, in which case
    // it would be 4. Only the first link is checked.
    expectProperties(romLink[0], {{"UpgradeCondition", CMPI_uint16, "3"},
                                  {"ElementSoftwareStatus", CMPI_uint16A, "{6,2}"}});
    std::vector<Object> cpldLink = session.enumerate("VRK_CPLDElementFirmwareIdentity");
    ASSERT_EQ(cpldLink.size(), 1u);
    // The CPLD link lists its two statuses the other way round from the ROM link's {6,2}. The
    // table compares the array's text, so the order of the elements counts.
    expectProperties(cpldLink[0], {{"UpgradeCondition", CMPI_uint16, "3"},
                                   {"ElementSoftwareStatus", CMPI_uint16A, "{2,6}"}});
}

// Checks what sets this platform apart: a longer Dedicated list, a partition number, one chassis
// and one server product per blade, and the aggregate product of the whole platform.
TEST(BaseServerPropertiesTest, PartitionableServer) {
    BaseServerSession session("partitionable");
    std::vector<Object> cs = session.enumerate("VRK_ComputerSystem");
    ASSERT_EQ(cs.size(), 1u);
    expectProperties(cs[0], {
                                {"Name", CMPI_string, "vrk-sim-partitionable"},
                                {"Dedicated", CMPI_uint16A, "{2,32569,32572}"},
                                {"Model", CMPI_string, "PX16 Partitionable Server"},
                            });
    EXPECT_TRUE(cs[0].has("PartitionNumber"));

    // One chassis per blade, tagged with the bay number from the top byte of
    // the chassis record's OEM word, without the ordinary server's package
    // properties.
    std::set<std::string> tags;
    for (const Object& chassis : session.enumerate("VRK_ComputerSystemChassis")) {
        tags.insert(chassis.text("Tag"));
        expectProperties(chassis, {{"Manufacturer", CMPI_string, "QZX"},
                                   {"Model", CMPI_string, "PX16 Compute Blade"},
                                   absent("Caption"),
                                   absent("Status"),
                                   absent("OperationalStatus"),
                                   absent("CreationClassName")});
    }
    // A set drops duplicates, so 2 means that the chassis have different tags. If both blades gave
    // the same bay number, only 1 would be left.
    EXPECT_EQ(tags.size(), 2u);

    std::set<std::string> serials;
    for (const Object& product : session.enumerate("VRK_ServerProduct")) {
        serials.insert(product.text("IdentifyingNumber"));
        // Name and Version are the same text because bladeKeys() fills both from the chassis
        // version.
        expectProperties(product, {{"Vendor", CMPI_string, "QZX"},
                                   {"Name", CMPI_string, "PX16 Compute Blade"},
                                   {"Version", CMPI_string, "PX16 Compute Blade"}});
    }
    // Compared as sets, so the order of enumeration does not matter. The two serial numbers
    // differ, so neither product gets a "-Blade" suffix.
    EXPECT_EQ(serials, (std::set<std::string>{"QZXBLD0001", "QZXBLD0002"}));

    std::vector<Object> aggregate = session.enumerate("VRK_AggregateProduct");
    ASSERT_EQ(aggregate.size(), 1u);
    // The aggregate product has a name and a serial number of its own, different from those of
    // both blades.
    expectProperties(aggregate[0], {{"Vendor", CMPI_string, "QZX"},
                                    {"Name", CMPI_string, "PX16 Partitionable Server"},
                                    {"IdentifyingNumber", CMPI_string, "QZXPX160001"},
                                    {"Version", CMPI_string, "1"},
                                    {"SKUNumber", CMPI_string, "PX16-SKU-0001"}});

    // The backplane device makes every device of the list a QV-backplane one.
    std::vector<Object> cpld = session.enumerate("VRK_CPLDFirmware");
    ASSERT_EQ(cpld.size(), 2u);
    // The second device has number 1, as counting starts at 0, and that number ends InstanceID,
    // Name and IdentityInfoValue alike.
    expectProperties(
        cpld[1],
        {
            {"InstanceID", CMPI_string, "QZX:VRK_CPLDFirmware:1"},
            {"Name", CMPI_string, "QV-PX16 Partitionable Server Backplane Programmable Logic Device:1"},
            {"IdentityInfoValue", CMPI_stringA,
             "{QZX:PX16 Partitionable Server,QV-Backplane Programmable Logic Device:1}"},
        });
}

}  // namespace

namespace {

// Blades of one product key (no serial number, blanks only, or one serial
// number) keep products of their own: each after the first of its keys
// ends its IdentifyingNumber in its place in the blade list, and so does
// its chassis's product and the product's parent link.
TEST(BaseServerPropertiesTest, BladesOfOneProductKeyKeepProductsOfTheirOwn) {
    // Each case gives the serial numbers of three blades in list order and the IdentifyingNumbers
    // expected for them. In the first case all three read as none, so the first stays empty and
    // the others become "-Blade2" and "-Blade3". In the third case blade 2 has a number of its own
    // and blade 3 still gets "-Blade3": the suffix is the place in the list, not a count of
    // duplicates. The last case has no duplicates and no suffix.
    const struct {
        std::vector<const char*> serials;
        std::vector<std::string> identifyingNumbers;
    } cases[] = {
        {{"        ", "", " \t "}, {"", "-Blade2", "-Blade3"}},
        {{"QZXBLD0001", "QZXBLD0001", "QZXBLD0003"}, {"QZXBLD0001", "QZXBLD0001-Blade2", "QZXBLD0003"}},
        {{"   ", "QZXBLD0002", "  "}, {"", "QZXBLD0002", "-Blade3"}},
        {{"QZXBLD0001", "QZXBLD0002", "QZXBLD0003"}, {"QZXBLD0001", "QZXBLD0002", "QZXBLD0003"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifyingNumbers[1]);
        // Opened anew for each case, because the SMBIOS data under the session's root are
        // rewritten next.
        BaseServerSession session("partitionable");
        // A third blade in bay 3, and the blades' serial numbers.
        vrktest::rewriteSmbios(session.root(), [&](vrksim::json& structures) {
            // Relies on the reference data having a blade record with this handle; the third blade
            // is made from it.
            auto second = std::find_if(structures.begin(), structures.end(),
                                       [](const vrksim::json& s) { return s["handle"] == "0x0302"; });
            // A copy, so that the edits below do not reach the second blade. Only the handle, the
            // OEM word and later the serial number are changed; the other fields stay as in the
            // second blade.
            vrksim::json third = *second;
            third["handle"] = "0x0303";
            // A field is an array with its name at index 0 and its value at index 2. The top byte
            // of 0x03000000 is 3, the bay number.
            for (vrksim::json& field : third["fields"])
                if (field[0] == "OEM-defined") field[2] = "0x03000000";
            // Placed right behind the second blade because the suffixes follow the order of the
            // list. The insertion can invalidate the iterator "second", which is not used after
            // this.
            structures.insert(second + 1, third);
            size_t blade = 0;
            // Type 3 is the SMBIOS chassis structure, and the one with handle 0x0300 is skipped,
            // so it takes no serial number. The blades take theirs in list order; at() throws if
            // there are more blades than serial numbers in the case.
            for (vrksim::json& structure : structures)
                if (structure["type"] == 3 && structure["handle"] != "0x0300")
                    for (vrksim::json& field : structure["fields"])
                        if (field[0] == "Serial Number") field[2] = c.serials.at(blade++);
        });
        // A vector rather than a set: the products must come in blade order, as the expected
        // numbers do, and a duplicate must stay visible.
        std::vector<std::string> numbers;
        for (const Object& product : session.enumerate("VRK_ServerProduct")) {
            numbers.push_back(product.text("IdentifyingNumber"));
            // getPath() and getInstance() both apply the suffix, so the path of a suffixed product
            // must lead back to that same product with equal properties.
            EXPECT_EQ(session.get(product.path()).properties(), product.properties());
        }
        EXPECT_EQ(numbers, c.identifyingNumbers);
        std::set<std::string> parentLinks;
        for (const Object& link : session.enumerate("VRK_ProductParentChild"))
            parentLinks.insert(link.path().str());
        // Links with equal paths would merge in the set and leave fewer than 3.
        EXPECT_EQ(parentLinks.size(), 3u);
        std::set<std::string> chassisProducts;
        for (const Object& chassis : session.enumerate("VRK_ComputerSystemChassis")) {
            std::vector<Object> products =
                session.associators(chassis.path(), "VRK_ServerProductPhysicalComponent");
            // An ASSERT, because products[0] is read next; the tag in the message tells which
            // chassis has the wrong number of products.
            ASSERT_EQ(products.size(), 1u) << chassis.text("Tag");
            chassisProducts.insert(products[0].text("IdentifyingNumber"));
        }
        // The expected numbers differ within each case, so equal sets mean that the three chassis
        // lead to three different products and not to the first one of a shared key.
        EXPECT_EQ(chassisProducts, std::set<std::string>(numbers.begin(), numbers.end()));
    }
}

TEST(BaseServerPropertiesTest, PropertiesWhoseDataCannotBeReadAreLeftOut) {
    // Without the BMC there is no solution membership, no LED and no MAC
    // address; the computer system is still delivered, without them.
    BaseServerSession session("standard");
    vrksim::Fault noBmc;
    noBmc.rc = -1;
    // Set after the session is opened, so that it acts on the enumeration that follows: opening
    // the BMC then fails with -1.
    vrksim::setFault("bmc.BMC_open", noBmc);
    std::vector<Object> cs = session.enumerate("VRK_ComputerSystem");
    // Cleared before the first ASSERT, since a failing ASSERT leaves the test at once and the
    // fault would stay set for the tests after it.
    vrksim::clearFaults();
    ASSERT_EQ(cs.size(), 1u);
    // The three absent properties depend on the BMC. Name and Model are checked to show that the
    // rest of the instance is still filled in.
    expectProperties(cs[0], {absent("IncludedInSolution"),
                             absent("SolutionName"),
                             absent("LocationIndicator"),
                             {"Name", CMPI_string, "vrk-sim-standard"},
                             {"Model", CMPI_string, "Genvera RX36 Mk9"}});
}

// A ROM image whose release date is negative in seconds since 1970 must still be delivered, with
// version numbers 8 and 4 and only ReleaseDate left out. The test also checks which boot bank the
// Caption comes from and the exact form of the boot time.
TEST(BaseServerPropertiesTest, PartitionableServerDatesAndCaption) {
    BaseServerSession session("partitionable");
    // The ROM date "03/14/17" is a 1917 date, which no CIM datetime holds.
    for (const Object& rom : session.enumerate("VRK_SystemFirmware"))
        expectProperties(
            rom,
            {absent("ReleaseDate"), {"MajorVersion", CMPI_uint16, "8"}, {"MinorVersion", CMPI_uint16, "4"}});
    // The alternate boot bank, listed first, is not the running hypervisor.
    std::vector<Object> os = session.enumerate("VRK_OperatingSystem");
    ASSERT_EQ(os.size(), 1u);
    // In a CIM datetime the first fourteen digits run from year to second, the next six are
    // microseconds, and +000 is the offset from UTC in minutes.
    expectProperties(os[0], {{"Caption", CMPI_string, "VMware ESXi 5.5.0 build-1331820"},
                             {"LastBootUpTime", CMPI_dateTime, "20261221080000.000000+000"}});
    std::vector<Object> cs = session.enumerate("VRK_ComputerSystem");
    ASSERT_EQ(cs.size(), 1u);
    // Here the membership could be read and the answer is false, so the property is present. In
    // the test without the BMC it is absent instead, which keeps "no" apart from "not known".
    expectProperties(cs[0], {{"IncludedInSolution", CMPI_boolean, "false"}, absent("SolutionName")});
}

}  // namespace
