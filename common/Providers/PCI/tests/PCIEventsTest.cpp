// The PCI plug-in's worker and event sender: the heart beat is tried only
// with indications enabled and the flag file present at start, finds no
// catalogue record and delivers nothing; "PerformWork" always returns 0.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PCISession.h"
#include "VRKUtil.h"
#include "VRK_PCIIndication.h"

using namespace pcitest;

TEST(PCIEvents, HeartBeatIsTriedButNeverDelivered) {
    struct Case {
        bool flag, enabled;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("flag ") + (c.flag ? "present" : "absent") + ", indications " +
                     (c.enabled ? "enabled" : "disabled"));
        PCISession s;
        if (c.flag) s.createFlagFile("/tmp/VRK.heartbeats");
        s.names("VRK_PCIDevice");  // the provider starts and reads the flag file
        if (c.enabled) s.enableIndications();
        LogCapture log;
        for (int poll = 0; poll < 2; ++poll) EXPECT_EQ(s.performWork(), 0u);
        EXPECT_EQ(log.count("::_backgroundWorker", "VRKPCI"), 2u);
        const std::size_t tries = c.flag && c.enabled ? 2 : 0;
        EXPECT_EQ(log.count("Creating PCIIndication object"), tries);
        EXPECT_EQ(log.count("Done creating PCIIndication object"), tries);
        EXPECT_EQ(log.count("Creating PCI Indication DB", "VRKPCI:VRK_PCIIndication"), tries);
        EXPECT_EQ(log.count("making empty DB for unrecognized provider name VRK_PCIIndication"), tries);
        EXPECT_EQ(log.count("No DB record for EventID: 100", "VRKPCI:VRK_PCIIndication"), tries);
        EXPECT_EQ(log.count("Send pci indication"), 0u);
        EXPECT_TRUE(s.indications("VRK_PCIIndication").empty());
        EXPECT_EQ(s.host().indicationCount(), 0u);
    }
}

TEST(PCIEvents, FlagFileCountsOnlyAtStart) {
    PCISession s;
    s.names("VRK_PCIDevice");
    s.enableIndications();
    s.createFlagFile("/tmp/VRK.heartbeats");
    LogCapture log;
    EXPECT_EQ(s.performWork(), 0u);
    EXPECT_FALSE(log.contains("Creating PCIIndication object"));
}

// What the sender does for an event the catalogue holds: only the
// placeholder record (event 0) exists for the class, so it stands in.
TEST(PCIEvents, SenderWithARecordDeliversToItsNamespace) {
    PCISession s;
    s.names("VRK_PCIDevice");
    s.enableIndications();
    LogCapture log;
    {
        Logger logger("VRKPCI");
        VRK::VRK_PCIIndication sender(logger, "root/qzx");
        EXPECT_TRUE(log.contains("cxtor", "VRKPCI:VRK_PCIIndication"));
        CmpiCpp::CmpiContext context;
        sender.sendIndication(0, "//host/root/qzx:VRK_PCISlot.Tag=\"x\"", "slot 2", context);
    }
    EXPECT_TRUE(log.contains("dxtor", "VRKPCI:VRK_PCIIndication"));
    EXPECT_TRUE(log.contains("Send pci indication: 0"));
    const auto sent = s.indications("VRK_PCIIndication");
    ASSERT_EQ(sent.size(), 1u) << log.dump();
    EXPECT_EQ(sent[0].ns, "root/qzx");
    const CmpiCpp::CmpiInstance i(sent[0].instance.get());
    // The record's description (empty here), then the detail in brackets.
    EXPECT_EQ(i.getProperty("Description").str(), "(slot 2)");
    EXPECT_EQ(i.getProperty("AlertingManagedElement").str(), "//host/root/qzx:VRK_PCISlot.Tag=\"x\"");
    EXPECT_EQ(i.getProperty("AlertingElementFormat").str(), "2");
    EXPECT_EQ(i.getProperty("SystemCreationClassName").str(), "VRK_ComputerSystem");
}
