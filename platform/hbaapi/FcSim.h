// The simulated Fibre Channel adapters of <root>/sim/fc.json, as the HBA API
// and adapter-access stand-ins both read them (format in sim/README.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "SimState.h"

namespace fcsim {

using vrksim::json;

// The "adapters" array of the document (empty when absent).  The parsed
// document is kept while the file stays the same, so a call costs one stat.
std::shared_ptr<const json> adapters();

// A member that holds a number or a "0x..." / decimal text; `fallback` when
// absent or of another form.
int64_t number(const json& object, const char* member, int64_t fallback);

// A member's text, "" when absent.
std::string text(const json& object, const char* member);

// The vendor library's own handle of adapter `index`: "vendorHandle", else
// index + 1.
uint16_t vendorHandle(const json& adapter, std::size_t index);

// "libraryPath", none when absent or null.
std::optional<std::string> libraryPath(const json& adapter);

// "pci": "SSSS:BB:DD.F" (hexadecimal; the segment must fit one byte, 00ff
// meaning none).
struct PciAddress {
    uint8_t segment = 0;
    uint8_t bus = 0;
    uint8_t device = 0;
    uint8_t function = 0;
};
std::optional<PciAddress> pciAddress(const json& adapter);

// True when `field` is listed in the object's "unterminated" array: a text
// that reaches the field's width then fills it without a terminator.
bool unterminated(const json& object, const char* field);

// Copies `value` into a text field of `size` bytes: cut to size - 1 and
// terminated, or filling the field without a terminator when
// `fillWithoutTerminator` and the text is long enough.
void copyText(char* field, std::size_t size, const std::string& value, bool fillWithoutTerminator);

}  // namespace fcsim
