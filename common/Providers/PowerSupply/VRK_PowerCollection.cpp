/*
 * Folds the states of supplies and redundancy sets into one status code and turns that code into
 * the text and number that clients read. Each fold starts at Well and passes a running code
 * through the steps, which can raise it but not lower it. Supplies outside a group count by their
 * own state, while grouped ones add at most Degraded and leave Failed to their set. The stored
 * "Included" flags must be loaded before the first fold step, because that step closes the loading
 * for good.
 */
#include "VRK_PowerCollection.h"

#include "CimArrays.h"
#include "InstancesOf.h"
#include "LocalPath.h"
#include "PowerSupplyMRA.h"
#include "VRK_PowerRedundancySet.h"
#include "VRK_PowerSupply.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerCollection");

// Lifts Well to Degraded and leaves a worse code alone: 0 becomes 2, while 3 stays 3.
int degraded(int running) {
    return running == VRK_PowerCollection::Well ? VRK_PowerCollection::Degraded : running;
}

struct GroupText {
    unsigned short operational;
    const char* text;
};
GroupText groupText(int status) {
    switch (status) {
        case VRK_PowerCollection::Well:
            return {2, "Power supplies are operating properly"};
        case VRK_PowerCollection::Degraded:
            return {3, "Power supplies are degraded"};
        case VRK_PowerCollection::Failed:
            return {6, "Power supplies have failed"};
        default:
            return {0, "Unknown status for power supplies"};
    }
}
}  // namespace

VRK_PowerCollection::VRK_PowerCollection(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_PowerCollection::~VRK_PowerCollection() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PowerCollection::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_PowerCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", "QZX:" + className + ":" + std::to_string(_instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_PowerCollection::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    // The status is read once, so the number and both texts below agree even if a fold stores a
    // new code meanwhile.
    const GroupText text = groupText(_status);
    // Must stay the same string as the key built in getPath, here "QZX:VRK_PowerCollection:1".
    instance.addProperty("InstanceID", "QZX:" + className + ":" + std::to_string(_instanceNumber));
    instance.addProperty("Caption", "Power Collection");
    instance.addProperty("ElementName", "Power Collection");
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, {text.operational}));
    instance.addProperty("GroupStatusDescriptions", stringArray(broker, {text.text}));
    instance.addProperty(
        "Description",
        std::string("This is a collection of all devices including power supplies that provide power.") +
            text.text);
    return instance;
}

// For a supply outside any group: losing its AC input weighs as much as a failure, and an absent
// or unlisted state leaves the running code as it was.
int VRK_PowerCollection::worstPower(int running, int supplyStatus) {
    switch (supplyStatus) {
        case PS_STATUS_DEGRADED:
            return degraded(running);
        case PS_STATUS_FAILED:
        case PS_STATUS_AC_INPUT_LOST:
            return Failed;
        default:
            return running;
    }
}

// For a supply in a group: even a failure gives only Degraded, since the set's own state decides
// about Failed. From 0, a failed supply gives 2, and a set in PS_REDUNDANCY_FAILED then raises it
// to 3. An absent supply counts only if it was removed while failed.
int VRK_PowerCollection::worstPowerInSet(int running, int supplyStatus, bool removedWhileFailed) {
    switch (supplyStatus) {
        case PS_STATUS_DEGRADED:
        case PS_STATUS_FAILED:
        case PS_STATUS_AC_INPUT_LOST:
            return degraded(running);
        case PS_STATUS_ABSENT:
            return removedWhileFailed ? degraded(running) : running;
        default:
            return running;
    }
}

int VRK_PowerCollection::worstRedundancy(int running, int state, bool firstState, bool bootedNonRedundant) {
    switch (state) {
        case PS_REDUNDANCY_REDUCED:
            return degraded(running);
        case PS_REDUNDANCY_LOST:
            // Lost redundancy is no news on the set's first counted fold, nor for a server that
            // booted without it, so neither changes the code.
            if (firstState || bootedNonRedundant) return running;
            return running == Failed ? Failed : Degraded;
        case PS_REDUNDANCY_FAILED:
            return Failed;
        default:
            return running;
    }
}

int VRK_PowerCollection::foldStep(int running, CmpiManagedInstance* instance, bool policyChanged) {
    _logger.info("manageDynamic()");
    _logger.info("current collection status: %d", running);
    int next = running;
    // A null instance fails both casts, as does an instance of another class, and the running code
    // passes through.
    if (auto* supply = dynamic_cast<VRK_PowerSupply*>(instance)) {
        const int group = supply->redundancyGroup();
        const bool included = supply->included();
        _logger.info("this powerSupply->_included is: %d", included ? 1 : 0);
        // Visibility matters only outside a group; a hidden supply in a group still reaches
        // worstPowerInSet, which has a case for absent ones.
        if (supply->visible() && group <= 0) {
            if (included) next = worstPower(next, supply->status());
        } else if (group > 0 && included) {
            next = worstPowerInSet(next, supply->status(), supply->removedWhileFailed());
            _logger.info("status returned by worst power in set: %d", next);
        }
    } else if (auto* set = dynamic_cast<VRK_PowerRedundancySet*>(instance)) {
        if (set->isIncluded()) {
            _logger.info("firststate: %d", set->isFirstState() ? 1 : 0);
            _logger.info("bootedNonRedundant: %d", set->isBootedNonRedundant() ? 1 : 0);
            next = worstRedundancy(next, set->getRedundancyState(), set->isFirstState(),
                                   set->isBootedNonRedundant());
            _logger.info("redundancystate: %d", set->getRedundancyState());
            _logger.info("status returned by worst redun: %d", next);
            // Cleared only after worstRedundancy has used it. An excluded set keeps its flag, so
            // its first fold after being included again is still treated as the first.
            set->clearFirstState();
        }
    }
    if (next != running && !_firstState) _logger.info("send collection state change indication");
    if (policyChanged) {
        _logger.info("setting policy changed flag");
        _policyChanged = true;
    }
    // Cleared by the very first step, not at the end of the first fold; from then on
    // updateStatusFilter returns at once.
    _firstState = false;
    _logger.info("new collection status: %d", next);
    return next;
}

void VRK_PowerCollection::fold(CmpiManagedInstanceCollection& collection, bool policyChanged) {
    // Starting from Well rather than the stored status lets the result improve once a supply
    // recovers. With ungrouped supplies degraded, failed and well, the code runs 0, 2, 3, 3.
    int running = Well;
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(collection))
        running = foldStep(running, instance, policyChanged);
    _status = running;
}

void VRK_PowerCollection::updateStatusFilter(CmpiManagedInstanceCollection& collection, DataStore& store) {
    _logger.info("updateStatusFilter Start");
    if (!_firstState) return;
    _logger.info("firstState is True");
    // Every supply, visible or not: a supply absent at start keeps its
    // stored flag when it is inserted later.
    for (VRK_PowerSupply* supply : instancesOf<VRK_PowerSupply>(collection)) {
        _logger.info("updateStatusFilter: powerSupply found in collection...");
        const std::string key = supply->getPath().str();
        // The supply's path string is the store's key; without an entry the supply keeps the flag
        // it already has.
        if (store.exists(key)) supply->setIncluded(store.fetchBool(key));
    }
}

}  // namespace VRK
