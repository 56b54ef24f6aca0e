#include "MemoryMRAMemModuleSlotObject.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace memmra {

std::string locationText(const physloc_t& location) {
    char text[BMC_PHYSLOC_STR_MAX + 1] = {};
    BMC_physloc_to_str(location, text);
    return std::string(text, strnlen(text, sizeof text));
}

physloc_t withKind(physloc_t location, unsigned char kind) {
    location.byte[0] = static_cast<uint8_t>((location.byte[0] & 0xF0) | (kind & 0x0F));
    return location;
}

bool sameLocation(const physloc_t& a, const physloc_t& b) {
    return std::memcmp(a.byte, b.byte, sizeof a.byte) == 0;
}

bool isNullLocation(const physloc_t& location) { return sameLocation(location, BMC_physloc_NULL); }

}  // namespace memmra

MemoryMRAMemModuleSlotObject::MemoryMRAMemModuleSlotObject(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":MemoryMRAMemModuleSlotObject");
    _logger.info("cxtor()");
}

MemoryMRAMemModuleSlotObject::MemoryMRAMemModuleSlotObject(const MemoryMRAMemModuleSlotObject& other) {
    transfer(other);
}

MemoryMRAMemModuleSlotObject& MemoryMRAMemModuleSlotObject::operator=(
    const MemoryMRAMemModuleSlotObject& other) {
    if (this != &other) transfer(other);
    return *this;
}

void MemoryMRAMemModuleSlotObject::transfer(const MemoryMRAMemModuleSlotObject& o) {
    using memmra::merge;
    merge(_bankLabel, o._bankLabel);
    merge(_capacity, o._capacity);
    merge(_dataWidth, o._dataWidth);
    merge(_formFactor, o._formFactor);
    merge(_healthState, o._healthState);
    merge(_interleavePosition, o._interleavePosition);
    merge(_manufacturer, o._manufacturer);
    merge(_memoryType, o._memoryType);
    _operationalStatus = o._operationalStatus;
    merge(_partNumber, o._partNumber);
    merge(_positionInRow, o._positionInRow);
    merge(_removalConditions, o._removalConditions);
    merge(_serialNumber, o._serialNumber);
    if (!o._spd.empty()) _spd = o._spd;
    merge(_speed, o._speed);
    merge(_maxMemSpeed, o._maxMemSpeed);
    merge(_configuredSpeed, o._configuredSpeed);
    _statusDescriptions = o._statusDescriptions;
    merge(_totalWidth, o._totalWidth);
    merge(_procNumber, o._procNumber);
    merge(_type, o._type);
    merge(_minVoltage, o._minVoltage);
    merge(_rank, o._rank);
    merge(_technology, o._technology);
    merge(_connectorLayout, o._connectorLayout);
    merge(_slotHealthState, o._slotHealthState);
    _slotOperationalStatus = o._slotOperationalStatus;
    _slotStatusDescriptions = o._slotStatusDescriptions;
    merge(_slotPhysLoc, o._slotPhysLoc);
}

int MemoryMRAMemModuleSlotObject::isPopulated(bool& populated) const {
    populated = !_capacity.isNull() && _capacity.getValue() != 0;
    return 0;
}

int MemoryMRAMemModuleSlotObject::getSlotPhysLoc(std::string& v) const {
    if (_slotPhysLoc.isNull()) return 1;
    v = memmra::locationText(_slotPhysLoc.getValue());
    return 0;
}

int MemoryMRAMemModuleSlotObject::getPhysLoc(physloc_t& v) const {
    if (_slotPhysLoc.isNull()) return 1;
    v = memmra::withKind(_slotPhysLoc.getValue(), 4);
    return 0;
}

int MemoryMRAMemModuleSlotObject::getPhysLoc(std::string& v) const {
    physloc_t location;
    if (getPhysLoc(location)) return 1;
    v = memmra::locationText(location);
    return 0;
}

int MemoryMRAMemModuleSlotObject::getSocketNumber(unsigned short& v) const {
    if (_slotPhysLoc.isNull()) return 1;
    const physloc_t l = _slotPhysLoc.getValue();
    v = l.byte[1] == 0xFF ? l.byte[2] : static_cast<unsigned short>(l.byte[2] * 16 + l.byte[1]);
    return 0;
}

