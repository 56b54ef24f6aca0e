// The simulated memory subsystem as the three routes see it: the ROM call
// device, the management processor's memory requests and the BMC's SPD
// command all answer from sim/memory.json.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "Devices.h"
#include "Hex.h"
#include "QRVRegisters.h"
#include "RomSim.h"
#include "SMIFCommands.h"
#include "SMIFMRI.h"
#include "SimMemory.h"
#include "SimState.h"
#include "TempServer.h"
#include "vorbmc.h"

using vrksim::json;

namespace {

std::vector<unsigned char> spd(unsigned char seed) {
    std::vector<unsigned char> s(256);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<unsigned char>(i ^ seed);
    return s;
}

class SimulatedMemory : public ::testing::Test {
protected:
    SimulatedMemory() {
        vrksim::store("memory",
                      {{"romDriver", true},
                       {"activeMode", 7},
                       {"configuredMode", 23},
                       {"capabilities", "0x41"},
                       {"subsystemStatus", 3},
                       {"boards", {{"2", {{"status", 4}, {"flags", {1, 0, 1, 0}}, {"mirrorGroup", 7}}}}},
                       {"mirrorGroups", {"0x03", "0x0C"}},
                       {"modules",
                        {{"2/5",
                          {{"present", 1},
                           {"state", 2},
                           {"usage", 1},
                           {"spare", 1},
                           {"info", {11, 0x1C, 13}},
                           {"spd", vrksim::toHex(spd(0x5A))}}},
                         {"1/1", {{"present", 1}, {"spd", "@shared"}}}}},
                       {"spdImages", {{"shared", vrksim::toHex(spd(0x11))}}},
                       {"events", json::array()}});
        romsim::clearCalls();
    }
    ~SimulatedMemory() override {
        if (fd >= 0) VRK::sys::closeDevice(fd);
    }
    _CMN_REGISTERS call(uint16_t ax, uint32_t ebx = 0) {
        if (fd < 0) fd = VRK::sys::openDevice(qrv::DevicePath, O_RDWR);
        EXPECT_GE(fd, 0);
        _CMN_REGISTERS r{};
        r.eax = ax;
        r.ebx = ebx;
        lastResult = VRK::sys::ioctlDevice(fd, qrv::IoctlRequest, &r);
        return r;
    }
    static void put(std::vector<unsigned char>& b, std::size_t offset, uint32_t v) {
        std::memcpy(b.data() + offset, &v, 4);
    }
    static uint32_t at(const unsigned char* b, std::size_t offset) {
        uint32_t v;
        std::memcpy(&v, b + offset, 4);
        return v;
    }
    static std::vector<unsigned char> memoryRequest(std::size_t length, uint32_t function, uint32_t proc,
                                                    uint32_t board, uint32_t dimm) {
        std::vector<unsigned char> r(length, 0);
        put(r, 8, smif::MEMORY_SIGNATURE);
        put(r, 16, 1);
        put(r, 24, 1);
        put(r, 28, function);
        put(r, 36, 1);
        if (length > 52) {
            for (std::size_t o : {48, 56, 64}) put(r, o, 0xFFFFFFFF);
            put(r, 72, proc);
            put(r, 80, board);
            if (length > 112) put(r, 88, dimm);
        }
        return r;
    }

    vrksim::TempServer server;
    Logger logger{"test"};
    int fd = -1;
    int lastResult = 0;
};

}  // namespace

