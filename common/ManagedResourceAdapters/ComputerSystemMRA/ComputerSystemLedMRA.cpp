#include "ComputerSystemLedMRA.h"

#include <mutex>
#include <new>

#include "vorbmc.h"

namespace {
constexpr int kBmcClient = 1;
constexpr std::size_t kMaxLeds = 16;
}  // namespace

// The LEDs come from the BMC's OEM LED list (D8 10): a count, then one
// (type, state) pair per LED.
ComputerSystemLedMRA::ComputerSystemLedMRA(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":ComputerSystemLedMRA");
    BMC_handle handle;
    int rc = BMC_open(&handle, 0, kBmcClient);
    if (rc != 0) {
        _logger.warn("BMC_open() failed: %s", BMC_strerror(rc));
        return;
    }
    const uint8_t request[] = {0xD8, 0x10};
    uint8_t response[1 + 2 * kMaxLeds] = {};
    rc = BMC_CmdRsp(&handle, request, sizeof request, response, sizeof response);
    BMC_close(&handle);
    if (rc != 0) {
        _logger.warn("reading the LED list failed: %s", BMC_strerror(rc));
        return;
    }
    std::size_t count = response[0] < kMaxLeds ? response[0] : kMaxLeds;
    for (std::size_t i = 0; i < count; ++i) _leds.emplace_back(response[1 + 2 * i], response[2 + 2 * i]);
}

int ComputerSystemLedMRA::getFirstData(bool forceGet, ComputerSystemMRALedDataObject& data) {
    _next = 0;
    return getNextData(forceGet, data);
}

int ComputerSystemLedMRA::getNextData(bool, ComputerSystemMRALedDataObject& data) {
    if (_next >= _leds.size()) return 2;
    data = _leds[_next++];
    return 0;
}

ComputerSystemLedMRA* computerSystemLedMRAFactory(Logger& logger) {
    return new (std::nothrow) ComputerSystemLedMRA(logger);
}
