// SMBIOS processor fixtures for the processor data library's tests: type 4,
// 7, 197 and 216 structures with the fields the library reads, written into
// a temporary simulated server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CPUMRA.h"
#include "CPUMRALibrary.h"
#include "SmBiosImage.h"
#include "TempServer.h"

namespace cputest {

using smbiostest::Structure;
using smbiostest::systemRecord;

struct Cpu {
    std::string socket = "Proc 1";
    std::uint16_t handle = 0x0400;
    std::uint8_t status = 0x41;  // populated, enabled
    std::string manufacturer = "Intel";
    std::uint64_t id = 0x000306F2;  // model 63, stepping 2
    std::uint16_t externalClock = 100, maxSpeed = 3000, currentSpeed = 2500;
    std::uint16_t l1 = 0xFFFF, l2 = 0xFFFF, l3 = 0xFFFF;
    std::uint8_t cores = 8, enabled = 8, threads = 16;
    std::uint16_t characteristics = 0x00EC;  // 64-bit capable
    std::size_t length = 0;                  // cut the formatted area to this many bytes (0: whole)
};

inline Structure processor(const Cpu& c) {
    Structure s(4, c.handle);
    s.s(c.socket).b(3).b(0xB3).s(c.manufacturer).q(c.id).s("").b(0).w(c.externalClock).w(c.maxSpeed);
    s.w(c.currentSpeed).b(c.status).b(0x2B).w(c.l1).w(c.l2).w(c.l3).s("").s("").s("");
    s.b(c.cores).b(c.enabled).b(c.threads).w(c.characteristics).w(0x00B3);
    if (c.length) s.formatted.resize(c.length);
    return s;
}

// Level 1..3, operational mode 1 (write back), type 5 (unified) by default.
inline Structure cache(std::uint16_t handle, const std::string& socket, int level, std::uint16_t installed,
                       std::uint8_t type = 5, std::uint8_t associativity = 7, int mode = 1) {
    Structure s(7, handle);
    const std::uint16_t configuration = static_cast<std::uint16_t>(0x80 | (level - 1) | (mode << 8));
    s.s(socket).w(configuration).w(installed).w(installed).w(2).w(2).b(0).b(5).b(type).b(associativity);
    return s;
}

inline Structure oemCpu(std::uint16_t handle, std::uint16_t type4, std::uint8_t oemStatus, std::uint8_t slot,
                        std::uint8_t socket) {
    Structure s(197, handle);
    s.w(type4).b(oemStatus).b(slot).b(socket);
    return s;
}

inline Structure versionIndicator(std::uint16_t handle, const std::string& version, std::uint16_t type) {
    Structure s(216, handle);
    s.s("Firmware").s(version).w(type);
    return s;
}

inline std::string bytes(const std::vector<Structure>& structures) {
    const auto image = smbiostest::image(structures);
    return std::string(image.begin(), image.end());
}

// A fresh server holding `structures` as its SMBIOS table.
inline void writeTable(const vrksim::TempServer& server, const std::vector<Structure>& structures) {
    server.write("vmfs/devices/char/mem/smbios", bytes(structures));
}

inline std::string referenceServer(const char* name) {
    return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name;
}

// Every record of a new adapter, after its first walk.
inline std::vector<CPUMRADataObject> records(Logger& logger) {
    std::unique_ptr<CPUMRA> cpus(cpuMRAFactory(logger));
    std::vector<CPUMRADataObject> out;
    CPUMRADataObject record(logger);
    for (int rc = cpus->getFirstData(false, record); rc == 0; rc = cpus->getNextData(false, record))
        out.push_back(record);
    return out;
}

}  // namespace cputest
