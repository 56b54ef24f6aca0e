// What ResMemory asks of the ROM call device, the BMC and the management
// processor: SPD reads, the mirror-group fall-back, the memory requests.
#include "IQRVRequests.h"
#include "ResMemFixtures.h"

using namespace restest;

namespace {

// Checks ResMemory from the outside, by the requests it sends and the records it hands out
// afterwards. A test writes an SMBIOS table, describes the simulated memory, sets faults where
// needed and calls start(), which runs the whole start-up; the simulators log each request, and
// the helpers here filter that log. Table, memory and start-up faults therefore have to be in
// place before start(), and a test interested in later requests clears the log first. Tests with
// several cases reset the object between them.
class Calls : public ResMemTest {
protected:
    // Two DIMMs on board 1 and one on board 2 of the board layout.
    void boardLayout(const json& modules) const {
        Table t;
        t.arrays = {memoryArray(0x1000, 4, 2), memoryArray(0x1001, 4, 2)};
        Dimm a, b, c;
        a.board = 1, a.dimm = 1, a.processorByte = false;
        b.board = 1, b.dimm = 2, b.processorByte = false, b.handle = 0x1101;
        c.board = 2, c.dimm = 1, c.processorByte = false, c.handle = 0x1102;
        t.dimms = {a, b, c};
        writeTable(server, t);
        // Modules are keyed "board/DIMM". A key left out still has its DIMM record in the table,
        // but the ROM has no module data for it.
        memory({{"romDriver", true},
                {"activeMode", 1},
                {"boards", {{"1", {{"status", 0}}}, {"2", {{"status", 0}}}}},
                {"modules", modules}});
    }

    std::vector<romsim::RomCall> callsOf(uint16_t ax) const {
        std::vector<romsim::RomCall> out;
        // The order of the calls is kept, as the tests index into the result.
        for (const romsim::RomCall& c : romsim::calls())
            if (c.ax == ax) out.push_back(c);
        return out;
    }

    // The BMC SPD commands sent for (entry, dimm), by offset.
    std::vector<int> spdOffsets(int entry, int dimm) const {
        std::vector<int> offsets;
        // The length is tested first, so the byte indexes stay inside the message. Byte 5 is the
        // offset collected.
        for (const vrksim::Call& c : vrksim::calls("BMC_CmdRsp"))
            if (c.bytes.size() == 7 && c.bytes[0] == 0xD8 && c.bytes[3] == entry && c.bytes[4] == dimm)
                offsets.push_back(c.bytes[5]);
        return offsets;
    }
};

}  // namespace

TEST_F(Calls, RomSpdReadsOneByteAtATime) {
    boardLayout({{"1/1", module(spdImage(1))}, {"1/2", module(spdImage(2))}, {"2/1", module(spdImage(3))}});
    ResMemory& m = start();
    const auto reads = callsOf(qrv::READ_SPD_BYTE);
    ASSERT_EQ(reads.size(), 3u * 256u);
    // Whole DIMMs are read one after another: calls 0 to 255 are DIMM 1/1, 256 to 511 are 1/2, and
    // from 512 on board 2. The offset starts again at 0 for each DIMM, hence i % 256.
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].upperEbx, i % 256) << i;
        EXPECT_EQ(reads[i].bl, i < 512 ? 1 : 2) << i;
    }
    EXPECT_GE(clock.shortSleeps(), 3u * 256u);  // a pause after every byte
    _RESMEM_DIMM_CONFIG d;
    ASSERT_EQ(m.MemoryGeneric(d, 2, 1), 1);
    EXPECT_EQ(d.spdValid, 1u);
    EXPECT_EQ(d.spd[10], 13);
}

TEST_F(Calls, RomSpdReadStopsAtAFailingByte) {
    boardLayout({{"1/1", module(spdImage(1))}});
    // Offset 100 fails on every try. The total of 101 calls below thus also shows that the byte is
    // not retried and that the two DIMMs without module data get no SPD reads.
    vrksim::setFault("rom.spd[100]", vrksim::Fault{vrksim::Fault::Mode::Always, 0, 0, 0, {}});
    ResMemory& m = start();
    _RESMEM_DIMM_CONFIG d;
    ASSERT_EQ(m.MemoryGeneric(d, 1, 1), 1);
    EXPECT_EQ(d.spdValid, 0u);
    EXPECT_EQ(callsOf(qrv::READ_SPD_BYTE).size(), 101u);  // offsets 0 to 100 for DIMM 1/1
}

