// libFuzzer target: any bytes as the drivers' answers: a bus information
// text, a native driver-information result, legacy and native statistics
// name and value buffers with any counter count.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "NativeRecords.h"
#include "NicDecoders.h"

using namespace VRK::eth;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t sum = 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const BusAddress a = parseBusInfo(text);
    for (const int part : {a.domain, a.bus, a.device, a.function}) sum += static_cast<std::size_t>(part);

    const DriverTexts t = decodeDriverInfo(data, size);
    sum += t.driver.size() + t.version.size() + t.firmware.size();

    // The first four bytes choose the counter count; the rest is split into
    // a names and a values buffer.
    uint32_t count = 0;
    if (size >= 4) std::memcpy(&count, data, 4);
    const std::uint8_t* rest = size >= 4 ? data + 4 : data;
    const std::size_t restSize = size >= 4 ? size - 4 : 0;
    const std::size_t half = restSize / 2;
    uint64_t values[CounterCount] = {};
    bool set[CounterCount] = {};
    legacyCounters(rest, half, rest + half, restSize - half, count, values, set);
    sumNativeCounters(NativeFamily::Elxnet, rest, half, elxnet::NameSlotWidth, rest + half, restSize - half,
                      count, values);
    sumNativeCounters(NativeFamily::Nmlx, rest, half, nmlx::NameSlotWidth, rest + half, restSize - half,
                      count, values);
    for (int c = 0; c < CounterCount; ++c) sum += static_cast<std::size_t>(values[c]) + set[c];
    return sum == static_cast<std::size_t>(-1) ? 1 : 0;
}
