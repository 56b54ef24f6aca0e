#include "FCHBASession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Hex.h"
#include "SystemInfo.h"
#include "SystemPaths.h"

namespace fctest {

namespace {

json typed(const char* type, int value) { return json{{"type", type}, {"value", value}}; }

// The Ethernet plug-in's IP endpoints, answered by the host.
void ipEndpoints() {
    vrksim::set("host.classes.root/qzx:QZ_IPProtocolEndpoint",
                json{{"keys", {"Name"}},
                     {"instances",
                      {{{"Name", "vmk0"},
                        {"ProtocolIFType", typed("uint16", 4096)},
                        {"IPv4Address", "192.0.2.10"}}}}});
}

}  // namespace

FCHBASession::FCHBASession(const std::string& server, SessionOptions options)
    : _server(server), _options(options) {
    VRK::sys::setRoot(_server.root());
    vrksim::clearFaults();
    vrksim::clearCalls();
    if (_options.ipEndpoints) ipEndpoints();
}

FCHBASession::~FCHBASession() {
    _host.reset();
    vrksim::clearFaults();
    VRK::sys::setRoot("");
}

void FCHBASession::start() {
    if (_host) return;
    vrkcimom::HostConfig config;
    config.handOffLimit = _options.handOffLimit;
    config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-fchba" +
                               (_options.ipEndpoints ? "-ethernet" : "")};
    _host.emplace(config);
}

void FCHBASession::startProvider() {
    start();
    names("VRK_FCHBAComputerSystem");
}

CmpiCpp::CmpiBroker FCHBASession::broker() const { return CmpiCpp::CmpiBroker(_host->broker()); }

std::string FCHBASession::hostName() const { return VRK::sys::serverConf("hostname"); }

CmpiCpp::CmpiObjectPath FCHBASession::path(const std::string& className) const {
    return CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", className);
}

CmpiCpp::CmpiObjectPath FCHBASession::autoStartPath() const {
    CmpiCpp::CmpiObjectPath p = path("VRK_AutoStartFCHBA");
    p.addKey("ProviderName", "VRKFCHBA");
    return p;
}

CmpiCpp::CmpiObjectPath FCHBASession::computerSystemPath() const {
    CmpiCpp::CmpiObjectPath p = path("VRK_ComputerSystem");
    p.addKey("CreationClassName", "VRK_ComputerSystem");
    p.addKey("Name", hostName());
    return p;
}

CmpiCpp::CmpiObjectPath FCHBASession::collectionPath() const {
    CmpiCpp::CmpiObjectPath p = path("VRK_FCHBAGroupSystemSpecificCollection");
    p.addKey("InstanceID", "QZX:VRK_FCHBAGroupSystemSpecificCollection");
    return p;
}

CmpiCpp::CmpiObjectPath FCHBASession::portPath(const std::string& nodeWWN, const std::string& portWWN) const {
    CmpiCpp::CmpiObjectPath p = path("VRK_FCHBAFCPort");
    p.addKey("SystemCreationClassName", "VRK_FCHBAComputerSystem");
    p.addKey("SystemName", nodeWWN);
    p.addKey("CreationClassName", "VRK_FCHBAFCPort");
    p.addKey("DeviceID", "QZX:" + nodeWWN + "-" + portWWN);
    return p;
}

CmpiCpp::CmpiObjectPath FCHBASession::memberPath(const std::string& nodeWWN,
                                                 const std::string& portWWN) const {
    CmpiCpp::CmpiObjectPath p = path("VRK_FCHBAFCPortGroupSystemSpecific");
    CmpiCpp::CmpiObjectPath collection = collectionPath();
    CmpiCpp::CmpiObjectPath member = portPath(nodeWWN, portWWN);
    collection.setHost(hostName());
    member.setHost(hostName());
    p.addKey("Collection", collection);
    p.addKey("Member", member);
    return p;
}

std::vector<vrkcimom::Instance> FCHBASession::instances(const std::string& className) {
    return _host->enumerateInstances(path(className).toCMPI());
}

std::vector<Properties> FCHBASession::enumerate(const std::string& className) {
    std::vector<Properties> result;
    for (auto& i : instances(className)) result.push_back(propertiesOf(CmpiCpp::CmpiInstance(i.get())));
    return result;
}

std::vector<std::string> FCHBASession::names(const std::string& className) {
    std::vector<std::string> result;
    for (auto& p : _host->enumerateInstanceNames(path(className).toCMPI()))
        result.push_back(CmpiCpp::CmpiObjectPath(p.get()).str());
    return result;
}

CmpiCpp::CmpiObjectPath FCHBASession::first(const std::string& className) {
    std::vector<vrkcimom::Path> all = _host->enumerateInstanceNames(path(className).toCMPI());
    if (all.empty()) {
        ADD_FAILURE() << "no instance of " << className;
        return path(className);
    }
    const CmpiCpp::CmpiObjectPath borrowed(all.front().get());
    CmpiCpp::CmpiObjectPath owned = borrowed;  // a copy of a borrowed path is a clone
    return owned;
}

vrkcimom::Instance FCHBASession::instance(const CmpiCpp::CmpiObjectPath& p) {
    return _host->getInstance(p.toCMPI());
}

Properties FCHBASession::get(const CmpiCpp::CmpiObjectPath& p) {
    return propertiesOf(CmpiCpp::CmpiInstance(instance(p).get()));
}

std::vector<std::string> FCHBASession::associatorNames(const CmpiCpp::CmpiObjectPath& source,
                                                       const std::string& assocClass) {
    vrkcimom::AssocFilter filter;
    if (!assocClass.empty()) filter.assocClass = assocClass;
    std::vector<std::string> result;
    for (auto& p : _host->associatorNames(source.toCMPI(), filter))
        result.push_back(CmpiCpp::CmpiObjectPath(p.get()).str());
    return result;
}

