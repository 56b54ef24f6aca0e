// The suite's alert indication: its own event properties, the element and
// threshold properties, the system and enclosure snapshot, the host's
// addresses and the forwarding of a filled alert.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "IndicationTestBroker.h"
#include "LogCapture.h"
#include "Logger.h"
#include "QZAlertIndication.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "TempRoot.h"
#include "TestClock.h"

namespace {

using vrksim::json;

class QZAlertIndicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        vrksim::clearFaults();
        vrksim::clearCalls();
        VRK::sys::setHostNameOverride([] { return std::string("vmhost"); });
        VRK::sys::setUnameOverride([] {
            VRK::sys::UnameInfo u;
            u.sysname = "VMkernel";
            u.machine = "x86_64";
            u.release = "5.0.0";
            return u;
        });
    }
    void TearDown() override {
        vrksim::clearFaults();
        VRK::sys::setHostNameOverride(nullptr);
        VRK::sys::setUnameOverride(nullptr);
    }

    // Makes the temporary root a copy of one of the checked-in servers.
    void serverIs(const std::string& name) {
        std::filesystem::copy(
            std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name, root_.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    static void failOnce(const char* point) {
        vrksim::Fault f;
        f.mode = vrksim::Fault::Mode::Once;
        vrksim::setFault(point, f);
    }

    std::vector<std::string> propertiesOf(VRK::QZAlertIndication& alert) {
        return describeProperties(alert.getInstance());
    }
    // The properties this class adds: everything after the thirteen of the
    // CIM alert indication.
    std::vector<std::string> ownPropertiesOf(VRK::QZAlertIndication& alert) {
        std::vector<std::string> all = propertiesOf(alert);
        return std::vector<std::string>(all.begin() + 13, all.end());
    }
    static std::optional<std::string> find(const std::vector<std::string>& properties,
                                           const std::string& name) {
        for (const std::string& p : properties) {
            if (p.compare(0, name.size() + 1, name + " ") == 0) return p;
        }
        return std::nullopt;
    }

    TempRoot root_;
    IndicationTestBroker broker_;
    StepClock clock_{1700000000, 0};
    Logger logger_{"VRKBaseServer:Sender"};
};

TEST_F(QZAlertIndicationTest, EventAndElementPropertiesFollowTheSetters) {
    VRK::QZAlertIndication alert(logger_, "VRK_SensorIndication", "root/qzx", 5);
    alert.setSummary("Temperature threshhold exceeded detected");
    alert.setEventCategory(23);
    alert.setEventSubCategory(3);
    alert.setProbableCause(65537);
    alert.setProbableCauseDescription("Temperature threshold exceeded detected");
    alert.setOtherEventCategory("held only");
    alert.setProviderVersion("9.9.9");
    alert.setTemperatureVariables(70, 75.5f);
    alert.setHWLogicalLocation("Slot 1");
    alert.setHWPhysicalLocation(" ");
    alert.setHWFirmwareVersion("2.10");
    alert.setHWManufacturer("QZX");
    alert.setHWSerialNumber("SN123");
    alert.setDeviceModel("P440ar");
    alert.setDeviceControllerLogicalLocation("Controller 0");
    std::vector<std::string> own = ownPropertiesOf(alert);
    ASSERT_GE(own.size(), 17u);
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 17),
              (std::vector<std::string>{
                  "Summary string Temperature threshhold exceeded detected",
                  "EventCategory uint32 23",
                  "ProbableCause uint16 1",
                  "ProbableCauseDescription string Temperature threshold exceeded detected",
                  "ProviderVersion string 03.10.00",
                  "EventSubCategory uint32 3",
                  "VariableNames string[] {UpperThresholdCritical,UpperThresholdFatal}",
                  "VariableTypes uint16[] {9,9}",
                  "VariableValues string[] {70,75.5}",
                  "HWLogicalLocation string[] {Slot 1}",
                  "HWPhysicalLocation string  ",
                  "HWFirmwareVersion string[] {2.10,}",
                  "HWManufacturer string QZX",
                  "HWSerialNumber string[] {SN123,}",
                  "DeviceModel string P440ar",
                  "DeviceControllerLogicalLocation string[] {Controller 0}",
                  "OSType uint16 39",
              }));

    // A later call replaces both thresholds; large and small values take the
    // stream's exponent form.
    alert.setTemperatureVariables(1234567, 0.00001f);
    EXPECT_EQ(find(ownPropertiesOf(alert), "VariableValues"), "VariableValues string[] {1.23457e+06,1e-05}");
    alert.setEventSubCategory(0);
    EXPECT_FALSE(find(ownPropertiesOf(alert), "EventSubCategory"));
}

