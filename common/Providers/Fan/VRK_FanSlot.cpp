/*
 * Publishes the slot of one fan with fixed health values, and has no worker pass or stored status.
 * Its identity rests on the fan number given to the constructor, while the label and the slot
 * number come from the fan data at each request. A location that cannot be read therefore changes
 * what the slot displays but not its path.
 */
#include "VRK_FanSlot.h"

#include "CimArrays.h"
#include "FanData.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_FanSlot");
}

VRK_FanSlot::VRK_FanSlot(Logger& logger, const std::string& nameSpace, int number, FanMRADataObject& fan)
    : _namespace(nameSpace), _logger(logger), _number(number), _fanData(fan) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_FanSlot::~VRK_FanSlot() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_FanSlot::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_FanSlot::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Tag", fan::uniqueID(className, _number));
    return path;
}

CmpiCpp::CmpiInstance VRK_FanSlot::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    physloc_t location = BMC_physloc_NULL;
    // Byte 2 of the location is the slot number, for example 3 in 63FF03FFFFFFFFFF. Without a
    // location the low 16 bits of the fan number stand in, because the property is a uint16.
    const unsigned short number = _fanData.getPhysLoc(location) == 0
                                      ? static_cast<unsigned short>(location.byte[2])
                                      : static_cast<unsigned short>(_number & 0xFFFF);
    const std::string display = fan::displayText(_fanData);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Number", number);
    instance.addProperty("Tag", fan::uniqueID(className, _number));
    for (const char* name : {"Name", "Description", "Caption", "ElementName"})
        instance.addProperty(name, display);
    // These four values describe the slot alone, so a failed or removed fan does not alter them.
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("Status", "OK");
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Fan slot is operating properly"}));
    instance.addProperty("ConnectorLayout", static_cast<unsigned short>(6));
    return instance;
}

}  // namespace VRK
