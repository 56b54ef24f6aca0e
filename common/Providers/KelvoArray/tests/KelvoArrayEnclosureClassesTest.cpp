// The enclosure, SAS port, path and firmware classes of the array-controller
// plug-in: their typed property tables on both built-in servers, the key
// order of their associations, the initiator-target-logical-unit paths of
// a two-path drive, two controllers that number their enclosures and name
// their ports alike, the answers when a controller's stored snapshots lose
// or change an element, the version rules, the cache-volume link and the
// method face.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "ArraySim.h"
#include "CimPropertyTable.h"
#include "KelvoArrayCarrierFirmware.h"
#include "KelvoArrayController.h"
#include "KelvoArrayEnclosureInstance.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayTestSupport.h"
#include "PluginSession.h"
#include "SimState.h"
#include "VRKUtil.h"
#include "VRK_KADriveCage.h"
#include "VRK_KADriveCageLocation.h"
#include "VRK_KAEnclosureFirmware.h"
#include "VRK_KAKelvoDriveCarrierAppFirmware.h"
#include "VRK_KAKelvoDriveCarrierBootldrFirmware.h"
#include "VRK_KASCSIInitiatorTargetLogicalUnitPath.h"
#include "VRK_KASoftwareIdentityDriver.h"
#include "VRK_KAStorageEnclosure.h"
#include "VRK_KAStorageEnclosureLocation.h"
#include "VRK_KAStorageEnclosureProcessor.h"
#include "VRK_KATSASPort.h"

using kelvoarraytest::keyNames;
using vrktest::absent;
using vrktest::CimObject;
using vrktest::CimPropertyTable;
using vrktest::PluginSession;

namespace {

// The instance classes of the enclosures, ports, paths and firmware.
const char* const instanceClasses[] = {"VRK_KAStorageEnclosure",
                                       "VRK_KAStorageEnclosureProcessor",
                                       "VRK_KAEnclosureFirmware",
                                       "VRK_KADriveCage",
                                       "VRK_KADriveCageLocation",
                                       "VRK_KAStorageEnclosureLocation",
                                       "VRK_KAISASPort",
                                       "VRK_KAISASSCSIProtocolEndpoint",
                                       "VRK_KATSASPort",
                                       "VRK_KATSASSCSIProtocolEndpoint",
                                       "VRK_KAKelvoDriveCarrierAppFirmware",
                                       "VRK_KAKelvoDriveCarrierBootldrFirmware",
                                       "VRK_KASoftwareIdentityDriver"};

// Every association of those classes with its keys in path order.
const std::vector<std::pair<std::string, std::vector<std::string>>> associationKeys = {
    {"VRK_KAPhysicalPackageStorageEnclosure", {"PartComponent", "GroupComponent"}},
    {"VRK_KAArraySystemStorageEnclosureProcessor", {"GroupComponent", "PartComponent"}},
    {"VRK_KAStorageEnclosureEnclosureLocation", {"PhysicalLocation", "Element"}},
    {"VRK_KAStorageEnclosureStorageEnclosureProcessor", {"Dependent", "Antecedent"}},
    {"VRK_KADriveCageDriveCageLocation", {"PhysicalLocation", "Element"}},
    {"VRK_KAStorageEnclosureDriveCage", {"PartComponent", "GroupComponent"}},
    {"VRK_KADriveCageDiskPhysicalPackage", {"PartComponent", "GroupComponent"}},
    {"VRK_KAArraySystemStorageExtent", {"GroupComponent", "PartComponent"}},
    {"VRK_KADiskDriveTSASSCSIProtocolEndpoint", {"AvailableSAP", "ManagedElement"}},
    {"VRK_KAArraySystemISASPort", {"GroupComponent", "PartComponent"}},
    {"VRK_KAArraySystemTSASPort", {"GroupComponent", "PartComponent"}},
    {"VRK_KAISASPortISASSCSIProtocolEndpoint", {"Dependent", "Antecedent"}},
    {"VRK_KAPortControllerISASPort", {"Dependent", "Antecedent"}},
    {"VRK_KAArraySystemTSASSCSIProtocolEndpoint", {"Antecedent", "Dependent"}},
    {"VRK_KATSASPortTSASSCSIProtocolEndpoint", {"Dependent", "Antecedent"}},
    {"VRK_KAArraySystemISASSCSIProtocolEndpoint", {"Antecedent", "Dependent"}},
    {"VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity", {"System", "InstalledSoftware"}},
    {"VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity", {"System", "InstalledSoftware"}},
    {"VRK_KACacheVolumeStorageVolume", {"Dependent", "Antecedent"}},
    {"VRK_KAInstalledSoftwareIdentityDriver", {"System", "InstalledSoftware"}},
    {"VRK_KAStorageEnclosureProcessorEnclosureFirmware", {"Dependent", "Antecedent"}},
    {"VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity", {"Dependent", "Antecedent"}},
    {"VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity", {"Dependent", "Antecedent"}},
    {"VRK_KAElementSoftwareIdentityDriver", {"Dependent", "Antecedent"}},
    {"VRK_KASCSIInitiatorTargetLogicalUnitPath", {"Initiator", "Target", "LogicalUnit"}},
};

// The objects of a class by the text of one property.
std::map<std::string, CimObject> byProperty(std::vector<CimObject> objects, const std::string& property) {
    std::map<std::string, CimObject> found;
    for (CimObject& o : objects) found.emplace(o.text(property), std::move(o));
    return found;
}

std::set<std::string> sorted(const std::vector<std::string>& texts) { return {texts.begin(), texts.end()}; }

// The reference a property holds, as a path text.
std::string ref(const CimObject& o, const std::string& property) { return o.text(property); }

// The key text of a path.
std::string key(const CmpiCpp::CmpiObjectPath& path, const std::string& name) {
    return path.getKey(name).str();
}

void setSim(const std::string& key, const std::string& value) { vrksim::set(key, vrksim::parseValue(value)); }

// Expects a request to fail with CMPI code 100 and `message`.
void expectSystemError(const std::function<void()>& request, const std::string& message) {
    try {
        request();
        ADD_FAILURE() << "no error";
    } catch (const CmpiCpp::CmpiStatus& status) {
        EXPECT_EQ(100, static_cast<int>(status.getRC()));
        EXPECT_EQ(message, status.getMsg());
    }
}

}  // namespace

