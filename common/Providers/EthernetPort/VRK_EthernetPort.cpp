#include "VRK_EthernetPort.h"

#include "CimArrays.h"
#include "EthernetText.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "SystemInfo.h"
#include "VRKUtil.h"

namespace VRK {

namespace {

const std::string className("VRK_EthernetPort");

std::string capabilityDescription(int code) {
    switch (code) {
        case 1:
            return "Other";
        case 2:
            return "Alert On LAN";
        case 3:
            return "Wake On LAN";
        default:
            return "Unknown";
    }
}

std::vector<int> codes(const std::vector<EthPortCapabilityEnum>& list) {
    std::vector<int> out(list.begin(), list.end());
    if (out.empty()) out.push_back(0);
    return out;
}

}  // namespace

VRK_EthernetPort::VRK_EthernetPort(Logger& logger, const std::string& nameSpace, const int& portNumber,
                                   const int& controllerNumber, const EthernetPort& port,
                                   const EthernetAdapterDataObject& adapter)
    : _nameSpace(nameSpace),
      _logger(logger),
      _instanceNumber(portNumber),
      _controllerNumber(controllerNumber),
      _port(port),
      _adapter(adapter) {
    _logger.appendLogSource(":" + className);
    _logger.info("cxtor()");
    _port.getPortStatus(_portStatus);
}

VRK_EthernetPort::~VRK_EthernetPort() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_EthernetPort::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_EthernetPort::getPath() {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className, host);
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", eth::numberedKey(className, _instanceNumber));
    return path;
}

std::string VRK_EthernetPort::_description() const {
    uint16_t portNumber = 0;
    _port.getPortNumber(portNumber);
    return eth::portDescription(portNumber, _controllerNumber);
}

operationalStatus VRK_EthernetPort::currentStatus() const {
    operationalStatus status = OPSTATUS_UNKNOWN;
    _port.getPortStatus(status);
    return status;
}

CmpiCpp::CmpiInstance VRK_EthernetPort::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    _port.refresh();
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("DeviceID", eth::numberedKey(className, _instanceNumber));
    std::string caption = "Ethernet Port";
    _port.getPortPciProductStr(caption);
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("TimeOfLastStateChange", _lastStateChange != 0
                                                      ? CmpiCpp::makeCmpiDateTime(broker, _lastStateChange)
                                                      : CmpiCpp::makeCmpiDateTime(broker, 0ULL, true));
    std::string address;
    const bool hasAddress = _port.getPermanentAddress(address) == 0;
    address = hasAddress ? eth::withoutColons(address) : "";
    instance.addProperty("PermanentAddress", address);
    if (hasAddress) instance.addProperty("Name", address);
    EthPortLinkEnum link = ETH_LINK_UNKNOWN;
    _port.getPortLinkType(link);
    instance.addProperty("LinkTechnology", static_cast<unsigned short>(link));
    uint16_t number = 0, virtualPort = 0;
    _port.getPortNumber(number);
    _port.getVirtualPortNumber(virtualPort);
    instance.addProperty("PortNumber", static_cast<unsigned short>(number));
    instance.addProperty("VirtualPortNumber", static_cast<unsigned short>(virtualPort));
    instance.addProperty("Description", _description());
    uint64_t maxSpeed = 0, speed = 0, frame = 0;
    if (_port.getPortSupportedSpeed(maxSpeed) != 0) maxSpeed = 0;
    if (_port.getPortSpeed(speed) != 0) speed = 0;
    instance.addProperty("MaxSpeed", static_cast<unsigned long long>(maxSpeed));
    instance.addProperty("Speed", static_cast<unsigned long long>(speed));
    const uint64_t mbps = speed / 1000000;
    if (mbps > 10000) {
        instance.addProperty("PortType", static_cast<unsigned short>(1));
        instance.addProperty("OtherPortType", std::to_string(mbps / 1000) + "GBaseT");
    } else {
        EthPortTypeEnum type = ETH_PORT_TYPE_NOT_SET;
        _port.getPortType(type);
        instance.addProperty("PortType", static_cast<unsigned short>(type));
    }
    if (_port.getPortMaxFrameSize(frame) != 0) frame = 0;
    instance.addProperty("SupportedMaximumTransmissionUnit", static_cast<unsigned long long>(frame));
    instance.addProperty("ActiveMaximumTransmissionUnit", static_cast<unsigned long long>(frame));
    bool autoSense = false;
    _port.getAutoSense(autoSense);
    instance.addProperty("AutoSense", autoSense);
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    const std::vector<int> capabilities = codes(_port.getCapabilities());
    std::vector<std::string> descriptions;
    for (int c : capabilities) descriptions.push_back(capabilityDescription(c));
    instance.addProperty("Capabilities", uint16Array(broker, capabilities));
    instance.addProperty("CapabilityDescriptions", stringArray(broker, descriptions));
    instance.addProperty("EnabledCapabilities", uint16Array(broker, codes(_port.getEnabledCapabilities())));
    std::vector<std::string> addresses;
    for (const std::string& a : _port.networkAddresses) addresses.push_back(eth::withoutColons(a));
    if (addresses.empty()) addresses.push_back("");
    instance.addProperty("NetworkAddresses", stringArray(broker, addresses));

    // The status a client sees: a port that turned Degraded since the last
    // check is reported in Error.
    operationalStatus reported = currentStatus();
    if (_firstCheck)
        _firstCheck = false;
    else if (reported != _portStatus && reported == OPSTATUS_DEGRADED)
        reported = OPSTATUS_ERROR;
    instance.addProperty("HealthState",
                         static_cast<unsigned short>(VRKUtil::opstatusToHealthState(reported)));
    instance.addProperty("OperationalStatus", uint16Array(broker, {static_cast<int>(reported)}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {opstatusToString(reported)}));
    _logger.info("Status = %d", static_cast<int>(reported));
    bool fullDuplex = false;
    if (reported == OPSTATUS_OK) {
        _port.getFullDuplex(fullDuplex);
    } else {
        _logger.info("Full Duplex Set to false");
    }
    instance.addProperty("FullDuplex", fullDuplex);
    return instance;
}

