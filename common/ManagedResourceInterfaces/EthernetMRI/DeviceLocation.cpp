// The PCI-level helpers: the location tuple of a function and the
// partitioned-adapter tests.
#include <cerrno>
#include <cstring>

#include "Devices.h"
#include "EthernetMRI.h"
#include "EthtoolRecords.h"
#include "PartitionablePlatform.h"
#include "SmBios.h"

namespace {

constexpr uint8_t kEmbedded = 0x88;  // class I/O, kind embedded
constexpr uint8_t kIoClass = 0x80;
constexpr int kPartitionedFunctions = 8;
constexpr uint32_t kBroadcomVendor = 0x14E4;
constexpr uint32_t kBroadcomPartitionDevice = 0x1650;

// Replaces the whole of byte 0, so the last call decides the kind: kind 5 gives 0x85, and kind 8
// gives 0x88, the same value as kEmbedded.
void setKind(physloc_t& loc, uint8_t kind) { loc.byte[0] = static_cast<uint8_t>(kIoClass | kind); }

}  // namespace

// False also when the SMBIOS scan fails or has no system record; the tests run in that order, so
// the record is read only after a good scan. Each call scans anew, so a caller with many functions
// to locate can ask once and pass the answer to the two-argument get_dev_loc().
bool EthernetMRI::partitionableFamily() {
    SmBios smbios(logger);
    return smbios.scan() == SmBios::SCAN_OK && smbios.getDmiSystem() != nullptr &&
           VRK::smbios::isPartitionableFamily(smbios.getDmiSystem()->Family);
}

physloc_t EthernetMRI::get_dev_loc(const pcidev_t& pci) { return get_dev_loc(pci, partitionableFamily()); }

// Starts from a default tuple, embedded with slot 0 and 0xFF in the bytes not known, and
// overwrites what the slot lookup yields. A failed lookup or a negative slot is no error to the
// caller: the default comes back.
physloc_t EthernetMRI::get_dev_loc(const pcidev_t& pci, bool partitionable) {
    const int bus = static_cast<int>(pci.bus), dev = static_cast<int>(pci.device),
              fn = static_cast<int>(pci.function);
    logger.info("get_dev_loc: bus %d dev %d func %d", bus, dev, fn);
    physloc_t loc;
    std::memset(loc.byte, 0xFF, sizeof loc.byte);
    loc.byte[0] = kEmbedded;
    loc.byte[2] = 0;

    if (partitionable) {
        int enclosure = -1, blade = -1, rootComplex = -1, rootPort = -1, slot = -1;
        if (pciMRI->getPCIDeviceSlotInfoforKW(bus, dev, fn, enclosure, blade, rootComplex, rootPort, slot) !=
            0) {
            logger.info("get_dev_loc: PCIMRI getPCIDeviceSlotInfoforKW FAILED!");
            return loc;
        }
        logger.info(" enclosureNum returned is %d", enclosure);
        logger.info(" bladeNum returned is %d", blade);
        logger.info(" rootComplexNum returned is %d", rootComplex);
        logger.info(" rootPortNum returned is %d", rootPort);
        logger.info(" slot returned is %d", slot);
        if (slot < 0) return loc;
        loc.byte[2] = static_cast<uint8_t>(slot);
        if (slot == 0) {
            setKind(loc, 8);
        } else {
            // Filled only for a slot above 0. A number the lookup left at -1 becomes 0xFF in the
            // cast, the same as a byte that was never set.
            loc.byte[7] = static_cast<uint8_t>(enclosure);
            loc.byte[6] = 0;
            loc.byte[5] = static_cast<uint8_t>(blade);
            loc.byte[4] = static_cast<uint8_t>(rootComplex);
            loc.byte[3] = static_cast<uint8_t>(rootPort);
            // Ports 3, 5 and 7 set a kind: port 3 makes byte 0 0x83, ports 5 and 7 make it 0x84.
            // With another port byte 0 stays 0x88 although the slot is not 0.
            if (rootPort == 3)
                setKind(loc, 3);
            else if (rootPort == 5 || rootPort == 7)
                setKind(loc, 4);
        }
        return loc;
    }
    int slot = -1;
    if (pciMRI->getPCIDeviceSlotNum(bus, dev, fn, slot) != 0) {
        logger.info("get_dev_loc: PCIMRI getPCIDeviceSlotNum FAILED!");
    } else {
        logger.info(" slot returned is %d", slot);
        if (slot >= 0) {
            loc.byte[2] = static_cast<uint8_t>(slot);
            // Here only bytes 0 and 2 change: slot 3 gives 0x85 and 3, slot 0 gives 0x88 and 0.
            setKind(loc, slot > 0 ? 5 : 8);
        }
    }
    logger.info("get_dev_loc: Final slot is %d", loc.byte[2]);
    return loc;
}