TEST_F(QZAlertIndicationTest, AnUnfilledAlertOnANonBladeServer) {
    serverIs("standard");
    LogCapture capture;
    VRK::QZAlertIndication alert(logger_, "VRK_BaseServerIndication", "root/qzx", 2);
    std::vector<std::string> own = ownPropertiesOf(alert);
    EXPECT_EQ(own, (std::vector<std::string>{
                       "Summary string unknown",
                       "EventCategory uint32 0",
                       "ProbableCause uint16 0",
                       "ProbableCauseDescription string unknown",
                       "ProviderVersion string 03.10.00",
                       "OSType uint16 39",
                       "OSVersion string 5.0.0",
                       "SystemFirmwareVersion string[] {2015.12.27}",
                       "SystemSerialNumber string VRT0000001",
                       "SystemVirtualSerialNumber string[] {QZX5401ABC}",
                       "SystemProductID string QZP-36190-A",
                       "SystemModel string Genvera RX36 Mk9",
                       "SystemGUID string 8a9f2c10-4d3e-4b6a-9c21-5e7f00a1b2c3",
                       "SystemVirtualUUID string[] {30373139-3635-5a43-4a35-343031414243}",
                       "SolutionProductModel string Nubrix Gridmont v2.1.3",
                       "ImpactedDomain uint16 4",
                   }));
    EXPECT_TRUE(capture.contains("QZAlertIndication cxtor()", "VRKBaseServer:Sender"));
    EXPECT_TRUE(capture.contains("QZAlertIndication.addProperties()", "VRKBaseServer:Sender"));
}

TEST_F(QZAlertIndicationTest, ThePartitionableServerGivesItsOwnIdentity) {
    serverIs("partitionable");
    VRK::QZAlertIndication alert(logger_, "VRK_EthernetIndication", "root/qzx", 5);
    std::vector<std::string> own = ownPropertiesOf(alert);
    EXPECT_EQ(find(own, "SystemFirmwareVersion"), "SystemFirmwareVersion string[] {1917.03.14}");
    EXPECT_EQ(find(own, "SystemSerialNumber"), "SystemSerialNumber string QZXPX160001");
    EXPECT_EQ(find(own, "SystemModel"), "SystemModel string PX16 Partitionable Server");
    EXPECT_EQ(find(own, "SystemGUID"), "SystemGUID string 1f2e3d4c-5b6a-4978-8796-a5b4c3d2e1f0");
    // Its blade is no QV server.
    ASSERT_GE(own.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(own.end() - 4, own.end()),
              (std::vector<std::string>{"EnclosureName string PX16-ENC-01", "RackName string RACK-A07",
                                        "RackUUID string 6b1e0c2a-93d4-4f57-a8e1-2c3b4d5e6f70",
                                        "ImpactedDomain uint16 3"}));
}

TEST_F(QZAlertIndicationTest, BladesAddTheirEnclosureAndANonQVBladeNarrowsTheImpactedDomainForGood) {
    vrksim::store("blade", json{{"isBlade", true},
                                {"isQVServer", false},
                                {"enclosureName", "enc-7"},
                                {"rackName", "rack-2"},
                                {"rackUUID", "0a0b"}});
    VRK::QZAlertIndication alert(logger_, "VRK_FanIndication", "root/qzx", 2);
    std::vector<std::string> own = ownPropertiesOf(alert);
    ASSERT_GE(own.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(own.end() - 4, own.end()),
              (std::vector<std::string>{"EnclosureName string enc-7", "RackName string rack-2",
                                        "RackUUID string 0a0b", "ImpactedDomain uint16 3"}));

    vrksim::store("blade", json{{"isBlade", false}});
    own = ownPropertiesOf(alert);
    EXPECT_FALSE(find(own, "EnclosureName"));
    EXPECT_EQ(own.back(), "ImpactedDomain uint16 3");

    vrksim::store("blade", json{{"isBlade", true}, {"isQVServer", true}, {"enclosureName", "enc-8"}});
    VRK::QZAlertIndication qv(logger_, "VRK_FanIndication", "root/qzx", 2);
    failOnce("blade.getRackName");
    own = ownPropertiesOf(qv);
    EXPECT_EQ(find(own, "EnclosureName"), "EnclosureName string enc-8");
    EXPECT_FALSE(find(own, "RackName"));
    EXPECT_EQ(find(own, "RackUUID"), "RackUUID string ");
    EXPECT_EQ(own.back(), "ImpactedDomain uint16 4");
    EXPECT_EQ(vrksim::balance("blade.reader"), 0);
    EXPECT_EQ(vrksim::balance("blade.data"), 0);
}

TEST_F(QZAlertIndicationTest, WithoutAnEnclosureReaderTheFailureIsLoggedAndTheRestIsSent) {
    vrksim::store("blade", json{{"isBlade", true}, {"enclosureName", "enc-7"}});
    failOnce("blade.BladeMRAFactory");
    LogCapture capture;
    VRK::QZAlertIndication alert(logger_, "VRK_FanIndication", "root/qzx", 2);
    std::vector<std::string> own = ownPropertiesOf(alert);
    EXPECT_FALSE(find(own, "EnclosureName"));
    EXPECT_EQ(own.back(), "ImpactedDomain uint16 4");
    EXPECT_TRUE(find(own, "OSType"));
    ASSERT_EQ(capture.count("failed to _BladeMRA::getFirstData()"), 1u);
    for (const LogLine& l : capture.lines()) {
        if (l.text == "failed to _BladeMRA::getFirstData()") {
            EXPECT_EQ(l.level, Logger::Level::Error);
        }
    }

    failOnce("blade.getEnclosureData");
    own = ownPropertiesOf(alert);
    EXPECT_FALSE(find(own, "EnclosureName"));
    EXPECT_EQ(own.back(), "ImpactedDomain uint16 4");
}

