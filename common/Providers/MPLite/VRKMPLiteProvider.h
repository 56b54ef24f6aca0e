// The management-processor provider: the server's management processors,
// their controllers, PCI functions and firmware, the management-processor
// collection with the writable "Included" flag of each member, the
// consolidated-status view, and the management-processor events.  The
// instances are made once, in the constructor; the worker method
// "PerformWork" refreshes statuses, posts the collection's status to the
// base server and sends the status and policy events.
#pragma once

#include <pthread.h>

#include <atomic>
#include <vector>

#include "CmpiCpp.h"
#include "CmpiManagedInstanceCollection.h"
#include "DataStore.h"
#include "Logger.h"
#include "MPMRA.h"

namespace VRK {

class VRK_MPCollection;

class VRKMPLiteProvider : public CmpiCpp::CmpiInstanceProvider,
                          public CmpiCpp::CmpiAssociationProvider,
                          public CmpiCpp::CmpiIndicationProvider,
                          public CmpiCpp::CmpiMethodProvider {
public:
    VRKMPLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKMPLiteProvider() override;

    // ---- instance face
    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                       const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    // Only "Included" of VRK_MPMemberOfCollection can be changed.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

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

    // ---- method face: "PerformWork"
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                      CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    VRK_MPCollection* _findCollection(const CmpiCpp::CmpiObjectPath& path);

    DataStore* _dataStore = nullptr;
    std::vector<bool> _evFilter;
    std::atomic<bool> _indicationsEnabled{false};
    bool _heartBeatEnabled = false;
    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    // Serialises modifications (and with them the ROM flags and the store).
    pthread_mutex_t _mutex;
    // Serialises whole worker runs ("PerformWork" may come from a client
    // besides the executive).
    pthread_mutex_t _workerMutex;
    MPMRA* _mpMRA = nullptr;
    // Whether init() took a reference on the event-filter handle.
    bool _evFilterOpen = false;
};

}  // namespace VRK
