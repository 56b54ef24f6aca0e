/*
 * Constructs the redundancy set object and merges one into another field by field. Copying and
 * assignment share transfer, so a field added to the class must be added there too, or it drops
 * out of copies without any error.
 */
#include "MemoryMRARedundancySetObject.h"

MemoryMRARedundancySetObject::MemoryMRARedundancySetObject(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":MemoryMRARedundancySetObject");
    _logger.info("cxtor()");
}

MemoryMRARedundancySetObject::MemoryMRARedundancySetObject(const MemoryMRARedundancySetObject& other) {
    transfer(other);
}

MemoryMRARedundancySetObject& MemoryMRARedundancySetObject::operator=(
    const MemoryMRARedundancySetObject& other) {
    if (this != &other) transfer(other);
    return *this;
}

// Every field set (or non-empty) in the source replaces the target's; the
// others keep the target's values, lists included.
void MemoryMRARedundancySetObject::transfer(const MemoryMRARedundancySetObject& o) {
    using memmra::merge;
    // Lists carry no set flag, so emptiness decides: an empty source leaves a target of two
    // entries untouched. The generic parameters let one lambda serve both the string lists and the
    // unsigned short list.
    auto mergeList = [](auto& target, const auto& source) {
        if (!source.empty()) target = source;
    };
    merge(_availableMemory, o._availableMemory);
    mergeList(_configurationsAvailable, o._configurationsAvailable);
    mergeList(_currentConfigurations, o._currentConfigurations);
    mergeList(_targetConfigurations, o._targetConfigurations);
    merge(_currentConfiguration, o._currentConfiguration);
    merge(_operatingSpeed, o._operatingSpeed);
    mergeList(_otherTypeOfSet, o._otherTypeOfSet);
    merge(_redundancyStatus, o._redundancyStatus);
    merge(_targetConfiguration, o._targetConfiguration);
    merge(_totalMemory, o._totalMemory);
    mergeList(_typeOfSet, o._typeOfSet);
    merge(_operatingVoltage, o._operatingVoltage);
}
