// Fixtures of the resilient-memory tests: SMBIOS memory records, the
// simulated memory subsystem (sim/memory.json) and a clock whose long waits
// (the event thread's wait between polls) end only when the test polls.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Devices.h"
#include "Hex.h"
#include "LogCapture.h"
#include "ResMemory.h"
#include "RomSim.h"
#include "SimMemory.h"
#include "SimState.h"
#include "SmBiosImage.h"
#include "SystemInfo.h"
#include "TempServer.h"
#include "TestClocks.h"

namespace restest {

using smbiostest::Structure;
using vrksim::json;

// Short sleeps return at once; the event thread's wait between two polls
// ends when the test polls (TestClocks.h).
using PollClock = vrktest::PollClock;

// ---- SMBIOS memory records ---------------------------------------------------------

struct Dimm {
    uint16_t handle = 0x1100;  // type 17 handle
    uint8_t board = 0xFF, dimm = 1, processor = 1;
    bool processorByte = true;  // false: a 7-byte type 202 record
    uint16_t size = 8192;       // MB; 0 empty, 0x7FFF: see ext
    uint32_t ext = 0;
    uint8_t formFactor = 9, type = 0x1A, set = 1, rank = 2;
    uint16_t typeDetail = 0x2080, speed = 2400, configuredSpeed = 2133;
    uint16_t dataWidth = 64, totalWidth = 72;
    std::string locator = "PROC 1 DIMM 1", bank = "Bank 0", manufacturer = "QZX Memory", serial = "S0001",
                part = "700001-S21";
    uint16_t arrayHandle = 0x1000;
    bool mapped = true;  // a type 20 record
    uint8_t interleave = 1, row = 1;
    bool attributes = true;         // a type 232 record
    uint8_t attributeFlags = 0x0D;  // KelvoMemory 2, load reduced
    uint16_t minVoltage = 1200, voltage = 1200;
};

inline Structure memoryArray(uint16_t handle, uint8_t location, uint16_t devices) {
    Structure s(16, handle);
    s.b(location).b(3).b(6).d(0x20000000).w(0xFFFE).w(devices);
    return s;
}

inline Structure memoryDevice(const Dimm& d) {
    Structure s(17, d.handle);
    s.w(d.arrayHandle).w(0xFFFE).w(d.totalWidth).w(d.dataWidth).w(d.size).b(d.formFactor).b(d.set);
    s.s(d.locator).s(d.bank).b(d.type).w(d.typeDetail).w(d.speed).s(d.manufacturer).s(d.serial).s("");
    s.s(d.part).b(d.rank).d(d.ext).w(d.configuredSpeed).w(d.minVoltage).w(d.voltage).w(d.voltage);
    return s;
}

inline Structure dimmLocation(uint16_t handle, const Dimm& d) {
    Structure s(202, handle);
    s.w(d.handle).b(d.board).b(d.dimm);
    if (d.processorByte) s.b(d.processor);
    return s;
}

inline Structure mappedAddress(uint16_t handle, const Dimm& d) {
    Structure s(20, handle);
    s.d(0).d(0xFFFFFF).w(d.handle).w(0x1300).b(d.row).b(d.interleave).b(1);
    return s;
}

inline Structure dimmAttributes(uint16_t handle, const Dimm& d) {
    Structure s(232, handle);
    s.w(d.handle).b(d.attributeFlags).pad(3).w(d.minVoltage).w(d.voltage);
    return s;
}

inline Structure qrv64Record() {
    Structure s(212, 0xD400);
    s.b('$').b('Q').b('R').b('V').q(0xF0000);
    return s;
}

inline Structure featureRecord(uint8_t iqrv) {
    Structure s(219, 0xDB00);
    s.pad(12).b(iqrv);
    return s;
}

// A table: the system record, the routes' records, the arrays and every
// DIMM's records (17, 202 and the optional 20 and 232).
struct Table {
    bool romRecord = true;  // type 212
    int feature = -1;       // type 219 iQRV byte, -1 for none
    std::string family = "RackServer";
    std::vector<Structure> arrays;
    std::vector<Dimm> dimms;
    bool locationRecords = true;  // a type 202 record per DIMM
    std::vector<Structure> extra;
};

inline std::vector<Structure> structures(const Table& t) {
    std::vector<Structure> out{smbiostest::systemRecord(t.family)};
    if (t.romRecord) out.push_back(qrv64Record());
    if (t.feature >= 0) out.push_back(featureRecord(static_cast<uint8_t>(t.feature)));
    for (const Structure& a : t.arrays) out.push_back(a);
    uint16_t n = 0;
    for (const Dimm& d : t.dimms) {
        out.push_back(memoryDevice(d));
        if (t.locationRecords) out.push_back(dimmLocation(static_cast<uint16_t>(0xCA00 + n), d));
        if (d.mapped) out.push_back(mappedAddress(static_cast<uint16_t>(0x1400 + n), d));
        if (d.attributes) out.push_back(dimmAttributes(static_cast<uint16_t>(0xE800 + n), d));
        ++n;
    }
    for (const Structure& e : t.extra) out.push_back(e);
    return out;
}

inline std::vector<uint8_t> image(const Table& t) { return smbiostest::image(structures(t)); }

inline void writeTable(const vrksim::TempServer& server, const Table& t) {
    const auto bytes = image(t);
    server.write("vmfs/devices/char/mem/smbios", std::string(bytes.begin(), bytes.end()));
}

// A module of the simulated memory: present and in use unless told.
inline json module(const std::vector<uint8_t>& spd = {}, int state = 0, int usage = 1, int spare = 0) {
    json m = {{"present", 1}, {"state", state}, {"usage", usage}, {"spare", spare}, {"info", {0, 0, 0}}};
    if (!spd.empty()) m["spd"] = vrksim::toHex(spd);
    return m;
}

// An SPD image whose byte n is (n + seed) & 0xFF.
inline std::vector<uint8_t> spdImage(uint8_t seed) {
    std::vector<uint8_t> s(256);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<uint8_t>(i + seed);
    return s;
}

inline std::string referenceServer(const char* name) {
    return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name;
}

// A copy of a server (or an empty one), a clock the test drives, and a log
// capture; the ROM call log starts empty.
class ResMemTest : public ::testing::Test {
protected:
    explicit ResMemTest(const std::string& from = "") : server(from) {
        VRK::sys::setClock(&clock);
        romsim::clearCalls();
    }
    ~ResMemTest() override {
        mem.reset();
        VRK::sys::setClock(nullptr);
    }
    // Starts ResMemory on the server as it stands.
    ResMemory& start() {
        mem = std::make_unique<ResMemory>(logger);
        return *mem;
    }
    void memory(const json& doc) const { vrksim::store("memory", doc); }
    // DIMMs 1 and 2 of processor 1 with the given modules, through the ROM.
    void twoDimms(const json& first, const json& second) const {
        Table t;
        t.arrays = {memoryArray(0x1000, 3, 2)};
        Dimm a, b;
        b.handle = 0x1101, b.dimm = 2;
        t.dimms = {a, b};
        writeTable(server, t);
        memory({{"romDriver", true}, {"activeMode", 1}, {"modules", {{"1/1", first}, {"1/2", second}}}});
    }
    // One DIMM (by default processor 1, DIMM 1 on a system-board array)
    // with its module, Advanced ECC active, through the ROM.
    void oneDimm(const json& m = module(), const Dimm& d = Dimm{}) const {
        Table t;
        t.arrays = {memoryArray(0x1000, 3, 1)};
        t.dimms = {d};
        writeTable(server, t);
        memory({{"romDriver", true}, {"activeMode", 1}, {"modules", {{"1/1", m}}}});
    }
    // Sets the BMC without a memory sensor (Mk5 reporting), or with one
    // (Mk6) whose readings are the given error counts.
    void bmcSensor(bool present, const std::vector<int>& readings = {0}) const {
        json sdrs = json::array();
        if (present)
            sdrs.push_back(
                {{"name", "Memory Status"}, {"recordType", 1}, {"sensorType", 12}, {"oemExtension", true}});
        vrksim::set("bmc.sdrs", sdrs);
        vrksim::set("bmc.sensorReadings", {{"0", readings}});
    }

    vrksim::TempServer server;
    PollClock clock;
    LogCapture log;
    Logger logger{"ResMemTest"};
    std::unique_ptr<ResMemory> mem;
};

// Records of one ResMemory, for tables.
inline _RESMEM_CONFIG config(ResMemory& m) {
    _RESMEM_CONFIG r;
    EXPECT_EQ(m.MemoryGeneric(r), 1);
    return r;
}
inline _RESMEM_STATUS status(ResMemory& m) {
    _RESMEM_STATUS r;
    EXPECT_EQ(m.MemoryGeneric(r), 1);
    return r;
}
inline std::string text(const char* field, std::size_t width) {
    return std::string(field, strnlen(field, width));
}

}  // namespace restest
