/*
 * Publishes where a system slot sits. The path needs the slot's data object, while getInstance()
 * also asks for location information, which can fail and then throws instead of returning a
 * partial instance. positionText() and _uniqueID() serve both methods, so the keys and the
 * properties of the same names are formed alike.
 */
#include "VRK_PCISlotLocation.h"

#include <vector>

#include "CimArrays.h"
#include "LocalPath.h"
#include "PCILocationRules.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_PCISlotLocation");
const char lengthsDiffer[] = "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.";

// The tuple as hexadecimal text, two digits a byte from byte 0 on: the standard server's slot 2
// reads 85FF02FFFFFFFFFF.
std::string positionText(const physloc_t& location) {
    char text[36];
    BMC_physloc_to_str(location, text);
    return text;
}
}  // namespace

VRK_PCISlotLocation::VRK_PCISlotLocation(Logger& logger, const std::string& nameSpace, int number,
                                         PCISlotMRADataObject* data)
    : _namespace(nameSpace), _logger(logger), _number(number), _slotData(data) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_PCISlotLocation::~VRK_PCISlotLocation() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PCISlotLocation::getClassName() { return CmpiCpp::CmpiName(className); }

std::string VRK_PCISlotLocation::_uniqueID(const physloc_t& location) const {
    return VRKPhysloc::physlocToUniqueID(className, location, _number);
}

CmpiCpp::CmpiObjectPath VRK_PCISlotLocation::getPath() {
    physloc_t location;
    // A location that cannot be read becomes the null tuple, so the path can still be built;
    // _uniqueID() passes _number with it.
    pci::readSlotLocation(*_slotData, location);
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    path.addKey("PhysicalPosition", positionText(location));
    path.addKey("Name", _uniqueID(location));
    return path;
}

CmpiCpp::CmpiInstance VRK_PCISlotLocation::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    physloc_t location;
    const bool located = pci::readSlotLocation(*_slotData, location);
    const std::string text =
        "PCI Slot Location " + (located ? VRKPhysloc::physlocToHWLocation(location)
                                        : "Unknown [instance id:" + std::to_string(_number) + "]");
    instance.addProperty("Name", _uniqueID(location));
    instance.addProperty("PhysicalPosition", positionText(location));
    for (const char* name : {"Caption", "ElementName", "Description", "ElementLocationTag"})
        instance.addProperty(name, text);
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(0));

    std::vector<std::string> texts;
    std::vector<unsigned short> types;
    // The two vectors must match entry by entry. Slot 2 of the standard server gives the text 2
    // with type 3; the partitionable slot at 83FF010301010001 gives its bytes 2 to 7, the texts 1,
    // 3, 1, 1, 0, 1.
    const int rc = VRKPhysloc::createLocationInfoVectors(location, &texts, &types, VRKPhysloc::isKorrowind());
    if (rc != 0) {
        // The text clients know stays; the line before it says why.
        if (rc == 2)
            _logger.error("location information of slot %d: the BMC cannot be reached", _number);
        else
            _logger.error("location information of slot %d: %d texts for %d location types", _number,
                          static_cast<int>(texts.size()), static_cast<int>(types.size()));
        _logger.error("%s", lengthsDiffer);
        // Thrown before either array is added, so a client gets code 100 and this text, not an
        // instance with half its location information.
        throw CmpiCpp::CmpiStatus(100, lengthsDiffer);
    }
    instance.addProperty("LocationInformation", stringArray(broker, texts));
    // The types are unsigned short, so they are copied into a vector of int, which uint16Array is
    // given.
    instance.addProperty("LocationInfoDesc",
                         uint16Array(broker, std::vector<int>(types.begin(), types.end())));
    return instance;
}

}  // namespace VRK
