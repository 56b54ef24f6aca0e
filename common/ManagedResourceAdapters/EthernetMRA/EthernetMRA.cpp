/*
 * Turns the interface layer's records into adapters that each hold their ports, then serves copies
 * of them and watches for changes. The constructor sets glog and pNetMRI and runs build, which
 * walks the records once, finds or creates the adapter of each and appends one port to it.
 * getFirstData and getNextData share _cursor as they step through the finished vector. updateAll
 * refreshes the ports in place, while forceReload compares interface names and leaves the vector
 * as it is, so a new or vanished interface shows up here after a new object is made.
 */
#include "EthernetMRA.h"

#include <set>
#include <string>

#include "VRKPhysloc.h"
#include "ethtoolData.h"
#include "lspciData.h"

namespace {

constexpr uint8_t kEmbeddedKind = 8;

// The low four bits of byte 0 hold the kind and the high four are masked off, so 0x18 and 0x08
// both give 8.
uint8_t kindOf(const physloc_t& loc) { return loc.byte[0] & 0x0F; }

}  // namespace

EthernetMRA* ethernetMRAFactory(Logger& logger) { return new EthernetMRA(logger); }

EthernetMRA::EthernetMRA(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":EthernetMRA");
    _logger.info("cxtor()");
    // Ports log through glog when their device name is set or read, so it must be assigned before
    // build makes the first port.
    glog = logger;
    pNetMRI = new EthernetMRI(logger);
    build(logger);
    // build points pEth at one record after another inside pNetMRI; clearing it here keeps that
    // pointer from staying behind once building is over.
    pEth = nullptr;
    _eventDetected = false;
}

EthernetMRA::~EthernetMRA() {
    _logger.info("dxtor()");
    delete pNetMRI;
    // Port copies can outlive this object. With the pointer null their refresh methods take the
    // branch for no interface layer instead of reaching into the deleted one.
    pNetMRI = nullptr;
}

