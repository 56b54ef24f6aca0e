/*
 * Turns one data object's answers into the path and the instance of a PCI function. _address()
 * formats the tuple, and the DeviceID and the name are built on that text, or on _number when the
 * tuple cannot be read. getInstance() begins with getPath(), then adds the address parts, the
 * texts and those registers whose getters return 0. The data object is borrowed and must stay
 * alive as long as this object is used.
 */
#include "VRK_PCIDevice.h"

#include <cstdio>
#include <vector>

#include "CimArrays.h"
#include "EnabledStates.h"
#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className(PCIDeviceClassName);
const std::string idPrefix = "QZX:" + className + ":";
}  // namespace

VRK_PCIDevice::VRK_PCIDevice(Logger& logger, const std::string& nameSpace, const int& number,
                             PCIDeviceMRADataObject* data)
    : _namespace(nameSpace), _logger(logger), _number(number), _deviceData(data) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_PCIDevice::~VRK_PCIDevice() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PCIDevice::getClassName() { return CmpiCpp::CmpiName(className); }

bool VRK_PCIDevice::_address(pcidev_t& tuple, std::string& text) const {
    // Callers pass a tuple they have not set, so it is zeroed before the getter is asked.
    tuple = pcidev_t{};
    if (_deviceData->getPCITuple(tuple) != 0) return false;
    char buffer[64];
    // Bus is hexadecimal but device is decimal: segment 0, bus 26, device 12, function 3 give
    // "0000:1a:12.3". Other plug-ins build the same key, so a change of this format would break
    // their references.
    std::snprintf(buffer, sizeof buffer, "%04x:%02x:%02d.%d", tuple.segment, tuple.bus, tuple.device,
                  tuple.function);
    text = buffer;
    return true;
}

std::string VRK_PCIDevice::_deviceID() const {
    pcidev_t tuple;
    std::string address;
    // With _number 7 and no address the key is "QZX:VRK_PCIDevice:7".
    return idPrefix + (_address(tuple, address) ? address : std::to_string(_number));
}

std::string VRK_PCIDevice::_productText() const {
    std::string product;
    // A failed read counts as no product text: Caption and Description are then empty strings, not
    // missing properties.
    if (_deviceData->getPciProductStr(product) != 0) product.clear();
    return product;
}

CmpiCpp::CmpiObjectPath VRK_PCIDevice::getPath() {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className, host);
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", _deviceID());
    return path;
}

CmpiCpp::CmpiInstance VRK_PCIDevice::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    pcidev_t tuple;
    std::string address;
    const bool hasAddress = _address(tuple, address);
    const std::string product = _productText();

    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    // Zero is a valid bus, device or function number, so without an address the four parts are
    // left out instead of being published as 0.
    if (hasAddress) {
        instance.addProperty("DomainNumber", static_cast<unsigned short>(tuple.segment));
        instance.addProperty("BusNumber", static_cast<unsigned char>(tuple.bus));
        instance.addProperty("DeviceNumber", static_cast<unsigned char>(tuple.device));
        instance.addProperty("FunctionNumber", static_cast<unsigned char>(tuple.function));
    }
    // Must give the same text as _deviceID(), which supplied the key in getPath().
    instance.addProperty("DeviceID", idPrefix + (hasAddress ? address : std::to_string(_number)));
    // Without an address the name starts with the function number, as the
    // DeviceID ends in it.
    const std::string name = (hasAddress ? address : std::to_string(_number)) + "- " + product;
    instance.addProperty("Name", name);
    instance.addProperty("ElementName", name);
    instance.addProperty("Caption", product);
    instance.addProperty("Description", product);
    addEnabledStates(instance);

    // Both variables are reused by several getters, so a value counts only right after its own
    // getter has returned 0.
    unsigned short word = 0;
    unsigned char byte = 0;
    if (_deviceData->getDeviceID(word) == 0) instance.addProperty("PCIDeviceID", word);
    if (_deviceData->getVendorID(word) == 0) instance.addProperty("VendorID", word);
    if (_deviceData->getClassCode(byte) == 0) instance.addProperty("ClassCode", byte);
    if (_deviceData->getSubClassCode(byte) == 0) instance.addProperty("SubClassCode", byte);
    if (_deviceData->getRevisionID(byte) == 0) {
        instance.addProperty("Revision", byte);
        instance.addProperty("RevisionID", byte);
    }
    if (_deviceData->getCacheLineSize(byte) == 0) instance.addProperty("CacheLineSize", byte);
    if (_deviceData->getSubDeviceID(word) == 0) instance.addProperty("SubsystemID", word);
    if (_deviceData->getSubVendorID(word) == 0) instance.addProperty("SubsystemVendorID", word);

    const std::vector<PCICtrlCapabilityEnum> capabilities = _deviceData->getCapabilities();
    // An empty list leaves out both properties. Otherwise codes and texts are filled in step, so
    // entry i of one describes entry i of the other.
    if (!capabilities.empty()) {
        std::vector<int> codes;
        std::vector<std::string> texts;
        for (PCICtrlCapabilityEnum code : capabilities) {
            codes.push_back(code);
            texts.push_back(PCIDeviceMRADataObject::CapabilityToString(code));
        }
        instance.addProperty("Capabilities", uint16Array(broker, codes));
        instance.addProperty("CapabilityDescriptions", stringArray(broker, texts));
    }
    return instance;
}

}  // namespace VRK
