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

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "CmpiManagedInstanceCollection.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"
#include "StatusRollup.h"

namespace VRK {

class VRKBaseServerProvider : public CmpiCpp::CmpiInstanceProvider,
                              public CmpiCpp::CmpiAssociationProvider,
                              public CmpiCpp::CmpiIndicationProvider,
                              public CmpiCpp::CmpiMethodProvider {
public:
    VRKBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKBaseServerProvider() override;

    // ---- instance face
    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                       const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;

    // ---- provider
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;
    CmpiCpp::CmpiBroker getBroker() override;

    // ---- association face
    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override;
    void references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                    const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override;

    // ---- indication face
    void authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp& filter,
                         const CmpiCpp::CmpiName& className, const CmpiCpp::CmpiObjectPath& path,
                         const std::string& owner) override;
    void mustPoll(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp& filter,
                  const CmpiCpp::CmpiName& className, const CmpiCpp::CmpiObjectPath& path) override;
    void activateFilter(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp& filter,
                        const CmpiCpp::CmpiName& className, const CmpiCpp::CmpiObjectPath& path,
                        bool firstActivation) override;
    void deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp& filter,
                          const CmpiCpp::CmpiName& className, const CmpiCpp::CmpiObjectPath& path,
                          bool lastActivation) override;
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

    // ---- method face: "PerformWork", "PostStatus", "SendTestIndication"
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                      CmpiCpp::CmpiMethodResult& result) override;

private:
    // Runs the instance factory when the collection is still empty.
    void _fillIfEmpty(const CmpiCpp::CmpiContext& ctx);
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

    pthread_mutex_t _testEventMutex;
    pthread_mutex_t _factoryMutex;
    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    std::atomic<bool> _indicationsEnabled{false};
    bool _startupEventSent = false;
    bool _heartbeatEnabled = false;
    int _pendingTestEvent = 0;
    shutdownCauseEnum _shutdownCause = SHUTDOWN_NONE;
    bool _postErrorOccurred = false;
    std::vector<unsigned char> _postErrorCodes;
    std::vector<std::string> _postErrorMessages;
    int _lastStateChange = 0;
    PostedStatuses _statuses;
    pthread_mutex_t _statusMutex;
    std::string _hostOSCaption;
    std::string _lastBootUpTime;
    ComputerSystemMRA* _computerSystemMRA = nullptr;
    std::string _systemProductName;
    std::vector<std::string> _cpldVersions;
    bool _cpldFlag = false;
    // Serialises whole worker runs: the worker's one-way flags have no lock
    // of their own, and "PerformWork" may come from a client besides the
    // executive.
    pthread_mutex_t _workerMutex;
    // The physical-location helper's BMC reference taken at construction.
    bool _physlocReady = false;
};

}  // namespace VRK
