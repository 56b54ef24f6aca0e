/*
 * Publishes one redundancy set and turns changes of its state into events. The constructor picks
 * the starting state, manageDynamic() compares each new reading with the stored one, sends what
 * the change calls for and then stores it, and getInstance() reports the stored state. The stored
 * state is therefore both the published value and the baseline for the next comparison. The
 * booted-without-redundancy flag is set in the constructor alone and can only be cleared later.
 */
#include "VRK_FanRedundancySet.h"

#include "CimArrays.h"
#include "FanData.h"
#include "LocalPath.h"
#include "VRK_FanIndication.h"

namespace VRK {

namespace {
const std::string className("VRK_FanRedundancySet");

// Turns the stored state into the published code; a state outside the four known ones becomes 0.
unsigned short redundancyStatusOf(int state) {
    switch (state) {
        case FAN_REDUNDANCY_FULL:
            return 2;
        case FAN_REDUNDANCY_REDUCED:
            return 3;
        case FAN_REDUNDANCY_LOST:
            return 4;
        case FAN_REDUNDANCY_FAILED:
            return 5;
        default:
            return 0;
    }
}
}  // namespace

VRK_FanRedundancySet::VRK_FanRedundancySet(Logger& logger, const std::string& nameSpace, int index,
                                           FanMRARedundancyDataObject& data)
    : _namespace(nameSpace), _logger(logger), _index(index), _redundancyData(data) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    fanRedundancyStateEnum state = static_cast<fanRedundancyStateEnum>(0);
    // LOST is the one state taken over at the start. Any other reading leaves the default FULL, so
    // a set that starts as REDUCED looks like a change from FULL in the first pass and sends event
    // 5.
    if (_redundancyData.getFanRedundancyState(state) == 0 && state == FAN_REDUNDANCY_LOST) {
        _bootedNonRedundant = true;
        _redundancyState = FAN_REDUNDANCY_LOST;
    }
}

VRK_FanRedundancySet::~VRK_FanRedundancySet() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_FanRedundancySet::getClassName() { return CmpiCpp::CmpiName(className); }

// The number goes into the InstanceID and the caption. It is read at each call, so the path moves
// from the index to the group id once that id can be read.
int VRK_FanRedundancySet::_number() {
    int group = 0;
    return _redundancyData.getFanRedundancyGroupId(group) == 0 ? group : _index;
}

CmpiCpp::CmpiObjectPath VRK_FanRedundancySet::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    path.addKey("InstanceID", fan::uniqueID(className, _number()));
    return path;
}

CmpiCpp::CmpiInstance VRK_FanRedundancySet::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const int number = _number();
    const std::string caption = "Cooling Redundancy Set " + std::to_string(number);
    instance.addProperty("InstanceID", fan::uniqueID(className, number));
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Description",
                         caption + " is a collection of fault tolerant fans that provide redundant cooling.");
    int count = 0;
    // Each limit is left out of the instance when its read fails, so the earlier value in count is
    // not published under the wrong name.
    if (_redundancyData.getFanMinRequiredForRedundancyToRun(count) == 0)
        instance.addProperty("MinNumberNeeded", static_cast<unsigned int>(count));
    if (_redundancyData.getFanMaxSupportedForRedundancy(count) == 0)
        instance.addProperty("MaxNumberSupported", static_cast<unsigned int>(count));
    instance.addProperty("LoadBalanceAlgorithm", static_cast<unsigned short>(0));
    instance.addProperty("TypeOfSet", uint16Array(broker, {3}));
    instance.addProperty("RedundancyStatus", redundancyStatusOf(_redundancyState));
    return instance;
}

void VRK_FanRedundancySet::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context) {
    _logger.info("manageDynamic()");
    fanRedundancyStateEnum read = static_cast<fanRedundancyStateEnum>(0);
    // A failed read ends the pass before anything is stored, so the next good reading is still
    // compared with the last known state.
    if (_redundancyData.getFanRedundancyState(read) != 0) return;
    const int old = _redundancyState;
    const int now = read;
    _logger.info("old status %d", old);
    _logger.info("new status %d", now);
    _logger.info("_bootedNonRedundant start %d", _bootedNonRedundant ? 1 : 0);
    // The flag survives only while LOST follows LOST. It falls when the set leaves LOST, and also
    // when LOST is reached from another state, since that loss happened after the start.
    if (now != FAN_REDUNDANCY_LOST) {
        _logger.info("setting bootedNonRedundant to false, no longer non-red");
        _bootedNonRedundant = false;
    } else if (now != old) {
        _logger.info("setting bootedNonRedundant to false, changed to non-redun");
        _bootedNonRedundant = false;
    }
    if (now != old) {
        _logger.info("Creating FanIndication object");
        VRK_FanIndication sender(_logger, _namespace);
        _logger.info("Done creating FanIndication object");
        std::string element;
        // One change can send two events, so the path text is built at the first send and reused
        // for the second.
        auto send = [&](const char* line, int event) {
            _logger.info("%s", line);
            if (element.empty()) element = getPath().str();
            sender.sendIndication(event, _index, FAN_TYPE_CHASSIS, true, element, context);
        };
        // LOST to FULL sends 8; LOST to REDUCED sends 8 and then 5. A move between LOST and FAILED
        // restores nothing, so it sends just 6 or 10 for the new state.
        if (old == FAN_REDUNDANCY_LOST && now != FAN_REDUNDANCY_FAILED && indicationsEnabled)
            send("Send fan redundancy restored indication.", 8);
        if (old == FAN_REDUNDANCY_FAILED && now != FAN_REDUNDANCY_LOST && indicationsEnabled)
            send("Send fan redundancy restored indication.", 8);
        if (now == FAN_REDUNDANCY_REDUCED && indicationsEnabled)
            send("Send fan redundancy reduced indication.", 5);
        if (now == FAN_REDUNDANCY_LOST && indicationsEnabled) send("Send fan redundancy lost indication.", 6);
        if (now == FAN_REDUNDANCY_FAILED) {
            _logger.info("send redundancy set failed indication");
            if (indicationsEnabled) send("Send fan redundancy set failed indication.", 10);
        }
    }
    _logger.info("_bootedNonRedundant end %d", _bootedNonRedundant ? 1 : 0);
    // Stored even when indications are off, so a change from that time is not sent after they are
    // turned on.
    _redundancyState = now;
}

}  // namespace VRK
