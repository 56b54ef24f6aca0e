// State that the processor data library keeps for the whole process: the
// product family of the SMBIOS system record and the failure marks of the
// management log, which is read once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Logger.h"

namespace cpumra {

// (socket, slot) of a processor that the management log reports failed.
using SocketSlot = std::pair<std::uint8_t, std::uint8_t>;

// The family text of the last SMBIOS system record read (empty before).
std::string productFamily();
void setProductFamily(const std::string& family);
// True when the product family is one of the large partitionable
// platform's identifiers.
bool isKorrowind();

// The marks of the management log, read through the BMC on the first call
// of the process only (a BMC that cannot be opened gives none, and is not
// asked again).  Thread-safe.
std::vector<SocketSlot> managementLogMarks(const Logger& logger);

// Forgets the product family and the marks, as a fresh load of the library
// would; for tests that run several servers in one process.
void resetLibraryState();

}  // namespace cpumra
