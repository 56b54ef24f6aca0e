// One DIMM socket and the module in it, if any: a plain value record that
// the board list fills through its setters.  Getters return 0 with the
// value, or 1 when the field is unset (list fields: empty); the logger is
// never copied.
#pragma once

#include <string>
#include <vector>

#include "CimPhysicalCodes.h"
#include "Logger.h"
#include "Property.h"
#include "vorbmc.h"

class MemoryMRAMemModuleSlotObject {
public:
    MemoryMRAMemModuleSlotObject() = default;
    explicit MemoryMRAMemModuleSlotObject(Logger& logger);
    MemoryMRAMemModuleSlotObject(const MemoryMRAMemModuleSlotObject& other);
    MemoryMRAMemModuleSlotObject& operator=(const MemoryMRAMemModuleSlotObject& other);
    ~MemoryMRAMemModuleSlotObject() = default;

    // Always 0: true when the capacity is set and not 0.
    int isPopulated(bool& populated) const;

    int getBankLabel(std::string& v) const { return memmra::get(_bankLabel, v); }
    int getCapacity(unsigned long long& v) const { return memmra::get(_capacity, v); }
    int getDataWidth(unsigned short& v) const { return memmra::get(_dataWidth, v); }
    int getFormFactor(unsigned short& v) const { return memmra::get(_formFactor, v); }
    int getHealthState(unsigned short& v) const { return memmra::get(_healthState, v); }
    int getInterleavePosition(unsigned int& v) const { return memmra::get(_interleavePosition, v); }
    int getManufacturer(std::string& v) const { return memmra::get(_manufacturer, v); }
    int getMemoryType(unsigned short& v) const { return memmra::get(_memoryType, v); }
    int getOperationalStatus(std::vector<unsigned short>& v) const {
        return memmra::get(_operationalStatus, v);
    }
    int getPartNumber(std::string& v) const { return memmra::get(_partNumber, v); }
    int getPositionInRow(unsigned int& v) const { return memmra::get(_positionInRow, v); }
    int getRemovalConditions(VRK::removalConditions& v) const { return memmra::get(_removalConditions, v); }
    int getSerialNumber(std::string& v) const { return memmra::get(_serialNumber, v); }
    int getSpd(std::vector<unsigned char>& v) const { return memmra::get(_spd, v); }
    int getSpeed(unsigned int& v) const { return memmra::get(_speed, v); }
    int getMaxMemSpeed(unsigned int& v) const { return memmra::get(_maxMemSpeed, v); }
    int getConfiguredSpeed(unsigned int& v) const { return memmra::get(_configuredSpeed, v); }
    int getStatusDescriptions(std::vector<std::string>& v) const {
        return memmra::get(_statusDescriptions, v);
    }
    int getTotalWidth(unsigned short& v) const { return memmra::get(_totalWidth, v); }
    int getProcNumber(unsigned char& v) const { return memmra::get(_procNumber, v); }
    int getType(unsigned short& v) const { return memmra::get(_type, v); }
    int getMinVoltage(unsigned int& v) const { return memmra::get(_minVoltage, v); }
    int getRank(unsigned short& v) const { return memmra::get(_rank, v); }
    int getTechnology(unsigned short& v) const { return memmra::get(_technology, v); }
    int getConnectorLayout(unsigned short& v) const { return memmra::get(_connectorLayout, v); }
    int getSlotHealthState(unsigned short& v) const { return memmra::get(_slotHealthState, v); }
    int getSlotOperationalStatus(std::vector<unsigned short>& v) const {
        return memmra::get(_slotOperationalStatus, v);
    }
    int getSlotStatusDescriptions(std::vector<std::string>& v) const {
        return memmra::get(_slotStatusDescriptions, v);
    }
    int getSlotPhysLoc(physloc_t& v) const { return memmra::get(_slotPhysLoc, v); }
    int getSlotPhysLoc(std::string& v) const;
    // The location with kind 4 (memory module).
    int getPhysLoc(physloc_t& v) const;
    int getPhysLoc(std::string& v) const;
    // Byte 2, or byte 2 x 16 + byte 1 when byte 1 is set.
    int getSocketNumber(unsigned short& v) const;
    // Byte 3, or byte 4 x 10 + byte 3 when byte 4 is set; 1 also without byte 3.
    int getSlotNumber(unsigned char& v) const;