TEST_F(SimulatedMemory, RomCallsAnswerFromTheModel) {
    EXPECT_EQ(VRK::sys::nodeKind(qrv::DevicePath), VRK::sys::NodeKind::Character);
    EXPECT_EQ(call(qrv::QUERY_MODE).eax, 7u);
    EXPECT_EQ(call(qrv::CONFIGURED_MODE).eax, 23u);
    EXPECT_EQ(call(qrv::CAPABILITIES).eax, 0x41u);
    EXPECT_EQ(call(qrv::SUBSYSTEM_STATUS).eax, 3u);
    _CMN_REGISTERS b = call(qrv::BOARD_STATUS, 2);
    EXPECT_EQ(b.eax, 4u);
    EXPECT_EQ(b.ebx & 0xF, 0x5u);
    EXPECT_EQ(call(qrv::BOARD_STATUS, 3).eax, 2u);  // not described: not installed
    _CMN_REGISTERS m = call(qrv::MODULE_DATA, 2 | 5 << 8);
    EXPECT_EQ(m.eax, 0x01u | 0x04u | 0x08u | 0x10u);
    EXPECT_EQ(m.ebx, 11u | 0xCu << 8 | 13u << 16);
    _CMN_REGISTERS s = call(qrv::READ_SPD_BYTE, 2 | 5 << 8 | 200u << 16);
    EXPECT_EQ(s.eax, 0u);
    EXPECT_EQ(s.ebx & 0xFF, 200u ^ 0x5A);
    EXPECT_EQ(call(qrv::READ_SPD_BYTE, 1 | 1 << 8 | 3u << 16).ebx & 0xFF, 3u ^ 0x11);  // a shared image
    EXPECT_EQ(call(qrv::READ_SPD_BYTE, 3 | 1 << 8).eax, 1u);  // no image: the byte is not valid
    EXPECT_EQ(call(qrv::RESILIENCY_GROUPS).eax, 0x0C03u);
    _CMN_REGISTERS g = call(qrv::RESILIENCY_GROUP, 2);
    EXPECT_EQ(g.eax, 0x0Cu);
    EXPECT_EQ(g.ebx & 0xFFFF, 2u | 2u << 8);
    EXPECT_EQ(call(0x0999).eflags & qrv::Carry, qrv::Carry);  // not a ROM call of the model

    vrksim::memory::pushEvent({{"type", 2}, {"subtype", 4}, {"board", 3}, {"dimm", 1}, {"group", true}});
    vrksim::memory::pushEvent({{"type", 8},
                               {"board", 1},
                               {"dimm", 2},
                               {"offset", 9},
                               {"operation", 6},
                               {"value", 0xF0},
                               {"value2", 1}});
    _CMN_REGISTERS e1 = call(qrv::GET_EVENT), e2 = call(qrv::GET_EVENT), e3 = call(qrv::GET_EVENT);
    EXPECT_EQ(e1.eax, 2u | 4u << 16);
    EXPECT_EQ(e1.ebx, 1u | 3u << 8 | 1u << 16);
    EXPECT_EQ(e2.eax, 8u);
    EXPECT_EQ(e2.ecx, 9u | 6u << 8 | 0xF0u << 16 | 1u << 24);
    EXPECT_EQ(e3.eax, 0u);  // empty

    const auto log = romsim::calls();
    ASSERT_EQ(log.size(), 16u);
    EXPECT_EQ(log[7].ax, qrv::READ_SPD_BYTE);
    EXPECT_EQ(log[7].bl, 2);
    EXPECT_EQ(log[7].bh, 5);
    EXPECT_EQ(log[7].upperEbx, 200);
    EXPECT_EQ(log[7].thread, std::this_thread::get_id());
    EXPECT_EQ(romsim::callCount(qrv::GET_EVENT), 3u);
}

// The calls are kept while calls are recorded, none where nobody reads them
// (cimhost).
TEST_F(SimulatedMemory, RomCallsAreKeptOnlyWhileCallsAreRecorded) {
    call(qrv::QUERY_MODE);
    ASSERT_EQ(romsim::calls().size(), 1u);
    vrksim::CallLimitFor none(0);
    EXPECT_EQ(call(qrv::QUERY_MODE).eax, 7u);
    EXPECT_TRUE(romsim::calls().empty());
}

TEST_F(SimulatedMemory, RomFaults) {
    vrksim::setFault("rom.ioctl[0x0203]", vrksim::Fault{});
    call(qrv::SUBSYSTEM_STATUS);
    EXPECT_LT(lastResult, 0);
    vrksim::setFault("rom.carry[0x0201]", vrksim::Fault{});
    _CMN_REGISTERS q = call(qrv::QUERY_MODE);
    EXPECT_EQ(lastResult, 0);
    EXPECT_EQ(q.eflags & qrv::Carry, qrv::Carry);
    vrksim::setFault("rom.spd[7]", vrksim::Fault{});
    EXPECT_EQ(call(qrv::READ_SPD_BYTE, 2 | 5 << 8 | 7u << 16).eax, 1u);
    EXPECT_EQ(call(qrv::READ_SPD_BYTE, 2 | 5 << 8 | 8u << 16).eax, 0u);
    vrksim::setFault("rom.echoGroup", vrksim::Fault{vrksim::Fault::Mode::Always, 0, 4, 0, {}});
    EXPECT_EQ(call(qrv::RESILIENCY_GROUP, 1).ebx & 0xFF, 4u);
    VRK::sys::closeDevice(fd);
    fd = -1;

    vrksim::setFault("rom.open[/dev/qzxqrv]", vrksim::Fault{vrksim::Fault::Mode::Once, 0, -1, 0, {}});
    EXPECT_LT(VRK::sys::openDevice(qrv::DevicePath, O_RDWR), 0);
    EXPECT_EQ(errno, ENOENT);
    int second = VRK::sys::openDevice(qrv::DevicePath, O_RDWR);
    EXPECT_GE(second, 0);
    VRK::sys::closeDevice(second);

    vrksim::set("memory.romDriver", false);  // the driver is not loaded: no node
    EXPECT_EQ(VRK::sys::nodeKind(qrv::DevicePath), VRK::sys::NodeKind::Missing);
    EXPECT_LT(VRK::sys::openDevice(qrv::DevicePath, O_RDWR), 0);
}

