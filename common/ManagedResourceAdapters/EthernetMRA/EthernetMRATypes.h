// The records the Ethernet data layer shares with the Ethernet provider,
// the codes of its port enumerations, and the library's process-wide
// globals.
//
// Locking: none.  The globals (the three hand-over lists, pNetMRI, pEth,
// glog) are shared by every port and by the one EthernetMRA that may exist
// at a time; the provider makes every call into the library under its own
// mutex, and nothing else may call it meanwhile.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "EthernetMRI.h"
#include "Logger.h"

// Statistics of one port (the low 32 bits of the error counters).
struct ethStats_st {
    uint64_t bytesTransmitted = 0;
    uint64_t bytesReceived = 0;
    uint64_t packetsTransmitted = 0;
    uint64_t packetsReceived = 0;
    uint32_t alignmentErrors = 0;
    uint32_t fcsErrors = 0;
    uint32_t singleCollisionFrames = 0;
    uint32_t multipleCollisionFrames = 0;
    uint32_t deferredTransmissions = 0;
    uint32_t lateCollisions = 0;
    uint32_t excessiveCollisions = 0;
    uint32_t internalMACTransmitErrors = 0;
    uint32_t internalMACReceiveErrors = 0;
    bool valid = false;          // true once a read found the interface
    std::string ifName;          // the port's OS device name
    std::time_t sampleTime = 0;  // seconds since 1970
};

struct ipv4addr_t {
    std::string address;
    std::string subnetMask;
    std::string extra;  // left empty
};

// One IPv4 address of the host, from a kernel IP endpoint.
struct ipv4alias_t {
    std::string name;           // the endpoint's Name (an IP interface, not a port)
    int32_t addressOrigin = 0;  // 0 unknown, 3 static, 4 DHCP
    ipv4addr_t addr;
};

struct ipv6addr_t {
    std::string address;
    uint16_t prefixLength = 0;
    std::string extra;  // left empty
};

struct ipv6alias_t {
    std::string name;
    int32_t addressOrigin = 0;
    ipv6addr_t addr;
};

// One host port of the up-call: its interface name and MTU.
struct ethport_t {
    std::string name;
    uint64_t mtu = 0;
};

// One route (none is filled).
struct route_t {
    std::string leading;
    uint16_t prefixLength = 0;
    std::string gateway;
    std::string netmask;
    std::string flags;  // "G" for a gateway route
    uint16_t field1 = 0;
    uint16_t field2 = 0;
    uint16_t field3 = 0;
    std::string family;  // "ipv4" or "ipv6"
};

enum EthPortLinkEnum : int32_t { ETH_LINK_UNKNOWN = 0, ETH_LINK_ETHERNET = 2 };

enum EthPortTypeEnum : int32_t {
    ETH_PORT_TYPE_NOT_SET = 0,
    ETH_PORT_TYPE_OTHER = 1,
    ETH_PORT_TYPE_10BASET = 50,
    ETH_PORT_TYPE_100BASET = 52,
    ETH_PORT_TYPE_1000BASET = 53,
    ETH_PORT_TYPE_10GBASET = 55,
    ETH_PORT_TYPE_1000BASESX = 102,
};

enum EthPortStateEnum : int32_t {
    ETH_PORT_STATE_UNKNOWN = 0,   // initial, or the link is not known
    ETH_PORT_STATE_UP = 2,        // link up
    ETH_PORT_STATE_DOWN = 3,      // link down, or the settings cannot be read
    ETH_PORT_STATE_LINK_OFF = 6,  // the driver reports the link down
};

enum EthPortCapabilityEnum : int32_t { ETH_CAPABILITY_WAKE_ON_LAN = 3 };

enum EthPortAddressOriginEnum : int32_t { ETH_ADDRESS_ORIGIN_UNKNOWN = 0 };

namespace VRK {
namespace eth {

// The text of a value not read (yet).
constexpr const char* Unavailable = "Unavailable";

// A text getter's answer: 1 (out untouched) while the value is
// "Unavailable", else 0 with the value.
inline int textValue(const std::string& value, std::string& out) {
    if (value == Unavailable) return 1;
    out = value;
    return 0;
}

}  // namespace eth
}  // namespace VRK

// Filled by the provider from its up-calls before it makes the data layer;
// the first port whose addresses are refreshed takes the address lists.
extern std::vector<ipv4alias_t> _ipv4Addr;
extern std::vector<ipv6alias_t> _ipv6Addr;
extern std::vector<ethport_t> _ethdata;

// The interface layer of the EthernetMRA in being (null without one).
extern EthernetMRI* pNetMRI;
// The interface record whose port is being built.
extern net_if* pEth;
// The logger of the EthernetMRA's caller.
extern Logger glog;
