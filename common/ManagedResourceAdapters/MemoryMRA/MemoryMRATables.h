// Tables and small rules the board-list builds share: form factors, memory
// types, access times, the status of boards and modules by health code,
// the machine test, and a bounded reader for locator texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vorbmc.h"

namespace memmra {

// CIM FormFactor of an SMBIOS (or ROM) form-factor code; 1 outside 1-15.
unsigned short formFactor(unsigned code);
// A module counts as present only with one of these form factors.
inline bool moduleFormFactor(unsigned short f) { return f == 8 || f == 2 || f == 11; }
// CIM MemoryType of an SMBIOS memory-type code; 0 above 26.
unsigned short memoryType(unsigned code);
// 1000 / speed (MHz), at least 1; 0 for speed 0.
unsigned int accessTime(unsigned speedMHz);

struct StatusEntry {
    std::vector<unsigned short> operationalStatus;
    std::vector<std::string> descriptions;
    unsigned short healthState;
};
// By the board status record's health code.
StatusEntry boardStatus(unsigned health);
// By the DIMM status record's health code.
StatusEntry moduleStatus(unsigned health);

// The status pair of a board or socket added with status OK.
extern const std::vector<unsigned short> kStatusOk;
extern const std::vector<std::string> kBoardStatusOk;
extern const std::vector<std::string> kModuleStatusOk;

// "enclosure/blade/socket/DDD" of the partitionable platform's device
// locators ("%x/%x/%x/%03X"): the four numbers.
bool korrowindLocator(const std::string& text, long (&parts)[4]);

// A uname machine of the x86 builds: "x86_64...", "i386...", "i686...".
bool isX86Machine(const std::string& machine);

// The bytes of a memory location and what they hold.
enum LocationByte : std::size_t {
    kKindByte = 0,       // class 7 in the high nibble, the kind in the low one
    kSocketLowByte = 1,  // the low digit of a three-digit socket number
    kSocketByte = 2,     // the socket number (or its high digits)
    kBoardByte = 3,      // the board
    kBladeOrCellByte = 4,
    kCabinetByte = 7,
};
// A location byte that carries nothing.
constexpr uint8_t kUnused = 0xFF;
// Kinds of memory location, and byte 0 of each (class 7).
constexpr uint8_t kBoardSlotKind = 0xA;
constexpr uint8_t kSocketKind = 9;
constexpr uint8_t kBoardSlotLocation = 0x7A;
constexpr uint8_t kSocketLocation = 0x79;

// CIM HealthState of a board or socket added as OK, and the FormFactor of a
// DIMM.
constexpr unsigned short kHealthOk = 5;
constexpr unsigned short kFormFactorDimm = 8;

// BMC_physloc_NULL with byte 0 (class and kind) set.
inline physloc_t emptyLocation(uint8_t kindByte) {
    physloc_t l = BMC_physloc_NULL;
    l.byte[0] = kindByte;
    return l;
}

// Reads `text` as sscanf would with `format`, for the conversions %d, %x,
// %X and %s with an optional width ("%02X", "%19s"): literal characters
// must match, a blank matches any run of white space, numbers and words
// skip white space first.  Numbers beyond 8 digits and words beyond their
// width (19 without one) end the reading: a text that would overflow
// counts as no match there.  Returns the number of conversions done;
// `numbers` and `words` take them in order.
int scanText(const std::string& text, const char* format, std::vector<long>& numbers,
             std::vector<std::string>& words);

}  // namespace memmra