TEST_F(Calls, BmcSpdReadsUpperHalfDuringARuntimeError) {
    twoDimms(module(spdImage(1)), module(spdImage(2)));
    // Three error counts in turn: the first is used up during start-up, the second by the first
    // poll, and the 5 by the second poll, where the rise counts as an event.
    bmcSensor(true, {0, 0, 5});
    ResMemory& m = start();
    std::vector<int> all;
    // One command covers 8 bytes, so a full image takes 32 commands, the last at offset 248.
    for (int o = 0; o <= 248; o += 8) all.push_back(o);
    EXPECT_EQ(spdOffsets(1, 1), all);
    EXPECT_EQ(spdOffsets(1, 2), all);

    // Start-up reads are dropped from the log here, so what follows comes from the polls alone.
    vrksim::clearCalls();
    json doc = *vrksim::memory::document();
    doc["modules"]["1/2"]["state"] = 1;  // degraded
    memory(doc);
    ASSERT_TRUE(clock.poll());  // the count is still 0: no event
    EXPECT_TRUE(spdOffsets(1, 2).empty());
    ASSERT_TRUE(clock.poll());  // 5: the runtime error
    // During the runtime error only bytes 128 to 255 are fetched, 16 commands instead of 32.
    std::vector<int> upper;
    for (int o = 128; o <= 248; o += 8) upper.push_back(o);
    EXPECT_EQ(spdOffsets(1, 2), upper);
    EXPECT_TRUE(spdOffsets(1, 1).empty());  // a good module is not read again
    EXPECT_TRUE(log.contains("AMGetDimmSPDData() returns 1."));
    EXPECT_EQ(m.eventCounter(), 1);
}

TEST_F(Calls, BmcSpdFailureLeavesTheImageInvalid) {
    oneDimm(module(spdImage(1)));
    bmcSensor(true);
    // The failing command ends the read: 64 / 8 + 1 = 9 commands are sent, that one included. The
    // configuration record is still handed out, with spdValid 0.
    vrksim::setFault("bmc.BMC_CmdRsp[64]", vrksim::Fault{vrksim::Fault::Mode::Always, 0, 9, 0, {}});
    ResMemory& m = start();
    _RESMEM_DIMM_CONFIG d;
    ASSERT_EQ(m.MemoryGeneric(d, 1, 1), 1);
    EXPECT_EQ(d.spdValid, 0u);
    EXPECT_EQ(spdOffsets(1, 1).size(), 9u);  // 0 to 64
}

