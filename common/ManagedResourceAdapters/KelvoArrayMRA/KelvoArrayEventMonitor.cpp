/*
 * Runs two threads, one hosting the event broker and one that registers with it and reads its
 * events. A rescan event raises the count of its controller; once the events run out or a wait
 * times out, the reader refreshes the controllers with uncounted changes or an old last rescan.
 * One mutex guards the parallel address, count and time lists, the controller list and the running
 * flags, and it is released before a refresh. The first added controller starts both threads, and
 * stop wakes their waits before it joins them.
 */
#include "KelvoArrayEventMonitor.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "KelvoArrayController.h"
#include "KelvoArrayEventBroker.h"
#include "QzZorc.h"
#include "SystemInfo.h"
#include "VRKPhysloc.h"
#include "ka_eventbroker_client.h"

namespace {

// Fields of the controller's event buffer (little-endian).
constexpr std::size_t kLogicalDrive = 10, kPreviousState = 12, kNewState = 13, kSpareState = 14, kText = 74;

// The path and the LUN must both agree, since one device path can lead to several LUNs. The LUN is
// 8 raw bytes that may contain zeros, so it is compared by length and not as a string.
bool sameController(const KelvoArrayControllerAddress& a, const char* path, const unsigned char* lun) {
    return std::strcmp(a.get_device_node(), path) == 0 && std::memcmp(a.get_lunaddress(), lun, 8) == 0;
}

// Thread entry points are plain functions, so the monitor travels through the void pointer.
void* runBroker(void* monitor) {
    static_cast<KelvoArrayEventMonitor*>(monitor)->event_broker_thread();
    return nullptr;
}

void* runReader(void* monitor) {
    static_cast<KelvoArrayEventMonitor*>(monitor)->event_reader_thread();
    return nullptr;
}

}  // namespace

KelvoArrayEventMonitor::KelvoArrayEventMonitor(Logger& logger,
                                               std::vector<KelvoArrayController*>* controllers,
                                               KelvoArrayEventMonitorPeriods periods)
    : _logger(logger), _controllers(controllers), _periods(periods), _stopping(new VRK::sys::SleepInterrupt) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("KelvoArrayEventMonitor");
    _logger.info("cxtor()");
    _physloc = std::make_unique<VRK::PhyslocGuard>(VRK::VRKPhysloc::PHYSLOC_ALL);
}

KelvoArrayEventMonitor::~KelvoArrayEventMonitor() {
    _logger.info("dxtor");
    // The reader uses the lists cleared below, so it has to be joined first.
    stop();
    _logger.info("clearing  lists");
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _addresses.clear();
        _counts.clear();
        _lastRescan.clear();
    }
    // Released only after stop, so the guard is held for as long as the reader can refresh
    // controllers.
    _physloc.reset();
    _logger.info("dxtor done");
}

void KelvoArrayEventMonitor::stop() {
    int connection;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The flag lets the joins run once, so the destructor may follow an explicit stop.
        if (_stopped) return;
        _stopped = true;
        // Clearing the flag and reading the connection under one lock leaves no gap: either the
        // reader has stored its connection and it is closed below, or registerWithBroker finds the
        // flag cleared and closes it itself.
        _event_reader_threadRunning = false;
        connection = _connection;
    }
    // Every wait is woken before either thread is joined: the reader's
    // wait for the broker's next message or answer ends when the broker
    // goes, and the two ends overlap.
    _changed.notify_all();
    _stopping->interrupt();
    if (connection >= 0) {
        ka_eventbroker_request_server_shutdown(connection);
        ka_eventbroker_disconnect(connection);
    }
    if (_brokerStarted) ka_eventbroker_stop();
    // Joining a thread that was not created is undefined, so the join depends on the flag set
    // after a successful start.
    if (_readerStarted) {
        pthread_join(_readerThread, nullptr);
        _logger.info("event read thread join complete");
    }
    if (_brokerStarted) {
        // A stop that came before the broker had started was lost: ask
        // again until its thread ends.
        std::unique_lock<std::mutex> lock(_mutex);
        // The condition is tested before the first wait, so a broker that has already ended gets
        // no further stop request.
        while (!_changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return _brokerThreadEnded; })) {
            // The broker thread needs this mutex to report its end, so it is not held during the
            // call.
            lock.unlock();
            ka_eventbroker_stop();
            lock.lock();
        }
        lock.unlock();
        // The thread still notifies _changed after setting its flag, so the flag alone does not
        // allow the object to be destroyed.
        pthread_join(_brokerThread, nullptr);
    }
}

