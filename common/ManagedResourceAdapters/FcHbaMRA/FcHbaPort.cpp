#include "FcHbaPort.h"

#include <cstring>

#include "FcHbaText.h"

FcHbaPort::FcHbaPort(Logger& logger)
    : _logger(logger),
      _portWWN{},
      _portFcId(0),
      _portType(HBA_PORTTYPE_UNKNOWN),
      _portState(HBA_PORTSTATE_UNKNOWN),
      _symbolicName("Undefined"),
      _osDeviceName("Undefined"),
      _supportedSpeed(0),
      _speed(0),
      _maxFrameSize(0),
      _fabricName{},
      _portNumber(0),
      _statistics{} {
    _logger.appendLogSource(":FcHbaPort");
    _logger.info("cxtor()");
}

FcHbaPort::~FcHbaPort() { _logger.info("dxtor()"); }

void FcHbaPort::loadAttributes(const HBA_PORTATTRIBUTES& attributes, int portNumber) {
    std::memcpy(_portWWN, attributes.PortWWN.wwn, sizeof _portWWN);
    std::memcpy(_fabricName, attributes.FabricName.wwn, sizeof _fabricName);
    _portFcId = attributes.PortFcId;
    _portType = attributes.PortType;
    _portState = attributes.PortState;
    _symbolicName = fchba::fieldText(attributes.PortSymbolicName);
    _osDeviceName = fchba::fieldText(attributes.OSDeviceName);
    _supportedSpeed = attributes.PortSupportedSpeed;
    _speed = attributes.PortSpeed;
    _maxFrameSize = attributes.PortMaxFrameSize;
    _portNumber = portNumber;
}

void FcHbaPort::loadStatistics(const HBA_PORTSTATISTICS& statistics) {
    HBA_INT64 in[15];
    HBA_INT64 kept[15];
    static_assert(sizeof in == sizeof statistics, "15 counters");
    std::memcpy(in, &statistics, sizeof in);
    std::memcpy(kept, &_statistics, sizeof kept);
    for (int i = 0; i < 15; ++i)
        if (in[i] != -1) kept[i] = in[i];
    std::memcpy(&_statistics, kept, sizeof kept);
}

void FcHbaPort::loadEmulated(int portNumber) {
    std::memset(_portWWN, 0xFA, sizeof _portWWN);
    std::memset(_fabricName, 0xFB, sizeof _fabricName);
    _portFcId = 99;
    _portType = HBA_PORTTYPE_NPORT;
    _portState = HBA_PORTSTATE_ONLINE;
    _symbolicName = "ACME FC Port";
    _osDeviceName = "ACME OS Device";
    _supportedSpeed = HBA_PORTSPEED_10GBIT;
    _speed = HBA_PORTSPEED_10GBIT;
    _maxFrameSize = 1024;
    _portNumber = portNumber;
    HBA_INT64 counters[15];
    for (int i = 0; i < 15; ++i) counters[i] = i + 1;
    std::memcpy(&_statistics, counters, sizeof counters);
}

std::string FcHbaPort::portWWNtoString() const { return fchba::wwnText(_portWWN, ":"); }

std::string FcHbaPort::fabricNametoString() const { return fchba::wwnText(_fabricName, ":"); }

std::string FcHbaPort::getPortTypeStr() const {
    switch (_portType) {
        case HBA_PORTTYPE_UNKNOWN:
            return "Unknown";
        case HBA_PORTTYPE_OTHER:
            return "Other";
        case HBA_PORTTYPE_NOTPRESENT:
            return "Not Present";
        case HBA_PORTTYPE_NPORT:
            return "Fabric";
        case HBA_PORTTYPE_NLPORT:
            return "Public Loop";
        case HBA_PORTTYPE_FLPORT:
            return "FL Port";
        case HBA_PORTTYPE_FPORT:
            return "Fabric Port";
        case HBA_PORTTYPE_EPORT:
            return "Fabric expansion port";
        case HBA_PORTTYPE_GPORT:
            return "Generic Fabric Port";
        case HBA_PORTTYPE_LPORT:
            return "Private Loop";
        case HBA_PORTTYPE_PTP:
            return "Point to Point";
        default:
            return "Unknown";
    }
}

std::string FcHbaPort::getPortStateStr() const {
    switch (_portState) {
        case HBA_PORTSTATE_UNKNOWN:
            return "Unknown";
        case HBA_PORTSTATE_ONLINE:
            return "Online";
        case HBA_PORTSTATE_OFFLINE:
            return "Offline";
        case HBA_PORTSTATE_BYPASSED:
            return "Bypassed";
        case HBA_PORTSTATE_DIAGNOSTICS:
            return "Diagnostics Mode";
        case HBA_PORTSTATE_LINKDOWN:
            return "Link Down";
        case HBA_PORTSTATE_ERROR:
            return "Error";
        case HBA_PORTSTATE_LOOPBACK:
            return "Loopback";
        default:
            return "Unknown";
    }
}

std::string FcHbaPort::FcHbaPortSpeedToStr(FcHbaPortSpeedEnum speed) const {
    static const struct {
        uint32_t bit;
        const char* text;
    } order[] = {
        {FC_HBA_PORT_SPEED_NOT_NEGOTIATED, "Not Negotiated"},
        {FC_HBA_PORT_SPEED_16GBIT, "16 GB"},
        {FC_HBA_PORT_SPEED_10GBIT, "10 GB"},
        {FC_HBA_PORT_SPEED_8GBIT, "8 GB"},
        {FC_HBA_PORT_SPEED_4GBIT, "4 GB"},
        {FC_HBA_PORT_SPEED_2GBIT, "2 GB"},
        {FC_HBA_PORT_SPEED_1GBIT, "1 GB"},
    };
    for (const auto& o : order)
        if (speed & o.bit) return o.text;
    return "Unknown";
}
