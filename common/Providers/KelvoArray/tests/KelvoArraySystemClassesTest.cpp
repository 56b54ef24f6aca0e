// The array-controller plug-in's controller-level classes: the array
// system, the two packages, the product, the two locations, the port
// controller, the direct-attach port, the SCSI endpoint and protocol
// controller and the firmware, with their associations.  Through the host
// on both built-in servers (typed property tables per controller, the
// associations' roles and key order and their foreign ends), on changed
// copies of the servers (a serial placeholder, a controller in a PCI slot,
// no BMC), and on one simulated controller whose stored snapshots a test
// sets through the data layer (the status roll-up, records the servers do
// not show).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ArraySim.h"
#include "CimPropertyTable.h"
#include "HostFailure.h"
#include "InstanceProperties.h"
#include "InternalKelvoArrayControllerMRA.h"
#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayTestSupport.h"
#include "LogCapture.h"
#include "PluginSession.h"
#include "SimState.h"
#include "VRKUtil.h"
#include "VRK_KAArrayControllerLocation.h"
#include "VRK_KAArrayControllerPhysicalPackage.h"
#include "VRK_KAArraySystem.h"
#include "VRK_KAArraySystemLocation.h"
#include "VRK_KADAPort.h"
#include "VRK_KAFirmware.h"
#include "VRK_KAPhysicalPackage.h"
#include "VRK_KAPortController.h"
#include "VRK_KAPortControllerPCIDevice.h"
#include "VRK_KAProduct.h"
#include "VRK_KASCSIProtocolController.h"
#include "VRK_KASCSIProtocolEndpoint.h"

using vrktest::absent;
using vrktest::CimObject;
using vrktest::CimPropertyTable;
using vrktest::PluginSession;
namespace ka = kelvoarraytest;
using kelvoarraytest::keyNames;

