// One memory board (a processor, the system board or a memory cartridge or
// riser) and the slot it sits in, with its DIMM sockets: a plain value
// record of the board list.  Getters return 0 with the value, or 1 when the
// field is unset (list fields: empty); the logger is never copied.
#pragma once

#include <string>
#include <vector>

#include "CimPhysicalCodes.h"
#include "Logger.h"
#include "MemoryMRAMemModuleSlotObject.h"
#include "Property.h"
#include "vorbmc.h"

class MemoryMRAMemBoardSlotObject {
public:
    MemoryMRAMemBoardSlotObject() = default;
    explicit MemoryMRAMemBoardSlotObject(Logger& logger);
    MemoryMRAMemBoardSlotObject(const MemoryMRAMemBoardSlotObject& other);
    MemoryMRAMemBoardSlotObject& operator=(const MemoryMRAMemBoardSlotObject& other);
    ~MemoryMRAMemBoardSlotObject() = default;

    // The board's sockets in the order they were added.
    std::vector<MemoryMRAMemModuleSlotObject> memModuleSlots;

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
    // The location with kind 2 (memory board).
    int getPhysLoc(physloc_t& v) const;
    int getPhysLoc(std::string& v) const;
    int getAvailableMemory(int& v) const { return memmra::get(_availableMemory, v); }
    int getHealthState(unsigned short& v) const { return memmra::get(_healthState, v); }
    int getHostingBoard(bool& v) const { return memmra::get(_hostingBoard, v); }
    int getLocked(unsigned short& v) const { return memmra::get(_locked, v); }
    int getOperationalStatus(std::vector<unsigned short>& v) const {
        return memmra::get(_operationalStatus, v);
    }
    int getPackageType(VRK::packageType& v) const { return memmra::get(_packageType, v); }
    int getPartNumber(std::string& v) const { return memmra::get(_partNumber, v); }
    int getRemovalConditions(VRK::removalConditions& v) const { return memmra::get(_removalConditions, v); }
    int getSerialNumber(std::string& v) const { return memmra::get(_serialNumber, v); }
    int getProcNumber(unsigned char& v) const { return memmra::get(_procNumber, v); }
    int getStatusDescriptions(std::vector<std::string>& v) const {
        return memmra::get(_statusDescriptions, v);
    }
    int getTotalMemory(int& v) const { return memmra::get(_totalMemory, v); }
    // Always 0: the number of sockets.
    int getNumberOfSockets(int& v) const;
    // 1 also without byte 3; else byte 3, or byte 4 x 10 + byte 3.
    int getNumber(unsigned short& v) const;

    void setConnectorLayout(unsigned short v) { _connectorLayout.setValue(v); }
    void setSlotHealthState(unsigned short v) { _slotHealthState.setValue(v); }
    void setSlotOperationalStatus(const std::vector<unsigned short>& v) { _slotOperationalStatus = v; }
    void setSlotStatusDescriptions(const std::vector<std::string>& v) { _slotStatusDescriptions = v; }
    void setSlotPhysLoc(const physloc_t& v) { _slotPhysLoc.setValue(v); }
    void setAvailableMemory(int v) { _availableMemory.setValue(v); }
    void setHealthState(unsigned short v) { _healthState.setValue(v); }
    void setHostingBoard(bool v) { _hostingBoard.setValue(v); }
    void setLocked(unsigned short v) { _locked.setValue(v); }
    void setOperationalStatus(const std::vector<unsigned short>& v) { _operationalStatus = v; }
    void setPackageType(VRK::packageType v) { _packageType.setValue(v); }
    void setPartNumber(const std::string& v) { _partNumber.setValue(v); }
    void setRemovalConditions(VRK::removalConditions v) { _removalConditions.setValue(v); }
    void setSerialNumber(const std::string& v) { _serialNumber.setValue(v); }
    void setProcNumber(unsigned char v) { _procNumber.setValue(v); }
    void setStatusDescriptions(const std::vector<std::string>& v) { _statusDescriptions = v; }
    void setTotalMemory(int v) { _totalMemory.setValue(v); }
    // Byte 3 of the location (a new one of kind 0xA when none is stored);
    // 255 changes nothing.
    void setNumber(unsigned short number);

    // Appends a socket (a module when the capacity is not 0) and returns it;
    // the pointer is valid until the next socket is added.
    MemoryMRAMemModuleSlotObject* _addMemoryModule(physloc_t socket, std::string bankLabel,
                                                   unsigned long long capacity, unsigned short memoryType,
                                                   unsigned short formFactor, unsigned short dataWidth,
                                                   unsigned short totalWidth, std::string manufacturer,
                                                   std::string partNumber, std::string serialNumber,
                                                   unsigned short healthState,
                                                   const std::vector<unsigned short>& operationalStatus,
                                                   const std::vector<std::string>& statusDescriptions);
    // The first socket at the location (as kind 9).
    bool _getDIMMSocketPtr(physloc_t location, MemoryMRAMemModuleSlotObject** out);
    // Writes a blade (byte 4) or cabinet (byte 7) number into the board's
    // and every socket's location.
    void _physlocAddBladeOrCabInfo(bool isBlade, unsigned char number);

    // A readable dump of the board and its sockets on standard output.
    void logData() const;

private:
    void transfer(const MemoryMRAMemBoardSlotObject& other);

    Logger _logger;
    Property<unsigned short> _connectorLayout;
    Property<unsigned short> _slotHealthState;
    std::vector<unsigned short> _slotOperationalStatus;
    std::vector<std::string> _slotStatusDescriptions;
    Property<physloc_t> _slotPhysLoc;
    Property<int> _availableMemory;
    Property<unsigned short> _healthState;
    Property<bool> _hostingBoard;
    Property<unsigned short> _locked;
    std::vector<unsigned short> _operationalStatus;
    Property<VRK::packageType> _packageType;
    Property<std::string> _partNumber;
    Property<VRK::removalConditions> _removalConditions;
    Property<std::string> _serialNumber;
    Property<unsigned char> _procNumber;
    std::vector<std::string> _statusDescriptions;
    Property<int> _totalMemory;
};
