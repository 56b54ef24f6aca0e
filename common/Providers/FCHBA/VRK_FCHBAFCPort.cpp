/*
 * Publishes one Fibre Channel port as a CMPI instance and watches its link state from one poll to
 * the next. getInstance() and manageDynamic() both refresh the adapter first and look the port up
 * afterwards, and both cope with a port that is not found. When a state has to be reported,
 * manageDynamic() calls _send(), which packs port and adapter details into an event and gives it
 * to a short-lived VRK_FCHBAFCPortIndication. Between polls the object keeps the last port state,
 * the first-poll flag and the inclusion flag.
 */
#include "VRK_FCHBAFCPort.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "FCHBAAdapterView.h"
#include "FCHBAPortValues.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "VRK_FCHBAFCPortIndication.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAFCPort";
}  // namespace

VRK_FCHBAFCPort::VRK_FCHBAFCPort(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter,
                                 int controllerNumber, unsigned int portIndex)
    : FCHBAPortView(logger, nameSpace, className, adapter, portIndex), _controllerNumber(controllerNumber) {}

// These four keys identify the port. getInstance() adds the same values again as properties, so a
// change to a key here must be made there too.
CmpiCpp::CmpiObjectPath VRK_FCHBAFCPort::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", FCHBAComputerSystemClassName);
    path.addKey("SystemName", _adapter->nodeWWNtoString());
    path.addKey("CreationClassName", className);
    path.addKey("DeviceID", nodePortName());
    return path;
}

// A missing port goes through the same mapping as the unknown state, so callers need no null check
// of their own.
unsigned short VRK_FCHBAFCPort::getOperationalStatus(std::string& text) const {
    const FcHbaPort* p = port();
    return static_cast<unsigned short>(fcPortStatus(p ? p->getPortState() : HBA_PORTSTATE_UNKNOWN, &text));
}

void VRK_FCHBAFCPort::getDescription(std::string& text, unsigned short portNumber) const {
    text = "FCHBA FC port " + std::to_string(portNumber) + " on FCHBA controller " +
           std::to_string(_controllerNumber);
}

CmpiCpp::CmpiInstance VRK_FCHBAFCPort::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    _adapter->updateAll();
    // Looked up after updateAll() so that the values belong to this refresh. When it is null, the
    // instance still gets its identity and constant properties, and those read from the port are
    // left out.
    const FcHbaPort* p = port();
    if (p) {
        const auto number = static_cast<unsigned short>(p->getPortNumber());
        std::string description;
        getDescription(description, number);
        // The port number is appended only on adapters with several ports: controller 2 gives
        // "Fibre Channel Port 2" with one port, and "Fibre Channel Port 2-1" for port 1 of two.
        std::string elementName = "Fibre Channel Port " + std::to_string(_controllerNumber);
        if (_adapter->ports.size() > 1) elementName += "-" + std::to_string(number);
        std::string statusText;
        const unsigned short status = getOperationalStatus(statusText);
        instance.addProperty("PortNumber", number);
        instance.addProperty("Description", description);
        instance.addProperty("ElementName", elementName);
        instance.addProperty("OperationalStatus", uint16Array(broker, {status}));
        instance.addProperty("StatusDescriptions", stringArray(broker, {statusText}));
    }
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("DeviceID", nodePortName());
    instance.addProperty("Name", nodePortName());
    instance.addProperty("SystemName", _adapter->nodeWWNtoString());
    instance.addProperty("SystemCreationClassName", FCHBAComputerSystemClassName);
    if (p)
        instance.addProperty("MaxSpeed", static_cast<unsigned long long>(
                                             fcPortSpeedBitsPerSecond(p->getPortSupportedSpeed())));
    instance.addProperty("PortType", static_cast<unsigned short>(1));
    if (p) {
        instance.addProperty("OtherPortType", fcPortTypeText(p->getPortType()));
        instance.addProperty("Speed",
                             static_cast<unsigned long long>(fcPortSpeedBitsPerSecond(p->getPortSpeed())));
    }
    instance.addProperty("UsageRestriction", static_cast<unsigned short>(4));
    instance.addProperty("LinkTechnology", static_cast<unsigned short>(4));
    instance.addProperty("PermanentAddress", portName());
    if (p)
        instance.addProperty("SupportedMaximumTransmissionUnit",
                             static_cast<unsigned long long>(p->getPortMaxFrameSize()));
    return instance;
}