// Groups the records by adapter in record order, which also fixes the controller and port numbers.
// When the interface layer delivers no data the vector stays empty, the constructor still
// completes, and getFirstData then answers 2.
void EthernetMRA::build(Logger& caller) {
    if (pNetMRI->get_network_data() != 0) {
        _logger.info("EthernetMRI ERROR!  No network data retrieved!!!");
        return;
    }
    _logger.info("looking for ethernet PCI devices...");
    const bool partitionable = VRK::VRKPhysloc::isKorrowind();
    const bool partitionableFamily = pNetMRI->partitionableFamily();
    uint8_t embedded = 0;
    for (int i = 0; i < pNetMRI->recordCount; ++i) {
        net_if& rec = pNetMRI->records[static_cast<std::size_t>(i)];
        EthernetPort port(_logger);
        port.setPortLinkType(ETH_LINK_ETHERNET);
        // This state survives if the settings are readable but their link text is neither "yes"
        // nor "no", until port.refresh() below compares it with a fresh reading.
        port.setPortState(ETH_PORT_STATE_UNKNOWN);
        pEth = &rec;
        const pcidev_t pci{static_cast<uint32_t>(rec.pci_domain), static_cast<uint32_t>(rec.pci_bus),
                           static_cast<uint32_t>(rec.pci_device), static_cast<uint32_t>(rec.pci_function)};
        physloc_t loc = pNetMRI->get_dev_loc(pci, partitionableFamily);

        // The adapter the interface belongs to: the first whose location
        // (a slot) or whose ports' segment, bus and device (embedded) agree.
        int match = -1;
        for (std::size_t a = 0; a < _adapters.size() && match < 0; ++a) {
            physloc_t have;
            _adapters[a].getPhysLoc(have);
            // In the two slot branches the result doesn't depend on the port; the loop matters for
            // the embedded branch, which compares PCI addresses port by port. An adapter enters
            // the vector with its first port already in it, so each one is compared at least once.
            for (const EthernetPort& p : _adapters[a].ports) {
                bool same;
                // A slot number alone doesn't identify a card on this kind of server: enclosure,
                // blade, root complex and root port must agree too. Slot 3 on blade 1 and slot 3
                // on blade 2 therefore become two adapters, whereas the next branch would merge
                // them.
                if (loc.byte[2] != 0 && partitionable) {
                    _logger.info(
                        "Server is KW...Upcard: comparing new - Enclosure %d, blade %d, RootComplex %d, RootPortNum %d, slot %d with in-table -  Enclosure %d, blade %d, RootComplex %d, RootPortNum %d, slot %d...",
                        loc.byte[7], loc.byte[5], loc.byte[4], loc.byte[3], loc.byte[2], have.byte[7],
                        have.byte[5], have.byte[4], have.byte[3], have.byte[2]);
                    same = loc.byte[2] == have.byte[2] && loc.byte[7] == have.byte[7] &&
                           loc.byte[5] == have.byte[5] && loc.byte[4] == have.byte[4] &&
                           loc.byte[3] == have.byte[3];
                } else if (loc.byte[2] != 0) {
                    _logger.info("Upcard: comparing new slot %d with in-table slot %d...", loc.byte[2],
                                 have.byte[2]);
                    same = loc.byte[2] == have.byte[2];
                } else {
                    _logger.info("Embedded: comparing by pci bus,dev...");
                    pcidev_t other;
                    p.getPortPciInfo(other);
                    // The function number is left out on purpose of the grouping: functions 0 and
                    // 1 of one device are two ports of the same embedded adapter.
                    same = other.segment == pci.segment && other.bus == pci.bus && other.device == pci.device;
                }
                if (same) {
                    match = static_cast<int>(a);
                    break;
                }
            }
        }
        EthernetAdapterDataObject working;
        uint16_t portNumber;
        if (match >= 0) {
            _logger.info("Adapter for current eth interface already in vector...");
            // This is a copy. The new port and the changed fields reach the vector when the
            // element is written back at the end of the pass.
            working = _adapters[static_cast<std::size_t>(match)];
            // Taken before the port is appended, so ports count from 1: an adapter that already
            // holds two ports gives the new one number 3.
            portNumber = static_cast<uint16_t>(working.ports.size() + 1);
        } else {
            _logger.info(">>>> FOUND NEW ETHERNET ADAPTER %d...", static_cast<int>(_adapters.size() + 1));
            working = EthernetAdapterDataObject(caller);
            working.setAdapterStatus(VRK::OPSTATUS_OK);
            working.setControllerNumber(static_cast<uint32_t>(_adapters.size() + 1));
            portNumber = 1;
        }
        port.setPortPciInfo(pci);
        if (kindOf(loc) == kEmbeddedKind) {
            // Port number 1 means that the adapter was just created, so the count rises once per
            // embedded adapter: the first gets subslot 1, the next new one 2.
            if (portNumber == 1) ++embedded;
            loc.byte[1] = embedded;
        }
        _logger.info("Return from get_dev_loc(): slot is %d, subslot is %d, detail is %d...", loc.byte[2],
                     loc.byte[1], kindOf(loc));
        working.setPhysLoc(loc);
        port.setPortNumber(portNumber);

        // The first entry with the same name wins. Without one the frame size stays 0, which
        // getPortMaxFrameSize reports as no value.
        for (const ethport_t& e : _ethdata) {
            if (e.name != rec.if_name) continue;
            _logger.info("osName Match...");
            port.setPortMaxFrameSize(e.mtu);
            break;
        }
        lspciData names(pci, _logger);
        // If the lookup fails, a new adapter keeps its initial model and vendor fields, and the
        // port's product text stays "Unavailable".
        if (names.refresh() == 0) {
            working.setModel(names.product);
            port.setPortPciProductStr(names.product);
            working.setManufacturer(names.vendorName);
            working.setHardwareVersion(names.revision);
            working.setVendorId(names.vendorId);
            working.setDeviceId(names.deviceId);
        }
        port.setPermanentAddress(rec.curr_mac);
        port.addNetworkAddress(rec.curr_mac);
        // The name must be set before updateVirtualPortNumber, which logs it, and before
        // port.refresh(), which looks up statistics and link state by it.
        port.setOsDeviceName(rec.if_name);
        port.updateVirtualPortNumber(pci);

        ethtoolData settings(rec.if_name);
        if (settings.refresh() != 0) {
            port.setPortState(ETH_PORT_STATE_DOWN);
        } else {
            port.setPortSupportedSpeed(settings.supportedSpeed);
            port.setPortSpeed(settings.speed);
            port.setPortType(settings.portType);
            port.setFullDuplex(settings.fullDuplex);
            port.setAutoSense(settings.autoSense);
            if (settings.wakeOnLanSupported) port.addCapabilities(ETH_CAPABILITY_WAKE_ON_LAN);
            if (settings.wakeOnLanEnabled) port.addEnabledCapabilities(ETH_CAPABILITY_WAKE_ON_LAN);
            if (settings.link == "yes") port.setPortState(ETH_PORT_STATE_UP);
            if (settings.link == "no") port.setPortState(ETH_PORT_STATE_LINK_OFF);
        }
        working.setDriverName(rec.driver);
        working.setDriverVersion(rec.version);
        working.setFirmwareVersion(rec.fw_version);
        port.setIRQNumber(0);
        // Runs after the settings above because it may overrule them: if the fresh state or status
        // differs from the stored one, state, status and both speeds are replaced. If nothing
        // differs, the values from the settings stand.
        port.refresh();
        working.ports.push_back(port);
        if (match >= 0)
            _adapters[static_cast<std::size_t>(match)] = working;
        else
            _adapters.push_back(working);
    }
}

