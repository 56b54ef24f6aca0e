/*
 * Describes the place of one processor as CIM keys, texts and two parallel arrays. getPath
 * combines _uniqueName with _physicalPosition and carries on when location data cannot be read.
 * getInstance starts from that path but throws when the arrays cannot be built, so names can be
 * listed in cases where instances cannot.
 */
#include "VRK_ProcessorLocation.h"

#include <vector>

#include "CPUStatus.h"
#include "CimArrays.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_ProcessorLocation");

// Puts ":" between parts, not before the first: "1" and "2" give "1:2", and an empty list gives an
// empty text.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? ":" : "") + parts[i];
    return text;
}
}  // namespace

VRK_ProcessorLocation::VRK_ProcessorLocation(Logger& logger, unsigned int number,
                                             const std::string& nameSpace, const CPUMRADataObject& record)
    : _nameSpace(nameSpace), _logger(logger), _number(number), _record(record) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ProcessorLocation::~VRK_ProcessorLocation() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_ProcessorLocation::getClassName() { return CmpiCpp::CmpiName(className); }

void VRK_ProcessorLocation::_physicalPosition(std::string& text) const {
    physloc_t location;
    if (_record.getPhysLoc(location) != 0) {
        text = std::to_string(_number);
        return;
    }
    std::vector<std::string> texts;
    std::vector<unsigned short> types;
    // The result is not checked here, unlike in getInstance, so a failure does not stop the path
    // from being built.
    VRKPhysloc::createLocationInfoVectors(location, &texts, &types, false);
    std::vector<std::string> order;
    // On this platform the parts are reversed, so texts "1", "2" become "2:1".
    if (VRKPhysloc::isKorrowind()) {
        order.assign(texts.rbegin(), texts.rend());
    } else {
        order = texts;
        // A second type code of 0 exchanges the first two texts: "2", "1" becomes "1:2". The size
        // checks keep both index 1 accesses inside their vectors.
        if (types.size() >= 2 && types[1] == 0 && order.size() >= 2) std::swap(order[0], order[1]);
    }
    text = joined(order);
}

std::string VRK_ProcessorLocation::_uniqueName() const {
    // Starting from the null location gives the call below a defined value even if the record
    // writes nothing.
    physloc_t location = BMC_physloc_NULL;
    _record.getPhysLoc(location);
    return VRKPhysloc::physlocToUniqueID(className, location, static_cast<int>(_number));
}

CmpiCpp::CmpiObjectPath VRK_ProcessorLocation::getPath() {
    std::string position;
    _physicalPosition(position);
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("Name", _uniqueName());
    path.addKey("PhysicalPosition", position);
    return path;
}

CmpiCpp::CmpiInstance VRK_ProcessorLocation::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, path);
    const std::string where = cpu::locationText(_record);
    // Name and position are taken from the path, so the properties cannot differ from the keys.
    instance.addProperty("Name", path.getKey("Name"));
    instance.addProperty("PhysicalPosition", path.getKey("PhysicalPosition"));
    instance.addProperty("Caption", "Processor in " + where);
    instance.addProperty("ElementName", "Processor in " + where);
    instance.addProperty("ElementLocationTag", where);
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(14));
    std::string description;
    if (_record.getCpuDescription(description) == 0) instance.addProperty("Description", description);

    physloc_t location = BMC_physloc_NULL;
    _record.getPhysLoc(location);
    std::vector<std::string> texts;
    std::vector<unsigned short> types;
    // Clients pair the two arrays by index, so a failure ends the request with status 100 instead
    // of publishing arrays that may not match.
    if (VRKPhysloc::createLocationInfoVectors(location, &texts, &types, false) != 0) {
        _logger.error("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
        throw CmpiCpp::CmpiStatus(100,
                                  "lengths do not match for index arrays LocationInfo and LocationInfoDesc.");
    }
    instance.addProperty("LocationInformation", stringArray(broker, texts));
    std::vector<int> codes(types.begin(), types.end());
    instance.addProperty("LocationInfoDesc", uint16Array(broker, codes));
    return instance;
}

}  // namespace VRK
