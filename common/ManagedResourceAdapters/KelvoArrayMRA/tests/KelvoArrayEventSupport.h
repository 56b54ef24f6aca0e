// What the event tests share: short periods for the broker, the client
// library and the monitor, the controller address of a node, and waiting
// for a condition.
#pragma once

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "KelvoArrayEventBrokerSeams.h"
#include "KelvoArrayEventMonitor.h"
#include "SystemPaths.h"
#include "ka_eventbroker_client.h"

namespace katest {

// Shortens every wait while it lives: the broker polls every 50 ms, a
// second of the client library lasts 20 ms (the reader's 30-second wait
// takes 0.6 s).
class ShortPeriods {
public:
    ShortPeriods() {
        kelvoarray::brokerseams::setPollPeriodMilliseconds(50);
        kaclient::setSecondMilliseconds(20);
    }
    ~ShortPeriods() {
        kelvoarray::brokerseams::setPollPeriodMilliseconds(30000);
        kaclient::setSecondMilliseconds(1000);
    }
    KelvoArrayEventMonitorPeriods monitor() const {
        KelvoArrayEventMonitorPeriods p;
        p.registerRetryMilliseconds = 10;
        p.registerRetryLimitMilliseconds = 50;
        return p;
    }
};

inline KelvoArrayControllerAddress addressOf(const std::string& node) {
    static const char kControllerLun[8] = {};
    KelvoArrayControllerAddress address;
    address.set_device_node(node.c_str());
    address.set_lunaddress(kControllerLun);
    return address;
}

inline std::string brokerSocket() { return VRK::sys::mapPath("/tmp/ka_event_broker"); }

// Whether `done` holds within `limit`.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace katest