    void setBankLabel(const std::string& v) { _bankLabel.setValue(v); }
    void setCapacity(unsigned long long v) { _capacity.setValue(v); }
    void setDataWidth(unsigned short v) { _dataWidth.setValue(v); }
    void setFormFactor(unsigned short& v) { _formFactor.setValue(v); }
    void setHealthState(unsigned short v) { _healthState.setValue(v); }
    void setInterleavePosition(unsigned int v) { _interleavePosition.setValue(v); }
    void setManufacturer(const std::string& v) { _manufacturer.setValue(v); }
    void setMemoryType(unsigned short v) { _memoryType.setValue(v); }
    void setOperationalStatus(const std::vector<unsigned short>& v) { _operationalStatus = v; }
    void setPartNumber(const std::string& v) { _partNumber.setValue(v); }
    void setPositionInRow(unsigned int v) { _positionInRow.setValue(v); }
    void setRemovalConditions(VRK::removalConditions v) { _removalConditions.setValue(v); }
    void setSerialNumber(const std::string& v) { _serialNumber.setValue(v); }
    void setSpd(const std::vector<unsigned char>& v) { _spd = v; }
    void setSpeed(unsigned int v) { _speed.setValue(v); }
    void setMaxMemSpeed(unsigned int v) { _maxMemSpeed.setValue(v); }
    void setConfiguredSpeed(unsigned int v) { _configuredSpeed.setValue(v); }
    void setStatusDescriptions(const std::vector<std::string>& v) { _statusDescriptions = v; }
    void setTotalWidth(unsigned short v) { _totalWidth.setValue(v); }
    void setProcNumber(unsigned char v) { _procNumber.setValue(v); }
    void setType(unsigned short v) { _type.setValue(v); }
    void setMinVoltage(unsigned int v) { _minVoltage.setValue(v); }
    void setRank(unsigned short v) { _rank.setValue(v); }
    void settechnology(unsigned short v) { _technology.setValue(v); }
    void setConnectorLayout(unsigned short v) { _connectorLayout.setValue(v); }
    void setSlotHealthState(unsigned short v) { _slotHealthState.setValue(v); }
    void setSlotOperationalStatus(const std::vector<unsigned short>& v) { _slotOperationalStatus = v; }
    void setSlotStatusDescriptions(const std::vector<std::string>& v) { _slotStatusDescriptions = v; }
    void setSlotPhysLoc(const physloc_t& v) { _slotPhysLoc.setValue(v); }
    // Byte 2 (or byte 3) of the stored location, or of a new one of kind 0xA.
    void setSocketNumber(unsigned short number);
    void setSlotNumber(unsigned char number);

    // 7 registered, 8 unbuffered, 9 load-reduced, 0 none of these, from the
    // SMBIOS type-detail bits and the maker's load-reduced flag.
    static unsigned short findTechnology(unsigned short typeDetail, unsigned short loadReduced);

    // A readable dump on standard output.
    void logData() const;

private:
    void transfer(const MemoryMRAMemModuleSlotObject& other);
    physloc_t locationOrNew() const;

    Logger _logger;
    Property<std::string> _bankLabel;
    Property<unsigned long long> _capacity;
    Property<unsigned short> _dataWidth;
    Property<unsigned short> _formFactor;
    Property<unsigned short> _healthState;
    Property<unsigned int> _interleavePosition;
    Property<std::string> _manufacturer;
    Property<unsigned short> _memoryType;
    std::vector<unsigned short> _operationalStatus;
    Property<std::string> _partNumber;
    Property<unsigned int> _positionInRow;
    Property<VRK::removalConditions> _removalConditions;
    Property<std::string> _serialNumber;
    std::vector<unsigned char> _spd;
    Property<unsigned int> _speed;
    Property<unsigned int> _maxMemSpeed;
    Property<unsigned int> _configuredSpeed;
    std::vector<std::string> _statusDescriptions;
    Property<unsigned short> _totalWidth;
    Property<unsigned char> _procNumber;
    Property<unsigned short> _type;
    Property<unsigned int> _minVoltage;
    Property<unsigned short> _rank;
    Property<unsigned short> _technology;
    Property<unsigned short> _connectorLayout;
    Property<unsigned short> _slotHealthState;
    std::vector<unsigned short> _slotOperationalStatus;
    std::vector<std::string> _slotStatusDescriptions;
    Property<physloc_t> _slotPhysLoc;
};

namespace memmra {

// The location text of BMC_physloc_to_str.
std::string locationText(const physloc_t& location);
// The location with the kind nibble of byte 0 replaced.
physloc_t withKind(physloc_t location, unsigned char kind);
bool sameLocation(const physloc_t& a, const physloc_t& b);
bool isNullLocation(const physloc_t& location);

}  // namespace memmra
