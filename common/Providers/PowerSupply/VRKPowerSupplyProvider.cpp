/*
 * Builds the power-supply instances and associations from the data library once, in the
 * constructor, and then keeps them current. The factory makes the elements of each supply, then
 * the redundancy sets, the firmware and last the power collection, which needs the finished list
 * of members. Later, performWork refreshes the elements, carries changed visibility over to their
 * associations, folds the collection's status and sends indications, while modifyInstance changes
 * the inclusion of one membership. Both hold _mutex for their whole run because they work on the
 * same instances.
 */
#include "VRKPowerSupplyProvider.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>

#include "AssociationPatterns.h"
#include "AutoMutex.h"
#include "ComputerSystemMRA.h"
#include "DataStoreBatch.h"
#include "InclusionChange.h"
#include "PluginGlobals.h"
#include "SupplyLocation.h"
#include "SupplyMember.h"
#include "VRKEVFilters.h"
#include "VRKUtil.h"
#include "VRK_AssociatedPowerMeter.h"
#include "VRK_HostedPowerCollection.h"
#include "VRK_HostedPowerRedundancySet.h"
#include "VRK_MemberOfPowerCollection.h"
#include "VRK_MemberOfPowerRedundancy.h"
#include "VRK_PowerCollection.h"
#include "VRK_PowerControllerElementFirmwareIdentity.h"
#include "VRK_PowerControllerFirmware.h"
#include "VRK_PowerControllerInstalledFirmwareIdentity.h"
#include "VRK_PowerMeter.h"
#include "VRK_PowerRedundancySet.h"
#include "VRK_PowerSupply.h"
#include "VRK_PowerSupplyElementLocation.h"
#include "VRK_PowerSupplyInSlot.h"
#include "VRK_PowerSupplyIndication.h"
#include "VRK_PowerSupplyLocation.h"
#include "VRK_PowerSupplyModule.h"
#include "VRK_PowerSupplySlot.h"
#include "VRK_RealizesPowerSupply.h"
#include "VRK_SystemPhysicalPowerSupply.h"
#include "VRK_SystemPowerMeter.h"
#include "VRK_SystemPowerSupply.h"
#include "VRK_SystemPowerSupplySlot.h"

namespace VRK {

namespace {
const char memberOfCollection[] = "VRK_MemberOfPowerCollection";
const char memberOfRedundancy[] = "VRK_MemberOfPowerRedundancy";
// The return code that ends a walk through the data library without a logged error from
// getNextData. It also stands in for the first read when a factory returned no object, so that the
// loop is skipped.
const int endOfList = 2;

// What the supply loop keeps of each supply for the two later loops, which tie supplies to their
// redundancy set and to the collection.
struct Member {
    int groupId;
    bool visible;
    VRK_PowerSupply* supply;
};
}  // namespace

VRKPowerSupplyProvider::VRKPowerSupplyProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _heartbeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    // A failed filter setup is only logged; construction goes on and the instances are still made.
    const int rc = _evFilters.emplace().result();
    if (rc != 0) _logger.info("Init EV for filter failed with %d", rc);
    _powerSupplyMRA.reset(powerSupplyMRAFactory(_logger));
    _powerSupplySubsystemMRA.reset(powerSupplySubsystemMRAFactory(_logger));
    _powerSupplyRedundancyMRA.reset(powerSupplyRedundancyMRAFactory(_logger));
    // Must come last: the factory reads through the three data-library objects set just above.
    _cmpiManagedInstanceFactory();
}

VRKPowerSupplyProvider::~VRKPowerSupplyProvider() { _logger.info("dxtor() unloading provider"); }

void VRKPowerSupplyProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string& ns = plugin::nameSpace;
    const CmpiCpp::CmpiObjectPath computerSystem = VRKUtil::getComputerSystemPath();
    const CmpiCpp::CmpiObjectPath chassis = VRKUtil::getChassisPath();
    // Registers a new instance in _collection, sets its visibility and hands the pointer back. The
    // static_casts below rely on this being the very object just created.
    auto add = [&](CmpiManagedInstance* instance, bool visible = true) {
        _collection.createInstance(instance);
        instance->setVisible(visible);
        return instance;
    };
    bool foundAnything = false;
    std::vector<Member> members;

    PowerSupplyMRADataObject supplyData(_logger);
    int rc = _powerSupplyMRA ? _powerSupplyMRA->getFirstData(false, supplyData) : endOfList;
    if (rc != 0) _logger.error("failed to _powerSupplyMRA::getFirstData()");
    // Set before the first element is made, because locationOf reads this flag to choose between
    // text and tuple.
    power::setMk9Server(VRKUtil::isMk9Server(_logger));
    power::clearSupplies();
    for (int index = 1; rc == 0; ++index) {
        foundAnything = true;
        power::addSupply(supplyData);
        bool visible = true;
        powerSupplyStatusEnum status = PS_STATUS_OK;
        // An absent supply still gets all its elements, only invisible, so that _backgroundWorker
        // can show them later by changing visibility alone. A status that cannot be read leaves
        // the supply visible.
        if (supplyData.getPowerSupplyStatus(status) == 0 && status == PS_STATUS_ABSENT) {
            _logger.info("Factory Power Supply %d invisible", index);
            visible = false;
        }
        auto* module = static_cast<VRK_PowerSupplyModule*>(
            add(new VRK_PowerSupplyModule(_logger, ns, index, supplyData), visible));
        auto* location = static_cast<VRK_PowerSupplyLocation*>(
            add(new VRK_PowerSupplyLocation(_logger, ns, index, supplyData), visible));
        // The slot is made visible even for an absent supply, and so is its association with the
        // chassis at the end of this loop.
        auto* slot =
            static_cast<VRK_PowerSupplySlot*>(add(new VRK_PowerSupplySlot(_logger, ns, index, supplyData)));
        int groupId = -1;
        auto* supply = static_cast<VRK_PowerSupply*>(
            add(new VRK_PowerSupply(_logger, ns, index, supplyData, groupId), visible));
        members.push_back({groupId, visible, supply});

        unsigned int watts = 0;
        // The meter shows only when the supply is visible and its output power can be read; an
        // absent supply is not asked for it. The meter's two associations take the same flag.
        const bool meterVisible = visible && supplyData.getPowerSupplyTotalOutputPower(watts) == 0;
        auto* meter = static_cast<VRK_PowerMeter*>(
            add(new VRK_PowerMeter(_logger, ns, index, supplyData), meterVisible));
        add(new VRK_AssociatedPowerMeter(_logger, ns, supply, meter), meterVisible);
        add(new VRK_SystemPowerMeter(_logger, ns, meter, computerSystem), meterVisible);

        add(new VRK_RealizesPowerSupply(_logger, ns, supply, module), visible);
        add(new VRK_PowerSupplyInSlot(_logger, ns, module, slot), visible);
        add(new VRK_PowerSupplyElementLocation(_logger, ns, location, module), visible);
        add(new VRK_SystemPowerSupply(_logger, ns, supply, computerSystem), visible);
        add(new VRK_SystemPhysicalPowerSupply(_logger, ns, module, chassis), visible);
        add(new VRK_SystemPowerSupplySlot(_logger, ns, slot, chassis));

        // Any non-zero code ends the loop. After a real error the supplies found so far are kept
        // and the factory carries on with them.
        rc = _powerSupplyMRA->getNextData(false, supplyData);
        if (rc != 0 && rc != endOfList) _logger.error("failed to _powerSupplyMRA::getNextData()");
    }

    PowerSupplyMRARedundancyDataObject groupData(_logger);
    rc = _powerSupplyRedundancyMRA ? _powerSupplyRedundancyMRA->getFirstData(false, groupData) : endOfList;
    if (rc != 0) _logger.error("failed to _powerSupplyRedundancyMRA::getFirstData()");
    for (int index = 1; rc == 0; ++index) {
        foundAnything = true;
        auto* set = static_cast<VRK_PowerRedundancySet*>(
            add(new VRK_PowerRedundancySet(_logger, ns, index, groupData)));
        add(new VRK_HostedPowerRedundancySet(_logger, ns, set, computerSystem));
        int id = 0;
        // A set whose group id cannot be read stays in place, but without members.
        if (groupData.getPowerSupplyRedundancyGroupId(id) == 0) {
            for (const Member& m : members) {
                // With supplies in groups 1, 1 and 2, the set with id 1 takes the first two. An
                // invisible supply joins its set as well, through an invisible association.
                if (m.groupId != id) continue;
                add(new VRK_MemberOfPowerRedundancy(_logger, ns, m.supply, set), m.visible);
                set->addMember(m.supply);
            }
        }
        rc = _powerSupplyRedundancyMRA->getNextData(false, groupData);
        if (rc != 0 && rc != endOfList) _logger.error("failed to _powerSupplyMRARedundancy::getNextData()");
    }

    // Stands before the early return below, so the firmware instances do not depend on a supply or
    // set being found.
    _firmwareFactory(computerSystem);

    // Without any supply or redundancy set there is no power collection and no data store is
    // opened here.
    if (!foundAnything) return;
    auto* collection = static_cast<VRK_PowerCollection*>(add(new VRK_PowerCollection(_logger, ns)));
    add(new VRK_HostedPowerCollection(_logger, ns, collection, computerSystem));
    _logger.info("calling makeDataStore for powerCollection...");
    _dataStore.reset(makeDataStore(plugin::providerName));
    _logger.info("Getting EV");
    // Read before the loop below, which passes the filter to every reconcileInclusion call;
    // modifyInstance later works on the same _psEVFilter.
    readInclusionFilter(VRKEVFilters::getPSEVFilter, _psEVFilter, _logger);
    {
        // The supplies seen for the first time are stored in one write.
        DataStoreBatch batch(*_dataStore);
        for (const Member& m : members) {
            add(new VRK_MemberOfPowerCollection(_logger, ns, m.supply, collection), m.visible);
            // The supply's path text is the key of its stored flag, and filterBit names its bit in
            // the ROM inclusion flags.
            reconcileInclusion(m.supply->getPath().str(), m.supply->filterBit(), _logger, batch, _psEVFilter,
                               SupplyMember::rom);
        }
    }
    // Comes after the inner block, whose end destroys the batch, so the data store is used here
    // with no batch still open.
    collection->updateStatusFilter(_collection, *_dataStore);
}

