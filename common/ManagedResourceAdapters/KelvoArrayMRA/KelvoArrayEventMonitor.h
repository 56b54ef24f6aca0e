// Decides when the controllers are refreshed.  It keeps, per registered
// controller address, an event count, a rescan mark and the time of the
// last event-driven rescan; runs the event broker in a thread of its own and
// a reader thread that receives the broker's events through the client
// library.  Events that may change what the provider shows raise the
// controller's count; at every end of a batch or time-out the reader
// refreshes each controller with unhandled events or whose last
// event-driven rescan is older than the rescan age.
//
// One mutex guards the address tables and the data layer's controller list
// (the reader walks a copy of the list).  stop() ends both threads for good
// (the provider's clean-up calls it before the plug-in goes; the destructor
// does it when nobody did); the tables and the controllers stay usable, a
// refresh asked for directly still works, and no later registration starts
// a thread again.  The periods are settings so tests
// can shorten them; they and the rescan age are measured on the clock seam,
// and both threads are the clock's threads (VRK::sys::startClockThread), so
// on a simulated run's clock the broker polls and the reader refreshes at
// their simulated times.
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include "KelvoArrayControllerAddress.h"
#include "Logger.h"

class KelvoArrayController;
namespace VRK {
class PhyslocGuard;
}
struct ka_eventbroker_event;
namespace VRK {
namespace sys {
class SleepInterrupt;
}
}  // namespace VRK

struct KelvoArrayEventMonitorPeriods {
    int readerWaitSeconds = 30;                 // the reader's wait for the next message
    unsigned rescanAgeSeconds = 30;             // a controller not rescanned for longer is refreshed
    int registerRetryMilliseconds = 250;        // the first pause between attempts to reach the broker
    int registerRetryLimitMilliseconds = 5000;  // the longest pause
};

class KelvoArrayEventMonitor {
public:
    KelvoArrayEventMonitor(Logger& logger, std::vector<KelvoArrayController*>* controllers,
                           KelvoArrayEventMonitorPeriods periods = KelvoArrayEventMonitorPeriods());
    KelvoArrayEventMonitor(const KelvoArrayEventMonitor&) = delete;
    KelvoArrayEventMonitor& operator=(const KelvoArrayEventMonitor&) = delete;
    // stop(), then the tables go.
    virtual ~KelvoArrayEventMonitor();

    // Stops the reader (shutdown request, disconnect) and the broker, and
    // joins both threads.  Each wait is woken by the stop; a second call
    // does nothing.
    void stop();

    // Registers a controller (true, nothing changed, when it is registered
    // already).  The first registration starts both threads.
    bool addController(KelvoArrayControllerAddress address);
    // Appends a controller to the data layer's list, under the monitor's mutex.
    void appendController(KelvoArrayController* controller);
    // The controller's event count when it differs from its mark, else 0.
    unsigned int controller_needs_rescan(KelvoArrayControllerAddress address);
    void mark_controller_rescanned(KelvoArrayControllerAddress address, unsigned int n);
    // Whether more than `seconds` passed since the controller's last
    // event-driven rescan.
    bool time_for_rescan(KelvoArrayControllerAddress address, unsigned int seconds);

    void start_event_broker_thread();
    void start_event_reading_thread();
    void event_broker_thread();
    void event_reader_thread();

    // Whether the event counts for a rescan (the event filter); logs it.
    bool is_rescan_event(const ka_eventbroker_event* event);

private:
    int findEntry(const KelvoArrayControllerAddress& address) const;
    bool readerRunning();
    // Registers with the broker, retrying with a growing pause until it
    // answers or the reader is stopped; -1 when stopped first.
    int registerWithBroker();
    void refreshControllers();

    // The location service's references, held while the monitor lives.
    std::unique_ptr<VRK::PhyslocGuard> _physloc;
    Logger _logger;
    std::vector<KelvoArrayController*>* _controllers;
    KelvoArrayEventMonitorPeriods _periods;
    std::vector<std::time_t> _lastRescan;
    int _connection = -1;
    std::mutex _mutex;  // the run flags, the tables and the controller list
    std::condition_variable _changed;
    // Ends the reader's pause between attempts to reach the broker.
    std::unique_ptr<VRK::sys::SleepInterrupt> _stopping;
    pthread_t _readerThread{};
    pthread_t _brokerThread{};
    bool _readerStarted = false;
    bool _brokerStarted = false;
    bool _event_reader_threadRunning = false;
    bool _event_broker_threadRunning = false;
    bool _brokerThreadEnded = false;
    std::vector<KelvoArrayControllerAddress> _addresses;
    struct Counts {
        std::uint32_t mark;
        std::uint32_t events;
    };
    std::vector<Counts> _counts;
    bool _threadsStarted = false;
    bool _stopped = false;  // stop() ran: no thread starts again
};