namespace {

// What one controller of a built-in server publishes, as its description
// in the server's documents makes it.
struct Controller {
    // The number counts from 1 and ends the two keys that do not depend on a serial number: the
    // second controller gives VRK_KAProduct-2 and QZX:VRK_KAFirmware-2. The other expected values
    // are spelled out in the Controller rather than computed from it.
    int number;
    std::string id;      // serial number, or the location identifier without one
    std::string serial;  // as read, blanks removed
    std::string model;
    std::string firmware;  // with its major and minor parts
    // These are kept as separate texts because the published parts are numbers and lose a leading
    // zero: firmware "4.02" is expected as major 4 and minor 2, while VersionString keeps "4.02".
    std::string major, minor;
    std::string element;     // ElementName of the classes: prefix and location text
    std::string where;       // the location text alone
    std::string locationId;  // the locations' Name
    // For the embedded controllers this is the controller's number, so it tells apart two
    // controllers that share locationId: 1 and 2 on the partitionable server. For a controller in
    // a slot it is the slot number instead, as the slot test expects.
    std::string position;    // the array-system location's PhysicalPosition
    std::string textForm;    // the controller location's PhysicalPosition: the location's text
                             // form, and the controller number where an earlier one has it
    std::string systemInfo;  // LocationInformation / LocationInfoDesc of the array-system location
    std::string systemCodes;
    std::string controllerInfo;  // the same of the controller location
    std::string controllerCodes;
    // The port type follows the location: 81 for the embedded controllers here, 82 for the same
    // controller moved to a slot, and 1 for the null location in the stored-record cases.
    std::string portType;
    std::string otherControllerType;
    // Only the part that differs between functions is held here; the association test puts
    // "QZX:VRK_PCIDevice:" in front of it to get the whole DeviceID.
    std::string pciFunction;  // the PCI address in the PCI plug-in's keys
    // The port controller's status from the operational status: the
    // partitionable server's first controller reports a failed encryption
    // self-test, which puts it in error.
    bool failed = false;
};

// This is the parameter of the SystemClasses suite. The name serves twice: it selects the
// simulated server for PluginSession and becomes the suffix of the test's name, so it must hold
// only characters that GoogleTest accepts in a test name.
struct Server {
    const char* name;
    std::vector<Controller> controllers;
};
// The test's name and output show the server, not the bytes of the case.
void PrintTo(const Server& s, std::ostream* out) { *out << s.name; }

// The standard server's embedded controller (bus 3); the partitionable
// server's two supported controllers, both embedded (buses 2 and 3), the
// second with an all-blank serial number.
// clang-format off
const Server standard{"standard",
                      {{1, "KQA90T3151", "KQA90T3151", "Kelvo Array KA214i Mk9", "3.22", "3", "22",
                        "Kelvo Array Embedded Controller=0", "Embedded Controller=0", "EMBEDDED-0", "1",
                        "88FF00FFFFFFFFFF", "{0}", "{3}", "{0}", "{17}", "81", "SAS/SATA", "0000:03:00.0"}}};
// Both controllers have the same location text, so ElementName and the locations' Name are equal
// for the two and cannot select an instance. What differs is the id (a serial number against
// EMBEDDED-0), the position (1 against 2) and the text form, where the second gets the suffix
// "-2". The second leaves out the last member, so its failed flag keeps the default false.
const Server partitionable{"partitionable",
                           {{1, "KQB60P2275", "KQB60P2275", "Kelvo Array KA402e Mk9", "4.02", "4", "2",
                             "Kelvo Array Embedded Controller=0", "Embedded Controller=0", "EMBEDDED-0", "1",
                             "88FF00FFFFFFFFFF", "{0}", "{3}", "{0}", "{17}", "81", "SAS/SATA", "0000:02:00.0", true},
                            {2, "EMBEDDED-0", "", "Kelvo Array KA110 Mk8", "1.86", "1", "86",
                             "Kelvo Array Embedded Controller=0", "Embedded Controller=0", "EMBEDDED-0", "2",
                             "88FF00FFFFFFFFFF-2", "{0}", "{3}", "{0}", "{17}", "81", "SAS/SATA", "0000:03:00.0"}}};
// clang-format on

// One class's published form for one controller: the property that tells
// the controllers' instances apart, the path's keys in order, the table.
struct ClassTable {
    // A table describes exactly one expected instance. The selector must be a property whose value
    // is unique among the server's controllers, since the test demands a single match; the keys
    // are compared as a list, so their order counts too.
    const char* className;
    std::string selector;
    std::string selected;
    std::vector<std::string> keys;
    CimPropertyTable properties;
};

// Both package classes publish the same values apart from CreationClassName. Tag takes the id, but
// SerialNumber and Name take the serial as read, so the partitionable server's second controller
// has the Tag EMBEDDED-0 with an empty SerialNumber and Name. The manufacturer is expected with
// its padding blanks, as it is in the firmware table.
CimPropertyTable packageTable(const char* className, const Controller& c) {
    return {{"CreationClassName", CMPI_string, className},
            {"Tag", CMPI_string, c.id},
            {"ElementName", CMPI_string, c.element},
            {"SerialNumber", CMPI_string, c.serial},
            {"Name", CMPI_string, c.serial},
            {"Manufacturer", CMPI_string, "QZ      "},
            {"Model", CMPI_string, c.model},
            {"PartNumber", CMPI_string, "N/A"},
            {"Version", CMPI_string, "N/A"},
            {"Description", CMPI_string, "Host Based RAID Controller"},
            {"RemovalConditions", CMPI_uint16, "2"}};
}

// The text becomes the single element of the StatusDescriptions array. A failure changes only
// HealthState (5 to 20) and OperationalStatus (2 to 6); the enabled and requested states stay the
// same, because the same three rows are expected from a healthy and a failed device.
CimPropertyTable statusRows(const std::string& text, bool failed = false) {
    return {{"HealthState", CMPI_uint16, failed ? "20" : "5"},
            {"OperationalStatus", CMPI_uint16A, failed ? "{6}" : "{2}"},
            {"StatusDescriptions", CMPI_stringA, "{" + text + "}"},
            {"EnabledDefault", CMPI_uint16, "2"},
            {"EnabledState", CMPI_uint16, "5"},
            {"RequestedState", CMPI_uint16, "12"}};
}

// The idKey is the property that identifies the device within its system, DeviceID or Name
// depending on the class. It holds the serial and not the id, so it is empty for the controller
// with a blank serial number; SystemName holds the id and is never empty. That is why the device
// classes are selected by SystemName.
CimPropertyTable deviceTable(const char* className, const char* idKey, const Controller& c,
                             const std::string& status, CimPropertyTable more, bool failed = false) {
    CimPropertyTable t = {{"CreationClassName", CMPI_string, className},
                          {"SystemCreationClassName", CMPI_string, "VRK_KAArraySystem"},
                          {"SystemName", CMPI_string, c.id},
                          {idKey, CMPI_string, c.serial},
                          {"ElementName", CMPI_string, c.element}};
    for (auto& row : statusRows(status, failed)) t.push_back(row);
    // Rows that belong to one class alone, such as PortType or MaxUnitsControlled, go at the end,
    // after the identity and status rows that the four device classes share.
    for (auto& row : more) t.push_back(row);
    return t;
}

// The four device classes share this key order, with the class's own identifying property last.
// The list is compared element by element with the keys of the path, so a change of order here is
// a change of the expected path.
const std::vector<std::string> deviceKeys(const char* idKey) {
    return {"CreationClassName", "SystemCreationClassName", "SystemName", idKey};
}

// Builds the expected form of all eleven controller-level classes from one description. A new
// class published once per controller can be covered by adding a table here: the test loops over
// whatever this returns and needs no further change.
std::vector<ClassTable> tablesOf(const Controller& c) {
    const std::string n = std::to_string(c.number);
    CimPropertyTable system = {{"CreationClassName", CMPI_string, "VRK_KAArraySystem"},
                               {"ElementName", CMPI_string, c.element},
                               {"Name", CMPI_string, c.id},
                               {"NameFormat", CMPI_string, "Other"},
                               {"OtherIdentifyingInfo", CMPI_stringA, "{" + c.id + "}"},
                               {"IdentifyingDescriptions", CMPI_stringA, "{Other Vendor Specific Name}"},
                               {"Dedicated", CMPI_uint16A, "{3,15}"}};
    // The array system is expected to be healthy even for the controller whose failed flag is set;
    // that flag reaches only the port controller's table below. The roll-up of component states
    // into this status is tested on stored snapshots, where manageDynamic is called explicitly.
    for (auto& row : statusRows("Array is operating properly")) system.push_back(row);
    return {
        {"VRK_KAArraySystem", "Name", c.id, {"CreationClassName", "Name"}, system},
        {"VRK_KAPhysicalPackage",
         "Tag",
         c.id,
         {"CreationClassName", "Tag"},
         packageTable("VRK_KAPhysicalPackage", c)},
        {"VRK_KAArrayControllerPhysicalPackage",
         "Tag",
         c.id,
         {"CreationClassName", "Tag"},
         packageTable("VRK_KAArrayControllerPhysicalPackage", c)},
        {"VRK_KAProduct",
         "IdentifyingNumber",
         "VRK_KAProduct-" + n,
         {"IdentifyingNumber", "Name", "Vendor", "Version"},
         {{"ElementName", CMPI_string, c.element},
          {"IdentifyingNumber", CMPI_string, "VRK_KAProduct-" + n},
          {"Name", CMPI_string, c.model},
          {"Vendor", CMPI_string, "QZE"},
          {"Version", CMPI_string, c.firmware}}},
        {"VRK_KAArraySystemLocation",
         "PhysicalPosition",
         c.position,
         {"Name", "PhysicalPosition"},
         {{"Name", CMPI_string, c.locationId},
          {"PhysicalPosition", CMPI_string, c.position},
          {"Caption", CMPI_string, c.element},
          {"Description", CMPI_string, c.element},
          {"ElementName", CMPI_string, c.element},
          {"ElementLocationTag", CMPI_string, c.where},
          {"ElementLocationTagDesc", CMPI_uint16, "23"},
          {"LocationInfoDesc", CMPI_uint16A, c.systemCodes},
          {"LocationInformation", CMPI_stringA, c.systemInfo}}},
        {"VRK_KAArrayControllerLocation",
         "PhysicalPosition",
         c.textForm,
         {"Name", "PhysicalPosition"},
         {{"Name", CMPI_string, c.locationId},
          {"PhysicalPosition", CMPI_string, c.textForm},
          {"Caption", CMPI_string, c.element},
          {"Description", CMPI_string, c.element},
          {"ElementName", CMPI_string, c.element},
          {"ElementLocationTag", CMPI_string, c.where},
          {"ElementLocationTagDesc", CMPI_uint16, "23"},
          {"LocationInformation", CMPI_stringA, c.controllerInfo},
          {"LocationInfoDesc", CMPI_uint16A, c.controllerCodes}}},
        {"VRK_KAPortController", "SystemName", c.id, deviceKeys("DeviceID"),
         deviceTable("VRK_KAPortController", "DeviceID", c,
                     c.failed ? "Port controller Failed" : "Port controller is operating properly",
                     {{"ControllerType", CMPI_uint16, "1"},
                      {"OtherControllerType", CMPI_string, c.otherControllerType}},
                     c.failed)},
        {"VRK_KADAPort", "SystemName", c.id, deviceKeys("DeviceID"),
         deviceTable("VRK_KADAPort", "DeviceID", c, "Array port is operating properly",
                     {{"PortType", CMPI_uint16, c.portType}, {"UsageRestriction", CMPI_uint16, "2"}})},
        {"VRK_KASCSIProtocolEndpoint", "SystemName", c.id, deviceKeys("Name"),
         deviceTable("VRK_KASCSIProtocolEndpoint", "Name", c, "Endpoint is operating properly",
                     {{"ProtocolIFType", CMPI_uint16, "1"},
                      {"OtherTypeDescription", CMPI_string, "SCSI"},
                      {"ConnectionType", CMPI_uint16, "1"},
                      {"OtherConnectionType", CMPI_string, "PCI"},
                      {"Role", CMPI_uint16, "3"}})},
        {"VRK_KASCSIProtocolController", "SystemName", c.id, deviceKeys("DeviceID"),
         deviceTable("VRK_KASCSIProtocolController", "DeviceID", c,
                     "Array protocol controller is operating properly",
                     {{"MaxUnitsControlled", CMPI_uint32, "32"}})},
        {"VRK_KAFirmware",
         "InstanceID",
         "QZX:VRK_KAFirmware-" + n,
         {"InstanceID"},
         {{"InstanceID", CMPI_string, "QZX:VRK_KAFirmware-" + n},
          {"Caption", CMPI_string, "Array Controller Firmware"},
          {"Name", CMPI_string, "Array Controller Firmware"},
          {"Description", CMPI_string, "Array Controller Firmware"},
          {"IsEntity", CMPI_boolean, "true"},
          {"Manufacturer", CMPI_string, "QZ      "},
          {"Classifications", CMPI_uint16A, "{10}"},
          {"ClassificationDescriptions", CMPI_stringA, "{Array Controller Firmware}"},
          {"OperationalStatus", CMPI_uint16A, "{2}"},
          {"StatusDescriptions", CMPI_stringA, "{Array Firmware Status: OK}"},
          {"HealthState", CMPI_uint16, "5"},
          {"VersionString", CMPI_string, c.firmware},
          {"MajorVersion", CMPI_uint16, c.major},
          {"MinorVersion", CMPI_uint16, c.minor},
          {"ElementName", CMPI_string, c.model},
          {"TargetTypes", CMPI_stringA, "{" + c.model + "}"},
          {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
          {"IdentityInfoValue", CMPI_stringA, "{QZX:" + c.model + ",Storage Controller}"}}},
    };
}

// Names come back in the order the instance holds them, without sorting, so a comparison with a
// list checks which properties exist, how many there are and their order.
std::vector<std::string> propertyNames(const CmpiCpp::CmpiInstance& instance) {
    std::vector<std::string> names;
    for (unsigned int i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        instance.getPropertyAt(i, &name);
        names.push_back(name.str());
    }
    return names;
}

// The instances of one class whose `property` reads `value`.
std::vector<const CimObject*> selected(const std::vector<CimObject>& all, const std::string& property,
                                       const std::string& value) {
    // The result points into the caller's vector, so that vector must outlive the result and must
    // not be changed while it is in use. An empty result means that no instance has the value; the
    // caller checks the count before it uses an element.
    std::vector<const CimObject*> result;
    for (const CimObject& o : all)
        if (o.text(property) == value) result.push_back(&o);
    return result;
}

// The fixture holds no state; it only ties the two parameterized tests to the Server type. Each
// test opens a session of its own, so nothing carries over from one server to the next.
class SystemClasses : public ::testing::TestWithParam<Server> {};

}  // namespace

TEST_P(SystemClasses, EachControllerPublishesItsOwnTypedInstances) {
    const Server& server = GetParam();
    PluginSession s(server.name, "cimom-kelvoarray", "VRKKelvoArray");
    // The enumeration of a class is kept for the later controllers of the same server, so each
    // class is enumerated once. The map also keeps the objects alive that the selected pointers
    // refer to; adding entries to a std::map does not move the existing ones.
    std::map<std::string, std::vector<CimObject>> byClass;
    for (const Controller& c : server.controllers) {
        SCOPED_TRACE("controller " + std::to_string(c.number));
        for (const ClassTable& t : tablesOf(c)) {
            SCOPED_TRACE(t.className);
            if (!byClass.count(t.className)) byClass[t.className] = s.enumerate(t.className);
            const std::vector<CimObject>& all = byClass[t.className];
            // Each class must have exactly one instance per controller. This check catches an
            // extra instance that no table would select, for example one for a controller that the
            // plug-in is not meant to support.
            EXPECT_EQ(server.controllers.size(), all.size());
            const std::vector<const CimObject*> mine = selected(all, t.selector, t.selected);
            // The check must stop the test, because mine[0] is used right below. The selector and
            // its value go into the message, since an empty list alone would not show which
            // instance was looked for.
            ASSERT_EQ(1u, mine.size()) << t.selector << " " << t.selected;
            EXPECT_EQ(t.keys, keyNames(mine[0]->path()));
            vrktest::expectCimProperties(mine[0]->instance(), t.properties);
            // The path gets this controller's instance back.
            EXPECT_EQ(t.selected, s.get(mine[0]->path()).text(t.selector));
        }
    }
}

// One instantiation serves every test of the suite, including the association test that is defined
// further down: GoogleTest does not require the tests to come before it. With two tests and two
// servers it makes four runs.
INSTANTIATE_TEST_SUITE_P(BothServers, SystemClasses, ::testing::Values(standard, partitionable),
                         [](const ::testing::TestParamInfo<Server>& info) {
                             // Without this function the runs would be numbered 0 and 1. With it a
                             // name ends in the server, such as
                             // BothServers/SystemClasses.EachControllerPublishesItsOwnTypedInstances/standard.
                             return std::string(info.param.name);
                         });

namespace {

// One association class: its two roles in key order and the class at each.
struct Link {
    // First and second mean the order of the keys in the association's path, not a rank between
    // the ends. The role names do not settle that order: GroupComponent is first in most of the
    // component associations below but second in
    // VRK_KAPhysicalPackageArrayControllerPhysicalPackage.
    const char* className;
    const char* firstRole;
    const char* firstClass;
    const char* secondRole;
    const char* secondClass;
};

// The classes served by other plug-ins, VRK_ComputerSystem and VRK_PCIDevice, stand only at the
// first role. The test's extra checks of these ends look at firstClass alone, so a new row with a
// foreign class at its second role would pass by them. The last two rows join the same two classes
// under different roles; only the association class name in a request keeps them apart.
const std::vector<Link> links = {
    {"VRK_KAComputerSystemArraySystem", "GroupComponent", "VRK_ComputerSystem", "PartComponent",
     "VRK_KAArraySystem"},
    {"VRK_KAArraySystemArrayController", "GroupComponent", "VRK_KAArraySystem", "PartComponent",
     "VRK_KAArrayController"},
    {"VRK_KAPhysicalPackageArraySystem", "Dependent", "VRK_KAArraySystem", "Antecedent",
     "VRK_KAPhysicalPackage"},
    {"VRK_KAProductPhysicalPackage", "GroupComponent", "VRK_KAProduct", "PartComponent",
     "VRK_KAPhysicalPackage"},
    {"VRK_KAArrayControllerPhysicalPackageArrayController", "Dependent", "VRK_KAArrayController",
     "Antecedent", "VRK_KAArrayControllerPhysicalPackage"},
    {"VRK_KAPhysicalPackageArrayControllerPhysicalPackage", "PartComponent",
     "VRK_KAArrayControllerPhysicalPackage", "GroupComponent", "VRK_KAPhysicalPackage"},
    {"VRK_KAPhysicalPackageArraySystemLocation", "PhysicalLocation", "VRK_KAArraySystemLocation", "Element",
     "VRK_KAPhysicalPackage"},
    {"VRK_KAArrayControllerPhysicalPackageArrayControllerLocation", "PhysicalLocation",
     "VRK_KAArrayControllerLocation", "Element", "VRK_KAArrayControllerPhysicalPackage"},
    {"VRK_KAPortControllerPCIDevice", "SystemElement", "VRK_PCIDevice", "SameElement",
     "VRK_KAPortController"},
    {"VRK_KAPhysicalPackagePortController", "Dependent", "VRK_KAPortController", "Antecedent",
     "VRK_KAPhysicalPackage"},
    {"VRK_KAArraySystemPortController", "SameElement", "VRK_KAArraySystem", "SystemElement",
     "VRK_KAPortController"},
    {"VRK_KAComputerSystemPortController", "GroupComponent", "VRK_ComputerSystem", "PartComponent",
     "VRK_KAPortController"},
    {"VRK_KAArraySystemDAPort", "GroupComponent", "VRK_KAArraySystem", "PartComponent", "VRK_KADAPort"},
    {"VRK_KADAPortSCSIProtocolEndpoint", "Dependent", "VRK_KASCSIProtocolEndpoint", "Antecedent",
     "VRK_KADAPort"},
    {"VRK_KAArraySystemSCSIProtocolEndpoint", "Antecedent", "VRK_KAArraySystem", "Dependent",
     "VRK_KASCSIProtocolEndpoint"},
    {"VRK_KAArraySystemSCSIProtocolController", "GroupComponent", "VRK_KAArraySystem", "PartComponent",
     "VRK_KASCSIProtocolController"},
    {"VRK_KASCSIProtocolEndpointSCSIProtocolController", "AvailableSAP", "VRK_KASCSIProtocolEndpoint",
     "ManagedElement", "VRK_KASCSIProtocolController"},
    {"VRK_KAArraySystemFirmware", "System", "VRK_KAArraySystem", "InstalledSoftware", "VRK_KAFirmware"},
    {"VRK_KAFirmwareArraySystem", "Dependent", "VRK_KAArraySystem", "Antecedent", "VRK_KAFirmware"},
};

// The reference `role` of the first association of a list.
CmpiCpp::CmpiObjectPath a0(const std::vector<CimObject>& all, const char* role) {
    // An empty list makes at() throw, so callers check the size of the list first. The property
    // value is converted to an object path by the return.
    return all.at(0).instance().getProperty(role);
}

// Takes a copy, so the caller's list keeps its order. Sorting lets two lists compare equal
// whatever order the host answers in, while a path that is returned twice still shows, which a set
// would hide.
std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace

// Every association of the controller-level classes, one per controller:
// its two references in key order under their roles, each end reaching
// exactly its own far end (another controller's end, or a path of a class
// that is no end, reaches nothing), the computer system reaching every
// controller's end, and the foreign ends served by the base server and the
// PCI plug-in.
TEST_P(SystemClasses, AssociationsKeepTheirRolesAndReachOnlyTheirOwnEnds) {
    const Server& server = GetParam();
    PluginSession s(server.name, "cimom-kelvoarray", "VRKKelvoArray");
    const std::size_t controllers = server.controllers.size();
    // These two paths serve as ends that do not belong to the association under test. They are
    // read once, before the loop, as real instances, so an empty answer for them later cannot come
    // from a path that does not exist.
    const CimObject firmware = s.get(s.enumerate("VRK_KAFirmware").at(0).path());
    const CimObject port = s.get(s.enumerate("VRK_KADAPort").at(0).path());

    for (const Link& l : links) {
        SCOPED_TRACE(l.className);
        const std::vector<CimObject> all = s.enumerate(l.className);
        ASSERT_EQ(controllers, all.size());
        // Both maps are filled from the enumerated associations and then used as the expected
        // answers of the host's association requests. For the partitionable server the computer
        // system collects two far ends in the classes that link it, while each controller-level
        // end collects one.
        std::map<std::string, std::vector<std::string>> farEnds;  // end path -> far ends
        std::map<std::string, std::vector<std::string>> linksOf;  // end path -> association paths
        for (const CimObject& a : all) {
            EXPECT_EQ((std::vector<std::string>{l.firstRole, l.secondRole}), keyNames(a.path()));
            std::vector<std::string> properties = propertyNames(a.instance());
            std::vector<std::string> expected = {l.firstRole, l.secondRole};
            // This is the one association class in the table with properties of its own. They
            // follow the two references, so they are appended in that order before the names are
            // compared.
            if (std::string(l.className) == "VRK_KAFirmwareArraySystem") {
                expected.push_back("ElementSoftwareStatus");
                expected.push_back("UpgradeCondition");
                vrktest::expectCimProperties(a.instance(), {{"ElementSoftwareStatus", CMPI_uint16A, "{2,6}"},
                                                            {"UpgradeCondition", CMPI_uint16, "3"}});
            }
            EXPECT_EQ(expected, properties);
            // The property is a reference, and the conversion to an object path gives the end
            // itself. The class of each end is compared by name, which would catch two references
            // that were swapped between their roles.
            const CmpiCpp::CmpiObjectPath first = a.instance().getProperty(l.firstRole);
            const CmpiCpp::CmpiObjectPath second = a.instance().getProperty(l.secondRole);
            EXPECT_EQ(l.firstClass, first.getClassName().str());
            EXPECT_EQ(l.secondClass, second.getClassName().str());
            // The keys hold the same references as the properties.
            EXPECT_EQ(first.str(), CmpiCpp::CmpiObjectPath(a.path().getKey(l.firstRole)).str());
            EXPECT_EQ(second.str(), CmpiCpp::CmpiObjectPath(a.path().getKey(l.secondRole)).str());
            // Each association is entered twice, once from each side, so the lookups below can
            // start from either end. The pairs hold copies of the paths.
            for (const auto& [end, far] : {std::pair{first, second}, std::pair{second, first}}) {
                farEnds[end.str()].push_back(far.str());
                linksOf[end.str()].push_back(a.path().str());
                // Every end is served, the foreign ones by their own plug-ins.
                EXPECT_EQ(end, s.get(end).path()) << end.str();
            }
        }
        // This needs a second pass, because the expected lists are complete only when all
        // associations have been seen. Inside the first loop, the partitionable server's computer
        // system would be expected to reach one array system when the host already returns two.
        for (const CimObject& a : all) {
            for (const char* role : {l.firstRole, l.secondRole}) {
                const CmpiCpp::CmpiObjectPath end = a.instance().getProperty(role);
                // The request names the association class, so ends that are reached through other
                // associations of the same object do not count. Each end was entered in the first
                // pass, so the map lookup finds an existing list and does not create an empty one.
                EXPECT_EQ(sorted(farEnds[end.str()]), sorted(s.associatorNames(end, l.className)))
                    << end.str();
                EXPECT_EQ(sorted(linksOf[end.str()]), sorted(s.referenceNames(end, l.className)))
                    << end.str();
            }
        }
        // The computer-system ends are the base server's one computer system;
        // the PCI ends the PCI plug-in's functions of the controllers.
        std::set<std::string> firstEnds, pciFunctions;
        // Collects the distinct first ends. A set is used because the associations of several
        // controllers may share one end: two associations of the computer system leave a single
        // entry.
        for (const CimObject& a : all) {
            const CmpiCpp::CmpiObjectPath first = a.instance().getProperty(l.firstRole);
            firstEnds.insert(first.str());
            if (std::string(l.firstClass) == "VRK_PCIDevice")
                pciFunctions.insert(s.get(first).text("DeviceID"));
        }
        if (std::string(l.firstClass) == "VRK_ComputerSystem") {
            // On the partitionable server this shows that both controllers hang on the same
            // computer system. The check stops the test when it fails, since the lines below read
            // only the first association's end.
            ASSERT_EQ(1u, firstEnds.size());
            const CimObject system = s.get(a0(all, l.firstRole));
            EXPECT_EQ("VRK_ComputerSystem", system.path().getClassName().str());
            EXPECT_EQ(s.hostName(), system.text("Name"));
        }
        if (std::string(l.firstClass) == "VRK_PCIDevice") {
            // The expected functions are built from the description, so for the partitionable
            // server they are the two that end in 0000:02:00.0 and 0000:03:00.0. Comparing sets
            // proves that each controller leads to its own function without relying on the order.
            std::set<std::string> expected;
            for (const Controller& c : server.controllers)
                expected.insert("QZX:VRK_PCIDevice:" + c.pciFunction);
            EXPECT_EQ(expected, pciFunctions);
        }
        // The outsider must not be an end of the association under test. The firmware fits
        // everywhere except in the two associations where it is the second end, and there the port
        // is used. An association with the firmware at its first role would need this choice
        // extended.
        const CimObject& outsider = std::string(l.secondClass) == "VRK_KAFirmware" ? port : firmware;
        EXPECT_TRUE(s.associatorNames(outsider.path(), l.className).empty());
        EXPECT_TRUE(s.referenceNames(outsider.path(), l.className).empty());
    }
}

// "Identify" on the standard server's array system: each row's call, its
// return value, the blink the simulated controller then logs (null: none
// since the row began) and whether the handler warned.
TEST(ArraySystemIdentify, BlinksEveryDriveOrAnswersWhyNot) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    const CmpiCpp::CmpiObjectPath system = s.enumerate("VRK_KAArraySystem").at(0).path();
    const arraysim::json described = arraysim::description()["controllers"][0];
    const std::string node = described["node"];
    // The expected list takes each physical drive number of the description in its order, so the
    // test states that one call blinks all drives and follows the simulated server if its drives
    // change.
    arraysim::json every = arraysim::json::array();
    for (const auto& d : described["physicalDrives"]) every.push_back(d["number"]);
    const std::string warning = ":invokeMethod Identify, failed to extract Duration arg";

