/*
 * Publishes the place of one fan as a CIM instance and tells the worker whether to show it.
 * getInstance() starts from getPath() and sets the two key values again as properties from the
 * same helpers, so a path and its instance agree as long as the fan's data does not change between
 * the two reads. Building a path does not need the location arrays, so names can be listed when
 * full instances cannot. manageDynamic() works apart from this and stores nothing.
 */
#include "VRK_FanLocation.h"

#include <vector>

#include "CimArrays.h"
#include "FanData.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_FanLocation");
}

VRK_FanLocation::VRK_FanLocation(Logger& logger, const std::string& nameSpace, int number,
                                 FanMRADataObject& fan)
    : _namespace(nameSpace), _logger(logger), _number(number), _fanData(fan) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_FanLocation::~VRK_FanLocation() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_FanLocation::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_FanLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    // The position is a key, so a fan whose location reads differently gets a different path, even
    // though its number stays the same.
    path.addKey("PhysicalPosition", fan::positionText(fan::locationOf(_fanData)));
    path.addKey("Name", fan::uniqueID(className, _number));
    return path;
}

CmpiCpp::CmpiInstance VRK_FanLocation::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const physloc_t location = fan::locationOf(_fanData);
    const std::string name = fan::nameOf(_fanData);
    const std::string where = VRKPhysloc::physlocToHWLocation(location);
    instance.addProperty("PhysicalPosition", fan::positionText(location));
    instance.addProperty("Name", fan::uniqueID(className, _number));
    instance.addProperty("Caption", name + " at " + where);
    instance.addProperty("ElementName", name + " at " + where);
    instance.addProperty("ElementLocationTag", where);
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(0));
    instance.addProperty("Description", "The location of the fan " + name +
                                            ". Please refer to fan position " + where +
                                            " printed on the system.");
    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    // The two vectors run in parallel: texts[i] belongs to codes[i], and a nonzero result means
    // that pairing cannot be relied on.
    const int rc = VRKPhysloc::createLocationInfoVectors(location, &texts, &codes, false);
    if (rc != 0) {
        // Clients know this text; the line before it says why.
        _logger.error(rc == 2 ? "location of fan %d: the BMC cannot be reached"
                              : "location of fan %d: the parts and their kinds differ in number",
                      _number);
        _logger.error("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
        // The throw drops the instance already filled above, so a client gets no location with its
        // arrays left out.
        throw CmpiCpp::CmpiStatus(100,
                                  "lengths do not match for index arrays LocationInfo and LocationInfoDesc.");
    }
    instance.addProperty("LocationInformation", stringArray(broker, texts));
    instance.addProperty("LocationInfoDesc",
                         uint16Array(broker, std::vector<int>(codes.begin(), codes.end())));
    return instance;
}

void VRK_FanLocation::manageDynamic(bool& visible) {
    _logger.info("manageDynamic()");
    visible = true;
    fanStatusEnum status = static_cast<fanStatusEnum>(0);
    // Both tests must hold to hide the location: a failed read leaves it visible, whatever value
    // status has.
    if (_fanData.getFanStatus(status) == 0 && status == FAN_STATUS_REMOVED) visible = false;
}

}  // namespace VRK
