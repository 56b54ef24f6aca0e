/*
 * Publishes one power supply and turns changes of its status into events. manageDynamic reads the
 * status, compares it with the stored one, sends the events, and stores the new status with its
 * time for getInstance to publish. Type, extended status, location and output power are instead
 * read during getInstance, so an instance can pair the status of the last pass with newer
 * readings. Events receive this object, from which the sender takes the serial and part numbers.
 */
#include "VRK_PowerSupply.h"

#include "CimArrays.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "SupplyLocation.h"
#include "SupplyStatus.h"
#include "SystemInfo.h"
#include "VRK_PowerSupplyIndication.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerSupply");
}

VRK_PowerSupply::VRK_PowerSupply(Logger& logger, const std::string& nameSpace, int index,
                                 const PowerSupplyMRADataObject& data, int& groupId)
    : _nameSpace(nameSpace), _logger(logger), _index(index) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    // Set before the read, so the caller gets -1 whenever the group cannot be read.
    // redundancyGroup() reports the same failure as 0.
    groupId = -1;
    _data = data;
    int group = -1;
    if (_data.getPowerSupplyRedundancyGroupId(group) == 0) groupId = group;
    // Cleared on failure, so the getters return empty text and not whatever the failed call left
    // behind. Both strings are written only in this constructor, which is why they can be read
    // from other threads without being atomic.
    if (_data.getPowerSupplySerialNumber(_serialNumber) != 0) _serialNumber.clear();
    if (_data.getPowerSupplyPartNumber(_partNumber) != 0) _partNumber.clear();
}

VRK_PowerSupply::~VRK_PowerSupply() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PowerSupply::getClassName() { return CmpiCpp::CmpiName(className); }

int VRK_PowerSupply::redundancyGroup() const {
    int group = 0;
    return _data.getPowerSupplyRedundancyGroupId(group) == 0 ? group : 0;
}

CmpiCpp::CmpiObjectPath VRK_PowerSupply::getPath() {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className, host);
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", power::locationOf(_data).identifier(className, _index));
    return path;
}

CmpiCpp::CmpiInstance VRK_PowerSupply::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const power::SupplyLocation where = power::locationOf(_data);
    const std::string name = power::nameAt(_data, where);
    // Loaded once, so health, status and both texts describe the same status even if the worker
    // stores a new one meanwhile.
    const int status = _status;
    const power::StatusText text = power::statusText(status);
    powerSupplyExtendedStatusEnum extended = PS_EXT_NONE;
    if (_data.getPowerSupplyExtendedStatus(extended) != 0) extended = PS_EXT_NONE;
    const power::ExtendedText more = power::extendedText(extended, status);

    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("DeviceID", where.identifier(className, _index));
    for (const char* property : {"Name", "Caption", "ElementName"}) instance.addProperty(property, name);
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    powerSupplyTypeEnum type = PS_TYPE_CHASSIS;
    unsigned short supplyType = 0;
    // The chassis type is published as 11, type 2 as 29, and any other or unreadable type as 0.
    if (_data.getPowerSupplyType(type) == 0) supplyType = type == PS_TYPE_CHASSIS ? 11 : type == 2 ? 29 : 0;
    instance.addProperty("PowerSupplyType", supplyType);
    instance.addProperty("HealthState", text.health);
    instance.addProperty("Status", text.status);
    // This array and StatusDescriptions run in parallel: the first entry is the main status, the
    // second the extended one. A change to one array's order or length must be made in the other
    // too.
    instance.addProperty("OperationalStatus", uint16Array(broker, {text.operational, more.operational}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {text.text, more.text}));
    instance.addProperty("Description", name + " provides power for " + power::typeText(_data) + text.text);
    const std::time_t changed = _timeOfLastStateChange;
    // The time is 0 until a pass stores a change of status.
    instance.addProperty("TimeOfLastStateChange", changed == 0 ? CmpiCpp::makeCmpiDateTime(broker, 0ULL, true)
                                                               : CmpiCpp::makeCmpiDateTime(broker, changed));
    unsigned int watts = 0;
    if (_data.getPowerSupplyTotalOutputPower(watts) != 0) watts = 0;
    // Published in thousandths of a watt: 450 W gives 450000. The product is unsigned and wraps
    // above 4294967 W. A failed read is published as 0, whereas the power meter leaves its reading
    // out.
    instance.addProperty("TotalOutputPower", watts * 1000u);
    return instance;
}

