/*
 * Publishes a power redundancy group and turns changes of its state into events. manageDynamic
 * compares a fresh reading with the stored state, sends events through a short-lived
 * VRK_PowerSupplyIndication, and then stores the new state. getInstance publishes that stored
 * state, not a fresh reading. The state and flags are atomic, so they can be read while a pass
 * runs. The member supplies serve only isIncluded and are not owned, so they must outlive the
 * calls to it.
 */
#include "VRK_PowerRedundancySet.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRK_PowerSupply.h"
#include "VRK_PowerSupplyIndication.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerRedundancySet");
}

VRK_PowerRedundancySet::VRK_PowerRedundancySet(Logger& logger, const std::string& nameSpace, int index,
                                               const PowerSupplyMRARedundancyDataObject& data)
    : _nameSpace(nameSpace), _logger(logger), _index(index) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _redundancyData = data;
    powerSupplyRedundancyStateEnum state = PS_REDUNDANCY_FULL;
    // Only LOST is taken over at construction, so that the first pass sees LOST after LOST and
    // sends no event for it. A group that starts REDUCED or FAILED keeps the FULL default, so its
    // first pass counts as a change and sends the event.
    if (_redundancyData.getPowerSupplyRedundancyState(state) == 0 && state == PS_REDUNDANCY_LOST) {
        _bootedNonRedundant = true;
        _redundancyState = PS_REDUNDANCY_LOST;
    }
}

VRK_PowerRedundancySet::~VRK_PowerRedundancySet() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PowerRedundancySet::getClassName() { return CmpiCpp::CmpiName(className); }

int VRK_PowerRedundancySet::groupId(int& id) const {
    return _redundancyData.getPowerSupplyRedundancyGroupId(id);
}

// The group id, or the index when the id cannot be read. Path and instance both use it, so their
// InstanceID values have the same form: id 2 gives "QZX:VRK_PowerRedundancySet:2".
int VRK_PowerRedundancySet::_number() const {
    int id = 0;
    return groupId(id) == 0 ? id : _index;
}

CmpiCpp::CmpiObjectPath VRK_PowerRedundancySet::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", "QZX:" + className + ":" + std::to_string(_number()));
    return path;
}

CmpiCpp::CmpiInstance VRK_PowerRedundancySet::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string number = std::to_string(_number());
    const std::string caption = "Power Redundancy Set " + number;
    instance.addProperty("InstanceID", "QZX:" + className + ":" + number);
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty(
        "Description",
        caption + " is a collection of fault tolerant power supplies that provide redundant power.");
    int count = 0;
    if (_redundancyData.getPowerSupplyMinRequiredForRedundancyToRun(count) == 0)
        instance.addProperty("MinNumberNeeded", static_cast<unsigned int>(count));
    if (_redundancyData.getPowerSupplyMaxSupportedForRedundancy(count) == 0)
        instance.addProperty("MaxNumberSupported", static_cast<unsigned int>(count));
    instance.addProperty("LoadBalanceAlgorithm", static_cast<unsigned short>(0));
    instance.addProperty("TypeOfSet", uint16Array(broker, {3}));
    // Loaded once, so the range test and the sum see the same value even if the worker stores
    // another in between. States 1 to 4 are published as 2 to 5 and anything else as 0: state 3
    // gives 4, state 7 gives 0.
    const int state = _redundancyState;
    const unsigned short status = state >= 1 && state <= 4 ? static_cast<unsigned short>(state + 1) : 0;
    instance.addProperty("RedundancyStatus", status);
    return instance;
}

void VRK_PowerRedundancySet::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context) {
    _logger.info("manageDynamic()");
    powerSupplyRedundancyStateEnum read = PS_REDUNDANCY_FULL;
    // An unreadable state leaves the stored state and the flag alone, so the next good reading is
    // compared with the last one that was read.
    if (_redundancyData.getPowerSupplyRedundancyState(read) != 0) return;
    const int old = _redundancyState;
    const int now = read;
    _logger.info("old status %d", old);
    _logger.info("new status %d", now);
    _logger.info("start %d", _bootedNonRedundant ? 1 : 0);
    // The flag stays true only while LOST is read after LOST.
    if (now != PS_REDUNDANCY_LOST) {
        _logger.info("setting bootedNonRedundant to false, no longer non-red");
        _bootedNonRedundant = false;
    } else if (old != now) {
        _logger.info("setting bootedNonRedundant to false, changed to non-redun");
        _bootedNonRedundant = false;
    }
    if (old != now) {
        _logger.info("Creating PowerSupplyIndication object");
        VRK_PowerSupplyIndication sender(_logger, _nameSpace);
        _logger.info("Done creating PowerSupplyIndication object");
        const std::string element = getPath().str();
        auto send = [&](const char* line, int event) {
            _logger.info("%s", line);
            // The null supply means that the event carries no serial or part number.
            sender.sendIndication(event, _index, element, context, nullptr);
        };
        // The tests are not exclusive. LOST to REDUCED sends 8 and then 5, LOST to FULL sends 8
        // alone, and LOST to FAILED sends only 21. REDUCED to FULL sends nothing.
        if (old == PS_REDUNDANCY_LOST && now != PS_REDUNDANCY_FAILED && indicationsEnabled)
            send("Send power redundancy restored indication.", 8);
        if (now == PS_REDUNDANCY_REDUCED && indicationsEnabled)
            send("Send power redundancy reduced indication.", 5);
        if (now == PS_REDUNDANCY_LOST && indicationsEnabled)
            send("Send power redundancy lost indication.", 6);
        if (now == PS_REDUNDANCY_FAILED) {
            _logger.info("send redundancy failed indication");
            if (indicationsEnabled) send("Send power redundancy set failed indication.", 21);
        }
    }
    _logger.info("bootedNonRedundant end %d", _bootedNonRedundant ? 1 : 0);
    // Stored after the events, so getRedundancyState gives the former state until sending is done.
    _redundancyState = now;
}

bool VRK_PowerRedundancySet::isIncluded() const {
    // Stays true for a group with no members or with every member OK. A single included member
    // that is not OK settles the answer as true, even if an excluded one before it had set false;
    // hence the break there and none after the false.
    bool included = true;
    for (VRK_PowerSupply* supply : _members) {
        if (supply->status() == PS_STATUS_OK) continue;
        _logger.info("powerSupply is Failed...");
        if (supply->included()) {
            _logger.info("One failed powerSupply _included is true!");
            included = true;
            break;
        }
        included = false;
    }
    _logger.info("Returning included = %d", included ? 1 : 0);
    return included;
}

}  // namespace VRK
