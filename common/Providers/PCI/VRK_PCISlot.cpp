/*
 * Publishes a system slot from its data object, which is read for the path and again for the
 * instance. pci::readSlotLocation() decides the identity: the location gives the Tag, the texts
 * and the number, and _number marks the texts when it cannot be read. The other getters add a
 * property, leave it out or fall back to a default.
 */
#include "VRK_PCISlot.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "PCILocationRules.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_PCISlot");
const unsigned short unknownNumber = 255;
}  // namespace

VRK_PCISlot::VRK_PCISlot(Logger& logger, const std::string& nameSpace, const int& number,
                         PCISlotMRADataObject* data)
    : _namespace(nameSpace), _logger(logger), _number(number), _slotData(data) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_PCISlot::~VRK_PCISlot() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PCISlot::getClassName() { return CmpiCpp::CmpiName(className); }

std::string VRK_PCISlot::_uniqueID(const physloc_t& location) const {
    return VRKPhysloc::physlocToUniqueID(className, location, _number);
}

CmpiCpp::CmpiObjectPath VRK_PCISlot::getPath() {
    physloc_t location;
    // The result can be ignored here: on failure the location is the null tuple, and _uniqueID()
    // passes _number along with it.
    pci::readSlotLocation(*_slotData, location);
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    path.addKey("Tag", _uniqueID(location));
    path.addKey("CreationClassName", className);
    return path;
}

CmpiCpp::CmpiInstance VRK_PCISlot::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    physloc_t location;
    const bool located = pci::readSlotLocation(*_slotData, location);
    const std::string text = located ? "PCI " + VRKPhysloc::physlocToHWLocation(location)
                                     : "PCI Slot Unknown [instance id:" + std::to_string(_number) + "]";
    for (const char* name : {"Caption", "Name", "Description", "ElementName"})
        instance.addProperty(name, text);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Tag", _uniqueID(location));

    unsigned short number = unknownNumber;
    if (located) {
        // Byte 2 is the slot number: the location 85FF02FFFFFFFFFF gives 2.
        number = location.byte[2];
    } else {
        _logger.warn("Couldn't determine PCI slot number for VRK_PCISlot instance %d", _number);
    }
    instance.addProperty("Number", number);

    bool poweredOn = true;
    if (_slotData->getPoweredOn(poweredOn) != 0) {
        // Set again, so that nothing the getter may have written before it failed is published.
        poweredOn = true;
        _logger.info("Couldn't determine power state for slot %d assuming 'On'", static_cast<int>(number));
    }
    instance.addProperty("PoweredOn", poweredOn);
    instance.addProperty("ConnectorLayout", static_cast<unsigned short>(7));

    std::string pinout;
    const bool pinoutRead = _slotData->getConnectorPinout(pinout) == 0;
    if (pinoutRead) instance.addProperty("ConnectorPinout", pinout);
    PCIConnectorTypeEnum type = PCI_CONNECTOR_OTHER;
    const bool typeRead = _slotData->getConnectorType(type) == 0;
    // ConnectorType is an array property of 16-bit values, so the single type is masked and
    // wrapped in a list.
    if (typeRead)
        instance.addProperty("ConnectorType", uint16Array(broker, {static_cast<int>(type) & 0xFFFF}));
    // The pinout text doubles as the description of a connector of type "other". The variable also
    // starts as PCI_CONNECTOR_OTHER, so typeRead is needed to keep a failed read from passing as
    // that type.
    if (typeRead && type == PCI_CONNECTOR_OTHER && pinoutRead)
        instance.addProperty("ConnectorDescription", pinout);

    bool hotPlug = false;
    if (_slotData->getSupportsHotPlug(hotPlug) != 0) {
        hotPlug = false;
        _logger.info("Couldn't determine if slot %d supports hot plug. Assuming 'false'",
                     static_cast<int>(number));
    }
    instance.addProperty("SupportsHotPlug", hotPlug);
    instance.addProperty("VendorCompatibilityStrings", stringArray(broker, {"QZX:PCISlot"}));
    return instance;
}

}  // namespace VRK
