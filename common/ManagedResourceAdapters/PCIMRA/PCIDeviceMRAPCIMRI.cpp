#include "PCIDeviceMRAPCIMRI.h"

#include "PCICapabilities.h"
#include "PCIMRI.h"
#include "VRKPhysloc.h"

PCIDeviceMRA* pciDeviceMRAFactory(Logger& logger) {
    logger.info("pciDeviceMRAFactory()");
    return new PCIDeviceMRAPCIMRI(logger);
}

PCIDeviceMRAPCIMRI::PCIDeviceMRAPCIMRI(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":PCIDeviceMRAPCIMRI");
    // One shared inventory for the location look-ups of every function.
    const VRK::PhyslocGuard physloc(VRK::VRKPhysloc::PHYSLOC_PCI);
    PCIMRI inventory(_logger);
    for (const PCIDevice& d : inventory.pciDevices) {
        if (d.fromNicList) continue;
        PCIDeviceMRADataObject o;
        o.tuple = pcidev_t{0, static_cast<uint32_t>(d.busNum), static_cast<uint32_t>(d.deviceNum),
                           static_cast<uint32_t>(d.functionNum)};
        o.vendorName = d.vendorName;
        o.deviceName = d.productName;
        // The header the inventory read a moment ago, not a second reading.
        if (d.configError.empty()) {
            const VRK::pci::PCIConfigHeader& h = d.config;
            o.vendorId = h.vendorId;
            o.deviceId = h.deviceId;
            o.subVendorId = h.subsystemVendorId;
            o.subDeviceId = h.subsystemId;
            o.classCode = h.classCode;
            o.subClassCode = h.subClass;
            o.progIf = h.progIf;
            o.revisionId = h.revisionId;
            o.cacheLineSize = h.cacheLineSize;
            o.capabilities = VRK::pci::capabilitiesOf(h);
        } else {
            _logger.warn("PCI function %s: %s", d.busdevfuncStr.c_str(), d.configError.c_str());
        }
        o.location = VRK::VRKPhysloc::getPhyslocFromPCITuple(o.tuple);
        _devices.push_back(o);
    }
}

PCIDeviceMRAPCIMRI::~PCIDeviceMRAPCIMRI() = default;

int PCIDeviceMRAPCIMRI::getFirstData(bool, PCIDeviceMRADataObject** data) {
    return _cursor.first(_devices, data);
}
int PCIDeviceMRAPCIMRI::getNextData(bool, PCIDeviceMRADataObject** data) {
    return _cursor.next(_devices, data);
}
int PCIDeviceMRAPCIMRI::updateAll() { return 0; }
