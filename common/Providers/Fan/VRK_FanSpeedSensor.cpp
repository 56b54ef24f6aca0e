/*
 * Publishes the speed sensor of one fan, with constant state and health and a reading fetched at
 * each request. The path and the device keys are made by shared helpers from the same class name
 * and fan number, which keeps the two in step. The reading and its unit are written as a pair,
 * first from the percentage and then from the speed, so the later pair wins when both can be read.
 */
#include "VRK_FanSpeedSensor.h"

#include <optional>

#include "CimArrays.h"
#include "FanData.h"
#include "LocalPath.h"
#include "TruncatedNumber.h"

namespace VRK {

namespace {
const std::string className("VRK_FanSpeedSensor");
const char working[] = "Fan speed sensor is operating properly";
}  // namespace

VRK_FanSpeedSensor::VRK_FanSpeedSensor(Logger& logger, const std::string& nameSpace, int fanNumber,
                                       FanMRADataObject& data)
    : _nameSpace(nameSpace), _logger(logger), _fanNumber(fanNumber), _data(data) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_FanSpeedSensor::~VRK_FanSpeedSensor() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_FanSpeedSensor::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_FanSpeedSensor::getPath() {
    return fan::devicePath(_nameSpace, className, _fanNumber);
}

CmpiCpp::CmpiInstance VRK_FanSpeedSensor::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string name = fan::nameOf(_data);
    const std::string place = fan::placeOf(_data);
    fan::addDeviceKeys(instance, className, _fanNumber);
    const std::string label = "Fan speed sensor for " + name + " at " + place;
    for (const char* property : {"Name", "Caption", "ElementName"}) instance.addProperty(property, label);
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("Status", "OK");
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {working}));
    instance.addProperty("Description",
                         name + " detects fan speed. Located at " + place + "." + " " + working);
    instance.addProperty("PossibleStates", stringArray(broker, {"Normal"}));
    instance.addProperty("CurrentState", "Normal");
    instance.addProperty("SensorType", static_cast<unsigned short>(5));
    instance.addProperty("RateUnits", static_cast<unsigned short>(0));
    // The plain int makes this property a sint32, while the casts on the neighbouring lines make
    // theirs uint16. Clients see the CIM type, so the casts matter.
    instance.addProperty("UnitModifier", 0);
    float percent = 0;
    if (_data.getFanPercentSpeed(percent) == 0) {
        // A percentage that does not convert to an int yields no value, and then neither the
        // reading nor its unit is added here.
        if (std::optional<int> reading = truncatedTo<int>(percent)) {
            instance.addProperty("CurrentReading", *reading);
            instance.addProperty("BaseUnits", static_cast<unsigned short>(65));
        }
    }
    // The speed goes last: with both readings the sensor reports
    // revolutions per minute.
    int rpm = 0;
    // The same two names are set again, which replaces the percentage pair: 37 with unit 65
    // becomes 4800 with unit 19. If both reads fail, the sensor has no CurrentReading and no
    // BaseUnits.
    if (_data.getFanSpeed(rpm) == 0) {
        instance.addProperty("CurrentReading", rpm);
        instance.addProperty("BaseUnits", static_cast<unsigned short>(19));
    }
    return instance;
}

}  // namespace VRK
