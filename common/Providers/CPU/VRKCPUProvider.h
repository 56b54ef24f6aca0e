// The processor provider: every populated processor package with its chip,
// capabilities, location, caches, cores and hardware threads, the processor
// collection and the platform-services firmware, with their associations.
// The instances are made once, in the constructor, from the processor data
// library, and never change.  "PerformWork" sends each processor's status
// event once (failed self test, disabled, predicted failure), the heart
// beat when its flag file was present at start, and posts the collection's
// status to the base server.
#pragma once

#include <mutex>

#include "CollectionProvider.h"
#include "Logger.h"
#include "VRKPhysloc.h"

namespace VRK {

class VRKCPUProvider : public CollectionProvider {
public:
    VRKCPUProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKCPUProvider() override;

protected:
    unsigned int performWork(const CmpiCpp::CmpiContext& ctx) override;
    // Only "PerformWork" exists: every other method is code 17.
    void invokeOtherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

    bool _heartbeatEnabled = false;
    // The physical-location service's BMC reference.  The instances, the
    // processor collection with the data library among them, go after it,
    // with the collection, also when the constructor fails.
    PhyslocGuard _physloc{VRKPhysloc::PHYSLOC_BMC};
    // Serialises whole worker runs ("PerformWork" may also come from a
    // client), so a status event is never sent twice.
    std::mutex _workerMutex;
};

}  // namespace VRK
