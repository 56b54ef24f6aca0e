/*
 * Gives an interface record its starting values, maps counter ids to its members and prints it.
 * Construction and a later reset share _init_netif_data, whose not-known marks for speed and
 * duplex are the ones print tests for. Decoders work with counter ids, and counter() is where an
 * id meets a named member, so a new counter needs a case there as well as a line in print.
 */
#include "net_if.h"

#include <cinttypes>
#include <cstdio>

const char link_status_text[5][20] = {"unknown", "up", "down", "failed", "degraded"};

// Checks both ends because the status is signed: -1 and 5 both give "unknown" instead of reading
// outside the table.
const char* linkStatusText(int32_t status) {
    return status >= 0 && status < 5 ? link_status_text[status] : link_status_text[0];
}

// The logger is set in the initialiser list because the body and _init_netif_data already log
// through it. Copies use the defaulted constructor and log nothing, yet their destruction does, so
// the two messages need not balance in a log.
net_if::net_if(const Logger& owner) : logger(owner) {
    logger.info("net_if cxtor()");
    _init_netif_data();
}

net_if::~net_if() { logger.info("net_if dxtor()"); }

void net_if::_init_netif_data() {
    logger.info("_init_netif_data");
    // Only forgets the handle, without closing it; whoever opened it must close it or keep the
    // number before a reset.
    fd = -1;
    n_stats = 0;
    driver.clear();
    version.clear();
    fw_version.clear();
    bus_info.clear();
    pci_domain = pci_bus = pci_device = pci_function = 0;
    link_status = LINK_UNKNOWN;
    // 0xFFFF and 0xFF mean not known, since 0 would be a real duplex value (half).
    link_speed = 0xFFFF;
    reserved = 0;
    duplex = 0xFF;
    port_type = 0;
    auto_neg = 0;
    wakeOnLanSupported = 0;
    wakeOnLanEnabled = 0;
    mtu = 0;
    sample_interval = 0;
    for (int c = 0; c < VRK::eth::CounterCount; ++c) counter(static_cast<VRK::eth::Counter>(c)) = 0;
    curr_mac.clear();
    perm_mac.clear();
    vendor_id = 0;
    device_id = 0;
    busdevfunc.clear();
}

// Returns a reference so that callers can assign through it, as statisticsRead does with its sums.
uint64_t& net_if::counter(VRK::eth::Counter c) {
    using namespace VRK::eth;
    // clang-format off
    switch (c) {
        case BytesReceived: return rx_bytes;
        case BytesTransmitted: return tx_bytes;
        case PacketsReceived: return rx_packets;
        case PacketsTransmitted: return tx_packets;
        case AlignmentErrors: return alignment_errors;
        case DeferredTransmissions: return deferred_transmissions;
        case ExcessiveCollisions: return excessive_collisions;
        case FCSErrors: return fcs_errors;
        case MacReceiveErrors: return mac_rx_errors;
        case MacTransmitErrors: return mac_tx_errors;
        case LateCollisions: return late_collisions;
        case MultipleCollisionFrames: return multiple_collisions;
        case SingleCollisionFrames:
        // CounterCount is no counter but ends at the same return as SingleCollisionFrames, so
        // writing through it would overwrite single_collisions. Callers must filter it out first.
        case CounterCount: break;
    }
    // clang-format on
    return single_collisions;
}

void net_if::print() const {
    std::printf("interface name:  %s\n", if_name.c_str());
    std::printf("device handle:  %d\n", fd);
    std::printf("driver name:  %s\n", driver.c_str());
    std::printf("driver version:  %s\n", version.c_str());
    std::printf("firmware version:  %s\n", fw_version.c_str());
    std::printf("bus information:  %s\n", bus_info.c_str());
    // Domain 0, bus 4, device 0, function 1 prints as 0000:04:00.1, followed by the inventory's
    // text, which is empty after a reset.
    std::printf("PCI address:  %04x:%02x:%02x.%x (%s)\n", pci_domain, pci_bus, pci_device, pci_function,
                busdevfunc.c_str());
    std::printf("PCI vendor id:  0x%04X, device id:  0x%04X\n", vendor_id, device_id);
    std::printf("link status:  %d (%s)\n", link_status, linkStatusText(link_status));
    if (link_speed == 0xFFFF)
        std::printf("link Speed is UNKNOWN\n");
    else
        std::printf("link Speed:  %u Mb/s\n", link_speed);
    // The not-known mark must be tested first: the other branch prints "half" for whatever is not
    // 1, 0xFF included.
    if (duplex == 0xFF)
        std::printf("Duplex is UNKNOWN\n");
    else
        std::printf("Duplex:  %s\n", duplex == 1 ? "full" : "half");
    std::printf("port type:  %u, autonegotiation:  %u\n", port_type, auto_neg);
    std::printf("wake-on-LAN supported:  %x, enabled:  %x\n", wakeOnLanSupported, wakeOnLanEnabled);
    std::printf("MTU:  %u, sample interval:  %u\n", mtu, sample_interval);
    std::printf("Current MAC address:   %s\n", curr_mac.c_str());
    std::printf("Permanent MAC address: %s\n", perm_mac.c_str());
    std::printf("statistics count:  %u\n", n_stats);
    // PRIu64 supplies the right conversion for uint64_t, whose underlying type differs between
    // platforms.
    std::printf("Bytes Received = %" PRIu64 "\n", rx_bytes);
    std::printf("Bytes Transmitted = %" PRIu64 "\n", tx_bytes);
    std::printf("Packets Received = %" PRIu64 "\n", rx_packets);
    std::printf("Packets Transmitted = %" PRIu64 "\n", tx_packets);
    std::printf("Alignment Errors = %" PRIu64 "\n", alignment_errors);
    std::printf("Deferred Transmissions = %" PRIu64 "\n", deferred_transmissions);
    std::printf("Excessive Collisions = %" PRIu64 "\n", excessive_collisions);
    std::printf("FCS Errors = %" PRIu64 "\n", fcs_errors);
    std::printf("Internal MAC Receive Errors = %" PRIu64 "\n", mac_rx_errors);
    std::printf("Internal MAC Transmit Errors = %" PRIu64 "\n", mac_tx_errors);
    std::printf("Late Collisions = %" PRIu64 "\n", late_collisions);
    std::printf("Multiple Collision Frames = %" PRIu64 "\n", multiple_collisions);
    std::printf("Single Collision Frames = %" PRIu64 "\n", single_collisions);
}
