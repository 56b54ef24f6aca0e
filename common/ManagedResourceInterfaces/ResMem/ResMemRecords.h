// The six records through which the memory data library reads the memory
// store of ResMemory (one MemoryGeneric overload each).  Every field that a
// record operation does not fill is 0.
#pragma once

#include <cstdint>

struct _RESMEM_CONFIG {
    uint32_t dimmsPerBoard;  // board layout: highest DIMM number; processor layouts: DIMMs of entry 1
    uint32_t boardCount;     // board layout: boards; processor layouts: table entries in use
    uint32_t raidSupported;
    uint32_t onlineSpareSupported;
    uint32_t mirroredSupported;  // always 0
    uint32_t raidActive;
    uint32_t onlineSpareActive;  // always 0
    uint32_t mirroredActive;     // always 0
    uint32_t advancedEccSupported;
    uint32_t advancedEccActive;
    uint32_t mirrored2Supported, mirrored2Active, mirrored3Supported, mirrored3Active;  // always 0
    uint32_t lockstepSupported;
    uint32_t lockstepActive;
    uint8_t layout;  // 0 boards, 1 processors, 2 boards on processors, 3 running numbers, 4 boards
    uint32_t spareChannelSupported, spareChannelActive;
    uint32_t spareRankSupported, spareRankActive;
    uint32_t intraSocketMirrorSupported, intraSocketMirrorActive;
    uint32_t interSocketMirrorSupported, interSocketMirrorActive;
    uint32_t advancedEccConfigured, spareChannelConfigured, spareRankConfigured, intraSocketMirrorConfigured,
        interSocketMirrorConfigured, raidConfigured, lockstepConfigured;
};

struct _RESMEM_STATUS {
    uint32_t condition;  // subsystem condition: 5 mirror full, 6 mirror partial, 7, 8, 10-14
    uint32_t speed;      // MHz of the first DIMM that has one
    uint32_t availableMB;
    uint32_t spareMB;
    uint32_t installedMB;
    uint16_t voltage;  // mV, first configured voltage
};

struct _RESMEM_CARTRIDGE_CONFIG {
    uint32_t board;        // the index asked for
    uint32_t ownerNumber;  // processor layouts: the 1-based processor owning a board entry
    uint32_t dimmSlots;
    uint32_t availableMB, spareMB, installedMB;
};

struct _RESMEM_CART_STATUS {
    uint32_t board;          // the index asked for
    uint32_t presenceState;  // board: 2 installed, 0 not, 3 other; processor: 2 with DIMMs, 1 without
    uint32_t flagA;          // board only
    uint32_t health;         // health code of the board or processor
    uint32_t flagB;          // board only
    uint8_t fillBytes[4];    // each 0xFF
};

struct _RESMEM_DIMM_STATUS {
    uint32_t board;  // processor layouts: the DIMM's processor number
    uint32_t dimm;   // a DIMM number; processor layouts: the DIMM's own number
    uint32_t deviceSet;
    uint32_t health;  // 0 absent, 1 not in use, 2 good, 9 degraded or failed, 12 spare
};

struct _RESMEM_DIMM_CONFIG {
    uint32_t board;        // processor layouts: the DIMM's processor number
    uint32_t boardNumber;  // processor layouts: the board number of the location record
    uint32_t dimm;         // processor layouts: the DIMM's own number
    uint32_t present;
    uint32_t formFactor, memoryType, sizeMB, speed, configuredClockSpeed;
    uint32_t spdDetail1;
    uint32_t dataWidth, totalWidth;
    uint32_t spdDetail0, spdDetail2;
    char partNumber[32];  // not always terminated: read with the width as bound
    uint32_t spdValid;
    uint8_t spd[256];
    char deviceLocator[64];  // not always terminated
    char serialNumber[32];   // not always terminated
    char manufacturer[32];   // not always terminated
    uint32_t interleavePosition, partitionRowPosition;
    uint8_t kelvoMemory;
    uint16_t minVoltage;
    uint8_t rank;
    uint16_t memoryTypeDetails;
    uint8_t lrDimm;
};
