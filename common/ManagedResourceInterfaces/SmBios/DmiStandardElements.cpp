#include "DmiStandardElements.h"

#include "SmBiosTable.h"

using VRK::smbios::DmiStructure;

namespace {

// DSP0134 7.4.1 (chassis types).
const char* chassisTypeText(std::uint8_t type) {
    static const char* const names[] = {"Other",
                                        "Unknown",
                                        "Desktop",
                                        "Low Profile Desktop",
                                        "Pizza Box",
                                        "Mini Tower",
                                        "Tower",
                                        "Portable",
                                        "Laptop",
                                        "Notebook",
                                        "Hand Held",
                                        "Docking Station",
                                        "All in One",
                                        "Sub Notebook",
                                        "Space-saving",
                                        "Lunch Box",
                                        "Main Server Chassis",
                                        "Expansion Chassis",
                                        "SubChassis",
                                        "Bus Expansion Chassis",
                                        "Peripheral Chassis",
                                        "RAID Chassis",
                                        "Rack Mount Chassis",
                                        "Sealed-case PC",
                                        "Multi-system chassis",
                                        "Compact PCI",
                                        "Advanced TCA",
                                        "Blade",
                                        "Blade Enclosure",
                                        "Tablet",
                                        "Convertible",
                                        "Detachable",
                                        "IoT Gateway",
                                        "Embedded PC",
                                        "Mini PC",
                                        "Stick PC"};
    if (type >= 1 && type <= sizeof names / sizeof names[0]) return names[type - 1];
    return "Unknown";
}

// DSP0134 7.5.1 (processor types).
const char* processorTypeText(std::uint8_t type) {
    static const char* const names[] = {"Other",          "Unknown",       "Central Processor",
                                        "Math Processor", "DSP Processor", "Video Processor"};
    if (type >= 1 && type <= sizeof names / sizeof names[0]) return names[type - 1];
    return "Unknown";
}

// DSP0134 7.5.2 (processor families), the families of the servers the suite
// runs on and their neighbours.
const char* processorFamilyText(std::uint8_t family) {
    struct Entry {
        std::uint8_t code;
        const char* name;
    };
    static const Entry names[] = {{0x01, "Other"},
                                  {0x02, "Unknown"},
                                  {0x03, "8086"},
                                  {0x04, "80286"},
                                  {0x05, "80386"},
                                  {0x06, "80486"},
                                  {0x0B, "Pentium"},
                                  {0x0C, "Pentium Pro"},
                                  {0x0D, "Pentium II"},
                                  {0x0F, "Celeron"},
                                  {0x11, "Pentium III"},
                                  {0x18, "Duron"},
                                  {0x19, "K5"},
                                  {0x1A, "K6"},
                                  {0x28, "Core Duo"},
                                  {0x29, "Core Duo Mobile"},
                                  {0x2A, "Core Solo Mobile"},
                                  {0x2B, "Atom"},
                                  {0x82, "Itanium"},
                                  {0x83, "Athlon 64"},
                                  {0x84, "Opteron"},
                                  {0x85, "Sempron"},
                                  {0x87, "Dual-Core Opteron"},
                                  {0x8A, "Quad-Core Opteron"},
                                  {0xB3, "Xeon"},
                                  {0xB5, "Pentium 4"},
                                  {0xBF, "Core 2 Duo"},
                                  {0xC0, "Core 2 Solo"},
                                  {0xC1, "Core 2 Extreme"},
                                  {0xC2, "Core 2 Quad"},
                                  {0xC6, "Core i7"},
                                  {0xC7, "Dual-Core Celeron"},
                                  {0xCD, "Core i5"},
                                  {0xCE, "Core i3"},
                                  {0xE6, "Embedded Opteron Quad-Core"},
                                  {0xFE, "Other"}};
    for (const Entry& e : names)
        if (e.code == family) return e.name;
    return "Unknown";
}

// DSP0134 7.8.2 (system cache types).
const char* systemCacheTypeText(std::uint8_t type) {
    static const char* const names[] = {"Undefined", "Other", "Unknown", "Instruction", "Data", "Unified"};
    if (type < sizeof names / sizeof names[0]) return names[type];
    return "Undefined";
}

}  // namespace

