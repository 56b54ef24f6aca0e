/*
 * Drives one plug-in through a host and turns the answers into objects, texts and tables a test
 * can compare. The constructor points VRK::sys at the server's root, and the first call that needs
 * the host builds it; making a path is such a call, since it takes the host's broker. Requests go
 * through host() and their results through the small converters in the middle, while indications
 * and posted statuses are read back from what the host delivered and recorded. A HostError from a
 * request is not caught here and reaches the test.
 */
#include "PluginSession.h"

#include <filesystem>
#include <fstream>

#include "Subscriptions.h"
#include "SystemInfo.h"
#include "SystemPaths.h"

namespace vrktest {

std::string CimObject::text(const std::string& name) const {
    try {
        return instance().getProperty(name).str();
    } catch (const CmpiCpp::CmpiStatus&) {
        return "<absent>";
    }
}

// A property whose real text is "<absent>" counts as missing too, because that marker is the only
// sign text() gives.
bool CimObject::has(const std::string& name) const { return text(name) != "<absent>"; }

PluginSession::PluginSession(const std::string& server, const std::string& registrations,
                             const std::string& provider)
    : _server(server), _registrations(registrations), _provider(provider) {
    // The root is held by VRK::sys and not by the session, so a second session built while this
    // one lives would redirect both.
    VRK::sys::setRoot(_server.root());
}

PluginSession::~PluginSession() {
    // The host goes first, while the server's root is still set. Left to member destruction, it
    // would go only after this body, with the root already changed.
    _host.reset();
    VRK::sys::setRoot("");
}

vrkcimom::Host& PluginSession::host() {
    // Built once and then kept, so _handOffLimit counts only as it stands at the first call. If
    // the construction throws, _host stays empty and the next call tries again.
    if (!_host) {
        vrkcimom::HostConfig config;
        config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/" + _registrations};
        config.handOffLimit = _handOffLimit;
        _host.emplace(config);
    }
    return *_host;
}

CmpiCpp::CmpiBroker PluginSession::broker() { return CmpiCpp::CmpiBroker(host().broker()); }

std::string PluginSession::hostName() const { return VRK::sys::serverConf("hostname"); }

void PluginSession::createFlagFile(const std::string& fixedPath) const {
    const std::filesystem::path file = VRK::sys::mapPath(fixedPath);
    std::filesystem::create_directories(file.parent_path());
    // Opening truncates, so a file that already exists is cut down to this one newline.
    std::ofstream(file).put('\n');
}

CmpiCpp::CmpiObjectPath PluginSession::path(const std::string& className) {
    return CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", className);
}

CmpiCpp::CmpiObjectPath PluginSession::autoStartPath(const std::string& className) {
    CmpiCpp::CmpiObjectPath p = path(className);
    p.addKey("ProviderName", _provider);
    return p;
}

CmpiCpp::CmpiObjectPath PluginSession::computerSystemPath() {
    CmpiCpp::CmpiObjectPath cs = path("VRK_ComputerSystem");
    cs.addKey("CreationClassName", "VRK_ComputerSystem");
    cs.addKey("Name", hostName());
    return cs;
}

namespace {

std::vector<CimObject> objects(std::vector<vrkcimom::Instance> instances) {
    std::vector<CimObject> result;
    for (auto& instance : instances) result.push_back(CimObject{std::move(instance)});
    return result;
}

std::vector<std::string> texts(const std::vector<vrkcimom::Path>& paths) {
    std::vector<std::string> result;
    for (const auto& p : paths) result.push_back(CmpiCpp::CmpiObjectPath(p.get()).str());
    return result;
}

// An empty name leaves its field unset instead of filtering on an empty class; references() and
// referenceNames() rely on this when they pass "" and narrow by result class alone.
vrkcimom::AssocFilter filter(const std::string& assocClass, const std::string& resultClass) {
    vrkcimom::AssocFilter f;
    if (!assocClass.empty()) f.assocClass = assocClass;
    if (!resultClass.empty()) f.resultClass = resultClass;
    return f;
}

}  // namespace

std::vector<CimObject> PluginSession::enumerate(const std::string& className) {
    return objects(host().enumerateInstances(path(className).toCMPI()));
}

std::vector<std::string> PluginSession::names(const std::string& className) {
    return texts(host().enumerateInstanceNames(path(className).toCMPI()));
}

CimObject PluginSession::get(const CmpiCpp::CmpiObjectPath& p) {
    return CimObject{host().getInstance(p.toCMPI())};
}

std::vector<CimObject> PluginSession::associators(const CmpiCpp::CmpiObjectPath& source,
                                                  const std::string& assocClass,
                                                  const std::string& resultClass) {
    return objects(host().associators(source.toCMPI(), filter(assocClass, resultClass)));
}

std::vector<std::string> PluginSession::associatorNames(const CmpiCpp::CmpiObjectPath& source,
                                                        const std::string& assocClass,
                                                        const std::string& resultClass) {
    return texts(host().associatorNames(source.toCMPI(), filter(assocClass, resultClass)));
}

std::vector<CimObject> PluginSession::references(const CmpiCpp::CmpiObjectPath& source,
                                                 const std::string& resultClass) {
    return objects(host().references(source.toCMPI(), filter("", resultClass)));
}

std::vector<std::string> PluginSession::referenceNames(const CmpiCpp::CmpiObjectPath& source,
                                                       const std::string& resultClass) {
    return texts(host().referenceNames(source.toCMPI(), filter("", resultClass)));
}

std::size_t PluginSession::possibleDeadlocks() {
    return host().recorder().count([](const vrkcimom::Record& r) { return r.op == "possible deadlock"; });
}

void PluginSession::subscribe(const std::string& indicationClass) {
    // Qualified because the member of the same name hides the free function inside the class.
    vrktest::subscribe(host(), hostName(), indicationClass);
}

void PluginSession::modify(const CmpiCpp::CmpiInstance& instance,
                           const std::optional<std::vector<std::string>>& properties) {
    vrkcimom::RequestOptions options;
    // An unset list is handed on as unset, which stays distinct from a list that is set but holds
    // no names.
    options.properties = properties;
    host().modifyInstance(instance.toCMPI(), options);
}

unsigned int PluginSession::invoke(const CmpiCpp::CmpiObjectPath& p, const std::string& method) {
    vrkcimom::MethodResult result =
        host().invokeMethod(p.toCMPI(), method, CmpiCpp::makeCmpiArgs(broker()).toCMPI());
    // A missing return value reads as 4294967295, so a method that returns that number itself
    // looks the same to the caller.
    if (!result.returnValue) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(CmpiCpp::CmpiData(result.returnValue->get()));
}

std::vector<vrkcimom::DeliveredIndication> PluginSession::indications(const std::string& className) {
    std::vector<vrkcimom::DeliveredIndication> result;
    // The class name must match exactly: an indication of a subclass is left out, and so is a name
    // in another case.
    for (auto& delivered : host().indications())
        if (delivered.cls == className) result.push_back(std::move(delivered));
    return result;
}

std::vector<std::string> PluginSession::eventIds(const std::string& className) {
    std::vector<std::string> ids;
    for (const auto& d : indications(className))
        ids.push_back(CmpiCpp::CmpiInstance(d.instance.get()).getProperty("EventID").str());
    return ids;
}

Properties PluginSession::lastIndication(const std::string& className) {
    const auto delivered = indications(className);
    // An empty table therefore means that no indication of the class was delivered.
    if (delivered.empty()) return {};
    return propertiesOf(CmpiCpp::CmpiInstance(delivered.back().instance.get()));
}

std::vector<std::pair<std::string, int>> PluginSession::postedStatuses() {
    std::vector<std::pair<std::string, int>> result;
    for (const vrkcimom::Record& r : host().recorder().byOp("invokeMethod")) {
        if (r.kind != "upcall" || r.target != "root/qzx:VRK_ComputerSystem.PostStatus") continue;
        // The caller's text need only contain the provider's name, so it may carry other text
        // around it.
        if (r.caller.find(_provider) == std::string::npos) continue;
        const auto& in = r.detail["in"];
        // Both arguments must be in the record. One with ClassName "VRK_Fan" and Status 5 adds the
        // pair ("VRK_Fan", 5), and repeated posts stay as separate entries in recorded order.
        result.emplace_back(in["ClassName"]["value"].get<std::string>(), in["Status"]["value"].get<int>());
    }
    return result;
}

std::vector<std::string> pathTexts(const std::vector<CimObject>& objects) {
    std::vector<std::string> result;
    for (const CimObject& o : objects) result.push_back(o.path().str());
    return result;
}

// Gives one text per object in the same order, "<absent>" included, so positions line up with
// pathTexts() of the same objects.
std::vector<std::string> propertyTexts(const std::vector<CimObject>& objects, const std::string& property) {
    std::vector<std::string> result;
    for (const CimObject& o : objects) result.push_back(o.text(property));
    return result;
}

}  // namespace vrktest