TEST_F(Calls, MirrorPartnerFromTheResiliencyGroups) {
    // Bit n-1 of a mask stands for board n: 0x03 pairs boards 1 and 2, 0x0C boards 3 and 4. A
    // partner of 0 means the board is not in the groups looked at; 0xFF comes from no groups at
    // all or from one mask of all boards. The last member counts the single-group calls expected.
    struct Case {
        const char* name;
        json groups;
        const char* fault;  // a fault point, or null
        unsigned char board, partner;
        std::size_t calls218;
    } cases[] = {
        {"four masks", json::array({"0x03", "0x0C"}), nullptr, 2, 1, 0},
        {"no mirror groups", json::array(), nullptr, 2, 0xFF, 0},
        {"board in no group", json::array({"0x03"}), nullptr, 4, 0, 0},
        // the search ends at the first group the ROM echoes, board in it or not
        {"0x0214 fails: group search", json::array({"0x03", "0x0C"}), "rom.carry[0x0214]", 2, 1, 1},
        {"0x0214 fails: board not in the first group", json::array({"0x03", "0x0C"}), "rom.carry[0x0214]", 4,
         0, 1},
        {"0x0214 fails, the ROM echoes another group", json::array({"0x03", "0x0C"}),
         "rom.carry[0x0214]+echo", 4, 0, 2},
        {"0x0214 fails, group of all boards", json::array({"0xFFFFFFFF"}), "rom.carry[0x0214]", 1, 0xFF, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boardLayout({});
        json doc = *vrksim::memory::document();
        doc["mirrorGroups"] = c.groups;
        memory(doc);
        ResMemory& m = start();
        vrksim::clearFaults();
        // The text in `fault` is not passed on: a non-null value sets the 0x0214 fault, and "echo"
        // inside it adds the second one. Both are set after start(), so start-up itself meets a
        // working ROM.
        if (c.fault) {
            vrksim::setFault("rom.carry[0x0214]", vrksim::Fault{});
            if (std::string(c.fault).find("echo") != std::string::npos)
                vrksim::setFault("rom.echoGroup", vrksim::Fault{vrksim::Fault::Mode::Always, 0, 7, 0, {}});
        }
        // Without this, calls[0] would be a start-up request and not the first one of
        // FindBoardMirror().
        romsim::clearCalls();
        EXPECT_EQ(m.FindBoardMirror(c.board), c.partner);
        const auto calls = romsim::calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].ax, qrv::RESILIENCY_GROUPS);
        const auto searched = callsOf(qrv::RESILIENCY_GROUP);
        ASSERT_EQ(searched.size(), c.calls218);
        // The search asks for groups by number, starting at 1.
        for (std::size_t i = 0; i < searched.size(); ++i) EXPECT_EQ(searched[i].bl, i + 1);
        if (c.calls218) {
            EXPECT_TRUE(log.contains("QRV 214 failed."));
        }
        vrksim::clearFaults();
        mem.reset();
    }
}