DmiBios::DmiBios(const DmiStructure& s)
    : DmiElement(s),
      vendor(s.trimmedString(0x04)),
      version(s.trimmedString(0x05)),
      startingSegment(s.word(0x06)),
      releaseDate(s.trimmedString(0x08)),
      romSize(s.byte(0x09)),
      characteristics(s.qword(0x0A)),
      majorRelease(s.has(0x14) ? s.byte(0x14) : 0xFF),
      minorRelease(s.has(0x15) ? s.byte(0x15) : 0xFF),
      ecMajorRelease(s.has(0x16) ? s.byte(0x16) : 0xFF),
      ecMinorRelease(s.has(0x17) ? s.byte(0x17) : 0xFF) {}

DmiSystem::DmiSystem(const DmiStructure& s)
    : DmiElement(s),
      Manufacturer(s.trimmedString(0x04)),
      ProductName(s.trimmedString(0x05)),
      Version(s.trimmedString(0x06)),
      SerialNumber(s.trimmedString(0x07)),
      UUIDBytes{},
      UUID(VRK::smbios::uuidText(s, 0x08)),
      WakeUpType(s.byte(0x18)),
      SKUNumber(s.trimmedString(0x19)),
      Family(s.length() >= 27 ? s.trimmedString(0x1A) : std::string()) {
    for (std::size_t i = 0; i < UUIDBytes.size(); ++i) UUIDBytes[i] = s.byte(0x08 + i);
}

DmiChassis::DmiChassis(const DmiStructure& s)
    : DmiElement(s),
      manufacturer(s.trimmedString(0x04)),
      typeByte(s.byte(0x05)),
      chassisType(static_cast<std::uint8_t>(typeByte & 0x7F)),
      lockPresent((typeByte & 0x80) != 0),
      typeText(chassisTypeText(chassisType)),
      version(s.trimmedString(0x06)),
      serialNumber(s.trimmedString(0x07)),
      assetTag(s.string(0x08)),
      bootUpState(s.byte(0x09)),
      powerSupplyState(s.byte(0x0A)),
      thermalState(s.byte(0x0B)),
      securityStatus(s.byte(0x0C)),
      oemDefined(s.dword(0x0D)),
      height(s.byte(0x11)),
      numberOfPowerCords(s.byte(0x12)) {
    // Contained elements: count at 13h, record length at 14h, records from 15h;
    // the SKU number string follows them.
    if (s.has(0x15)) {
        const std::size_t skuOffset = 0x15 + static_cast<std::size_t>(s.byte(0x13)) * s.byte(0x14);
        skuNumber = s.trimmedString(skuOffset);
    }
}

DmiProcessor::DmiProcessor(const DmiStructure& s)
    : DmiElement(s),
      socketDesignation(s.trimmedString(0x04)),
      processorType(s.byte(0x05)),
      processorTypeText(::processorTypeText(processorType)),
      family(s.byte(0x06)),
      familyText(processorFamilyText(family)),
      manufacturer(s.trimmedString(0x07)),
      processorId(s.qword(0x08)),
      processorIdByte0(s.byte(0x08)),
      processorIdByte2(s.byte(0x0A)),
      version(s.trimmedString(0x10)),
      voltage(s.byte(0x11)),
      externalClock(s.word(0x12)),
      maxSpeed(s.word(0x14)),
      currentSpeed(s.word(0x16)),
      statusByte(s.byte(0x18)),
      populated((statusByte & 0x40) != 0),
      status((statusByte & 0x07) <= 4 ? (statusByte & 0x07) : 0),
      upgrade(s.byte(0x19)),
      l1CacheHandle(s.word(0x1A)),
      l2CacheHandle(s.word(0x1C)),
      l3CacheHandle(s.word(0x1E)),
      serialNumber(s.trimmedString(0x20)),
      assetTag(s.trimmedString(0x21)),
      partNumber(s.trimmedString(0x22)),
      coreCount(s.length() >= 0x28 ? s.byte(0x23) : -1),
      coreEnabled(s.length() >= 0x28 ? s.byte(0x24) : -1),
      threadCount(s.length() >= 0x28 ? s.byte(0x25) : -1),
      characteristics(s.word(0x26)) {}

