/*
 * Holds the values of one port and re-reads the ones that change while the host runs. Plain
 * setters fill in the identity, and setOsDeviceName supplies the name under which the later
 * lookups are made, so it has to come before refresh. refresh takes the counters first and the
 * link state second, both by way of pNetMRI, and reports whether the link changed. Getters return
 * 0 or 1 and don't trigger a read, so they show the state of the last refresh or setter.
 */
#include "EthernetPort.h"

#include <algorithm>
#include <cstdio>

#include "SystemInfo.h"

namespace {

using VRK::eth::textValue;
const char* const kUnavailable = VRK::eth::Unavailable;
// A link speed with this value counts as no reading; refreshPortState then stores 0 rather than
// 65535 Mbit/s.
constexpr uint16_t kSpeedNotKnown = 0xFFFF;

}  // namespace

// The three texts start with the marker that textValue recognises, so their getters answer 1 until
// a setter has run.
EthernetPort::EthernetPort()
    : _permanentAddress(kUnavailable), _OSDeviceName(kUnavailable), _pciProductStr(kUnavailable) {}

// Delegates first so that the texts get their marker, then replaces the default logger with a copy
// of the caller's.
EthernetPort::EthernetPort(Logger& logger) : EthernetPort() {
    _logger = logger;
    _logger.appendLogSource(":EthernetPort");
    _logger.info("cxtor()");
}

// Ports are copied by value and the copy constructor logs nothing, so the log can hold more
// "dxtor()" than "cxtor()" lines.
EthernetPort::~EthernetPort() { _logger.info("dxtor()"); }

int EthernetPort::getPortNumber(uint16_t& out) const {
    out = _portNumber;
    return 0;
}

int EthernetPort::getPortLinkType(EthPortLinkEnum& out) const {
    out = _linkType;
    return 0;
}

int EthernetPort::getPortType(EthPortTypeEnum& out) const {
    out = _portType;
    return 0;
}

int EthernetPort::getPortState(EthPortStateEnum& out) const {
    out = _portState;
    return 0;
}

int EthernetPort::getPortStatus(VRK::operationalStatus& out) const {
    out = _portStatus;
    return 0;
}

int EthernetPort::getOsDeviceName(std::string& out) const {
    glog.info("Getting _OSDeviceName which is %s", _OSDeviceName.c_str());
    return textValue(_OSDeviceName, out);
}

int EthernetPort::getPermanentAddress(std::string& out) const { return textValue(_permanentAddress, out); }

int EthernetPort::getPortPciProductStr(std::string& out) const { return textValue(_pciProductStr, out); }

// Zero stands for no value, and out is then left untouched, so a caller must check the result
// before using it. The frame size and IRQ getters follow the same rule.
int EthernetPort::getPortSupportedSpeed(uint64_t& out) const {
    if (_supportedSpeed == 0) return 1;
    out = _supportedSpeed;
    return 0;
}

int EthernetPort::getPortSpeed(uint64_t& out) const {
    // Unlike the supported speed, the current speed is written even when it is 0, so an old value
    // in out doesn't survive the call.
    out = _speed;
    return _speed == 0 ? 1 : 0;
}

int EthernetPort::getPortMaxFrameSize(uint64_t& out) const {
    if (_maxFrameSize == 0) return 1;
    out = _maxFrameSize;
    return 0;
}

int EthernetPort::getIRQNumber(uint32_t& out) const {
    if (_irqNumber == 0) return 1;
    out = _irqNumber;
    return 0;
}

int EthernetPort::getPortPciInfo(pcidev_t& out) const {
    out = _pci;
    return 0;
}

int EthernetPort::getEthStats(ethStats_st& out) const {
    // Guards against stale counters: a failed read clears this flag but leaves the old numbers in
    // the structure.
    if (!_ethStats.valid) return 1;
    out = _ethStats;
    return 0;
}