// The standard server's controller (serial KQA90T3151, ports 1I, 2I, 1E):
// the internal bay (enclosure 0, box 1, on 1I and 2I; firmware 1.32) and
// the external shelf (enclosure 1, box 2, on 1E), which reports neither a
// firmware version nor a manufacturer.  Vendor texts keep the blanks that
// fill out their 8-character field.
TEST(KelvoArrayEnclosureTables, StandardServerEnclosureClasses) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");

    const auto processors = byProperty(s.enumerate("VRK_KAStorageEnclosureProcessor"), "Name");
    ASSERT_EQ(2u, processors.size());
    vrktest::expectCimProperties(
        processors.at("1-0").instance(),
        CimPropertyTable{{"CreationClassName", CMPI_string, "VRK_KAStorageEnclosureProcessor"},
                         {"NameFormat", CMPI_string, "Other"},
                         {"ElementName", CMPI_string, "Port: 1I Box: 1,Port: 2I Box: 1"},
                         {"IdentifyingDescriptions", CMPI_stringA, "{Other Vendor Specific Name}"},
                         {"OtherIdentifyingInfo", CMPI_stringA, "{1I,2I:1}"},
                         {"HealthState", CMPI_uint16, "5"},
                         // Fans absent, power non-redundant, temperature OK.
                         {"OperationalStatus", CMPI_uint16A, "{2,32768,32773,32777}"},
                         {"EnabledDefault", CMPI_uint16, "2"},
                         {"EnabledState", CMPI_uint16, "5"},
                         {"RequestedState", CMPI_uint16, "12"},
                         {"Dedicated", CMPI_uint16A, "{2}"},
                         {"OtherDedicatedDescriptions", CMPI_stringA, "{SDE}"}});
    vrktest::expectCimProperties(
        processors.at("1-1").instance(),
        CimPropertyTable{{"ElementName", CMPI_string, "Port: 1E Box: 2"},
                         {"OtherIdentifyingInfo", CMPI_stringA, "{1E:2}"},
                         {"HealthState", CMPI_uint16, "5"},
                         {"OperationalStatus", CMPI_uint16A, "{2,32769,32774,32777}"}});

    const auto firmware = byProperty(s.enumerate("VRK_KAEnclosureFirmware"), "InstanceID");
    ASSERT_EQ(1u, firmware.size());
    vrktest::expectCimProperties(
        firmware.at("QZX:VRK_KAEnclosureFirmware-1-0").instance(),
        CimPropertyTable{
            {"Caption", CMPI_string, "Storage Enclosure Processor Firmware"},
            {"Name", CMPI_string, "Storage Enclosure Processor Firmware"},
            {"Description", CMPI_string, "Storage Enclosure Processor Firmware"},
            {"Manufacturer", CMPI_string, "QZ      "},
            {"Classifications", CMPI_uint16A, "{10}"},
            {"ClassificationDescriptions", CMPI_stringA, "{Storage Enclosure Processor Firmware}"},
            {"VersionString", CMPI_string, "1.32"},
            {"MajorVersion", CMPI_uint16, "1"},
            {"MinorVersion", CMPI_uint16, "32"},
            {"IsEntity", CMPI_boolean, "true"},
            {"ElementName", CMPI_string, "KBP8 Mk9 Bay"},
            {"TargetTypes", CMPI_stringA, "{KBP8 Mk9 Bay}"},
            {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
            {"IdentityInfoValue", CMPI_stringA, "{QZX:KBP8 Mk9 Bay,Storage Device}"}});
    // The shelf without a firmware version has no firmware and no link to one.
    EXPECT_EQ(0u, firmware.count("QZX:VRK_KAEnclosureFirmware-1-1"));
    EXPECT_TRUE(
        s.associatorNames(processors.at("1-1").path(), "VRK_KAStorageEnclosureProcessorEnclosureFirmware")
            .empty());
    EXPECT_EQ(1u, s.enumerate("VRK_KAStorageEnclosureProcessorEnclosureFirmware").size());

    const auto cages = byProperty(s.enumerate("VRK_KADriveCage"), "Tag");
    ASSERT_EQ(2u, cages.size());
    vrktest::expectCimProperties(cages.at("VRK_KADriveCage-1-0").instance(),
                                 CimPropertyTable{{"CreationClassName", CMPI_string, "VRK_KADriveCage"},
                                                  {"SerialNumber", CMPI_string, "KEB1A00217"},
                                                  {"Name", CMPI_string, "KEB1A00217"},
                                                  {"ElementName", CMPI_string, "Port: 1I,2I"},
                                                  {"Manufacturer", CMPI_string, "QZ      "},
                                                  {"Model", CMPI_string, "KBP8 Mk9 Bay"},
                                                  {"PartNumber", CMPI_string, "N/A"},
                                                  {"Version", CMPI_string, "N/A"},
                                                  {"Description", CMPI_string, "Kelvo Array Drive Cage"},
                                                  {"RemovalConditions", CMPI_uint16, "2"},
                                                  {"BackplaneSpeed", CMPI_uint16, "0"},
                                                  {"DriveBays", CMPI_uint32, "8"},
                                                  {"DuplexLocation", CMPI_uint16, "0"}});
    vrktest::expectCimProperties(cages.at("VRK_KADriveCage-1-1").instance(),
                                 CimPropertyTable{{"ElementName", CMPI_string, "Port: 1E"},
                                                  absent("Manufacturer"),
                                                  {"DriveBays", CMPI_uint32, "12"}});

    const auto cageLocations = byProperty(s.enumerate("VRK_KADriveCageLocation"), "PhysicalPosition");
    ASSERT_EQ(2u, cageLocations.size());
    vrktest::expectCimProperties(cageLocations.at("1-0").instance(),
                                 CimPropertyTable{{"Name", CMPI_string, "VRK_KADriveCageLocation"},
                                                  {"Caption", CMPI_string, "Drive Cage"},
                                                  {"Description", CMPI_string, "Drive Cage"},
                                                  {"ElementName", CMPI_string, "Drive Cage"},
                                                  {"ElementLocationTag", CMPI_string, "Non Duplex"},
                                                  {"ElementLocationTagDesc", CMPI_uint16, "22"},
                                                  {"LocationInformation", CMPI_stringA, "{1I,2I}"},
                                                  {"LocationInfoDesc", CMPI_uint16A, "{13,13}"}});
    vrktest::expectCimProperties(cageLocations.at("1-1").instance(),
                                 CimPropertyTable{{"LocationInformation", CMPI_stringA, "{1E}"},
                                                  {"LocationInfoDesc", CMPI_uint16A, "{13}"}});

    const auto locations = byProperty(s.enumerate("VRK_KAStorageEnclosureLocation"), "PhysicalPosition");
    ASSERT_EQ(2u, locations.size());
    vrktest::expectCimProperties(
        locations.at("1-0").instance(),
        CimPropertyTable{{"Name", CMPI_string, "VRK_KAStorageEnclosureLocation"},
                         {"Caption", CMPI_string, "Port: 1I Box: 1,Port: 2I Box: 1"},
                         {"Description", CMPI_string, "Port: 1I Box: 1,Port: 2I Box: 1"},
                         {"ElementName", CMPI_string, "Port: 1I Box: 1,Port: 2I Box: 1"},
                         {"ElementLocationTag", CMPI_string, "Internal"},
                         {"ElementLocationTagDesc", CMPI_uint16, "19"}});
    vrktest::expectCimProperties(locations.at("1-1").instance(),
                                 CimPropertyTable{{"Caption", CMPI_string, "Port: 1E Box: 2"},
                                                  {"ElementLocationTag", CMPI_string, "External"}});

    // The enclosure's remaining fixed texts (its identity and location
    // texts are in the standard server's controller table).
    const auto enclosures = byProperty(s.enumerate("VRK_KAStorageEnclosure"), "Tag");
    vrktest::expectCimProperties(
        enclosures.at("1-0").instance(),
        CimPropertyTable{{"CreationClassName", CMPI_string, "VRK_KAStorageEnclosure"},
                         {"Manufacturer", CMPI_string, "QZ      "},
                         {"Description", CMPI_string, "Kelvo Array Enclosure Physical Package"},
                         {"RemovalConditions", CMPI_uint16, "2"}});
    vrktest::expectCimProperties(enclosures.at("1-1").instance(),
                                 CimPropertyTable{{"Manufacturer", CMPI_string, "N/A"}});
}

