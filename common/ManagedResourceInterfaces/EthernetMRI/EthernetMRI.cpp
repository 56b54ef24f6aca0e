// Discovery, the building of the records and the re-reads by name.
#include "EthernetMRI.h"

#include <algorithm>
#include <cstring>

#include "Devices.h"

const char* const EthernetMRI::DriverDirectory = "/vmfs/devices/char/vmkdriver/";
const char* const EthernetMRI::NetXenDriver = "nx_nic";

namespace {

constexpr int kElxnetVendor = 0x10DF;
constexpr int kElxnetVendor2 = 0x19A2;
constexpr int kNmlxVendor = 0x15B3;

// The elxnet family spans two vendor IDs; both the discovery and familyOf() test through here, so
// the two agree.
bool isElxnetVendor(long vendor) { return vendor == kElxnetVendor || vendor == kElxnetVendor2; }

}  // namespace

EthernetMRI::EthernetMRI(Logger& owner) : logger(owner) {
    logger.appendLogSource(":EthernetMRI");
    logger.info("cxtor()");
    pciMRI = new PCIMRI(owner);
}

// The records' descriptors are closed here explicitly, and the PCIMRI made in the constructor is
// owned by this object.
EthernetMRI::~EthernetMRI() {
    logger.info("dxtor()");
    closeDevices();
    delete pciMRI;
}