int EthernetPort::getDefaultGateway(route_t& out) const {
    for (const route_t& r : _routes.routes) {
        // One 'G' anywhere in the flags is enough, so "UG" matches while "U" is passed over. The
        // first match wins.
        if (r.flags.find('G') == std::string::npos) continue;
        out = r;
        return 0;
    }
    return 1;
}

int EthernetPort::getFullDuplex(bool& out) const {
    out = _fullDuplex;
    return 0;
}

int EthernetPort::getAutoSense(bool& out) const {
    out = _autoSense;
    return 0;
}

int EthernetPort::getAddressOrigin(EthPortAddressOriginEnum& out) const {
    out = _addressOrigin;
    return 0;
}

int EthernetPort::getVirtualPortNumber(uint16_t& out) const {
    out = _virtualPortNumber;
    return 0;
}

int EthernetPort::setPortNumber(uint16_t v) {
    _portNumber = v;
    return 0;
}

int EthernetPort::setPortLinkType(EthPortLinkEnum v) {
    _linkType = v;
    return 0;
}

int EthernetPort::setPortType(EthPortTypeEnum v) {
    _portType = v;
    return 0;
}

int EthernetPort::setPortState(EthPortStateEnum v) {
    _portState = v;
    return 0;
}

int EthernetPort::setPortStatus(VRK::operationalStatus v) {
    _portStatus = v;
    return 0;
}

int EthernetPort::setPermanentAddress(const std::string& v) {
    _permanentAddress = v;
    return 0;
}

int EthernetPort::setPortSupportedSpeed(uint64_t v) {
    _supportedSpeed = v;
    return 0;
}

int EthernetPort::setPortSpeed(uint64_t v) {
    _speed = v;
    return 0;
}

int EthernetPort::setPortMaxFrameSize(uint64_t v) {
    _maxFrameSize = v;
    return 0;
}

int EthernetPort::setPortPciInfo(const pcidev_t& v) {
    _pci = v;
    return 0;
}

int EthernetPort::setPortPciProductStr(const std::string& v) {
    _pciProductStr = v;
    return 0;
}

int EthernetPort::setIRQNumber(uint32_t v) {
    _irqNumber = v;
    return 0;
}

int EthernetPort::setFullDuplex(bool v) {
    _fullDuplex = v;
    return 0;
}

int EthernetPort::setAutoSense(bool v) {
    _autoSense = v;
    return 0;
}

int EthernetPort::setAddressOrigin(EthPortAddressOriginEnum v) {
    _addressOrigin = v;
    return 0;
}

int EthernetPort::setVirtualPortNumber(uint16_t v) {
    _virtualPortNumber = v;
    return 0;
}

int EthernetPort::addCapabilities(EthPortCapabilityEnum v) {
    _capabilities.push_back(v);
    return 0;
}

int EthernetPort::addEnabledCapabilities(EthPortCapabilityEnum v) {
    _enabledCapabilities.push_back(v);
    return 0;
}

int EthernetPort::addNetworkAddress(const std::string& address) {
    // The comparison is by exact text, so the same address in different letter case would be
    // stored twice. A duplicate still answers 0, and the order of first insertion is kept.
    if (std::find(networkAddresses.begin(), networkAddresses.end(), address) == networkAddresses.end())
        networkAddresses.push_back(address);
    return 0;
}

int EthernetPort::dropNetworkAddress(const std::string& address) {
    for (const std::string& a : networkAddresses)
        if (a == address) std::printf("need to delete %s", address.c_str());
    return 0;
}

int EthernetPort::setOsDeviceName(const std::string& name) {
    _OSDeviceName = name;
    glog.info("Set _OSDeviceName to %s", name.c_str());
    // Both helpers receive the name before either is refreshed. The result of the route refresh is
    // dropped, so a caller learns about the addresses alone.
    _addresses.setIfLogicalName(name);
    _routes.setIfLogicalName(name);
    _routes.refresh();
    return _addresses.refresh();
}