// The controller's three SAS ports with their endpoints, the two paths of
// drive 4 (2I active, then 1I passive), the single path of a drive without
// multi-path data, the carrier firmware and the driver identity.
TEST(KelvoArrayEnclosureTables, StandardServerPortsPathsAndFirmware) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    // Drive 8's carrier fails authentication and drive 9 reads no serial
    // number: neither gets carrier firmware.
    setSim("array.controllers.0.physicalDrives.7.carrier.authenticated", "false");
    setSim("array.controllers.0.physicalDrives.8.serialNumber", "\"\"");

    const std::vector<CimObject> ports = s.enumerate("VRK_KAISASPort");
    EXPECT_EQ((std::vector<std::string>{"KQA90T3151:1I", "KQA90T3151:2I", "KQA90T3151:1E"}),
              vrktest::propertyTexts(ports, "DeviceID"));
    EXPECT_EQ((std::vector<std::string>{"Port:1I", "Port:2I", "Port:1E"}),
              vrktest::propertyTexts(ports, "ElementName"));
    vrktest::expectCimProperties(
        ports.at(0).instance(),
        CimPropertyTable{{"CreationClassName", CMPI_string, "VRK_KAISASPort"},
                         {"SystemCreationClassName", CMPI_string, "VRK_KAArraySystem"},
                         {"SystemName", CMPI_string, "KQA90T3151"},
                         {"PortType", CMPI_uint16, "94"},
                         {"Caption", CMPI_string, "Port:1I"},
                         {"OperationalStatus", CMPI_uint16A, "{2}"},
                         {"HealthState", CMPI_uint16, "5"},
                         {"StatusDescriptions", CMPI_stringA, "{Controller port is operating properly}"},
                         {"EnabledDefault", CMPI_uint16, "2"},
                         {"EnabledState", CMPI_uint16, "5"},
                         {"RequestedState", CMPI_uint16, "12"},
                         {"UsageRestriction", CMPI_uint16, "4"},
                         absent("Role")});

    const std::vector<CimObject> initiators = s.enumerate("VRK_KAISASSCSIProtocolEndpoint");
    EXPECT_EQ((std::vector<std::string>{"KQA90T3151:1I", "KQA90T3151:2I", "KQA90T3151:1E"}),
              vrktest::propertyTexts(initiators, "Name"));
    vrktest::expectCimProperties(
        initiators.at(2).instance(),
        CimPropertyTable{{"CreationClassName", CMPI_string, "VRK_KAISASSCSIProtocolEndpoint"},
                         {"SystemCreationClassName", CMPI_string, "VRK_KAArraySystem"},
                         {"SystemName", CMPI_string, "KQA90T3151"},
                         {"ElementName", CMPI_string, "Protocol Endpoint for Port:1E"},
                         {"Caption", CMPI_string, "Protocol Endpoint for Port:1E"},
                         {"ProtocolIFType", CMPI_uint16, "1"},
                         {"OtherTypeDescription", CMPI_string, "SCSI"},
                         {"Role", CMPI_uint16, "2"},
                         {"HealthState", CMPI_uint16, "5"},
                         {"OperationalStatus", CMPI_uint16A, "{2}"},
                         {"StatusDescriptions", CMPI_stringA, "{Endpoint is operating properly}"},
                         {"EnabledDefault", CMPI_uint16, "2"},
                         {"EnabledState", CMPI_uint16, "5"},
                         {"RequestedState", CMPI_uint16, "12"},
                         absent("UsageRestriction"),
                         absent("PortType")});

    const auto targetPorts = byProperty(s.enumerate("VRK_KATSASPort"), "DeviceID");
    const auto targets = byProperty(s.enumerate("VRK_KATSASSCSIProtocolEndpoint"), "Name");
    const std::string twoPaths = "KVS0900TQMk4-KQ7S0B2000005";
    vrktest::expectCimProperties(
        targetPorts.at(twoPaths + ":1").instance(),
        CimPropertyTable{{"CreationClassName", CMPI_string, "VRK_KATSASPort"},
                         {"SystemCreationClassName", CMPI_string, "VRK_KAArraySystem"},
                         {"SystemName", CMPI_string, "KQA90T3151"},
                         {"PortType", CMPI_uint16, "94"},
                         {"ElementName", CMPI_string, "Port 1"},
                         {"Caption", CMPI_string, "Port 1"},
                         {"HealthState", CMPI_uint16, "5"},
                         {"OperationalStatus", CMPI_uint16A, "{2}"},
                         {"StatusDescriptions", CMPI_stringA, "{Target port is operating properly}"},
                         {"UsageRestriction", CMPI_uint16, "4"},
                         absent("Role"),
                         absent("Path")});
    EXPECT_EQ("Port 0", targetPorts.at(twoPaths + ":0").text("ElementName"));
    vrktest::expectCimProperties(
        targets.at(twoPaths + ":0").instance(),
        CimPropertyTable{{"CreationClassName", CMPI_string, "VRK_KATSASSCSIProtocolEndpoint"},
                         {"SystemName", CMPI_string, "KQA90T3151"},
                         {"ElementName", CMPI_string, "Protocol Endpoint for 0"},
                         {"Caption", CMPI_string, "Protocol Endpoint for 0"},
                         {"ProtocolIFType", CMPI_uint16, "1"},
                         {"OtherTypeDescription", CMPI_string, "SCSI"},
                         {"Role", CMPI_uint16, "3"},
                         {"StatusDescriptions", CMPI_stringA, "{Endpoint is operating properly}"},
                         {"Path", CMPI_uint16, "2"},
                         absent("UsageRestriction"),
                         absent("PortType")});
    EXPECT_EQ("3", targets.at(twoPaths + ":1").text("Path"));
    // A drive without multi-path data: one path, not configured.
    EXPECT_EQ("6", targets.at("KVS0600TQMk4-KQ7S0A1000001:0").text("Path"));
    EXPECT_EQ(0u, targets.count("KVS0600TQMk4-KQ7S0A1000001:1"));

    // The two paths of drive 4, with their states as 32-bit values.
    std::map<std::string, CimObject> paths;
    for (CimObject& p : s.enumerate("VRK_KASCSIInitiatorTargetLogicalUnitPath"))
        if (p.text("Target").find(twoPaths) != std::string::npos)
            paths.emplace(s.get(p.instance().getProperty("Target")).text("Name"), std::move(p));
    ASSERT_EQ(2u, paths.size());
    vrktest::expectCimProperties(
        paths.at(twoPaths + ":0").instance(),
        CimPropertyTable{{"Initiator", CMPI_ref, initiators.at(1).path().str()},
                         {"Target", CMPI_ref, targets.at(twoPaths + ":0").path().str()},
                         {"State", CMPI_uint32, "2"}});
    vrktest::expectCimProperties(paths.at(twoPaths + ":1").instance(),
                                 CimPropertyTable{{"Initiator", CMPI_ref, initiators.at(0).path().str()},
                                                  {"State", CMPI_uint32, "3"}});
    EXPECT_EQ(ref(paths.at(twoPaths + ":0"), "LogicalUnit"), ref(paths.at(twoPaths + ":1"), "LogicalUnit"));

    // Carrier firmware of an authenticated carrier (application 5, boot
    // loader 2).
    const auto app = byProperty(s.enumerate("VRK_KAKelvoDriveCarrierAppFirmware"), "InstanceID");
    const auto boot = byProperty(s.enumerate("VRK_KAKelvoDriveCarrierBootldrFirmware"), "InstanceID");
    EXPECT_EQ(7u, app.size());
    EXPECT_EQ(7u, boot.size());
    EXPECT_EQ(0u, app.count("QZX:VRK_KAKelvoDriveCarrierAppFirmware-KQ7S0A1000008"));
    EXPECT_EQ(0u, boot.count("QZX:VRK_KAKelvoDriveCarrierBootldrFirmware-KQ7S0A1000008"));
    EXPECT_EQ(7u, s.enumerate("VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity").size());
    EXPECT_EQ(7u, s.enumerate("VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity").size());
    const char appText[] = "Kelvo Drive Carrier Application Firmware";
    vrktest::expectCimProperties(
        app.at("QZX:VRK_KAKelvoDriveCarrierAppFirmware-KQ7S0A1000001").instance(),
        CimPropertyTable{
            {"Caption", CMPI_string, appText},
            {"ElementName", CMPI_string, appText},
            {"Name", CMPI_string, appText},
            {"Description", CMPI_string, appText},
            {"IsEntity", CMPI_boolean, "true"},
            {"Manufacturer", CMPI_string, "QZ      "},
            {"Classifications", CMPI_uint16A, "{10}"},
            {"ClassificationDescriptions", CMPI_stringA, std::string("{") + appText + "}"},
            {"OperationalStatus", CMPI_uint16A, "{2}"},
            {"StatusDescriptions", CMPI_stringA, "{Kelvo Drive Carrier Application Firmware Status: OK}"},
            {"HealthState", CMPI_uint16, "5"},
            {"MajorVersion", CMPI_uint16, "5"},
            {"VersionString", CMPI_string, "5"},
            {"TargetTypes", CMPI_stringA, "{KVS0600TQMk4}"},
            {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
            {"IdentityInfoValue", CMPI_stringA, "{QZX:KVS0600TQMk4,Storage Device}"},
            absent("MinorVersion"),
            absent("Status")});
    vrktest::expectCimProperties(
        boot.at("QZX:VRK_KAKelvoDriveCarrierBootldrFirmware-KQ7S0A1000001").instance(),
        CimPropertyTable{
            {"ElementName", CMPI_string, "Kelvo Drive Carrier Bootloader Firmware"},
            {"StatusDescriptions", CMPI_stringA, "{Kelvo Drive Carrier Bootloader Firmware Status: OK}"},
            {"MajorVersion", CMPI_uint16, "2"},
            {"VersionString", CMPI_string, "2"}});

    // The driver of /proc/driver/tvxss/c0, version 6.4.12-1vrk.
    const std::vector<CimObject> drivers = s.enumerate("VRK_KASoftwareIdentityDriver");
    ASSERT_EQ(1u, drivers.size());
    vrktest::expectCimProperties(
        drivers[0].instance(),
        CimPropertyTable{
            {"InstanceID", CMPI_string, "QZX:VRK_KASoftwareIdentityDriver:1"},
            {"Name", CMPI_string, "tvxss"},
            // The vendor field and the model, joined as they are.
            {"Caption", CMPI_string, "Kelvo Array Controller Driver QZ      Kelvo Array KA214i Mk9"},
            {"Manufacturer", CMPI_string, "Korvane Enterprise Company"},
            {"Status", CMPI_string, "OK"},
            {"Classifications", CMPI_uint16A, "{2}"},
            {"VersionString", CMPI_string, "6.4.12-1vrk"},
            {"MajorVersion", CMPI_uint16, "6"},
            {"MinorVersion", CMPI_uint16, "4"},
            {"RevisionNumber", CMPI_uint16, "12"},
            absent("BuildNumber")});

    // The three element-software associations mark their firmware current
    // and installed.
    for (const char* cls :
         {"VRK_KAStorageEnclosureProcessorEnclosureFirmware",
          "VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity",
          "VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity", "VRK_KAElementSoftwareIdentityDriver"}) {
        SCOPED_TRACE(cls);
        const std::vector<CimObject> links = s.enumerate(cls);
        ASSERT_FALSE(links.empty());
        vrktest::expectCimProperties(links[0].instance(),
                                     CimPropertyTable{{"ElementSoftwareStatus", CMPI_uint16A, "{2,6}"},
                                                      {"UpgradeCondition", CMPI_uint16, "3"}});
    }
    const std::vector<CimObject> driverLinks = s.enumerate("VRK_KAElementSoftwareIdentityDriver");
    EXPECT_EQ(drivers[0].path().str(), ref(driverLinks.at(0), "Antecedent"));
    EXPECT_EQ(s.enumerate("VRK_KAArraySystem").at(0).path().str(), ref(driverLinks.at(0), "Dependent"));
}

