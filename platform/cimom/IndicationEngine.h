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
    // A subscription made (or loaded again) by `principal`: its filter's
    // providers are activated, or, while its filter is not in the
    // repository, once that filter is made.
    void subscriptionCreated(const CMPIObjectPath* path, const CMPIInstance* sub,
                             const std::string& principal);
    void subscriptionDeleted(const CMPIObjectPath* path, const CMPIContext* ctx);
    void filterCreated(const CMPIObjectPath* path, const CMPIInstance* filter);
    // The principal a context carries, "" for none.
    static std::string principalOf(const CMPIContext* ctx);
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
        Path filter;           // the Filter reference
        bool waiting = false;  // for its filter to be made
        std::string handler;   // text of the Handler reference
        std::string ns;        // SourceNamespace
        std::string cls;       // the class of "SELECT * FROM <class>", "" when unsupported
        std::string query;
        std::string principal;
        std::vector<PluginUnit*> units;  // providers activated for it
    };
    void activate(Subscription& s, bool on);
    // Reads the query of `filter` into `s` and records the subscription.
    void take(Subscription& s, const CMPIInstance* filter);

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