void VRK_FCHBAFCPort::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context) {
    _logger.info("manageDynamic()");
    _logger.info("indicationsEnabled - %d", indicationsEnabled ? 1 : 0);
    _adapter->updateAll();
    const FcHbaPort* p = port();
    // Returns before any watch state is touched, so a port that vanishes for a while is later
    // compared with the last state seen, and a port not yet seen still gets its first-poll
    // treatment.
    if (!p) {
        _logger.info("port %s not reported by the adapter; check skipped", portName().c_str());
        _logger.info("Return from ManageDynamic");
        return;
    }
    const unsigned int newState = p->getPortState();
    // The first poll has no earlier state to compare with, so it stores a baseline, even for an
    // excluded port, and reports only a link that is already down or in error.
    if (_firstPoll) {
        _logger.info("Inside First.Setting old port state value of new port state");
        _lastPortState = newState;
        _firstPoll = false;
        if (newState == HBA_PORTSTATE_LINKDOWN || newState == HBA_PORTSTATE_ERROR) {
            _logger.info("FC Port Link Down /Link Error detected");
            if (_included) {
                if (indicationsEnabled) {
                    _logger.info("Sending FcHbaPortStateLinkDown indication");
                    _send(newState, *p, context);
                }
            }
        }
    } else {
        _logger.info("Not First, Getting value of new port state");
        _logger.info("old FC Port State: %d", static_cast<int>(_lastPortState));
        _logger.info("new FC Port State: %d", static_cast<int>(newState));
        // While the port is excluded the old state is kept, so a change is still noticed after
        // inclusion: with 2 stored, a move to 6 during exclusion is sent at the first check after
        // inclusion, provided the state is still 6.
        if (newState != _lastPortState && _included) {
            _logger.info("Detected FC Port state change \n Creating FCHBAFCPortIndication object");
            if (indicationsEnabled) {
                _logger.info("Sending FcHbaPortState chnage indication");
                _send(newState, *p, context);
            }
            // Stored even when indications are disabled, so a change seen during that time is
            // dropped and not sent later.
            _lastPortState = newState;
        }
    }
    _logger.info("Return from ManageDynamic");
}

// The event id is the port state itself, and sendIndication() uses it to find the catalogue
// record. The status is derived without another refresh, so it matches the port data passed in.
void VRK_FCHBAFCPort::_send(unsigned int event, const FcHbaPort& port, const CmpiCpp::CmpiContext& context) {
    VRK_FCHBAFCPortIndication sender(_logger, _nameSpace);
    _logger.info("Done creating FCHBAFCPortIndication object");
    std::string statusText;
    const unsigned short status = getOperationalStatus(statusText);
    FCHBAPortEvent data;
    data.eventId = static_cast<int>(event);
    data.portNumber = static_cast<uint16_t>(port.getPortNumber());
    data.adapterIndex = static_cast<int>(_adapter->getAdapterIndex());
    data.status = status;
    data.nodeWWN = _adapter->nodeWWNtoString();
    data.serialNumber = _adapter->getSerialNumber();
    data.model = _adapter->getModel();
    data.firmwareVersion = _adapter->getFWVersion();
    data.manufacturer = _adapter->getManufacturer();
    data.hwLocation = FCHBAAdapterView::locationText(*_adapter);
    data.portWWN = port.portWWNtoString();
    data.portElement = getPath().str();
    sender.sendIndication(data, context);
}

}  // namespace VRK
