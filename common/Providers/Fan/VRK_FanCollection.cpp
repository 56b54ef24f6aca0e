/*
 * Folds the elements' states into one severity and renders the published one as the collection's
 * instance. Within a pass the fold only raises the value, from 0 through 2 to 3, so the order in
 * which elements arrive does not affect the result. Fans are judged by their own status and group,
 * sets by their redundancy state.
 */
#include "VRK_FanCollection.h"

#include "CimArrays.h"
#include "FanData.h"
#include "LocalPath.h"
#include "VRK_Fan.h"
#include "VRK_FanRedundancySet.h"

namespace VRK {

namespace {
const std::string className("VRK_FanCollection");
// Ordered by severity. The fold yields only these three values; textOf covers others with its
// default.
const int allRight = 0, degraded = 2, failed = 3;

struct CollectionText {
    unsigned short operational;
    const char* text;
};
CollectionText textOf(int status) {
    switch (status) {
        case allRight:
            return {2, "Fans are operating properly"};
        case degraded:
            return {3, "Fans are degraded"};
        case failed:
            return {6, "Fans have failed"};
        default:
            return {0, "Unknown status for fans"};
    }
}
}  // namespace

VRK_FanCollection::VRK_FanCollection(Logger& logger, const std::string& nameSpace)
    : _namespace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_FanCollection::~VRK_FanCollection() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_FanCollection::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_FanCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    path.addKey("InstanceID", fan::uniqueID(className, _number));
    return path;
}

CmpiCpp::CmpiInstance VRK_FanCollection::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    // The status is loaded once, so the number and the two texts agree even if the worker
    // publishes in between.
    const CollectionText text = textOf(_collectionStatus);
    instance.addProperty("InstanceID", fan::uniqueID(className, _number));
    instance.addProperty("Caption", "Cooling Collection");
    instance.addProperty("ElementName", "Cooling Collection");
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, {text.operational}));
    instance.addProperty("GroupStatusDescriptions", stringArray(broker, {text.text}));
    instance.addProperty(
        "Description",
        std::string("This is a collection of all devices including fans that provide cooling. ") + text.text);
    return instance;
}

// Needed before each fold: since the fold never lowers the value, an old failure would otherwise
// stay for good.
void VRK_FanCollection::resetStatus() { _rollUp = allRight; }

void VRK_FanCollection::manageDynamic(CmpiManagedInstance* member) {
    _logger.info("manageDynamic()");
    int s = _rollUp;
    if (auto* fan = dynamic_cast<VRK_Fan*>(member)) {
        const int group = fan->getRedundancyGroupId();
        const int status = fan->getStatus();
        // Outside a group no other fan makes up for the loss, so a failed fan gives 3, where the
        // same fan in group 1 gives 2. Hidden fans do not count here.
        if (group <= 0) {
            if (fan->visible()) {
                if (status == FAN_STATUS_DEGRADED && s == allRight) s = degraded;
                if (status == FAN_STATUS_FAILED) s = failed;
            }
        } else {
            // A fan in a group can only degrade the cooling; failing it is left to the set's own
            // state.
            if ((status == FAN_STATUS_DEGRADED || status == FAN_STATUS_FAILED) && s == allRight) s = degraded;
            // Pulling a failed fan does not clear the degraded status, while pulling a working one
            // adds nothing. Visibility is not tested, as a removed fan is hidden.
            if (status == FAN_STATUS_REMOVED && s == allRight && fan->isFailedBeforeRemoval()) s = degraded;
            _logger.info("status returned by worst fan in set: %d", s);
        }
    } else if (auto* set = dynamic_cast<VRK_FanRedundancySet*>(member)) {
        switch (set->getRedundancyState()) {
            case FAN_REDUNDANCY_REDUCED:
                if (s == allRight) s = degraded;
                break;
            case FAN_REDUNDANCY_LOST:
                // Does not lower a failure found earlier in the pass.
                if (!set->isNotYetCounted() && !set->isBootedNonRedundant() && s != failed) s = degraded;
                break;
            case FAN_REDUNDANCY_FAILED:
                s = failed;
                break;
            default:
                break;
        }
        // Must follow the switch: cleared earlier, the flag could not hold back a lost redundancy
        // on the set's first pass. It is cleared in every state.
        set->clearNotYetCounted();
    }
    _rollUp = s;
}

}  // namespace VRK
