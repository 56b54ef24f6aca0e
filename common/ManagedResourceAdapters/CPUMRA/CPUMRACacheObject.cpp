/*
 * Turns one decoded SMBIOS cache record into the values the getters hand out. _readCacheInfo does
 * the decoding in one pass, mapping type, associativity and write policy to CIM codes through
 * small tables. The product family must be set before that pass, since it decides how the socket
 * designation is parsed into the location. The owner's status is not part of the cache record and
 * stays 0 until setStatus is called.
 */
#include "CPUMRACacheObject.h"

#include "CPUMRALibrary.h"
#include "DmiStandardElements.h"
#include "PartitionablePlatform.h"
#include "SocketDesignation.h"

namespace {

template <std::size_t N>
std::uint32_t lookup(const std::uint32_t (&table)[N], std::uint8_t value) {
    return value < N ? table[value] : 0;
}

}  // namespace

CPUMRACacheObject::CPUMRACacheObject() : _physloc(BMC_physloc_NULL) { _physloc.byte[0] = 0x20; }

// SMBIOS counts these values from 1, so entry 0 of the table is a filler: 5 (4-way) gives 4, and 9
// or more gives 0.
std::uint32_t CPUMRACacheObject::associativityCode(std::uint8_t smbios) {
    // other, unknown, direct mapped, 2-way, 4-way, fully associative, 8-way, 16-way
    static const std::uint32_t table[] = {0, 1, 0, 2, 3, 4, 5, 6, 7};
    return lookup(table, smbios);
}

std::uint32_t CPUMRACacheObject::cacheTypeCode(std::uint8_t smbios) {
    // other, unknown, instruction, data, unified
    static const std::uint32_t table[] = {0, 1, 0, 2, 3, 4};
    return lookup(table, smbios);
}

// This SMBIOS field counts from 0, so the table has no filler entry: 1 (write back) gives 2.
std::uint32_t CPUMRACacheObject::writePolicyCode(std::uint8_t operationalMode) {
    // write through, write back, varies with the address, unknown
    static const std::uint32_t table[] = {3, 2, 4, 0};
    return lookup(table, operationalMode);
}

void CPUMRACacheObject::_readCacheInfo(const DmiCache* cache) {
    _socketDesignation = cache->socketDesignation;
    if (cpumra::isKorrowind()) {
        int v[3];
        if (VRK::smbios::scanSlashSeparated(_socketDesignation, v, 3) == 3) {
            _physloc.byte[7] = static_cast<std::uint8_t>(v[0]);
            _physloc.byte[4] = static_cast<std::uint8_t>(v[1]);
            _physloc.byte[2] = static_cast<std::uint8_t>(v[2]);
        }
    } else {
        int n = 0;
        if (cpumra::numberAfter(_socketDesignation, "Processor", n))
            _physloc.byte[2] = static_cast<std::uint8_t>(n);
    }
    _level = static_cast<std::uint32_t>(cache->level) + 1;
    // The top bit of the SMBIOS size field is the granularity flag, not part of the size: 0x8200
    // leaves 512, and 512 units of 64 KB make 32768 KB.
    _size = cache->installedSize & 0x7FFFu;
    if (cache->granularity64K) _size *= 64;
    _typeCode = cacheTypeCode(cache->systemCacheType);
    _typeText = cache->systemCacheTypeText;
    _associativity = associativityCode(cache->associativity);
    _writePolicy = writePolicyCode(cache->operationalMode);

    std::uint8_t kind = 0;
    if (_level == 1 && _typeText == "Data") kind = 5;
    if (_level == 1 && _typeText == "Instruction") kind = 2;
    if (_level == 2 && _typeText == "Data") kind = 6;
    if (_level == 2 && _typeText == "Instruction") kind = 3;
    // Only level 1 and 2 data or instruction caches get a kind; unified and level 3 caches keep 0.
    // The high half from the constructor survives, so a level 1 data cache ends up with 0x25.
    _physloc.byte[0] = static_cast<std::uint8_t>((_physloc.byte[0] & 0xF0) | kind);
}

int CPUMRACacheObject::getSocketDesignation(std::string& text) const {
    text = _socketDesignation;
    return 0;
}

int CPUMRACacheObject::getStatus(unsigned int& status) const {
    status = _status;
    return 0;
}

int CPUMRACacheObject::getBlockSize(unsigned int& size) const {
    size = 1;
    return 0;
}

int CPUMRACacheObject::getBlockNum(unsigned int& blocks) const {
    // This cannot wrap: the largest size _readCacheInfo can store, 32767 units of 64 KB, is
    // 2147418112 bytes and fits in 32 bits.
    blocks = _size * 1024u;
    return 0;
}

int CPUMRACacheObject::getCacheLevel(unsigned int& level) const {
    level = _level;
    return 0;
}

int CPUMRACacheObject::getCurrentCacheType(std::string& text) const {
    text = _typeText;
    return 0;
}

int CPUMRACacheObject::getCurrentCacheType(unsigned int& code) const {
    code = _typeCode;
    return 0;
}

int CPUMRACacheObject::getCacheDescription(std::string& text) const {
    text = "Level " + std::to_string(_level) + " ";
    // Other type texts are left out, which gives for example "Level 3 Cache".
    if (_typeText == "Instruction" || _typeText == "Data" || _typeText == "Unified") text += _typeText + " ";
    text += "Cache";
    return 0;
}

int CPUMRACacheObject::getWritePolicy(unsigned int& policy) const {
    policy = _writePolicy;
    return 0;
}

int CPUMRACacheObject::getReadPolicy(unsigned int& policy) const {
    policy = 0;
    return 0;
}

int CPUMRACacheObject::getAssociativity(unsigned int& code) const {
    code = _associativity;
    return 0;
}

int CPUMRACacheObject::getLineSize(unsigned int&) const { return 1; }

int CPUMRACacheObject::getPhysLoc(physloc_t& location) const {
    location = _physloc;
    return 0;
}

int CPUMRACacheObject::getPhysLoc(std::string& text) const {
    char buffer[BMC_PHYSLOC_STR_MAX + 1];
    BMC_physloc_to_str(_physloc, buffer);
    text = buffer;
    return 0;
}
