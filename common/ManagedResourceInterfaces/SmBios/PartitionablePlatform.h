// The product identifiers of the large partitionable platform, as its SMBIOS
// system record (type 1) carries them in the family text.  Every library that
// recognises the platform by the family text uses this one predicate, so they
// cannot disagree.
#pragma once

#include <array>
#include <string>

namespace VRK {
namespace smbios {

// First: PCI vendor id, "PID", 8 digits; second: the same with the last digit
// changed; third: the 8 digits of the first alone.
extern const std::array<const char*, 3> PartitionableProductIds;

// True when `family` equals one of the identifiers exactly (case and length).
bool isPartitionableFamily(const std::string& family);

// Reads up to `count` decimal integers separated by "/" from `text`, as
// sscanf with "%d/%d/..." would (blanks before each number are skipped), and
// returns how many were converted.  A number out of the int range ends the
// conversion there instead of giving an undefined value.
int scanSlashSeparated(const std::string& text, int* values, int count);

}  // namespace smbios
}  // namespace VRK
