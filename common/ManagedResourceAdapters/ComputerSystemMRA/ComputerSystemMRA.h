// Computer-system data library: the server's identity, firmware and
// operating-system data (ComputerSystemMRADataObject) and, on the large
// partitionable platform, its blade records.  Made by
// computerSystemMRAFactory; the caller deletes it.
#pragma once

#include "ComputerSystemChassisMRADataObject.h"
#include "ComputerSystemLedMRA.h"
#include "ComputerSystemMRADataObject.h"
#include "Logger.h"

class ComputerSystemMRA {
public:
    explicit ComputerSystemMRA(Logger& logger) : _logger(logger) {}
    virtual ~ComputerSystemMRA() = default;

    // Fills the record; returns 0 (missing sources leave their fields at
    // their defaults).  forceGet is only logged.
    virtual int getFirstData(bool forceGet, ComputerSystemMRADataObject& data) = 0;
    // 0 with the first / next blade record; 2 when none is left.
    virtual int getFirstBladeData(bool forceGet, ComputerSystemChassisMRADataObject& data) = 0;
    virtual int getNextBladeData(bool forceGet, ComputerSystemChassisMRADataObject& data) = 0;
    // Refreshes the solution membership and name.
    virtual int updateSolutionInfo(ComputerSystemMRADataObject& data) = 0;
    // True on the large partitionable platform.
    virtual bool is_TMQ() { return false; }

protected:
    Logger _logger;
};

// Logs "computerSystemMRAFactory()" and returns a new ComputerSystemMRAx86;
// null only when allocation fails.
ComputerSystemMRA* computerSystemMRAFactory(Logger& logger);
