// The fan provider: per fan its module, location, slot, logical fan and
// speed sensor with their associations; per cooling redundancy set the set
// with its members; the cooling collection with the consolidated status.
// The elements are made once, in the constructor, and never added or
// removed: "PerformWork" re-reads every fan, module, location and set,
// hides removed fans with their module, location and the associations that
// touch them (and shows them again when they return), has the elements send
// their events, sends the heart beat on request, rolls the cooling status
// up and posts it to the base server.
#pragma once

#include <memory>
#include <mutex>

#include "CollectionProvider.h"
#include "FanMRA.h"
#include "Logger.h"

namespace VRK {

class VRKFanProvider : public CollectionProvider {
public:
    VRKFanProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKFanProvider() override;

protected:
    unsigned int performWork(const CmpiCpp::CmpiContext& ctx) override;
    // Every method but "PerformWork" returns 1 and runs nothing.
    void invokeOtherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

    bool _heartbeatEnabled = false;
    // What the provider holds goes in the reverse of this order, also when
    // the constructor fails: the data library's two lists (the fans', then
    // the sets'), then the elements, which keep copies of their records.
    InstancesGuard _instancesGuard{_collection};
    std::unique_ptr<FanRedundancyMRA> _fanRedundancyMRA;
    std::unique_ptr<FanMRA> _fanMRA;
    // One worker pass at a time (the executive's and a client's call).
    std::mutex _workerMutex;
};

}  // namespace VRK
