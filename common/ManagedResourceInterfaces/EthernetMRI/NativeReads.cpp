// The native reads: the elxnet members end in "_550", the nmlx4_en members
// in "_600".  Each opens a management handle, reads and closes it again.
#include <utility>

#include "EthernetMRI.h"
#include "NativeMgmt.h"
#include "NativeSession.h"

using VRK::eth::NativeFamily;
using VRK::eth::u32At;
using VRK::eth::u8At;

namespace {

namespace elx = VRK::eth::elxnet;
namespace nmlx = VRK::eth::nmlx;

// Narrows the driver's values to the record's field widths; a speed of 40000 fits the 16 bits.
// Taking 1 from the duplex code gives the ethtool codes the legacy read stores, 0 for half and 1
// for full.
void linkSettings(net_if& rec, uint32_t speed, uint32_t duplexCode, uint32_t connector, uint32_t autoneg) {
    rec.link_speed = static_cast<uint16_t>(speed & 0xFFFF);
    rec.duplex = static_cast<uint8_t>(duplexCode - 1);  // 1 half, 2 full; 0 (not known) gives 0xFF
    rec.port_type = static_cast<uint8_t>(connector & 0xFF);
    rec.auto_neg = static_cast<uint8_t>(autoneg & 0xFF);
}

// State 1 alone counts as up. Every other value becomes down, so a native answer never yields
// LINK_UNKNOWN.
int32_t linkOf(uint32_t state) { return state == 1 ? net_if::LINK_UP : net_if::LINK_DOWN; }

void driverTexts(net_if& rec, const std::vector<unsigned char>& r) {
    VRK::eth::DriverTexts t = VRK::eth::decodeDriverInfo(r.data(), r.size());
    rec.driver = std::move(t.driver);
    rec.version = std::move(t.version);
    rec.fw_version = std::move(t.firmware);
}

void wakeOnLan(net_if& rec, const std::vector<unsigned char>& r) {
    // Cut to the low byte, as in the legacy read, so the two fields compare alike across the
    // driver families.
    rec.wakeOnLanSupported = static_cast<uint8_t>(u32At(r, VRK::eth::WolSupportedAt) & 0xFF);
    rec.wakeOnLanEnabled = static_cast<uint8_t>(u32At(r, VRK::eth::WolEnabledAt) & 0xFF);
}

void macAddresses(net_if& rec, const std::vector<unsigned char>& r) {
    // An answer too short to hold six bytes leaves both addresses as they were.
    if (r.size() < VRK::eth::MacLength) return;
    rec.perm_mac = VRK::eth::macText(r.data());
    // The native members have no separate read of the current address, so the permanent one stands
    // for both.
    rec.curr_mac = rec.perm_mac;
}

}  // namespace

// Copies the address and identity of the inventory's matching functions into the record. An empty
// inventory gives 1; a name that matches nothing still gives 0 and leaves the record unchanged.
int EthernetMRI::pciInfo(net_if& rec, bool byNameOnly) {
    if (!inventoryHoldsDevices("Total pci Device Count %d")) return 1;
    for (const PCIDevice& d : pciMRI->pciDevices) {
        // The loop does not stop at a match, so the last one wins. Unless byNameOnly is set,
        // rec.busdevfunc must already hold the address text, or no function matches.
        if (d.devName != rec.if_name || (!byNameOnly && d.busdevfuncStr != rec.busdevfunc)) continue;
        rec.pci_domain = 0;
        rec.pci_bus = d.busNum;
        rec.pci_device = d.deviceNum;
        rec.pci_function = d.functionNum;
        rec.vendor_id = static_cast<uint32_t>(d.vendorID);
        rec.device_id = static_cast<uint32_t>(d.deviceID);
        // Keeps the address text in step with the numbers above, as both then come from the same
        // function.
        if (byNameOnly) rec.busdevfunc = d.busdevfuncStr;
    }
    return 0;
}

// elxnet: by name and address text; nmlx4_en (two ports on one function):
// by name, taking the address text.
int EthernetMRI::_get_eth_pci_info_550(net_if& rec) { return pciInfo(rec, false); }
int EthernetMRI::_get_eth_pci_info_600(net_if& rec) { return pciInfo(rec, true); }

int EthernetMRI::_get_eth_stats_550(net_if& rec) {
    return VRK::eth::statisticsRead(NativeFamily::Elxnet, rec);
}
int EthernetMRI::_get_eth_stats_600(net_if& rec) { return VRK::eth::statisticsRead(NativeFamily::Nmlx, rec); }

// Opens no handle and cannot fail; the fixed value overwrites whatever the record held.
int EthernetMRI::_get_coalesce_550(net_if& rec) {
    rec.sample_interval = 0xFFFF;  // the elxnet driver offers none
    return 0;
}

