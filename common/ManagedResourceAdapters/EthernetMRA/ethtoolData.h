// Link, speed, port type and flags of the interface being built, read
// through the interface layer.
#pragma once

#include <cstdint>
#include <string>

#include "EthernetMRATypes.h"

class ethtoolData {
public:
    explicit ethtoolData(const std::string& name);

    // Re-reads the link of the interface: "yes" or "no" (an unknown
    // interface reads "no" and nothing else); with link status 0 the text
    // stays "Unavailable" and the result is 1.  Otherwise the speeds, type
    // and flags come from the record being built (pEth); 0.
    int refresh();

    uint64_t supportedSpeed = 0;  // bit/s
    uint64_t speed = 0;           // bit/s
    std::string link;             // "Unavailable", "yes", "no"
    EthPortTypeEnum portType = ETH_PORT_TYPE_NOT_SET;
    bool fullDuplex = false;
    bool autoSense = false;
    bool wakeOnLanSupported = false;
    bool wakeOnLanEnabled = false;
    std::string name;
};

namespace VRK {
namespace eth {

// The port type of a link that is up, from its speed in Mb/s and the
// connector ethtool reports (0 twisted pair, 3 fibre).
EthPortTypeEnum portTypeOf(uint16_t speedMbps, uint8_t connector);

}  // namespace eth
}  // namespace VRK