    // A row holds its request as a function, so nothing runs while the table is built; each call
    // happens in the loop, after the blink log has been cleared and the log capture has started.
    struct Row {
        const char* what;
        std::function<unsigned int()> call;
        unsigned int result;
        arraysim::json blink;
        bool warns;
    };
    // Makes a new, empty argument list for each call, so an argument set for one row cannot reach
    // another.
    auto args = [&] { return CmpiCpp::makeCmpiArgs(s.broker()); };
    // The duration logged is ten times the argument: 5 gives 50. For 500000000 the product would
    // be 5000000000, above the largest 32-bit value 4294967295, and the expected result is that
    // limit and not a wrapped number. The rows that fail expect a null blink, which proves that
    // the controller was not touched.
    const std::vector<Row> rows = {
        {"uint32 Duration 5",
         [&] { return ka::identify(s, system, 5); },
         0,
         {{"duration", 50}, {"drives", every}},
         false},
        {"a Duration whose tenfold does not fit",
         [&] { return ka::identify(s, system, 500000000); },
         0,
         {{"duration", 0xFFFFFFFFu}, {"drives", every}},
         false},
        {"the node gone",
         [&] {
             // The fault is set for this one call and cleared before the result is returned, so
             // the rows after it find the node again. The return value 2 sets this case apart from
             // the 17 of a bad argument or method.
             vrksim::setFault("array.open[" + node + "]", vrksim::Fault{});
             const unsigned int r = ka::identify(s, system, 5);
             vrksim::clearFault("array.open[" + node + "]");
             return r;
         },
         2, nullptr, false},
        {"uint16 Duration",
         [&] {
             CmpiCpp::CmpiArgs in = args();
             // The cast decides the CMPI type of the argument. The value 5 is the same as in the
             // first row, so the refusal comes from the type alone. Unlike the row without the
             // argument, this one expects no warning.
             in.setArg("Duration", static_cast<unsigned short>(5));
             return ka::invokeWith(s, system, "Identify", in);
         },
         17, nullptr, false},
        {"no Duration", [&] { return ka::invokeWith(s, system, "Identify", args()); }, 17, nullptr, true},
        {"another method",
         [&] {
             CmpiCpp::CmpiArgs in = args();
             // The argument is valid here, so only the method name can be the cause of the 17.
             in.setArg("Duration", 5u);
             return ka::invokeWith(s, system, "Blink", in);
         },
         17, nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The stored description is read anew for each row and only its blink entry is removed.
        // Without this, a row that must not blink would still see the entry of an earlier row.
        arraysim::json doc = arraysim::description();
        doc["controllers"][0].erase("blink");
        arraysim::storeDescription(doc);
        // The capture starts right before the call, so its count covers this row only; the warning
        // must appear exactly once where it is expected and not at all elsewhere.
        LogCapture log;
        EXPECT_EQ(row.result, row.call());
        EXPECT_EQ(row.blink, ka::blinkLog(0));
        EXPECT_EQ(row.warns ? 1u : 0u, log.count(warning, ":VRK_KAArraySystem")) << log.dump();
    }
}

// Without the BMC the location lists cannot be built: both location classes
// still name their instances, while getting one fails with 100 and the
// classes' texts.
TEST(ControllerLocations, WithoutTheBmcNamesEnumerateAndInstancesFail) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    vrksim::Fault unreachable;
    unreachable.rc = 1;
    // The fault is process-wide: it must not outlive this test, whatever
    // way the test ends, or every later test loses its locations.
    struct ClearedAtEnd {
        // The destructor also runs when an ASSERT returns early or an exception leaves the test.
        // The object is declared before the fault is set, so there is no moment at which the fault
        // exists without something to clear it.
        ~ClearedAtEnd() { vrksim::clearFault("bmc.BMC_open[1]"); }
    } cleared;
    vrksim::setFault("bmc.BMC_open[1]", unreachable);
    LogCapture log;
    // The thrown and the logged text differ within each class, in the case of a letter for one
    // ("LocationInfo" and "locationInfo") and in a word for the other ("index" and "indexed").
    // Both are compared as they are, so the texts must not be made uniform here alone.
    const struct {
        const char* className;
        const char* thrown;
        const char* logged;
    } rows[] = {
        {"VRK_KAArraySystemLocation",
         "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.",
         "lengths do not match for indexed arrays locationInfo and LocationInfoDesc."},
        {"VRK_KAArrayControllerLocation",
         "lengths do not match for index arrays LocationInfo and LocationInfoDesc.",
         "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        // The names are asked from the host directly and must arrive even though no instance can
        // be built: naming a location does not need the location lists.
        const std::vector<vrkcimom::Path> names =
            s.host().enumerateInstanceNames(s.path(row.className).toCMPI());
        ASSERT_EQ(1u, names.size());
        // A get of the named instance, and an enumeration as a whole, fail.
        for (const std::function<void()>& request : std::vector<std::function<void()>>{
                 [&] { s.host().getInstance(names[0].get()); }, [&] { s.enumerate(row.className); }}) {
            // Only a HostError is caught. Another exception type would leave the test and fail it,
            // so the check covers the way the failure is reported as well as its code.
            try {
                request();
                ADD_FAILURE() << "the request succeeded";
            } catch (const vrkcimom::HostError& e) {
                EXPECT_EQ(100, e.rc());
                EXPECT_NE(std::string::npos, e.message().find(row.thrown)) << e.message();
            }
        }
        // Two requests were made, the get and the enumeration, and each must log its text once.
        // The capture spans both classes, so the source is needed to count each class by itself.
        EXPECT_EQ(2u, log.count(row.logged, std::string(":") + row.className)) << log.dump();
    }
}

// The standard server's controller moved into PCI slot 3 (bus 6) with the
// serial placeholder of a controller that reports none: the placeholder
// names the controller but is no serial number, and every location-derived
// value follows the slot.
TEST(SystemClassesInASlot, SlotLocationAndSerialPlaceholder) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    // The changes are made after the session is opened and before the first request, so each
    // enumeration below sees the moved controller. The texts are parsed as values: the bare 6
    // gives a number, while the serial carries its own quotes to give a string.
    vrksim::set("array.controllers.0.pci.bus", vrksim::parseValue("6"));
    vrksim::set("array.controllers.0.serialNumber", vrksim::parseValue("\"NoSerialNum\""));
    // The word "Embedded" leaves both the prefix and the location text: what was "Kelvo Array
    // Embedded Controller=0" is now the plain prefix, "in" and the slot. The ElementLocationTag
    // holds only the last part, "Slot=3".
    const std::string slot = "Kelvo Array in Slot=3";
    // The tables list only the properties that depend on the slot or the serial. For the packages,
    // Name still shows the placeholder, but SerialNumber must not be there at all, which is
    // different from the empty SerialNumber of a controller with a blank serial. In the text form
    // 85FF03FFFFFFFFFF the third byte, 03, agrees with the slot.
    const std::map<std::string, CimPropertyTable> expected = {
        {"VRK_KAArraySystem", {{"Name", CMPI_string, "NoSerialNum"}, {"ElementName", CMPI_string, slot}}},
        {"VRK_KAPhysicalPackage",
         {{"Tag", CMPI_string, "NoSerialNum"},
          {"Name", CMPI_string, "NoSerialNum"},
          absent("SerialNumber"),
          {"ElementName", CMPI_string, slot}}},
        {"VRK_KAArrayControllerPhysicalPackage",
         {{"Tag", CMPI_string, "NoSerialNum"},
          {"Name", CMPI_string, "NoSerialNum"},
          absent("SerialNumber"),
          {"ElementName", CMPI_string, slot}}},
        {"VRK_KAProduct", {{"ElementName", CMPI_string, slot}}},
        {"VRK_KAArraySystemLocation",
         {{"Name", CMPI_string, "PCISLOT-3"},
          {"PhysicalPosition", CMPI_string, "3"},
          {"Caption", CMPI_string, slot},
          {"ElementLocationTag", CMPI_string, "Slot=3"},
          {"ElementLocationTagDesc", CMPI_uint16, "23"},
          {"LocationInfoDesc", CMPI_uint16A, "{3}"},
          {"LocationInformation", CMPI_stringA, "{3}"}}},
        {"VRK_KAArrayControllerLocation",
         {{"Name", CMPI_string, "PCISLOT-3"},
          {"PhysicalPosition", CMPI_string, "85FF03FFFFFFFFFF"},
          {"Caption", CMPI_string, slot},
          {"ElementLocationTag", CMPI_string, "Slot=3"},
          {"LocationInformation", CMPI_stringA, "{3}"},
          {"LocationInfoDesc", CMPI_uint16A, "{3}"}}},
        {"VRK_KAPortController",
         {{"SystemName", CMPI_string, "NoSerialNum"},
          {"DeviceID", CMPI_string, "NoSerialNum"},
          {"ElementName", CMPI_string, slot}}},
        {"VRK_KADAPort", {{"PortType", CMPI_uint16, "82"}, {"ElementName", CMPI_string, slot}}},
        {"VRK_KASCSIProtocolEndpoint",
         {{"Name", CMPI_string, "NoSerialNum"}, {"ElementName", CMPI_string, slot}}},
        {"VRK_KASCSIProtocolController", {{"ElementName", CMPI_string, slot}}},
    };
    for (const auto& [className, table] : expected) {
        SCOPED_TRACE(className);
        const std::vector<CimObject> all = s.enumerate(className);
        ASSERT_EQ(1u, all.size());
        vrktest::expectCimProperties(all[0].instance(), table);
    }
    // The PCI association must follow the new bus as well: the controller's function changes from
    // 0000:03:00.0 to 0000:06:00.0, and the get at the end shows that the PCI plug-in serves that
    // function.
    const std::vector<CimObject> pci =
        s.references(s.enumerate("VRK_KAPortController").at(0).path(), "VRK_KAPortControllerPCIDevice");
    ASSERT_EQ(1u, pci.size());
    EXPECT_EQ("QZX:VRK_PCIDevice:0000:06:00.0",
              s.get(pci[0].instance().getProperty("SystemElement")).text("DeviceID"));
}

namespace {

// The standard server's controller taken from the data layer, with the
// snapshots its instances read stored through the data layer's setters, so
// a test can publish records and lists the built-in servers do not hold.
class StoredSnapshots : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests of this fixture create the plug-in's objects themselves, outside a host
        // request, so the session's broker is handed to VRKUtil before any of them is made.
        VRK::VRKUtil::setBroker(s.broker());
        // The factory returns a raw pointer and the fixture takes ownership of it. The check must
        // stop the setup, because the next line uses the object.
        mra.reset(internalKelvoArrayControllerMRAFactory(logger));
        ASSERT_TRUE(mra);
        controller = mra->getFirstData();
        ASSERT_NE(nullptr, controller);
        // The record and the three lists are held as the fixture's own values. Tests change these
        // and call store(); a change to them has no effect on the controller until then.
        record = controller->getKAData();
        volumes = controller->getAllLogicalDisks();
        drives = controller->getAllPhysicalDisks();
        enclosures = controller->getAllEnclosures();
        // The tests put their special state into the first element of each list and keep the rest
        // healthy. With an empty list a row would change nothing and its expected status would
        // have no cause, so the setup fails instead.
        ASSERT_FALSE(volumes.empty());
        ASSERT_FALSE(drives.empty());
        ASSERT_FALSE(enclosures.empty());
        // Storing the unchanged values makes the controller hold all four snapshots before the
        // test body creates its first object.
        store();
    }
    void TearDown() override { mra.reset(); }

