/*
 * Joins several sources into one list of PCI functions, once, in the constructor: the SMBIOS
 * slots, the name file, the function list, the port list and each function's configuration header.
 * Slots, names and ports are loaded first because the loop over the listed functions draws on
 * them. Only an unreadable function list ends the build; any other source that fails costs its own
 * fields or entries and a log line. The look-ups afterwards are linear scans of the public vector,
 * where the first match wins.
 */
#include "PCIMRI.h"

#include <cstdio>

#include "PCIConfig.h"
#include "PCIInstallFiles.h"
#include "PartitionablePlatform.h"
#include "SmBios.h"

namespace {

// Only functions of this vendor are checked against the NIC list for further ports.
constexpr int kMultiPortVendor = 0x15B3;

// Function numbers are left out of the match, so 05:00.0 and 05:00.1 on one card land in the same
// slot. The pointer refers into `slots`; null makes the caller count the function as embedded.
const VRK::pci::PCISlot* slotOf(const std::vector<VRK::pci::PCISlot>& slots, const PCIDevice& d) {
    for (const auto& s : slots)
        if (s.hasBusAddress && s.bus == d.busNum && s.device == d.deviceNum) return &s;
    return nullptr;
}

}  // namespace

PCIMRI::PCIMRI(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":PCIMRI");

    SmBios smbios(_logger);
    if (smbios.scan() == 0) {
        const DmiSystem* system = smbios.getDmiSystem();
        _partitionable = system && VRK::smbios::isPartitionableFamily(system->Family);
        // Must follow the line above: _partitionable decides whether the designations are parsed
        // into coordinates.
        _slots = VRK::pci::slotsFromSmBios(smbios, _partitionable);
    } else {
        _logger.warn("no SMBIOS slot table: every function counts as embedded");
    }

    std::string text, error;
    VRK::pci::PCINames names;
    // Without this file `names` stays empty, and each function whose header is read gets the
    // "Vendor vvvv" and "Device dddd" texts.
    if (VRK::pci::readInstallFile(VRK::pci::PCINameFile, text, error))
        names.parse(text);
    else
        _logger.warn("PCI names unavailable: %s", error.c_str());

    if (!VRK::pci::readInstallFile(VRK::pci::PCIListFile, text, error)) {
        _logger.error("PCI list unavailable, the inventory is empty: %s", error.c_str());
        // The object remains usable: the look-ups return -1, and the slot table read above is
        // kept.
        return;
    }
    std::vector<std::string> skipped;
    const auto entries = VRK::pci::parsePCIList(text, &skipped);
    for (const auto& s : skipped)
        _logger.warn("PCI list entry \"%s\" has no readable Address; skipped", s.c_str());

    std::vector<VRK::pci::NICListEntry> ports;
    if (VRK::pci::readInstallFile(VRK::pci::NICListFile, text, error))
        ports = VRK::pci::parseNICList(text);
    else
        _logger.info("NIC list unavailable: %s", error.c_str());

    for (const auto& e : entries) {
        PCIDevice d;
        d.busNum = e.where.bus;
        d.deviceNum = e.where.device;
        d.functionNum = e.where.function;
        d.busdevfuncStr = e.address;
        d.devName = e.vmkernelName.empty() ? "UNKNOWN" : e.vmkernelName;

        VRK::pci::PCIConfigHeader h;
        // When the header cannot be read, the entry still joins the inventory, with its ids at -1,
        // empty names and revision, and the reason in configError.
        if (VRK::pci::readPCIConfig(d.busNum, d.deviceNum, d.functionNum, h, error)) {
            d.classCode = h.classCode;
            d.subClassCode = h.subClass;
            d.deviceID = h.deviceId;
            d.vendorID = h.vendorId;
            d.revisionID = h.revisionId;
            d.subsystemID = h.subsystemId;
            d.subsystemVendorID = h.subsystemVendorId;
            d.vendorName = names.vendorName(h.vendorId);
            d.productName = names.deviceName(h.vendorId, h.deviceId);
            char rev[8];
            std::snprintf(rev, sizeof rev, "%02x", h.revisionId);
            d.revision = rev;
            // Moved last, since the lines above still read from h.
            d.config = std::move(h);
        } else {
            _logger.warn("PCI function %s: %s", e.address.c_str(), error.c_str());
            d.configError = error;
        }

        if (const VRK::pci::PCISlot* s = slotOf(_slots, d)) {
            // A partitionable machine reports the last number of the designation, so "1/1/1/5/2"
            // gives slot 2. If the designation could not be parsed, s->slot is -1 and the SMBIOS
            // id is used instead.
            d.slotNumber = (_partitionable && s->slot >= 0) ? s->slot : s->slotId;
            d.slotType = s->slotType;
            d.enclosure = s->enclosure;
            d.blade = s->blade;
            d.rootComplex = s->rootComplex;
            d.rootPort = s->rootPort;
            d.kwSlot = s->slot;
        } else {
            d.embeddedID = 1;
        }
        pciDevices.push_back(d);

        // Also skips functions whose header was not read, as their vendorID is -1.
        if (d.vendorID != kMultiPortVendor) continue;
        for (const auto& p : ports) {
            // Skips the port the entry already stands for. With vmnic4 and vmnic5 both at 04:00.0
            // and the entry named vmnic4, only vmnic5 is added.
            if (!(p.where == e.where) || p.name == d.devName) continue;
            // The copy shares header, names and slot with the listed function. It goes in behind
            // it, so a look-up by address finds the listed one first.
            PCIDevice port = d;
            port.devName = p.name;
            port.fromNicList = true;
            pciDevices.push_back(port);
        }
    }
}

