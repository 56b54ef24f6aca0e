// Reading numbers out of SMBIOS socket designations ("Proc 2",
// "Processor 1 Internal L2 Cache").
#pragma once

#include <string>

namespace cpumra {

// When `text` starts with `word`, reads the decimal number after it (blanks
// skipped, as "word %d" reads it) into `number`; false when there is none.
// A number out of the int range counts as none.
bool numberAfter(const std::string& text, const std::string& word, int& number);

}  // namespace cpumra
