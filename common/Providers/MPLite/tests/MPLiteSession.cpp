/*
 * Drives the plug-in through an in-process host against a simulated server's working copy, turning
 * requests and answers into paths, strings and property maps that tests can compare. The
 * constructor maps system paths into the copy and start() creates the host. Every request goes
 * through that host, so start() has to come first; the path builders need it too, since they take
 * their broker from it. Reads wrap the returned instances and convert them with propertiesOf,
 * while storeText() bypasses the host and reads the mapped file.
 */
#include "MPLiteSession.h"

#include <fstream>
#include <sstream>

#include "SystemInfo.h"
#include "SystemPaths.h"

namespace mptest {

MPLiteSession::MPLiteSession(const std::string& server) : _server(server) {
    VRK::sys::setRoot(_server.root());
}

MPLiteSession::~MPLiteSession() {
    // The host goes first, while system paths still lead into the working copy, so whatever the
    // plug-in reads or writes as it unloads stays there. Left to member destruction, it would go
    // only after the root had been cleared.
    _host.reset();
    VRK::sys::setRoot("");
}

void MPLiteSession::start() {
    // A second call keeps the running host and the plug-in state in it.
    if (!_host) _host.emplace();
}

// Only the plug-in is unloaded. The host object stays, so no new start() is needed, and the store
// file carries over to the next load.
void MPLiteSession::restart() { _host->unloadProvider("VRKMPLite"); }

CmpiCpp::CmpiBroker MPLiteSession::broker() const { return CmpiCpp::CmpiBroker(_host->broker()); }

CmpiCpp::CmpiObjectPath MPLiteSession::path(const std::string& className) const {
    return CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", className);
}

CmpiCpp::CmpiObjectPath MPLiteSession::processorPath(int index) const {
    CmpiCpp::CmpiObjectPath p = path("VRK_ManagementProcessor");
    p.addKey("CreationClassName", "VRK_ManagementProcessor");
    p.addKey("Name", "QZX:VRK_ManagementProcessor:" + std::to_string(index));
    return p;
}

CmpiCpp::CmpiObjectPath MPLiteSession::collectionPath() const {
    CmpiCpp::CmpiObjectPath p = path("VRK_MPCollection");
    p.addKey("InstanceID", "QZX:VRK_MPCollection:1");
    return p;
}

CmpiCpp::CmpiObjectPath MPLiteSession::memberPath(int index) const {
    CmpiCpp::CmpiObjectPath p = path("VRK_MPMemberOfCollection");
    CmpiCpp::CmpiObjectPath collection = collectionPath();
    CmpiCpp::CmpiObjectPath member = processorPath(index);
    // Both references carry the host name, whereas the association's own path has none.
    collection.setHost(VRK::sys::serverConf("hostname"));
    member.setHost(VRK::sys::serverConf("hostname"));
    p.addKey("Collection", collection);
    p.addKey("Member", member);
    return p;
}

CmpiCpp::CmpiObjectPath MPLiteSession::computerSystemPath() const {
    CmpiCpp::CmpiObjectPath cs = path("VRK_ComputerSystem");
    cs.addKey("CreationClassName", "VRK_ComputerSystem");
    cs.addKey("Name", VRK::sys::serverConf("hostname"));
    return cs;
}

CmpiCpp::CmpiObjectPath MPLiteSession::autoStartPath() const {
    CmpiCpp::CmpiObjectPath autoStart = path("VRK_AutoStartMP");
    autoStart.addKey("ProviderName", "VRKMPLite");
    return autoStart;
}

std::vector<Properties> MPLiteSession::enumerate(const std::string& className) {
    std::vector<Properties> result;
    for (auto& instance : instances(className))
        result.push_back(propertiesOf(CmpiCpp::CmpiInstance(instance.get())));
    return result;
}

Properties MPLiteSession::get(const CmpiCpp::CmpiObjectPath& p) {
    // The temporary returned by instance() lives until the end of this full expression, so the
    // pointer stays valid while the properties are read.
    return propertiesOf(CmpiCpp::CmpiInstance(instance(p).get()));
}

std::vector<vrkcimom::Instance> MPLiteSession::instances(const std::string& className) {
    return _host->enumerateInstances(path(className).toCMPI());
}

vrkcimom::Instance MPLiteSession::instance(const CmpiCpp::CmpiObjectPath& p) {
    return _host->getInstance(p.toCMPI());
}

std::vector<std::string> MPLiteSession::associatorNames(const CmpiCpp::CmpiObjectPath& source,
                                                        const std::string& assocClass) {
    vrkcimom::AssocFilter filter;
    filter.assocClass = assocClass;
    std::vector<std::string> names;
    for (auto& p : _host->associatorNames(source.toCMPI(), filter))
        names.push_back(CmpiCpp::CmpiObjectPath(p.get()).str());
    return names;
}

void MPLiteSession::setIncluded(const CmpiCpp::CmpiObjectPath& member, bool included,
                                std::optional<std::vector<std::string>> properties) {
    // The instance always carries the new value; the property list decides separately what the
    // request names. An empty list therefore sends the value but names nothing, and nullopt sends
    // no list at all.
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), member);
    instance.addProperty("Included", included);
    vrkcimom::RequestOptions options;
    options.properties = properties;
    _host->modifyInstance(instance.toCMPI(), options);
}

unsigned int MPLiteSession::performWork() {
    vrkcimom::MethodResult result = _host->invokeMethod(autoStartPath().toCMPI(), "PerformWork",
                                                        CmpiCpp::makeCmpiArgs(broker()).toCMPI());
    // A missing return value becomes 0xFFFFFFFF, so it cannot be mistaken for a returned 0.
    if (!result.returnValue) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(CmpiCpp::CmpiData(result.returnValue->get()));
}

std::vector<Properties> MPLiteSession::indications() const {
    std::vector<Properties> result;
    for (const auto& delivered : _host->indications())
        if (delivered.cls == "VRK_MPIndication")
            result.push_back(propertiesOf(CmpiCpp::CmpiInstance(delivered.instance.get())));
    return result;
}

std::string MPLiteSession::storeText() const {
    // A file that cannot be opened reads as an empty string, the same as an empty store.
    std::ifstream in(VRK::sys::mapPath("/etc/cim/VRKMPLite.txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace mptest
