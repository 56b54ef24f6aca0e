// The decoders of what the NIC drivers hand back: bus information texts,
// fixed text fields, MAC addresses, and the statistics counters by name
// (exact names on the legacy path, name patterns on the native paths).
// Every read stays within the buffer and field it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace VRK {
namespace eth {

// The thirteen traffic counters of an interface record, in record order.
enum Counter {
    BytesReceived,
    BytesTransmitted,
    PacketsReceived,
    PacketsTransmitted,
    AlignmentErrors,
    DeferredTransmissions,
    ExcessiveCollisions,
    FCSErrors,
    MacReceiveErrors,
    MacTransmitErrors,
    LateCollisions,
    MultipleCollisionFrames,
    SingleCollisionFrames,
    CounterCount
};

enum class NativeFamily { Elxnet, Nmlx };

struct BusAddress {
    int domain = 0;
    int bus = 0;
    int device = 0;
    int function = 0;
};

// A driver's bus information text: with two colons "%x:%x:%x.%x" (domain,
// bus, device, function), with one "%x:%x.%x" (the domain stays 0), without
// a colon all four 0.  Numbers that do not convert stay 0, as do the ones
// after them.
BusAddress parseBusInfo(const std::string& text);

// The text of a fixed field of `width` bytes: up to its first NUL, or the
// whole field when it has none.
std::string fixedText(const void* field, std::size_t width);

// The text at `offset` of a buffer of `size` bytes, read within `width`
// bytes and within the buffer ("" when the offset lies outside).
std::string textAt(const unsigned char* buffer, std::size_t size, std::size_t offset, std::size_t width);

// The bytes of a MAC address.
constexpr std::size_t MacLength = 6;

// Six address bytes as "%02X%02X%02X%02X%02X%02X".
std::string macText(const unsigned char* bytes);

// The counter a legacy statistics name stands for (exact, case-sensitive),
// CounterCount for a name of no counter.
Counter legacyCounter(const std::string& name);

// Adds `value` to `sums` once for every pattern of `family` that occurs in
// `name` (case-sensitive; a name may match several patterns).
void addNativeCounter(NativeFamily family, const std::string& name, uint64_t value,
                      uint64_t sums[CounterCount]);

// The texts of a native driver-information result: driver name at 0,
// driver version at 32, firmware version at 64 (each up to the next field,
// the last up to the buffer's end).
struct DriverTexts {
    std::string driver;
    std::string version;
    std::string firmware;
};
DriverTexts decodeDriverInfo(const unsigned char* buffer, std::size_t size);

// The counters of a legacy statistics read: `count` names of 32 bytes
// behind the 12-byte header of `names`, values behind the 8-byte header of
// `values` (at most what both buffers hold).  A known name sets its counter
// in `out` and its flag in `set`; a later name of the same counter replaces
// the earlier value.
void legacyCounters(const unsigned char* names, std::size_t namesSize, const unsigned char* values,
                    std::size_t valuesSize, std::size_t count, uint64_t out[CounterCount],
                    bool set[CounterCount]);

// Sums the counters of a native statistics read: `count` counters (at most
// the slots both buffers hold), names in slots of `slotWidth` bytes at
// 4 + slotWidth * i of `names`, values at 4 + 8 * i of `values`.
void sumNativeCounters(NativeFamily family, const unsigned char* names, std::size_t namesSize,
                       std::size_t slotWidth, const unsigned char* values, std::size_t valuesSize,
                       std::size_t count, uint64_t sums[CounterCount]);

}  // namespace eth
}  // namespace VRK
