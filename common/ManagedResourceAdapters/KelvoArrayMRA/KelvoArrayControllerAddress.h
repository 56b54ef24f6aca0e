// The key of one array controller: its device node and the 8-byte LUN
// address its commands go to (all zero: the controller itself).
#pragma once

#include <string>

#include "Logger.h"

class KelvoArrayControllerAddress {
public:
    KelvoArrayControllerAddress();
    explicit KelvoArrayControllerAddress(Logger& logger);
    KelvoArrayControllerAddress(const KelvoArrayControllerAddress&) = default;
    KelvoArrayControllerAddress& operator=(const KelvoArrayControllerAddress&) = default;
    virtual ~KelvoArrayControllerAddress() = default;

    void set_lunaddress(const char* lun);  // copies 8 bytes
    const char* get_lunaddress() const { return _lunAddress; }
    void set_device_node(const char* path);  // at most 1023 characters kept
    const char* get_device_node() const { return _deviceNode; }

    bool operator==(const KelvoArrayControllerAddress& other) const;
    bool operator!=(const KelvoArrayControllerAddress& other) const { return !(*this == other); }

    // The eight LUN bytes in hexadecimal, joined with ':'.
    std::string toString() const;

private:
    Logger _logger;
    char _lunAddress[8];
    char _deviceNode[1024];
};