    // Stores all four snapshots together, so the controller never mixes the values of one step
    // with those of the step before. It must be called after each change and before the object
    // under test is read.
    void store() {
        controller->setLastKAData(record);
        controller->setLastLogicalDisks(volumes);
        controller->setLastAllPhysicalDisks(drives);
        controller->setLastAllEnclosures(enclosures);
    }

    // The session comes first among the members because members are destroyed in reverse order:
    // the data layer goes before the logger and the session that it was built on.
    PluginSession s{"standard", "cimom-kelvoarray", "VRKKelvoArray"};
    Logger logger{"VRKKelvoArray"};
    std::unique_ptr<InternalKelvoArrayControllerMRA> mra;
    // A pointer got from mra, which the fixture does not delete. It is used only between SetUp and
    // the reset in TearDown.
    KelvoArrayController* controller = nullptr;
    KelvoArrayControllerData record;
    std::vector<KelvoArrayLogicalDisk> volumes;
    std::vector<KelvoArrayPhysicalDisk> drives;
    std::vector<KelvoArrayEnclosure> enclosures;
};

// Starts from the null location and replaces only the leading bytes. The bytes 0x80, 0xFF, 0x02
// give a location whose text form is 80FF02FFFFFFFFFF, where the last five bytes are those of the
// null location. The list must not be longer than the byte array.
physloc_t location(std::initializer_list<std::uint8_t> bytes) {
    physloc_t l = BMC_physloc_NULL;
    std::copy(bytes.begin(), bytes.end(), l.byte);
    return l;
}

}  // namespace

