/*
 * Publishes a card whose whole identity is the number given at construction. _text() turns that
 * number into the card's text, which serves as the Tag key and as the descriptive properties.
 * getInstance() starts from getPath(), so the key and the properties agree; no hardware data is
 * read here.
 */
#include "VRK_PCICard.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_PCICard");
}

VRK_PCICard::VRK_PCICard(Logger& logger, const std::string& nameSpace, int number)
    : _namespace(nameSpace), _logger(logger), _number(number) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_PCICard::~VRK_PCICard() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PCICard::getClassName() { return CmpiCpp::CmpiName(className); }

// Number 3 gives "PCI Card 3". The text is also a key, so changing it changes the path by which
// clients find the card.
std::string VRK_PCICard::_text() const { return "PCI Card " + std::to_string(_number); }

CmpiCpp::CmpiObjectPath VRK_PCICard::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Tag", _text());
    return path;
}

CmpiCpp::CmpiInstance VRK_PCICard::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string text = _text();
    instance.addProperty("CreationClassName", className);
    for (const char* name : {"Name", "Caption", "ElementName", "Description", "Tag"})
        instance.addProperty(name, text);
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(2));
    instance.addProperty("PackageType", static_cast<unsigned short>(9));
    instance.addProperty("VendorCompatibilityStrings", stringArray(broker, {"QZX:PCICard"}));
    instance.addProperty("HostingBoard", false);
    return instance;
}

}  // namespace VRK