int EthernetMRA::getFirstData(bool, EthernetAdapterDataObject& out) {
    _logger.info("getFirstData()");
    if (_adapters.empty()) return 2;
    out = _adapters[0];
    // The next call to getNextData continues at index 1. With two adapters the sequence is index 0
    // here, index 1 from getNextData, then 2 as the end code.
    _cursor = 1;
    return 0;
}

int EthernetMRA::getNextData(bool, EthernetAdapterDataObject& out) {
    _logger.info("getNextData()");
    // _cursor starts at 0, so a call made before getFirstData delivers the first adapter. At the
    // end neither out nor the cursor changes, and further calls keep answering 2.
    if (_cursor >= _adapters.size()) return 2;
    out = _adapters[_cursor++];
    return 0;
}

int EthernetMRA::updateAll() {
    _logger.info("updateAll()");
    // The flag describes the latest pass alone. The loop doesn't stop at the first change, since
    // the remaining adapters need their refresh as well.
    _eventDetected = false;
    for (EthernetAdapterDataObject& a : _adapters)
        if (a.updatePorts()) _eventDetected = true;
    return 0;
}

bool EthernetMRA::forceReload() {
    _logger.info("forceReload()");
    std::vector<std::string> legacy, elxnet, nmlx, addresses;
    pNetMRI->_get_interface_list_550(legacy, elxnet, nmlx, addresses);
    // The three driver lists are merged into one set, so order and duplicates don't affect the
    // comparison.
    std::set<std::string> current;
    for (const auto* list : {&legacy, &elxnet, &nmlx})
        for (const std::string& name : *list) {
            _logger.info("%s", name.c_str());
            current.insert(name);
        }
    _logger.info("CurrentSet");
    std::set<std::string> ported;
    for (const EthernetAdapterDataObject& a : _adapters)
        for (const EthernetPort& p : a.ports) {
            std::string name;
            p.getOsDeviceName(name);
            _logger.info("%s", name.c_str());
            ported.insert(name);
        }
    // Both directions are needed. With vmnic0 and vmnic1 on the host and a port for vmnic0, this
    // loop finds the addition; in the opposite case it finds nothing and the loop below finds the
    // removal. The first difference ends the search, so one name is logged even if several differ.
    for (const std::string& name : current)
        if (!ported.count(name)) {
            _logger.info("New os device name: '%s' was detected, reload VRKEthernetPortProvider.",
                         name.c_str());
            return true;
        }
    for (const std::string& name : ported)
        if (!current.count(name)) {
            _logger.info("Os device name: '%s' seemd to be removed, reload VRKEthernetPortProvider.",
                         name.c_str());
            return true;
        }
    return false;
}
