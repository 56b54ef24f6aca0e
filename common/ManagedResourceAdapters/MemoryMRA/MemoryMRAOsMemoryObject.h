// The memory the operating system sees, as one extent: its blocks, address
// range, access flags and a status.  Getters return 0 with the value, or 1
// when unset (lists: empty); the logger is never copied.
#pragma once

#include <string>
#include <vector>

#include "Logger.h"
#include "Property.h"

// Value object filled by setters and read by getters. Scalars sit in Property, which tells unset
// from a stored zero or false; the two lists have no such mark, so an empty list is what reads as
// unset. The copy operations are user-declared, so there is no implicit move and temporaries are
// merged as well.
class MemoryMRAOsMemoryObject {
public:
    MemoryMRAOsMemoryObject() = default;
    explicit MemoryMRAOsMemoryObject(Logger& logger);
    MemoryMRAOsMemoryObject(const MemoryMRAOsMemoryObject& other);
    // Merges into the target: assigning a default-constructed object changes nothing, so
    // assignment cannot be used to clear one.
    MemoryMRAOsMemoryObject& operator=(const MemoryMRAOsMemoryObject& other);

    int getAccess(unsigned short& v) const { return memmra::get(_access, v); }
    int getBlockSize(unsigned long long& v) const { return memmra::get(_blockSize, v); }
    int getConsumableBlocks(unsigned long long& v) const { return memmra::get(_consumableBlocks, v); }
    int getEndingAddress(unsigned long long& v) const { return memmra::get(_endingAddress, v); }
    int getHealthState(unsigned short& v) const { return memmra::get(_healthState, v); }
    int getNumberOfBlocks(unsigned long long& v) const { return memmra::get(_numberOfBlocks, v); }
    int getOperationalStatus(std::vector<unsigned short>& v) const {
        return memmra::get(_operationalStatus, v);
    }
    int getPrimordial(bool& v) const { return memmra::get(_primordial, v); }
    int getPurpose(std::string& v) const { return memmra::get(_purpose, v); }
    int getSequentialAccess(bool& v) const { return memmra::get(_sequentialAccess, v); }
    int getStartingAddress(unsigned long long& v) const { return memmra::get(_startingAddress, v); }
    int getStatusDescriptions(std::vector<std::string>& v) const {
        return memmra::get(_statusDescriptions, v);
    }
    int getVolatile(bool& v) const { return memmra::get(_volatile, v); }

    void setAccess(unsigned short v) { _access.setValue(v); }
    void setBlockSize(unsigned long long v) { _blockSize.setValue(v); }
    void setConsumableBlocks(unsigned long long v) { _consumableBlocks.setValue(v); }
    void setEndingAddress(unsigned long long v) { _endingAddress.setValue(v); }
    void setHealthState(unsigned short v) { _healthState.setValue(v); }
    void setNumberOfBlocks(unsigned long long v) { _numberOfBlocks.setValue(v); }
    // Storing an empty list makes the getter return 1 again, but assigning this object to another
    // then leaves the other's list as it was.
    void setOperationalStatus(const std::vector<unsigned short>& v) { _operationalStatus = v; }
    void setPrimordial(bool v) { _primordial.setValue(v); }
    void setPurpose(const std::string& v) { _purpose.setValue(v); }
    void setSequentialAccess(bool v) { _sequentialAccess.setValue(v); }
    void setStartingAddress(unsigned long long v) { _startingAddress.setValue(v); }
    void setStatusDescriptions(const std::vector<std::string>& v) { _statusDescriptions = v; }
    void setVolatile(bool v) { _volatile.setValue(v); }

    void logData() const {}

private:
    // Shared by the copy constructor and operator=; it has to name each data member except the
    // logger.
    void transfer(const MemoryMRAOsMemoryObject& other);

    Logger _logger;
    Property<unsigned short> _access;
    Property<unsigned long long> _blockSize;
    Property<unsigned long long> _consumableBlocks;
    // In kilobytes when filled by systemMemoryExtent, unlike the byte-based block count: 1 GiB
    // gives 1048575 here and 1073741824 in _numberOfBlocks.
    Property<unsigned long long> _endingAddress;
    Property<unsigned short> _healthState;
    Property<unsigned long long> _numberOfBlocks;
    // Goes with _statusDescriptions entry by entry; setStatus in the OS memory build writes both,
    // and _healthState, together.
    std::vector<unsigned short> _operationalStatus;
    Property<bool> _primordial;
    Property<std::string> _purpose;
    Property<bool> _sequentialAccess;
    Property<unsigned long long> _startingAddress;
    std::vector<std::string> _statusDescriptions;
    Property<bool> _volatile;
};
