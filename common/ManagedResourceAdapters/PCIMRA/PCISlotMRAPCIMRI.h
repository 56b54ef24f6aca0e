// The PCI slot data adapter over the SMBIOS slot table.
#pragma once

#include <vector>

#include "MRACursor.h"
#include "PCISlotMRA.h"

class PCISlotMRAPCIMRI : public PCISlotMRA {
public:
    explicit PCISlotMRAPCIMRI(Logger& logger);
    ~PCISlotMRAPCIMRI() override;

    int getFirstData(bool forceGet, PCISlotMRADataObject** data) override;
    int getNextData(bool forceGet, PCISlotMRADataObject** data) override;
    int updateAll() override;

private:
    Logger _logger;
    std::vector<PCISlotMRADataObject> _slots;
    VRK::pci::MRACursor<PCISlotMRADataObject> _cursor;
};
