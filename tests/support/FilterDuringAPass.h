// Whether a client's subscription waits for a worker pass: a provider that
// holds its mutex while a pass delivers events must still activate a filter
// at once.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Host.h"

namespace vrktest {

// Runs `pass` on a thread of its own and holds it inside its first delivery
// while `subscribe` runs here; the pass goes on when `subscribe` returns (or
// after 5 s, when the activation waits for the pass).  True when `subscribe`
// returned while the pass was still running.  A pass that delivers nothing
// within 10 s is a failure of its own.
inline bool subscribedDuringAPass(vrkcimom::Host& host, const std::function<void()>& pass,
                                  const std::function<void()>& subscribe) {
    std::mutex m;
    std::condition_variable changed;
    bool delivering = false, subscribed = false;
    host.setIndicationListener([&](const vrkcimom::DeliveredIndication&) {
        std::unique_lock<std::mutex> lock(m);
        delivering = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return subscribed; });
    });
    std::atomic<bool> passDone{false};
    std::thread worker([&] {
        pass();
        passDone = true;
    });
    bool delivered;
    {
        std::unique_lock<std::mutex> lock(m);
        delivered = changed.wait_for(lock, std::chrono::seconds(10), [&] { return delivering; });
    }
    bool duringThePass = false;
    if (delivered) {
        subscribe();
        duringThePass = !passDone;
    } else {
        ADD_FAILURE() << "the worker pass delivered no event within 10 s";
    }
    {
        std::lock_guard<std::mutex> lock(m);
        subscribed = true;
    }
    changed.notify_all();
    worker.join();
    host.setIndicationListener({});
    return duringThePass;
}

// The filter activations on the plug-in whose name contains `plugin` that
// answered success.
inline std::size_t filterActivations(vrkcimom::Host& host, const std::string& plugin) {
    return host.recorder().count([&](const vrkcimom::Record& r) {
        return r.op == "activateFilter" && r.plugin.find(plugin) != std::string::npos && r.rc == 0;
    });
}

}  // namespace vrktest
