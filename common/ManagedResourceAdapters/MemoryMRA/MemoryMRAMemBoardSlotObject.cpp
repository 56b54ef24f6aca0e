#include "MemoryMRAMemBoardSlotObject.h"

#include <iostream>

MemoryMRAMemBoardSlotObject::MemoryMRAMemBoardSlotObject(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":MemoryMRAMemBoardSlotObject");
    _logger.info("cxtor()");
}

MemoryMRAMemBoardSlotObject::MemoryMRAMemBoardSlotObject(const MemoryMRAMemBoardSlotObject& other) {
    transfer(other);
}

MemoryMRAMemBoardSlotObject& MemoryMRAMemBoardSlotObject::operator=(
    const MemoryMRAMemBoardSlotObject& other) {
    if (this != &other) transfer(other);
    return *this;
}

void MemoryMRAMemBoardSlotObject::transfer(const MemoryMRAMemBoardSlotObject& o) {
    using memmra::merge;
    memModuleSlots = o.memModuleSlots;
    merge(_connectorLayout, o._connectorLayout);
    merge(_slotHealthState, o._slotHealthState);
    _slotOperationalStatus = o._slotOperationalStatus;
    _slotStatusDescriptions = o._slotStatusDescriptions;
    merge(_slotPhysLoc, o._slotPhysLoc);
    merge(_availableMemory, o._availableMemory);
    merge(_healthState, o._healthState);
    merge(_hostingBoard, o._hostingBoard);
    merge(_locked, o._locked);
    _operationalStatus = o._operationalStatus;
    merge(_packageType, o._packageType);
    merge(_partNumber, o._partNumber);
    merge(_removalConditions, o._removalConditions);
    merge(_serialNumber, o._serialNumber);
    merge(_procNumber, o._procNumber);
    _statusDescriptions = o._statusDescriptions;
    merge(_totalMemory, o._totalMemory);
}

int MemoryMRAMemBoardSlotObject::getSlotPhysLoc(std::string& v) const {
    if (_slotPhysLoc.isNull()) return 1;
    v = memmra::locationText(_slotPhysLoc.getValue());
    return 0;
}

int MemoryMRAMemBoardSlotObject::getPhysLoc(physloc_t& v) const {
    if (_slotPhysLoc.isNull()) return 1;
    v = memmra::withKind(_slotPhysLoc.getValue(), 2);
    return 0;
}

int MemoryMRAMemBoardSlotObject::getPhysLoc(std::string& v) const {
    physloc_t location;
    if (getPhysLoc(location)) return 1;
    v = memmra::locationText(location);
    return 0;
}

int MemoryMRAMemBoardSlotObject::getNumberOfSockets(int& v) const {
    v = static_cast<int>(memModuleSlots.size());
    return 0;
}

int MemoryMRAMemBoardSlotObject::getNumber(unsigned short& v) const {
    if (_slotPhysLoc.isNull()) return 1;
    const physloc_t l = _slotPhysLoc.getValue();
    if (l.byte[3] == 0xFF) return 1;
    v = l.byte[4] == 0xFF ? l.byte[3] : static_cast<unsigned short>(l.byte[4] * 10 + l.byte[3]);
    return 0;
}

void MemoryMRAMemBoardSlotObject::setNumber(unsigned short number) {
    if (number == 255) return;
    physloc_t l = BMC_physloc_NULL;
    if (!_slotPhysLoc.isNull())
        l = _slotPhysLoc.getValue();
    else
        l.byte[0] = 0x7A;
    l.byte[3] = static_cast<uint8_t>(number);
    _slotPhysLoc.setValue(l);
}

