// The power-supply provider: per power supply its module, location, slot,
// logical supply and power meter; per redundancy group a redundancy set;
// the power collection with its consolidated status and the supplies'
// "Included" flags (data store "VRKPowerSupply" and the ROM inclusion
// flags); the power controller's firmware.  The instances are made once,
// in the constructor; "PerformWork" re-reads every element, hides absent
// ones and shows returning ones, refolds the collection's status, sends
// the events and posts the collection's status to the base server.  The
// worker and a client's change of "Included" run under the provider's
// mutex, one at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AutoMutex.h"
#include "CollectionProvider.h"
#include "DataStore.h"
#include "Logger.h"
#include "PowerSupplyMRA.h"
#include "VRKEVFilters.h"

namespace VRK {

class VRK_PowerCollection;

class VRKPowerSupplyProvider : public CollectionProvider {
public:
    VRKPowerSupplyProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKPowerSupplyProvider() override;

    // Only "Included" of VRK_MemberOfPowerCollection and
    // VRK_MemberOfPowerRedundancy can be changed.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

protected:
    unsigned int performWork(const CmpiCpp::CmpiContext& ctx) override;
    // Every method but "PerformWork" returns 1 and runs nothing.
    void invokeOtherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    void _firmwareFactory(const CmpiCpp::CmpiObjectPath& computerSystem);
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    VRK_PowerCollection* _firstCollection() const;

    // What the provider holds goes in the reverse of this order, also when
    // the constructor fails: the filter, the data store, the data library's
    // three lists (the supplies', the subsystem's, the groups'), the
    // event-filter handle's reference, the provider mutex (which serialises
    // worker passes and modifications); the instances, which hold copies of
    // the lists' records, go after them all, with the collection.
    PosixMutex _mutex;
    std::optional<EVFiltersGuard> _evFilters;
    std::unique_ptr<PowerSupplyRedundancyMRA> _powerSupplyRedundancyMRA;
    std::unique_ptr<PowerSupplySubsystemMRA> _powerSupplySubsystemMRA;
    std::unique_ptr<PowerSupplyMRA> _powerSupplyMRA;
    std::unique_ptr<DataStore> _dataStore;
    std::vector<bool> _psEVFilter;
    bool _heartbeatEnabled = false;
    std::string _productName;
};

}  // namespace VRK