std::vector<Properties> FCHBASession::associators(const CmpiCpp::CmpiObjectPath& source,
                                                  const std::string& assocClass) {
    vrkcimom::AssocFilter filter;
    if (!assocClass.empty()) filter.assocClass = assocClass;
    std::vector<Properties> result;
    for (auto& i : _host->associators(source.toCMPI(), filter))
        result.push_back(propertiesOf(CmpiCpp::CmpiInstance(i.get())));
    return result;
}

std::vector<std::string> FCHBASession::referenceNames(const CmpiCpp::CmpiObjectPath& source) {
    std::vector<std::string> result;
    for (auto& p : _host->referenceNames(source.toCMPI()))
        result.push_back(CmpiCpp::CmpiObjectPath(p.get()).str());
    return result;
}

void FCHBASession::setIncluded(const CmpiCpp::CmpiObjectPath& member, const CmpiCpp::CmpiData& included,
                               std::optional<std::vector<std::string>> properties) {
    CmpiCpp::CmpiInstance modified = CmpiCpp::makeCmpiInstance(broker(), member);
    modified.addProperty("Included", included);
    vrkcimom::RequestOptions options;
    options.properties = properties;
    _host->modifyInstance(modified.toCMPI(), options);
}

void FCHBASession::setIncluded(const CmpiCpp::CmpiObjectPath& member, bool included) {
    CmpiCpp::CmpiInstance modified = CmpiCpp::makeCmpiInstance(broker(), member);
    modified.addProperty("Included", included);
    vrkcimom::RequestOptions options;
    options.properties = std::vector<std::string>{"Included"};
    _host->modifyInstance(modified.toCMPI(), options);
}

unsigned int FCHBASession::invoke(const std::string& method) {
    vrkcimom::MethodResult result =
        _host->invokeMethod(autoStartPath().toCMPI(), method, CmpiCpp::makeCmpiArgs(broker()).toCMPI());
    if (!result.returnValue) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(CmpiCpp::CmpiData(result.returnValue->get()));
}

std::vector<Properties> FCHBASession::indications() const {
    std::vector<Properties> result;
    for (const auto& delivered : _host->indications())
        if (delivered.cls == "VRK_FCHBAFCPortIndication")
            result.push_back(propertiesOf(CmpiCpp::CmpiInstance(delivered.instance.get())));
    return result;
}

std::vector<std::string> FCHBASession::postedStatuses() {
    std::vector<std::string> result;
    for (const auto& r : _host->recorder().records([](const vrkcimom::Record& r) {
             return r.kind == "upcall" && r.target == "root/qzx:VRK_ComputerSystem.PostStatus";
         })) {
        const auto& in = r.detail["in"];
        EXPECT_EQ("VRK_FCHBAGroupSystemSpecificCollection", in.value("ClassName", json()).value("value", ""));
        result.push_back(in.value("Status", json()).value("value", json()).dump());
    }
    return result;
}

std::string FCHBASession::storeText() const {
    std::ifstream in(VRK::sys::mapPath("/etc/cim/VRKFCHBA.txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void FCHBASession::writeStore(const std::string& text) const {
    std::ofstream(VRK::sys::mapPath("/etc/cim/VRKFCHBA.txt"), std::ios::binary) << text;
}

std::optional<std::string> FCHBASession::romFilter() const {
    auto value = vrksim::get("bmc.romvars.ZKHVM5");
    if (!value) return std::nullopt;
    return value->get<std::string>();
}

std::string classOf(const std::string& pathText) {
    const std::size_t colon = pathText.find(':', pathText.find("root/qzx"));
    return pathText.substr(colon + 1, pathText.find('.', colon) - colon - 1);
}

json port(const std::string& wwn, int state) {
    return json{{"wwn", wwn},
                {"fcId", "0x010a00"},
                {"type", 5},
                {"state", state},
                {"speed", "0x10"},
                {"supportedSpeed", "0x1a"},
                {"maxFrameSize", 2048},
                {"symbolicName", "port"},
                {"osDeviceName", "vmhba9"},
                {"counters", {{"TxWords", 25}, {"RxWords", 0}, {"TxFrames", 7}, {"LIPCount", -1}}}};
}

json adapter(const std::string& name, const std::string& serial, const std::string& nodeWWN,
             const std::string& pci, json ports) {
    static int handle = 0;
    json a = {{"name", name},
              {"libraryPath", "/usr/lib/qzhba/libcorvane-cfc.so"},
              {"vendorHandle", ++handle},
              {"manufacturer", "Corvane Storage"},
              {"serialNumber", serial},
              {"model", "CFC-16 Mk2"},
              {"modelDescription", "Corvane CFC-16 Mk2 Fibre Channel HBA"},
              {"nodeWWN", nodeWWN},
              {"hardwareVersion", "0000000C"},
              {"driverVersion", "11.2.156.0"},
              {"optionROMVersion", "3.09"},
              {"firmwareVersion", "2.10A4"},
              {"ports", std::move(ports)}};
    if (!pci.empty()) a["pci"] = pci;
    return a;
}

void setAdapters(json adapters) { vrksim::set("fc.adapters", std::move(adapters)); }

std::string filterHex(const std::vector<int>& cleared) {
    std::vector<unsigned char> bytes(32, 0xFF);
    for (int i : cleared)
        bytes[static_cast<std::size_t>(i / 8)] &= static_cast<unsigned char>(~(1u << (i % 8)));
    return vrksim::toHex(bytes);
}

}  // namespace fctest