// Keys in the order each association names them, in its path and in its
// instance's reference properties.
TEST(KelvoArrayEnclosureTables, AssociationKeysComeInTheirOrder) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    for (const auto& [cls, keys] : associationKeys) {
        SCOPED_TRACE(cls);
        const std::vector<CimObject> links = s.enumerate(cls);
        ASSERT_FALSE(links.empty());
        EXPECT_EQ(keys, keyNames(links[0].path()));
        const CmpiCpp::CmpiInstance instance = links[0].instance();
        std::vector<std::string> refs;
        for (unsigned int i = 0; i < instance.getPropertyCount(); ++i) {
            CmpiCpp::CmpiName name;
            if (instance.getPropertyAt(i, &name).getType() == CMPI_ref) refs.push_back(name.str());
        }
        EXPECT_EQ(keys, refs);
    }
}

// The partitionable server: controller 1 (serial KQB60P2275, external ports
// 1E and 2E, enclosures 0 and 1, the second reporting no firmware version)
// and the controller that is not SAS (all-blank serial, enclosure 0).
TEST(KelvoArrayEnclosureTables, PartitionableServerClasses) {
    PluginSession s("partitionable", "cimom-kelvoarray", "VRKKelvoArray");

    EXPECT_EQ(sorted({"1-0", "1-1", "2-0"}),
              sorted(vrktest::propertyTexts(s.enumerate("VRK_KAStorageEnclosureProcessor"), "Name")));
    EXPECT_EQ(sorted({"VRK_KADriveCage-1-0", "VRK_KADriveCage-1-1", "VRK_KADriveCage-2-0"}),
              sorted(vrktest::propertyTexts(s.enumerate("VRK_KADriveCage"), "Tag")));
    // No firmware and no firmware link for the enclosure without a version.
    EXPECT_EQ(sorted({"QZX:VRK_KAEnclosureFirmware-1-0", "QZX:VRK_KAEnclosureFirmware-2-0"}),
              sorted(vrktest::propertyTexts(s.enumerate("VRK_KAEnclosureFirmware"), "InstanceID")));
    EXPECT_EQ(2u, s.enumerate("VRK_KAStorageEnclosureProcessorEnclosureFirmware").size());

    const auto processors = byProperty(s.enumerate("VRK_KAStorageEnclosureProcessor"), "Name");
    vrktest::expectCimProperties(
        processors.at("1-1").instance(),
        CimPropertyTable{{"ElementName", CMPI_string, "Port: 2E Box: 2,Port: 1E Box: 2"},
                         {"OtherIdentifyingInfo", CMPI_stringA, "{2E,1E:2}"},
                         {"OperationalStatus", CMPI_uint16A, "{2,32769,32774,32777}"}});
    const auto locations = byProperty(s.enumerate("VRK_KAStorageEnclosureLocation"), "PhysicalPosition");
    EXPECT_EQ("External", locations.at("1-0").text("ElementLocationTag"));
    EXPECT_EQ("Internal", locations.at("2-0").text("ElementLocationTag"));
    const auto enclosures = byProperty(s.enumerate("VRK_KAStorageEnclosure"), "Tag");
    EXPECT_EQ("2", enclosures.at("1-0").text("Location"));
    EXPECT_EQ("1", enclosures.at("2-0").text("Location"));
    EXPECT_EQ("KEB1A00555", enclosures.at("2-0").text("SerialNumber"));

    const std::vector<CimObject> initiators = s.enumerate("VRK_KAISASSCSIProtocolEndpoint");
    const std::vector<std::string> names = vrktest::propertyTexts(initiators, "Name");
    EXPECT_EQ((std::vector<std::string>{"KQB60P2275:1E", "KQB60P2275:2E", ":1I", ":2I"}), names);
    // The blank serial leaves the keys with ":" and the port, and the
    // system name falls back to the controller's location, as the array
    // system's does.
    const std::set<std::string> systems =
        sorted(vrktest::propertyTexts(s.enumerate("VRK_KAArraySystem"), "Name"));
    EXPECT_EQ(sorted({"KQB60P2275", "EMBEDDED-0"}), systems);
    EXPECT_EQ((std::vector<std::string>{"KQB60P2275", "KQB60P2275", "EMBEDDED-0", "EMBEDDED-0"}),
              vrktest::propertyTexts(initiators, "SystemName"));
    EXPECT_EQ((std::vector<std::string>{"KQB60P2275:1E", "KQB60P2275:2E", ":1I", ":2I"}),
              vrktest::propertyTexts(s.enumerate("VRK_KAISASPort"), "DeviceID"));
    // Drives without a serial number: the path's port, the enclosure number,
    // the bay and the path index.
    const auto targets = byProperty(s.enumerate("VRK_KATSASSCSIProtocolEndpoint"), "Name");
    EXPECT_EQ(1u, targets.count("1E:0:1:0"));
    EXPECT_EQ(1u, targets.count("2E:0:1:1"));
    EXPECT_EQ(1u, targets.count("1I:0:1:0"));
    EXPECT_EQ((std::vector<std::string>{"QZX:VRK_KASoftwareIdentityDriver:1",
                                        "QZX:VRK_KASoftwareIdentityDriver:2"}),
              vrktest::propertyTexts(s.enumerate("VRK_KASoftwareIdentityDriver"), "InstanceID"));
}

namespace {

// The standard server reduced to one drive (bay 1) reached on 1I (active)
// and 2I (passive), without logical drives.
void oneTwoPathDrive() {
    arraysim::json doc = arraysim::description();
    arraysim::json& controller = doc["controllers"][0];
    arraysim::json drive = controller["physicalDrives"][0];
    drive["paths"] =
        arraysim::json::parse(R"([{"port": "1I", "box": 1, "active": true}, {"port": "2I", "box": 1}])");
    controller["physicalDrives"] = arraysim::json::array({drive});
    controller["logicalDrives"] = arraysim::json::array();
    arraysim::storeDescription(doc);
}

}  // namespace

TEST(KelvoArrayPaths, ATwoPathDriveHasOnePathPerInitiatorPort) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    oneTwoPathDrive();
    const char itl[] = "VRK_KASCSIInitiatorTargetLogicalUnitPath";

    const auto initiators = byProperty(s.enumerate("VRK_KAISASSCSIProtocolEndpoint"), "Name");
    ASSERT_EQ(3u, initiators.size());
    const CmpiCpp::CmpiObjectPath i1 = initiators.at("KQA90T3151:1I").path();
    const CmpiCpp::CmpiObjectPath i2 = initiators.at("KQA90T3151:2I").path();
    const CmpiCpp::CmpiObjectPath e1 = initiators.at("KQA90T3151:1E").path();
    const auto targets = byProperty(s.enumerate("VRK_KATSASSCSIProtocolEndpoint"), "Name");
    ASSERT_EQ(2u, targets.size());
    const CmpiCpp::CmpiObjectPath t0 = targets.at("KVS0600TQMk4-KQ7S0A1000001:0").path();
    const CmpiCpp::CmpiObjectPath t1 = targets.at("KVS0600TQMk4-KQ7S0A1000001:1").path();
    const std::vector<CimObject> extents = s.enumerate("VRK_KAStorageExtent");
    ASSERT_EQ(1u, extents.size());
    const CmpiCpp::CmpiObjectPath extent = extents[0].path();

    const std::vector<CimObject> paths = s.enumerate(itl);
    ASSERT_EQ(2u, paths.size());
    const auto byInitiator = byProperty(paths, "Initiator");
    vrktest::expectCimProperties(byInitiator.at(i1.str()).instance(),
                                 CimPropertyTable{{"Target", CMPI_ref, t0.str()},
                                                  {"LogicalUnit", CMPI_ref, extent.str()},
                                                  {"State", CMPI_uint32, "2"}});
    vrktest::expectCimProperties(byInitiator.at(i2.str()).instance(),
                                 CimPropertyTable{{"Target", CMPI_ref, t1.str()},
                                                  {"LogicalUnit", CMPI_ref, extent.str()},
                                                  {"State", CMPI_uint32, "3"}});
    for (const CimObject& p : paths) EXPECT_EQ(p.path(), s.get(p.path()).path());

    // The far ends of each end through the paths, in the order the path
    // names them.
    EXPECT_EQ((std::vector<std::string>{t0.str(), extent.str()}), s.associatorNames(i1, itl));
    EXPECT_EQ((std::vector<std::string>{i1.str(), extent.str()}), s.associatorNames(t0, itl));
    EXPECT_EQ(sorted({i1.str(), t0.str(), i2.str(), t1.str()}), sorted(s.associatorNames(extent, itl)));
    EXPECT_EQ(4u, s.associatorNames(extent, itl).size());
    EXPECT_EQ(sorted({i1.str(), i2.str()}),
              sorted(s.associatorNames(extent, itl, "VRK_KAISASSCSIProtocolEndpoint")));
    EXPECT_EQ(sorted({t0.str(), t1.str()}),
              sorted(s.associatorNames(extent, itl, "VRK_KATSASSCSIProtocolEndpoint")));
    // References deliver each path once.
    EXPECT_EQ(sorted(vrktest::pathTexts(paths)), sorted(s.referenceNames(extent, itl)));
    EXPECT_EQ(2u, s.referenceNames(extent, itl).size());
    EXPECT_EQ((std::vector<std::string>{byInitiator.at(i1.str()).path().str()}), s.referenceNames(i1, itl));
    EXPECT_EQ(1u, s.references(t1, itl).size());
    // No drive on 1E, and nothing for an object that is none of the ends.
    EXPECT_TRUE(s.associatorNames(e1, itl).empty());
    EXPECT_TRUE(s.referenceNames(e1, itl).empty());
    const CmpiCpp::CmpiObjectPath system = s.enumerate("VRK_KAArraySystem").at(0).path();
    EXPECT_TRUE(s.associatorNames(system, itl).empty());
    EXPECT_TRUE(s.referenceNames(system, itl).empty());
    CmpiCpp::CmpiObjectPath other = t0;
    other.addKey("Name", "KVS0600TQMk4-KQ7S0A1000001:7");
    EXPECT_TRUE(s.associatorNames(other, itl).empty());
}