TEST_F(Calls, ManagementProcessorRequestsPerLayout) {
    struct Case {
        const char* name;
        int board, processor;  // of the one 202 record
        uint32_t at72, at80;
    } cases[] = {
        {"board layout", 1, -1, 0xFFFFFFFFu, 1},
        {"DIMMs on processors", 0xFF, 2, 2, 0},
        {"boards on processors", 3, 1, 3, 0},
        {"boards without processors", 3, 0xFF, 0xFFFFFFFFu, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.romRecord = false;
        t.feature = 1;
        t.arrays = {memoryArray(0x1000, 4, 6)};
        Dimm d;
        d.board = static_cast<uint8_t>(c.board);
        d.processorByte = c.processor >= 0;
        d.processor = static_cast<uint8_t>(c.processor);
        d.dimm = 5;
        t.dimms = {d};
        writeTable(server, t);
        // The simulated module must sit under the number the request carries: the word at 72, or
        // the one at 80 when 72 is all ones. Board 3 on processor 1 is "3/5", the board number and
        // not the processor's.
        memory({{"modules", {{std::to_string(c.at72 == 0xFFFFFFFFu ? c.at80 : c.at72) + "/5", module()}}}});
        bmcSensor(c.processor >= 0);
        vrksim::clearCalls();
        ResMemory& m = start();
        std::size_t modules = 0;
        for (const vrksim::Call& call : vrksim::calls("SMIFMRI::getResponse")) {
            const unsigned char* b = call.bytes.data();
            // This stops the test on a short request, before the words up to offset 36 are read
            // from it.
            ASSERT_GE(call.bytes.size(), iqrv::SubsystemRequestLength);
            EXPECT_EQ(iqrv::get(b, 8), iqrv::Signature);
            EXPECT_EQ(iqrv::get(b, 16) + iqrv::get(b, 24) + iqrv::get(b, 36), 3u);
            const uint32_t function = iqrv::get(b, 28);
            if (function == iqrv::SUBSYSTEM_STATUS) {
                EXPECT_EQ(call.bytes.size(), iqrv::SubsystemRequestLength);
            } else if (function == iqrv::BOARD_STATUS) {
                EXPECT_EQ(call.bytes.size(), iqrv::BoardRequestLength);
                EXPECT_EQ(iqrv::get(b, 48), 0xFFFFFFFFu);
                EXPECT_EQ(iqrv::get(b, 72), 0u);
            } else {
                ASSERT_EQ(function, iqrv::MODULE_DATA);
                ASSERT_EQ(call.bytes.size(), iqrv::ModuleRequestLength);
                // The AND is all ones only if each of the three words is.
                EXPECT_EQ(iqrv::get(b, 48) & iqrv::get(b, 56) & iqrv::get(b, 64), 0xFFFFFFFFu);
                // (empty DIMM entries, of other entries too, are asked for as DIMM 0)
                if (iqrv::get(b, 88) != 5u) continue;
                EXPECT_EQ(iqrv::get(b, 72), c.at72);
                EXPECT_EQ(iqrv::get(b, 80), c.at80);
                ++modules;
            }
        }
        EXPECT_GE(modules, 2u);  // gathering, status and capacities
        const _RESMEM_STATUS s = status(m);
        EXPECT_EQ(s.installedMB, 8192u);
        mem.reset();
    }
}

TEST_F(Calls, ZeroedCheckWordFailsTheRequest) {
    Table t;
    // With no ROM record the management processor is the sole route, so a rejected reply cannot be
    // covered by an answer from the ROM device.
    t.romRecord = false;
    t.feature = 1;
    t.arrays = {memoryArray(0x1000, 3, 1)};
    t.dimms = {Dimm{}};
    writeTable(server, t);
    bmcSensor(true);
    for (int check : {16, 24, 48}) {
        SCOPED_TRACE(check);
        memory({{"subsystemStatus", 2}, {"mpBadCheckField", check}, {"modules", {{"1/1", module()}}}});
        ResMemory& m = start();
        // 77 is a marker: a failed request must leave the caller's variable alone.
        unsigned raw = 77;
        EXPECT_EQ(m.MemoryiQRVGetSubsystemStatus(&raw), 0);
        EXPECT_EQ(raw, 77u);
        _MODULEDATA md{};
        EXPECT_EQ(m.MemoryiQRVGetModuleData(&md, 1, 1, 1), 0);
        _RESMEM_DIMM_CONFIG d;
        ASSERT_EQ(m.MemoryGeneric(d, 1, 1), 1);
        EXPECT_EQ(d.present, 0u);  // never confirmed
        EXPECT_EQ(status(m).condition, 0u);
        mem.reset();
    }
    // Here the failure comes earlier: the management processor cannot be opened, so there is no
    // reply to check.
    vrksim::setFault("mp.openMP", vrksim::Fault{});
    memory({{"subsystemStatus", 2}, {"modules", {{"1/1", module()}}}});
    ResMemory& m = start();
    unsigned raw = 0;
    EXPECT_EQ(m.MemoryiQRVGetSubsystemStatus(&raw), 0);
}

TEST_F(Calls, RomFailuresPerFunction) {
    boardLayout({{"1/1", module()}, {"1/2", module()}, {"2/1", module()}});
    struct Case {
        const char* fault;
        uint16_t ax;
    } cases[] = {{"rom.ioctl[0x0209]", qrv::CAPABILITIES}, {"rom.carry[0x0201]", qrv::QUERY_MODE}};
    // The supported modes come from one ROM call and the active mode from another, so each failure
    // may clear only its own half: without capabilities advanced ECC is still active, and without
    // the mode query it is still supported. The two faults also differ in kind, a failing ioctl
    // and a carry flag set by the ROM.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        vrksim::setFault(c.fault, vrksim::Fault{});
        ResMemory& m = start();
        const _RESMEM_CONFIG cfg = config(m);
        if (c.ax == qrv::CAPABILITIES) {
            EXPECT_EQ(cfg.advancedEccSupported, 0u);  // nothing set when the call fails
            EXPECT_EQ(cfg.advancedEccActive, 1u);
        } else {
            unsigned mode = 42;
            EXPECT_EQ(m.MemoryQRVQuery(&mode), 0);
            EXPECT_EQ(mode, 42u);
            EXPECT_EQ(cfg.advancedEccActive, 0u);
            EXPECT_EQ(cfg.advancedEccSupported, 1u);
        }
        // The records still carry what was gathered.
        _RESMEM_DIMM_CONFIG d;
        ASSERT_EQ(m.MemoryGeneric(d, 1, 2), 1);
        EXPECT_EQ(d.present, 1u);
        vrksim::clearFaults();
        mem.reset();
    }
}
