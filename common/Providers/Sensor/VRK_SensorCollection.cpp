/*
 * Publishes the single temperature-sensor collection and holds its group status. The worker's call
 * to manageDynamic reduces the sensors' statuses to one value and stores it in the atomic
 * _groupStatus; getInstance reads it back for the properties and the status text. Both getPath and
 * getInstance use the same fixed InstanceID, so the key and the property agree.
 */
#include "VRK_SensorCollection.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "SensorState.h"

namespace VRK {

namespace {
const std::string className("VRK_SensorCollection");
const char instanceID[] = "QZX:VRK_SensorCollection-1";
}  // namespace

VRK_SensorCollection::VRK_SensorCollection(Logger& logger, const std::string& nameSpace)
    : _namespace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_SensorCollection::~VRK_SensorCollection() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_SensorCollection::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_SensorCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    path.addKey("InstanceID", instanceID);
    return path;
}

CmpiCpp::CmpiInstance VRK_SensorCollection::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    // Read once into a local: the worker may store a new status meanwhile, and the number and both
    // texts must describe the same one.
    const operationalStatus status = _groupStatus;
    const char* text = sensor::collectionStatusText(status);
    instance.addProperty("InstanceID", instanceID);
    instance.addProperty("Caption", "Temperature Sensor Collection");
    instance.addProperty("ElementName", "Temperature Sensor Collection");
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, {static_cast<int>(status)}));
    instance.addProperty("Description", std::string("This is a collection of temperature sensors. ") + text);
    instance.addProperty("GroupStatusDescriptions", stringArray(broker, {text}));
    return instance;
}

void VRK_SensorCollection::manageDynamic(const std::vector<operationalStatus>& statuses) {
    _logger.info("manageDynamic()");
    // Starting from OK makes an empty list give OK. The result is built in a local and stored
    // once, so a reader does not see a half-finished value.
    operationalStatus group = OPSTATUS_OK;
    for (operationalStatus status : statuses) group = updateWorst(group, status);
    _groupStatus = group;
}

}  // namespace VRK