// The array system's roll-up over a sequence of stored snapshots: each row
// sets the controller's operational status, the first volume's, the first
// drive's and the first enclosure's fan status (every other one healthy),
// runs manageDynamic and reads the status back; a status that stays the
// same keeps its first text.
TEST_F(StoredSnapshots, ArraySystemRollsUpControllerVolumesEnclosuresAndDrives) {
    // One object goes through all the rows, because its earlier status decides whether a change is
    // logged and which text stays. A new object for each row would start again from the healthy
    // status.
    VRK::VRK_KAArraySystem system(logger, "root/qzx", 1, controller);
    vrktest::expectCimProperties(system.getInstance(),
                                 {{"OperationalStatus", CMPI_uint16A, "{2}"},
                                  {"HealthState", CMPI_uint16, "5"},
                                  {"StatusDescriptions", CMPI_stringA, "{Array is operating properly}"}});
    // The volume and drive states are plain numbers, since several rows use values without a name
    // at hand; they are cast to their enumerations when they are set. The status and health are
    // the expected OperationalStatus and HealthState.
    struct Row {
        const char* what;
        controllerOperationalStatusEnum controllerStatus;
        int volume;
        EnclosureFanStatusTypeEnum fan;
        int drive;
        int status;
        int health;
        const char* text;
    };
    const auto OK = KA_OPSTATUS_OK;
    const auto fanOK = KA_FAN_OK;
    // The order of the rows is part of the test. When the failure moves from the controller to an
    // enclosure, the status remains 6 and the text remains "Controller Failure". From status 3, a
    // failed volume with a degraded enclosure gives the volume's text, as the lesser problem does
    // not replace it, but a failed volume with a failed enclosure gives the enclosure's. An
    // unknown volume gives 0 only when no drive reports a problem.
    const Row rows[] = {
        {"all healthy", OK, 2, fanOK, 1, 2, 5, "Array is operating properly"},
        {"controller degraded, a drive predicting failure", KA_OPSTATUS_DEGRADED, 2, fanOK, 2, 3, 10,
         "Controller Non-Failure Problem"},
        {"controller degraded, a volume of status Other", KA_OPSTATUS_DEGRADED, 1, fanOK, 1, 3, 10,
         "Controller Non-Failure Problem"},
        {"controller in error", KA_OPSTATUS_ERROR, 2, fanOK, 1, 6, 20, "Controller Failure"},
        {"the failure moves to an enclosure", OK, 2, KA_FAN_FAILED, 1, 6, 20, "Controller Failure"},
        {"healthy again", OK, 2, fanOK, 1, 2, 5, "Array is operating properly"},
        {"a volume of unknown status, then a drive problem", OK, 0, fanOK, 2, 3, 10,
         "Physical Drive Non-Failure Problem"},
        {"healthy", OK, 2, fanOK, 1, 2, 5, "Array is operating properly"},
        {"a volume of unknown status", OK, 0, fanOK, 1, 0, 0, "Array status is Unknown"},
        {"controller removed, a drive rebuilding", KA_OPSTATUS_REMOVED, 2, fanOK, KA_DISK_STATUS_REBUILDING,
         2, 5, "Array is operating properly"},
        {"controller of unknown status", KA_OPSTATUS_UNKNOWN, 2, fanOK, 1, 6, 20, "Controller Failure"},
        {"a volume in interim recovery", OK, KA_LD_STATUS_INTERIM_RECOVERY, fanOK, 1, 3, 10,
         "Logical Drive Non-Failure Problem"},
        {"a failed volume and a degraded enclosure", OK, 3, KA_FAN_DEGRADED, 1, 6, 20,
         "Logical Drive Failure"},
        {"a degraded enclosure", OK, 2, KA_FAN_DEGRADED, 1, 3, 10, "Storage Enclosure Non-Failure Problem"},
        {"a failed volume, then a failed enclosure", OK, 3, KA_FAN_FAILED, 1, 6, 20,
         "Storage Enclosure Failure"},
    };
    // This is the status that the new object has just been shown to publish. It must agree with
    // that check, or the first row would expect a change that does not happen.
    int previous = 2;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        record.setControllerOperationalStatus(row.controllerStatus);
        // Every element is set in each row, not only the first, so that no state is left over from
        // the row before or from the simulated server.
        for (std::size_t i = 0; i < volumes.size(); ++i)
            volumes[i].setStatus(static_cast<KelvoArrayLogicalDiskStatusEnum>(i == 0 ? row.volume : 2));
        for (std::size_t i = 0; i < drives.size(); ++i)
            drives[i].setStatus(static_cast<KelvoArrayPhysicalDiskStatusEnum>(i == 0 ? row.drive : 1));
        for (std::size_t i = 0; i < enclosures.size(); ++i) {
            enclosures[i].setFanStatus(i == 0 ? row.fan : fanOK);
            // The temperature and power states are held healthy for all enclosures, so the fan of
            // the first one is the only enclosure problem a row can cause.
            enclosures[i].setTempSensorStatus(KA_TEMPERATURE_OK);
            enclosures[i].setPowerSupplyStatus(KA_POWER_REDUNDANT);
        }
        store();
        LogCapture log;
        // The roll-up happens in this call and reads the snapshots stored just before. The capture
        // is opened after the store, so the lines counted below come from this call.
        system.manageDynamic(true, CmpiCpp::CmpiContext());
        EXPECT_EQ(row.status, system.getOperationalStatus());
        vrktest::expectCimProperties(
            system.getInstance(),
            {{"OperationalStatus", CMPI_uint16A, "{" + std::to_string(row.status) + "}"},
             {"HealthState", CMPI_uint16, std::to_string(row.health)},
             {"StatusDescriptions", CMPI_stringA, std::string("{") + row.text + "}"}});
        // Logging and the indication depend on the number alone. From the first row to the second
        // the status goes from 2 to 3, which gives one line "Old: 2 New 3" and one indication; the
        // third row stays at 3 and must give neither.
        const bool changed = row.status != previous;
        const std::string line = "Array System status changed. Old: " + std::to_string(previous) + " New " +
                                 std::to_string(row.status);
        EXPECT_EQ(changed ? 1u : 0u, log.count(line, ":VRK_KAArraySystem")) << log.dump();
        EXPECT_EQ(changed ? 1u : 0u, log.count("Send Array System Status changed indication")) << log.dump();
        EXPECT_EQ(1u, log.count("indications enabled", ":VRK_KAArraySystem"));
        previous = row.status;
    }
}

