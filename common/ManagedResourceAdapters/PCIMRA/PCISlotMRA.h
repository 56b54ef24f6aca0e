// The PCI slot data adapter.
#pragma once

#include "Logger.h"
#include "PCISlotMRADataObject.h"

class PCISlotMRA {
public:
    virtual ~PCISlotMRA() = default;
    // As PCIDeviceMRA: 0 with a pointer into the adapter's list, 2 when none is left.
    virtual int getFirstData(bool forceGet, PCISlotMRADataObject** data) = 0;
    virtual int getNextData(bool forceGet, PCISlotMRADataObject** data) = 0;
    virtual int updateAll() = 0;
};

// A new adapter owned by the caller, one data object per SMBIOS system slot
// in table order (on the large partitionable platform without the slots of
// SMBIOS slot type 9, "proprietary").
PCISlotMRA* pciSlotMRAFactory(Logger& logger);
