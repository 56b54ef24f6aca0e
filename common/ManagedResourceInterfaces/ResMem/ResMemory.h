// The resilient-memory interface (libVRKResMem): one ResMemory object reads
// the server's memory configuration and health once at construction, keeps
// it in its store, keeps it current from a background event thread and
// hands out copies of it through the MemoryGeneric record operations.
//
// Routes to the ROM's memory functions, chosen once in the constructor:
// - the ROM call route: ROM calls through the driver device "/dev/qzxqrv"
//   (an SMBIOS type 212 record and the device opens);
// - the management-processor route: the same requests through the
//   management processor (bit 0 of the iQRV byte of the first type 219
//   record); it wins when both are there.
// Independently, the BMC's IPMI memory sensor, when there is one, selects
// how memory events are found: by polling its error count ("Mk6" style)
// instead of draining the ROM's event queue ("Mk5" style).
//
// Wrappers, gathering steps and MemoryGeneric return 1 for success and 0 for
// failure; the inner MemoryGet fillers return 0 for success and 1 for
// failure.  The store is guarded by one mutex: the record operations copy
// under it while the event thread rewrites status and capacities.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "IQRVRequests.h"
#include "Logger.h"
#include "QRVRegisters.h"
#include "ResMemRecords.h"
#include "ResMemStore.h"
#include "SmBios.h"
#include "SystemInfo.h"
#include "vorbmc.h"

// Process-wide objects of the event threads: the thread's stop check and
// the wake-up on stop are made under _Lock, with a broadcast of _Cond.
// Statically initialised and never destroyed, so a later ResMemory (the
// memory data library loaded again) finds them usable.
extern pthread_mutex_t _Lock;
extern pthread_cond_t _Cond;

class ResMemory {
public:
    explicit ResMemory(Logger& log);
    // The same, reading the SMBIOS table from an image in memory (entry
    // point and table laid out as in the file) instead of the SMBIOS file:
    // for tests and fuzzing.
    ResMemory(Logger& log, const std::vector<std::uint8_t>& smbiosImage);
    ~ResMemory();
    ResMemory(const ResMemory&) = delete;
    ResMemory& operator=(const ResMemory&) = delete;

    // Read by the memory data library right after construction.
    std::uint8_t memoryInterface = 0;      // 1 when either route works
    std::uint8_t romPath = 0;              // set together with memoryInterface, always equal to it
    std::uint8_t smbiosRead = 0;           // 1 when the SMBIOS table was read
    std::uint8_t managementProcessor = 0;  // 1 when the management-processor route is in use
    std::string productFamily;             // SMBIOS type 1 Family, empty when SMBIOS failed

    // ---- start-up -----------------------------------------------------------
    void InitializeMemory();
    // 0 at once when the store was never initialised; else waits (50 ms
    // steps through the clock) for its initialisation-complete flag, then 1.
    int WaitForMemoryInit();
    void getMemErrorReportingStyle();
    int IQRVSupported(const DmiQZXFeatureSupport* record) const;

    // ---- records (1 success, 0 failure; the record is zeroed first) --------
    int MemoryGeneric(_RESMEM_CONFIG& record);
    int MemoryGeneric(_RESMEM_STATUS& record);
    int MemoryGeneric(_RESMEM_CARTRIDGE_CONFIG& record, int board);
    int MemoryGeneric(_RESMEM_CART_STATUS& record, int board);
    int MemoryGeneric(_RESMEM_DIMM_STATUS& record, int board, int dimm);
    int MemoryGeneric(_RESMEM_DIMM_CONFIG& record, int board, int dimm);

    // ---- SMBIOS lookups (the elements stay owned by the object) ------------
    int CountSMBIOSRecordsByType(unsigned char type);
    int GetSMBIOSRecordByType(unsigned char type, unsigned short index, void** out);
    int GetSMBIOSRecordByHandle(unsigned short handle, void** out, unsigned char type);

    // ---- events ---------------------------------------------------------------
    // 1 when a memory event was counted since the last call that returned 1.
    int MemoryEventOccured();
    void StartEventThread();
    void StopEventThread();
    bool IsEventThreadRunning() const { return _threadRunning.load(); }
    static void* ResmemEventThread(void* self);
    int ResmemPollEvents();
    void MemoryProcessEvents();
    void ProcessSingleMemoryEvent(_CMN_REGISTERS* block);
    void UpdateSPDByte(_EVENT_SPDBYTEUPDATE_DATA data);
    void processMk6MemEvents_bySDR();
    void processSingleMk6MemoryEvent(unsigned short type, unsigned char* data);

    // ---- ROM call interface -----------------------------------------------------
    int initQRV();
    void closeQRV();
    int findQRV(long long& address, unsigned& length, unsigned& entry);
    int oem_messaging_supported();
    int QRVRequest(_CMN_REGISTERS* regs);
    int MemoryQRVQuery(unsigned* mode);
    int MemoryQRVGetSubsystemStatus(unsigned* status);
    int MemoryQRVGetBoardStatus(_BOARDSTATUS* out, unsigned char board);
    int MemoryQRVReadSPDByte(_SPDREADDATA* out, unsigned char board, unsigned char dimm,
                             unsigned char offset);
    int MemoryQRVGetCapabilities(unsigned* caps);
    int MemoryQRVGetBoardResiliencyGroups(_SRESILIENCYGROUPS* out);
    int MemoryQRVQosuConfigMode(unsigned* mode);
    int MemoryQRVGetModuleData(_MODULEDATA* out, unsigned char board, unsigned char dimm);
    int MemoryQRVGetBoardResiliencyGroups(_SRESILIENCYGROUPS32* out, unsigned char group);
    int GenQRVGetEvent(_CMN_REGISTERS* out);