namespace {

using MakeInstance = std::function<std::unique_ptr<VRK::CmpiManagedInstance>(Logger&, KelvoArrayController*)>;

// Gives a maker for a class T whose constructor takes the logger, the namespace, an instance
// number and the controller. The number is fixed at 1, which is where the 1 in names such as
// EXTERNAL-1 agrees with the cases. The result is held through the common base, so classes of
// different types fit in one table.
template <typename T>
MakeInstance make() {
    return
        [](Logger& logger, KelvoArrayController* c) { return std::make_unique<T>(logger, "root/qzx", 1, c); };
}

// A case changes a fresh copy of the record, builds or reuses an object of one class and compares
// the listed properties only. The same change may therefore appear with several classes, each
// showing its own reading of it.
struct RecordCase {
    const char* what;
    std::function<void(KelvoArrayControllerData&)> change;
    MakeInstance instance;
    CimPropertyTable expected;
};

}  // namespace

// Controller records the built-in servers do not hold, published by the
// controller-level classes: a location of kind 0, the null location with
// an empty serial number, the controller and operational statuses that the
// servers' controllers do not reach, the controller types, and firmware
// version texts that do and do not give version numbers.
TEST_F(StoredSnapshots, ClassesPublishRecordsTheServersDoNotHold) {
    const physloc_t kindZero = location({0x80, 0xFF, 0x02});
    const std::string external = "Kelvo Array External Embedded Controller=2";
    const std::string plain = "Kelvo Array Embedded Controller=2";
    // Returns a change for the given location, which is captured by value because the change runs
    // later, when the cases are gone through.
    auto at = [](physloc_t l) { return [l](KelvoArrayControllerData& r) { r.setPhysloc(l); }; };
    // Unlike its neighbours this is the change itself and takes no argument of its own, so the
    // cases name it without a call. Both values must go: with a serial number left in place the
    // system would be named by that and not by its location.
    auto nowhere = [](KelvoArrayControllerData& r) {
        r.setPhysloc(BMC_physloc_NULL);
        r.setControllerSerialNumber("");
    };
    auto status = [](controllerStatusEnum v) {
        return [v](KelvoArrayControllerData& r) { r.setControllerStatus(v); };
    };
    auto operational = [](controllerOperationalStatusEnum v) {
        return [v](KelvoArrayControllerData& r) { r.setControllerOperationalStatus(v); };
    };
    // Takes a number so that a case can store a value for which no constant is used, such as 7,
    // and show that it is published as "Unknown" like 0.
    auto type = [](int v) {
        return [v](KelvoArrayControllerData& r) { r.setControllerType(static_cast<controllerTypeEnum>(v)); };
    };
    // Captures only the pointer to the text. The cases pass string literals, which exist for the
    // whole run, so the pointer is still valid when the change is applied.
    auto version = [](const char* v) { return [v](KelvoArrayControllerData& r) { r.setFWVersion(v); }; };
    const std::string unknownPlace = "Kelvo Array Unknown Physical Location";

    // For the null location both location classes publish two empty lists. Their lengths agree, so
    // the instances are built, unlike in the test without the BMC. Among the versions, "5.02"
    // gives 5 and 2, "v.3.1" gives 3 and 1, and "5" gives a major number alone; "8 32", "8.3a" and
    // the empty text give neither number, while VersionString still shows the text as stored.
    const std::vector<RecordCase> cases = {
        // Kind 0: the four-way prefix says "External", the three-way one not.
        {"kind 0", at(kindZero), make<VRK::VRK_KAArraySystem>(), {{"ElementName", CMPI_string, external}}},
        {"kind 0",
         at(kindZero),
         make<VRK::VRK_KADAPort>(),
         {{"ElementName", CMPI_string, external}, {"PortType", CMPI_uint16, "81"}}},
        {"kind 0",
         at(kindZero),
         make<VRK::VRK_KASCSIProtocolController>(),
         {{"ElementName", CMPI_string, external}}},
        {"kind 0",
         at(kindZero),
         make<VRK::VRK_KASCSIProtocolEndpoint>(),
         {{"ElementName", CMPI_string, plain}}},
        {"kind 0", at(kindZero), make<VRK::VRK_KAPortController>(), {{"ElementName", CMPI_string, plain}}},
        {"kind 0", at(kindZero), make<VRK::VRK_KAPhysicalPackage>(), {{"ElementName", CMPI_string, plain}}},
        {"kind 0", at(kindZero), make<VRK::VRK_KAProduct>(), {{"ElementName", CMPI_string, plain}}},
        {"kind 0",
         at(kindZero),
         make<VRK::VRK_KAArraySystemLocation>(),
         {{"Name", CMPI_string, "EMBEDDED-2"},
          {"PhysicalPosition", CMPI_string, "1"},
          {"Caption", CMPI_string, external},
          {"ElementLocationTag", CMPI_string, "Embedded Controller=2"},
          {"ElementLocationTagDesc", CMPI_uint16, "23"},
          {"LocationInfoDesc", CMPI_uint16A, "{3}"},
          {"LocationInformation", CMPI_stringA, "{0}"}}},
        {"kind 0",
         at(kindZero),
         make<VRK::VRK_KAArrayControllerLocation>(),
         {{"Name", CMPI_string, "EMBEDDED-2"},
          {"PhysicalPosition", CMPI_string, "80FF02FFFFFFFFFF"},
          {"Caption", CMPI_string, external},
          {"ElementLocationTagDesc", CMPI_uint16, "23"},
          {"LocationInformation", CMPI_stringA, "{2}"},
          {"LocationInfoDesc", CMPI_uint16A, "{17}"}}},
        // No location and no serial number.
        {"null location",
         nowhere,
         make<VRK::VRK_KAArraySystem>(),
         {{"Name", CMPI_string, "EXTERNAL-1"}, {"ElementName", CMPI_string, unknownPlace}}},
        {"null location",
         nowhere,
         make<VRK::VRK_KADAPort>(),
         {{"PortType", CMPI_uint16, "1"},
          {"SystemName", CMPI_string, "EXTERNAL-1"},
          {"DeviceID", CMPI_string, ""},
          {"ElementName", CMPI_string, unknownPlace}}},
        {"null location",
         nowhere,
         make<VRK::VRK_KAPhysicalPackage>(),
         {{"Tag", CMPI_string, "EXTERNAL-1"}, {"SerialNumber", CMPI_string, ""}, {"Name", CMPI_string, ""}}},
        {"null location", nowhere, make<VRK::VRK_KASCSIProtocolEndpoint>(), {{"Name", CMPI_string, ""}}},
        {"null location",
         nowhere,
         make<VRK::VRK_KAArraySystemLocation>(),
         {{"Name", CMPI_string, "EXTERNAL-1"},
          {"PhysicalPosition", CMPI_string, "1"},
          {"ElementLocationTag", CMPI_string, "Unknown Physical Location"},
          {"ElementLocationTagDesc", CMPI_uint16, "3"},
          {"LocationInfoDesc", CMPI_uint16A, "{}"},
          {"LocationInformation", CMPI_stringA, "{}"}}},
        {"null location",
         nowhere,
         make<VRK::VRK_KAArrayControllerLocation>(),
         {{"Name", CMPI_string, "EXTERNAL-1"},
          {"PhysicalPosition", CMPI_string, "FFFFFFFFFFFFFFFF"},
          {"ElementLocationTagDesc", CMPI_uint16, "23"},
          {"LocationInformation", CMPI_stringA, "{}"},
          {"LocationInfoDesc", CMPI_uint16A, "{}"}}},
        // The port reads the controller status; the endpoint and the protocol
        // controller stay OK whatever it is.
        {"controller status Other",
         status(KA_CONTROLLER_STATUS_OTHER),
         make<VRK::VRK_KADAPort>(),
         {{"OperationalStatus", CMPI_uint16A, "{0}"},
          {"HealthState", CMPI_uint16, "0"},
          {"StatusDescriptions", CMPI_stringA, "{Array port Unknown}"}}},
        {"controller status Error",
         status(KA_CONTROLLER_STATUS_ERROR),
         make<VRK::VRK_KADAPort>(),
         {{"OperationalStatus", CMPI_uint16A, "{6}"},
          {"HealthState", CMPI_uint16, "20"},
          {"StatusDescriptions", CMPI_stringA, "{Array port Failed}"}}},
        {"controller status Error",
         status(KA_CONTROLLER_STATUS_ERROR),
         make<VRK::VRK_KASCSIProtocolEndpoint>(),
         {{"HealthState", CMPI_uint16, "5"},
          {"StatusDescriptions", CMPI_stringA, "{Endpoint is operating properly}"}}},
        {"controller status Error",
         status(KA_CONTROLLER_STATUS_ERROR),
         make<VRK::VRK_KASCSIProtocolController>(),
         {{"HealthState", CMPI_uint16, "5"},
          {"StatusDescriptions", CMPI_stringA, "{Array protocol controller is operating properly}"}}},
        // The port controller reads the operational status.
        {"operational status Removed",
         operational(KA_OPSTATUS_REMOVED),
         make<VRK::VRK_KAPortController>(),
         {{"OperationalStatus", CMPI_uint16A, "{0}"},
          {"HealthState", CMPI_uint16, "0"},
          {"StatusDescriptions", CMPI_stringA, "{Port controller Unknown}"}}},
        {"operational status Degraded",
         operational(KA_OPSTATUS_DEGRADED),
         make<VRK::VRK_KAPortController>(),
         {{"OperationalStatus", CMPI_uint16A, "{3}"},
          {"HealthState", CMPI_uint16, "10"},
          {"StatusDescriptions", CMPI_stringA, "{Port controller Degraded}"}}},
        {"operational status Error",
         operational(KA_OPSTATUS_ERROR),
         make<VRK::VRK_KAPortController>(),
         {{"OperationalStatus", CMPI_uint16A, "{6}"},
          {"HealthState", CMPI_uint16, "20"},
          {"StatusDescriptions", CMPI_stringA, "{Port controller Failed}"}}},
        {"operational status Error",
         operational(KA_OPSTATUS_ERROR),
         make<VRK::VRK_KAFirmware>(),
         {{"OperationalStatus", CMPI_uint16A, "{2}"},
          {"HealthState", CMPI_uint16, "5"},
          {"StatusDescriptions", CMPI_stringA, "{Array Firmware Status: OK}"}}},
        {"parallel SCSI",
         type(1),
         make<VRK::VRK_KAPortController>(),
         {{"OtherControllerType", CMPI_string, "SCSI"}}},
        {"Serial ATA",
         type(3),
         make<VRK::VRK_KAPortController>(),
         {{"OtherControllerType", CMPI_string, "SAS/SATA"}}},
        {"type unknown",
         type(0),
         make<VRK::VRK_KAPortController>(),
         {{"OtherControllerType", CMPI_string, "Unknown"}}},
        {"type 7",
         type(7),
         make<VRK::VRK_KAPortController>(),
         {{"OtherControllerType", CMPI_string, "Unknown"}}},
        // Version numbers only from a version text.
        {"version 8.32",
         version("8.32"),
         make<VRK::VRK_KAFirmware>(),
         {{"VersionString", CMPI_string, "8.32"},
          {"MajorVersion", CMPI_uint16, "8"},
          {"MinorVersion", CMPI_uint16, "32"}}},
        {"version 5.02",
         version("5.02"),
         make<VRK::VRK_KAFirmware>(),
         {{"MajorVersion", CMPI_uint16, "5"}, {"MinorVersion", CMPI_uint16, "2"}}},
        {"version v.3.1",
         version("v.3.1"),
         make<VRK::VRK_KAFirmware>(),
         {{"MajorVersion", CMPI_uint16, "3"}, {"MinorVersion", CMPI_uint16, "1"}}},
        {"version without a point",
         version("5"),
         make<VRK::VRK_KAFirmware>(),
         {{"MajorVersion", CMPI_uint16, "5"}, absent("MinorVersion")}},
        {"version with a blank",
         version("8 32"),
         make<VRK::VRK_KAFirmware>(),
         {{"VersionString", CMPI_string, "8 32"}, absent("MajorVersion"), absent("MinorVersion")}},
        {"version with a letter",
         version("8.3a"),
         make<VRK::VRK_KAFirmware>(),
         {absent("MajorVersion"), absent("MinorVersion")}},
        {"empty version",
         version(""),
         make<VRK::VRK_KAFirmware>(),
         {{"VersionString", CMPI_string, ""}, absent("MajorVersion"), absent("MinorVersion")}},
    };
    // One object per class for all cases: each reads the record stored
    // last, nothing from an earlier call.
    std::map<std::string, std::unique_ptr<VRK::CmpiManagedInstance>> objects;
    // Each case starts again from this copy. Otherwise the changes would add up, and the cases
    // after the null location would all run without a location and a serial number.
    const KelvoArrayControllerData original = record;
    for (const RecordCase& c : cases) {
        record = original;
        c.change(record);
        store();
        // An object is made for every case, if only to learn its class name. When the map already
        // holds one of that class, the new one is dropped and the older one is read, which must
        // then show the record stored a moment ago.
        std::unique_ptr<VRK::CmpiManagedInstance> made = c.instance(logger, controller);
        std::unique_ptr<VRK::CmpiManagedInstance>& instance = objects[made->getClassName().str()];
        if (!instance) instance = std::move(made);
        SCOPED_TRACE(std::string(c.what) + " " + instance->getClassName().str());
        vrktest::expectCimProperties(instance->getInstance(), c.expected);
    }
}

