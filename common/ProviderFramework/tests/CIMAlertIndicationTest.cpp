// The indication base and the CIM alert indication: sequence numbers, the
// object path and the thirteen properties with their CIM types.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CIMAlertIndication.h"
#include "IndicationTestBroker.h"
#include "LogCapture.h"
#include "Logger.h"
#include "SystemInfo.h"
#include "TestClock.h"

namespace {

class CIMAlertIndicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        VRK::sys::setHostNameOverride([] { return std::string("vmhost"); });
    }
    void TearDown() override { VRK::sys::setHostNameOverride(nullptr); }

    IndicationTestBroker broker_;
    StepClock clock_{1700000000, 1};
    Logger logger_{"VRKProcessor:Sender"};
};

TEST_F(CIMAlertIndicationTest, AnUnfilledAlertGivesItsDefaultsWithTheirTypes) {
    LogCapture capture;
    VRK::CIMAlertIndication alert(logger_, "VRK_CPUIndication", "root/qzx", 2);
    CmpiCpp::CmpiInstance instance = alert.getInstance();

    CmpiCpp::CmpiObjectPath path = instance.getPath();
    EXPECT_EQ(path.getNameSpace().str(), "root/qzx");
    EXPECT_EQ(path.getClassName().str(), "VRK_CPUIndication");
    EXPECT_EQ(path.getHost(), "vmhost");
    EXPECT_EQ(path.getKeyCount(), 0u);

    const std::string id = std::to_string(alert.getId());
    EXPECT_EQ(describeProperties(instance), (std::vector<std::string>{
                                                "IndicationIdentifier string VRK:VRK_CPUIndication:" + id,
                                                "PerceivedSeverity uint16 2",
                                                "IndicationTime datetime 20231114221320.000000+000",
                                                "Description string unknown",
                                                "EventID string 0",
                                                "EventTime datetime 20231114221321.000000+000",
                                                "AlertType uint16 1",
                                                "ProviderName string unknown",
                                                "RecommendedActions string[] {none}",
                                                "SystemName string vmhost",
                                                "SystemCreationClassName string unknown",
                                                "AlertingManagedElement string ",
                                                "AlertingElementFormat uint16 0",
                                            }));

    std::vector<std::string> texts;
    for (const LogLine& l : capture.lines()) {
        if (l.source == "VRKProcessor:Sender") texts.push_back(l.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"CIMIndication cxtor()", "CIMAlertIndication cxtor()",
                                               "CIMIndication.addProperties()",
                                               "CIMAlertIndication.addProperties()"}));
}

TEST_F(CIMAlertIndicationTest, SettersFillTheAlertAndNumbersAreSentAsTheirLow16Bits) {
    VRK::CIMAlertIndication alert(logger_, "VRK_FanIndication", "root/qzx", -1);
    alert.setDescription("A fan has failed. Fan 3");
    alert.setEventID("3");
    alert.setAlertType(65541);
    alert.setProviderName("DU Davuvor");
    alert.setRecommendedActions("Please check the failed fan and replace if necessary.");
    alert.setSystemCreationClassName("VRK_ComputerSystem");
    alert.setAlertingManagedElement("root/qzx:VRK_Fan.DeviceID=\"3\"");
    alert.setAlertingElementFormat(65538);
    std::vector<std::string> p = describeProperties(alert.getInstance());
    ASSERT_EQ(p.size(), 13u);
    EXPECT_EQ(p[1], "PerceivedSeverity uint16 65535");
    EXPECT_EQ(p[3], "Description string A fan has failed. Fan 3");
    EXPECT_EQ(p[4], "EventID string 3");
    EXPECT_EQ(p[6], "AlertType uint16 5");
    EXPECT_EQ(p[7], "ProviderName string DU Davuvor");
    EXPECT_EQ(p[8], "RecommendedActions string[] {Please check the failed fan and replace if necessary.}");
    EXPECT_EQ(p[10], "SystemCreationClassName string VRK_ComputerSystem");
    EXPECT_EQ(p[11], "AlertingManagedElement string root/qzx:VRK_Fan.DeviceID=\"3\"");
    EXPECT_EQ(p[12], "AlertingElementFormat uint16 2");
}

TEST_F(CIMAlertIndicationTest, EveryConstructionTakesTheNextNumberAndEachInstanceReadsTheClockAnew) {
    VRK::CIMAlertIndication first(logger_, "VRK_CPUIndication", "root/qzx", 2);
    { VRK::CIMAlertIndication unsent(logger_, "VRK_FanIndication", "root/qzx", 2); }
    VRK::CIMAlertIndication third(logger_, "VRK_MemoryIndication", "root/qzx", 2);
    EXPECT_EQ(third.getId(), first.getId() + 2);

    clock_.set(1700000000, 0);
    std::vector<std::string> a = describeProperties(third.getInstance());
    clock_.set(1700000100, 0);
    std::vector<std::string> b = describeProperties(third.getInstance());
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[0], "IndicationIdentifier string VRK:VRK_MemoryIndication:" + std::to_string(third.getId()));
    EXPECT_EQ(a[2], "IndicationTime datetime 20231114221320.000000+000");
    EXPECT_EQ(a[5], "EventTime datetime 20231114221320.000000+000");
    EXPECT_EQ(b[2], "IndicationTime datetime 20231114221500.000000+000");
    EXPECT_EQ(b[5], "EventTime datetime 20231114221500.000000+000");
}

TEST_F(CIMAlertIndicationTest, AnUnreadableHostNameIsNamedSo) {
    VRK::sys::setHostNameOverride([]() -> std::optional<std::string> { return std::nullopt; });
    VRK::CIMAlertIndication alert(logger_, "VRK_CPUIndication", "root/qzx", 2);
    CmpiCpp::CmpiInstance instance = alert.getInstance();
    EXPECT_EQ(instance.getPath().getHost(), "Host Name Not Defined!");
    EXPECT_EQ(describeProperties(instance)[9], "SystemName string Host Name Not Defined!");
}

}  // namespace
