// The records the native NIC drivers (elxnet, nmlx4_en) exchange with the
// interface layer through the driver-management library: the request records
// every read reuses, the callback ids, and the fields read from each result
// buffer (little-endian; values at unaligned offsets are read with memcpy).
#pragma once

#include <cstddef>
#include <cstdint>

// elxnet request record (28 bytes).
struct elxnet_mgmt_parm {
    char pciAddress[20];    //  0: the interface's PCI address text, zero-padded
    uint32_t resultLength;  // 20: size of the result buffer of the callback invoked
    uint32_t status;        // 24: written by the driver, 0 for success
};
static_assert(sizeof(elxnet_mgmt_parm) == 28, "elxnet request record is 28 bytes");
static_assert(offsetof(elxnet_mgmt_parm, resultLength) == 20, "elxnet request: result length at 20");
static_assert(offsetof(elxnet_mgmt_parm, status) == 24, "elxnet request: status at 24");

// nmlx4_en request record (36 bytes).
struct nmlx_mgmt_parm {
    char ifName[32];  //  0: the interface name, zero-padded
    uint32_t status;  // 32: written by the driver, 0 for success
};
static_assert(sizeof(nmlx_mgmt_parm) == 36, "nmlx4_en request record is 36 bytes");
static_assert(offsetof(nmlx_mgmt_parm, status) == 32, "nmlx4_en request: status at 32");

namespace VRK {
namespace eth {

// Callback ids and result sizes of the elxnet driver (callbacks 16 to 28).
namespace elxnet {
constexpr uint64_t FirstCallback = 16;
constexpr std::size_t CallbackCount = 13;
constexpr std::size_t RequestSize = sizeof(elxnet_mgmt_parm);
constexpr uint32_t ResultSizes[CallbackCount] = {12288, 1540, 65536, 209, 4,     167, 192,
                                                 24,    16,   6,     4,   50404, 9604};
constexpr uint64_t LinkState = 20, LinkStatus = 21, DriverInfo = 22, WakeOnLan = 23, PermanentMac = 25,
                   StatisticsCount = 26, StatisticsNames = 27, StatisticsValues = 28;
constexpr uint64_t TwoOutputCallback = 18;  // the one callback with type codes (2, 2, 0, 0)
constexpr std::size_t StatisticsSlots = 1200;
constexpr std::size_t NameSlotWidth = 42;
// Link status record (21).
constexpr std::size_t SpeedAt = 0, DuplexAt = 4, ConnectorAt = 140, AutonegAt = 142;
}  // namespace elxnet

// Callback ids and result sizes of the nmlx4_en driver (callbacks 16 to 26).
namespace nmlx {
constexpr uint64_t FirstCallback = 16;
constexpr std::size_t CallbackCount = 11;
constexpr std::size_t RequestSize = sizeof(nmlx_mgmt_parm);
constexpr uint32_t ResultSizes[CallbackCount] = {128, 6, 4, 804, 24, 64, 4, 16388, 2052, 69, 5};
constexpr uint64_t DriverInfo = 16, PermanentMac = 17, UplinkStatus = 18, LinkStatus = 19, WakeOnLan = 20,
                   Coalesce = 21, StatisticsCount = 22, StatisticsNames = 23, StatisticsValues = 24;
constexpr uint64_t ShortRequestCallback = 25;  // request of 5 bytes, type codes (0, 1, 0, 0)
constexpr uint32_t ShortRequestSize = 5;
constexpr std::size_t StatisticsSlots = 256;
constexpr std::size_t NameSlotWidth = 64;
// Link status record (19).
constexpr std::size_t StateAt = 0, SpeedAt = 4, DuplexAt = 8, ConnectorAt = 532, AutonegAt = 540;
// Coalescing record (21).
constexpr std::size_t SampleIntervalAt = 60;
}  // namespace nmlx

// Both families: driver information texts, wake-on-LAN words, the link
// state word, the statistics count and the statistics buffers (a 32-bit
// header, then slot i at 4 + width * i, value i at 4 + 8 * i).
constexpr std::size_t DriverNameAt = 0, DriverVersionAt = 32, FirmwareVersionAt = 64;
constexpr std::size_t WolSupportedAt = 0, WolEnabledAt = 4;
constexpr std::size_t StatisticsHeader = 4;

constexpr std::size_t statisticsNameAt(std::size_t width, std::size_t i) {
    return StatisticsHeader + width * i;
}
constexpr std::size_t statisticsValueAt(std::size_t i) { return StatisticsHeader + 8 * i; }

static_assert(statisticsNameAt(elxnet::NameSlotWidth, elxnet::StatisticsSlots) ==
                  elxnet::ResultSizes[elxnet::StatisticsNames - elxnet::FirstCallback],
              "elxnet names: 1200 slots of 42 bytes behind the header");
static_assert(statisticsValueAt(elxnet::StatisticsSlots) ==
                  elxnet::ResultSizes[elxnet::StatisticsValues - elxnet::FirstCallback],
              "elxnet values: 1200 values behind the header");
static_assert(statisticsNameAt(nmlx::NameSlotWidth, nmlx::StatisticsSlots) ==
                  nmlx::ResultSizes[nmlx::StatisticsNames - nmlx::FirstCallback],
              "nmlx4_en names: 256 slots of 64 bytes behind the header");
static_assert(statisticsValueAt(nmlx::StatisticsSlots) ==
                  nmlx::ResultSizes[nmlx::StatisticsValues - nmlx::FirstCallback],
              "nmlx4_en values: 256 values behind the header");
static_assert(elxnet::AutonegAt < elxnet::ResultSizes[elxnet::LinkStatus - elxnet::FirstCallback],
              "elxnet link status fields inside the record");
static_assert(nmlx::AutonegAt + 4 <= nmlx::ResultSizes[nmlx::LinkStatus - nmlx::FirstCallback],
              "nmlx4_en link status fields inside the record");
static_assert(nmlx::SampleIntervalAt + 4 <= nmlx::ResultSizes[nmlx::Coalesce - nmlx::FirstCallback],
              "nmlx4_en sample interval inside the record");
static_assert(FirmwareVersionAt + 32 <= nmlx::ResultSizes[nmlx::DriverInfo - nmlx::FirstCallback] &&
                  FirmwareVersionAt + 32 <= elxnet::ResultSizes[elxnet::DriverInfo - elxnet::FirstCallback],
              "driver information texts inside the record");

}  // namespace eth
}  // namespace VRK
