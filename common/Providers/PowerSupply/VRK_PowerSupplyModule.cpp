/*
 * Publishes the physical package of one supply as a CIM instance. The constructor keeps its own
 * data object; getPath builds the two keys from it, and getInstance starts from that path and adds
 * the other properties. Location, label and part numbers are read when asked for, while health and
 * status texts come from _status, which only manageDynamic changes, so they are as old as its last
 * successful read.
 */
#include "VRK_PowerSupplyModule.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "SupplyLocation.h"
#include "SupplyStatus.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerSupplyModule");
}

VRK_PowerSupplyModule::VRK_PowerSupplyModule(Logger& logger, const std::string& nameSpace, int index,
                                             const PowerSupplyMRADataObject& data)
    : _nameSpace(nameSpace), _logger(logger), _index(index) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _data = data;
}

VRK_PowerSupplyModule::~VRK_PowerSupplyModule() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PowerSupplyModule::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_PowerSupplyModule::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Tag", power::locationOf(_data).identifier(className, _index));
    return path;
}

CmpiCpp::CmpiInstance VRK_PowerSupplyModule::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const power::SupplyLocation where = power::locationOf(_data);
    const std::string label = power::nameAt(_data, where);
    const power::StatusText text = power::statusText(_status);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Tag", where.identifier(className, _index));
    for (const char* property : {"Name", "Caption", "ElementName"}) instance.addProperty(property, label);
    instance.addProperty("HealthState", text.health);
    instance.addProperty("Status", text.status);
    // typeText brings its own full stop and blank, as in "Chassis. ", so the status text can
    // follow directly.
    instance.addProperty("Description", label + " provides power for " + power::typeText(_data) + text.text);
    instance.addProperty("OperationalStatus", uint16Array(broker, {text.operational}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {text.text}));
    std::string number;
    // One string serves both reads; the return code decides whether a property is added, so a
    // failed read leaves it out.
    if (_data.getPowerSupplyPartNumber(number) == 0) instance.addProperty("PartNumber", number);
    if (_data.getPowerSupplySerialNumber(number) == 0) instance.addProperty("SerialNumber", number);
    instance.addProperty("PackageType", static_cast<unsigned short>(6));
    bool hotPluggable = false;
    unsigned short removal = 0;
    // A failed read keeps 0, which stays distinct from 4 (hot-pluggable) and 3 (not).
    if (_data.powerSupplyHotPluggable(hotPluggable) == 0) removal = hotPluggable ? 4 : 3;
    instance.addProperty("RemovalConditions", removal);
    return instance;
}

void VRK_PowerSupplyModule::manageDynamic(bool& visible) {
    _logger.info("manageDynamic()");
    visible = true;
    powerSupplyStatusEnum status = PS_STATUS_OK;
    // A failed read leaves the supply visible with its previous status.
    if (_data.getPowerSupplyStatus(status) != 0) return;
    _logger.info("old status: %d", static_cast<int>(_status));
    _logger.info("new status: %d", static_cast<int>(status));
    if (status == PS_STATUS_ABSENT) visible = false;
    _status = status;
}

}  // namespace VRK
