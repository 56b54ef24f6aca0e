// The operating system's memory extent: at most one, built in the
// constructor from the resilient-memory interface when the ROM path works,
// else from SMBIOS (and the BMC on machines other than x86).
//
// Every build gives the extent in bytes: BlockSize 1, NumberOfBlocks and
// ConsumableBlocks the byte total, EndingAddress the kilobyte of the last
// byte ((bytes - 1) >> 10), or 0 without memory.
#pragma once

#include <vector>

#include "AbstractMRADataObject.h"
#include "Logger.h"
#include "MemoryMRAOsMemoryObject.h"

class MemoryOsMemoryMRA {
public:
    explicit MemoryOsMemoryMRA(Logger& logger);
    ~MemoryOsMemoryMRA();
    MemoryOsMemoryMRA(const MemoryOsMemoryMRA&) = delete;
    MemoryOsMemoryMRA& operator=(const MemoryOsMemoryMRA&) = delete;

    bool RebuildList();
    bool RebuildListQRV();
    bool RebuildListNonQRV();
    bool RebuildListBMC();
    int getFirstData(bool, MemoryMRAOsMemoryObject& out);
    int getNextData(bool, MemoryMRAOsMemoryObject& out);
    int commitSet(AbstractMRADataObject&) { return 0; }

private:
    std::vector<MemoryMRAOsMemoryObject> _list;
    Logger _logger;
    unsigned int _cursor = 0;
    bool _built = false;
};

namespace memmra {

// An extent of `bytes` with the fields every build sets alike.
MemoryMRAOsMemoryObject systemMemoryExtent(unsigned long long bytes);
// The extent's status from the first status value of every module slot
// that has one: 2 takes the next value, 3 (degraded) stays, 0 becomes 3 on
// a degraded module, anything else ends as 0.
unsigned short foldModuleStatus(const std::vector<unsigned short>& values);
// SMBIOS type 17 size field in bytes: megabytes, kilobytes with bit 15, the
// extended size (megabytes) for 0x7FFF, 0 for 0xFFFF (unknown).
unsigned long long deviceBytes(unsigned short size, unsigned int extendedSize);

}  // namespace memmra
