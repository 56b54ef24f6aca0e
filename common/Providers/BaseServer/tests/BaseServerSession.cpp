/*
 * Drives the plug-in host inside the test process, on a temporary server's files, and turns what
 * comes back into text tables that tests can compare. The constructor points the system paths at
 * the working copy and then makes the host; the destructor takes both down in reverse order.
 * Requests pass through _host as CMPI objects, and the instances returned are wrapped in Object,
 * which reads its properties from the raw instance again on each call. The root is set by a free
 * function rather than held in the session, so the lifetimes of two sessions should not overlap.
 */
#include "BaseServerSession.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "SystemInfo.h"
#include "SystemPaths.h"

namespace basetest {

// Builds a new table on each call, so a caller with several lookups can keep the result. Should a
// name occur twice, the later value replaces the earlier one.
Properties Object::properties() const {
    Properties table;
    CmpiCpp::CmpiInstance inst = instance();
    for (unsigned int i = 0; i < inst.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        CmpiCpp::CmpiData value = inst.getPropertyAt(i, &name);
        table[name.str()] = value.str();
    }
    return table;
}

bool Object::has(const std::string& name) const { return properties().count(name) != 0; }

// The marker lets a comparison with a missing property fail with readable text instead of an
// exception.
std::string Object::text(const std::string& name) const {
    Properties table = properties();
    auto found = table.find(name);
    return found == table.end() ? "<absent>" : found->second;
}

// _host is optional so that it can stay empty until the root is set and the configuration filled
// in.
BaseServerSession::BaseServerSession(const std::string& server) : _server(server) {
    VRK::sys::setRoot(_server.root());
    vrkcimom::HostConfig config;
    config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-baseserver"};
    _host.emplace(config);
}

BaseServerSession::~BaseServerSession() {
    // Members are destroyed after this body has run, so without the explicit reset the host would
    // outlive the root it was working on.
    _host.reset();
    VRK::sys::setRoot("");
}

CmpiCpp::CmpiObjectPath BaseServerSession::path(const std::string& className) const {
    return CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", className);
}

CmpiCpp::CmpiObjectPath BaseServerSession::computerSystemPath() const {
    CmpiCpp::CmpiObjectPath cs = path("VRK_ComputerSystem");
    cs.addKey("CreationClassName", "VRK_ComputerSystem");
    // The name is read from the server's configuration at the time of the call, so the key follows
    // the root then in force.
    cs.addKey("Name", VRK::sys::serverConf("hostname"));
    return cs;
}

CmpiCpp::CmpiObjectPath BaseServerSession::autoStartPath() const {
    CmpiCpp::CmpiObjectPath autoStart = path("VRK_AutoStartBaseServer");
    autoStart.addKey("ProviderName", "VRKBaseServer");
    return autoStart;
}

namespace {
// Takes the vector by value because it moves the instances out of it; their order is kept.
std::vector<Object> objects(std::vector<vrkcimom::Instance> instances) {
    std::vector<Object> result;
    for (auto& instance : instances) result.push_back(Object{std::move(instance)});
    return result;
}
}  // namespace

std::vector<Object> BaseServerSession::enumerate(const std::string& className) {
    return objects(_host->enumerateInstances(path(className).toCMPI()));
}

Object BaseServerSession::get(const CmpiCpp::CmpiObjectPath& p) {
    return Object{_host->getInstance(p.toCMPI())};
}

std::vector<Object> BaseServerSession::associators(const CmpiCpp::CmpiObjectPath& source,
                                                   const std::string& assocClass) {
    vrkcimom::AssocFilter filter;
    // An empty class name leaves the filter's field at its default instead of asking for a class
    // with no name.
    if (!assocClass.empty()) filter.assocClass = assocClass;
    return objects(_host->associators(source.toCMPI(), filter));
}

std::vector<Object> BaseServerSession::references(const CmpiCpp::CmpiObjectPath& source,
                                                  const std::string& resultClass) {
    vrkcimom::AssocFilter filter;
    if (!resultClass.empty()) filter.resultClass = resultClass;
    return objects(_host->references(source.toCMPI(), filter));
}

unsigned int BaseServerSession::invoke(const CmpiCpp::CmpiObjectPath& p, const std::string& method,
                                       const CmpiCpp::CmpiArgs& in) {
    vrkcimom::MethodResult result = _host->invokeMethod(p.toCMPI(), method, in.toCMPI());
    // Stands for "no return value", so a method that really returned this number could not be told
    // from one that returned none. Failures thrown by the host are not caught here; tests read
    // them with failureCode.
    if (!result.returnValue) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(CmpiCpp::CmpiData(result.returnValue->get()));
}

unsigned int BaseServerSession::invoke(const CmpiCpp::CmpiObjectPath& p, const std::string& method) {
    return invoke(p, method, args());
}

unsigned int BaseServerSession::post(const CmpiCpp::CmpiArgs& in) {
    vrkcimom::MethodResult result = _host->invokeMethodAsPlugin(
        "VRKBaseServer", path("VRK_ComputerSystem").toCMPI(), "PostStatus", in.toCMPI());
    if (!result.returnValue) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(CmpiCpp::CmpiData(result.returnValue->get()));
}

std::vector<Properties> BaseServerSession::indications() const {
    std::vector<Properties> result;
    // Clones the delivered instance because Object holds an instance of its own, while the host's
    // list is const here and stays as it was.
    for (const auto& delivered : _host->indications())
        if (delivered.cls == "VRK_BaseServerIndication")
            result.push_back(Object{vrkcimom::Instance::cloneOf(delivered.instance.get())}.properties());
    return result;
}

void BaseServerSession::createFlagFile(const std::string& fixedPath) const {
    const std::filesystem::path file = VRK::sys::mapPath(fixedPath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file).put('\n');
}

bool BaseServerSession::exists(const std::string& fixedPath) const {
    struct stat info;
    // Any failure of stat counts as absent. It follows symbolic links, so a link to a missing file
    // does not exist either.
    return stat(VRK::sys::mapPath(fixedPath).c_str(), &info) == 0;
}

}  // namespace basetest