namespace {

// The texts one source logged, in order.
std::vector<std::string> linesOf(const LogCapture& log, const std::string& source) {
    // Compares the whole source, so the lines of other classes logged in the same capture are left
    // out. The level is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::vector<std::string> texts;
    for (const LogLine& line : log.lines())
        if (line.source == source) {
            EXPECT_EQ(Logger::Level::Info, line.level) << line.text;
            texts.push_back(line.text);
        }
    return texts;
}

}  // namespace

// Every controller-level object logs its life under the provider's source,
// ":" and its class name; the placeholder manageDynamic only logs; the PCI
// association also logs the path it links to, and deleting it leaves its
// port controller alive.
TEST_F(StoredSnapshots, EveryObjectLogsItsLifeUnderItsClassName) {
    // VRK_KAArraySystem is not in this list: its manageDynamic does real work and may log a
    // changed status, so neither the fixed sequence of lines nor the unchanged instance would hold
    // for it.
    const std::vector<std::pair<const char*, MakeInstance>> classes = {
        {"VRK_KAPhysicalPackage", make<VRK::VRK_KAPhysicalPackage>()},
        {"VRK_KAArrayControllerPhysicalPackage", make<VRK::VRK_KAArrayControllerPhysicalPackage>()},
        {"VRK_KAProduct", make<VRK::VRK_KAProduct>()},
        {"VRK_KAArraySystemLocation", make<VRK::VRK_KAArraySystemLocation>()},
        {"VRK_KAArrayControllerLocation", make<VRK::VRK_KAArrayControllerLocation>()},
        {"VRK_KAPortController", make<VRK::VRK_KAPortController>()},
        {"VRK_KADAPort", make<VRK::VRK_KADAPort>()},
        {"VRK_KASCSIProtocolEndpoint", make<VRK::VRK_KASCSIProtocolEndpoint>()},
        {"VRK_KASCSIProtocolController", make<VRK::VRK_KASCSIProtocolController>()},
        {"VRK_KAFirmware", make<VRK::VRK_KAFirmware>()},
    };
    for (const auto& [className, makeOne] : classes) {
        SCOPED_TRACE(className);
        LogCapture log;
        {
            // The object lives in an inner block so that its destructor has logged "dxtor()"
            // before the lines are compared.
            std::unique_ptr<VRK::CmpiManagedInstance> object = makeOne(logger, controller);
            EXPECT_EQ(className, object->getClassName().str());
            const vrktest::Properties before = vrktest::propertiesOf(object->getInstance());
            // The maker returns the common base, but this form of manageDynamic is called on the
            // plug-in's own base class. The static_cast is not checked at run time, so each class
            // added to the list must derive from VRK::kelvoarray::Instance.
            static_cast<VRK::kelvoarray::Instance*>(object.get())->manageDynamic(true);
            static_cast<VRK::kelvoarray::Instance*>(object.get())->manageDynamic(false);
            EXPECT_EQ(before, vrktest::propertiesOf(object->getInstance()))
                << "manageDynamic changed the instance";
        }
        // The five lines must come in this order and with nothing between them. "indications
        // enabled" follows only the first manageDynamic(), the call made with true; the second
        // call, with false, logs its name alone.
        EXPECT_EQ((std::vector<std::string>{"cxtor()", "manageDynamic()", "indications enabled",
                                            "manageDynamic()", "dxtor()"}),
                  linesOf(log, std::string("VRKKelvoArray:") + className));
    }

    LogCapture log;
    VRK::VRK_KAArraySystem system(logger, "root/qzx", 1, controller);
    VRK::VRK_KAPortController port(logger, "root/qzx", 1, controller);
    // The path is computed from the unchanged record, whose controller is on bus 3, without asking
    // the PCI plug-in. The last checks of the test compare its DeviceID.
    const CmpiCpp::CmpiObjectPath pci = VRK::controllerPCIDevicePath(record);
    {
        // The association gets the address of the port, which is a local object and must outlive
        // it. Being in a block of its own, the association is destroyed while the port still
        // exists.
        VRK::VRK_KAPortControllerPCIDevice link(logger, "root/qzx", pci, &port);
        // Each end leads to the other one. A path that is neither end, here the array system's,
        // must give an empty path, and that is how a caller can tell that the association does not
        // concern it.
        EXPECT_EQ(port.getPath(), link.getAssociatedPath(pci));
        EXPECT_EQ(pci, link.getAssociatedPath(port.getPath()));
        EXPECT_TRUE(link.getAssociatedPath(system.getPath()).empty());
    }
    // The system and the port log under their own class names in the same capture, so they do not
    // disturb this list. The linked path appears as text between the constructor's and the
    // destructor's line.
    EXPECT_EQ((std::vector<std::string>{"cxtor()", "creating association to PCI Device path " + pci.str(),
                                        "dxtor()"}),
              linesOf(log, "VRKKelvoArray:VRK_KAPortControllerPCIDevice"));
    EXPECT_EQ("QZX:VRK_PCIDevice:0000:03:00.0", CmpiCpp::CmpiData(pci.getKey("DeviceID")).str());
    // Reading the port after the association is gone shows that the association only referred to
    // it.
    EXPECT_NO_THROW(port.getInstance());
}
