// The Fibre Channel HBA provider: the FC HBA computer system, per adapter its
// port controller, package, product, location and identities, the FC ports
// with their statistics, port groups and SCSI endpoints and controllers, and
// the port collection with each port's writable "Included" flag.  Everything
// is made once, in the constructor, from the adapters the Fibre Channel data
// library reads; the instances read their adapters afresh at every request.
// Every instance and association request and every worker pass runs under
// the provider mutex.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "AutoMutex.h"
#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "DataStore.h"
#include "FcHbaAdapter.h"
#include "Logger.h"
#include "VRKEVFilters.h"
#include "VRKPhysloc.h"

namespace VRK {

class VRK_FCHBAComputerSystem;
class VRK_FCHBAFCPort;
class VRK_FCHBAGroupSystemSpecificCollection;
class VRK_FCHBALogicalPortGroup;
class VRK_FCHBAPortController;

class VRKFCHBAProvider : public CollectionProvider {
public:
    VRKFCHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKFCHBAProvider() override;

    // Only "Included" of VRK_FCHBAFCPortGroupSystemSpecific can be changed:
    // another class is refused with 7, a path the provider does not hold
    // with 6.
    void modifyInstance(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

protected:
    // Every instance and association request holds the provider mutex; the
    // filter calls do not, so a subscription never waits for a worker pass.
    void serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
               const char* operation, const RequestBody& body) override;
    unsigned int performWork(const CmpiCpp::CmpiContext& context) override;
    // Every method but "PerformWork" delivers 1.
    void invokeOtherMethod(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    VRK_FCHBAPortController* _buildAdapterInstances(FcHbaAdapter* adapter, int number,
                                                    VRK_FCHBAComputerSystem* system);
    void _buildIdentityInstances(FcHbaAdapter* adapter, VRK_FCHBAPortController* controller, int number,
                                 VRK_FCHBAComputerSystem* system);
    VRK_FCHBALogicalPortGroup* _buildLogicalPortGroup(FcHbaAdapter* adapter, VRK_FCHBAComputerSystem* system);
    VRK_FCHBAFCPort* _buildPortInstances(FcHbaAdapter* adapter, unsigned int portIndex, int number,
                                         VRK_FCHBAComputerSystem* system, VRK_FCHBAPortController* controller,
                                         VRK_FCHBALogicalPortGroup* group,
                                         VRK_FCHBAGroupSystemSpecificCollection* collection);
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& context);

    // What the provider holds goes in the reverse of this order, also when
    // the constructor fails: the adapters first (the data library releases
    // the HBA library with the last one), the filter, the data store, the
    // location service's references, the event-filter handle's reference,
    // the provider mutex; the instances go after them all, with the
    // collection.
    PosixMutex _mutex;
    std::optional<EVFiltersGuard> _evFilters;
    std::optional<PhyslocGuard> _physloc;
    std::unique_ptr<DataStore> _dataStore;
    std::vector<bool> _evFilter;
    std::vector<std::unique_ptr<FcHbaAdapter>> _adapters;
    bool _heartBeatEnabled = false;
};

}  // namespace VRK