TEST_F(QZAlertIndicationTest, NetworkAddressesComeFromTheEndpointUpCallInOrder) {
    broker_.script({{4096, "192.0.2.10", ""}, {1, "", ""}, {4097, "", "2001:db8::10"}, {4096, "", ""}});
    VRK::QZAlertIndication alert(logger_, "VRK_EthernetIndication", "root/qzx", 2);
    alert.setNetworkIPAddress(CmpiCpp::CmpiContext());
    EXPECT_EQ(broker_.upCalls(), 1);
    EXPECT_EQ(broker_.lastNameSpace(), "root/qzx");
    EXPECT_EQ(broker_.lastClassName(), "QZ_IPProtocolEndpoint");
    EXPECT_TRUE(broker_.lastAskedForAllProperties());
    EXPECT_EQ(find(ownPropertiesOf(alert), "NetworkAddresses"),
              "NetworkAddresses string[] {192.0.2.10,2001:db8::10,}");

    // Each call replaces the list.
    broker_.script({{4097, "", "2001:db8::20"}});
    alert.setNetworkIPAddress(CmpiCpp::CmpiContext());
    EXPECT_EQ(find(ownPropertiesOf(alert), "NetworkAddresses"), "NetworkAddresses string[] {2001:db8::20}");
}

TEST_F(QZAlertIndicationTest, AFailingUpCallLeavesNoAddressesAndIsLogged) {
    VRK::QZAlertIndication alert(logger_, "VRK_EthernetIndication", "root/qzx", 2);
    broker_.script({{4096, "192.0.2.10", ""}, {4096, "192.0.2.11", ""}}, CMPI_RC_ERR_FAILED, "provider gone");
    {
        LogCapture capture;
        alert.setNetworkIPAddress(CmpiCpp::CmpiContext());
        EXPECT_TRUE(capture.contains(
            "setNetworkIPAddress: caught CmpiStatus exception: CMPI_RC_ERR_FAILED (1): provider gone"))
            << capture.dump();
        EXPECT_FALSE(find(ownPropertiesOf(alert), "NetworkAddresses"));
    }
    broker_.script({{4096, "192.0.2.10", ""}});
    alert.setNetworkIPAddress(CmpiCpp::CmpiContext());
    broker_.failUpCall(CMPI_RC_ERR_NOT_SUPPORTED, "");
    LogCapture capture;
    alert.setNetworkIPAddress(CmpiCpp::CmpiContext());
    EXPECT_TRUE(
        capture.contains("setNetworkIPAddress: caught CmpiStatus exception: CMPI_RC_ERR_NOT_SUPPORTED (7)"))
        << capture.dump();
    EXPECT_FALSE(find(ownPropertiesOf(alert), "NetworkAddresses"));
}

TEST_F(QZAlertIndicationTest, AFilledAlertIsForwardedWithTheFirmwareDateItRead) {
    serverIs("partitionable");
    broker_.script({{4096, "192.0.2.10", ""}, {4097, "", "2001:db8::10"}});
    VRK::QZAlertIndication alert(logger_, "VRK_EthernetIndication", "root/qzx", 6);
    alert.setEventID("2");
    alert.setProviderName("QZ Ethernet");
    alert.setNetworkIPAddress(CmpiCpp::CmpiContext());
    alert.getInstance();
    EXPECT_EQ(alert.mp_event_gen(), 0);
    ASSERT_EQ(vrksim::callCount("YB_CLI_Exec"), 1u);
    EXPECT_NE(
        vrksim::calls("YB_CLI_Exec")[0].args.find(
            "--PNAM QZ_Ethernet --EID 2 --PVER 03.10.00 --OSTYP 39 --OSVER 5.0.0 --EVTTYP 2 --IMD 5 --SGUID 1F2E3D4C-5B6A-4978-8796-A5B4C3D2E1F0 --QZPHYL ffffffffffffffff --SFWVER 1917.03.14 --NWADD 192.0.2.10__2001:db8::10 --SNAM vmhost\n"),
        std::string::npos);
}

TEST_F(QZAlertIndicationTest, OnAStandardServerNothingIsForwarded) {
    serverIs("standard");
    VRK::QZAlertIndication alert(logger_, "VRK_BaseServerIndication", "root/qzx", 6);
    alert.setEventID("3");
    alert.setProviderName("QZ Test");
    alert.getInstance();
    LogCapture capture;
    EXPECT_EQ(alert.mp_event_gen(), 0);
    EXPECT_TRUE(capture.contains("not forwarded to YB since not a Tremond server"));
    EXPECT_EQ(vrksim::callCount("YB_CLI_Exec"), 0u);
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

}  // namespace
