// One PCI function.  Its DeviceID is the key every other plug-in's
// references to a PCI function use (VRKUtil::getPCIDevicePath): "QZX:" +
// "VRK_PCIDevice:" + "%04x:%02x:%02d.%d" of segment, bus, device (in
// decimal) and function.  Every path and instance reads the data object
// afresh; a getter that fails leaves its property out.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PCIDeviceMRADataObject.h"

namespace VRK {

class VRK_PCIDevice : public CmpiManagedInstance {
public:
    // `data` belongs to the PCI function data adapter, which outlives this.
    VRK_PCIDevice(Logger& logger, const std::string& nameSpace, const int& number,
                  PCIDeviceMRADataObject* data);
    ~VRK_PCIDevice() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    // The address text "ssss:bb:dd.f"; false when the data object has no address.
    bool _address(pcidev_t& tuple, std::string& text) const;
    std::string _deviceID() const;
    std::string _productText() const;

    std::string _namespace;
    Logger _logger;
    int _number;
    PCIDeviceMRADataObject* _deviceData;
};

}  // namespace VRK