int EthernetMRI::_get_coalesce_600(net_if& rec) {
    // The native callback reads share this shape: the family and callback id select the call, and
    // the lambda decodes the answer bytes into the record.
    return VRK::eth::callbackRead(
        NativeFamily::Nmlx, nmlx::Coalesce, rec,
        [&](const std::vector<unsigned char>& r) { rec.sample_interval = u32At(r, nmlx::SampleIntervalAt); });
}

int EthernetMRI::_get_perm_MAC_550(net_if& rec) {
    return VRK::eth::callbackRead(NativeFamily::Elxnet, elx::PermanentMac, rec,
                                  [&](const std::vector<unsigned char>& r) { macAddresses(rec, r); });
}

int EthernetMRI::_get_perm_MAC_600(net_if& rec) {
    return VRK::eth::callbackRead(NativeFamily::Nmlx, nmlx::PermanentMac, rec,
                                  [&](const std::vector<unsigned char>& r) { macAddresses(rec, r); });
}

// Stores the same constant as the legacy read and opens no handle.
int EthernetMRI::_get_mtu_550(net_if& rec) {
    rec.mtu = 0xFFFF;
    return 0;
}

int EthernetMRI::_get_mtu_600(net_if& rec) {
    rec.mtu = 0xFFFF;
    return 0;
}

int EthernetMRI::_get_wol_settings_550(net_if& rec) {
    return VRK::eth::callbackRead(NativeFamily::Elxnet, elx::WakeOnLan, rec,
                                  [&](const std::vector<unsigned char>& r) { wakeOnLan(rec, r); });
}

int EthernetMRI::_get_wol_settings_600(net_if& rec) {
    return VRK::eth::callbackRead(NativeFamily::Nmlx, nmlx::WakeOnLan, rec,
                                  [&](const std::vector<unsigned char>& r) { wakeOnLan(rec, r); });
}

// The state is the first 32-bit word of the answer. For elxnet this is the only member here that
// sets link_status; _get_link_status_550() reads speed, duplex, port and autonegotiation but not
// the state.
int EthernetMRI::_get_link_state_550(net_if& rec) {
    return VRK::eth::callbackRead(
        NativeFamily::Elxnet, elx::LinkState, rec,
        [&](const std::vector<unsigned char>& r) { rec.link_status = linkOf(u32At(r, 0)); });
}

// Uses the uplink callback. _get_link_status_600() sets link_status as well, from a different
// callback, so when both run the later one decides the value.
int EthernetMRI::_get_link_state_600(net_if& rec) {
    return VRK::eth::callbackRead(
        NativeFamily::Nmlx, nmlx::UplinkStatus, rec,
        [&](const std::vector<unsigned char>& r) { rec.link_status = linkOf(u32At(r, 0)); });
}

int EthernetMRI::_get_link_status_550(net_if& rec) {
    return VRK::eth::callbackRead(NativeFamily::Elxnet, elx::LinkStatus, rec,
                                  [&](const std::vector<unsigned char>& r) {
                                      // Speed and duplex are 32-bit words in the elxnet answer,
                                      // but connector and autonegotiation are single bytes.
                                      // Reading those two as words would take in the neighbouring
                                      // bytes.
                                      linkSettings(rec, u32At(r, elx::SpeedAt), u32At(r, elx::DuplexAt),
                                                   u8At(r, elx::ConnectorAt), u8At(r, elx::AutonegAt));
                                  });
}

int EthernetMRI::_get_link_status_600(net_if& rec) {
    return VRK::eth::callbackRead(NativeFamily::Nmlx, nmlx::LinkStatus, rec,
                                  [&](const std::vector<unsigned char>& r) {
                                      // Unlike the elxnet answer, this one carries the link state
                                      // too, and all of its values are 32-bit words.
                                      rec.link_status = linkOf(u32At(r, nmlx::StateAt));
                                      linkSettings(rec, u32At(r, nmlx::SpeedAt), u32At(r, nmlx::DuplexAt),
                                                   u32At(r, nmlx::ConnectorAt), u32At(r, nmlx::AutonegAt));
                                  });
}

// Fills just the driver, version and firmware texts. The legacy counterpart also sets n_stats and
// the PCI address; for native interfaces the address comes from pciInfo().
int EthernetMRI::_get_driver_info_550(net_if& rec) {
    return VRK::eth::callbackRead(NativeFamily::Elxnet, elx::DriverInfo, rec,
                                  [&](const std::vector<unsigned char>& r) { driverTexts(rec, r); });
}

// Both families' answers go through the same decoder, so a change to driverTexts() affects elxnet
// and nmlx4_en records alike.
int EthernetMRI::_get_driver_info_600(net_if& rec) {
    return VRK::eth::callbackRead(NativeFamily::Nmlx, nmlx::DriverInfo, rec,
                                  [&](const std::vector<unsigned char>& r) { driverTexts(rec, r); });
}