PCIMRI::~PCIMRI() = default;

// The segment is not compared. The returned pointer refers into pciDevices, so it is void once
// that vector is changed.
const PCIDevice* PCIMRI::find(int bus, int device, int function) const {
    for (const auto& d : pciDevices)
        if (d.busNum == bus && d.deviceNum == device && d.functionNum == function) return &d;
    return nullptr;
}

int PCIMRI::getPCIDeviceName(int bus, int device, int function, std::string& vendorName,
                             std::string& productName) {
    const PCIDevice* d = find(bus, device, function);
    if (!d) return -1;
    vendorName = d->vendorName;
    productName = d->productName;
    return 0;
}

int PCIMRI::getPCIDeviceRevision(int bus, int device, int function, std::string& revision) {
    const PCIDevice* d = find(bus, device, function);
    if (!d) return -1;
    revision = d->revision;
    return 0;
}

int PCIMRI::getPCIDeviceSlotNum(int bus, int device, int function, int& slot) {
    const PCIDevice* d = find(bus, device, function);
    if (!d) return -1;
    slot = d->slotNumber;
    return 0;
}

int PCIMRI::getPCIDeviceSlotInfoforKW(int bus, int device, int function, int& enclosure, int& blade,
                                      int& rootComplex, int& rootPort, int& slot) {
    const PCIDevice* d = find(bus, device, function);
    if (!d) return -1;
    enclosure = d->enclosure;
    blade = d->blade;
    rootComplex = d->rootComplex;
    rootPort = d->rootPort;
    // This is slotNumber and not kwSlot, so an embedded function gives slot 0 while its four
    // coordinates are -1.
    slot = d->slotNumber;
    return 0;
}

// Scans the vector itself instead of calling find, and logs each comparison up to and including
// the match. The cost in log lines therefore grows with the position of the function.
int PCIMRI::getPCIDevice(int bus, int device, int function, PCIDevice& out) {
    for (const auto& d : pciDevices) {
        _logger.info(
            "bus is %d, dev is %d, fn is %d, pciDevices[i].busNum is %d, pciDevices[i].deviceNum is %d, pciDevices[i].functionNum is %d \n",
            bus, device, function, d.busNum, d.deviceNum, d.functionNum);
        if (d.busNum == bus && d.deviceNum == device && d.functionNum == function) {
            out = d;
            return 0;
        }
    }
    return -1;
}