TEST_F(SimulatedMemory, ManagementProcessorAnswersFromTheSameModel) {
    SMIFMRI mp(logger);
    ASSERT_TRUE(mp.openMP());
    unsigned char answer[128];
    auto subsystem = memoryRequest(52, smif::MEMORY_SUBSYSTEM_STATUS, 0, 0, 0);
    ASSERT_NE(mp.getResponse(smif::CMD_MEMORY, subsystem.data(), 52, answer, 56), 0);
    EXPECT_EQ(at(answer, 52), 3u);
    EXPECT_NE(at(answer, 16) * at(answer, 24) * at(answer, 48), 0u);
    auto board = memoryRequest(112, smif::MEMORY_BOARD_STATUS, 0, 2, 0);
    ASSERT_NE(mp.getResponse(smif::CMD_MEMORY, board.data(), 112, answer, 116), 0);
    EXPECT_EQ(at(answer, 92), 3u);  // the ROM's 4 in the management processor's terms
    EXPECT_EQ(at(answer, 96), 1u);
    EXPECT_EQ(at(answer, 104), 1u);
    EXPECT_EQ(at(answer, 112), 7u);
    // module data by processor entry (at 72) or by board (at 80)
    for (auto request : {memoryRequest(124, smif::MEMORY_MODULE_DATA, 2, 0, 5),
                         memoryRequest(124, smif::MEMORY_MODULE_DATA, 0xFFFFFFFF, 2, 5)}) {
        std::memset(answer, 0, sizeof answer);
        ASSERT_NE(mp.getResponse(smif::CMD_MEMORY, request.data(), 124, answer, 128), 0);
        EXPECT_EQ(at(answer, 100), 1u);
        EXPECT_EQ(at(answer, 104), 2u);
        EXPECT_EQ(at(answer, 116), 11u);
        EXPECT_EQ(at(answer, 124), 0x1Cu);
        EXPECT_EQ(at(answer, 120), 13u);
    }
    auto module = memoryRequest(124, smif::MEMORY_MODULE_DATA, 2, 0, 5);
    std::memset(answer, 0xEE, sizeof answer);
    ASSERT_NE(mp.getResponse(smif::CMD_MEMORY, module.data(), 124, answer, 100), 0);
    EXPECT_EQ(answer[99], 0u);     // within the length given
    EXPECT_EQ(answer[100], 0xEE);  // nothing past it
    vrksim::set("memory.mpBadCheckField", 24);
    ASSERT_NE(mp.getResponse(smif::CMD_MEMORY, subsystem.data(), 52, answer, 56), 0);
    EXPECT_EQ(at(answer, 24), 0u);
    mp.closeMP();
    EXPECT_EQ(vrksim::calls("SMIFMRI::getResponse").back().bytes, subsystem);
}

TEST_F(SimulatedMemory, BmcSpdCommandAnswersFromTheSameModel) {
    BMC_handle h;
    ASSERT_EQ(BMC_open(&h, 0, 98), 0);
    const uint8_t request[] = {0xD8, 0x07, 0x01, 2, 5, 248, 8};
    uint8_t response[9];
    ASSERT_EQ(BMC_CmdRsp(&h, request, 7, response, 9), 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(response[1 + i], (248 + i) ^ 0x5A);
    vrksim::setFault("bmc.BMC_CmdRsp[248]", vrksim::Fault{vrksim::Fault::Mode::Always, 0, 9, 0, {}});
    EXPECT_EQ(BMC_CmdRsp(&h, request, 7, response, 9), 9);
    vrksim::clearFaults();
    uint8_t small[3];
    ASSERT_EQ(BMC_CmdRsp(&h, request, 7, small, 3), 0);  // never past the caller's length
    const uint8_t missing[] = {0xD8, 0x07, 0x01, 4, 1, 0, 8};
    EXPECT_NE(BMC_CmdRsp(&h, missing, 7, response, 9), 0);
    BMC_close(&h);
}
