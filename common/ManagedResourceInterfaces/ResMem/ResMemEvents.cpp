// Memory event monitoring: the event thread, the ROM's event queue and the
// BMC's memory sensor.
#include <cstdlib>
#include <cstring>
#include <string>

#include "ResMemory.h"

namespace {

constexpr std::chrono::seconds kPollPeriod{120};
constexpr unsigned char kNone = 0xFF;

// The counter value the last MemoryEventOccured that answered 1 saw.
std::atomic<int> gLastSeenEvents{0};

}  // namespace

void ResMemory::StartEventThread() {
    // The counter of this object starts at 0: so does what the last
    // MemoryEventOccured saw (the memory data library makes one object per
    // load, and may load again in the same process).
    gLastSeenEvents = 0;
    int rc = VRK::sys::startClockThread(&_thread, &ResMemory::ResmemEventThread, this);
    if (rc != 0) {
        _logger.error("pthread create error return code: %d", rc);
        return;
    }
    _threadRunning = true;
    _logger.info("Memory Event Thread Started");
}

void* ResMemory::ResmemEventThread(void* self) {
    static_cast<ResMemory*>(self)->ResmemPollEvents();
    return nullptr;
}

std::chrono::milliseconds ResMemory::pollPeriod() const {
#if VRK_SIMULATOR
    // A simulated server may poll more often (server.conf memoryPollSeconds).
    const std::string text = VRK::sys::serverConf("memoryPollSeconds");
    if (!text.empty()) {
        char* end = nullptr;
        long seconds = std::strtol(text.c_str(), &end, 10);
        if (end && *end == '\0' && seconds > 0 && seconds < kPollPeriod.count())
            return std::chrono::seconds(seconds);
    }
#endif
    return kPollPeriod;
}

int ResMemory::ResmemPollEvents() {
    for (;;) {
        pthread_mutex_lock(&_Lock);
        const bool stop = _stopRequest.load();
        pthread_mutex_unlock(&_Lock);
        if (stop) return 0;
        // The wait between two polls goes through the clock, so tests and
        // simulated runs decide when it ends; a stop request ends it at once.
        const auto period = std::chrono::duration_cast<std::chrono::microseconds>(pollPeriod());
        VRK::sys::Clock& clock = VRK::sys::clock();
        clock.sleepUntil(clock.monotonicMicroseconds() + static_cast<unsigned long long>(period.count()),
                         _wake);
        if (_stopRequest) return 0;
        if (reportingStyle() == 0)
            MemoryProcessEvents();
        else if (_sensorPolling)
            processMk6MemEvents_bySDR();
    }
}

void ResMemory::StopEventThread() {
    _logger.info("Stopping Memory Event Thread ...");
    if (!_threadRunning) {
        _logger.info("Memory Event Thread is not running, does not need to be stopped");
        return;
    }
    _logger.info("Waiting for Memory Event Thread thread to stop...");
    _stopRequest = true;
    pthread_mutex_lock(&_Lock);
    pthread_cond_broadcast(&_Cond);
    _wake.interrupt();
    pthread_mutex_unlock(&_Lock);
    pthread_join(_thread, nullptr);
    _logger.info("Memory Event thread has stopped");
    _threadRunning = false;
}

int ResMemory::MemoryEventOccured() {
    _logger.info("MemoryEventOccured Function start:");
    const int counter = _eventCounter.load();
    if (counter == gLastSeenEvents.load()) return 0;
    _logger.info("m_EventOccured is %d", counter);
    gLastSeenEvents = counter;
    return 1;
}

void ResMemory::MemoryProcessEvents() {
    _logger.info("ResMemory Process Mk5 Events");
    _CMN_REGISTERS block;
    std::memset(&block, 0, sizeof block);
    bool processed = false;
    int fetched = GenQRVGetEvent(&block);
    while (fetched && qrv::ax(block) != 0) {
        _logger.info("QRV Memory Event Detected!!!");
        const uint16_t type = qrv::ax(block);
        if (type > 8 || type == 6) break;
        ProcessSingleMemoryEvent(&block);
        processed = true;
        std::memset(&block, 0, sizeof block);
        fetched = GenQRVGetEvent(&block);
    }
    if (processed) ++_eventCounter;
}

