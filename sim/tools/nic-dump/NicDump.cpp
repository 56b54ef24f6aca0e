// nic-dump [--root DIR] [--adapters]: the network interfaces of a
// (simulated) server as the Ethernet interface layer reads them, one JSON
// line per interface record, in the layer's order (legacy, elxnet,
// nmlx4_en); with --adapters the adapters and ports of the Ethernet data
// layer, one JSON line per adapter, built after the hand-over lists were
// filled from the host's classes as the provider's up-calls fill them.
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "EthernetMRA.h"
#include "EthernetMRI.h"
#include "SimState.h"
#include "SystemPaths.h"

namespace {

using json = nlohmann::ordered_json;

json counters(net_if& r) {
    using namespace VRK::eth;
    return json{{"BytesReceived", r.counter(BytesReceived)},
                {"BytesTransmitted", r.counter(BytesTransmitted)},
                {"PacketsReceived", r.counter(PacketsReceived)},
                {"PacketsTransmitted", r.counter(PacketsTransmitted)},
                {"AlignmentErrors", r.counter(AlignmentErrors)},
                {"DeferredTransmissions", r.counter(DeferredTransmissions)},
                {"ExcessiveCollisions", r.counter(ExcessiveCollisions)},
                {"FCSErrors", r.counter(FCSErrors)},
                {"InternalMACReceiveErrors", r.counter(MacReceiveErrors)},
                {"InternalMACTransmitErrors", r.counter(MacTransmitErrors)},
                {"LateCollisions", r.counter(LateCollisions)},
                {"MultipleCollisionFrames", r.counter(MultipleCollisionFrames)},
                {"SingleCollisionFrames", r.counter(SingleCollisionFrames)}};
}

json describe(net_if& r) {
    return json{{"name", r.if_name},
                {"driver", r.driver},
                {"bus", r.pci_bus},
                {"device", r.pci_device},
                {"function", r.pci_function},
                {"vendorId", r.vendor_id},
                {"linkStatus", linkStatusText(r.link_status)},
                {"speed", r.link_speed == 0xFFFF ? json(nullptr) : json(r.link_speed)},
                {"duplex", r.duplex == 1   ? json("full")
                           : r.duplex == 0 ? json("half")
                                           : json(nullptr)},
                {"mac", r.curr_mac},
                {"permanentMac", r.perm_mac},
                {"counters", counters(r)}};
}

// A property of a host instance: the value of a typed {"type", "value"}
// object, or the JSON value itself.
const vrksim::json& valueOf(const vrksim::json& instance, const char* property) {
    static const vrksim::json none;
    auto it = instance.find(property);
    if (it == instance.end()) return none;
    if (it->is_object() && it->contains("value")) return (*it)["value"];
    return *it;
}

std::string textOf(const vrksim::json& instance, const char* property) {
    const vrksim::json& v = valueOf(instance, property);
    return v.is_string() ? v.get<std::string>() : "";
}

uint64_t numberOf(const vrksim::json& instance, const char* property) {
    const vrksim::json& v = valueOf(instance, property);
    return v.is_number() ? v.get<uint64_t>() : 0;
}

// What the provider's up-calls put into the hand-over lists, from the
// host's root/cimv2 classes of sim/host.json.
void fillHandOverLists() {
    const vrksim::json host = vrksim::load("host");
    const vrksim::json classes = host.value("classes", vrksim::json::object());
    const vrksim::json none = vrksim::json::object();
    for (const auto& i :
         classes.value("root/cimv2:CIM_EthernetPort", none).value("instances", vrksim::json::array()))
        _ethdata.push_back(ethport_t{textOf(i, "ElementName"), numberOf(i, "ActiveMaximumTransmissionUnit")});
    for (const auto& i : classes.value("root/cimv2:VMware_KernelIPProtocolEndpoint", none)
                             .value("instances", vrksim::json::array())) {
        const uint64_t type = numberOf(i, "ProtocolIFType");
        if (type == 4096) {
            ipv4alias_t a;
            a.name = textOf(i, "Name");
            a.addr.address = textOf(i, "IPv4Address");
            a.addr.subnetMask = textOf(i, "SubnetMask");
            _ipv4Addr.push_back(a);
        } else if (type == 4097) {
            ipv6alias_t a;
            a.name = textOf(i, "Name");
            a.addr.address = textOf(i, "IPv6Address");
            a.addr.prefixLength = static_cast<uint16_t>(numberOf(i, "PrefixLength"));
            _ipv6Addr.push_back(a);
        }
    }
}

json describePort(const EthernetPort& p) {
    uint16_t number = 0, virtualPort = 0;
    p.getPortNumber(number);
    p.getVirtualPortNumber(virtualPort);
    std::string osName, mac;
    p.getOsDeviceName(osName);
    p.getPermanentAddress(mac);
    uint64_t speed = 0, frame = 0;
    p.getPortSpeed(speed);
    p.getPortMaxFrameSize(frame);
    EthPortTypeEnum type;
    p.getPortType(type);
    EthPortStateEnum state;
    p.getPortState(state);
    VRK::operationalStatus status;
    p.getPortStatus(status);
    json ipv4 = json::array(), ipv6 = json::array();
    for (const ipv4alias_t& a : p.getIPv4Addresses())
        ipv4.push_back(
            json{{"address", a.addr.address}, {"mask", a.addr.subnetMask}, {"origin", a.addressOrigin}});
    for (const ipv6alias_t& a : p.getIPv6Addresses())
        ipv6.push_back(
            json{{"address", a.addr.address}, {"prefix", a.addr.prefixLength}, {"origin", a.addressOrigin}});
    return json{{"number", number},      {"osName", osName}, {"mac", mac},       {"speed", speed},
                {"portType", type},      {"state", state},   {"status", status}, {"virtualPort", virtualPort},
                {"maxFrameSize", frame}, {"ipv4", ipv4},     {"ipv6", ipv6}};
}

json describeAdapter(const EthernetAdapterDataObject& a) {
    uint32_t controller = 0, vendor = 0, device = 0;
    a.getControllerNumber(controller);
    a.getVendorId(vendor);
    a.getDeviceId(device);
    auto text = [](int (EthernetAdapterDataObject::*get)(std::string&) const,
                   const EthernetAdapterDataObject& o) {
        std::string v;
        return (o.*get)(v) == 0 ? json(v) : json(nullptr);
    };
    std::string location;
    a.getPhysLocStr(location);
    json ports = json::array();
    for (const EthernetPort& p : a.ports) ports.push_back(describePort(p));
    return json{{"controller", controller},
                {"model", text(&EthernetAdapterDataObject::getModel, a)},
                {"manufacturer", text(&EthernetAdapterDataObject::getManufacturer, a)},
                {"vendorId", vendor},
                {"deviceId", device},
                {"location", location},
                {"driver", text(&EthernetAdapterDataObject::getDriverName, a)},
                {"driverVersion", text(&EthernetAdapterDataObject::getDriverVersion, a)},
                {"firmwareVersion", text(&EthernetAdapterDataObject::getFirmwareVersion, a)},
                {"ports", ports}};
}

int dumpAdapters(Logger& logger) {
    fillHandOverLists();
    EthernetMRA mra(logger);
    EthernetAdapterDataObject a;
    for (int rc = mra.getFirstData(false, a); rc == 0; rc = mra.getNextData(false, a))
        std::cout << describeAdapter(a).dump() << "\n";
    return 0;
}

int usage() {
    std::cerr << "usage: nic-dump [--root DIR] [--adapters]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool adapters = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            VRK::sys::setRoot(argv[++i]);
        } else if (std::strcmp(argv[i], "--adapters") == 0) {
            adapters = true;
        } else {
            return usage();
        }
    }
    Logger logger("nic-dump");
    if (adapters) return dumpAdapters(logger);
    EthernetMRI mri(logger);
    if (mri.get_network_data() != 0) {
        std::cerr << "nic-dump: no network interface found\n";
        return 1;
    }
    for (int i = 0; i < mri.recordCount; ++i) std::cout << describe(mri.records[i]).dump() << "\n";
    return 0;
}