    // ---- management processor and BMC -----------------------------------------
    int MemoryiQRVGetSubsystemStatus(unsigned* status);
    int MemoryiQRVGetBoardStatus(_BOARDSTATUS* out, unsigned char board);
    int MemoryiQRVGetModuleData(_MODULEDATA* out, unsigned char board, unsigned char dimm, int layout);
    void get_MemSDR_RecID();
    int get_memSensor_errorCount(int initial);
    int LMGGetDimmSPDData(unsigned char* buffer, unsigned char processor, unsigned char dimm);

    // ---- gathering (start-up) -------------------------------------------------
    int GetMemoryConfig();
    int GetMemoryCapabilities();
    int GetMemoryModeConfig();
    int LMGUseCPUNumbers();
    int getMemBoardAndDimmCount(unsigned& first, unsigned& second, unsigned& third);
    int GetBoardConfig();
    int LMGGetCPUConfig();
    int GetDimmConfig();
    int GetDimmSPDData(unsigned char* buffer, unsigned char board, unsigned char dimm);

    // ---- health, status and capacities ------------------------------------------
    void GetMemoryStatus();
    int GetMemorySubsystemStatus();
    int GetAllBoardStatus();
    int GetSingleBoardStatus(unsigned char board);
    int GetAllDimmStatus();
    int GetSingleDimmStatus(unsigned char entry, unsigned char dimmIndex, unsigned char* errorCount);
    int GetMemoryCapacities();
    int LMGGetAllProcessorStatus();
    int LMGGetAllCPUDimmStatus();
    int LMGGetProcessorCapacities();
    void InitializeBoardStatus();
    void LMGInitializeCPUStatus();
    unsigned LMGGetError();
    void LMGMarkBoardError(unsigned char entry, unsigned code);
    unsigned char FindBoardMirror(unsigned char board);
    int LMGCPUHasDimm(unsigned entry);

    // ---- what tests look at ------------------------------------------------------
    unsigned eventsProcessed() const { return _eventsProcessed.load(); }
    int eventCounter() const { return _eventCounter.load(); }
    int reportingStyle() const { return _status.flags & 1; }
    int memorySensorIndex() const { return _memSensorIndex; }
    // A copy of the store, taken under its mutex.
    resmem::Store storeCopy();

private:
    struct Range {
        int first, last;  // inclusive; empty when first > last
    };

    void construct(const std::vector<std::uint8_t>* image);
    // Every SMBIOS element of a type the lookups serve, in table order.
    std::vector<void*> elementsOfType(unsigned char type) const;
    // Adds up the capacity of one entry's DIMMs (module data asked for as
    // `requestEntry`); 0 when a module-data request failed.
    int addCapacities(resmem::DimmEntry* dimms, unsigned slots, unsigned char requestEntry,
                      std::uint32_t& installed, std::uint32_t& available, std::uint32_t& spare);
    int moduleData(_MODULEDATA* out, unsigned char entry, unsigned char dimm);
    bool boardLayout() const { return _store->layout == resmem::DIMMS_ON_BOARDS; }
    int tableSize() const { return boardLayout() ? resmem::BoardTableSize : resmem::ProcessorTableSize; }
    resmem::DimmEntry* dimmAt(int entry, int index);
    std::uint32_t* entryHealth(int entry);
    unsigned slotCount(int entry) const;
    int LMGFindDimm(int board, int dimmNumber) const;
    Range rangeA() const;
    Range rangeB() const;
    Range rangeC() const;
    void markOtherBoards(int except, std::uint32_t health);
    void fillSpdDetails(_RESMEM_DIMM_CONFIG& record, const resmem::DimmEntry& dimm) const;
    bool iqrvExchange(unsigned char* request, std::size_t requestLength, unsigned char* response,
                      std::size_t responseLength);
    void noteSkipped(const char* what, int board, int dimm);
    std::chrono::milliseconds pollPeriod() const;

    int MemoryGetConfig(_RESMEM_CONFIG& record);
    int MemoryGetStatus(_RESMEM_STATUS& record);
    int MemoryGetBoardConfig(_RESMEM_CARTRIDGE_CONFIG& record, int board);
    int MemoryGetBoardStatus(_RESMEM_CART_STATUS& record, int board);
    int MemoryGetDimmStatus(_RESMEM_DIMM_STATUS& record, int board, int dimm);
    int MemoryGetDimmConfig(_RESMEM_DIMM_CONFIG& record, int board, int dimm);

    resmem::StatusBlock _status{};
    // Allocated zeroed by calloc: a store this large comes as fresh pages
    // of the system, already zero, so only the entries in use are touched.
    struct FreeStore {
        void operator()(resmem::Store* store) const { std::free(store); }
    };
    std::unique_ptr<resmem::Store, FreeStore> _store;
    int _qrvDescriptor = -1;
    Logger _logger;
    SmBios _smbios;
    std::atomic<bool> _stopRequest{false};
    std::atomic<bool> _threadRunning{false};
    std::atomic<bool> _runtimeError{false};
    std::atomic<int> _eventCounter{0};
    std::atomic<unsigned> _eventsProcessed{0};
    pthread_t _thread{};
    BMC_handle _bmcStorage{};
    BMC_handle* _bmc = nullptr;
    int _memSensorIndex = -1;
    std::uint32_t _lastErrorCount = 0;
    int _sensorPolling = 0;
    bool _skipNoted = false;
    // Guards the store and the status block; record operations copy under it.
    std::recursive_mutex _storeMutex;
    // Ends the event thread's wait between two polls at once on stop.
    VRK::sys::SleepInterrupt _wake;
};