// Makes the controller firmware and its two identity associations, or none of the three. It stops
// when the subsystem or the computer system cannot be read, and without a log line when the
// version is unreadable or empty.
void VRKPowerSupplyProvider::_firmwareFactory(const CmpiCpp::CmpiObjectPath& computerSystem) {
    const std::string& ns = plugin::nameSpace;
    PowerSupplyMRASubsystemDataObject subsystem(_logger);
    std::string version;
    if (!_powerSupplySubsystemMRA || _powerSupplySubsystemMRA->getFirstData(false, subsystem) != 0) {
        _logger.error("failed to _powerSupplySubsystemMRA::getFirstData()");
        return;
    }
    if (subsystem.getPowerControllerPICFirmwareVersion(version) != 0 || version.empty()) return;
    std::unique_ptr<ComputerSystemMRA> systems(computerSystemMRAFactory(_logger));
    ComputerSystemMRADataObject system(_logger);
    if (!systems || systems->getFirstData(false, system) != 0) {
        _logger.error("failed to CS::getFirstData()");
        return;
    }
    // An unreadable product name does not stop the firmware from being made; familyName then gets
    // an empty string.
    if (system.getSystemProductName(_productName) != 0) _productName.clear();
    _productName = VRK_PowerControllerFirmware::familyName(_productName);
    auto* firmware = new VRK_PowerControllerFirmware(_logger, ns, subsystem, _productName);
    _collection.createInstance(firmware);
    _collection.createInstance(
        new VRK_PowerControllerElementFirmwareIdentity(_logger, ns, computerSystem, firmware));
    _collection.createInstance(
        new VRK_PowerControllerInstalledFirmwareIdentity(_logger, ns, firmware, computerSystem));
}

