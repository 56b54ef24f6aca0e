// The PCI names of a port's function, from the interface layer's PCI
// inventory.
#pragma once

#include <cstdint>
#include <string>

#include "Logger.h"
#include "VRKPhysloc.h"

class lspciData {
public:
    lspciData(const pcidev_t& pci, Logger& logger);
    virtual ~lspciData();

    // 0 when the inventory names the function (the product text is set),
    // else 1.
    int refresh();

    std::string product;  // vendor name, a blank, device name
    std::string vendorName;
    std::string revision;
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;

private:
    Logger _logger;
    pcidev_t _pci;
};
