// Memory requests sent to the management processor (command 272): byte
// buffers of little-endian 32-bit fields whose first 8 bytes are the packet
// header the interface library fills.  A response counts only when the
// library reports success and its check words at 16, 24 and 48 are all
// non-zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace iqrv {

constexpr unsigned int Command = 272;
constexpr uint32_t Signature = 0x24695152;  // "RQi$"

enum Function : uint32_t { SUBSYSTEM_STATUS = 1, BOARD_STATUS = 2, MODULE_DATA = 4 };

// Request fields.
constexpr std::size_t SignatureAt = 8;
constexpr std::size_t FunctionAt = 28;
constexpr std::size_t OnesAt[] = {16, 24, 36};     // each 1
constexpr std::size_t AllOnesAt[] = {48, 56, 64};  // 0xFFFFFFFF (board status, module data)
constexpr std::size_t ProcessorSlotAt = 72;
constexpr std::size_t BoardSlotAt = 80;
constexpr std::size_t DimmSlotAt = 88;

// Response check words.
constexpr std::size_t CheckAt[] = {16, 24, 48};

// Lengths of the three requests and their responses.
constexpr std::size_t SubsystemRequestLength = 52, SubsystemResponseLength = 56;
constexpr std::size_t BoardRequestLength = 112, BoardResponseLength = 116;
constexpr std::size_t ModuleRequestLength = 124, ModuleResponseLength = 128;
constexpr std::size_t MaxLength = ModuleResponseLength;

// Response fields.
constexpr std::size_t SubsystemStatusAt = 52;
constexpr std::size_t BoardStatusAt = 92;
constexpr std::size_t BoardFlagsAt[] = {96, 100, 104, 108};
constexpr std::size_t MirrorGroupAt = 112;
constexpr std::size_t PresentAt = 100, StateAt = 104, UsageAt = 108, SpareAt = 112;
constexpr std::size_t InfoLowAt = 116, InfoHighAt = 124, InfoExtraAt = 120;

static_assert(SubsystemStatusAt + 4 <= SubsystemResponseLength, "subsystem status inside its response");
static_assert(MirrorGroupAt + 4 <= BoardResponseLength, "mirror group inside the board response");
static_assert(InfoHighAt + 4 <= ModuleResponseLength, "info bytes inside the module response");
static_assert(DimmSlotAt + 4 <= ModuleRequestLength && BoardSlotAt + 4 <= BoardRequestLength,
              "slot fields inside their requests");

inline uint32_t get(const unsigned char* buffer, std::size_t offset) {
    uint32_t v;
    std::memcpy(&v, buffer + offset, 4);
    return v;
}
inline void put(unsigned char* buffer, std::size_t offset, uint32_t value) {
    std::memcpy(buffer + offset, &value, 4);
}

}  // namespace iqrv
