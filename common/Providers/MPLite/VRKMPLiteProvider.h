// The management-processor provider: the server's management processors,
// their controllers, PCI functions and firmware, the management-processor
// collection with the writable "Included" flag of each member, the
// consolidated-status view, and the management-processor events.  The
// instances are made once, in the constructor; the worker method
// "PerformWork" refreshes statuses, posts the collection's status to the
// base server and sends the status and policy events.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "AutoMutex.h"
#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "DataStore.h"
#include "Logger.h"
#include "MPMRA.h"
#include "VRKEVFilters.h"

namespace VRK {

class VRK_MPCollection;

class VRKMPLiteProvider : public CollectionProvider {
public:
    VRKMPLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKMPLiteProvider() override;

    // A get of the collection refreshes its status first.
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    // Only "Included" of VRK_MPMemberOfCollection can be changed.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;

protected:
    unsigned int performWork(const CmpiCpp::CmpiContext& ctx) override;
    // Every other method is unknown (code 17 naming the method).
    void invokeOtherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    VRK_MPCollection* _findCollection(const CmpiCpp::CmpiObjectPath& path);

    // What the provider holds goes in the reverse of this order, also when
    // the constructor fails: the instances first (_instancesGuard, declared
    // last: they use the data library), the data store, the data library,
    // the filter, the event-filter handle's reference, the two mutexes.
    // Serialises modifications (and with them the ROM flags and the store).
    PosixMutex _mutex;
    // Serialises whole worker runs ("PerformWork" may come from a client
    // besides the executive).
    PosixMutex _workerMutex;
    std::optional<EVFiltersGuard> _evFilters;
    std::vector<bool> _evFilter;
    std::unique_ptr<MPMRA> _mpMRA;
    std::unique_ptr<DataStore> _dataStore;
    bool _heartBeatEnabled = false;
    InstancesGuard _instancesGuard{_collection};
};

}  // namespace VRK
