/*
 * Looks up one PCI function by bus, device and function in the interface layer's inventory. Names,
 * revision and IDs are separate lookups, so one can fail while the others still fill their fields.
 * The result of refresh depends on the product text alone.
 */
#include "lspciData.h"

#include "EthernetMRATypes.h"

lspciData::lspciData(const pcidev_t& pci, Logger& logger)
    : product(VRK::eth::Unavailable),
      vendorName(VRK::eth::Unavailable),
      revision(VRK::eth::Unavailable),
      _logger(logger),
      _pci(pci) {
    _logger.appendLogSource(":lspciData");
    _logger.info("cxtor()");
}

lspciData::~lspciData() { _logger.info("dxtor()"); }

int lspciData::refresh() {
    if (pNetMRI == nullptr) return 1;
    PCIMRI& inventory = *pNetMRI->pciMRI;
    const int bus = static_cast<int>(_pci.bus), dev = static_cast<int>(_pci.device),
              fn = static_cast<int>(_pci.function);
    std::string vendor, device;
    // On failure the product text is left as it was, so "Unavailable" lasts until a lookup
    // succeeds.
    if (inventory.getPCIDeviceName(bus, dev, fn, vendor, device) == 0) {
        product = vendor + " " + device;
        vendorName = vendor;
        _logger.info("OUT: getPCIDeviceName() success! physicalName is %s, vendorname is %s", product.c_str(),
                     vendorName.c_str());
    }
    inventory.getPCIDeviceRevision(bus, dev, fn, revision);
    PCIDevice d;
    if (inventory.getPCIDevice(bus, dev, fn, d) == 0) {
        vendorId = static_cast<uint32_t>(d.vendorID);
        deviceId = static_cast<uint32_t>(d.deviceID);
        _logger.info("vendorID is 0x%04X, deviceID is 0x%04X", vendorId, deviceId);
    }
    // A found ID or revision does not turn a missing name into success.
    return product == VRK::eth::Unavailable ? 1 : 0;
}
