// The system LEDs, read from the BMC when the object is made.
#pragma once

#include <cstddef>
#include <vector>

#include "ComputerSystemMRALedDataObject.h"
#include "Logger.h"

class ComputerSystemLedMRA {
public:
    explicit ComputerSystemLedMRA(Logger& logger);
    virtual ~ComputerSystemLedMRA() = default;

    // 0 while a record was copied; 2 when none is left.
    virtual int getFirstData(bool forceGet, ComputerSystemMRALedDataObject& data);
    virtual int getNextData(bool forceGet, ComputerSystemMRALedDataObject& data);

private:
    Logger _logger;
    std::vector<ComputerSystemMRALedDataObject> _leds;
    std::size_t _next = 0;
};

ComputerSystemLedMRA* computerSystemLedMRAFactory(Logger& logger);
