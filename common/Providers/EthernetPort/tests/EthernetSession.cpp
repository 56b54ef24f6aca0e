#include "EthernetSession.h"

#include <fstream>
#include <sstream>

#include "Hex.h"
#include "SystemPaths.h"

namespace ethtest {

EthernetSession::EthernetSession(const std::string& server)
    : vrktest::PluginSession(server, "cimom-ethernet", "VRKEthernetPort") {
    vrksim::clearFaults();
    vrksim::clearCalls();
}

CmpiCpp::CmpiObjectPath EthernetSession::autoStartPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_AutoStartEthernetPort");
    p.addKey("ProviderName", "VRKEthernetPort");
    return p;
}

CmpiCpp::CmpiObjectPath EthernetSession::collectionPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_EthernetCollection");
    p.addKey("InstanceID", "QZX:VRK_EthernetCollection-1");
    return p;
}

CmpiCpp::CmpiObjectPath EthernetSession::numbered(const std::string& className, const std::string& key,
                                                  int n) {
    CmpiCpp::CmpiObjectPath p = path(className);
    if (key == "DeviceID" || key == "Name") {
        p.addKey("CreationClassName", className);
        p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
        p.addKey("SystemName", hostName());
    }
    p.addKey(key, "QZX:" + className + ":" + std::to_string(n));
    return p;
}

CmpiCpp::CmpiObjectPath EthernetSession::portPath(int n) {
    return numbered("VRK_EthernetPort", "DeviceID", n);
}

CmpiCpp::CmpiObjectPath EthernetSession::memberPath(int n) {
    CmpiCpp::CmpiObjectPath p = path("VRK_EthernetMemberOfCollection");
    CmpiCpp::CmpiObjectPath member = portPath(n), collection = collectionPath();
    member.setHost(hostName());
    collection.setHost(hostName());
    p.addKey("Member", member);
    p.addKey("Collection", collection);
    return p;
}

void EthernetSession::setIncluded(const CmpiCpp::CmpiObjectPath& member, const CmpiCpp::CmpiData& value,
                                  const std::optional<std::vector<std::string>>& properties) {
    CmpiCpp::CmpiInstance modified = CmpiCpp::makeCmpiInstance(broker(), member);
    modified.addProperty("Included", value);
    modify(modified, properties);
}

std::vector<CimObject> EthernetSession::ethernetIndications() {
    std::vector<CimObject> result;
    for (auto& d : indications("VRK_EthernetIndication")) result.push_back(CimObject{std::move(d.instance)});
    return result;
}

std::string EthernetSession::storeText() const {
    std::ifstream in(VRK::sys::mapPath("/etc/cim/VRKEthernetPort.txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void EthernetSession::writeStore(const std::string& text) const {
    std::ofstream(VRK::sys::mapPath("/etc/cim/VRKEthernetPort.txt"), std::ios::binary) << text;
}

std::optional<std::string> EthernetSession::romFilter() const {
    auto value = vrksim::get("bmc.romvars.ZKHVM4");
    if (!value) return std::nullopt;
    return value->get<std::string>();
}

std::string storeLine(const std::string& portPathText, bool included) {
    return portPathText + " " + (included ? "1" : "0") + "\r\n";
}

std::string filterHex(const std::vector<int>& cleared) {
    std::vector<unsigned char> bytes(32, 0xFF);
    for (int i : cleared)
        bytes[static_cast<std::size_t>(i / 8)] &= static_cast<unsigned char>(~(1u << (i % 8)));
    return vrksim::toHex(bytes);
}

}  // namespace ethtest
