/*
 * Turns the raw answers of NIC drivers into numbers, texts and counters. Bus addresses go through
 * a small scanner that moves its position only on success, and text fields go through fixedText,
 * which stops at the field's width. Statistics come as parallel name and value buffers: slot i of
 * one belongs to slot i of the other. The legacy path matches whole names and stores the value,
 * while the native path searches for patterns and adds, so sums must be initialised by the caller.
 */
#include "NicDecoders.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "EthtoolRecords.h"
#include "NativeRecords.h"

namespace VRK {
namespace eth {
namespace {

// One "%x" conversion at `at`: blanks, an optional sign, an optional "0x",
// then hexadecimal digits (at least one).  Too large a number keeps its low
// 32 bits.
bool scanHex(const std::string& s, std::size_t& at, int& out) {
    // Works on a copy of the position: on failure both `at` and `out` keep their values, which is
    // how unconverted address parts stay 0.
    std::size_t i = at;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // The prefix is skipped only when a digit follows it. For "0x:" the 0 is read as the number
    // and the scan stops at the x, so a following literal(':') fails.
    if (i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2])))
        i += 2;
    uint32_t value = 0;
    std::size_t digits = 0;
    while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
        // Unsigned shifting drops the high bits without undefined behaviour: "1f" gives 1 << 4 |
        // 15 = 31, and "123456789" keeps 0x23456789. The letter branch relies on the tolower
        // above.
        value = value << 4 | static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        ++digits;
        ++i;
    }
    if (digits == 0) return false;
    if (negative) value = 0u - value;
    out = static_cast<int>(value);
    at = i;
    return true;
}

// Consumes one expected separator; the position stays put on a mismatch or at the end of the text.
bool literal(const std::string& s, std::size_t& at, char c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
}

struct LegacyName {
    const char* name;
    Counter counter;
};

// Different drivers spell the same counter differently, so several names lead to one counter.
// Names are compared whole, so the order of the rows does not matter.
const LegacyName kLegacyNames[] = {
    {"rx_bytes", BytesReceived},
    {"rx_octets", BytesReceived},
    {"rx bytes", BytesReceived},
    {"tx_bytes", BytesTransmitted},
    {"tx_octets", BytesTransmitted},
    {"tx bytes", BytesTransmitted},
    {"rx_ucast_packets", PacketsReceived},
    {"rx_packets", PacketsReceived},
    {"tx_ucast_packets", PacketsTransmitted},
    {"tx_packets", PacketsTransmitted},
    {"rx_align_errors", AlignmentErrors},
    {"tx_deferred", DeferredTransmissions},
    {"tx_excess_collisions", ExcessiveCollisions},
    {"tx_excessive_collisions", ExcessiveCollisions},
    {"rx_fcs_errors", FCSErrors},
    {"rx_frame_errors", FCSErrors},
    {"rx_mac_ctrl_frames", MacReceiveErrors},
    {"rx_mac_ctrl_rcvd", MacReceiveErrors},
    {"rx_errors", MacReceiveErrors},
    {"tx_errors", MacTransmitErrors},
    {"tx_mac_errors", MacTransmitErrors},
    {"tx_late_collisions", LateCollisions},
    {"tx_multi_collisions", MultipleCollisionFrames},
    {"tx_mult_collisions", MultipleCollisionFrames},
    {"tx_multi_coll_ok", MultipleCollisionFrames},
    {"tx_single_collisions", SingleCollisionFrames},
    {"tx_single_coll_ok", SingleCollisionFrames},
};

// A substring to look for in a native counter name, and the counter its value is added to.
struct Pattern {
    const char* text;
    Counter counter;
};

const Pattern kElxnetPatterns[] = {
    {"rx_bytes", BytesReceived},
    {"tx_bytes", BytesTransmitted},
    {"rx_ucast_pkts", PacketsReceived},
    {"rx_pkts", PacketsReceived},
    {"tx_pkts", PacketsTransmitted},
    {"rx_alignment_symbol_errors", AlignmentErrors},
    {"tx_deferred", DeferredTransmissions},
    {"tx_excess_collisions", ExcessiveCollisions},
    {"tx_excessive_collisions", ExcessiveCollisions},
    {"rx_fcs_errors", FCSErrors},
    {"rx_frame_errors", FCSErrors},
    {"rx_mac_ctrl_frames", MacReceiveErrors},
    {"rx_mac_ctrl_rcvd", MacReceiveErrors},
    {"rx_errors", MacReceiveErrors},
    {"tx_errors", MacTransmitErrors},
    {"tx_mac_errors", MacTransmitErrors},
    {"tx_late_collisions", LateCollisions},
    {"tx_multi_collisions", MultipleCollisionFrames},
    {"tx_mult_collisions", MultipleCollisionFrames},
    {"tx_multi_coll_ok", MultipleCollisionFrames},
    {"tx_single_collisions", SingleCollisionFrames},
    {"tx_single_coll_ok", SingleCollisionFrames},
};

// These patterns are camel case, unlike the elxnet ones, and the search is case-sensitive, so the
// tables are not interchangeable.
const Pattern kNmlxPatterns[] = {
    {"rxBytes", BytesReceived},
    {"txBytes", BytesTransmitted},
    {"rxPkts", PacketsReceived},
    {"rxPackets", PacketsReceived},
    {"txPkts", PacketsTransmitted},
    {"txPackets", PacketsTransmitted},
    {"rxFrameAlignErrors", AlignmentErrors},
    {"collisions", ExcessiveCollisions},
    {"rxErrors", MacReceiveErrors},
    {"txErrors", MacTransmitErrors},
};

}  // namespace

