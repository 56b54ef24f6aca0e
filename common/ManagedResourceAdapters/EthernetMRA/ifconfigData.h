// The IP addresses of a port and the link state behind them.  The
// addresses come from the hand-over lists _ipv4Addr and _ipv6Addr: the
// first refresh while they hold entries takes all of them (they are not
// matched to the interface) and empties them; the DHCP lease files tell
// each address's origin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EthernetMRATypes.h"
#include "OperationalStatus.h"

class ifconfigData {
public:
    ifconfigData();
    explicit ifconfigData(const std::string& name);

    void setIfLogicalName(const std::string& name);
    // Re-reads the link of the interface (state and status: 2 and 2 up, 3
    // and 6 down; unchanged while it is not known), then takes the entries
    // of the hand-over lists and finds their origins.  0.
    int refresh();
    // Moves the entries of _ipv4Addr into the IPv4 list.
    void refreshIPv4Aliases();
    // Marks each address 4 (DHCP) when a lease gave it, else 3 (static); 0
    // for all when the lease directory cannot be read.
    void findAddrOrigin();
    EthPortAddressOriginEnum getAddressOrigin() const { return addressOrigin; }

    std::vector<ipv4alias_t> ipv4Aliases;
    std::vector<ipv6alias_t> ipv6Aliases;
    EthPortStateEnum portState = ETH_PORT_STATE_UNKNOWN;
    VRK::operationalStatus portStatus = VRK::OPSTATUS_UNKNOWN;
    std::string _ifLogicalName;
    std::string mac;   // of the record being built (kept, not read)
    uint32_t mtu = 0;  // likewise
    EthPortAddressOriginEnum addressOrigin = ETH_ADDRESS_ORIGIN_UNKNOWN;

private:
    void _initialize();
};
