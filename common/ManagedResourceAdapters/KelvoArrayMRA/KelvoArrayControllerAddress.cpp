/*
 * Stores, compares and prints the key of one controller; both buffers keep a fixed size, so a copy
 * of the object shares nothing with its source.
 */
#include "KelvoArrayControllerAddress.h"

#include <cstdio>
#include <cstring>

KelvoArrayControllerAddress::KelvoArrayControllerAddress() {
    std::memset(_lunAddress, 0, sizeof _lunAddress);
    std::memset(_deviceNode, 0, sizeof _deviceNode);
}

KelvoArrayControllerAddress::KelvoArrayControllerAddress(Logger& logger) : KelvoArrayControllerAddress() {
    _logger = logger;
}

void KelvoArrayControllerAddress::set_lunaddress(const char* lun) {
    if (lun) std::memcpy(_lunAddress, lun, sizeof _lunAddress);
}

void KelvoArrayControllerAddress::set_device_node(const char* path) {
    // A null path gives an empty node; a longer path is cut, with its closing zero kept.
    std::snprintf(_deviceNode, sizeof _deviceNode, "%s", path ? path : "");
}

bool KelvoArrayControllerAddress::operator==(const KelvoArrayControllerAddress& other) const {
    // The logger takes no part in equality.
    return std::memcmp(_lunAddress, other._lunAddress, sizeof _lunAddress) == 0 &&
           std::strcmp(_deviceNode, other._deviceNode) == 0;
}

std::string KelvoArrayControllerAddress::toString() const {
    std::string text;
    char byte[4];
    for (std::size_t i = 0; i < sizeof _lunAddress; ++i) {
        // The cast prevents sign extension: byte 0x80 prints as "80", not "ffffff80". A colon, two
        // digits and the zero fill `byte` exactly.
        std::snprintf(byte, sizeof byte, i ? ":%02x" : "%02x", static_cast<unsigned char>(_lunAddress[i]));
        text += byte;
    }
    return text;
}