void ResMemory::ProcessSingleMemoryEvent(_CMN_REGISTERS* block) {
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    resmem::Store& s = *_store;
    _logger.info("Process Single Memory Event Function Start:");
    const uint16_t type = qrv::ax(*block);
    const uint16_t subType = static_cast<uint16_t>(block->eax >> 16);
    const unsigned char dimm = qrv::bl(*block);
    const bool group = (block->ebx >> 16) & 1;
    unsigned char board = qrv::bh(*block);
    if ((type == 1 || type == 2) && s.systemBoardArray && !s.otherArray && board != kNone) board = 0;
    const bool located = board != kNone && dimm != 0 && dimm != kNone;
    const bool inTable = board <= resmem::MaxBoard;
    switch (type) {
        case 1:
            _logger.info("Correctable Threshold Exceeded");
            if (board != kNone && (!group || located) && inTable) s.boards[board].health = 1;
            break;
        case 2:
            _logger.info("Uncorrectable Error Detected");
            if (subType == 2) {
                s.mirrorEngaged = 1;
                const unsigned char partner = FindBoardMirror(board);
                if (board == kNone || (group && !located)) {
                    if (board == kNone && partner == kNone) markOtherBoards(-1, 6);
                } else if (inTable) {
                    s.boards[board].health = 9;
                    if (partner == kNone)
                        markOtherBoards(board, 6);
                    else if (partner <= resmem::MaxBoard && s.boards[partner].health == 8)
                        s.boards[partner].health = 6;
                }
            } else if (subType == 4 && inTable) {
                s.boards[board].health = 6;
            }
            break;
        case 8: {
            _EVENT_SPDBYTEUPDATE_DATA data{};
            data.dimm = static_cast<uint8_t>(block->ebx & 0xFF);
            data.board = static_cast<uint8_t>((block->ebx >> 8) & 0xFF);
            data.offset = static_cast<uint8_t>(block->ecx & 0xFF);
            data.operation = static_cast<uint8_t>((block->ecx >> 8) & 0xFF);
            data.value = static_cast<uint8_t>((block->ecx >> 16) & 0xFF);
            data.value2 = static_cast<uint8_t>(block->ecx >> 24);
            UpdateSPDByte(data);
            break;
        }
        case 3:
        case 4:
        case 5:
        case 7:
            break;
        default:
            return;  // not a handled type
    }
    GetMemoryStatus();
    ++_eventsProcessed;
}

void ResMemory::UpdateSPDByte(_EVENT_SPDBYTEUPDATE_DATA data) {
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    if (data.board > resmem::MaxBoard || data.dimm > resmem::MaxDimm) return;
    uint8_t& byte = _store->boards[data.board].dimms[data.dimm].spd[data.offset];
    switch (data.operation) {
        case 1:
            byte = data.value;
            break;
        case 2:
            byte = static_cast<uint8_t>(byte | data.value);
            break;
        case 3:
            byte = static_cast<uint8_t>(byte & data.value);
            break;
        case 4:
            byte = static_cast<uint8_t>(byte + data.value);
            break;
        case 5:
            byte = static_cast<uint8_t>(byte - data.value);
            break;
        case 6:
            byte = static_cast<uint8_t>((byte & data.value) | data.value2);
            break;
        default:
            break;
    }
}

void ResMemory::processMk6MemEvents_bySDR() {
    _logger.info("processMk6MemEvents_bySDR(): start");
    if (get_memSensor_errorCount(0) != 1) return;
    _logger.info("Got an error counter update from get_memSensor_errorCount");
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    _runtimeError = true;
    GetMemoryStatus();
    _runtimeError = false;
    ++_eventsProcessed;
    ++_eventCounter;
}

void ResMemory::processSingleMk6MemoryEvent(unsigned short type, unsigned char* data) {
    unsigned char copy[320] = {};
    if (data) std::memcpy(copy, data, sizeof copy);
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    _logger.info("processSingleMk6MemoryEvent(): start");
    if (type == 3) {
        _logger.info("EVT_MAIN_MEM_NON_CORR_MULTI");
    } else if (type == 9 || type == 12 || type == 22 || type == 23) {
        _logger.info("EVT_MAIN_MEM_MIRROR_ENGAGED, NON_CORR_MULTI_PROC, Brd %d, Dimm %d", copy[0], copy[1]);
        _store->mirrorEngaged = 1;
    }
    GetMemoryStatus();
    ++_eventsProcessed;
}
