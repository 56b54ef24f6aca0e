// The base-server provider: the computer system and what identifies it
// (operating system, chassis, products, the suite's software identity,
// system ROM and programmable-logic firmware) with their associations; the
// roll-up of the statuses the other plug-ins post ("PostStatus"); the worker
// method "PerformWork", "SendTestIndication", and the base server's events.
//
// The collection is filled on the first request, not in the constructor,
// because filling it needs that request's context (the hypervisor's software
// identity is read by an up-call).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AutoMutex.h"
#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"
#include "StatusRollup.h"
#include "VRKPhysloc.h"

namespace VRK {

class VRKBaseServerProvider : public CollectionProvider {
public:
    VRKBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKBaseServerProvider() override;

    // VRK_ComputerSystem is delivered with the rolled-up status.
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                       const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;

    // A terminating object manager gets the shutdown event while
    // indications are on.
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

protected:
    void fillCollection(const CmpiCpp::CmpiContext& ctx) override;
    unsigned int performWork(const CmpiCpp::CmpiContext& ctx) override;
    // "PostStatus" and "SendTestIndication".
    void invokeOtherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory(const CmpiCpp::CmpiContext* ctx);
    void _createComputerSystemObjects(const ComputerSystemMRADataObject& csData);
    void _createFirmwareObjects();
    // Reads the hypervisor's caption and boot time by an up-call.
    void _readHypervisorIdentity(const CmpiCpp::CmpiContext& ctx);

    // An enumeration or get of VRK_ComputerSystem, with the rolled-up status.
    void _deliverComputerSystem(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                const char** properties, CmpiCpp::CmpiInstanceResult& result, bool get);

    void _postStatus(const CmpiCpp::CmpiArgs& inArgs, CmpiCpp::CmpiMethodResult& result);
    void _sendTestIndication(const CmpiCpp::CmpiArgs& inArgs, CmpiCpp::CmpiMethodResult& result);
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    void _sendStartupEvents(class VRK_BaseServerIndication& sender, const CmpiCpp::CmpiContext& ctx);

    // What the provider holds goes in the reverse of this order: the data
    // library, the location reference, the other members, then the three
    // mutexes (the queued test event's, the posted statuses', the worker
    // runs'); the instances go after them all, with the collection.
    PosixMutex _testEventMutex;
    PosixMutex _statusMutex;
    // Serialises whole worker runs: the worker's one-way flags have no lock
    // of their own, and "PerformWork" may come from a client besides the
    // executive.
    PosixMutex _workerMutex;
    bool _startupEventSent = false;
    bool _heartbeatEnabled = false;
    int _pendingTestEvent = 0;
    shutdownCauseEnum _shutdownCause = SHUTDOWN_NONE;
    bool _postErrorOccurred = false;
    std::vector<unsigned char> _postErrorCodes;
    std::vector<std::string> _postErrorMessages;
    int _lastStateChange = 0;
    PostedStatuses _statuses;
    std::string _hostOSCaption;
    std::string _lastBootUpTime;
    std::string _systemProductName;
    std::vector<std::string> _cpldVersions;
    bool _cpldFlag = false;
    // BMC access for the physical-location helper, without the PCI
    // interface.  Given back after the data library.
    PhyslocGuard _physloc{VRKPhysloc::PHYSLOC_BMC};
    // Made by the instance factory, replaced by a new fill.
    std::unique_ptr<ComputerSystemMRA> _computerSystemMRA;
};

}  // namespace VRK
