/*
 * Builds the OS memory extent object and routes both ways of copying it through transfer, which
 * merges rather than replaces. Assigning onto an object that already holds values can therefore
 * leave a mix of old and new fields. A field added to the class has to be added to transfer too,
 * or copies lose it.
 */
#include "MemoryMRAOsMemoryObject.h"

MemoryMRAOsMemoryObject::MemoryMRAOsMemoryObject(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":MemoryMRAOsMemoryObject");
    _logger.info("cxtor()");
}

// The members start default-constructed here, so the merge finds no older values to keep.
MemoryMRAOsMemoryObject::MemoryMRAOsMemoryObject(const MemoryMRAOsMemoryObject& other) { transfer(other); }

MemoryMRAOsMemoryObject& MemoryMRAOsMemoryObject::operator=(const MemoryMRAOsMemoryObject& other) {
    if (this != &other) transfer(other);
    return *this;
}

// A property unset in the source (an empty list counts as unset) keeps the
// target's value.
void MemoryMRAOsMemoryObject::transfer(const MemoryMRAOsMemoryObject& o) {
    using memmra::merge;
    merge(_access, o._access);
    merge(_blockSize, o._blockSize);
    merge(_consumableBlocks, o._consumableBlocks);
    merge(_endingAddress, o._endingAddress);
    merge(_healthState, o._healthState);
    merge(_numberOfBlocks, o._numberOfBlocks);
    if (!o._operationalStatus.empty()) _operationalStatus = o._operationalStatus;
    merge(_primordial, o._primordial);
    merge(_purpose, o._purpose);
    merge(_sequentialAccess, o._sequentialAccess);
    merge(_startingAddress, o._startingAddress);
    if (!o._statusDescriptions.empty()) _statusDescriptions = o._statusDescriptions;
    merge(_volatile, o._volatile);
}
