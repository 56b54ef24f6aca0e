#include "VRK_EthernetLANEndpoint.h"

#include "EndpointPath.h"
#include "EthernetText.h"
#include "LocalPath.h"
#include "PortSnapshotInstance.h"

namespace VRK {

namespace {
const std::string className("VRK_EthernetLANEndpoint");
}  // namespace

VRK_ETHERNET_PORT_SNAPSHOT(VRK_EthernetLANEndpoint)

CmpiCpp::CmpiObjectPath VRK_EthernetLANEndpoint::getPath() {
    return eth::endpointPath(_nameSpace, className, eth::numberedKey(className, _instanceNumber));
}

CmpiCpp::CmpiInstance VRK_EthernetLANEndpoint::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    std::string product, osName, address;
    const bool hasProduct = _port.getPortPciProductStr(product) == 0;
    uint16_t portNumber = 0;
    const bool hasNumber = _port.getPortNumber(portNumber) == 0;
    _port.getOsDeviceName(osName);
    if (_port.getPermanentAddress(address) != 0) address.clear();
    operationalStatus status = OPSTATUS_UNKNOWN;
    _port.getPortStatus(status);
    EthPortLinkEnum link = ETH_LINK_UNKNOWN;
    _port.getPortLinkType(link);

    eth::addEndpointKeys(instance, className, eth::numberedKey(className, _instanceNumber));
    std::string caption = "LAN Endpoint(" + std::to_string(_instanceNumber) + ") for:";
    if (hasProduct) caption += " " + product;
    caption += hasNumber ? " port " + std::to_string(portNumber) : "unknown ethernet port";
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Description",
                         osName.empty() ? "LAN Endpoint " + std::to_string(_instanceNumber) : osName);
    instance.addProperty("MACAddress", eth::withoutColons(address));
    instance.addProperty("ProtocolIFType", static_cast<unsigned short>(link == ETH_LINK_ETHERNET ? 6 : 0));
    eth::addStatus(instance, status);
    return instance;
}

}  // namespace VRK