MemoryMRAMemModuleSlotObject* MemoryMRAMemBoardSlotObject::_addMemoryModule(
    physloc_t socket, std::string bankLabel, unsigned long long capacity, unsigned short memoryType,
    unsigned short formFactor, unsigned short dataWidth, unsigned short totalWidth, std::string manufacturer,
    std::string partNumber, std::string serialNumber, unsigned short healthState,
    const std::vector<unsigned short>& operationalStatus,
    const std::vector<std::string>& statusDescriptions) {
    MemoryMRAMemModuleSlotObject s;
    s.setConnectorLayout(1);
    if (!bankLabel.empty()) s.setBankLabel(bankLabel);
    s.setSlotHealthState(5);
    s.setSlotStatusDescriptions({"Memory module slot status: OK"});
    s.setSlotOperationalStatus({2});
    if (capacity != 0) {
        s.setCapacity(capacity);
        s.setFormFactor(formFactor);
        s.setMemoryType(memoryType);
        s.setHealthState(healthState);
        if (!operationalStatus.empty()) s.setOperationalStatus(operationalStatus);
        if (!statusDescriptions.empty()) s.setStatusDescriptions(statusDescriptions);
        s.setRemovalConditions(VRK::REMOVAL_WHEN_OFF);
        if (dataWidth) s.setDataWidth(dataWidth);
        if (totalWidth) s.setTotalWidth(totalWidth);
        if (!manufacturer.empty()) s.setManufacturer(manufacturer);
        if (!partNumber.empty()) s.setPartNumber(partNumber);
        if (!serialNumber.empty()) s.setSerialNumber(serialNumber);
    }
    if (!memmra::isNullLocation(socket)) s.setSlotPhysLoc(socket);
    memModuleSlots.push_back(s);
    return &memModuleSlots.back();
}

bool MemoryMRAMemBoardSlotObject::_getDIMMSocketPtr(physloc_t location, MemoryMRAMemModuleSlotObject** out) {
    const physloc_t wanted = memmra::withKind(location, 9);
    for (MemoryMRAMemModuleSlotObject& s : memModuleSlots) {
        physloc_t l;
        if (s.getSlotPhysLoc(l) == 0 && memmra::sameLocation(l, wanted)) {
            *out = &s;
            return true;
        }
    }
    return false;
}

void MemoryMRAMemBoardSlotObject::_physlocAddBladeOrCabInfo(bool isBlade, unsigned char number) {
    const int at = isBlade ? 4 : 7;
    physloc_t l;
    if (getSlotPhysLoc(l) == 0) {
        l.byte[at] = number;
        setSlotPhysLoc(l);
    } else {
        _logger.warn("Bogus physical location string for Memory Board. Cannot append Blade Or Cabinet # %d",
                     number);
    }
    for (std::size_t i = 0; i < memModuleSlots.size(); ++i) {
        MemoryMRAMemModuleSlotObject& s = memModuleSlots[i];
        if (s.getSlotPhysLoc(l) == 0) {
            l.byte[at] = number;
            s.setSlotPhysLoc(l);
        } else {
            _logger.warn(
                "Bogus physical location string for Memory Socket %d. Cannot append Blade or Cabinet # %d",
                static_cast<int>(i), number);
        }
    }
}

void MemoryMRAMemBoardSlotObject::logData() const {
    std::ostream& out = std::cout;
    out << "BoardSlot =================\n";
    auto line = [&](const char* label, const auto& p) {
        if (!p.isNull()) out << label << p.getValue() << "\n";
    };
    if (!_hostingBoard.isNull())
        out << "  Hosting Board     : " << (_hostingBoard.getValue() ? 1 : 0) << "\n";
    std::string text;
    if (!getSlotPhysLoc(text)) out << "  Slot Physloc      : " << text << "\n";
    if (!_procNumber.isNull())
        out << "  CPU Number        : " << static_cast<unsigned>(_procNumber.getValue()) << "\n";
    line("  ConnectorLayout   : ", _connectorLayout);
    line("  AvailableMemory   : ", _availableMemory);
    line("  HealthState       : ", _healthState);
    line("  Locked            : ", _locked);
    out << "  NumberOfSockets   : " << memModuleSlots.size() << "\n";
    line("  PartNumber        : ", _partNumber);
    if (!_removalConditions.isNull())
        out << "  Removal Conditions: " << static_cast<unsigned>(_removalConditions.getValue()) << "\n";
    line("  SerialNumber      : ", _serialNumber);
    line("  Total Memory      : ", _totalMemory);
    if (!_packageType.isNull())
        out << "  Package Type      : " << static_cast<unsigned>(_packageType.getValue()) << "\n";
    if (!_operationalStatus.empty()) {
        out << "  OperationalStatus : ";
        for (unsigned short s : _operationalStatus) out << s << " ";
        out << "\n";
    }
    if (!_statusDescriptions.empty()) {
        out << "  StatusDescriptions: ";
        for (const std::string& s : _statusDescriptions) out << s << " ";
        out << "\n";
    }
    for (const MemoryMRAMemModuleSlotObject& s : memModuleSlots) s.logData();
}
