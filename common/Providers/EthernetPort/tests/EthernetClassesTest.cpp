// Every class of the Ethernet plug-in on both reference servers: counts,
// keys and values from the fixtures, and every association's ends.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "EthernetSession.h"
#include "LogCapture.h"
#include "SessionChecks.h"
#include "SystemPaths.h"
#include "VRKUtil.h"
#include "VRK_EthernetRemoteAccessAvailableToIPEndpoint.h"
#include "VRK_EthernetRemoteServiceAccessPoint.h"
#include "VRK_EthernetRemoteServiceHostedAccessPoint.h"
#include "VRK_IPBindsToEthernetLANEndpoint.h"

namespace {

using ethtest::EthernetSession;
using vrktest::CimObject;
using vrktest::propertyTexts;

// counts and expectClassesAgree both walk this list and the next one, so a class added here is
// counted and checked for both servers. The gateway classes and the IP binding stay out of it and
// are counted separately.
const char* const instanceClasses[] = {"VRK_EthernetPort",
                                       "VRK_EthernetPortController",
                                       "VRK_EthernetPortControllerPhysicalPackage",
                                       "VRK_EthernetControllerLocation",
                                       "VRK_EthernetStatistics",
                                       "VRK_EthernetLANEndpoint",
                                       "VRK_IPProtocolEndpoint",
                                       "VRK_EthernetPortControllerSoftwareIdentity",
                                       "VRK_EthernetPortControllerFirmwareIdentity",
                                       "VRK_EthernetCollection"};

// A class added here that carries a property beside its two ends also belongs in withValue in
// expectClassesAgree.
const char* const associationClasses[] = {"VRK_EthernetMemberOfCollection",
                                          "VRK_EthernetGroupHostedCollection",
                                          "VRK_EthernetDevice",
                                          "VRK_EthIPHostedAccessPoint",
                                          "VRK_EthernetControllerPhysicalPackageEthernetController",
                                          "VRK_EthernetControllerPhysicalPackageEthernetControllerLocation",
                                          "VRK_EthernetElementFirmwareIdentity",
                                          "VRK_EthernetElementSoftwareIdentity",
                                          "VRK_EthernetLANHostedAccessPoint",
                                          "VRK_EthernetPortControllerEthernetPort",
                                          "VRK_EthernetPortControllerPCIDevice",
                                          "VRK_EthernetPortStatisticalData",
                                          "VRK_EthernetPortToLANEndpoint"};

// Counts the object names of each class. The tests look the numbers up with at, which throws for a
// class that was not counted instead of quietly giving 0.
std::map<std::string, std::size_t> counts(EthernetSession& s) {
    std::map<std::string, std::size_t> n;
    for (const char* c : instanceClasses) n[c] = s.names(c).size();
    for (const char* c : associationClasses) n[c] = s.names(c).size();
    // These four are in neither list but are counted all the same, so that a test can expect 0 for
    // them.
    for (const char* c :
         {"VRK_EthernetRemoteServiceAccessPoint", "VRK_EthernetRemoteAccessAvailableToIPEndpoint",
          "VRK_EthernetRemoteServiceHostedAccessPoint", "VRK_IPBindsToEthernetLANEndpoint"})
        n[c] = s.names(c).size();
    return n;
}

// Every instance class agrees between enumeration, names and gets; every
// association answers from both ends, and each end (the computer system and
// PCI functions through the other plug-ins) can be got.
void expectClassesAgree(EthernetSession& s) {
    for (const char* c : instanceClasses) vrktest::expectEnumerationAgrees(s, c);
    for (const char* c : associationClasses) {
        // The membership ("Included") and the identity links
        // ("ElementSoftwareStatus") carry a property beside their ends.
        const std::set<std::string> withValue = {"VRK_EthernetMemberOfCollection",
                                                 "VRK_EthernetElementFirmwareIdentity",
                                                 "VRK_EthernetElementSoftwareIdentity"};
        // The classes in withValue skip only this helper; the loop below still follows each of
        // their ends.
        if (!withValue.count(c)) vrktest::expectAssociationFromBothEnds(s, c);
        SCOPED_TRACE(c);
        for (const CimObject& a : s.enumerate(c)) {
            CmpiCpp::CmpiInstance instance = a.instance();
            std::size_t ends = 0;
            for (unsigned int i = 0; i < instance.getPropertyCount(); ++i) {
                const CmpiCpp::CmpiData d = instance.getPropertyAt(i, nullptr);
                // The ends are the properties of reference type; others, such as "Included", are
                // passed over.
                if (d.getType() != CMPI_ref) continue;
                ++ends;
                const CmpiCpp::CmpiObjectPath end(d);
                // An end that cannot be got is recorded with its path, and the loop goes on to the
                // remaining ends.
                EXPECT_NO_THROW(s.get(end)) << end.str();
                // Following the link from this end must reach something; an empty answer would
                // mean that the association can be enumerated but not followed from here.
                const auto far = s.associatorNames(end, c);
                EXPECT_FALSE(far.empty()) << end.str();
            }
            // Without this count, an instance with no reference at all would pass, because the
            // loop would have checked nothing.
            EXPECT_EQ(2u, ends);
        }
    }
}

// Holds the standard server to its fixture values. Most lists are compared in full and in order,
// so a change in the order of adapters or ports fails here just as a wrong value does.
TEST(EthernetClasses, StandardServer) {
    EthernetSession s("standard");
    const auto n = counts(s);
    EXPECT_EQ(3u, n.at("VRK_EthernetPortController"));
    // Each port has one LAN endpoint, one statistics object and one membership in the collection,
    // which is why the same six returns for all of them.
    EXPECT_EQ(6u, n.at("VRK_EthernetPort"));
    EXPECT_EQ(6u, n.at("VRK_EthernetLANEndpoint"));
    EXPECT_EQ(2u, n.at("VRK_IPProtocolEndpoint"));
    EXPECT_EQ(6u, n.at("VRK_EthernetStatistics"));
    EXPECT_EQ(6u, n.at("VRK_EthernetMemberOfCollection"));
    EXPECT_EQ(1u, n.at("VRK_EthernetCollection"));
    // Six ports give five links, because two ports of one adapter lie behind the same function.
    EXPECT_EQ(5u, n.at("VRK_EthernetPortControllerPCIDevice")) << "the nmlx4_en pair shares one function";
    EXPECT_EQ(0u, n.at("VRK_EthernetRemoteServiceAccessPoint"));
    EXPECT_EQ(0u, n.at("VRK_IPBindsToEthernetLANEndpoint"));

    const auto ports = s.enumerate("VRK_EthernetPort");
    EXPECT_EQ((std::vector<std::string>{"1500", "9000", "1500", "1500", "1500", "1500"}),
              propertyTexts(ports, "ActiveMaximumTransmissionUnit"));
    // The fifth port has type 1 and states its kind in OtherPortType, while the third has a type
    // code of its own, 55, and so no such text.
    EXPECT_EQ((std::vector<std::string>{"53", "53", "55", "55", "1", "1"}), propertyTexts(ports, "PortType"));
    EXPECT_EQ("25GBaseT", ports[4].text("OtherPortType"));
    EXPECT_FALSE(ports[2].has("OtherPortType")) << "10000 Mb/s keeps the data library's code";
    EXPECT_EQ("021EF7020000", ports[0].text("PermanentAddress"));
    // Index 5 is the last of six ports, so the 2 shows that the description counts ports within
    // their controller and not across the server.
    EXPECT_EQ("Ethernet port 2 on ethernet controller 3", ports[5].text("Description"));
    EXPECT_EQ("QZX:VRK_EthernetPort:1", ports[0].text("DeviceID"));

    // Both addresses of the host are on the first port built.
    const auto ips = s.enumerate("VRK_IPProtocolEndpoint");
    // The IPv4 entry comes before the IPv6 entry, so the index also tells which family's
    // properties to expect.
    EXPECT_EQ("192.0.2.10", ips[0].text("IPv4Address"));
    EXPECT_EQ("3", ips[0].text("AddressOrigin"));
    EXPECT_EQ("2001:db8::10", ips[1].text("IPv6Address"));
    EXPECT_EQ("4", ips[1].text("AddressOrigin"));
    EXPECT_EQ("64", ips[1].text("PrefixLength"));
    const auto hosted = s.associatorNames(s.portPath(1), "VRK_EthernetPortToLANEndpoint");
    // Exactly one endpoint must be reached from the first port, even though that port also carries
    // both IP addresses.
    ASSERT_EQ(1u, hosted.size());

    const auto controllers = s.enumerate("VRK_EthernetPortController");
    EXPECT_EQ((std::vector<std::string>{"01", "10", "00"}),
              propertyTexts(controllers, "ExtendedControllerVersion"));
    // The same three versions as above, now as decimal numbers without a leading zero: "01"
    // becomes 1, "10" stays 10 and "00" becomes 0.
    EXPECT_EQ((std::vector<std::string>{"1", "10", "0"}), propertyTexts(controllers, "ControllerVersion"));
    EXPECT_EQ("Ethernet Controller 3", controllers[2].text("Name"));
    const auto locations = s.enumerate("VRK_EthernetControllerLocation");
    // The location, its tag and the package below follow the same adapter order: the first adapter
    // is embedded, with 18 and package type 1, and the two in slots have 23 and 9.
    EXPECT_EQ((std::vector<std::string>{"EMBEDDED ETHERNET", "PCISLOT", "PCISLOT"}),
              propertyTexts(locations, "Name"));
    EXPECT_EQ((std::vector<std::string>{"18", "23", "23"}),
              propertyTexts(locations, "ElementLocationTagDesc"));
    const auto packages = s.enumerate("VRK_EthernetPortControllerPhysicalPackage");
    EXPECT_EQ((std::vector<std::string>{"1", "9", "9"}), propertyTexts(packages, "PackageType"));
    EXPECT_EQ((std::vector<std::string>{"false", "true", "true"}), propertyTexts(packages, "CanBeFRUed"));

    const auto collection = s.get(s.collectionPath());
    // The property is an array, which the text form shows in braces.
    EXPECT_EQ("{2}", collection.text("GroupOperationalStatus"));
    EXPECT_EQ("QZX:VRK_EthernetCollection-1", collection.text("InstanceID"));

    // The PCI functions of a controller come from the PCI plug-in.
    const auto functions = s.associators(s.numbered("VRK_EthernetPortController", "DeviceID", 2),
                                         "VRK_EthernetPortControllerPCIDevice");
    // ASSERT and not EXPECT, because the next lines read functions[0] and must not run on an empty
    // list.
    ASSERT_EQ(2u, functions.size());
    EXPECT_EQ("VRK_PCIDevice", std::string(functions[0].path().getClassName().str()));
    EXPECT_EQ("QZX:VRK_PCIDevice:0000:06:00.0", functions[0].text("DeviceID"));
    expectClassesAgree(s);
}

// Covers what the standard server does not show: a port with another status than the rest, and
// adapters whose location and package are described differently.
TEST(EthernetClasses, PartitionableServer) {
    EthernetSession s("partitionable");
    const auto n = counts(s);
    EXPECT_EQ(2u, n.at("VRK_EthernetPortController"));
    EXPECT_EQ(4u, n.at("VRK_EthernetPort"));
    const auto locations = s.enumerate("VRK_EthernetControllerLocation");
    EXPECT_EQ((std::vector<std::string>{"PCISLOT", "PCISLOT"}), propertyTexts(locations, "Name"));
    EXPECT_EQ((std::vector<std::string>{"23", "23"}), propertyTexts(locations, "ElementLocationTagDesc"));
    const auto packages = s.enumerate("VRK_EthernetPortControllerPhysicalPackage");
    // Both locations are named PCISLOT, yet both packages are embedded. The package goes by
    // eth::locationKind being 5, so a location's name does not tell its package type.
    EXPECT_EQ((std::vector<std::string>{"1", "1"}), propertyTexts(packages, "PackageType"));
    EXPECT_EQ((std::vector<std::string>{"Embedded Controller", "Embedded Controller"}),
              propertyTexts(packages, "OtherPackageType"));
    const auto ports = s.enumerate("VRK_EthernetPort");
    EXPECT_EQ((std::vector<std::string>{"{2}", "{2}", "{2}", "{6}"}),
              propertyTexts(ports, "OperationalStatus"));
    // The fourth port is the one with status 6 above, and its duplex and speed are still
    // published, as false and 0.
    EXPECT_EQ("false", ports[3].text("FullDuplex"));
    EXPECT_EQ("0", ports[3].text("Speed"));
    // One port with status 6 is enough to set the whole group to 6, although the other three have
    // 2.
    EXPECT_EQ("{6}", s.get(s.collectionPath()).text("GroupOperationalStatus"));
    const auto ips = s.enumerate("VRK_IPProtocolEndpoint");
    // An origin of 0 is published like any other value and not left out.
    EXPECT_EQ((std::vector<std::string>{"0", "0"}), propertyTexts(ips, "AddressOrigin"));
    expectClassesAgree(s);
}

// Two adapters whose locations have one key (here two embedded adapters,
// the first one's second port found after the second one) share one
// location instance, with a line in the log; each package links to it.
TEST(EthernetClasses, TwoAdaptersWithOneLocationKeyShareOneLocation) {
    EthernetSession s("standard");
    vrksim::json nics = *vrksim::get("nics.interfaces");
    // Copied before the next line moves nics[1], so this copy keeps the PCI address of the first
    // adapter's second port. Added at the end of the list, it is found after the adapter that the
    // move creates.
    vrksim::json later = nics[1];
    nics[1]["pci"] = "0000:0b:00.0";  // unlisted in the PCI inventory: embedded
    later["name"] = "vmnic6";
    // The copy needs a name and a MAC address of its own, or it would repeat those of the
    // interface it was made from.
    later["mac"] = later["permanentMac"] = "02:1e:f7:02:00:06";
    nics.push_back(later);
    vrksim::set("nics.interfaces", nics);
    // The capture has to start before the requests whose log lines are counted below.
    LogCapture log;
    // The standard server has three controllers; the interface with the new PCI address makes the
    // fourth.
    EXPECT_EQ(4u, s.names("VRK_EthernetPortController").size());
    const auto locations = vrktest::expectEnumerationAgrees(s, "VRK_EthernetControllerLocation");
    // Four controllers but three locations, because the two embedded ones have the same key.
    ASSERT_EQ(3u, locations.size());
    // A count of one also shows that the line is not repeated, although controllers and locations
    // have been asked for more than once by now.
    EXPECT_EQ(1u, log.count("Ethernet controller 2 shares the location"));
    EXPECT_EQ(1u, log.count("with Ethernet controller 1"));
    const auto packages = s.names("VRK_EthernetPortControllerPhysicalPackage");
    ASSERT_EQ(4u, packages.size());
    const std::string link = "VRK_EthernetControllerPhysicalPackageEthernetControllerLocation";
    vrktest::expectAssociationFromBothEnds(s, link);
    // Sharing saves a location but no link: each of the four packages still has its own.
    EXPECT_EQ(4u, s.names(link).size());
    EXPECT_EQ(2u, s.associatorNames(locations[0].path(), link).size()) << "both embedded packages";
}

// The default gateway's access point and its associations, made only for
// a port with a gateway route (the data library fills none), and the IP
// binding, which nothing makes: no server shows them, so the plug-in's
// schema declares them by hand.  What the classes make is held to it.
TEST(EthernetClasses, WhatNoServerShowsIsDeclaredByHand) {
    EthernetSession s("standard");
    // The objects below are built directly and not through the session, so the test sets the
    // broker itself before it makes them.
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("EthernetClassesTest");
    const std::string ns = "root/qzx";
    // at throws on an empty list, which ends the test here instead of reading past the end.
    const CmpiCpp::CmpiObjectPath ip = s.enumerate("VRK_IPProtocolEndpoint").at(0).path();
    const CmpiCpp::CmpiObjectPath lan = s.enumerate("VRK_EthernetLANEndpoint").at(0).path();
    // Made first, because its path is an end of the next two associations. The port is built from
    // a logger alone; gatewayName has a fallback text for a port that gives no device name.
    VRK::VRK_EthernetRemoteServiceAccessPoint gateway(logger, ns, 0, EthernetPort(logger));
    VRK::VRK_EthernetRemoteAccessAvailableToIPEndpoint available(logger, ns, gateway.getPath(), ip);
    VRK::VRK_EthernetRemoteServiceHostedAccessPoint hosted(logger, ns, s.computerSystemPath(),
                                                           gateway.getPath());
    // The LAN endpoint is the antecedent and the IP endpoint the dependent.
    VRK::VRK_IPBindsToEthernetLANEndpoint binding(logger, ns, lan, ip);
    // Pointers to the common base let one loop call the getInstance of four different classes.
    // They point to locals that live until the end of the test.
    for (VRK::CmpiManagedInstance* made :
         std::initializer_list<VRK::CmpiManagedInstance*>{&gateway, &available, &hosted, &binding}) {
        SCOPED_TRACE(made->getClassName().str());
        // getInstance is called here, so the properties that two of the associations add to the
        // base's instance are checked as well.
        vrktest::expectDeclaredByItsClass(s, made->getInstance());
    }
}

// ControllerVersion is a number read from decimal digits, so a revision written with a letter must
// leave it out instead of giving a wrong value.
TEST(EthernetClasses, AControllerVersionNeedsDecimalDigits) {
    EthernetSession s("standard");
    // The elxnet functions' revision becomes 0x1a.
    for (const char* function : {"/proc/bus/pci/06/00.0", "/proc/bus/pci/06/00.1"}) {
        // Opening for both reading and writing changes the file in place; with ios::out alone it
        // would be emptied first and lose its other bytes.
        std::fstream f(VRK::sys::mapPath(function), std::ios::in | std::ios::out | std::ios::binary);
        // Offset 8 of the PCI configuration space holds the revision ID, and put replaces just
        // that byte.
        f.seekp(8);
        f.put(static_cast<char>(0x1a));
    }
    const auto controllers = s.enumerate("VRK_EthernetPortController");
    // The hexadecimal text takes any revision, so it is still published for the changed
    // controller.
    EXPECT_EQ("1a", controllers[1].text("ExtendedControllerVersion"));
    EXPECT_FALSE(controllers[1].has("ControllerVersion"));
    // The first controller was not touched, which shows that the number is dropped only where the
    // digits do not allow it.
    EXPECT_EQ("1", controllers[0].text("ControllerVersion"));
}

// Checks the numbered keys, the driver and firmware texts and the link values of the standard
// server, mostly on the second adapter and the fourth port, so that a value taken from the first
// object would be noticed.
TEST(EthernetClasses, KeysAndIdentities) {
    EthernetSession s("standard");
    const auto software = s.enumerate("VRK_EthernetPortControllerSoftwareIdentity");
    ASSERT_EQ(3u, software.size());
    // Instance numbers start at 1 and list indexes at 0, so index 1 has number 2.
    EXPECT_EQ("QZX:VRK_EthernetPortControllerSoftwareIdentity:2", software[1].text("InstanceID"));
    EXPECT_EQ("elxnet", software[1].text("Name"));
    EXPECT_EQ("10.2.309.6v", software[1].text("VersionString"));
    const auto firmware = s.enumerate("VRK_EthernetPortControllerFirmwareIdentity");
    EXPECT_EQ("19a2:710", firmware[1].text("ElementName"));
    // Driver and firmware have different versions on this adapter, so a mix-up between the two
    // identities would fail here.
    EXPECT_EQ("10.2.340.19", firmware[1].text("VersionString"));
    const auto identities = s.enumerate("VRK_EthernetElementFirmwareIdentity");
    EXPECT_EQ("{2,6}", identities[0].text("ElementSoftwareStatus"));
    const auto stats = s.enumerate("VRK_EthernetStatistics");
    // The number runs over the ports of the whole server, so index 3 gives 4 whichever controller
    // the port is on.
    EXPECT_EQ("QZX:VRK_EthernetStatistics:4", stats[3].text("InstanceID"));
    EXPECT_EQ("70119", stats[3].text("PacketsReceived"));
    // Only its presence is checked. getInstance adds the time only after a successful read, so it
    // also shows that the counters were read.
    EXPECT_TRUE(stats[3].has("StatisticTime"));
    const auto lan = s.enumerate("VRK_EthernetLANEndpoint");
    // The address is published as twelve upper-case digits without separators.
    EXPECT_EQ("021EF7060001", lan[3].text("MACAddress"));
    EXPECT_EQ("vmnic3", lan[3].text("Description"));
    EXPECT_EQ("6", lan[3].text("ProtocolIFType"));
}

}  // namespace
