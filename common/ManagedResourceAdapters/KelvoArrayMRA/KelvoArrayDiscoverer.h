// Finds the host's array controllers: fills the command library's board
// whitelist from the board table, runs its discovery and keeps the
// controller addresses in discovery order.
#pragma once

#include <vector>

#include "KelvoArrayControllerAddress.h"
#include "Logger.h"

class KelvoArrayDiscoverer {
public:
    KelvoArrayDiscoverer();
    explicit KelvoArrayDiscoverer(Logger& logger);
    // Empties the process-wide board whitelist.
    virtual ~KelvoArrayDiscoverer();

    // 0, or the failure of the library's discovery.  Each call appends the
    // controllers it finds (the list is not cleared first).
    int discover();

    // The stored path and 8-byte LUN address of address i, or null for an
    // index outside the list.
    const char* get_controller_devicenode(int i) const;
    const char* get_controller_lunaddress(int i) const;
    const std::vector<KelvoArrayControllerAddress>& addresses() const { return _addresses; }

private:
    std::vector<KelvoArrayControllerAddress> _addresses;
    Logger _logger;
};
