// The PCI function data adapter over the PCI inventory.
#pragma once

#include <vector>

#include "MRACursor.h"
#include "PCIDeviceMRA.h"

class PCIDeviceMRAPCIMRI : public PCIDeviceMRA {
public:
    explicit PCIDeviceMRAPCIMRI(Logger& logger);
    ~PCIDeviceMRAPCIMRI() override;

    int getFirstData(bool forceGet, PCIDeviceMRADataObject** data) override;
    int getNextData(bool forceGet, PCIDeviceMRADataObject** data) override;
    int updateAll() override;

private:
    Logger _logger;
    std::vector<PCIDeviceMRADataObject> _devices;
    VRK::pci::MRACursor<PCIDeviceMRADataObject> _cursor;
};
