/*
 * Publishes where a power supply sits. The location comes from power::locationOf as either a text
 * or a tuple, and that form decides how the position and the LocationInformation arrays are built.
 * getPath and getInstance share positionOf and the same identifier, so the keys match the
 * published properties. getInstance can throw when a tuple cannot be split into parts, while
 * manageDynamic only reports visibility.
 */
#include "VRK_PowerSupplyLocation.h"

#include <vector>

#include "CimArrays.h"
#include "LocalPath.h"
#include "SupplyLocation.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerSupplyLocation");

// The single source of PhysicalPosition, which is a key: changing its form changes the object path
// of the location.
std::string positionOf(const power::SupplyLocation& where) {
    return where.isText ? where.text : power::tupleText(where.tuple);
}
}  // namespace

VRK_PowerSupplyLocation::VRK_PowerSupplyLocation(Logger& logger, const std::string& nameSpace, int index,
                                                 const PowerSupplyMRADataObject& data)
    : _nameSpace(nameSpace), _logger(logger), _index(index) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _data = data;
}

VRK_PowerSupplyLocation::~VRK_PowerSupplyLocation() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PowerSupplyLocation::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_PowerSupplyLocation::getPath() {
    // The location is read anew on each call and not stored, so the path follows whatever the data
    // object reports at that moment.
    const power::SupplyLocation where = power::locationOf(_data);
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("PhysicalPosition", positionOf(where));
    path.addKey("Name", where.identifier(className, _index));
    return path;
}

CmpiCpp::CmpiInstance VRK_PowerSupplyLocation::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const power::SupplyLocation where = power::locationOf(_data);
    std::vector<std::string> parts;
    std::vector<int> codes;
    // A text location needs no lookup. It becomes one part with code 0, so both arrays have one
    // entry.
    if (where.isText) {
        parts = {where.text};
        codes = {0};
    } else {
        std::vector<unsigned short> types;
        const int rc = VRKPhysloc::createLocationInfoVectors(where.tuple, &parts, &types, false);
        // Result 2 is logged as an unreachable BMC and any other non-zero result as a mismatch in
        // number. Both end in the same status 100, so only the log tells them apart. The throw
        // abandons the instance begun above, and no partly filled location is returned.
        if (rc != 0) {
            // Clients know this text; the line before it says why.
            _logger.error(rc == 2 ? "location of power supply %d: the BMC cannot be reached"
                                  : "location of power supply %d: the parts and their kinds differ in number",
                          _index);
            _logger.error("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
            throw CmpiCpp::CmpiStatus(
                100, "lengths do not match for index arrays LocationInfo and LocationInfoDesc.");
        }
        // Entry n of the codes gives the kind of part n, which is why a difference in length is
        // treated as an error. The values are copied into ints because both branches fill the same
        // vector for uint16Array.
        codes.assign(types.begin(), types.end());
    }
    const std::string name = power::supplyName(_data);
    // These words stand in the tag, the caption, the element name and the description, so all four
    // name the same position.
    const std::string words = where.words();
    instance.addProperty("Name", where.identifier(className, _index));
    instance.addProperty("PhysicalPosition", positionOf(where));
    instance.addProperty("LocationInformation", stringArray(broker, parts));
    instance.addProperty("LocationInfoDesc", uint16Array(broker, codes));
    instance.addProperty("ElementLocationTag", words);
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(0));
    instance.addProperty("Caption", name + " at " + words);
    instance.addProperty("ElementName", name + " at " + words);
    instance.addProperty("Description", "The location of the power supply " + name +
                                            ". Please refer to power supply position " + words +
                                            " printed on the system.");
    return instance;
}

void VRK_PowerSupplyLocation::manageDynamic(bool& visible) {
    _logger.info("manageDynamic()");
    visible = true;
    powerSupplyStatusEnum status = PS_STATUS_OK;
    // Only a status that was read as ABSENT hides the location; a failed read leaves it visible.
    // The output power plays no part, so a location can stay visible while the supply's meter is
    // hidden.
    if (_data.getPowerSupplyStatus(status) == 0 && status == PS_STATUS_ABSENT) visible = false;
}

}  // namespace VRK
