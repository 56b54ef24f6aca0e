// One network interface as the interface layer reads it: identity texts,
// PCI address, link, settings, wake-on-LAN, MAC addresses and traffic
// counters.  The data layer reads the members directly.  Copied by value;
// the destructor does not close the device handle (the EthernetMRI that
// opened it does).
#pragma once

#include <cstdint>
#include <string>

#include "Logger.h"
#include "NicDecoders.h"

// Link status texts by link status: "unknown", "up", "down", "failed",
// "degraded".
extern const char link_status_text[5][20];

// The text of a link status, "unknown" for a value outside the table.
const char* linkStatusText(int32_t status);

class net_if {
public:
    enum LinkStatus : int32_t { LINK_UNKNOWN = 0, LINK_UP = 1, LINK_DOWN = 2 };

    explicit net_if(const Logger& owner);
    net_if(const net_if&) = default;
    net_if& operator=(const net_if&) = default;
    ~net_if();

    // Sets the initial values (every member but the name and the logger).
    void _init_netif_data();
    // Writes every member with a label to standard output.
    void print() const;

    // The member behind a counter of the record.
    uint64_t& counter(VRK::eth::Counter c);

    int32_t fd;           // device handle (legacy interfaces), -1
    uint32_t n_stats;     // counters the driver reports
    std::string if_name;  // vmnic followed by a number
    std::string driver;
    std::string version;  // driver version
    std::string fw_version;
    std::string bus_info;  // legacy only
    int32_t pci_domain;
    int32_t pci_bus;
    int32_t pci_device;
    int32_t pci_function;
    int32_t link_status;  // LinkStatus, an index into link_status_text
    uint16_t link_speed;  // Mb/s, 0xFFFF not known
    uint16_t reserved;
    uint8_t duplex;     // 0 half, 1 full, 0xFF not known
    uint8_t port_type;  // connector as ethtool reports it (0 twisted pair, 3 fibre, ...)
    uint8_t auto_neg;
    uint8_t wakeOnLanSupported;
    uint8_t wakeOnLanEnabled;
    uint32_t mtu;              // 0xFFFF: never read from a driver
    uint32_t sample_interval;  // 0xFFFF where the family has none
    uint64_t rx_bytes;
    uint64_t tx_bytes;
    uint64_t rx_packets;
    uint64_t tx_packets;
    uint64_t alignment_errors;
    uint64_t deferred_transmissions;
    uint64_t excessive_collisions;
    uint64_t fcs_errors;
    uint64_t mac_rx_errors;
    uint64_t mac_tx_errors;
    uint64_t late_collisions;
    uint64_t multiple_collisions;
    uint64_t single_collisions;
    std::string curr_mac;  // twelve upper-case hexadecimal digits
    std::string perm_mac;
    uint32_t vendor_id;  // native interfaces, from the PCI inventory
    uint32_t device_id;
    std::string busdevfunc;  // the PCI inventory's address text (native interfaces)
    Logger logger;
};