// "0000:04:00.1" has two colons and gives domain 0, bus 4, device 0, function 1; "04:00.1" gives
// the same with the domain left at its default. The colons are counted first because the scanner
// cannot tell a domain from a bus.
BusAddress parseBusInfo(const std::string& text) {
    BusAddress a;
    const auto colons = std::count(text.begin(), text.end(), ':');
    if (colons == 0) return a;
    std::size_t at = 0;
    if (colons >= 2) {
        if (!scanHex(text, at, a.domain) || !literal(text, at, ':')) return a;
    }
    if (scanHex(text, at, a.bus) && literal(text, at, ':') && scanHex(text, at, a.device) &&
        literal(text, at, '.'))
        scanHex(text, at, a.function);
    return a;
}

// strnlen bounds the search, since a name that fills its slot has no terminating NUL. The field
// must have `width` readable bytes unless a NUL comes earlier.
std::string fixedText(const void* field, std::size_t width) {
    const char* s = static_cast<const char*>(field);
    return std::string(s, ::strnlen(s, width));
}

std::string textAt(const unsigned char* buffer, std::size_t size, std::size_t offset, std::size_t width) {
    if (buffer == nullptr || offset >= size) return "";
    return fixedText(buffer + offset, std::min(width, size - offset));
}

// Twelve digits plus the NUL fill the 13 bytes. The caller must supply six readable bytes; there
// is no length to check against.
std::string macText(const unsigned char* b) {
    char text[13];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    return text;
}

Counter legacyCounter(const std::string& name) {
    for (const LegacyName& n : kLegacyNames)
        if (name == n.name) return n.counter;
    return CounterCount;
}

void addNativeCounter(NativeFamily family, const std::string& name, uint64_t value,
                      uint64_t sums[CounterCount]) {
    // Generic because the two tables are arrays of different lengths. The loop does not stop at
    // the first match, so a new pattern that contains an existing one would count the same value
    // under both.
    auto add = [&](const auto& patterns) {
        for (const Pattern& p : patterns)
            if (name.find(p.text) != std::string::npos) sums[p.counter] += value;
    };
    if (family == NativeFamily::Elxnet)
        add(kElxnetPatterns);
    else
        add(kNmlxPatterns);
}

DriverTexts decodeDriverInfo(const unsigned char* buffer, std::size_t size) {
    DriverTexts t;
    t.driver = textAt(buffer, size, DriverNameAt, DriverVersionAt - DriverNameAt);
    t.version = textAt(buffer, size, DriverVersionAt, FirmwareVersionAt - DriverVersionAt);
    // Passing the whole size as width is cut by textAt to what is left: for a 128-byte result, 128
    // - 64 = 64 bytes.
    t.firmware = textAt(buffer, size, FirmwareVersionAt, size);
    return t;
}

void legacyCounters(const unsigned char* names, std::size_t namesSize, const unsigned char* values,
                    std::size_t valuesSize, std::size_t count, uint64_t out[CounterCount],
                    bool set[CounterCount]) {
    constexpr std::size_t kNameWidth = ETH_GSTRING_LEN, kNamesHeader = sizeof(struct ethtool_gstrings),
                          kValuesHeader = sizeof(struct ethtool_stats);
    if (names == nullptr || values == nullptr) return;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t nameAt = kNamesHeader + kNameWidth * i;
        const std::size_t valueAt = kValuesHeader + 8 * i;
        // Both the name and its value must fit completely. Slot 2 needs names up to 12 + 32 * 2 +
        // 32 = 108 bytes and values up to 8 + 8 * 2 + 8 = 32. Offsets only grow, so the first slot
        // that does not fit ends the loop, however large `count` is.
        if (nameAt + kNameWidth > namesSize || valueAt + 8 > valuesSize) break;
        const Counter c = legacyCounter(fixedText(names + nameAt, kNameWidth));
        // CounterCount is also the length of `out` and `set`, so using it as an index would write
        // past both arrays.
        if (c == CounterCount) continue;
        std::memcpy(&out[c], values + valueAt, sizeof out[c]);
        set[c] = true;
    }
}

void sumNativeCounters(NativeFamily family, const unsigned char* names, std::size_t namesSize,
                       std::size_t slotWidth, const unsigned char* values, std::size_t valuesSize,
                       std::size_t count, uint64_t sums[CounterCount]) {
    // A zero slot width would place every name at the header, so it is refused along with null
    // buffers.
    if (names == nullptr || values == nullptr || slotWidth == 0) return;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t nameAt = statisticsNameAt(slotWidth, i);
        const std::size_t valueAt = statisticsValueAt(i);
        if (nameAt + slotWidth > namesSize || valueAt + 8 > valuesSize) break;
        uint64_t value;
        // Values start behind a 4-byte header and so are not 8-byte aligned (slot 3 is at 4 + 24 =
        // 28); memcpy avoids a misaligned load.
        std::memcpy(&value, values + valueAt, sizeof value);
        // Slots add up: "a_rx_bytes" with 5 and "b_rx_bytes" with 7 give BytesReceived 12 for
        // elxnet.
        addNativeCounter(family, fixedText(names + nameAt, slotWidth), value, sums);
    }
}

}  // namespace eth
}  // namespace VRK
