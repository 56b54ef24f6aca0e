// Decoded maker (OEM, types 128-255) SMBIOS structures.  Their layouts are
// the maker's; README.md in this directory lists the offsets read.  Every
// field is 0 or empty when the structure is too short to carry it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "DmiElement.h"

namespace QZXType {
enum : std::uint8_t {
    RedundantROM = 193,
    ServerSystemId = 194,
    SystemInfo = 195,
    CPUInfo = 197,
    DIMMLocation = 202,
    QRV64Info = 212,
    VersionIndicator = 216,
    FeatureSupport = 219,
    TPMInfo = 224,
    VirtualId = 226,
    DIMMAttributes = 232,
};
}

// 197: processor information beyond type 4.
class DmiQZXCPUInfo : public DmiElement {
public:
    explicit DmiQZXCPUInfo(const VRK::smbios::DmiStructure& s);
    std::uint16_t type4Handle;          // 04h: the processor's type 4 structure
    std::uint8_t oemStatus;             // 06h: bit 0 = bootstrap processor
    std::uint8_t physSlotDesignator;    // 07h
    std::uint8_t physSocketDesignator;  // 08h
};

// 202: DIMM location (at least 7 bytes to be read at all).
class DmiQZXDIMMLocation : public DmiElement {
public:
    explicit DmiQZXDIMMLocation(const VRK::smbios::DmiStructure& s);
    std::uint16_t type17Handle;    // 04h, 0 when not given
    std::uint8_t boardNumber;      // 06h, 0xFF = none
    std::uint8_t dimmNumber;       // 07h
    std::uint8_t processorNumber;  // 08h when the structure has 9 bytes, else 0; 0xFF = none
};

// 212: 64-bit ROM call interface present; only the count of such records is used.
class DmiQZXQRV64Info : public DmiElement {
public:
    explicit DmiQZXQRV64Info(const VRK::smbios::DmiStructure& s) : DmiElement(s) {}
};

// 216: firmware version indicator.
class DmiQZXVersionIndicator : public DmiElement {
public:
    explicit DmiQZXVersionIndicator(const VRK::smbios::DmiStructure& s);
    std::string firmwareName;   // string at 04h, trimmed
    std::string versionString;  // string at 05h, trimmed
    // 06h: 8 and 10 programmable logic (10: backplane of a scale-out chassis),
    // 9 platform-services firmware.
    std::uint16_t firmwareTypeIndicator;
};

// 219: feature support.
class DmiQZXFeatureSupport : public DmiElement {
public:
    explicit DmiQZXFeatureSupport(const VRK::smbios::DmiStructure& s);
    // Byte 16 (10h): bit 0 set = the ROM's memory functions are reachable
    // through the management processor.
    std::uint8_t iQRV;
};

// 232: DIMM attributes (at least 12 bytes to be read at all).
class DmiQZXDIMMAttributes : public DmiElement {
public:
    explicit DmiQZXDIMMAttributes(const VRK::smbios::DmiStructure& s);
    std::uint16_t Type17Handle;  // 04h
    std::uint8_t flags;          // 06h as stored
    // Bits 1-0 of 06h: 00 gives 1, 01 gives 2, 10 gives 0, 11 gives 3.
    std::uint8_t KelvoMemory;
    std::uint8_t lrDimm;                  // bit 3 of 06h when bit 2 is set, else 0
    std::uint16_t DIMMminVoltage;         // 0Ah, mV
    std::uint16_t DIMMconfiguredVoltage;  // 0Ch, mV
};

// 193: redundant system ROM image.
class DmiQZXRedundantROM : public DmiElement {
public:
    explicit DmiQZXRedundantROM(const VRK::smbios::DmiStructure& s);
    std::uint8_t present;       // 04h: non-zero when a redundant image exists
    std::string version;        // string at 05h, trimmed
    std::string releaseDate;    // string at 06h, "mm/dd/yyyy" as in type 0
    std::uint8_t majorRelease;  // 07h
    std::uint8_t minorRelease;  // 08h
};

// 194: server system id.
class DmiQZXServerSystemId : public DmiElement {
public:
    explicit DmiQZXServerSystemId(const VRK::smbios::DmiStructure& s);
    std::string serverSystemId;  // string at 04h, trimmed
};

// 195: system information.
class DmiQZXSystemInfo : public DmiElement {
public:
    explicit DmiQZXSystemInfo(const VRK::smbios::DmiStructure& s);
    std::uint8_t bootIndicator;  // 04h: 1 legacy firmware, 2 UEFI
};

// 224: trusted platform module.
class DmiQZXTPMInfo : public DmiElement {
public:
    explicit DmiQZXTPMInfo(const VRK::smbios::DmiStructure& s);
    std::uint8_t status;  // 04h as stored; the two low bits tell the state
};

// 226: virtual serial number and UUID.
class DmiQZXVirtualId : public DmiElement {
public:
    explicit DmiQZXVirtualId(const VRK::smbios::DmiStructure& s);
    std::array<std::uint8_t, 16> UUIDBytes;  // 04h, stored as in type 1
    std::string UUID;                        // text form as DmiSystem::UUID
    std::string SerialNumber;                // string at 14h, trimmed
};