// The caller must hold _mutex. The index also serves _counts and _lastRescan, which grow together
// with _addresses.
int KelvoArrayEventMonitor::findEntry(const KelvoArrayControllerAddress& address) const {
    for (std::size_t i = 0; i < _addresses.size(); ++i)
        if (sameController(_addresses[i], address.get_device_node(),
                           reinterpret_cast<const unsigned char*>(address.get_lunaddress())))
            return static_cast<int>(i);
    return -1;
}

bool KelvoArrayEventMonitor::addController(KelvoArrayControllerAddress address) {
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A known address keeps its count and its rescan time.
        if (findEntry(address) >= 0) return true;
        _addresses.push_back(address);
        _counts.push_back({0, 1});  // one unhandled event: the first refresh reads everything
        _lastRescan.push_back(0);
        // The choice is made under the lock, so two adds at once start the threads a single time,
        // and after a stop none are started. The start itself comes after the unlock, because
        // start_event_reading_thread takes the same mutex.
        start = _addresses.size() == 1 && !_threadsStarted && !_stopped;
        _threadsStarted = _threadsStarted || start;
    }
    if (start) {
        start_event_broker_thread();
        // This only gives the broker a head start. The order does not depend on it, as
        // registerWithBroker retries until it gets a connection.
        std::this_thread::sleep_for(std::chrono::microseconds(25));
        start_event_reading_thread();
    }
    return true;
}

void KelvoArrayEventMonitor::appendController(KelvoArrayController* controller) {
    // refreshControllers copies the list under the same lock, so it does not read the vector while
    // it grows.
    std::lock_guard<std::mutex> lock(_mutex);
    _controllers->push_back(controller);
}

// Returns the count itself, to be handed to mark_controller_rescanned after the refresh. With 3
// events and mark 1 it returns 3; if a fourth arrives before 3 is marked, 4 differs from 3 and the
// next call returns 4. An unknown address gives 0.
unsigned int KelvoArrayEventMonitor::controller_needs_rescan(KelvoArrayControllerAddress address) {
    std::lock_guard<std::mutex> lock(_mutex);
    const int i = findEntry(address);
    if (i < 0) return 0;
    const Counts& c = _counts[static_cast<std::size_t>(i)];
    return c.events != c.mark ? c.events : 0;
}

void KelvoArrayEventMonitor::mark_controller_rescanned(KelvoArrayControllerAddress address, unsigned int n) {
    std::lock_guard<std::mutex> lock(_mutex);
    const int i = findEntry(address);
    if (i < 0) return;
    // Takes the caller's number and not the current count, which may have grown since it was read.
    _counts[static_cast<std::size_t>(i)].mark = n;
    _lastRescan[static_cast<std::size_t>(i)] = VRK::sys::now();
}

bool KelvoArrayEventMonitor::time_for_rescan(KelvoArrayControllerAddress address, unsigned int seconds) {
    std::time_t last;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const int i = findEntry(address);
        if (i < 0) return false;
        last = _lastRescan[static_cast<std::size_t>(i)];
    }
    // With a limit of 300 seconds, an age of 300 is not enough and 301 is. If the clock was set
    // back, the negative difference wraps to a large unsigned value and a rescan is due.
    const auto difference = static_cast<unsigned int>(VRK::sys::now() - last);
    _logger.info("time difference = %d\n", static_cast<int>(difference));
    return difference > seconds;
}

