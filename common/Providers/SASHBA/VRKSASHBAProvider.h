// The SAS HBA provider: per adapter its array system, controller, card,
// product, firmware, location, ports, SCSI protocol classes, driver
// identity, pools and capabilities; per logical drive its volume, setting
// and redundancy set; the one storage collection.  Everything is made once,
// in the constructor, from the adapters the SAS HBA data library finds and
// reads; the instances read their records at every request, logical drives
// by number.  Drives and boxes are made likewise, with their carrier
// identities.  Each worker pass refreshes the records, retires what the
// data library dropped, adds the drives that appeared, marks rebuilding
// drives and posts the collection's status.  Every instance and association
// request and every worker pass runs under the provider mutex.
#pragma once

#include <memory>
#include <vector>

#include "AutoMutex.h"
#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "Logger.h"
#include "SASHBAHolders.h"
#include "SasRecords.h"
#include "VRKPhysloc.h"

namespace VRK {

class VRK_SASStorageSpecificCollection;

class VRKSASHBAProvider : public CollectionProvider {
public:
    VRKSASHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKSASHBAProvider() override;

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
    void _createHbaInstances(SASHBA* holder);
    void _createLogDrvInstances(SASHBA* holder, SASLogicalDrives* logDrv);
    void _createEnclosureInstances(SASHBA* holder, SASStorageBox* box);
    void _createPhyDrvInstances(SASHBA* holder, VRK_SASPhyscialDisk* disk);
    template <class Holder>
    bool _emptyNameHeld(std::vector<std::unique_ptr<Holder>> SASHBA::*list) const;
    void _createCollectionInstances();
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& context);
    // Retires the logical drives and boxes whose records the refresh
    // dropped; true when anything was hidden.
    bool _retireGoneRecords();
    // Adds the drives that appeared and retires those that are gone,
    // whatever their role; true when anything was hidden.  A drive whose
    // creation step throws leaves nothing behind (_abandon) and is added
    // afresh by the next pass.
    bool _checkDiskHotplug();
    // Deletes the objects a failed creation step of `disk` made (the
    // collection's objects from position `first` on) and the holder.
    void _abandon(SASHBA* holder, VRK_SASPhyscialDisk* disk, std::size_t first);
    // Marks the drive that each rebuilding logical drive names.
    void _markRebuildingDrives();
    // Every status against the one compared last; an event for each change.
    void _checkSasIndications(const CmpiCpp::CmpiContext& context);
    // Hides every object of one record and forgets it in every other list
    // that names it (a drive's links are also its logical drive's and its
    // box's), so nothing is hidden twice or read once deleted.
    void _retire(std::vector<CmpiManagedInstance*>& tracked);

    // Constructs one object with the provider's logger and namespace, hands
    // it to the collection at once and, when given, records it in `tracked`.
    // An object the collection cannot take is deleted.
    template <class T, class... Args>
    T* _add(std::vector<CmpiManagedInstance*>* tracked, Args&&... args);

    // The data library's records, freed with the adapters' handles
    // (FreeSasList) when the root goes.
    struct Records : SasData {
        Records() : SasData{} {}
        ~Records();
        Records(const Records&) = delete;
        Records& operator=(const Records&) = delete;
        using SasData::operator=;
    };

    // What the provider holds goes in the reverse of this order, also when
    // the constructor fails: the instances first (_instancesGuard, declared
    // last: they read the records), the holders, the records with the
    // adapters' handles, the location service's references, the provider
    // mutex.
    PosixMutex _mutex;
    PhyslocGuard _physloc{VRKPhysloc::PHYSLOC_ALL};
    Records _root;
    // The adapters' holders in list order.
    std::vector<std::unique_ptr<SASHBA>> _hbas;
    // Held by the collection.
    VRK_SASStorageSpecificCollection* _storageCollection = nullptr;
    InstancesGuard _instancesGuard{_collection};
};

}  // namespace VRK
