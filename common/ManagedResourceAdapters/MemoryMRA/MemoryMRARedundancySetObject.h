// The memory redundancy set: the modes the system supports, the active and
// the next-boot modes, whether redundancy is intact, and the memory sizes,
// speed and voltage of the set.  Getters return 0 with the value, or 1 when
// unset (lists: empty); the logger is never copied.
#pragma once

#include <string>
#include <vector>

#include "Logger.h"
#include "Property.h"

// Plain holder with no checks between fields: the setters store what they are given, and nothing
// here ties the single configuration strings to the lists, or the available size to the total.
// Code that changes one of such a pair has to set the other itself.
class MemoryMRARedundancySetObject {
public:
    // Leaves the properties unset and the lists empty, so a getter returns 1 until its setter has
    // run.
    MemoryMRARedundancySetObject() = default;
    explicit MemoryMRARedundancySetObject(Logger& logger);
    MemoryMRARedundancySetObject(const MemoryMRARedundancySetObject& other);
    // Overwrites only what the source has set. If the target has a speed and the source has none,
    // the old speed survives; to start afresh, construct a new object.
    MemoryMRARedundancySetObject& operator=(const MemoryMRARedundancySetObject& other);

    int getAvailableMemory(unsigned int& v) const { return memmra::get(_availableMemory, v); }
    int getConfigurationsAvailable(std::vector<std::string>& v) const {
        return memmra::get(_configurationsAvailable, v);
    }
    int getCurrentConfigurations(std::vector<std::string>& v) const {
        return memmra::get(_currentConfigurations, v);
    }
    int getTargetConfigurations(std::vector<std::string>& v) const {
        return memmra::get(_targetConfigurations, v);
    }
    // Independent of getCurrentConfigurations: this reads a single string property, which may be
    // set while the list is empty, and the reverse.
    int getCurrentConfiguration(std::string& v) const { return memmra::get(_currentConfiguration, v); }
    int getOperatingSpeed(unsigned int& v) const { return memmra::get(_operatingSpeed, v); }
    int getOtherTypeOfSet(std::vector<std::string>& v) const { return memmra::get(_otherTypeOfSet, v); }
    int getRedundancyStatus(unsigned short& v) const { return memmra::get(_redundancyStatus, v); }
    int getTargetConfiguration(std::string& v) const { return memmra::get(_targetConfiguration, v); }
    int getTotalMemory(unsigned int& v) const { return memmra::get(_totalMemory, v); }
    int getTypeOfSet(std::vector<unsigned short>& v) const { return memmra::get(_typeOfSet, v); }
    int getOperatingVoltage(unsigned int& v) const { return memmra::get(_operatingVoltage, v); }

    // Zero counts as a set value: the getter then returns 0 with v at 0, and a merge carries that
    // zero over.
    void setAvailableMemory(unsigned int v) { _availableMemory.setValue(v); }
    // An empty argument puts the list back to unset for the getter, and a later merge from this
    // object skips it.
    void setConfigurationsAvailable(const std::vector<std::string>& v) { _configurationsAvailable = v; }
    void setCurrentConfigurations(const std::vector<std::string>& v) { _currentConfigurations = v; }
    void setTargetConfigurations(const std::vector<std::string>& v) { _targetConfigurations = v; }
    void setCurrentConfiguration(const std::string& v) { _currentConfiguration.setValue(v); }
    void setOperatingSpeed(unsigned int v) { _operatingSpeed.setValue(v); }
    void setOtherTypeOfSet(const std::vector<std::string>& v) { _otherTypeOfSet = v; }
    void setRedundancyStatus(unsigned short v) { _redundancyStatus.setValue(v); }
    void setTargetConfiguration(const std::string& v) { _targetConfiguration.setValue(v); }
    void setTotalMemory(unsigned int v) { _totalMemory.setValue(v); }
    void setTypeOfSet(const std::vector<unsigned short>& v) { _typeOfSet = v; }
    void setOperatingVoltage(unsigned int v) { _operatingVoltage.setValue(v); }

    void logData() const {}

private:
    // The copy constructor calls this on default-constructed members, operator= on whatever the
    // target already holds.
    void transfer(const MemoryMRARedundancySetObject& other);

    Logger _logger;
    Property<unsigned int> _availableMemory;
    std::vector<std::string> _configurationsAvailable;
    std::vector<std::string> _currentConfigurations;
    std::vector<std::string> _targetConfigurations;
    Property<std::string> _currentConfiguration;
    Property<unsigned int> _operatingSpeed;
    std::vector<std::string> _otherTypeOfSet;
    Property<unsigned short> _redundancyStatus;
    Property<std::string> _targetConfiguration;
    Property<unsigned int> _totalMemory;
    std::vector<unsigned short> _typeOfSet;
    Property<unsigned int> _operatingVoltage;
};
