// Decoded SMBIOS structures of the standard types the suite reads (DMTF
// SMBIOS reference specification DSP0134).  Every field is 0 or empty when the
// structure is too short to carry it, unless its comment says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DmiElement.h"

// Type 0: BIOS information.
class DmiBios : public DmiElement {
public:
    explicit DmiBios(const VRK::smbios::DmiStructure& s);
    std::string vendor;             // string at 04h
    std::string version;            // string at 05h (the ROM firmware version)
    std::uint16_t startingSegment;  // 06h
    std::string releaseDate;        // string at 08h, "mm/dd/yyyy" or "mm/dd/yy"
    std::uint8_t romSize;           // 09h
    std::uint64_t characteristics;  // 0Ah
    std::uint8_t majorRelease;      // 14h (0xFF: not given)
    std::uint8_t minorRelease;      // 15h (0xFF: not given)
    std::uint8_t ecMajorRelease;    // 16h
    std::uint8_t ecMinorRelease;    // 17h
};

// Type 1: system information.
class DmiSystem : public DmiElement {
public:
    explicit DmiSystem(const VRK::smbios::DmiStructure& s);
    std::string Manufacturer;                // string at 04h
    std::string ProductName;                 // string at 05h
    std::string Version;                     // string at 06h
    std::string SerialNumber;                // string at 07h
    std::array<std::uint8_t, 16> UUIDBytes;  // 08h, as stored
    // The UUID as text, 8-4-4-4-12 lower-case hexadecimal digits.  From
    // SMBIOS 2.6 on the first three fields are stored little-endian; they are
    // written in network order, as the standard asks.  Empty when the
    // structure has no UUID or it is all 0x00 or all 0xFF ("not present",
    // "not settable").
    std::string UUID;
    std::uint8_t WakeUpType;  // 18h
    std::string SKUNumber;    // string at 19h
    // String at 1Ah, trimmed; empty when the structure is shorter than 27 bytes.
    std::string Family;
};

// Type 3: system enclosure or chassis.
class DmiChassis : public DmiElement {
public:
    explicit DmiChassis(const VRK::smbios::DmiStructure& s);
    std::string manufacturer;  // string at 04h
    std::uint8_t typeByte;     // 05h as stored (bit 7: chassis lock present)
    std::uint8_t chassisType;  // 05h with the lock bit masked off
    bool lockPresent;          // bit 7 of 05h
    std::string typeText;      // the standard's name of chassisType ("Blade", ...), "Unknown" out of range
    std::string version;       // string at 06h
    std::string serialNumber;  // string at 07h
    std::string assetTag;      // string at 08h, as stored
    std::uint8_t bootUpState;  // 09h
    std::uint8_t powerSupplyState;    // 0Ah
    std::uint8_t thermalState;        // 0Bh
    std::uint8_t securityStatus;      // 0Ch
    std::uint32_t oemDefined;         // 0Dh
    std::uint8_t height;              // 11h
    std::uint8_t numberOfPowerCords;  // 12h
    std::string skuNumber;            // string after the contained elements (2.7 and later)
};

// Type 4: processor information.
class DmiProcessor : public DmiElement {
public:
    explicit DmiProcessor(const VRK::smbios::DmiStructure& s);
    std::string socketDesignation;  // string at 04h, trimmed
    std::uint8_t processorType;     // 05h
    std::string processorTypeText;  // "Other", "Unknown", "Central Processor", ...
    std::uint8_t family;            // 06h
    std::string familyText;         // the standard's name of the family code
    std::string manufacturer;       // string at 07h, trimmed
    std::uint64_t processorId;      // 08h, all eight bytes
    std::uint8_t processorIdByte0;  // 08h (stepping, model)
    std::uint8_t processorIdByte2;  // 0Ah (extended model, ...)
    std::string version;            // string at 10h, trimmed
    std::uint8_t voltage;           // 11h
    std::uint16_t externalClock;    // 12h, MHz
    std::uint16_t maxSpeed;         // 14h, MHz
    std::uint16_t currentSpeed;     // 16h, MHz
    std::uint8_t statusByte;        // 18h as stored
    bool populated;                 // bit 6 of 18h: socket populated
    std::uint8_t status;            // bits 0-2 of 18h when 4 or less, else 0
    std::uint8_t upgrade;           // 19h
    std::uint16_t l1CacheHandle;    // 1Ah
    std::uint16_t l2CacheHandle;    // 1Ch
    std::uint16_t l3CacheHandle;    // 1Eh
    std::string serialNumber;       // string at 20h, trimmed
    std::string assetTag;           // string at 21h, trimmed
    std::string partNumber;         // string at 22h, trimmed
    // 23h, 24h, 25h; -1 when the structure is shorter than 28h bytes.
    std::int32_t coreCount;
    std::int32_t coreEnabled;
    std::int32_t threadCount;
    std::uint16_t characteristics;  // 26h
};

