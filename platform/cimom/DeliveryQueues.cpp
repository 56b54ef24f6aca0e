/*
 * Runs queued deliveries on a few threads that are started as work comes in. add puts a delivery
 * in its destination's queue and, if the destination is neither waiting nor busy, its name in
 * `ready_`; a worker takes a name out, runs one delivery without the lock and puts the name back
 * if more is queued. So a name is in `ready_` at most once and not while its delivery runs. The
 * shared state is guarded by `mutex_`, and stop lets the workers empty the queues before it joins
 * them.
 */
#include "DeliveryQueues.h"

#include <algorithm>
#include <utility>

namespace vrkcimom::cimxml {

DeliveryQueues::DeliveryQueues(Limits limits,
                               std::function<void(const std::string& destination, std::size_t)> dropped)
    : limits_(limits), dropped_(std::move(dropped)) {}

DeliveryQueues::~DeliveryQueues() { stop(); }

DeliveryQueues::Added DeliveryQueues::add(const std::string& destination, Delivery delivery) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return Added::Stopped;
    auto it = destinations_.find(destination);
    if (it == destinations_.end()) {
        // An entry with an empty queue stays while its destination backs off, so that the pause is
        // not forgotten. Such entries are cleared out here only once the table is full.
        if (destinations_.size() >= limits_.destinations) prune(Clock::now());
        if (destinations_.size() >= limits_.destinations) return Added::TooManyDestinations;
        it = destinations_.emplace(destination, Destination{}).first;
    }
    Destination& d = it->second;
    if (d.queue.size() >= limits_.perDestination) return Added::DestinationFull;
    // In turn already, or its worker takes the next one when done.
    const bool taken = d.busy || !d.queue.empty();
    d.queue.push_back(std::move(delivery));
    if (!taken) ready_.push_back(destination);
    if (idle_ == 0 && workers_.size() < limits_.workers)
        workers_.emplace_back([this] { work(); });
    else
        wake_.notify_one();
    return Added::Queued;
}

void DeliveryQueues::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    wake_.notify_all();
    // No worker is added once stopping.
    for (std::thread& t : workers_) t.join();
    workers_.clear();
}

void DeliveryQueues::prune(Clock::time_point now) {
    for (auto it = destinations_.begin(); it != destinations_.end();) {
        const Destination& d = it->second;
        if (!d.busy && d.queue.empty() && d.notBefore <= now)
            it = destinations_.erase(it);
        else
            ++it;
    }
}

void DeliveryQueues::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The first destination in turn that is not backing off (at stop,
        // the first in turn).
        const Clock::time_point now = Clock::now();
        Clock::time_point earliest = Clock::time_point::max();
        auto pick = ready_.begin();
        for (; pick != ready_.end(); ++pick) {
            const Destination& d = destinations_.at(*pick);
            if (stopping_ || d.notBefore <= now) break;
            earliest = std::min(earliest, d.notBefore);
        }
        if (pick == ready_.end()) {
            if (stopping_) return;
            ++idle_;
            if (earliest == Clock::time_point::max())
                wake_.wait(lock);
            else
                wake_.wait_until(lock, earliest);
            --idle_;
            continue;
        }
        const std::string name = std::move(*pick);
        ready_.erase(pick);
        Destination& d = destinations_.at(name);
        Delivery delivery = std::move(d.queue.front());
        d.queue.pop_front();
        d.busy = true;
        // `d` stays valid without the lock: std::map does not move its entries, and prune passes
        // over a busy one.
        lock.unlock();
        const Outcome outcome = delivery();
        // The function object is destroyed before the lock is taken again, so destructors of what
        // it captured do not run under the mutex.
        delivery = nullptr;
        lock.lock();
        d.busy = false;
        std::size_t dropped = 0;
        if (outcome == Outcome::Answered) {
            d.pause = std::chrono::milliseconds(0);
            d.notBefore = Clock::time_point{};
        } else if (stopping_) {
            dropped = d.queue.size();
            d.queue.clear();
        } else {
            // With the default limits the pauses are 1000, 2000, 4000 and so on to 32000 ms; the
            // next doubling, 64000, is cut to 60000.
            d.pause = std::min(d.pause.count() == 0 ? limits_.backOff : d.pause * 2, limits_.maxBackOff);
            d.notBefore = Clock::now() + d.pause;
        }
        if (!d.queue.empty())
            ready_.push_back(name);
        else if (d.notBefore <= Clock::now())
            destinations_.erase(name);
        if (dropped > 0 && dropped_) {
            lock.unlock();
            dropped_(name, dropped);
            lock.lock();
        }
    }
}

}  // namespace vrkcimom::cimxml