void KelvoArrayEventMonitor::start_event_broker_thread() {
    const int rc = VRK::sys::startClockThread(&_brokerThread, &runBroker, this);
    if (rc == 0) {
        _brokerStarted = true;
        _logger.info("thread started");
    } else {
        _logger.error("pthread create error return code: %d", rc);
        std::lock_guard<std::mutex> lock(_mutex);
        _brokerThreadEnded = true;
    }
}

void KelvoArrayEventMonitor::start_event_reading_thread() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set before the thread exists, because the reader checks it as soon as it has tried to
        // register and would leave if it were still false.
        _event_reader_threadRunning = true;
    }
    const int rc = VRK::sys::startClockThread(&_readerThread, &runReader, this);
    if (rc == 0) {
        _readerStarted = true;
        _logger.info("thread started");
    } else {
        _logger.error("pthread create error return code: %d", rc);
        std::lock_guard<std::mutex> lock(_mutex);
        _event_reader_threadRunning = false;
    }
}

void KelvoArrayEventMonitor::event_broker_thread() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _event_broker_threadRunning = true;
    }
    // The broker runs on this thread, so the lines below are reached when the call returns.
    ka_eventbroker_start(_logger, 1);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _event_broker_threadRunning = false;
        _brokerThreadEnded = true;
    }
    _changed.notify_all();
}

bool KelvoArrayEventMonitor::readerRunning() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _event_reader_threadRunning;
}

int KelvoArrayEventMonitor::registerWithBroker() {
    int pause = _periods.registerRetryMilliseconds;
    for (;;) {
        // Called without the mutex, so a stop is not held up by the broker's answer.
        const int connection = ka_eventbroker_register_for_events();
        std::unique_lock<std::mutex> lock(_mutex);
        // A stop during the call has not seen this connection, so it is closed here.
        if (!_event_reader_threadRunning) {
            lock.unlock();
            if (connection >= 0) ka_eventbroker_disconnect(connection);
            return -1;
        }
        if (connection >= 0) {
            _connection = connection;
            return connection;
        }
        lock.unlock();
        // The broker may still be discovering its controllers, or waiting
        // for its socket name: try again.  The pause is on the clock, so a
        // simulated run's time goes on past it, and a stop ends it.
        VRK::sys::Clock& clock = VRK::sys::clock();
        clock.sleepUntil(clock.monotonicMicroseconds() + static_cast<unsigned long long>(pause) * 1000ULL,
                         *_stopping);
        // The pause doubles up to the limit: a start of 100 and a limit of 500 would give 100,
        // 200, 400, 500, 500.
        pause = std::min(pause * 2, _periods.registerRetryLimitMilliseconds);
    }
}

void KelvoArrayEventMonitor::event_reader_thread() {
    _logger.info("event_reader_thread started");
    const int connection = registerWithBroker();
    if (connection < 0) {
        _logger.info("ka_eventbroker_register_for_events failed.");
        std::lock_guard<std::mutex> lock(_mutex);
        _event_reader_threadRunning = false;
        return;
    }
    for (;;) {
        _logger.info("event_reading_thread running");
        if (!readerRunning()) break;
        ka_eventbroker_event_t* event = ka_eventbroker_get_event(connection, _periods.readerWaitSeconds);
        if (!event) {
            if (!readerRunning()) break;  // disconnected by the destructor
            _logger.info("Unexpected NULL event at %s:%d\n", __FILE__, __LINE__);
            std::lock_guard<std::mutex> lock(_mutex);
            _event_reader_threadRunning = false;
            return;
        }
        // Refreshing waits until no event is pending or the wait times out, so ten queued events
        // for one controller lead to one refresh.
        if (ka_eventbroker_no_more_events(event) || ka_eventbroker_timeout_event(event)) {
            ka_eventbroker_free_event(event);
            refreshControllers();
            continue;
        }
        // The test also logs the event, so it is called for events that need no rescan too. An
        // event from an address not in the list changes no count.
        if (is_rescan_event(event)) {
            std::lock_guard<std::mutex> lock(_mutex);
            for (std::size_t i = 0; i < _addresses.size(); ++i)
                if (sameController(_addresses[i], event->device_path, event->lun)) ++_counts[i].events;
        }
        ka_eventbroker_free_event(event);
    }
    _logger.info("leaving reader thread, _event_reader_threadRunning is false");
}

