/*
 * Builds the fan elements once from the data library's two lists and brings them up to date on
 * each worker pass. The factory walks the fans first and notes each one's group, then the
 * redundancy sets, which are joined to fans already made, and ends with the collection. A pass
 * holds one mutex and keeps a fixed order: re-read the elements, bring the associations in line,
 * fold and publish the status, send the heart beat, post the collection. No element pointers are
 * kept between passes; each pass finds its elements by walking the shared list and testing types.
 */
#include "VRKFanProvider.h"

#include <vector>

#include "PluginGlobals.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"
#include "VRK_AssociatedFanSensor.h"
#include "VRK_Fan.h"
#include "VRK_FanCollection.h"
#include "VRK_FanElementLocation.h"
#include "VRK_FanInSlot.h"
#include "VRK_FanIndication.h"
#include "VRK_FanLocation.h"
#include "VRK_FanModule.h"
#include "VRK_FanRedundancySet.h"
#include "VRK_FanSlot.h"
#include "VRK_FanSpeedSensor.h"
#include "VRK_HostedFanCollection.h"
#include "VRK_HostedFanRedundancySet.h"
#include "VRK_MemberOfFanCollection.h"
#include "VRK_MemberOfFanRedundancy.h"
#include "VRK_RealizesFan.h"
#include "VRK_SystemFan.h"
#include "VRK_SystemFanSensor.h"
#include "VRK_SystemFanSlot.h"
#include "VRK_SystemPhysicalFan.h"
#include "VisibilityChanges.h"

namespace VRK {

namespace {
// The return code that ends a list without an error. It also stands in for a list object that is
// null, which skips the loop but is still logged as a failed first read.
const int endOfList = 2;

// A fan as the factory met it: its group decides its memberships.
struct Member {
    // As the VRK_Fan constructor reported it, -1 for a fan without a group.
    int groupId;
    // The visibility at creation; the membership associations made later start with the same
    // value.
    bool visible;
    // Borrowed: the element was handed to the collection before this record was made.
    VRK_Fan* fan;
};
}  // namespace

// Both list objects must exist before the factory runs, since it walks them at once. The heart
// beat setting is read only here, so a later change does not reach this provider object.
VRKFanProvider::VRKFanProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _heartbeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    _fanMRA.reset(fanMRAFactory(_logger));
    _fanRedundancyMRA.reset(fanRedundancyMRAFactory(_logger));
    _cmpiManagedInstanceFactory();
}

VRKFanProvider::~VRKFanProvider() { _logger.info("dxtor() unloading provider"); }

void VRKFanProvider::_cmpiManagedInstanceFactory() {
    const std::string& ns = plugin::nameSpace;
    FanMRADataObject fanData(_logger);
    FanMRASubsystemDataObject subsystem(_logger);
    FanMRARedundancyDataObject setData(_logger);
    _logger.info("_cmpiManagedInstanceFactory");
    int fanNumber = 0;
    int setNumber = 1;
    bool numberFailed = false;
    bool found = false;
    std::vector<Member> members;
    CmpiCpp::CmpiObjectPath chassis = VRKUtil::getChassisPath();
    const CmpiCpp::CmpiObjectPath computerSystem = VRKUtil::getComputerSystemPath();
    // Registers the new element, then sets its visibility, and returns the pointer so that
    // associations can name it as an end.
    auto add = [&](CmpiManagedInstance* instance, bool visible = true) {
        _collection.createInstance(instance);
        instance->setVisible(visible);
        return instance;
    };

    int rc = _fanMRA ? _fanMRA->getFirstData(false, fanData) : endOfList;
    if (rc != 0) _logger.error("failed to _fanMRA::getFirstData()");
    // On this platform the chassis path depends on the blade number, taken from the first fan's
    // record and used for all fans. This has to come before the loop, because getNextData refills
    // fanData.
    if (VRKPhysloc::isKorrowind()) {
        physloc_t location = BMC_physloc_NULL;
        fanData.getPhysLoc(location);
        const int blade = location.byte[4];
        _logger.info("The server is Brisko. Blade number is %d ", blade);
        chassis = VRKUtil::getChassisPath(static_cast<unsigned int>(blade));
    }
    while (rc == 0) {
        found = true;
        fanStatusEnum status = static_cast<fanStatusEnum>(0);
        // Only a successful read of "removed" hides the fan; when the status cannot be read, the
        // fan is shown.
        const bool visible = !(fanData.getFanStatus(status) == 0 && status == FAN_STATUS_REMOVED);
        int id = 0;
        // After the first unreadable ID the numbers are counted on from the last one, even if
        // later records have IDs: 1, 2, unreadable, 7 become 1, 2, 3, 4.
        if (numberFailed) {
            ++fanNumber;
        } else if (fanData.getFanID(id) == 0) {
            fanNumber = id;
        } else {
            numberFailed = true;
            ++fanNumber;
        }
        auto* module = add(new VRK_FanModule(_logger, ns, fanNumber, fanData), visible);
        auto* location = add(new VRK_FanLocation(_logger, ns, fanNumber, fanData), visible);
        // The slot and its chassis association stay visible when the fan is removed, since the
        // empty slot is still there.
        auto* slot = add(new VRK_FanSlot(_logger, ns, fanNumber, fanData));
        // Filled in by the VRK_Fan constructor, so the member record can only be made after it.
        int groupId = -1;
        auto* fan =
            static_cast<VRK_Fan*>(add(new VRK_Fan(_logger, ns, fanNumber, fanData, groupId), visible));
        members.push_back({groupId, visible, fan});
        int rpm = 0;
        float percent = 0;
        // One readable speed is enough to show the sensor. The revolutions are asked for only when
        // the percentage fails, and both values are dropped here.
        const bool sensorVisible =
            visible && (fanData.getFanPercentSpeed(percent) == 0 || fanData.getFanSpeed(rpm) == 0);
        auto* sensor = add(new VRK_FanSpeedSensor(_logger, ns, fanNumber, fanData), sensorVisible);

        // Associations come after the elements because they take both ends as pointers. Each is
        // hidden with the fan or sensor it touches.
        add(new VRK_AssociatedFanSensor(_logger, ns, fan, sensor), sensorVisible);
        add(new VRK_SystemFanSensor(_logger, ns, sensor, computerSystem), sensorVisible);
        add(new VRK_RealizesFan(_logger, ns, fan, module), visible);
        add(new VRK_FanInSlot(_logger, ns, module, slot), visible);
        add(new VRK_FanElementLocation(_logger, ns, location, module), visible);
        add(new VRK_SystemFan(_logger, ns, fan, computerSystem), visible);
        add(new VRK_SystemPhysicalFan(_logger, ns, module, chassis), visible);
        add(new VRK_SystemFanSlot(_logger, ns, slot, chassis));

        rc = _fanMRA->getNextData(false, fanData);
        // Any code but 0 ends the loop; the fans made so far are kept, and only codes other than
        // the end of the list are logged.
        if (rc != 0 && rc != endOfList) _logger.error("failed to _fanMRA::getNextData()");
    }

    rc = _fanRedundancyMRA ? _fanRedundancyMRA->getFirstData(false, setData) : endOfList;
    if (rc != 0) _logger.error("failed to _fanRedundancyMRA::getFirstData()");
    while (rc == 0) {
        found = true;
        auto* set = add(new VRK_FanRedundancySet(_logger, ns, setNumber, setData));
        add(new VRK_HostedFanRedundancySet(_logger, ns, set, computerSystem));
        int group = 0;
        // The set's number is its position in the list, while the group ID only selects members.
        // With fans in groups 1, 1 and -1, a set of group 1 gets two memberships; a set with an
        // unreadable ID gets none but still exists.
        if (setData.getFanRedundancyGroupId(group) == 0) {
            for (const Member& m : members)
                if (m.groupId == group)
                    add(new VRK_MemberOfFanRedundancy(_logger, ns, m.fan, set), m.visible);
        }
        rc = _fanRedundancyMRA->getNextData(false, setData);
        if (rc != 0 && rc != endOfList) _logger.error("failed to _fanRedundancyMRA::getNextData()");
        ++setNumber;
    }

    // Without a single fan or set there is no cooling collection, which is why the worker tests
    // its pointer before use.
    if (!found) return;
    auto* collection = add(new VRK_FanCollection(_logger, ns));
    add(new VRK_HostedFanCollection(_logger, ns, collection, computerSystem));
    for (const Member& m : members)
        add(new VRK_MemberOfFanCollection(_logger, ns, m.fan, collection), m.visible);
}

void VRKFanProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                       const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                       CmpiCpp::CmpiMethodResult& result) {
    result.deliver(1u);
}

unsigned int VRKFanProvider::performWork(const CmpiCpp::CmpiContext& ctx) { return _backgroundWorker(ctx); }

unsigned int VRKFanProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    // Held to the end of the pass, because the roll-up and the elements' first-pass flags are
    // changed in several steps.
    std::lock_guard<std::mutex> lock(_workerMutex);
    _logger.info("::_backgroundWorker");
    // Read once, so that all elements in this pass follow the same setting.
    const bool enabled = indicationsEnabled();
    VisibilityChanges changes;
    VRK_FanCollection* collection = nullptr;
    // The collection's list does not change after construction: walking it
    // by index needs no lock.
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection)) {
        // Starts from the current visibility, so an element that is not re-read below counts as
        // unchanged.
        bool visible = instance->visible();
        bool element = true;
        if (auto* fan = dynamic_cast<VRK_Fan*>(instance))
            fan->manageDynamic(visible, enabled, ctx);
        else if (auto* module = dynamic_cast<VRK_FanModule*>(instance))
            module->manageDynamic(visible);
        else if (auto* location = dynamic_cast<VRK_FanLocation*>(instance))
            location->manageDynamic(visible);
        else
            element = false;
        // Only real changes are recorded, and they are applied to the associations after the walk.
        if (element && visible != instance->visible()) {
            instance->setVisible(visible);
            changes.add(instance, visible);
        }
        // Sets are re-read in this first walk too, so that the fold below sees their current
        // state.
        if (auto* set = dynamic_cast<VRK_FanRedundancySet*>(instance)) set->manageDynamic(enabled, ctx);
        if (auto* c = dynamic_cast<VRK_FanCollection*>(instance); c && !collection) {
            c->resetStatus();
            collection = c;
        }
    }
    // Waits until the walk is over: an association has two ends, and both must have their new
    // visibility first.
    changes.applyToAssociations(_collection);
    if (collection) {
        // A second walk is needed because the fold uses the status, visibility and redundancy
        // state that the first walk has just renewed.
        for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection))
            collection->manageDynamic(instance);
        collection->publishStatus();
    }
    changes.clear();
    if (enabled && _heartbeatEnabled) {
        _logger.info("Creating FanIndication object");
        VRK_FanIndication sender(_logger, plugin::nameSpace);
        _logger.info("Done creating FanIndication object");
        // The heart beat concerns no single fan: for event 100 the number, type, group flag and
        // empty path are not used.
        sender.sendIndication(100, 0, 0, true, "", ctx);
    }
    // Comes after publishStatus, so the posted instance carries this pass's status. It is posted
    // even when nothing changed.
    for (VRK_FanCollection* c : instancesOf<VRK_FanCollection>(_collection))
        VRKUtil::postStatus(_logger, ctx, c->getInstance());
    return 0;
}

}  // namespace VRK
