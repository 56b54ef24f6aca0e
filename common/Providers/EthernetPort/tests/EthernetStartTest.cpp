// The lazy start: the up-calls of the first request, the retries while no
// adapter is found, failing up-calls and unreadable host instances, and a
// data store that cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "EthernetSession.h"
#include "HostFailure.h"
#include "SystemPaths.h"

using namespace ethtest;

namespace {

const char kernelEndpoints[] = "root/cimv2:VMware_KernelIPProtocolEndpoint";
const char hostPorts[] = "root/cimv2:CIM_EthernetPort";

std::vector<vrkcimom::Record> upcalls(EthernetSession& s, const std::string& target) {
    return s.host().recorder().records([&](const vrkcimom::Record& r) {
        return r.kind == "upcall" && r.op == "enumerateInstances" && r.target == target;
    });
}

// The host's instances of one class (host.json member).
std::string hostClass(const std::string& target) { return "host.classes." + target + ".instances"; }

TEST(EthernetStart, TheFirstRequestRunsBothUpCallsInItsContext) {
    EthernetSession s("standard");
    EXPECT_EQ(6u, s.names("VRK_EthernetPort").size());
    const auto ip = upcalls(s, kernelEndpoints), mtu = upcalls(s, hostPorts);
    ASSERT_EQ(1u, ip.size());
    ASSERT_EQ(1u, mtu.size());
    EXPECT_EQ(ip[0].context, mtu[0].context);
    const auto requests = s.host().recorder().records(
        [&](const vrkcimom::Record& r) { return r.seq == ip[0].context || r.seq == ip[0].parent; });
    EXPECT_FALSE(requests.empty()) << "the up-calls carry the request's context";

    s.names("VRK_EthernetPortController");
    s.get(s.portPath(1));
    EXPECT_EQ(1u, upcalls(s, kernelEndpoints).size()) << "started once";
    EXPECT_EQ(1u, upcalls(s, hostPorts).size());
    s.get(s.numbered("VRK_IPProtocolEndpoint", "Name", 1));
    EXPECT_EQ(2u, upcalls(s, kernelEndpoints).size()) << "a get of an IP endpoint reads the addresses again";
    EXPECT_EQ(1u, upcalls(s, hostPorts).size());
}

TEST(EthernetStart, WithoutAdaptersEveryRequestTriesAgain) {
    EthernetSession s("standard");
    vrksim::set("nics.interfaces", vrksim::json::array());
    std::filesystem::remove_all(VRK::sys::mapPath("/proc/bus/pci"));
    EXPECT_TRUE(s.names("VRK_EthernetPort").empty());
    EXPECT_TRUE(s.names("VRK_EthernetCollection").empty());
    EXPECT_EQ(1u, s.performWork()) << "no worker pass without instances";
    EXPECT_EQ(3u, upcalls(s, kernelEndpoints).size());
    EXPECT_EQ(3u, upcalls(s, hostPorts).size());
    EXPECT_TRUE(s.postedStatuses().empty());
}

TEST(EthernetStart, FailingUpCallsStillStart) {
    for (const char* failing : {kernelEndpoints, hostPorts}) {
        SCOPED_TRACE(failing);
        EthernetSession s("standard");
        vrksim::Fault f;
        f.rc = 1;
        vrksim::setFault(std::string("host.upcall.enumerate[") + failing + "]", f);
        EXPECT_EQ(6u, s.names("VRK_EthernetPort").size());
        const bool addresses = std::string(failing) != kernelEndpoints;
        EXPECT_EQ(addresses ? 2u : 0u, s.names("VRK_IPProtocolEndpoint").size());
        EXPECT_EQ(addresses ? "0" : "9000", s.get(s.portPath(2)).text("ActiveMaximumTransmissionUnit"));
    }
}

TEST(EthernetStart, HostInstancesThatCannotBeReadAreSkipped) {
    EthernetSession s("standard");
    const std::string endpoints = hostClass(kernelEndpoints);
    // The prefix length as uint8, an endpoint without its address first,
    // and a port without an MTU before vmnic1's.
    vrksim::set(endpoints + ".1.PrefixLength", vrksim::json{{"type", "uint8"}, {"value", 48}});
    vrksim::json list = *vrksim::get(endpoints);
    vrksim::json broken = list[0];
    broken.erase("IPv4Address");
    broken["Name"] = "vmk9";
    list.insert(list.begin(), broken);
    vrksim::set(endpoints, list);
    vrksim::json ports = *vrksim::get(hostClass(hostPorts));
    vrksim::json noMtu = ports[0];
    noMtu.erase("ActiveMaximumTransmissionUnit");
    noMtu["DeviceID"] = "vmnic9";
    ports.insert(ports.begin(), noMtu);
    vrksim::set(hostClass(hostPorts), ports);

    const auto ips = s.enumerate("VRK_IPProtocolEndpoint");
    ASSERT_EQ(2u, ips.size());
    EXPECT_EQ("192.0.2.10", ips[0].text("IPv4Address"));
    EXPECT_EQ("2001:db8::10", ips[1].text("IPv6Address"));
    EXPECT_EQ("48", ips[1].text("PrefixLength"));
    EXPECT_EQ("9000", s.get(s.portPath(2)).text("ActiveMaximumTransmissionUnit"));
}

TEST(EthernetStart, AStoreThatCannotBeOpenedFailsTheStartUntilItCan) {
    EthernetSession s("standard");
    const std::string store = VRK::sys::mapPath("/etc/cim/VRKEthernetPort.txt");
    std::filesystem::create_directories(store);  // a directory in the file's place
    EXPECT_NE(0, vrktest::failureCode([&] { s.names("VRK_EthernetPort"); }));
    std::filesystem::remove(store);
    EXPECT_EQ(6u, s.names("VRK_EthernetPort").size());
    EXPECT_NE(std::string::npos, s.storeText().find("QZX:VRK_EthernetPort:6")) << "every port stored";
}

}  // namespace
