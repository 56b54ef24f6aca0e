// One physical Ethernet port: its identity, filled once by the data layer,
// and its statistics, link state, speed and IP addresses, kept fresh by
// refresh.  Copied by value; a copy reads the interface layer of the
// EthernetMRA in being (pNetMRI) when it is refreshed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EthernetMRATypes.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "VRKPhysloc.h"
#include "ifconfigData.h"
#include "routeData.h"

class EthernetPort {
public:
    EthernetPort();
    explicit EthernetPort(Logger& logger);
    EthernetPort(const EthernetPort&) = default;
    EthernetPort& operator=(const EthernetPort&) = default;
    virtual ~EthernetPort();

    // Getters: 0 with the out-parameter filled; 1 where there is no value
    // (a text still "Unavailable", a speed or frame size of 0, statistics
    // not read, no gateway route).
    int getPortNumber(uint16_t& out) const;
    int getPortLinkType(EthPortLinkEnum& out) const;
    int getPortType(EthPortTypeEnum& out) const;
    int getPortState(EthPortStateEnum& out) const;
    int getPortStatus(VRK::operationalStatus& out) const;
    int getOsDeviceName(std::string& out) const;
    int getPermanentAddress(std::string& out) const;
    int getPortPciProductStr(std::string& out) const;
    int getPortSupportedSpeed(uint64_t& out) const;
    int getPortSpeed(uint64_t& out) const;  // sets 0 when there is none
    int getPortMaxFrameSize(uint64_t& out) const;
    int getIRQNumber(uint32_t& out) const;
    int getPortPciInfo(pcidev_t& out) const;
    int getEthStats(ethStats_st& out) const;
    int getDefaultGateway(route_t& out) const;
    int getFullDuplex(bool& out) const;
    int getAutoSense(bool& out) const;
    int getAddressOrigin(EthPortAddressOriginEnum& out) const;
    int getVirtualPortNumber(uint16_t& out) const;
    std::vector<ipv4alias_t> getIPv4Addresses() const { return _addresses.ipv4Aliases; }
    std::vector<ipv6alias_t> getIPv6Addresses() const { return _addresses.ipv6Aliases; }
    std::vector<EthPortCapabilityEnum> getCapabilities() const { return _capabilities; }
    std::vector<EthPortCapabilityEnum> getEnabledCapabilities() const { return _enabledCapabilities; }

    // Setters: store the value; 0.
    int setPortNumber(uint16_t v);
    int setPortLinkType(EthPortLinkEnum v);
    int setPortType(EthPortTypeEnum v);
    int setPortState(EthPortStateEnum v);
    int setPortStatus(VRK::operationalStatus v);
    int setPermanentAddress(const std::string& v);
    int setPortSupportedSpeed(uint64_t v);
    int setPortSpeed(uint64_t v);
    int setPortMaxFrameSize(uint64_t v);
    int setPortPciInfo(const pcidev_t& v);
    int setPortPciProductStr(const std::string& v);
    int setIRQNumber(uint32_t v);
    int setFullDuplex(bool v);
    int setAutoSense(bool v);
    int setAddressOrigin(EthPortAddressOriginEnum v);
    int setVirtualPortNumber(uint16_t v);
    int addCapabilities(EthPortCapabilityEnum v);
    int addEnabledCapabilities(EthPortCapabilityEnum v);
    // Appends a text not yet in the network addresses.
    int addNetworkAddress(const std::string& address);
    // Leaves the list as it is; writes "need to delete " and the text to
    // standard output for each equal entry.
    int dropNetworkAddress(const std::string& address);

    // Stores the interface name and hands it to the addresses and routes,
    // which are refreshed (routes first): the addresses' result.
    int setOsDeviceName(const std::string& name);
    // On a partitioned adapter the port's number there: (function + 2) / 2.
    void updateVirtualPortNumber(const pcidev_t& pci);
    // Re-reads the statistics (invalid when the interface is unknown).
    void refreshEthStats();
    // Re-reads the link: true when the state or status changed (then the
    // speeds are read again, 0 unless the link is up).  Fresh non-empty IP
    // lists replace the port's.
    bool refreshPortState();
    // refreshEthStats, then refreshPortState's result.
    bool refresh();

    std::vector<std::string> networkAddresses;

private:
    ethStats_st _ethStats;
    Logger _logger;
    std::vector<EthPortCapabilityEnum> _capabilities;
    std::vector<EthPortCapabilityEnum> _enabledCapabilities;
    std::string _permanentAddress;
    EthPortLinkEnum _linkType = ETH_LINK_UNKNOWN;
    EthPortTypeEnum _portType = ETH_PORT_TYPE_NOT_SET;
    EthPortStateEnum _portState = ETH_PORT_STATE_UNKNOWN;
    EthPortAddressOriginEnum _addressOrigin = ETH_ADDRESS_ORIGIN_UNKNOWN;
    VRK::operationalStatus _portStatus = VRK::OPSTATUS_UNKNOWN;
    uint16_t _portNumber = 0;
    uint64_t _supportedSpeed = 0;
    uint64_t _speed = 0;
    std::string _OSDeviceName;
    uint64_t _maxFrameSize = 0;
    pcidev_t _pci{};
    std::string _pciProductStr;
    uint32_t _irqNumber = 0;
    ifconfigData _addresses;
    routeData _routes;
    bool _fullDuplex = false;
    bool _autoSense = false;
    uint16_t _virtualPortNumber = 0;
};
