// Indication delivery over HTTP: every indication a subscription matches
// whose handler's Destination is an http:// URL on the loopback interface
// is sent there as a CIM-XML ExportIndication request, from a thread of
// its own so that no provider waits for a listener (InteropRules.h says
// which destinations those are; a handler's create refuses any other).
// Another destination, of a handler loaded as it is, is refused and logged
// once per handler and destination; the handler "file:///dev/null"
// discards quietly, as the suite's own subscription asks.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "Host.h"

namespace vrkcimom::cimxml {

class IndicationExporter {
public:
    // Takes the host's indication listener until destroyed.
    explicit IndicationExporter(Host& host);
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
    void exportTo(const std::string& handler, const Pending& p);

    Host& host_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    std::set<std::string> refused_;  // handler and destination already logged
    std::size_t sent_ = 0, failed_ = 0;
    std::uint64_t nextId_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace vrkcimom::cimxml
