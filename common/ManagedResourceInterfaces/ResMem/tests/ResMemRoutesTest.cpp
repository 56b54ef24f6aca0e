// Route selection at start-up: the ROM call device, the management
// processor, both or neither, and what each leaves in the flags.
#include "ResMemFixtures.h"

using namespace restest;

namespace {

class Routes : public ResMemTest {
protected:
    Table table() const {
        Table t;
        t.arrays.push_back(memoryArray(0x1000, 3, 2));
        Dimm d;
        t.dimms.push_back(d);
        return t;
    }
    void driverLoaded(bool loaded) const {
        memory({{"romDriver", loaded}, {"activeMode", 1}, {"modules", {{"1/1", module()}}}});
    }
};

}  // namespace

TEST_F(Routes, RomOnly) {
    writeTable(server, table());
    driverLoaded(true);
    ResMemory& m = start();
    EXPECT_EQ(m.memoryInterface, 1);
    EXPECT_EQ(m.romPath, 1);
    EXPECT_EQ(m.managementProcessor, 0);
    EXPECT_EQ(m.productFamily, "RackServer");
    EXPECT_TRUE(log.contains("ResMemory MRI: initQRV() succeeded!"));
    EXPECT_FALSE(log.contains("IQRVSupported() succeeded"));
    EXPECT_TRUE(m.IsEventThreadRunning());
    EXPECT_GT(romsim::callCount(qrv::MODULE_DATA), 0u);
}

TEST_F(Routes, ManagementProcessorOnlyReadsTheFeatureVariable) {
    struct Case {
        const char* name;
        const char* variable;  // ZKHIQRV, null for none
        uint32_t eccActive, spareRankSupported, activeMode;
    } cases[] = {
        // bytes 2 (active) 0x01, 4 (supported) 0x02, 6 (configured) 0x01
        {"with the variable", "0000010002000100", 1, 1, 1},
        // without it no mode is active, none supported
        {"without the variable", nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = table();
        t.romRecord = false;
        t.feature = 1;
        writeTable(server, t);
        driverLoaded(false);
        if (c.variable)
            vrksim::set("bmc.romvars", {{"ZKHIQRV", c.variable}});
        else
            vrksim::set("bmc.romvars", json::object());
        ResMemory& m = start();
        EXPECT_EQ(m.memoryInterface, 1);
        EXPECT_EQ(m.managementProcessor, 1);
        const _RESMEM_CONFIG r = config(m);
        EXPECT_EQ(r.advancedEccActive, c.eccActive);
        EXPECT_EQ(r.advancedEccConfigured, c.eccActive);
        EXPECT_EQ(r.spareRankSupported, c.spareRankSupported);
        EXPECT_EQ(r.onlineSpareSupported, 0u);
        EXPECT_EQ(romsim::callCount(qrv::MODULE_DATA), 0u);  // nothing through the device
        EXPECT_FALSE(vrksim::calls("SMIFMRI::getResponse").empty());
        mem.reset();
        vrksim::clearCalls();
    }
}

TEST_F(Routes, BothRoutesTheManagementProcessorWins) {
    Table t = table();
    t.feature = 1;
    writeTable(server, t);
    driverLoaded(true);
    ResMemory& m = start();
    EXPECT_TRUE(log.contains("ResMemory MRI: initQRV() succeeded!"));
    EXPECT_TRUE(log.contains("ResMemory MRI: IQRVSupported() succeeded!"));
    EXPECT_EQ(m.managementProcessor, 1);
    EXPECT_EQ(m.memoryInterface, 1);
    EXPECT_EQ(m.romPath, 1);
}

TEST_F(Routes, NoRouteStartsNothing) {
    struct Case {
        const char* name;
        bool romRecord;
        int feature;
        bool driver;
    } cases[] = {
        {"neither record", false, -1, true},
        {"a ROM record but no driver", true, -1, false},
        {"iQRV byte 0x02", false, 0x02, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = table();
        t.romRecord = c.romRecord;
        t.feature = c.feature;
        writeTable(server, t);
        driverLoaded(c.driver);
        log.clear();
        ResMemory& m = start();
        EXPECT_TRUE(log.contains("ResMemory MRI: initQRV() failed!"));
        EXPECT_EQ(m.memoryInterface, 0);
        EXPECT_EQ(m.romPath, 0);
        EXPECT_EQ(m.managementProcessor, 0);
        EXPECT_EQ(m.productFamily, "RackServer");  // SMBIOS was read
        EXPECT_FALSE(m.IsEventThreadRunning());
        _RESMEM_STATUS s;
        EXPECT_EQ(m.MemoryGeneric(s), 0);
        EXPECT_EQ(m.MemoryEventOccured(), 0);
        EXPECT_EQ(m.CountSMBIOSRecordsByType(17), 1);  // the lookups still work
        mem.reset();
        EXPECT_TRUE(log.contains("Memory Event Thread is not running, does not need to be stopped"));
    }
}

TEST_F(Routes, UnreadableSmbiosLeavesEverythingEmpty) {
    server.write("vmfs/devices/char/mem/smbios", "not an SMBIOS table");
    driverLoaded(true);
    ResMemory& m = start();
    EXPECT_EQ(m.smbiosRead, 0);
    EXPECT_EQ(m.memoryInterface, 0);
    EXPECT_EQ(m.productFamily, "");
    EXPECT_EQ(m.CountSMBIOSRecordsByType(17), 0);
    EXPECT_EQ(romsim::calls().size(), 0u);
}

TEST_F(Routes, DeviceOpenRetriesOnce) {
    writeTable(server, table());
    driverLoaded(true);
    vrksim::setFault("rom.open[/dev/qzxqrv]", vrksim::Fault{vrksim::Fault::Mode::Once, 0, -1, ENOENT, {}});
    ResMemory& m = start();
    EXPECT_TRUE(log.contains("QRV Kernel Module is not loaded"));
    EXPECT_TRUE(log.contains("QRV Kernel Module is loaded by the MRI"));
    EXPECT_EQ(m.romPath, 1);
}

// Without a simulated server the device is the real path, which this
// machine does not have: two failed opens, and nothing to close.
TEST(RoutesOnTheRealSystem, MissingDevice) {
    LogCapture log;
    Logger logger("ResMemTest");
    Table t;
    t.arrays.push_back(memoryArray(0x1000, 3, 1));
    t.dimms.push_back(Dimm{});
    const std::vector<uint8_t> img = image(t);
    ASSERT_FALSE(VRK::sys::deviceExists(qrv::DevicePath));
    {
        ResMemory m(logger, img);
        EXPECT_EQ(m.romPath, 0);
        _CMN_REGISTERS r{};
        r.eax = qrv::QUERY_MODE;
        r.ebx = 0x1234;
        EXPECT_EQ(m.QRVRequest(&r), 0);  // a closed device fails and says so by carry
        EXPECT_EQ(r.eflags & qrv::Carry, qrv::Carry);
        EXPECT_EQ(r.ebx, 0x1234u);
    }
    EXPECT_EQ(log.count("QRV Kernel Module is not loaded"), 1u);
    EXPECT_EQ(log.count("QRV Kernel Module could not be loaded by MRI"), 1u);
    EXPECT_TRUE(log.contains("dxtor() unloading Memory MRI complete"));
}
