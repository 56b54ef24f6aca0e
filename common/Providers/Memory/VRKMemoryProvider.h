// The memory provider: the operating system's memory extent, the memory
// boards and their slots, the modules and their sockets with the slots'
// locations, the memory collection and the redundancy set, with their
// associations, all made from fresh data adapters of the memory data
// library.  Every instance and association request runs under the provider
// mutex.  "PerformWork" rebuilds the whole collection when the library has
// counted a memory event, then sends each failed module's and board's
// event once and the redundancy events, the heart beat when its flag file
// was present at start, and posts the collection's status to the base
// server.
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CollectionProvider.h"
#include "Logger.h"
#include "MemoryMRA.h"
#include "VRKPhysloc.h"

namespace VRK {

class VRKMemoryProvider : public CollectionProvider {
public:
    VRKMemoryProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKMemoryProvider() override;

    // Ends the memory library's event thread before the plug-in goes, so
    // none is left running in its code; the collection still answers.
    void cleanup(const CmpiCpp::CmpiContext& context, bool terminating) override;

protected:
    // The seven instance and association operations hold the provider mutex.
    void serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
               const char* operation, const RequestBody& body) override;
    unsigned int performWork(const CmpiCpp::CmpiContext& ctx) override;
    // Every method but "PerformWork" returns 1 and runs nothing.
    void invokeOtherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    // The paths of the modules and boards whose failure event was sent.
    std::set<std::string> _sentPaths();
    void _restoreEventSentFlags(const std::set<std::string>& sent);
    int _checkMemoryEvents(const CmpiCpp::CmpiContext& ctx);

    bool _heartbeatEnabled = false;
    // What the provider holds goes in the reverse of this order, also when
    // the constructor fails: the instances first (_instancesGuard, declared
    // last: the collection's data adapters among them), the memory data
    // library's interface, the physical-location service's BMC reference.
    PhyslocGuard _physloc{VRKPhysloc::PHYSLOC_BMC};
    std::optional<MemoryMRIGuard> _memoryInterface;
    // The provider mutex: requests, and the worker while it rebuilds.
    std::mutex _mutex;
    // One worker run at a time ("PerformWork" may also come from a client).
    std::mutex _workerMutex;
    // Per collection position: the failure event of the module or board
    // there was sent.  Grows with the collection.
    std::vector<bool> _eventSentAt;
    // The redundancy status of the last redundancy event (2 at start).
    unsigned short _lastRedundancyStatus = 2;
    InstancesGuard _instancesGuard{_collection};
};

}  // namespace VRK
