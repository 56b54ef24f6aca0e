// The records of the legacy reads: the Linux ethtool command records and the
// interface request come from the system headers (their sizes are checked
// here for both ABIs); the NetXen driver's private register read is ours.
#pragma once

#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>

#include <cstddef>
#include <cstdint>

static_assert(sizeof(struct ethtool_drvinfo) == 196, "driver information record is 196 bytes");
static_assert(offsetof(struct ethtool_drvinfo, bus_info) == 100, "driver information: bus_info at 100");
static_assert(offsetof(struct ethtool_drvinfo, n_stats) == 180, "driver information: n_stats at 180");
static_assert(sizeof(struct ethtool_cmd) == 44, "settings record is 44 bytes");
static_assert(sizeof(struct ethtool_coalesce) == 92, "coalescing record is 92 bytes");
static_assert(sizeof(struct ethtool_wolinfo) == 20, "wake-on-LAN record is 20 bytes");
static_assert(sizeof(struct ethtool_value) == 8, "link record is 8 bytes");
static_assert(sizeof(struct ethtool_gstrings) == 12, "strings header is 12 bytes");
static_assert(sizeof(struct ethtool_stats) == 8, "statistics header is 8 bytes");
static_assert(sizeof(struct ethtool_perm_addr) == 8, "permanent address header is 8 bytes");
static_assert(ETH_GSTRING_LEN == 32, "statistics names are 32 bytes");
static_assert(SIOCETHTOOL == 0x8946 && SIOCGIFHWADDR == 0x8927, "request numbers");
#if UINTPTR_MAX > 0xFFFFFFFFu
static_assert(sizeof(struct ifreq) == 40, "interface request on a 64-bit build");
#else
static_assert(sizeof(struct ifreq) == 32, "interface request on the 32-bit target");
#endif

namespace VRK {
namespace eth {

// The NetXen driver's private request (SIOCDEVPRIVATE + 1) and the
// register read it carries (96 bytes).
constexpr unsigned long NetXenPrivateRequest = SIOCDEVPRIVATE + 1;
static_assert(NetXenPrivateRequest == 0x89F1, "NetXen private request number");
constexpr uint32_t NetXenReadRegister = 1;
constexpr uint64_t NetXenPartitionRegister = 0x082020E0;

struct NetXenRegisterRead {
    uint32_t command;       //  0: 1, read
    uint32_t reserved;      //  4
    uint64_t address;       //  8: register address
    uint32_t length;        // 16: 4
    uint32_t driverResult;  // 20: written by the driver, 0 for success
    uint8_t data[72];       // 24: the register's value in its first 4 bytes
};
static_assert(sizeof(NetXenRegisterRead) == 96, "NetXen register read is 96 bytes");
static_assert(offsetof(NetXenRegisterRead, address) == 8, "NetXen: address at 8");
static_assert(offsetof(NetXenRegisterRead, length) == 16, "NetXen: length at 16");
static_assert(offsetof(NetXenRegisterRead, driverResult) == 20, "NetXen: driver result at 20");
static_assert(offsetof(NetXenRegisterRead, data) == 24, "NetXen: data at 24");

}  // namespace eth
}  // namespace VRK
