/*
 * Collects a port's addresses, their origins and its link state. The constructors copy the MAC and
 * MTU from pEth if it is set; refresh then reads the link, takes over the process-wide hand-over
 * lists and marks origins from the lease files. Because taking empties those lists, the order in
 * which objects refresh decides which one gets the addresses.
 */
#include "ifconfigData.h"

#include <arpa/inet.h>

#include <set>

#include "Devices.h"
#include "FileRead.h"
#include "LeaseFiles.h"

namespace {

// Lease files are small; a larger one is read only this far.
constexpr std::size_t kMostLeaseBytes = 1 << 20;
constexpr std::size_t kLongestLeaseLine = 4096;

}  // namespace

ifconfigData::ifconfigData() : _ifLogicalName(VRK::eth::Unavailable) { _initialize(); }

ifconfigData::ifconfigData(const std::string& name) : _ifLogicalName(name) { _initialize(); }

void ifconfigData::_initialize() {
    glog.info("ifConfigData _initialize");
    if (pEth != nullptr) {
        mac = pEth->curr_mac;
        mtu = pEth->mtu;
    }
}

void ifconfigData::setIfLogicalName(const std::string& name) {
    _ifLogicalName = name;
    glog.info("ifConfigData::Set _ifLogicalName to %s", name.c_str());
}

int ifconfigData::refresh() {
    glog.info("ifConfigData refresh");
    // Dropped even when the hand-over lists are empty, so a second refresh of the same object
    // without new entries leaves it with no addresses.
    ipv4Aliases.clear();
    ipv6Aliases.clear();
    const net_if* rec = pNetMRI != nullptr ? pNetMRI->_get_link_status(_ifLogicalName) : nullptr;
    // With no record or an unknown link neither branch runs, and the last state and status stay.
    if (rec != nullptr && rec->link_status == net_if::LINK_UP) {
        portState = ETH_PORT_STATE_UP;
        portStatus = VRK::OPSTATUS_OK;
    } else if (rec != nullptr && rec->link_status != net_if::LINK_UNKNOWN) {
        portState = ETH_PORT_STATE_DOWN;
        portStatus = VRK::OPSTATUS_ERROR;
    }
    if (!_ipv6Addr.empty()) {
        ipv6Aliases.insert(ipv6Aliases.end(), _ipv6Addr.begin(), _ipv6Addr.end());
        _ipv6Addr.clear();
    }
    refreshIPv4Aliases();
    // Must follow both takeovers, as it marks the entries now in this object's lists.
    findAddrOrigin();
    return 0;
}

void ifconfigData::refreshIPv4Aliases() {
    if (_ipv4Addr.empty()) return;
    ipv4Aliases.insert(ipv4Aliases.end(), _ipv4Addr.begin(), _ipv4Addr.end());
    _ipv4Addr.clear();
}

void ifconfigData::findAddrOrigin() {
    // The leases decide only the origin of the interface's own addresses.
    if (ipv4Aliases.empty() && ipv6Aliases.empty()) return;
    std::vector<std::string> entries;
    if (!VRK::sys::listDirectory(VRK::eth::LeaseDirectory, entries)) {
        for (ipv4alias_t& a : ipv4Aliases) a.addressOrigin = 0;
        for (ipv6alias_t& a : ipv6Aliases) a.addressOrigin = 0;
        return;
    }
    // Gathered over every lease file before an address is judged, since the lease of an address
    // may stand in whichever file is read last.
    std::set<std::string> leased;
    for (const std::string& entry : entries) {
        if (!VRK::eth::isLeaseFileName(entry)) continue;
        std::vector<std::string> lines;
        std::string error;
        if (!VRK::sys::readFixedFileLines(std::string(VRK::eth::LeaseDirectory) + "/" + entry,
                                          kLongestLeaseLine, kMostLeaseBytes, lines, error))
            continue;  // an unreadable file tells nothing
        VRK::eth::addLeasedAddresses(lines, leased, glog);
    }
    for (ipv4alias_t& a : ipv4Aliases)
        a.addressOrigin = VRK::eth::isLeased(AF_INET, a.addr.address, leased) ? 4 : 3;
    for (ipv6alias_t& a : ipv6Aliases)
        a.addressOrigin = VRK::eth::isLeased(AF_INET6, a.addr.address, leased) ? 4 : 3;
}
