// Base of every decoded SMBIOS structure.  The reader (SmBios) owns the
// elements; callers get plain pointers that live as long as the reader (or
// until its next scan).
#pragma once

#include <cstdint>

#include "DmiStructure.h"

class DmiElement {
public:
    explicit DmiElement(const VRK::smbios::DmiStructure& s)
        : type(s.type()), length(s.length()), handle(s.handle()) {}
    virtual ~DmiElement() = default;
    DmiElement(const DmiElement&) = default;
    DmiElement& operator=(const DmiElement&) = default;

    std::uint8_t type;     // structure type
    std::uint8_t length;   // length of the formatted area
    std::uint16_t handle;  // the structure's handle
};
