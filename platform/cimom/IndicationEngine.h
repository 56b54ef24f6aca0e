// Indications: every delivery is recorded (a deep copy; the latest
// HostConfig::recordLimit are kept), and subscriptions
// created in the repository enable the providers whose indication classes
// their filter selects, as an object manager does.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "Host.h"

namespace vrkcimom {

struct PluginUnit;

class IndicationEngine {
public:
    explicit IndicationEngine(Host::Impl& host);

    CMPIStatus deliver(const CMPIContext* ctx, const char* ns, const CMPIInstance* ind);
    void subscriptionCreated(const CMPIObjectPath* path, const CMPIInstance* sub, const CMPIContext* ctx);
    void subscriptionDeleted(const CMPIObjectPath* path, const CMPIContext* ctx);
    // enableIndications / disableIndications on one provider, outside any subscription.
    void enable(const std::string& provider, bool on);
    // After a reload the providers know no filter any more.
    void forgetActivations();

    std::vector<DeliveredIndication> delivered() const;
    // Deliveries since the start or the last clear, kept or not.
    std::size_t count() const;
    // Deliveries that failed: refused by a fault point, or not taken by
    // the listener.
    std::size_t failed() const { return failed_.load(); }
    bool waitFor(std::size_t n, std::chrono::milliseconds limit) const;
    void clear();
    void setListener(std::function<void(const DeliveredIndication&)> listener);

private:
    struct Subscription {
        Path path;
        std::string handler;        // text of the Handler reference
        std::string ns;             // SourceNamespace
        std::string cls;            // the class of "SELECT * FROM <class>", "" when unsupported
        std::string query;
        std::string principal;
        std::vector<PluginUnit*> units;   // providers activated for it
    };
    void activate(Subscription& s, bool on);

    Host::Impl& host_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Subscription> subscriptions_;
    std::deque<DeliveredIndication> delivered_;
    std::size_t count_ = 0;
    std::function<void(const DeliveredIndication&)> listener_;
    std::uint64_t next_ = 1;
    std::atomic<std::size_t> failed_{0};
};

}  // namespace vrkcimom