void VRK_EthernetPort::manageDynamic(bool& visible, bool indicationsEnabled, bool monitorPorts,
                                     std::vector<EthernetEvent>& events) {
    _logger.info("manageDynamic()");
    _logger.info("indicationsEnabled: %d", indicationsEnabled ? 1 : 0);
    visible = true;
    _port.refresh();
    operationalStatus now = OPSTATUS_UNKNOWN;
    if (_port.getPortStatus(now) != 0) return;
    _logger.info("old status: %d", static_cast<int>(_portStatus));
    _logger.info("new status: %d", static_cast<int>(now));
    if (now == _portStatus) {
        _firstCheck = false;
        return;
    }
    const bool included = _included;
    if (monitorPorts && included) {
        if (indicationsEnabled) {
            const operationalStatus old = _portStatus;
            int event = 0;
            const char* text = nullptr;
            bool textAfterSend = false;  // the lost connectivity is logged once sent
            if (now == OPSTATUS_OK && old == OPSTATUS_DORMANT) {
                event = 20, text = "Send ethernet port activated indication";
            } else if (now == OPSTATUS_OK && (old == OPSTATUS_ERROR || old == OPSTATUS_DEGRADED)) {
                event = 3, text = "Send ethernet port connectivity restored";
            } else if ((now == OPSTATUS_DEGRADED || now == OPSTATUS_ERROR) && old == OPSTATUS_OK) {
                event = 2, text = "Send ethernet port connectivity lost indication", textAfterSend = true;
            } else if (now == OPSTATUS_DEGRADED || now == OPSTATUS_ERROR) {
                event = 1, text = "Send ethernet port failed indication";
            } else if (now == OPSTATUS_DORMANT) {
                event = 21, text = "Send ethernet port deactivated indication";
            }
            if (event == 0) {
                _logger.info("Unknown indication type status(%d)  _status(%d)", static_cast<int>(now),
                             static_cast<int>(old));
            } else {
                // The worker sends the event once the provider mutex is
                // released, and logs its text there.
                EthernetEvent e;
                e.logger = _logger;
                e.sent = text;
                e.sentAfterSend = textAfterSend;
                e.eventId = event;
                e.alertingElement = getPath().str();
                e.extraText = _description();
                e.subCategory = 11;
                e.hasPort = true;
                e.portIndex = _instanceNumber;
                e.port = _port;
                e.adapter = _adapter;
                events.push_back(std::move(e));
            }
        }
    } else {
        _logger.info(
            "EthEventSettings MonitorPorst is %d; Port Status filter Included prop is %d. No Indications sent.",
            monitorPorts ? 1 : 0, included ? 1 : 0);
    }
    _portStatus = now;
    _lastStateChange = sys::now();
    _firstCheck = false;
}

}  // namespace VRK
