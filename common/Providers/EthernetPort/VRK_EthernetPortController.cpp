#include "VRK_EthernetPortController.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "AdapterInstance.h"
#include "CimArrays.h"
#include "EthernetText.h"
#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {

const std::string className("VRK_EthernetPortController");

// A version text of decimal digits only that fits a signed 32-bit number.
bool versionNumber(const std::string& text, long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    value = std::strtol(text.c_str(), nullptr, 10);
    return errno == 0 && value <= INT32_MAX;
}

}  // namespace

VRK_ETHERNET_ADAPTER_INSTANCE(VRK_EthernetPortController)

CmpiCpp::CmpiObjectPath VRK_EthernetPortController::getPath() {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className, host);
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", eth::numberedKey(className, _instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_EthernetPortController::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("DeviceID", eth::numberedKey(className, _instanceNumber));
    const std::string name = "Ethernet Controller " + std::to_string(_instanceNumber);
    for (const char* property : {"Name", "Caption", "Description", "ElementName"})
        instance.addProperty(property, name);
    // An adapter without ports has no controller type.
    if (!_adapter.ports.empty()) {
        EthPortLinkEnum link = ETH_LINK_UNKNOWN;
        _adapter.ports.front().getPortLinkType(link);
        instance.addProperty("ControllerType", static_cast<unsigned short>(link));
    }
    std::string version;
    if (_adapter.getHardwareVersion(version) == 0) {
        instance.addProperty("ExtendedControllerVersion", version);
        long number = 0;
        if (versionNumber(version, number)) {
            instance.addProperty("ControllerVersion", static_cast<unsigned short>(number & 0xFFFF));
        }
    }
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Ethernet Controller Status: OK"}));
    operationalStatus status = OPSTATUS_UNKNOWN;
    _adapter.getAdapterStatus(status);
    instance.addProperty("OperationalStatus", uint16Array(broker, {static_cast<int>(status)}));
    return instance;
}

}  // namespace VRK