// Type 7: cache information.
class DmiCache : public DmiElement {
public:
    explicit DmiCache(const VRK::smbios::DmiStructure& s);
    std::string socketDesignation;    // string at 04h, trimmed
    std::uint16_t configuration;      // 05h as stored
    std::uint8_t level;               // bits 0-2 of 05h: cache level minus 1
    std::uint8_t operationalMode;     // bits 8-9 of 05h: 0 write through, 1 write back, 2 varies, 3 unknown
    std::uint16_t maximumSize;        // 07h as stored
    std::uint16_t installedSize;      // low 15 bits of 09h
    bool granularity64K;              // bit 15 of 09h: installedSize counts 64 KB units, else 1 KB
    std::uint8_t systemCacheType;     // 11h
    std::string systemCacheTypeText;  // "Undefined", "Other", "Unknown", "Instruction", "Data", "Unified"
    std::uint8_t associativity;       // 12h
};

// Type 9: system slot.
class DmiSystemSlot : public DmiElement {
public:
    explicit DmiSystemSlot(const VRK::smbios::DmiStructure& s);
    std::string designation;        // string at 04h, trimmed
    std::uint8_t slotType;          // 05h
    std::uint8_t dataBusWidth;      // 06h
    std::uint8_t currentUsage;      // 07h
    std::uint8_t slotLength;        // 08h
    std::uint16_t slotId;           // 09h
    std::uint8_t characteristics1;  // 0Bh
    std::uint8_t characteristics2;  // 0Ch
    bool hotPlug;                   // bit 1 of 0Ch: supports hot-plug devices
    bool hasBusAddress;             // the structure carries 0Dh-10h (2.6 and later)
    std::uint16_t segmentGroup;     // 0Dh
    std::uint8_t busNumber;         // 0Fh
    std::uint8_t deviceNumber;      // bits 3-7 of 10h
    std::uint8_t functionNumber;    // bits 0-2 of 10h
};

// Type 11: OEM strings.
class DmiOEMStrings : public DmiElement {
public:
    explicit DmiOEMStrings(const VRK::smbios::DmiStructure& s);
    std::vector<std::string> strings;  // the count at 04h, bounded by the string set
};

// Type 16: physical memory array.
class DmiPhysMemoryArray : public DmiElement {
public:
    explicit DmiPhysMemoryArray(const VRK::smbios::DmiStructure& s);
    std::uint8_t location;                // 04h (3 = system board)
    std::uint8_t use;                     // 05h (3 = system memory)
    std::uint8_t errorCorrection;         // 06h
    std::uint32_t maximumCapacity;        // 07h, KB
    std::uint16_t numberOfMemoryDevices;  // 0Dh
};

// Type 17: memory device.
class DmiMemoryDevice : public DmiElement {
public:
    explicit DmiMemoryDevice(const VRK::smbios::DmiStructure& s);
    std::uint16_t physMemoryArrayHandle;  // 04h
    std::uint16_t totalWidth;             // 08h, bits
    std::uint16_t dataWidth;              // 0Ah, bits
    std::uint16_t size;                   // 0Ch as stored (0x7FFF: see extSize)
    std::uint8_t formFactor;              // 0Eh
    std::uint8_t deviceSet;               // 0Fh
    std::string deviceLocator;            // string at 10h, trimmed
    std::string bankLocator;              // string at 11h, trimmed
    std::uint8_t memoryType;              // 12h
    std::uint16_t memoryTypeDetails;      // 13h
    std::uint16_t speed;                  // 15h, MHz
    std::string manufacturer;             // string at 17h, trimmed
    std::string serialNumber;             // string at 18h, trimmed
    std::string assetTag;                 // string at 19h, trimmed
    std::string partNumber;               // string at 1Ah, trimmed
    std::uint8_t rank;                    // low 4 bits of 1Bh, only when longer than 27 bytes
    std::uint32_t extSize;                // 1Ch, MB
    std::uint16_t cfgdMemClockSpeed;      // 20h, MHz
};

// Type 20: memory device mapped address.
class DmiMemoryDeviceMappedAddress : public DmiElement {
public:
    explicit DmiMemoryDeviceMappedAddress(const VRK::smbios::DmiStructure& s);
    std::uint32_t startingAddress;              // 04h, KB
    std::uint32_t endingAddress;                // 08h, KB
    std::uint16_t memDeviceHandle;              // 0Ch
    std::uint16_t memArrayMappedAddressHandle;  // 0Eh
    std::uint8_t partitionRowPosition;          // 10h
    std::uint8_t interleavePosition;            // 11h
    std::uint8_t interleavedDataDepth;          // 12h
};