namespace {

// A second controller like the standard server's first (the same board,
// ports, enclosure numbers and drive bays), at /dev/tvxss/c1d0 with its
// own serial numbers and no logical drives.
void twinControllers() {
    arraysim::json doc = arraysim::description();
    arraysim::json twin = doc["controllers"][0];
    twin["node"] = "/dev/tvxss/c1d0";
    twin["pci"]["bus"] = 4;
    twin["serialNumber"] = "KQA90T3152";
    twin["cacheSerialNumber"] = "KQC71T0443";
    twin["uniqueId"] = "60a5e170000c1d000000000000000000";
    twin["logicalDrives"] = arraysim::json::array();
    for (arraysim::json& drive : twin["physicalDrives"]) {
        std::string serial = drive["serialNumber"];
        serial[2] = 'T';
        drive["serialNumber"] = serial;
    }
    for (arraysim::json& enclosure : twin["enclosures"]) {
        std::string serial = enclosure["serialNumber"];
        serial[2] = 'T';
        enclosure["serialNumber"] = serial;
    }
    doc["controllers"].push_back(twin);
    arraysim::storeDescription(doc);
}

struct TwoControllers {
    const char* what;
    const char* server;
    std::function<void()> fixture;
    std::size_t enclosures;
};
void PrintTo(const TwoControllers& c, std::ostream* out) { *out << c.what; }

class KelvoArrayTwoControllers : public ::testing::TestWithParam<TwoControllers> {};

}  // namespace

// Each target endpoint is linked to the initiator of its own controller
// only, each drive package to its own controller's cage only, and no two
// instances of these classes share a path.
TEST_P(KelvoArrayTwoControllers, EachLinkStaysWithinItsController) {
    PluginSession s(GetParam().server, "cimom-kelvoarray", "VRKKelvoArray");
    GetParam().fixture();
    ASSERT_EQ(2u, s.enumerate("VRK_KAArraySystem").size());

    for (const char* cls : instanceClasses) {
        SCOPED_TRACE(cls);
        const std::vector<std::string> paths = s.names(cls);
        EXPECT_EQ(paths.size(), sorted(paths).size()) << "two instances share a path";
    }
    const std::vector<std::string> tags =
        vrktest::propertyTexts(s.enumerate("VRK_KAStorageEnclosure"), "Tag");
    EXPECT_EQ(GetParam().enclosures, sorted(tags).size());
    EXPECT_EQ(1u, std::count(tags.begin(), tags.end(), "1-0"));
    EXPECT_EQ(1u, std::count(tags.begin(), tags.end(), "2-0"));

    // The array system of each controller number, by the processor links.
    std::map<std::string, std::string> systemOf;
    for (const CimObject& link : s.enumerate("VRK_KAArraySystemStorageEnclosureProcessor")) {
        const CmpiCpp::CmpiObjectPath processor = link.instance().getProperty("PartComponent");
        const CmpiCpp::CmpiObjectPath system = link.instance().getProperty("GroupComponent");
        const std::string name = key(processor, "Name");
        systemOf[name.substr(0, name.find('-'))] = key(system, "Name");
    }
    ASSERT_EQ(2u, systemOf.size());

    const std::vector<CimObject> paths = s.enumerate("VRK_KASCSIInitiatorTargetLogicalUnitPath");
    ASSERT_FALSE(paths.empty());
    std::map<std::string, int> pathsPerTarget;
    for (const CimObject& p : paths) {
        const CmpiCpp::CmpiObjectPath initiator = p.instance().getProperty("Initiator");
        const CmpiCpp::CmpiObjectPath target = p.instance().getProperty("Target");
        EXPECT_EQ(key(initiator, "SystemName"), key(target, "SystemName")) << p.path().str();
        ++pathsPerTarget[target.str()];
    }
    for (const auto& [target, count] : pathsPerTarget) EXPECT_EQ(1, count) << target;

    for (const CimObject& package : s.enumerate("VRK_KADiskPhysicalPackage")) {
        SCOPED_TRACE(package.path().str());
        const std::vector<std::string> cages =
            s.associatorNames(package.path(), "VRK_KADriveCageDiskPhysicalPackage");
        ASSERT_EQ(1u, cages.size());
        const std::vector<CimObject> drives =
            s.associators(package.path(), "VRK_KADiskPhysicalPackageDiskDrive");
        ASSERT_EQ(1u, drives.size());
        const std::string cageTag =
            s.get(s.associators(package.path(), "VRK_KADriveCageDiskPhysicalPackage").at(0).path())
                .text("Tag");
        const std::string number = cageTag.substr(std::string("VRK_KADriveCage-").size(), 1);
        EXPECT_EQ(systemOf.at(number), drives[0].text("SystemName"));
    }
}

INSTANTIATE_TEST_SUITE_P(EqualEnclosureNumbers, KelvoArrayTwoControllers,
                         ::testing::Values(TwoControllers{"partitionable", "partitionable", [] {}, 3},
                                           TwoControllers{"twins", "standard", twinControllers, 4}),
                         [](const ::testing::TestParamInfo<TwoControllers>& info) {
                             return std::string(info.param.what);
                         });

TEST(KelvoArrayTwins, TheSecondControllersKeysNameItsOwnSerialNumber) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    twinControllers();
    EXPECT_EQ((std::vector<std::string>{"KQA90T3151:1I", "KQA90T3151:2I", "KQA90T3151:1E", "KQA90T3152:1I",
                                        "KQA90T3152:2I", "KQA90T3152:1E"}),
              vrktest::propertyTexts(s.enumerate("VRK_KAISASSCSIProtocolEndpoint"), "Name"));
    EXPECT_EQ(sorted({"1-0", "1-1", "2-0", "2-1"}),
              sorted(vrktest::propertyTexts(s.enumerate("VRK_KAStorageEnclosureProcessor"), "Name")));
    // Each controller's shelf (enclosure 1) reports no firmware version.
    EXPECT_EQ(sorted({"QZX:VRK_KAEnclosureFirmware-1-0", "QZX:VRK_KAEnclosureFirmware-2-0"}),
              sorted(vrktest::propertyTexts(s.enumerate("VRK_KAEnclosureFirmware"), "InstanceID")));
}

namespace {

const char enclosureGone[] = "getInstance, findEnclosureInVector could not find enclosure";
const char driveGone[] = "getInstance, findPhysicalDiskInVector could not find drive based on serial #";

KelvoArrayPhysicalPath path(const std::string& port, unsigned int box) {
    KelvoArrayPhysicalPath p;
    p.setPort(port);
    p.setBoxNumber(box);
    p.setStatus(KA_PATH_STATUS_ACTIVE);
    return p;
}

// The standard server's provider in this process, whose controller's
// stored snapshots a test replaces through the data layer's setters before
// it asks the instances again.
class KelvoArrayStoredSnapshots : public ::testing::Test {
protected:
    void SetUp() override {
        controller = p.controller(1);
        ASSERT_NE(nullptr, controller);
        enclosures = controller->getLastAllEnclosures();
        drives = controller->getLastAllPhysicalDisks();
    }

