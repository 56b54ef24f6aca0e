// Sizes, offsets and codes of an HBA API header, measured by one
// translation unit per header.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct HbaLayoutEntry {
    std::string name;    // "HBA_PORTATTRIBUTES.PortWWN", "sizeof HBA_WWN" or a code's name
    std::size_t offset;  // offset of a field, 0 for a record or a code
    std::size_t size;    // size of a field or record, value of a code
};

std::vector<HbaLayoutEntry> ourHbaLayout();
// Empty when the standard's header was not found at build time.
std::vector<HbaLayoutEntry> standardHbaLayout();
