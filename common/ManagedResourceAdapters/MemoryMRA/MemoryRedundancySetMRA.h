// The memory redundancy set of a server whose memory is reached through the
// ROM's memory functions: at most one set, built in the constructor from
// the configuration and status records of the resilient-memory interface.
#pragma once

#include <vector>

#include "AbstractMRADataObject.h"
#include "Logger.h"
#include "MemoryMRARedundancySetObject.h"
#include "ResMemRecords.h"

class MemoryRedundancySetMRA {
public:
    explicit MemoryRedundancySetMRA(Logger& logger);
    ~MemoryRedundancySetMRA() = default;
    MemoryRedundancySetMRA(const MemoryRedundancySetMRA&) = delete;
    MemoryRedundancySetMRA& operator=(const MemoryRedundancySetMRA&) = delete;

    unsigned int GetCount() const { return static_cast<unsigned int>(_list.size()); }
    MemoryMRARedundancySetObject& operator[](unsigned int n) { return _list[n]; }
    bool RebuildList();
    bool RebuildListQRV();
    bool RebuildListNonQRV();
    // 0 with the first set (cursor 1), 2 without one.
    int getFirstData(bool, MemoryMRARedundancySetObject& out);
    // 0 with the set at the cursor, 2 past the end.
    int getNextData(bool, MemoryMRARedundancySetObject& out);
    int commitSet(AbstractMRADataObject&) { return 0; }

private:
    std::vector<MemoryMRARedundancySetObject> _list;
    Logger _logger;
    unsigned int _cursor = 0;
    bool _built = false;
};

namespace memmra {

// The set the configuration and status records describe.
MemoryMRARedundancySetObject redundancySetFrom(const _RESMEM_CONFIG& config, const _RESMEM_STATUS& status);

}  // namespace memmra