    // Stores the enclosure list with `edit` applied to enclosure `number`.
    void storeEnclosures(int number, const std::function<void(KelvoArrayEnclosure&)>& edit) {
        std::vector<KelvoArrayEnclosure> edited = enclosures;
        for (KelvoArrayEnclosure& e : edited)
            if (e.getEnclosureBoxNumber() == number) edit(e);
        controller->setLastAllEnclosures(edited);
    }
    // The instance of class `cls` made for enclosure `number` of controller 1.
    VRK::kelvoarray::EnclosureInstance* enclosureInstance(const std::string& cls, int number) {
        for (auto* i : p.instancesOf<VRK::kelvoarray::EnclosureInstance>())
            if (i->getClassName().str() == cls && i->getControllerNumber() == 1 &&
                i->getEnclosureBoxNumber() == number)
                return i;
        ADD_FAILURE() << "no " << cls << " for enclosure " << number;
        return nullptr;
    }
    // The carrier firmware instances of the drive with `serial`.
    std::vector<VRK::kelvoarray::CarrierFirmware*> carrierFirmware(const std::string& serial) {
        std::vector<VRK::kelvoarray::CarrierFirmware*> found;
        for (auto* f : p.instancesOf<VRK::kelvoarray::CarrierFirmware>())
            if (f->getSerialNumber() == serial) found.push_back(f);
        return found;
    }

    PluginSession s{"standard", "cimom-kelvoarray", "VRKKelvoArray"};
    bool brokerSaved = (VRK::VRKUtil::setBroker(s.broker()), true);
    Logger logger{"VRKKelvoArray"};
    kelvoarraytest::TestProvider p{s.broker(), logger};
    KelvoArrayController* controller = nullptr;
    std::vector<KelvoArrayEnclosure> enclosures;
    std::vector<KelvoArrayPhysicalDisk> drives;
};

const char* const enclosureClasses[] = {"VRK_KAStorageEnclosure",  "VRK_KAStorageEnclosureProcessor",
                                        "VRK_KAEnclosureFirmware", "VRK_KADriveCage",
                                        "VRK_KADriveCageLocation", "VRK_KAStorageEnclosureLocation"};

}  // namespace

// The alerts name the enclosure and its processor by the paths the core
// builds from the data-layer enclosure: those are the instances' own paths,
// and the host gets them.
TEST_F(KelvoArrayStoredSnapshots, TheCoresEnclosurePathsAreTheInstancesPaths) {
    ASSERT_EQ(2u, enclosures.size());
    for (const KelvoArrayEnclosure& e : enclosures) {
        const int number = e.getEnclosureBoxNumber();
        const CmpiCpp::CmpiObjectPath enclosure = VRK::storageEnclosurePath(1, e);
        const CmpiCpp::CmpiObjectPath processor = VRK::storageEnclosureProcessorPath(1, e);
        EXPECT_EQ(enclosureInstance("VRK_KAStorageEnclosure", number)->getPath(), enclosure);
        EXPECT_EQ(enclosureInstance("VRK_KAStorageEnclosureProcessor", number)->getPath(), processor);
        EXPECT_EQ(processor, s.get(processor).path());
        EXPECT_EQ(enclosure, s.get(enclosure).path());
    }
}

// An enclosure the controller renumbers keeps its instances under the old
// number, and every one of them fails until the worker makes them anew.
TEST_F(KelvoArrayStoredSnapshots, ARenumberedEnclosureAnswers100ForItsInstances) {
    storeEnclosures(0, [](KelvoArrayEnclosure& e) { e.setEnclosureBoxNumber(5); });
    for (const char* cls : enclosureClasses) {
        SCOPED_TRACE(cls);
        VRK::kelvoarray::EnclosureInstance* gone = enclosureInstance(cls, 0);
        ASSERT_NE(nullptr, gone);
        EXPECT_NO_THROW(gone->getPath());
        expectSystemError([&] { gone->getInstance(); }, enclosureGone);
        // The shelf, enclosure 1, reports no firmware version: it has no
        // firmware instance to ask.
        if (std::string(cls) == "VRK_KAEnclosureFirmware") continue;
        EXPECT_NO_THROW(enclosureInstance(cls, 1)->getInstance());
    }
}

TEST_F(KelvoArrayStoredSnapshots, ADriveMissingFromTheSnapshotAnswers100ForItsCarrierFirmware) {
    const std::string serial = drives.at(2).getSerialNumber();
    const std::vector<VRK::kelvoarray::CarrierFirmware*> firmware = carrierFirmware(serial);
    ASSERT_EQ(2u, firmware.size()) << "application and boot loader";
    std::vector<KelvoArrayPhysicalDisk> fewer = drives;
    fewer.erase(fewer.begin() + 2);
    controller->setLastAllPhysicalDisks(fewer);
    for (VRK::kelvoarray::CarrierFirmware* f : firmware) {
        SCOPED_TRACE(f->getClassName().str());
        expectSystemError([&] { f->getInstance(); }, driveGone);
    }
    for (VRK::kelvoarray::CarrierFirmware* f : carrierFirmware(drives.at(3).getSerialNumber()))
        EXPECT_NO_THROW(f->getInstance());
}

// Carrier revisions as the drive in the snapshot reports them: -1 (the
// carrier no longer passes authentication) is 65535 and "0"; an empty
// manufacturer and model leave their properties out.
TEST_F(KelvoArrayStoredSnapshots, CarrierFirmwareFollowsTheDriveInTheSnapshot) {
    const std::string serial = drives.at(0).getSerialNumber();
    struct Row {
        const char* what;
        std::function<void(KelvoArrayPhysicalDisk&)> edit;
        CimPropertyTable app, boot;
    };
    const std::vector<Row> rows = {
        {"revisions 7 and 0",
         [](KelvoArrayPhysicalDisk& d) {
             d.setKelvoCarrierAppFWRev(7);
             d.setKelvoCarrierBootLoaderFWRev(0);
         },
         {{"MajorVersion", CMPI_uint16, "7"}, {"VersionString", CMPI_string, "7"}},
         {{"MajorVersion", CMPI_uint16, "0"}, {"VersionString", CMPI_string, "0"}}},
        {"authentication lost",
         [](KelvoArrayPhysicalDisk& d) {
             d.setKelvoCarrierAppFWRev(-1);
             d.setKelvoCarrierBootLoaderFWRev(-1);
         },
         {{"MajorVersion", CMPI_uint16, "65535"}, {"VersionString", CMPI_string, "0"}},
         {{"MajorVersion", CMPI_uint16, "65535"}, {"VersionString", CMPI_string, "0"}}},
        {"no manufacturer or model",
         [](KelvoArrayPhysicalDisk& d) {
             d.setManufacturer("");
             d.setModel("");
         },
         {absent("Manufacturer"),
          {"TargetTypes", CMPI_stringA, "{}"},
          absent("IdentityInfoType"),
          absent("IdentityInfoValue")},
         {absent("Manufacturer"), absent("IdentityInfoValue")}},
    };
    const std::vector<VRK::kelvoarray::CarrierFirmware*> firmware = carrierFirmware(serial);
    ASSERT_EQ(2u, firmware.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<KelvoArrayPhysicalDisk> edited = drives;
        row.edit(edited[0]);
        controller->setLastAllPhysicalDisks(edited);
        for (VRK::kelvoarray::CarrierFirmware* f : firmware) {
            const bool app = f->getClassName().str() == "VRK_KAKelvoDriveCarrierAppFirmware";
            vrktest::expectCimProperties(f->getInstance(), app ? row.app : row.boot);
        }
    }
}

// A serial number with an inner blank: the key loses the blank, the
// look-up in the snapshot keeps it.
TEST_F(KelvoArrayStoredSnapshots, CarrierFirmwareKeysDropTheSerialNumbersBlanks) {
    std::vector<KelvoArrayPhysicalDisk> edited = drives;
    edited[0].setSerialNumber("6SL 9A0B");
    controller->setLastAllPhysicalDisks(edited);
    VRK::VRK_KAKelvoDriveCarrierAppFirmware app(logger, "root/qzx", 1, &edited[0], controller);
    VRK::VRK_KAKelvoDriveCarrierBootldrFirmware boot(logger, "root/qzx", 1, &edited[0], controller);
    EXPECT_EQ("QZX:VRK_KAKelvoDriveCarrierAppFirmware-6SL9A0B", key(app.getPath(), "InstanceID"));
    EXPECT_EQ("QZX:VRK_KAKelvoDriveCarrierBootldrFirmware-6SL9A0B", key(boot.getPath(), "InstanceID"));
    EXPECT_EQ("6SL 9A0B", app.getSerialNumber());
    EXPECT_EQ("5", app.getInstance().getProperty("VersionString").str());
    edited[0].setSerialNumber("6SL9A0B");
    controller->setLastAllPhysicalDisks(edited);
    expectSystemError([&] { app.getInstance(); }, driveGone);
}