// Returns from the first pass of the loop, or null when the factory made no collection.
VRK_PowerCollection* VRKPowerSupplyProvider::_firstCollection() const {
    for (VRK_PowerCollection* collection : instancesOf<VRK_PowerCollection>(_collection)) return collection;
    return nullptr;
}

void VRKPowerSupplyProvider::modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                            const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _logger.info("modifyInstance()");
    AutoMutex lock(_mutex);
    // A supply's membership of its redundancy set changes the collection's
    // status too: the collection counts a set by its included members.
    const bool ofRedundancy = instance.getClassName() == CmpiCpp::CmpiName(memberOfRedundancy);
    // Every class name other than the redundancy membership's is handled as a membership of the
    // collection.
    modifyMembership<SupplyMember, VRK_PowerCollection>(
        _collection, _logger, ofRedundancy ? memberOfRedundancy : memberOfCollection, path, instance,
        [&](SupplyMember& member) -> std::optional<CmpiCpp::CmpiObjectPath> {
            std::optional<CmpiCpp::CmpiObjectPath> collectionPath =
                member.modifyInstance(instance, properties, _dataStore.get(), _psEVFilter);
            // An empty result is passed on unchanged, and so is the path from a collection
            // membership. For a redundancy membership the path is replaced by the power
            // collection's, so that the last callback folds the collection and not the set.
            if (!collectionPath || !ofRedundancy) return collectionPath;
            _logger.info("ModifyInstance returns modified is true...");
            VRK_PowerCollection* collection = _firstCollection();
            if (!collection) return std::nullopt;
            _logger.info("Found powerCollection...");
            return collection->getPath();
        },
        [&](VRK_PowerCollection& collection) { collection.fold(_collection, true); });
}

void VRKPowerSupplyProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                               const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                               CmpiCpp::CmpiMethodResult& result) {
    // Each method that arrives here is answered with 1, whatever its name and arguments.
    result.deliver(1u);
}

unsigned int VRKPowerSupplyProvider::performWork(const CmpiCpp::CmpiContext& ctx) {
    return _backgroundWorker(ctx);
}

