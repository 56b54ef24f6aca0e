/*
 * Presents one fan as a device instance and turns changes of its status into events. manageDynamic
 * alone writes the stored status, the time stamp and the flags: it compares the new reading with
 * the old, sends what fits, then stores. getInstance renders that stored status but asks the data
 * object for the speeds on each request. The cooling collection reads the status and the
 * failed-before-removal flag after the pass.
 */
#include "VRK_Fan.h"

#include <cstdint>
#include <optional>

#include "CimArrays.h"
#include "FanData.h"
#include "LocalPath.h"
#include "SystemInfo.h"
#include "TruncatedNumber.h"
#include "VRK_FanIndication.h"

namespace VRK {

namespace {
const std::string className("VRK_Fan");
}

// Keeps its own copy of the record, as the factory refills `data` for the next fan. The group is
// read into a local first, so a failed read cannot leave a stray value in `groupId`.
VRK_Fan::VRK_Fan(Logger& logger, const std::string& nameSpace, int fanNumber, FanMRADataObject& data,
                 int& groupId)
    : _nameSpace(nameSpace), _logger(logger), _fanNumber(fanNumber), _data(data) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    groupId = -1;
    int group = -1;
    if (_data.getFanRedundancyGroupId(group) == 0) groupId = group;
}

VRK_Fan::~VRK_Fan() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_Fan::getClassName() { return CmpiCpp::CmpiName(className); }

// Gives 0 where the constructor reports -1; the collection takes both as "outside any group" by
// testing for values up to 0.
int VRK_Fan::getRedundancyGroupId() {
    int group = 0;
    return _data.getFanRedundancyGroupId(group) == 0 ? group : 0;
}

CmpiCpp::CmpiObjectPath VRK_Fan::getPath() { return fan::devicePath(_nameSpace, className, _fanNumber); }

CmpiCpp::CmpiInstance VRK_Fan::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string display = fan::displayText(_data);
    const fan::StatusText text = fan::statusText(_status);
    const fan::CoolingTarget target = fan::coolingTargetOf(_data);
    fan::addDeviceKeys(instance, className, _fanNumber);
    for (const char* name : {"Name", "Caption", "ElementName"}) instance.addProperty(name, display);
    instance.addProperty("ActiveCooling", true);
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    instance.addProperty("FanType", target.fanType);
    instance.addProperty("HealthState", text.health);
    instance.addProperty("Status", text.status);
    instance.addProperty("OperationalStatus", uint16Array(broker, {text.operational}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {text.description}));
    instance.addProperty("Description", display + " provides cooling for " + target.text + text.description);
    // Loaded once, so that the test and the use see the same value while the worker may be
    // writing. 0 means no change has been seen yet.
    const std::time_t changed = _lastStateChange;
    instance.addProperty("TimeOfLastStateChange", changed == 0 ? CmpiCpp::makeCmpiDateTime(broker, 0ULL, true)
                                                               : CmpiCpp::makeCmpiDateTime(broker, changed));
    bool variable = false;
    if (_data.fanSupportsVariableSpeed(variable) == 0) instance.addProperty("VariableSpeed", variable);
    int rpm = 0;
    if (_data.getFanSpeed(rpm) == 0) {
        if (std::optional<unsigned long long> speed = truncatedTo<unsigned long long>(rpm)) {
            instance.addProperty("DesiredSpeed", *speed);
            instance.addProperty("CurrentSpeed", *speed);
            instance.addProperty("CurrentSpeedUnits", static_cast<unsigned short>(0));
        }
    }
    // The percentage goes last: with both readings, CurrentSpeed is the
    // percentage while DesiredSpeed keeps the revolutions per minute.
    float percent = 0;
    // With 4200 revolutions and 35 percent the instance ends with DesiredSpeed 4200, CurrentSpeed
    // 35 and unit 1; with no percentage, CurrentSpeed stays 4200 with unit 0.
    if (_data.getFanPercentSpeed(percent) == 0) {
        if (std::optional<unsigned long long> speed = truncatedTo<unsigned long long>(percent)) {
            instance.addProperty("CurrentSpeed", *speed);
            instance.addProperty("CurrentSpeedUnits", static_cast<unsigned short>(1));
        }
    }
    return instance;
}

void VRK_Fan::manageDynamic(bool& visible, bool indicationsEnabled, const CmpiCpp::CmpiContext& context) {
    _logger.info("manageDynamic()");
    // The fan counts as present until a reading says "removed", so a failed read shows it,
    // whatever the caller passed in.
    visible = true;
    // A library may fail without writing: the read then leaves "unknown".
    fanStatusEnum read = static_cast<fanStatusEnum>(0);
    if (_data.getFanStatus(read) != 0) {
        // Until a first read succeeds, the status follows the failed one; later failures keep the
        // last known status. _firstPoll stays set, so the first-pass rule for removals waits for
        // the first good reading.
        if (_firstPoll) _status = read;
        return;
    }
    const int old = _status;
    const int now = read;
    _logger.info("old status: %d", old);
    _logger.info("new status: %d", now);
    // Remembers that a fan was pulled while failed. Failed, removed, removed keeps the flag set,
    // since the second removed pass leaves it alone; any other status clears it.
    if (now == FAN_STATUS_REMOVED) {
        visible = false;
        if (old == FAN_STATUS_FAILED) _failedBeforeRemoval = true;
    } else {
        _failedBeforeRemoval = false;
    }
    if (now != old) {
        _logger.info("Creating FanIndication object");
        VRK_FanIndication sender(_logger, _nameSpace);
        _logger.info("Done creating FanIndication object");
        std::string element;  // the text of the fan's path, made once when needed
        auto send = [&](const char* line, int event) {
            // Only the sending is skipped: the change is still stored and stamped below, so it is
            // not sent later when indications are turned on.
            if (!indicationsEnabled) return;
            _logger.info("%s", line);
            if (element.empty()) element = getPath().str();
            fanTypeEnum type = FAN_TYPE_CHASSIS;
            // Set again after a failure, in case the failed call wrote to it.
            if (_data.getFanType(type) != 0) type = FAN_TYPE_CHASSIS;
            int group = 0;
            const bool redundant = _data.getFanRedundancyGroupId(group) == 0;
            sender.sendIndication(event, _fanNumber, static_cast<unsigned short>(type), redundant, element,
                                  context);
        };
        // One change can raise two events: removed to failed sends 2 and 3, while removed to OK
        // sends only 2, not a repair. A fan already missing at the first good reading is hidden
        // and stamped without a removal event.
        if (!_firstPoll && now == FAN_STATUS_REMOVED) send("Send fan removed indication", 1);
        if (old == FAN_STATUS_REMOVED) send("Send fan inserted indication", 2);
        if (now == FAN_STATUS_FAILED) send("Send fan failed indication", 3);
        if (now == FAN_STATUS_DEGRADED) send("Send fan degraded indication", 9);
        if (now == FAN_STATUS_OK && old != FAN_STATUS_REMOVED) send("Send fan repaired indication", 4);
        _status = now;
        _lastStateChange = sys::now();
    }
    // Reached only after a successful read, with or without a change.
    _firstPoll = false;
}

}  // namespace VRK
