// Deliveries to many destinations by a small pool of threads, so that a
// destination that is slow to take its deliveries holds up only its own.
//
// Each destination has a queue of its own, run in the order its deliveries
// were added, never two at once; the pool takes the destinations with
// deliveries in turn, one delivery each.  A destination that let a delivery
// go unanswered backs off: its next one is not tried before a pause that
// doubles with each unanswered delivery in a row (up to a limit) and ends
// with an answered one.  Memory and threads are bounded: a delivery past a
// destination's queue limit, or to a new destination while the limit of
// destinations hold deliveries (or are backing off), is refused.
//
// At stop every queued delivery is still tried, pauses aside, except those
// of a destination that leaves one unanswered then: its remaining
// deliveries are dropped, and `dropped` is told how many.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vrkcimom::cimxml {

class DeliveryQueues {
public:
    enum class Outcome { Answered, Unanswered };
    using Delivery = std::function<Outcome()>;

    struct Limits {
        std::size_t workers = 8;                      // deliveries under way at once
        std::size_t destinations = 64;                // destinations holding deliveries at once
        std::size_t perDestination = 1000;            // deliveries waiting for one destination
        std::chrono::milliseconds backOff{1000};      // the first pause
        std::chrono::milliseconds maxBackOff{60000};  // the longest
    };

    enum class Added { Queued, DestinationFull, TooManyDestinations, Stopped };

    DeliveryQueues(Limits limits, std::function<void(const std::string& destination, std::size_t)> dropped);
    ~DeliveryQueues();  // stop()
    DeliveryQueues(const DeliveryQueues&) = delete;
    DeliveryQueues& operator=(const DeliveryQueues&) = delete;

    Added add(const std::string& destination, Delivery delivery);
    // Runs what is queued as said above, then ends the threads; later adds
    // are refused.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Destination {
        std::deque<Delivery> queue;
        bool busy = false;  // a delivery of it is under way
        std::chrono::milliseconds pause{0};
        Clock::time_point notBefore{};
    };
    void work();
    // Removes the destinations that hold nothing and are no longer backing off.
    void prune(Clock::time_point now);

    const Limits limits_;
    const std::function<void(const std::string&, std::size_t)> dropped_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, Destination> destinations_;
    std::deque<std::string> ready_;  // destinations with deliveries and none under way, in turn
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;  // workers waiting for a delivery
    bool stopping_ = false;
};

}  // namespace vrkcimom::cimxml
