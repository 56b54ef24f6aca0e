#include "DmiQZXElements.h"

#include "SmBiosTable.h"

using VRK::smbios::DmiStructure;

DmiQZXCPUInfo::DmiQZXCPUInfo(const DmiStructure& s)
    : DmiElement(s),
      type4Handle(s.word(0x04)),
      oemStatus(s.byte(0x06)),
      physSlotDesignator(s.byte(0x07)),
      physSocketDesignator(s.byte(0x08)) {}

DmiQZXDIMMLocation::DmiQZXDIMMLocation(const DmiStructure& s)
    : DmiElement(s),
      type17Handle(s.word(0x04)),
      boardNumber(s.byte(0x06)),
      dimmNumber(s.byte(0x07)),
      processorNumber(s.length() >= 9 ? s.byte(0x08) : 0) {}

DmiQZXVersionIndicator::DmiQZXVersionIndicator(const DmiStructure& s)
    : DmiElement(s),
      firmwareName(s.trimmedString(0x04)),
      versionString(s.trimmedString(0x05)),
      firmwareTypeIndicator(s.word(0x06)) {}

DmiQZXFeatureSupport::DmiQZXFeatureSupport(const DmiStructure& s) : DmiElement(s), iQRV(s.byte(16)) {}

namespace {
std::uint8_t kelvoMemoryType(std::uint8_t flags) {
    static const std::uint8_t map[4] = {1, 2, 0, 3};
    return map[flags & 0x03];
}
}  // namespace

DmiQZXDIMMAttributes::DmiQZXDIMMAttributes(const DmiStructure& s)
    : DmiElement(s),
      Type17Handle(s.word(0x04)),
      flags(s.byte(0x06)),
      KelvoMemory(kelvoMemoryType(flags)),
      lrDimm((flags & 0x04) ? static_cast<std::uint8_t>((flags >> 3) & 0x01) : 0),
      DIMMminVoltage(s.word(0x0A)),
      DIMMconfiguredVoltage(s.word(0x0C)) {}

DmiQZXRedundantROM::DmiQZXRedundantROM(const DmiStructure& s)
    : DmiElement(s),
      present(s.byte(0x04)),
      version(s.trimmedString(0x05)),
      releaseDate(s.trimmedString(0x06)),
      majorRelease(s.byte(0x07)),
      minorRelease(s.byte(0x08)) {}

DmiQZXServerSystemId::DmiQZXServerSystemId(const DmiStructure& s)
    : DmiElement(s), serverSystemId(s.trimmedString(0x04)) {}

DmiQZXSystemInfo::DmiQZXSystemInfo(const DmiStructure& s) : DmiElement(s), bootIndicator(s.byte(0x04)) {}

DmiQZXTPMInfo::DmiQZXTPMInfo(const DmiStructure& s) : DmiElement(s), status(s.byte(0x04)) {}

DmiQZXVirtualId::DmiQZXVirtualId(const DmiStructure& s)
    : DmiElement(s), UUIDBytes{}, UUID(VRK::smbios::uuidText(s, 0x04)), SerialNumber(s.trimmedString(0x14)) {
    for (std::size_t i = 0; i < UUIDBytes.size(); ++i) UUIDBytes[i] = s.byte(0x04 + i);
}