// One refresh pass, in an order that matters: elements first, then the associations that follow
// them, then the collection's fold, and last the indications and the posted status.
unsigned int VRKPowerSupplyProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    AutoMutex lock(_mutex);
    _logger.info("::_backgroundWorker");
    const bool enabled = indicationsEnabled();
    struct Changed {
        bool visible;
        CmpiManagedInstance* element;
        // The element's path, made once and only for an association that
        // holds an end of the element's class as a path.
        std::optional<CmpiCpp::CmpiObjectPath> cached;
        const CmpiCpp::CmpiObjectPath& path() {
            if (!cached) cached = element->getPath();
            return *cached;
        }
    };
    std::vector<Changed> changed;
    VRK_PowerCollection* collection = nullptr;
    bool policyChanged = false;
    // The collection's list does not change after construction: walking it
    // by index needs no lock.
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection)) {
        // Starts as the current visibility, so a difference after manageDynamic marks a change.
        // Instances of other classes clear element and are not compared.
        bool visible = instance->visible();
        bool element = true;
        if (auto* supply = dynamic_cast<VRK_PowerSupply*>(instance))
            supply->manageDynamic(visible, enabled, ctx);
        else if (auto* module = dynamic_cast<VRK_PowerSupplyModule*>(instance))
            module->manageDynamic(visible);
        else if (auto* meter = dynamic_cast<VRK_PowerMeter*>(instance))
            meter->manageDynamic(visible);
        else if (auto* location = dynamic_cast<VRK_PowerSupplyLocation*>(instance))
            location->manageDynamic(visible);
        else
            element = false;
        if (element && visible != instance->visible()) {
            instance->setVisible(visible);
            // Only recorded here; associations are updated after the walk, when all changes are
            // known.
            changed.push_back({visible, instance, std::nullopt});
        }
        if (auto* set = dynamic_cast<VRK_PowerRedundancySet*>(instance)) set->manageDynamic(enabled, ctx);
        if (auto* c = dynamic_cast<VRK_PowerCollection*>(instance); c && !collection) {
            collection = c;
            // The flag is copied before it is cleared, because the indication that depends on it
            // is sent only at the end of the pass.
            policyChanged = c->isPolicyChanged();
            c->clearPolicyChanged();
        }
    }
    // Every association that has a changed element at one of its ends takes
    // the element's visibility (the last matching change wins).  An end held
    // as an instance is looked up among the changed elements; an end held as
    // a path is compared with the changed elements of its class.
    std::unordered_map<const CmpiManagedInstance*, std::size_t> changedAt;
    // Lets an end held as a path be dismissed by its class name alone, without building the path
    // of any changed element.
    std::set<std::string> changedClasses;
    for (std::size_t k = 0; k < changed.size(); ++k) {
        changedAt[changed[k].element] = k;
        changedClasses.insert(changed[k].element->getClassName().str());
    }
    for (auto* association : instancesOf<CmpiManagedInstanceAssociation>(_collection)) {
        if (changed.empty()) break;
        auto* twoEnds = dynamic_cast<TwoEndAssociation*>(association);
        if (!twoEnds) {
            // Such an association does not expose its ends, so each changed element's path is
            // tried: a non-empty associated path means the element is one of them.
            for (Changed& c : changed)
                if (!association->getAssociatedPath(c.path()).empty()) association->setVisible(c.visible);
            continue;
        }
        // Index of the latest matching change, -1 for none. If a supply is change 0 (now visible)
        // and its meter change 1 (now invisible), the association between them takes 1 and becomes
        // invisible.
        long last = -1;
        for (const AssociationEnd* end : {&twoEnds->firstEnd(), &twoEnds->secondEnd()}) {
            if (end->instance()) {
                // Ends held as instances are matched by pointer, so no path is needed for them.
                auto found = changedAt.find(end->instance());
                if (found != changedAt.end()) last = std::max(last, static_cast<long>(found->second));
                continue;
            }
            const std::string endClass = end->className().str();
            if (!changedClasses.count(endClass)) continue;
            for (std::size_t k = 0; k < changed.size(); ++k)
                if (changed[k].element->getClassName().str() == endClass && end->path() == changed[k].path())
                    last = std::max(last, static_cast<long>(k));
        }
        // An association with no changed end keeps the visibility it had.
        if (last >= 0) association->setVisible(changed[static_cast<std::size_t>(last)].visible);
    }
    // Runs after elements and associations have their new visibility, so the fold sees the state
    // of this pass.
    if (collection) collection->fold(_collection, false);
    if (enabled) {
        _logger.info("Creating PowerSupplyIndication object");
        VRK_PowerSupplyIndication sender(_logger, plugin::nameSpace);
        _logger.info("Done creating PowerSupplyIndication object");
        // Sent on every pass while heartbeats are enabled, a setting read once in the constructor.
        if (_heartbeatEnabled) sender.sendIndication(100, 0, "", ctx, nullptr);
        if (collection && policyChanged)
            sender.sendIndication(201, 0, collection->getPath().str(), ctx, nullptr);
    }
    // Status is posted on each pass, with or without indications, and after the fold so that
    // getInstance is called on the updated collection.
    for (VRK_PowerCollection* c : instancesOf<VRK_PowerCollection>(_collection))
        VRKUtil::postStatus(_logger, ctx, c->getInstance());
    return 0;
}

}  // namespace VRK
