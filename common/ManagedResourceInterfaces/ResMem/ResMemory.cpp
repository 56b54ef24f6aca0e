// Start-up, route selection and tear-down of ResMemory.
#include "ResMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <type_traits>

#include "VRKEVFilters.h"

// Takes a ResMemory from the SMBIOS scan to a filled store and a running event thread, and tears
// it down again. Both constructors go through construct(), which picks the route, settles the
// reporting style, has InitializeMemory() gather the configuration and then the status, and starts
// the thread last. With neither route the object still exists, but its store is left uninitialised
// and WaitForMemoryInit() answers 0. Store and status block are shared with the thread, so the
// functions here that may run beside it take _storeMutex.
pthread_mutex_t _Lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t _Cond = PTHREAD_COND_INITIALIZER;

ResMemory::ResMemory(Logger& log) : _logger(log), _smbios(log) { construct(nullptr); }

ResMemory::ResMemory(Logger& log, const std::vector<std::uint8_t>& smbiosImage) : _logger(log), _smbios(log) {
    construct(&smbiosImage);
}

// Zero bytes are a valid store: it is plain data.
static_assert(std::is_trivial<resmem::Store>::value, "the memory store is made of zeroed bytes");

void ResMemory::construct(const std::vector<std::uint8_t>* image) {
    _logger.info("ResMemory MRI: cxtor()");
    _bmc = nullptr;
    _qrvDescriptor = -1;
    std::memset(&_status, 0, sizeof _status);
    _store.reset(static_cast<resmem::Store*>(std::calloc(1, sizeof(resmem::Store))));  // all zero
    // Thrown before a route is opened: the destructor does not run for a constructor that throws,
    // so it could not close a device again.
    if (!_store) throw std::bad_alloc();

    int romOk = 0, mpOk = 0;
    int scanned = image ? _smbios.scanImage(image->data(), image->size()) : _smbios.scan();
    if (scanned != 0) {
        smbiosRead = 0;
    } else {
        if (DmiSystem* system = _smbios.getDmiSystem()) productFamily = system->Family;
        smbiosRead = 1;
        std::vector<DmiQZXQRV64Info*> qrv64;
        std::vector<DmiQZXFeatureSupport*> features;
        _smbios.getQZXQRV64Info(qrv64);
        _smbios.getQZXFeatureSupport(features);
        _logger.info("smBios vQRV64Info size is %d", static_cast<int>(qrv64.size()));
        if (!qrv64.empty()) romOk = initQRV();
        if (!features.empty()) mpOk = IQRVSupported(features[0]);
    }
    _runtimeError = false;

    // One working route is enough. This early return leaves _status.initialised at 0, so
    // WaitForMemoryInit() returns at once instead of waiting for a flag that is not coming.
    if (!romOk && !mpOk) {
        _logger.info("ResMemory MRI: initQRV() failed!");
        memoryInterface = romPath = managementProcessor = 0;
        _threadRunning = false;
        _eventCounter = 0;
        return;
    }
    if (romOk) _logger.info("ResMemory MRI: initQRV() succeeded!");
    if (mpOk) _logger.info("ResMemory MRI: IQRVSupported() succeeded!");
    memoryInterface = romPath = 1;
    managementProcessor = mpOk ? 1 : 0;
    _stopRequest = false;
    _threadRunning = false;
    _eventCounter = 0;
    // The order matters: the style sets bit 0 of the flags, InitializeMemory() keeps that bit
    // while adding the layout, and the thread starts only after the first gathering.
    getMemErrorReportingStyle();
    InitializeMemory();
    StartEventThread();
}

ResMemory::~ResMemory() {
    _logger.info("dxtor() unloading Memory MRI");
    // The thread goes first, since it may still be using the BMC handle and the ROM device that
    // the next steps close.
    StopEventThread();
    if (_bmc) {
        BMC_close(_bmc);
        _bmc = nullptr;
    }
    closeQRV();
    _logger.info("dxtor() unloading Memory MRI complete");
}

// Bit 0 alone decides: 0x03 gives 1, 0x02 gives 0, and a null record gives 0 as well.
int ResMemory::IQRVSupported(const DmiQZXFeatureSupport* record) const {
    return record && (record->iQRV & 0x01) ? 1 : 0;
}

void ResMemory::getMemErrorReportingStyle() {
    _logger.info("ResMemory: getMemErrorReportingStyle() function start");
    _sensorPolling = 1;
    _lastErrorCount = 0;
    get_MemSDR_RecID();
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    if (_memSensorIndex == -1) {
        _status.flags = static_cast<std::uint8_t>(_status.flags & ~1u);
        _logger.info("Detected Mk5 Style Memory Error Reporting!");
    } else {
        _status.flags = static_cast<std::uint8_t>(_status.flags | 1u);
        _logger.info("Detected Mk6 Style Memory Error Reporting!");
    }
}

void ResMemory::InitializeMemory() {
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    _eventsProcessed = 0;
    _store->initComplete = 0;
    if (managementProcessor) {
        // Gives back its reference when the block is left, and none when
        // init() took none.
        const VRK::EVFiltersGuard filters;
        if (!filters.ready()) _logger.info("InitializeMemory():  Failed VRKEVFilters::init()");
        unsigned char buffer[256] = {};
        if (VRK::VRKEVFilters::get_iQRV_EV(buffer) == 0) {
            _logger.info("InitializeMemory():  BMC_EV_get() for ZKHIQRV EV Successful!");
            // A variable that does not exist reads back with bytes 0 to 3
            // still 0xFF: it sets no feature (every mode would read active).
            bool absent = buffer[0] == 0xFF && buffer[1] == 0xFF && buffer[2] == 0xFF && buffer[3] == 0xFF;
            if (absent)
                _logger.info("InitializeMemory():  ZKHIQRV does not exist, no memory features");
            else
                std::memcpy(&_store->features[1], &buffer[1], 7);
        }
    }
    // Status is read only for a configuration that was gathered. The completion flags below are
    // set either way, so a failed gathering also ends the wait.
    if (GetMemoryConfig() == 1) {
        GetMemoryStatus();
        if (boardLayout())
            InitializeBoardStatus();
        else
            LMGInitializeCPUStatus();
    }
    // Bit 0 survives the mask: layout 3 on flags 0x01 gives 0x07.
    _status.flags = static_cast<std::uint8_t>((_status.flags & ~0x06u) | ((_store->layout & 0x03u) << 1));
    _store->initComplete = 1;
    _status.initialised = 1;
}

int ResMemory::WaitForMemoryInit() {
    {
        std::lock_guard<std::recursive_mutex> lock(_storeMutex);
        if (!_status.initialised) return 0;
    }
    // The mutex is released before each sleep; holding it would keep InitializeMemory() from ever
    // setting the flag.
    for (;;) {
        {
            std::lock_guard<std::recursive_mutex> lock(_storeMutex);
            if (_store->initComplete) return 1;
        }
        VRK::sys::sleepFor(std::chrono::milliseconds(50));
    }
}

resmem::Store ResMemory::storeCopy() {
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    return *_store;
}

// The first call logs and sets _skipNoted; while that is set, later records are skipped silently,
// so a table full of them costs one line.
void ResMemory::noteSkipped(const char* what, int board, int dimm) {
    if (_skipNoted) return;
    _skipNoted = true;
    _logger.warn(
        "%s names board or processor %d, DIMM %d outside the memory tables; such records are skipped", what,
        board, dimm);
}
