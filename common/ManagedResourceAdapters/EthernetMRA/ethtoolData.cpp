/*
 * Reads one interface's link and turns the record being built into speeds in bit/s, a port type
 * and flags. Whether the link is up comes from the named interface's own record; the values come
 * from pEth when it is set, else from that same record. A missing record only sets the link to
 * "no", and an unknown link state changes nothing.
 */
#include "ethtoolData.h"

namespace {

constexpr uint8_t kTwistedPair = 0;
constexpr uint8_t kFibre = 3;
constexpr uint16_t kSpeedNotKnown = 0xFFFF;

}  // namespace

namespace VRK {
namespace eth {

EthPortTypeEnum portTypeOf(uint16_t mbps, uint8_t connector) {
    // The answer for speeds no branch below takes: 0, or above 10000.
    EthPortTypeEnum type = connector == kFibre ? ETH_PORT_TYPE_1000BASESX : ETH_PORT_TYPE_NOT_SET;
    if (mbps == 10 || (mbps >= 1 && mbps <= 9)) return ETH_PORT_TYPE_10BASET;
    if (mbps == 100 || (mbps >= 11 && mbps <= 99)) return ETH_PORT_TYPE_100BASET;
    if (mbps == 1000) return connector == kTwistedPair ? ETH_PORT_TYPE_1000BASET : ETH_PORT_TYPE_OTHER;
    if (mbps >= 101 && mbps <= 999) return connector == kTwistedPair ? ETH_PORT_TYPE_1000BASET : type;
    if (mbps == 10000 || (mbps >= 1001 && mbps <= 9999)) return ETH_PORT_TYPE_10GBASET;
    return type;
}

}  // namespace eth
}  // namespace VRK

ethtoolData::ethtoolData(const std::string& interfaceName)
    : link(VRK::eth::Unavailable), name(interfaceName) {}

int ethtoolData::refresh() {
    glog.info("ethToolData refresh");
    const net_if* rec = pNetMRI != nullptr ? pNetMRI->_get_link_status(name) : nullptr;
    if (rec == nullptr) {
        link = "no";
        return 0;
    }
    if (rec->link_status == net_if::LINK_UNKNOWN) return 1;
    const bool up = rec->link_status == net_if::LINK_UP;
    link = up ? "yes" : "no";
    const net_if& built = pEth != nullptr ? *pEth : *rec;
    // Cleared first, so a link that is down or has no known speed reads 0; the port type keeps its
    // last value.
    supportedSpeed = speed = 0;
    if (built.link_speed != kSpeedNotKnown && up)
        supportedSpeed = speed = static_cast<uint64_t>(built.link_speed) * 1000000ULL;
    if (up) portType = VRK::eth::portTypeOf(built.link_speed, built.port_type);
    fullDuplex = built.duplex == 1;
    autoSense = built.auto_neg != 0;
    wakeOnLanSupported = built.wakeOnLanSupported != 0;
    wakeOnLanEnabled = built.wakeOnLanEnabled != 0;
    return 0;
}