// Counts the inventory entries that share the bus and device number of pci; its function number
// plays no part. Exactly eight count as partitioned, so seven or an empty inventory give false.
bool EthernetMRI::isAdapterPartitioned(pcidev_t pci) {
    if (!inventoryHoldsDevices("isAdapterPartitioned(): Total pciDeviceCount %d")) return false;
    int functions = 0;
    for (const PCIDevice& d : pciMRI->pciDevices)
        if (d.busNum == static_cast<int>(pci.bus) && d.deviceNum == static_cast<int>(pci.device)) ++functions;
    logger.info("isAdapterPartitioned(): Total Functions found %d", functions);
    if (functions != kPartitionedFunctions) return false;
    logger.info("isAdapterPartitioned(): Ethernet interface is partitioned");
    return true;
}

// Returns 0 with the answer in partitioned, or 1 when the register could not be asked for. An
// unknown name returns before partitioned is written; the later failures leave it 0.
int EthernetMRI::_getNtXnPartitionInfo(const std::string& name, uint32_t& partitioned) {
    logger.info("_getNetXnPartitionInfo for %s", name.c_str());
    net_if* rec = _find_interface(name);
    if (rec == nullptr) {
        logger.info("ERROR finding %s in EthMRI data struct", name.c_str());
        return 1;
    }
    partitioned = 0;
    if (rec->fd == -1) {
        logger.info("ERROR opening socket for NetXen ioctl!");
        return 1;
    }
    // The request is a register read of the NetXen driver: no other driver
    // is sent it.
    if (rec->driver != NetXenDriver) {
        logger.info("ERROR: %s is run by driver %s, not by the NetXen driver; no NetXen ioctl", name.c_str(),
                    rec->driver.c_str());
        return 1;
    }
    VRK::eth::NetXenRegisterRead command;
    // Cleared first, so fields not set below, driverResult and data among them, hold zero and no
    // stack contents when the driver gets the request.
    std::memset(&command, 0, sizeof command);
    command.command = VRK::eth::NetXenReadRegister;
    command.address = VRK::eth::NetXenPartitionRegister;
    command.length = 4;
    struct ifreq ifr;
    std::memset(&ifr, 0, sizeof ifr);
    // Copies at most one byte less than the field holds; the memset above supplies the terminator
    // for a name that is cut.
    std::strncpy(ifr.ifr_name, rec->if_name.c_str(), sizeof ifr.ifr_name - 1);
    // The driver answers through this pointer into the local command, which is therefore read
    // directly after the call.
    ifr.ifr_data = reinterpret_cast<char*>(&command);
    logger.info("after bcopy: ifname is %s, ifr.ifr_name is %s", rec->if_name.c_str(), ifr.ifr_name);
    logger.info("Issuing NetXen ioctl....\n");
    if (VRK::sys::ioctlDevice(rec->fd, VRK::eth::NetXenPrivateRequest, &ifr) < 0) {
        logger.info("NetXen ioctl failed: %s\n", std::strerror(errno));
        return 1;
    }
    // A second level of failure: the ioctl went through but the driver reports an error. The
    // result is then 0 with partitioned still 0, unlike a failed ioctl, which gives 1.
    if (command.driverResult != 0) {
        logger.info("NetXen ioctl rv returns ERROR (0x%x).", command.driverResult);
        return 0;
    }
    logger.info("NetXen ioctl rv returns Success.");
    uint32_t word;
    std::memcpy(&word, command.data, sizeof word);
    logger.info("partitionInfo from NetXen ioctl is (pData)0x%x  ; (iocmd) %02x %02x %02x %02x", word,
                command.data[0], command.data[1], command.data[2], command.data[3]);
    // The four data bytes are taken as one word in host byte order. Only the value 1 means
    // partitioned; 2 or 0 leaves the answer at 0.
    if (word == 1) partitioned = 1;
    logger.info("Returning partitionInfo value %d", partitioned);
    return 0;
}

// Returns 1 without touching partitioned for another device ID or an empty inventory, so callers
// must check the result before they use the value.
int EthernetMRI::_getBrcmPartitionInfo(uint32_t deviceId, pcidev_t pci, uint32_t& partitioned) {
    if (deviceId != kBroadcomPartitionDevice) {
        logger.info("Ethernet interface is not a Broadcom Partix Capable device.");
        return 1;
    }
    if (!inventoryHoldsDevices("Total pciDeviceCount %d")) return 1;
    partitioned = 0;
    int functions = 0;
    for (const PCIDevice& d : pciMRI->pciDevices)
        if (d.vendorID == static_cast<int>(kBroadcomVendor) && d.deviceID == static_cast<int>(deviceId) &&
            d.busNum == static_cast<int>(pci.bus) && d.deviceNum == static_cast<int>(pci.device))
            ++functions;
    logger.info("Total Functions found %d", functions);
    // Vendor, device ID, bus and device number must all match to be counted. Two functions still
    // give 0, three or more give 1.
    if (functions > 2) {
        partitioned = 1;
        logger.info("Ethernet interface is partitioned");
    }
    return 0;
}
