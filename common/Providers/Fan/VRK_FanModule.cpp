/*
 * Publishes the physical package of one fan, with its health taken from the status that the worker
 * last stored. manageDynamic() reads the fan and writes _status; getInstance() turns that value
 * into texts and does not read the status itself. Until a pass has read a status, the module
 * reports FAN_STATUS_OK. The label, the cooling target and the hot-plug ability are fetched from
 * the fan data at each request instead.
 */
#include "VRK_FanModule.h"

#include "CimArrays.h"
#include "FanData.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_FanModule");
}

VRK_FanModule::VRK_FanModule(Logger& logger, const std::string& nameSpace, int fanNumber,
                             FanMRADataObject& data)
    : _nameSpace(nameSpace), _logger(logger), _fanNumber(fanNumber), _data(data) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_FanModule::~VRK_FanModule() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_FanModule::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_FanModule::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Tag", fan::uniqueID(className, _fanNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_FanModule::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string display = fan::displayText(_data);
    // Reading _status once keeps health, status, operational code and description consistent, even
    // if the worker stores a new value during the request.
    const fan::StatusText text = fan::statusText(_status);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Tag", fan::uniqueID(className, _fanNumber));
    for (const char* name : {"Name", "Caption", "ElementName"}) instance.addProperty(name, display);
    instance.addProperty("HealthState", text.health);
    instance.addProperty("Status", text.status);
    instance.addProperty("OperationalStatus", uint16Array(broker, {text.operational}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {text.description}));
    instance.addProperty("Description", display + " provides cooling for " +
                                            fan::coolingTargetOf(_data).text + text.description);
    instance.addProperty("PackageType", static_cast<unsigned short>(7));
    bool hotPluggable = false;
    unsigned short removal = 0;
    // Three outcomes: 4 for a hot-pluggable fan, 3 for one that is not, and 0 when the ability
    // cannot be read.
    if (_data.fanHotPluggable(hotPluggable) == 0) removal = hotPluggable ? 4 : 3;
    instance.addProperty("RemovalConditions", removal);
    return instance;
}

void VRK_FanModule::manageDynamic(bool& visible) {
    _logger.info("manageDynamic()");
    visible = true;
    fanStatusEnum status = static_cast<fanStatusEnum>(0);
    // When the read fails, the module is shown and _status keeps its last good value.
    if (_data.getFanStatus(status) != 0) return;
    _logger.info("old status: %d", static_cast<int>(_status));
    _logger.info("new status: %d", static_cast<int>(status));
    if (status == FAN_STATUS_REMOVED) visible = false;
    _status = status;
}

}  // namespace VRK
