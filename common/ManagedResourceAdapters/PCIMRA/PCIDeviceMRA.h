// The PCI function data adapter.
#pragma once

#include "Logger.h"
#include "PCIDeviceMRADataObject.h"

class PCIDeviceMRA {
public:
    virtual ~PCIDeviceMRA() = default;
    // 0 with a pointer into the adapter's list (valid while the adapter
    // lives), 2 when the list is empty / past its end.  The flag is not used.
    virtual int getFirstData(bool forceGet, PCIDeviceMRADataObject** data) = 0;
    virtual int getNextData(bool forceGet, PCIDeviceMRADataObject** data) = 0;
    // Does nothing; the list is never refreshed.  Returns 0.
    virtual int updateAll() = 0;
};

// A new adapter owned by the caller (deleted through PCIDeviceMRA), holding
// one data object per inventory function, without the further ports the
// inventory takes from the NIC list.  Logs "pciDeviceMRAFactory()".
PCIDeviceMRA* pciDeviceMRAFactory(Logger& logger);
