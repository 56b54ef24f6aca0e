/*
 * Presents one temperature sensor as a CIM instance and reports its state changes. manageDynamic
 * reads the state and temperature from the data object into _state and _reading; getInstance
 * builds the status from those stored values but asks the data object for name, location and
 * thresholds on each call. A stored state of 0 means nothing has been read yet, which shows as
 * normal without a current reading.
 */
#include "VRK_NumericSensor.h"

#include <optional>

#include "CimArrays.h"
#include "FlagFiles.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "SensorState.h"
#include "TruncatedNumber.h"
#include "VRK_SensorIndication.h"

namespace VRK {

namespace {
const std::string className("VRK_NumericSensor");
const char testFlag[] = "/tmp/VRKSensor.test";
}  // namespace

// Takes over the data object; the number becomes part of the DeviceID key and is passed along with
// each event.
VRK_NumericSensor::VRK_NumericSensor(Logger& logger, const std::string& nameSpace, int sensorNumber,
                                     SensorMRADataObject* data)
    : _namespace(nameSpace), _logger(logger), _data(data), _sensorNumber(sensorNumber) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_NumericSensor::~VRK_NumericSensor() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_NumericSensor::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_NumericSensor::getPath() {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className, host);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("CreationClassName", className);
    // Sensor 2 gets the DeviceID "VRK_NumericSensor:2". getInstance repeats these four keys as
    // properties, so a change here must be made there too.
    path.addKey("DeviceID", className + ":" + std::to_string(_sensorNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_NumericSensor::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("CreationClassName", className);
    instance.addProperty("DeviceID", className + ":" + std::to_string(_sensorNumber));
    std::string name;
    _data->getName(name);
    const std::string label = "Temperature Sensor " + name;
    for (const char* property : {"Caption", "ElementName", "Name"}) instance.addProperty(property, label);
    int code = 0;
    std::string where;
    _data->getLocation(code, where);
    const std::string description =
        label + (code != 0 ? " detects for " + where + ". " : " detects for Unknown. ");
    instance.addProperty("SensorType", static_cast<unsigned short>(2));
    instance.addProperty("BaseUnits", static_cast<unsigned short>(2));
    instance.addProperty("RateUnits", static_cast<unsigned short>(0));
    instance.addProperty("UnitModifier", 0);
    // Keeps the low 16 bits of the location code: 65539 would be published as 3.
    instance.addProperty("NumericSensorType", static_cast<unsigned short>(code & 0xFFFF));
    instance.addProperty("PossibleStates", stringArray(broker, {"Normal", "Critical"}));
    if (_data->checkThresholds() == 0) {
        instance.addProperty("SupportedThresholds", uint16Array(broker, {1, 3, 5}));
        float critical = 0;
        if (_data->getCriticalThreshold(critical) == 0) {
            if (std::optional<int> value = truncatedTo<int>(critical)) {
                // The one critical threshold fills both properties. A threshold that cannot be
                // read or converted is left out rather than shown as 0.
                instance.addProperty("UpperThresholdNonCritical", *value);
                instance.addProperty("UpperThresholdCritical", *value);
            }
        }
        float fatal = 0;
        if (_data->getFatalThreshold(fatal) == 0) {
            if (std::optional<int> value = truncatedTo<int>(fatal))
                instance.addProperty("UpperThresholdFatal", *value);
        }
    }
    // One copy serves the status, the texts and the test for a reading, so they agree with each
    // other even if a worker pass stores a new state meanwhile.
    const int state = _state;
    if (state != 0) {
        if (std::optional<int> reading = truncatedTo<int>(_reading.load()))
            instance.addProperty("CurrentReading", *reading);
    }
    const operationalStatus status = sensorStateToOperationalStatus(state);
    const bool normal = status == OPSTATUS_OK;
    instance.addProperty("HealthState", static_cast<unsigned short>(normal ? 5 : 20));
    instance.addProperty("CurrentState", normal ? "Normal" : "Critical");
    const char* text = sensor::sensorStatusText(status);
    instance.addProperty("OperationalStatus", uint16Array(broker, {static_cast<int>(status)}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {text}));
    instance.addProperty("Description", description + text + ".");
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    return instance;
}

// Compares the new state with the stored one, sends an event on a change and then stores the new
// one. A failed read or a state of 0 ends the call early, so the last good state stays the one
// compared next time.
void VRK_NumericSensor::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context) {
    int state = 0;
    if (_data->getState(state) != 0 || state == 0) return;
    float reading = 0;
    if (_data->getCurrentReading(reading) == 0) _reading = reading;
    const int stored = _state;
    // With the flag file present the state read is replaced by one that alternates between 1 and
    // 4. From a stored 0 the passes give 1, 4, 1: the first sends nothing, the second event 1, the
    // third event 2.
    if (sys::rootOwnedFlagFile(testFlag)) state = stored == 1 ? 4 : 1;
    // The first state ever stored has nothing to be compared with and sends no event.
    if (stored != 0 && stored != state && indicationsEnabled) {
        float critical = 0, fatal = 0;
        std::string name;
        _data->getCriticalThreshold(critical);
        _data->getFatalThreshold(fatal);
        _data->getName(name);
        const std::string element = getPath().str();
        int code = 0;
        std::string where;
        _data->getLocation(code, where);
        VRK_SensorIndication sender(_logger, _namespace);
        // The numeric order picks the event: a rise such as 1 to 4 sends 1, a fall such as 4 to 1
        // sends 2.
        sender.sendIndication(stored < state ? 1 : 2, name, element, critical, fatal, context, _sensorNumber,
                              state, code);
    }
    // Stored even when indications are disabled, so a change made during that time is not reported
    // once they are enabled.
    _state = state;
}

}  // namespace VRK
