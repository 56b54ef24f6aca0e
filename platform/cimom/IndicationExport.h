// Indication delivery over HTTP: every indication a subscription matches
// whose handler's Destination is an http:// URL on the loopback interface
// is sent there as a CIM-XML ExportIndication request, from threads of
// their own so that no provider waits for a listener (InteropRules.h says
// which destinations those are; a handler's create refuses any other).
// Another destination, of a handler loaded as it is, is refused and logged
// once per handler and destination; the handler "file:///dev/null"
// discards quietly, as the suite's own subscription asks.
//
// One thread takes the indications in turn and finds their handlers'
// destinations; the requests go out per listener (host and port) through
// DeliveryQueues: in order to each listener, so that a listener that is
// slow to answer, or never does, delays only its own deliveries.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "DeliveryQueues.h"
#include "Host.h"

namespace vrkcimom::cimxml {

struct ExportLimits {
    std::chrono::milliseconds connectTimeout{2000};
    std::chrono::milliseconds answerTimeout{5000};  // for the whole of one request
    DeliveryQueues::Limits queues;                  // per listener, and of the listeners
};

class IndicationExporter {
public:
    // Takes the host's indication listener until destroyed.
    explicit IndicationExporter(Host& host, ExportLimits limits = {});
    ~IndicationExporter();
    IndicationExporter(const IndicationExporter&) = delete;
    IndicationExporter& operator=(const IndicationExporter&) = delete;

    std::size_t sent() const;
    std::size_t failed() const;  // refused destinations, listeners that did not take it, a full queue

private:
    struct Pending {
        std::string ns;
        Instance indication;
        std::vector<std::string> handlers;
    };
    void take(const DeliveredIndication& d);
    void run();
    // Hands the indication on to the handler's listener; `payload` is its
    // ExportIndication call, made for the first listener.
    void exportTo(const std::string& handler, const Pending& p, std::shared_ptr<const std::string>& payload);
    // The handler's Destination when it is one to send to; none for the
    // one that discards, and for a handler without one or with another
    // (counted and logged).
    std::optional<std::string> destinationOf(const std::string& handler);
    // One ExportIndication request of `payload` to `destination`.
    DeliveryQueues::Outcome transfer(const std::string& destination, const std::string& payload);

    Host& host_;
    const ExportLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    std::set<std::string> refused_;  // handler and destination already logged
    std::size_t sent_ = 0, failed_ = 0;
    std::uint64_t nextId_ = 1;
    bool stopping_ = false;
    DeliveryQueues listeners_;
    std::thread thread_;
};

}  // namespace vrkcimom::cimxml