void EthernetPort::updateVirtualPortNumber(const pcidev_t& pci) {
    _logger.info("updateVirtualPortNumber() for device %s", _OSDeviceName.c_str());
    if (pNetMRI != nullptr && pNetMRI->isAdapterPartitioned(pci))
        _virtualPortNumber = static_cast<uint16_t>((pci.function + 2) / 2);
}

// Looks the interface up by its device name and copies the counters out of the record, so the port
// keeps no pointer into the interface layer. A missing record invalidates the statistics until a
// later read succeeds.
void EthernetPort::refreshEthStats() {
    const net_if* rec = pNetMRI != nullptr ? pNetMRI->_get_eth_stats(_OSDeviceName) : nullptr;
    if (rec == nullptr) {
        _ethStats.valid = false;
        return;
    }
    _ethStats.sampleTime = VRK::sys::now();
    _ethStats.valid = true;
    _ethStats.ifName = _OSDeviceName;
    _ethStats.bytesTransmitted = rec->tx_bytes;
    _ethStats.bytesReceived = rec->rx_bytes;
    _ethStats.packetsTransmitted = rec->tx_packets;
    _ethStats.packetsReceived = rec->rx_packets;
    // The error counters are cut to their low 32 bits and wrap around: 4294967301 is stored as 5.
    // Code that computes differences between samples has to allow for that, while the byte and
    // packet counts above keep 64 bits.
    _ethStats.alignmentErrors = static_cast<uint32_t>(rec->alignment_errors);
    _ethStats.fcsErrors = static_cast<uint32_t>(rec->fcs_errors);
    _ethStats.singleCollisionFrames = static_cast<uint32_t>(rec->single_collisions);
    _ethStats.multipleCollisionFrames = static_cast<uint32_t>(rec->multiple_collisions);
    _ethStats.deferredTransmissions = static_cast<uint32_t>(rec->deferred_transmissions);
    _ethStats.lateCollisions = static_cast<uint32_t>(rec->late_collisions);
    _ethStats.excessiveCollisions = static_cast<uint32_t>(rec->excessive_collisions);
    _ethStats.internalMACTransmitErrors = static_cast<uint32_t>(rec->mac_tx_errors);
    _ethStats.internalMACReceiveErrors = static_cast<uint32_t>(rec->mac_rx_errors);
}

bool EthernetPort::refreshPortState() {
    ifconfigData fresh(_OSDeviceName);
    fresh.refresh();
    // Compared with what the port holds now, which may come from a setter. On a newly built port
    // the status is still unknown, so a first reading with a known status counts as a change.
    const bool changed = fresh.portState != _portState || fresh.portStatus != _portStatus;
    if (changed) {
        _portState = fresh.portState;
        _portStatus = fresh.portStatus;
        const net_if* rec = pNetMRI != nullptr ? pNetMRI->_get_eth_settings(_OSDeviceName) : nullptr;
        // A speed is accepted if the record exists, its value is known and the fresh status is OK;
        // otherwise both speeds become 0 and their getters answer 1. The record is in Mbit/s:
        // 10000 becomes 10000000000. The cast comes before the multiplication because that product
        // doesn't fit in 32 bits.
        if (rec != nullptr && rec->link_speed != kSpeedNotKnown && fresh.portStatus == VRK::OPSTATUS_OK)
            _speed = _supportedSpeed = static_cast<uint64_t>(rec->link_speed) * 1000000ULL;
        else
            _speed = _supportedSpeed = 0;
    }
    // An empty fresh list leaves the known addresses in place, so a reading without addresses
    // doesn't erase them. New addresses don't count as a change: the result still speaks for state
    // and status alone.
    if (!fresh.ipv4Aliases.empty()) _addresses.ipv4Aliases = fresh.ipv4Aliases;
    if (!fresh.ipv6Aliases.empty()) _addresses.ipv6Aliases = fresh.ipv6Aliases;
    return changed;
}

bool EthernetPort::refresh() {
    // The outcome of the statistics read isn't part of the result; it shows in getEthStats.
    refreshEthStats();
    return refreshPortState();
}