void KelvoArrayEventMonitor::refreshControllers() {
    std::vector<KelvoArrayController*> controllers;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Works on a copy, because controller_needs_rescan and time_for_rescan lock the same
        // non-recursive mutex. Only pointers are copied, so the controllers must stay alive
        // through the round.
        controllers = *_controllers;
    }
    for (KelvoArrayController* c : controllers) {
        const KelvoArrayControllerAddress address = c->getKAData().get_controller_address();
        // The age is checked, and logged, only for a controller without pending events.
        if (controller_needs_rescan(address) != 0 || time_for_rescan(address, _periods.rescanAgeSeconds))
            c->refresh(this);
    }
}

bool KelvoArrayEventMonitor::is_rescan_event(const ka_eventbroker_event* event) {
    const unsigned char* d = event->data;
    const std::size_t size = event->data_size;
    // A field that does not fit into the data reads as 0, so an event with no data becomes 0/0/0
    // and asks for no rescan.
    const auto u16 = [&](std::size_t at) -> unsigned { return at + 2 <= size ? zorc16_to_cpu(d + at) : 0u; };
    const auto u8 = [&](std::size_t at) -> unsigned { return at < size ? d[at] : 0u; };
    const unsigned cls = u16(kEventClassAt), sub = u16(kEventSubclassAt), detail = u16(kEventDetailAt);
    const unsigned previous = u8(kPreviousState), next = u8(kNewState);
    char volume[100] = "";
    if (cls == 5 && sub == 0 && detail == 0)
        std::snprintf(volume, sizeof volume,
                      "logical drive %d: prev state:%d, new state:%d, spare state:%d\n",
                      static_cast<int>(u16(kLogicalDrive)), static_cast<int>(previous),
                      static_cast<int>(next), static_cast<int>(u8(kSpareState)));
    const unsigned char* l = event->lun;
    _logger.info("Event received from: %s/%02x%02x%02x%02x%02x%02x%02x%02x\n", event->device_path, l[0], l[1],
                 l[2], l[3], l[4], l[5], l[6], l[7]);
    // The message text ends within the event's data (the record ends it there).
    const char* text = size > kText ? reinterpret_cast<const char*>(d + kText) : "";
    // The precision limits the text to the data that is there: 80 bytes of data leave at most 6
    // for the text at offset 74.
    _logger.info("Event:  %d/%d/%d:'%.*s %s'\n", static_cast<int>(cls), static_cast<int>(sub),
                 static_cast<int>(detail), static_cast<int>(size > kText ? strnlen(text, size - kText) : 0),
                 text, volume);
    // A state change from 0 to 2 asks for a rescan and so does 3 to 3, but 0 to 3 does not. State
    // 5 counts only as the previous state: 5 to 0 is true, 0 to 5 is false.
    if (cls == 5 && sub == 0 && detail == 0)
        return previous == next || previous == 2 || previous == 5 || previous == 10 || next == 2 ||
               next == 10 || next == 12;
    if (cls == 5 && sub == 3) return true;
    if (cls == 1 || cls == 6) return true;
    // Of class 0 only 0/1/0 counts; an event such as 5/1/0 or 0/1/2 is logged and nothing more.
    return cls == 0 && sub == 1 && detail == 0;
}