void EthernetMRI::closeDevices() {
    // recordCount is raised to at least 0 before the cast, since -1 would turn into a huge
    // unsigned number, and the smaller of the two counts keeps the loop inside the vector.
    const std::size_t n = std::min(records.size(), static_cast<std::size_t>(std::max(recordCount, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        if (records[i].fd != -1) {
            VRK::sys::closeDevice(records[i].fd);
            // Marks the descriptor as closed, so a second call, such as the destructor's after a
            // rebuild, does not close the number again when something else may own it.
            records[i].fd = -1;
        }
    }
}

EthernetMRI::Family EthernetMRI::familyOf(const net_if& rec) {
    if (isElxnetVendor(rec.vendor_id)) return Family::Elxnet;
    if (rec.vendor_id == kNmlxVendor) return Family::Nmlx;
    return Family::Legacy;
}

void EthernetMRI::_init_network_data() {
    logger.info("_init_network_data");
    // A rebuild opens the devices anew: the handles of the old records go.
    closeDevices();
    // Must follow closeDevices(), which needs the descriptors kept in the records.
    records.clear();
    recordCount = 0;
}

// Returns 0 with at least one name, or 1 with names empty when the directory cannot be listed or
// holds no match. The text "vmnic" may stand anywhere in an entry that does not begin with a dot.
int EthernetMRI::_get_interface_list(std::vector<std::string>& names) {
    logger.info("_get_interface_list() function ");
    names.clear();
    std::vector<std::string> entries;
    if (!VRK::sys::listDirectory(DriverDirectory, entries)) {
        logger.info("No file entries in %s found ", DriverDirectory);
        return 1;
    }
    // listDirectory gives the entries in byte order (vmnic10 before vmnic2).
    for (const std::string& e : entries) {
        if (e.empty() || e[0] == '.' || e.find("vmnic") == std::string::npos) continue;
        logger.info("Interface name %s Found! ", e.c_str());
        names.push_back(e);
    }
    if (names.empty()) {
        logger.info("No valid interface names found! ");
        return 1;
    }
    logger.info("Total valid Interface names found is %d", static_cast<int>(names.size()));
    return 0;
}

int EthernetMRI::_get_interface_list_550(std::vector<std::string>& legacy, std::vector<std::string>& elxnet,
                                         std::vector<std::string>& nmlx,
                                         std::vector<std::string>& elxnetAddresses) {
    // The result is not looked at, because a host without legacy names may still have elxnet or
    // nmlx devices; the check at the end covers the case that all three lists are empty.
    _get_interface_list(legacy);
    logger.info("Total devname nic Count %d", static_cast<int>(legacy.size()));
    if (!inventoryHoldsDevices("Total pci Device Count %d")) return 1;
    for (const PCIDevice& d : pciMRI->pciDevices) {
        // Looks at characters 2 to 4, so "vmnic4" passes. The size test comes first because
        // compare() throws when the start lies beyond the end of the string.
        if (d.devName.size() < 5 || d.devName.compare(2, 3, "nic") != 0) continue;
        // A name found in the driver directory stays legacy whatever its vendor, so no interface
        // gets two records.
        if (std::find(legacy.begin(), legacy.end(), d.devName) != legacy.end()) continue;
        if (isElxnetVendor(d.vendorID)) {
            elxnet.push_back(d.devName);
            // Pushed together with the name: get_network_data() pairs the two lists by index.
            elxnetAddresses.push_back(d.busdevfuncStr);
        } else if (d.vendorID == kNmlxVendor) {
            nmlx.push_back(d.devName);
            logger.info("MELLANOX_CONTROLLER devname: %s", d.devName.c_str());
        } else {
            logger.info("ERROR : found an unsupported ethernet card from PCIMRI!!!");
            logger.info("Ethernet card  devname %s", d.devName.c_str());
            logger.info("Ethernet card busdevfuncstr %s", d.busdevfuncStr.c_str());
        }
    }
    if (legacy.empty() && elxnet.empty() && nmlx.empty()) {
        logger.info("No valid interface names found! ");
        return 1;
    }
    return 0;
}

// Rebuilds all records, legacy first, then elxnet, then nmlx. The old ones are dropped before the
// search, so a failed search leaves none, and pointers handed out by the lookups before this call
// are no longer valid.
int EthernetMRI::get_network_data() {
    _init_network_data();
    std::vector<std::string> legacy, elxnet, nmlx, elxnetAddresses;
    const int found = _get_interface_list_550(legacy, elxnet, nmlx, elxnetAddresses);
    if (found != 0) return found;
    for (const std::string& name : legacy) {
        net_if rec(logger);
        rec.if_name = name;
        // A legacy interface whose descriptor cannot be had gets no record, so later lookups of
        // its name return null.
        if (_get_socket_desc(rec) != 0) continue;
        legacySequence(rec);
        records.push_back(rec);
    }
    for (std::size_t i = 0; i < elxnet.size(); ++i) {
        net_if rec(logger);
        rec.if_name = elxnet[i];
        rec.busdevfunc = elxnetAddresses[i];
        elxnetSequence(rec);
        records.push_back(rec);
    }
    for (const std::string& name : nmlx) {
        net_if rec(logger);
        rec.if_name = name;
        nmlxSequence(rec);
        records.push_back(rec);
    }
    // Set last: until then it is 0, and _find_interface() finds nothing in a half-built list.
    recordCount = static_cast<int32_t>(records.size());
    return 0;
}

// Relies on the descriptor that get_network_data() obtained before the first run; a refresh uses
// the same record again. A step that reports failure does not stop the ones after it.
void EthernetMRI::legacySequence(net_if& rec) {
    _get_driver_info(rec);
    _get_link_status(rec);
    _get_eth_settings(rec);
    _get_eth_stats(rec);
    _get_curr_MAC(rec);
    _get_mtu(rec);
    _get_coalesce(rec);
    _get_wol_settings(rec);
}

void EthernetMRI::elxnetSequence(net_if& rec) {
    _get_eth_pci_info_550(rec);
    _get_eth_stats_550(rec);
    _get_coalesce_550(rec);
    _get_perm_MAC_550(rec);
    _get_mtu_550(rec);
    _get_wol_settings_550(rec);
    _get_link_state_550(rec);
    _get_link_status_550(rec);
    _get_driver_info_550(rec);
}

void EthernetMRI::nmlxSequence(net_if& rec) {
    _get_eth_pci_info_600(rec);
    _get_eth_stats_600(rec);
    _get_coalesce_600(rec);
    _get_perm_MAC_600(rec);
    _get_mtu_600(rec);
    _get_wol_settings_600(rec);
    _get_link_status_600(rec);
    _get_driver_info_600(rec);
}

// Returns a pointer into records, null for an unknown name. It holds only until the next rebuild,
// so callers should look the name up again and not keep it.
net_if* EthernetMRI::_find_interface(const std::string& name) {
    const std::size_t n = std::min(records.size(), static_cast<std::size_t>(std::max(recordCount, 0)));
    for (std::size_t i = 0; i < n; ++i)
        if (records[i].if_name == name) return &records[i];
    return nullptr;
}

// Finds the record and runs the one reader that fits its family, updating the record in place. The
// reader's result is dropped, so a non-null return means that the name is known, not that the
// values are fresh.
net_if* EthernetMRI::reRead(const std::string& name, int (EthernetMRI::*elxnet)(net_if&),
                            int (EthernetMRI::*nmlx)(net_if&), int (EthernetMRI::*legacy)(net_if&)) {
    net_if* rec = _find_interface(name);
    if (rec == nullptr) return nullptr;
    switch (familyOf(*rec)) {
        case Family::Elxnet:
            (this->*elxnet)(*rec);
            break;
        case Family::Nmlx:
            (this->*nmlx)(*rec);
            break;
        case Family::Legacy:
            (this->*legacy)(*rec);
            break;
    }
    return rec;
}

net_if* EthernetMRI::_get_link_status(const std::string& name) {
    // The readers share their names with these lookups; the parameter types of reRead() pick the
    // overloads that take a net_if&. Elxnet reads link state here and link status in
    // _get_eth_settings(), while nmlx uses one reader for both.
    return reRead(name, &EthernetMRI::_get_link_state_550, &EthernetMRI::_get_link_status_600,
                  &EthernetMRI::_get_link_status);
}

net_if* EthernetMRI::_get_eth_settings(const std::string& name) {
    return reRead(name, &EthernetMRI::_get_link_status_550, &EthernetMRI::_get_link_status_600,
                  &EthernetMRI::_get_eth_settings);
}

net_if* EthernetMRI::_get_eth_stats(const std::string& name) {
    return reRead(name, &EthernetMRI::_get_eth_stats_550, &EthernetMRI::_get_eth_stats_600,
                  &EthernetMRI::_get_eth_stats);
}

// Repeats the family's full sequence on the existing record, where reRead() runs a single step.
// The PCI inventory is not searched again, so new interfaces appear only through
// get_network_data().
net_if* EthernetMRI::_update_network_data(const std::string& name) {
    logger.info("update_network_data");
    net_if* rec = _find_interface(name);
    if (rec == nullptr) return nullptr;
    switch (familyOf(*rec)) {
        case Family::Elxnet:
            elxnetSequence(*rec);
            break;
        case Family::Nmlx:
            nmlxSequence(*rec);
            break;
        case Family::Legacy:
            legacySequence(*rec);
            break;
    }
    return rec;
}

// countLine is used as the format string and must hold exactly one %d, for the device count. True
// when there is at least one device.
bool EthernetMRI::inventoryHoldsDevices(const char* countLine) {
    const int n = static_cast<int>(pciMRI->pciDevices.size());
    logger.info(countLine, n);
    if (n == 0) logger.info("ERROR finding any PCI Devices from PCIMRI!!!");
    return n != 0;
}

void EthernetMRI::print() {}
