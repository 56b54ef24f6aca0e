// One processor cache, from its SMBIOS cache record (type 7), with the CIM
// codes of its type, associativity and write policy.
#pragma once

#include <cstdint>
#include <string>

#include "vorbmc.h"

class DmiCache;

class CPUMRACacheObject {
public:
    CPUMRACacheObject();

    // Fills the record from a decoded cache record.
    void _readCacheInfo(const DmiCache* cache);
    // The SMBIOS processor status (0 to 4) of the processor that owns it.
    void setStatus(std::uint32_t status) { _status = status; }

    // Each returns 0 with the value, except getLineSize (1, untouched).
    int getSocketDesignation(std::string& text) const;
    int getStatus(unsigned int& status) const;
    int getBlockSize(unsigned int& size) const;         // always 1
    int getBlockNum(unsigned int& blocks) const;        // the size in bytes
    int getCacheLevel(unsigned int& level) const;       // 1 for a first-level cache
    int getCurrentCacheType(std::string& text) const;   // "Instruction", "Data", "Unified", ...
    int getCurrentCacheType(unsigned int& code) const;  // CIM CacheType
    int getCacheDescription(std::string& text) const;   // "Level 1 Data Cache"
    int getWritePolicy(unsigned int& policy) const;     // CIM WritePolicy
    int getReadPolicy(unsigned int& policy) const;      // always 0 (unknown)
    int getAssociativity(unsigned int& code) const;     // CIM Associativity
    int getLineSize(unsigned int& size) const;          // no value: 1
    int getPhysLoc(physloc_t& location) const;
    int getPhysLoc(std::string& text) const;  // BMC_physloc_to_str

    // The size in kilobytes.
    std::uint32_t sizeKB() const { return _size; }

    // CIM codes of the SMBIOS values; 0 for a value beyond each table.
    static std::uint32_t associativityCode(std::uint8_t smbios);
    static std::uint32_t cacheTypeCode(std::uint8_t smbios);
    static std::uint32_t writePolicyCode(std::uint8_t operationalMode);

private:
    std::string _socketDesignation;
    std::uint32_t _status = 0;
    std::uint32_t _size = 0;
    std::uint32_t _level = 0;
    std::string _typeText;
    std::uint32_t _typeCode = 0;
    std::uint32_t _associativity = 0;
    std::uint32_t _writePolicy = 0;
    physloc_t _physloc;
};
