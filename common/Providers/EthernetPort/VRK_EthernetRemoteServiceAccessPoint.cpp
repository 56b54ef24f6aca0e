/*
 * Publishes the default gateway of one port as a remote access point. gatewayName makes a name
 * from the port's OS device name, which getPath puts in the path and getInstance repeats as
 * ElementName and Name. The gateway itself is read in getInstance.
 */
#include "VRK_EthernetRemoteServiceAccessPoint.h"

#include "EndpointPath.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "PortSnapshotInstance.h"

namespace VRK {

namespace {
const std::string className("VRK_EthernetRemoteServiceAccessPoint");
}  // namespace

VRK_ETHERNET_PORT_SNAPSHOT(VRK_EthernetRemoteServiceAccessPoint)

namespace {
// A port called vmnic0 gives "RemoteServiceAccessPoint: Gateway for vmnic0". The text is part of
// the object path, so changing it changes the paths that clients use.
std::string gatewayName(const EthernetPort& port) {
    std::string osName;
    if (port.getOsDeviceName(osName) != 0) osName = "unknown port";
    return "RemoteServiceAccessPoint: Gateway for " + osName;
}
}  // namespace

CmpiCpp::CmpiObjectPath VRK_EthernetRemoteServiceAccessPoint::getPath() {
    return eth::endpointPath(_nameSpace, className, gatewayName(_port));
}

CmpiCpp::CmpiInstance VRK_EthernetRemoteServiceAccessPoint::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    const std::string name = gatewayName(_port);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("ElementName", name);
    instance.addProperty("Name", name);
    route_t gateway;
    // If no gateway can be read, InfoFormat and AccessInfo are both left out and the rest is still
    // published.
    if (_port.getDefaultGateway(gateway) == 0) {
        // Any family but "ipv4" takes the second form, where a prefix length of 64 ends the text
        // in "/64".
        const bool v4 = gateway.family == "ipv4";
        instance.addProperty("InfoFormat", static_cast<unsigned short>(v4 ? 3 : 4));
        instance.addProperty("AccessInfo", v4 ? gateway.gateway + " Netmask: " + gateway.netmask
                                              : gateway.gateway + "/" + std::to_string(gateway.prefixLength));
    }
    instance.addProperty("AccessContext", static_cast<unsigned short>(2));
    return instance;
}

}  // namespace VRK
