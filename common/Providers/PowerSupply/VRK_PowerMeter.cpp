/*
 * Publishes a supply's total output power as a sensor instance and decides whether that sensor is
 * shown. This class stores no reading of its own: getInstance and manageDynamic each ask the data
 * object when they are called. getInstance starts from getPath and sets the key properties again
 * from the same location and index, so keys and properties agree. manageDynamic reports only
 * through its argument, so the two can be called in either order.
 */
#include "VRK_PowerMeter.h"

#include "CimArrays.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "SupplyLocation.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerMeter");
const char statusText[] = "Power utilization sensor is operating properly";
}  // namespace

VRK_PowerMeter::VRK_PowerMeter(Logger& logger, const std::string& nameSpace, int index,
                               const PowerSupplyMRADataObject& data)
    : _nameSpace(nameSpace), _logger(logger), _index(index) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _data = data;
}

VRK_PowerMeter::~VRK_PowerMeter() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PowerMeter::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_PowerMeter::getPath() {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className, host);
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", power::locationOf(_data).identifier(className, _index));
    return path;
}

CmpiCpp::CmpiInstance VRK_PowerMeter::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const power::SupplyLocation where = power::locationOf(_data);
    const std::string label = "Power utilization sensor for " + power::nameAt(_data, where);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("DeviceID", where.identifier(className, _index));
    for (const char* property : {"Name", "Caption", "ElementName"}) instance.addProperty(property, label);
    instance.addProperty("Description", label + ". " + statusText);
    // The state, health and status values from here on are constants. A failed or degraded supply
    // does not change them; it shows on the supply's own instance.
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("Status", "OK");
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {statusText}));
    instance.addProperty("PossibleStates", stringArray(broker, {"Normal"}));
    instance.addProperty("CurrentState", "Normal");
    instance.addProperty("SensorType", static_cast<unsigned short>(13));
    instance.addProperty("RateUnits", static_cast<unsigned short>(0));
    instance.addProperty("UnitModifier", 0);
    unsigned int watts = 0;
    // The reading and its unit are added together or not at all, so a failed read leaves
    // CurrentReading out instead of reporting a false 0. A read of 450 is published as 450, with
    // no scaling.
    if (_data.getPowerSupplyTotalOutputPower(watts) == 0) {
        instance.addProperty("CurrentReading", static_cast<int>(watts));
        instance.addProperty("BaseUnits", static_cast<unsigned short>(7));
    }
    return instance;
}

// Status is asked first. If it cannot be read, the meter stays visible and the power is not tried;
// ABSENT hides it at once; for any other status, an unreadable power hides it.
void VRK_PowerMeter::manageDynamic(bool& visible) {
    _logger.info("manageDynamic()");
    visible = true;
    powerSupplyStatusEnum status = PS_STATUS_OK;
    if (_data.getPowerSupplyStatus(status) != 0) return;
    if (status == PS_STATUS_ABSENT) {
        visible = false;
        return;
    }
    unsigned int watts = 0;
    if (_data.getPowerSupplyTotalOutputPower(watts) != 0) visible = false;
}

}  // namespace VRK
