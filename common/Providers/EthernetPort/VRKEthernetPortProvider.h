// The Ethernet provider: per adapter its port controller, package, location
// and driver and firmware identities; per port the port, its LAN and IP
// endpoints and statistics; one collection of all ports with each port's
// writable "Included" flag.  The instances are made on the first request
// (two up-calls to root/cimv2 fill the data library's address and MTU lists
// first) and again when the worker sees a NIC added or removed.
//
// Locking: the provider mutex is held around every request, the lazy start,
// the modification and the worker's refresh and status work; the worker
// queues its events and sends them (and posts the status) after releasing
// it, because a sender's up-call can come back into this provider.  A pass
// mutex lets one worker pass run at a time.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "AutoMutex.h"
#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "DataStore.h"
#include "EthernetAdapterDataObject.h"
#include "EthernetMRA.h"
#include "Logger.h"
#include "VRKEVFilters.h"
#include "VRKPhysloc.h"

namespace VRK {

class VRK_EthernetCollection;
class VRK_EthernetPort;
struct EthernetEvent;

class VRKEthernetPortProvider : public CollectionProvider {
public:
    VRKEthernetPortProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKEthernetPortProvider() override;

    // Only "Included" of VRK_EthernetMemberOfCollection can be changed:
    // another class is refused with 7, a path the provider does not hold
    // with 6.  Starts the provider first.
    void modifyInstance(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

protected:
    // Every instance and association request holds the provider mutex and
    // starts the provider first.
    void serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
               const char* operation, const RequestBody& body) override;
    unsigned int performWork(const CmpiCpp::CmpiContext& context) override;
    // Every method but "PerformWork" delivers 1 (after the start).
    void invokeOtherMethod(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;
    // Hands one new instance to the collection (the factory's only way in).
    virtual void addInstance(CmpiManagedInstance* instance);

private:
    void _lazyStart(const CmpiCpp::CmpiContext& context);
    void _doUpcalls_for_ipData(const CmpiCpp::CmpiContext& context, Logger& logger);
    void _doUpcalls_for_pciData(const CmpiCpp::CmpiContext& context, Logger& logger);
    void _cmpiManagedInstanceFactory();
    // The path of the adapter's location, made unless an earlier adapter of
    // the run has one of the same key.
    CmpiCpp::CmpiObjectPath _buildLocation(const EthernetAdapterDataObject& adapter);
    void _buildPort(const EthernetPort& record, const EthernetAdapterDataObject& adapter,
                    const CmpiCpp::CmpiObjectPath& controller, const CmpiCpp::CmpiObjectPath& system);
    void _buildAddressGroup(bool isIPv4, int index, const EthernetPort& record,
                            const CmpiCpp::CmpiObjectPath& system);
    void _buildCollection(const CmpiCpp::CmpiObjectPath& system);
    // resetStatus, then every instance folded into the collection's status.
    void _recompute(VRK_EthernetCollection* collection, bool policyChange);
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& context);
    void _processIndications(std::vector<EthernetEvent>& events);

    // What the provider holds goes in the reverse of this order, also when
    // the constructor fails: the instances first (_instancesGuard, declared
    // last: they read the data library's records), the filter, the data
    // store, the data library, the location service's references, the
    // event-filter handle's reference, the provider mutex.
    PosixMutex _mutex;
    std::optional<EVFiltersGuard> _evFilters;
    std::optional<PhyslocGuard> _physloc;
    // Null until the first start; replaced by every start.
    std::unique_ptr<EthernetMRA> _ethMRA;
    std::unique_ptr<DataStore> _dataStore;
    std::vector<bool> _evFilter;
    bool _heartBeatEnabled = false;
    std::mutex _passMutex;

    // The factory's numbers and lists during one run.
    int _adapterNumber = 1;
    int _portNumber = 1;
    uint16_t _lanNumber = 1;
    uint16_t _ipNumber = 1;
    std::vector<VRK_EthernetPort*> _ports;
    std::vector<std::string> _linkedPciDevices;
    std::vector<std::pair<std::string, int>> _locations;  // path text, adapter number

    InstancesGuard _instancesGuard{_collection};
};

}  // namespace VRK