// What the enclosure classes publish for enclosure 0 (box 1, on 1I and 2I)
// once the stored snapshot holds it changed; the keys, the cage's ports and
// the cage location's list stay those of the enclosure when it was made.
TEST_F(KelvoArrayStoredSnapshots, EnclosureInstancesFollowTheStoredSnapshot) {
    using Edit = std::function<void(KelvoArrayEnclosure&)>;
    struct Row {
        const char* what;
        Edit edit;
        std::map<std::string, CimPropertyTable> expected;
    };
    const auto paths = [](std::vector<KelvoArrayPhysicalPath> p) {
        return Edit([p](KelvoArrayEnclosure& e) { e.setPaths(p); });
    };
    const std::vector<Row> rows = {
        {"no path",
         paths({}),
         {{"VRK_KAStorageEnclosure",
           {{"Tag", CMPI_string, "1-0"},
            {"ElementName", CMPI_string, ""},
            {"Name", CMPI_string, ""},
            {"Location", CMPI_uint16, "0"}}},
          {"VRK_KAStorageEnclosureProcessor",
           {{"ElementName", CMPI_string, ""}, {"OtherIdentifyingInfo", CMPI_stringA, "{:1}"}}},
          {"VRK_KADriveCage", {{"ElementName", CMPI_string, "Port: "}}},
          {"VRK_KADriveCageLocation", {{"LocationInformation", CMPI_stringA, "{1I,2I}"}}},
          {"VRK_KAStorageEnclosureLocation",
           {{"Caption", CMPI_string, ""},
            {"ElementName", CMPI_string, ""},
            {"ElementLocationTag", CMPI_string, "Unknown"}}}}},
        {"an internal and an external port",
         paths({path("1I", 1), path("2E", 1)}),
         {{"VRK_KAStorageEnclosure",
           {{"ElementName", CMPI_string, "Port: 1I Box: 1,Port: 2E Box: 1"}, {"Location", CMPI_uint16, "1"}}},
          {"VRK_KAStorageEnclosureProcessor", {{"OtherIdentifyingInfo", CMPI_stringA, "{1I,2E:1}"}}},
          {"VRK_KADriveCage", {{"ElementName", CMPI_string, "Port: 1I,2E"}}},
          {"VRK_KADriveCageLocation", {{"LocationInformation", CMPI_stringA, "{1I,2I}"}}},
          {"VRK_KAStorageEnclosureLocation", {{"ElementLocationTag", CMPI_string, "Internal"}}}}},
        {"an external port",
         paths({path("2E", 3)}),
         {{"VRK_KAStorageEnclosure", {{"Location", CMPI_uint16, "2"}}},
          {"VRK_KAStorageEnclosureLocation",
           {{"Caption", CMPI_string, "Port: 2E Box: 3"}, {"ElementLocationTag", CMPI_string, "External"}}}}},
        {"a port of neither kind",
         paths({path("3Z", 1)}),
         {{"VRK_KAStorageEnclosure", {{"Location", CMPI_uint16, "0"}}},
          {"VRK_KAStorageEnclosureLocation", {{"ElementLocationTag", CMPI_string, "Unknown"}}}}},
        {"no serial number, manufacturer or model",
         [](KelvoArrayEnclosure& e) {
             e.setSerialNumber("");
             e.setManufacturer("");
             e.setModel("");
         },
         {{"VRK_KAStorageEnclosure",
           {{"SerialNumber", CMPI_string, "N/A"},
            {"Manufacturer", CMPI_string, "N/A"},
            {"Model", CMPI_string, "N/A"},
            {"PartNumber", CMPI_string, "N/A"},
            {"Version", CMPI_string, "N/A"}}},
          {"VRK_KADriveCage",
           {{"SerialNumber", CMPI_string, "N/A"},
            {"Name", CMPI_string, "N/A"},
            absent("Manufacturer"),
            absent("Model")}},
          {"VRK_KAEnclosureFirmware",
           {absent("Manufacturer"),
            absent("ElementName"),
            absent("TargetTypes"),
            absent("IdentityInfoType"),
            absent("IdentityInfoValue"),
            {"VersionString", CMPI_string, "1.32"}}}}},
        {"model M1",
         [](KelvoArrayEnclosure& e) { e.setModel("M1"); },
         {{"VRK_KAEnclosureFirmware",
           {{"ElementName", CMPI_string, "M1"},
            {"IdentityInfoValue", CMPI_stringA, "{QZX:M1,Storage Device}"}}}}},
        {"fans failed",
         [](KelvoArrayEnclosure& e) {
             e.setFanStatus(KA_FAN_FAILED);
             e.setPowerSupplyStatus(KA_POWER_REDUNDANT);
             e.setTempSensorStatus(KA_TEMPERATURE_OK);
         },
         {{"VRK_KAStorageEnclosureProcessor",
           {{"HealthState", CMPI_uint16, "20"},
            {"OperationalStatus", CMPI_uint16A, "{6,32771,32774,32777}"}}}}},
        {"power degraded",
         [](KelvoArrayEnclosure& e) {
             e.setFanStatus(KA_FAN_OK);
             e.setPowerSupplyStatus(KA_POWER_REDUNDANT_DEGRADED);
         },
         {{"VRK_KAStorageEnclosureProcessor",
           {{"HealthState", CMPI_uint16, "10"},
            {"OperationalStatus", CMPI_uint16A, "{3,32769,32775,32777}"}}}}},
        {"temperature critical",
         [](KelvoArrayEnclosure& e) { e.setTempSensorStatus(KA_TEMPERATURE_CRITICAL); },
         {{"VRK_KAStorageEnclosureProcessor",
           {{"HealthState", CMPI_uint16, "20"},
            {"OperationalStatus", CMPI_uint16A, "{6,32768,32773,32779}"}}}}},
        {"duplex top, SAS2 backplane, 16 bays",
         [](KelvoArrayEnclosure& e) {
             e.setDuplexLocation(KA_DUPLEX_TOP);
             e.setBackplaneSpeed(static_cast<CageBackPlaneSpeedTypeEnum>(5));
             e.setDriveBays(16);
         },
         {{"VRK_KADriveCage",
           {{"DuplexLocation", CMPI_uint16, "1"},
            {"BackplaneSpeed", CMPI_uint16, "5"},
            {"DriveBays", CMPI_uint32, "16"}}},
          {"VRK_KADriveCageLocation", {{"ElementLocationTag", CMPI_string, "Duplex Top"}}}}},
        {"duplex bottom",
         [](KelvoArrayEnclosure& e) { e.setDuplexLocation(KA_DUPLEX_BOTTOM); },
         {{"VRK_KADriveCageLocation", {{"ElementLocationTag", CMPI_string, "Duplex Bottom"}}}}},
        {"an unknown duplex location",
         [](KelvoArrayEnclosure& e) { e.setDuplexLocation(static_cast<CageDuplexLocationTypeEnum>(7)); },
         {{"VRK_KADriveCageLocation",
           {absent("ElementLocationTag"), {"ElementLocationTagDesc", CMPI_uint16, "22"}}}}},
        // The version rule of the enclosure firmware.
        {"firmware 1.50",
         [](KelvoArrayEnclosure& e) { e.setFWVersion("1.50"); },
         {{"VRK_KAEnclosureFirmware",
           {{"VersionString", CMPI_string, "1.50"},
            {"MajorVersion", CMPI_uint16, "1"},
            {"MinorVersion", CMPI_uint16, "50"}}}}},
        {"firmware 2",
         [](KelvoArrayEnclosure& e) { e.setFWVersion("2"); },
         {{"VRK_KAEnclosureFirmware",
           {{"VersionString", CMPI_string, "2"},
            {"MajorVersion", CMPI_uint16, "2"},
            absent("MinorVersion")}}}},
        {"firmware A1.0",
         [](KelvoArrayEnclosure& e) { e.setFWVersion("A1.0"); },
         {{"VRK_KAEnclosureFirmware",
           {{"VersionString", CMPI_string, "A1.0"}, absent("MajorVersion"), absent("MinorVersion")}}}},
        {"firmware gone since the start",
         [](KelvoArrayEnclosure& e) { e.setFWVersion(""); },
         {{"VRK_KAEnclosureFirmware",
           {{"InstanceID", CMPI_string, "QZX:VRK_KAEnclosureFirmware-1-0"},
            absent("VersionString"),
            absent("MajorVersion")}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        storeEnclosures(0, row.edit);
        for (const auto& [cls, expected] : row.expected) {
            SCOPED_TRACE(cls);
            VRK::kelvoarray::EnclosureInstance* instance = enclosureInstance(cls, 0);
            ASSERT_NE(nullptr, instance);
            vrktest::expectCimProperties(instance->getInstance(), expected);
        }
    }
}

// The driver identity's version rule: digits from the first digit up to
// the first "-", parts 0 to 2 only when every character is a digit, ".",
// "T", "F", "b" or "v".
TEST(KelvoArrayDriverIdentity, VersionTextsGiveTheirNumbers) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("VRKKelvoArray");
    struct Row {
        std::string name, version, manufacturer, model;
        CimPropertyTable expected;
    };
    const std::vector<Row> rows = {
        {"tvxss",
         "drv-2.1.0-7",
         "QZ",
         "KA214i Mk9",
         {{"Name", CMPI_string, "tvxss"},
          {"VersionString", CMPI_string, "drv-2.1.0-7"},
          {"MajorVersion", CMPI_uint16, "2"},
          {"MinorVersion", CMPI_uint16, "1"},
          {"RevisionNumber", CMPI_uint16, "0"},
          {"Caption", CMPI_string, "Kelvo Array Controller Driver QZKA214i Mk9"},
          {"ElementName", CMPI_string, "Kelvo Array Controller Driver QZKA214i Mk9"},
          {"ClassificationDescriptions", CMPI_stringA, "{Kelvo Array Controller Driver QZKA214i Mk9}"},
          {"IdentityInfoValue", CMPI_stringA, "{QZX:Kelvo Array Controller Driver.,QZKA214i Mk9}"}}},
        {"tvxss",
         "3.04",
         "QZ",
         "KA214i Mk9",
         {{"VersionString", CMPI_string, "3.04"},
          {"MajorVersion", CMPI_uint16, "3"},
          {"MinorVersion", CMPI_uint16, "4"},
          absent("RevisionNumber")}},
        {"tvxss",
         "1.2.3.4",
         "QZ",
         "KA214i Mk9",
         {{"MajorVersion", CMPI_uint16, "1"},
          {"MinorVersion", CMPI_uint16, "2"},
          {"RevisionNumber", CMPI_uint16, "3"},
          absent("BuildNumber")}},
        {"tvxss",
         "beta",
         "QZ",
         "KA214i Mk9",
         {{"VersionString", CMPI_string, "beta"}, absent("MajorVersion"), absent("MinorVersion")}},
        {"tvxss",
         "2.1 rc",
         "QZ",
         "KA214i Mk9",
         {{"VersionString", CMPI_string, "2.1 rc"}, absent("MajorVersion")}},
        {"",
         "",
         "",
         "",
         {{"Name", CMPI_string, ""},
          absent("VersionString"),
          absent("MajorVersion"),
          {"Caption", CMPI_string, "Kelvo Array Controller Driver "},
          {"IdentityInfoValue", CMPI_stringA, "{QZX:Kelvo Array Controller Driver.,}"},
          {"InstanceID", CMPI_string, "QZX:VRK_KASoftwareIdentityDriver:2"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        KelvoArrayControllerData record;
        record.setDriverName(row.name);
        record.setDriverVersion(row.version);
        record.setManufacturer(row.manufacturer);
        record.setModel(row.model);
        int number = row.name.empty() ? 2 : 1;
        VRK::VRK_KASoftwareIdentityDriver driver(logger, "root/qzx", number, record);
        vrktest::expectCimProperties(driver.getInstance(), row.expected);
    }
}

// The cache volume (logical drive 3) serves the data volume (logical drive
// 2): one link, reached from either volume, whose ends are the volumes the
// host publishes.
TEST(KelvoArrayCacheVolume, TheLinkAnswersFromBothVolumes) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    const char cls[] = "VRK_KACacheVolumeStorageVolume";
    const std::vector<CimObject> links = s.enumerate(cls);
    ASSERT_EQ(1u, links.size());
    const CmpiCpp::CmpiObjectPath cache = links[0].instance().getProperty("Dependent");
    const CmpiCpp::CmpiObjectPath data = links[0].instance().getProperty("Antecedent");
    EXPECT_EQ("VRK_KAStorageVolume", cache.getClassName().str());
    EXPECT_EQ("VRK_KAStorageVolume", data.getClassName().str());
    EXPECT_NE(cache, data);
    const std::vector<std::string> volumes = s.names("VRK_KAStorageVolume");
    EXPECT_EQ(1u, std::count(volumes.begin(), volumes.end(), cache.str()));
    EXPECT_EQ(1u, std::count(volumes.begin(), volumes.end(), data.str()));

    EXPECT_EQ((std::vector<std::string>{data.str()}), s.associatorNames(cache, cls));
    EXPECT_EQ((std::vector<std::string>{cache.str()}), s.associatorNames(data, cls));
    EXPECT_EQ((std::vector<std::string>{links[0].path().str()}), s.referenceNames(cache, cls));
    EXPECT_EQ((std::vector<std::string>{links[0].path().str()}), s.referenceNames(data, cls));
    // The far end delivered is the published volume.
    const std::vector<CimObject> far = s.associators(cache, cls);
    ASSERT_EQ(1u, far.size());
    EXPECT_EQ(s.get(data).text("DeviceID"), far[0].text("DeviceID"));
    EXPECT_EQ(links[0].path(), s.get(links[0].path()).path());
}

// None of these classes has a method.
TEST(KelvoArrayEnclosureMethods, EveryClassAnswers17) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    std::vector<std::string> classes(std::begin(instanceClasses), std::end(instanceClasses));
    for (const auto& [cls, keys] : associationKeys) classes.push_back(cls);
    for (const std::string& cls : classes) {
        SCOPED_TRACE(cls);
        const std::vector<CimObject> objects = s.enumerate(cls);
        ASSERT_FALSE(objects.empty());
        EXPECT_EQ(17u, s.invoke(objects[0].path(), "Identify"));
        EXPECT_EQ(17u, s.invoke(objects[0].path(), "Reset"));
    }
}

namespace {

// The keys of the target ports of one drive, and the initiator port of the
// path through each of its target endpoints, in the provider's collection.
std::set<std::string> targetPortKeys(kelvoarraytest::TestProvider& p, const std::string& serial) {
    std::set<std::string> keys;
    for (VRK::VRK_KATSASPort* port : p.instancesOf<VRK::VRK_KATSASPort>()) {
        const std::string id = key(port->getPath(), "DeviceID");
        if (id.find(serial) != std::string::npos && !keys.insert(id).second) ADD_FAILURE() << "twice: " << id;
    }
    return keys;
}
std::map<std::string, std::string> initiatorOfTarget(kelvoarraytest::TestProvider& p,
                                                     const std::string& serial) {
    std::map<std::string, std::string> initiators;
    for (auto* path : p.instancesOf<VRK::VRK_KASCSIInitiatorTargetLogicalUnitPath>()) {
        const CmpiCpp::CmpiObjectPath keys = path->getPath();
        const std::string target = key(keys.getKey("Target"), "Name");
        if (target.find(serial) != std::string::npos)
            initiators[target] = key(keys.getKey("Initiator"), "Name");
    }
    return initiators;
}

}  // namespace

// A drive that gains paths while the provider runs: each new path's target
// port and endpoint take the index after the drive's highest, and the path
// links the initiator of that path's own port.
TEST(KelvoArrayGainedPaths, EachNewPathGetsAKeyAndAnInitiatorOfItsOwn) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("VRKKelvoArray");
    const CmpiCpp::CmpiContext context;
    kelvoarraytest::TestProvider p(s.broker(), logger);
    const auto pass = [&] {
        p.refresh();
        EXPECT_EQ(0u, p.performWork(context));
    };
    const std::string drive = "KVS0600TQMk4-KQ7S0A1000003";
    ASSERT_EQ(std::set<std::string>{drive + ":0"}, targetPortKeys(p, drive));

    setSim("array.controllers.0.physicalDrives.2.paths",
           R"([{"port": "1I", "box": 1, "active": true}, {"port": "2I", "box": 1}])");
    pass();
    EXPECT_EQ(sorted({drive + ":0", drive + ":1"}), targetPortKeys(p, drive));
    EXPECT_EQ("KQA90T3151:2I", initiatorOfTarget(p, drive)[drive + ":1"]);

    setSim(
        "array.controllers.0.physicalDrives.2.paths",
        R"([{"port": "1I", "box": 1, "active": true}, {"port": "2I", "box": 1}, {"port": "1E", "box": 1}])");
    pass();
    EXPECT_EQ(sorted({drive + ":0", drive + ":1", drive + ":2"}), targetPortKeys(p, drive));
    EXPECT_EQ("KQA90T3151:1E", initiatorOfTarget(p, drive)[drive + ":2"]);
    const std::size_t total = p.size();
    pass();
    EXPECT_EQ(total, p.size()) << "a pass without change adds nothing";

    // Two new paths at once: the first (1E) gets the port, and its path
    // the 1E initiator, though the 2I initiator comes first in the
    // collection.
    const std::string other = "KVS0600TQMk4-KQ7S0A1000004";
    setSim(
        "array.controllers.0.physicalDrives.3.paths",
        R"([{"port": "1I", "box": 1, "active": true}, {"port": "1E", "box": 1}, {"port": "2I", "box": 1}])");
    pass();
    EXPECT_EQ(sorted({other + ":0", other + ":1"}), targetPortKeys(p, other));
    EXPECT_EQ("KQA90T3151:1E", initiatorOfTarget(p, other)[other + ":1"]);

    // Pulled, the drive takes all three ports and their paths with it.
    arraysim::json doc = arraysim::description();
    doc["controllers"][0]["physicalDrives"].erase(2);
    arraysim::storeDescription(doc);
    pass();
    EXPECT_TRUE(targetPortKeys(p, drive).empty());
    EXPECT_TRUE(initiatorOfTarget(p, drive).empty());
    EXPECT_TRUE(p.naming(drive).empty());
}