int MemoryMRAMemModuleSlotObject::getSlotNumber(unsigned char& v) const {
    if (_slotPhysLoc.isNull()) return 1;
    const physloc_t l = _slotPhysLoc.getValue();
    if (l.byte[3] == 0xFF) return 1;
    v = l.byte[4] == 0xFF ? l.byte[3] : static_cast<unsigned char>(l.byte[4] * 10 + l.byte[3]);
    return 0;
}

physloc_t MemoryMRAMemModuleSlotObject::locationOrNew() const {
    if (!_slotPhysLoc.isNull()) return _slotPhysLoc.getValue();
    physloc_t l = BMC_physloc_NULL;
    l.byte[0] = 0x7A;
    return l;
}

void MemoryMRAMemModuleSlotObject::setSocketNumber(unsigned short number) {
    physloc_t l = locationOrNew();
    l.byte[2] = static_cast<uint8_t>(number);
    _slotPhysLoc.setValue(l);
}

void MemoryMRAMemModuleSlotObject::setSlotNumber(unsigned char number) {
    physloc_t l = locationOrNew();
    l.byte[3] = number;
    _slotPhysLoc.setValue(l);
}

unsigned short MemoryMRAMemModuleSlotObject::findTechnology(unsigned short typeDetail,
                                                            unsigned short loadReduced) {
    if (typeDetail & 0x2000) return loadReduced == 1 ? 9 : 7;
    if (typeDetail & 0x4000) return 8;
    if (typeDetail & 0x8000) return 9;
    return 0;
}

void MemoryMRAMemModuleSlotObject::logData() const {
    std::ostream& out = std::cout;
    out << "MemorySlot =================\n";
    if (!_bankLabel.isNull()) out << "\tBank Label        : " << _bankLabel.getValue() << "\n";
    std::string text;
    if (!getSlotPhysLoc(text)) out << "\tSlot Physloc      : " << text << "\n";
    if (!_procNumber.isNull())
        out << "\tCPU Number        : " << static_cast<unsigned>(_procNumber.getValue()) << "\n";
    if (!_connectorLayout.isNull()) out << "\tConnectorLayout   : " << _connectorLayout.getValue() << "\n";
    bool populated = false;
    isPopulated(populated);
    if (!populated) {
        out << " No DIMM installed\n";
        return;
    }
    auto line = [&](const char* label, const auto& p) {
        if (!p.isNull()) out << "\t" << label << p.getValue() << "\n";
    };
    line("Capacity          : ", _capacity);
    line("DataWidth         : ", _dataWidth);
    line("FormFactor        : ", _formFactor);
    line("HealthState       : ", _healthState);
    line("InterleavePosition: ", _interleavePosition);
    line("Manufacturer      : ", _manufacturer);
    line("MemoryType        : ", _memoryType);
    if (!_operationalStatus.empty()) {
        out << "\tOperationalStatus : ";
        for (unsigned short s : _operationalStatus) out << s << " ";
        out << "\n";
    }
    if (!_statusDescriptions.empty()) {
        out << "\tStatusDescriptions: ";
        for (const std::string& s : _statusDescriptions) out << s << " ";
        out << "\n";
    }
    line("PartNumber        : ", _partNumber);
    if (!_removalConditions.isNull())
        out << "\tRemoval Conditions: " << static_cast<unsigned>(_removalConditions.getValue()) << "\n";
    line("SerialNumber      : ", _serialNumber);
    line("Speed             : ", _speed);
    line("MaxMemSpeed       : ", _maxMemSpeed);
    line("ConfiguredSpeed   : ", _configuredSpeed);
    line("TotalWidth        : ", _totalWidth);
    // Without an image the line is left empty, its end still written.
    if (!_spd.empty()) {
        out << "\tSPD               : ";
        for (unsigned char b : _spd) out << static_cast<unsigned>(b) << " ";
    }
    out << "\n";
    line("KelvoMemory             : ", _type);
    line("MinVoltage             : ", _minVoltage);
    line("Rank             : ", _rank);
    line("technology\t\t\t  : ", _technology);
}