DmiCache::DmiCache(const DmiStructure& s)
    : DmiElement(s),
      socketDesignation(s.trimmedString(0x04)),
      configuration(s.word(0x05)),
      level(static_cast<std::uint8_t>(configuration & 0x07)),
      operationalMode(static_cast<std::uint8_t>((configuration >> 8) & 0x03)),
      maximumSize(s.word(0x07)),
      installedSize(static_cast<std::uint16_t>(s.word(0x09) & 0x7FFF)),
      granularity64K((s.word(0x09) & 0x8000) != 0),
      systemCacheType(s.byte(0x11)),
      systemCacheTypeText(::systemCacheTypeText(systemCacheType)),
      associativity(s.byte(0x12)) {}

DmiSystemSlot::DmiSystemSlot(const DmiStructure& s)
    : DmiElement(s),
      designation(s.trimmedString(0x04)),
      slotType(s.byte(0x05)),
      dataBusWidth(s.byte(0x06)),
      currentUsage(s.byte(0x07)),
      slotLength(s.byte(0x08)),
      slotId(s.word(0x09)),
      characteristics1(s.byte(0x0B)),
      characteristics2(s.byte(0x0C)),
      hotPlug((characteristics2 & 0x02) != 0),
      hasBusAddress(s.has(0x0D, 4)),
      segmentGroup(s.word(0x0D)),
      busNumber(s.byte(0x0F)),
      deviceNumber(static_cast<std::uint8_t>(s.byte(0x10) >> 3)),
      functionNumber(static_cast<std::uint8_t>(s.byte(0x10) & 0x07)) {}

DmiOEMStrings::DmiOEMStrings(const DmiStructure& s) : DmiElement(s) {
    const std::size_t count = s.byte(0x04);
    for (std::size_t i = 1; i <= count && i <= s.strings().size(); ++i) strings.push_back(s.stringNumber(i));
}

DmiPhysMemoryArray::DmiPhysMemoryArray(const DmiStructure& s)
    : DmiElement(s),
      location(s.byte(0x04)),
      use(s.byte(0x05)),
      errorCorrection(s.byte(0x06)),
      maximumCapacity(s.dword(0x07)),
      numberOfMemoryDevices(s.word(0x0D)) {}

DmiMemoryDevice::DmiMemoryDevice(const DmiStructure& s)
    : DmiElement(s),
      physMemoryArrayHandle(s.word(0x04)),
      totalWidth(s.word(0x08)),
      dataWidth(s.word(0x0A)),
      size(s.word(0x0C)),
      formFactor(s.byte(0x0E)),
      deviceSet(s.byte(0x0F)),
      deviceLocator(s.trimmedString(0x10)),
      bankLocator(s.trimmedString(0x11)),
      memoryType(s.byte(0x12)),
      memoryTypeDetails(s.word(0x13)),
      speed(s.word(0x15)),
      manufacturer(s.trimmedString(0x17)),
      serialNumber(s.trimmedString(0x18)),
      assetTag(s.trimmedString(0x19)),
      partNumber(s.trimmedString(0x1A)),
      rank(s.length() > 27 ? static_cast<std::uint8_t>(s.byte(0x1B) & 0x0F) : 0),
      extSize(s.dword(0x1C)),
      cfgdMemClockSpeed(s.word(0x20)) {}

DmiMemoryDeviceMappedAddress::DmiMemoryDeviceMappedAddress(const DmiStructure& s)
    : DmiElement(s),
      startingAddress(s.dword(0x04)),
      endingAddress(s.dword(0x08)),
      memDeviceHandle(s.word(0x0C)),
      memArrayMappedAddressHandle(s.word(0x0E)),
      partitionRowPosition(s.byte(0x10)),
      interleavePosition(s.byte(0x11)),
      interleavedDataDepth(s.byte(0x12)) {}
