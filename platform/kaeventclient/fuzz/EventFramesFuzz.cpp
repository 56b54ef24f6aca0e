// libFuzzer target: a byte stream from the broker's socket through the
// client library's frame parsers, as a reader takes it: the version
// message, then event messages until the bytes run out or are refused.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ka_eventbroker_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t used = 0;
    if (ka_eventbroker_parse_version(data, size, &used) != 1) return 0;
    std::size_t at = used;
    ka_eventbroker_event_t event;
    while (at < size) {
        used = 0;
        if (ka_eventbroker_parse_event(data + at, size - at, &event, &used) != 1) break;
        // The path and the text the monitor prints end within their fields.
        if (std::strlen(event.device_path) >= sizeof event.device_path) __builtin_trap();
        if (event.data_size > KA_EVENTBROKER_DATA_MAX || event.terminator != 0) __builtin_trap();
        (void)std::strlen(reinterpret_cast<const char*>(event.data));
        at += used;
    }
    return 0;
}
