// The memory store of ResMemory: boards or processors, their DIMMs, the
// memory-protection modes and the totals.  Board, processor and DIMM numbers
// of the maker's DIMM-location records (SMBIOS type 202) are the indexes;
// records that name a number outside the tables are skipped.
#pragma once

#include <cstdint>

namespace resmem {

constexpr int BoardTableSize = 10;      // boards 0-9 (0: memory on the system board)
constexpr int ProcessorTableSize = 33;  // processors 0-32 (0 is not used by the numbering)
constexpr int DimmTableSize = 33;       // DIMMs 0-32 (0 is not used by the numbering)
constexpr int MaxBoard = BoardTableSize - 1;
constexpr int MaxProcessor = ProcessorTableSize - 1;
constexpr int MaxDimm = DimmTableSize - 1;

enum Layout : uint8_t {
    DIMMS_ON_BOARDS = 0,
    DIMMS_ON_PROCESSORS = 1,
    BOARDS_ON_PROCESSORS = 2,
    RUNNING_NUMBERS = 3,  // processor-numbered DIMMs, reported through the ROM event queue
    BOARDS_NO_PROCESSOR = 4,
};

// One kind of redundancy per member; each 1 or 0.
struct ModeSet {
    uint32_t advancedEcc, spareRank, spareChannel, interSocketMirror, intraSocketMirror, raid, lockstep;
};

struct DimmEntry {
    uint32_t sizeMB;
    uint16_t speed, configuredClockSpeed, dataWidth, totalWidth;
    uint8_t deviceSet, formFactor, memoryType;
    char partNumber[32];
    uint32_t counted, present, spdValid;
    uint8_t spd[256];
    uint32_t state, usage, spare;
    uint32_t health;
    char deviceLocator[64], serialNumber[32], manufacturer[32];
    uint8_t interleavePosition, partitionRowPosition, dimmNumber, processorNumber, boardNumber, kelvoMemory;
    uint16_t minVoltage;
    uint8_t rank, lrDimm;
    uint16_t memoryTypeDetails;
};

struct BoardEntry {
    uint32_t present;
    uint32_t installedMB, spareMB, availableMB;
    uint32_t health;
    uint32_t dimmSlots;    // number of memory devices of the board's type 16 record
    uint32_t mirrorGroup;  // management-processor route only
    DimmEntry dimms[DimmTableSize];
    uint32_t presenceState, flagA, flagB;
};

struct ProcessorEntry {
    uint8_t ownerNumber;  // layouts 2 and 4: the 1-based processor owning this board entry
    uint32_t installedMB, spareMB, availableMB, health;
    uint32_t dimmCount;  // highest DIMM number
    DimmEntry dimms[DimmTableSize];
    uint32_t presence;  // 2: at least one DIMM present, else 1
};

struct Store {
    uint32_t entryCount;  // boards (board layout) or processors (layouts 2 and 4)
    uint32_t dimmsPerBoard;
    uint32_t tableEntries;  // processor layouts: entries in use
    uint32_t dimmsPerEntry;
    BoardEntry boards[BoardTableSize];
    ProcessorEntry processors[ProcessorTableSize];
    uint8_t layout;
    uint8_t systemBoardArray, otherArray;
    uint32_t mirrorEngaged;
    ModeSet active, configured, supported;
    uint32_t onlineSpareSupported;
    uint32_t activeMode;
    uint32_t rawSubsystemStatus, subsystemCondition;
    uint32_t totalInstalledMB, totalSpareMB, totalAvailableMB;
    uint16_t firstSpeed;
    uint8_t firstMemoryType;
    uint16_t firstVoltage;
    uint32_t initComplete;
    uint8_t features[8];  // ZKHIQRV bytes 1-7 at their own numbers (features[0] unused)
};

// The status block; only these fields matter, the rest is zero.
struct StatusBlock {
    uint8_t initialised;
    uint8_t flags;  // bit 0 reporting style (1: IPMI memory sensor), bits 1-2 the layout
};

}  // namespace resmem
