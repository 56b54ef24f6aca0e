// The memory data library (libVRKMemoryMRA): the one resilient-memory object
// of the process, the flags copied from it, the DIMM numbering of the last
// board-list build, the shared BMC session of the builds for machines other
// than x86, the SPD decoders and the redundancy-mode texts.
//
// The memory provider loads the interface once (memoryMRA_LoadMRI, in its
// constructor) and unloads it once (memoryMRA_UnloadMRI, when it goes),
// through a MemoryMRIGuard; in between it builds data adapters (MemoryBoardSlotMRA,
// MemoryRedundancySetMRA, MemoryOsMemoryMRA) under its own mutex.
#pragma once

#include <string>
#include <vector>

#include "Logger.h"
#include "ResMemory.h"
#include "vorbmc.h"

extern Logger gMemoryMRAlog;                 // "MemoryMRA"
extern ResMemory* gResMemMRI;                // null before loading and after unloading
extern bool gSystemIsLMG;                    // a route to the ROM's memory functions works
extern bool gQRVDriverIsLoaded;              // the builds use the resilient-memory records
extern bool gIsObrientBladePair;             // set by the first BMC hold on the blade pair 0x1201/0x1202
extern unsigned char gUseProcessorNumbers;   // DIMM numbering of the last board-list build
extern std::vector<unsigned int> gMemBoard;  // board keys of the partitionable platform's SMBIOS build

// 0, or 255 when no resilient-memory object was made.
int memoryMRA_LoadMRI();
void memoryMRA_UnloadMRI();

// The interface loaded for the life of the object: memoryMRA_LoadMRI when
// it is made, memoryMRA_UnloadMRI when it goes, also when an exception
// leaves the scope (a failed start then leaves no resilient-memory object
// and no event thread behind).
class MemoryMRIGuard {
public:
    MemoryMRIGuard() { memoryMRA_LoadMRI(); }
    ~MemoryMRIGuard() { memoryMRA_UnloadMRI(); }
    MemoryMRIGuard(const MemoryMRIGuard&) = delete;
    MemoryMRIGuard& operator=(const MemoryMRIGuard&) = delete;
};
unsigned char gMem_UseProcessorNumbers();
// Whether a memory event was counted since the last question; false
// without a resilient-memory object.
bool gIsMemoryUpdated();
// "Advanced ECC", "RAID", "Mirrored", "Online Spare" for 1 to 4, else "Unknown".
std::string GetLMGModeStringFromTOS(unsigned short mode);

// ---- library-internal --------------------------------------------------------
// One hold on the shared BMC session, opened on the first: 0 open, 1 when
// BMC_open failed (the hold still counts until it is given back).
int memoryMRA_holdBMC();
// Gives one hold back; the last closes the session.  Always 0.
int memoryMRA_releaseBMC();
// The session's handle record (valid while a hold keeps it open).
BMC_handle* memoryMRA_bmcHandle();
// The partition's "Group A" property buffer of the cell builds (3072 bytes).
unsigned char* memoryMRA_groupProperty();
constexpr unsigned kGroupPropertySize = 3072;
// The SMBIOS system family the resilient-memory object read.
const std::string& memoryMRA_productFamily();
// True when that family is one of the large partitionable platform's.
bool memoryMRA_isKorrowind();
// Hold count of the session (tests).
int memoryMRA_holds();

// SPD decoders: a FRU record of SPD kind 2 (SDRAM, DDR, DDR2) or 3 (DDR3).
// Texts are assigned only when the source field is not empty.  Both return 0.
int memoryMRA_decodeSPD(const BMC_FRU& fru, unsigned char& memoryType, std::string& partNumber,
                        std::string& serialNumber, int& accessTime, int& frequency,
                        unsigned long long& sizeMB, unsigned short& dataWidth);
int memoryMRA_decodeDDR3SPD(const BMC_FRU& fru, unsigned char& memoryType, std::string& partNumber,
                            std::string& serialNumber, int& accessTime, int& frequency,
                            unsigned long long& sizeMB, unsigned short& dataWidth);