void VRK_PowerSupply::manageDynamic(bool& visible, bool indicationsEnabled,
                                    const CmpiCpp::CmpiContext& context) {
    _logger.info("manageDynamic()");
    _logger.info("indicationsEnabled: %d", indicationsEnabled ? 1 : 0);
    visible = true;
    powerSupplyStatusEnum read = PS_STATUS_OK;
    // An unreadable status leaves the supply visible and all stored state as it was. _firstPass
    // also stays set, so the first pass is the first one that really gets a status.
    if (_data.getPowerSupplyStatus(read) != 0) return;
    const int old = _status;
    const int now = read;
    _logger.info("old status: %d", old);
    _logger.info("new status: %d", now);
    std::string element;  // the text of the supply's path, made once when needed
    auto elementText = [&]() -> const std::string& {
        if (element.empty()) element = getPath().str();
        return element;
    };
    if (now == PS_STATUS_ABSENT) {
        visible = false;
        // Set on the step from FAILED to ABSENT. It holds through later absent passes, because the
        // old status is then ABSENT and nothing here clears it; any status other than ABSENT does.
        if (old == PS_STATUS_FAILED) _removedWhileFailed = true;
        if (old != PS_STATUS_ABSENT) _logger.info("%s now invisible", elementText().c_str());
    } else {
        _removedWhileFailed = false;
    }
    if (now != old) {
        // Exclusion holds back only the events. The status and time below are still stored, so
        // including the supply again later does not send events for changes made in the meantime.
        if (_included) {
            _logger.info("Creating PowerSupplyIndication object");
            VRK_PowerSupplyIndication sender(_logger, _nameSpace);
            _logger.info("Done creating PowerSupplyIndication object");
            auto send = [&](const char* line, int event) {
                _logger.info("%s", line);
                sender.sendIndication(event, _index, elementText(), context, this);
            };
            // The stored status starts as OK, so an empty bay looks like a removal on the first
            // pass; _firstPass suppresses that event. The other events have no such guard: a
            // supply found FAILED on the first pass is reported.
            if (!_firstPass && now == PS_STATUS_ABSENT && indicationsEnabled)
                send("Send power supply removed indication", 1);
            // The tests from here on are independent, so one change can send two events: ABSENT to
            // FAILED sends inserted and then failed.
            if (old == PS_STATUS_ABSENT && indicationsEnabled)
                send("Send power supply inserted indication", 2);
            if (now == PS_STATUS_FAILED) {
                powerSupplyExtendedStatusEnum extended = PS_EXT_NONE;
                if (_data.getPowerSupplyExtendedStatus(extended) != 0) extended = PS_EXT_NONE;
                if (indicationsEnabled) {
                    // A failure caused by input loss is sent as event 9, the same event as the
                    // AC_INPUT_LOST status, and not as a failed supply.
                    if (extended == PS_EXT_INPUT_LOSS)
                        send("Send power supply ac input lost indication", 9);
                    else
                        send("Send power supply failed indication", 3);
                }
            }
            if (now == PS_STATUS_AC_INPUT_LOST && indicationsEnabled)
                send("Send power supply ac input lost indication", 9);
            if (now == PS_STATUS_DEGRADED && indicationsEnabled)
                send("Send power supply degraded indication", 20);
            // A supply that comes back from ABSENT as OK counts as inserted, not repaired.
            // DEGRADED to OK sends 4.
            if (now == PS_STATUS_OK && old != PS_STATUS_ABSENT && indicationsEnabled)
                send("Send power supply repaired indication", 4);
        } else {
            _logger.info("PowerSupply Status filter Included prop is false. No Indications sent.");
        }
        // sendIndication returns no result, so the new status is stored whether or not an event
        // got out, and the next pass does not send the same change again.
        _status = now;
        _timeOfLastStateChange = sys::clock().now();
    }
    _firstPass = false;
}

}  // namespace VRK
