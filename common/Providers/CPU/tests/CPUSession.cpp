/*
 * Drives the plug-in in-process against a simulated server and turns CIM results into plain text
 * that tests can compare. The constructor maps the server's root at once, while the host starts
 * when a call first reaches host(), so edits to the working copy belong before that. A request
 * builds an object path, goes through the host and comes back as Object values or strings.
 * Property values carry their CIM type in front, which valueOf strips. Indications and status
 * posts are read from what the host has collected, not asked of the plug-in.
 */
#include "CPUSession.h"

#include <filesystem>
#include <fstream>

#include "CPUMRALibrary.h"
#include "CimValue.h"
#include "SystemInfo.h"
#include "SystemPaths.h"

namespace cpuplugin {

// The map sorts by property name, so the instance's own property order is lost. getPropertyAt
// returns the value and fills in the name through its second argument.
Properties typedProperties(const CmpiCpp::CmpiInstance& instance) {
    Properties table;
    for (unsigned int i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        CmpiCpp::CmpiData value = instance.getPropertyAt(i, &name);
        table[name.str()] = vrkcimom::typeName(value.toCMPI().type) + " " + value.str();
    }
    return table;
}

// Cuts at the first blank, so blanks inside the value survive: "string Proc 1" gives "Proc 1".
// Text without a blank gives an empty string.
std::string valueOf(const std::string& typed) {
    const auto blank = typed.find(' ');
    return blank == std::string::npos ? "" : typed.substr(blank + 1);
}

// Converts the whole instance on each call; a caller that reads many properties can keep one
// properties() result instead.
std::string Object::text(const std::string& name) const {
    const Properties table = properties();
    auto found = table.find(name);
    return found == table.end() ? "<absent>" : valueOf(found->second);
}

CPUSession::CPUSession(const std::string& server) : _server(server) {
    // A fresh plug-in on a new server starts like a fresh process.
    cpumra::resetLibraryState();
    // _server is built before this body runs, so its root exists by now; the path builders'
    // serverConf lookups and createFlagFile's mapPath come after this call.
    VRK::sys::setRoot(_server.root());
}

// Tears down in reverse: the host goes first, while the root mapping and the library state it ran
// with are still in place. _server, a member, is destroyed after this body.
CPUSession::~CPUSession() {
    _host.reset();
    VRK::sys::setRoot("");
    cpumra::resetLibraryState();
}

// The first call builds the host and later calls return the same one. The check takes no lock, so
// a test that shares the session between threads makes one call here before starting them.
vrkcimom::Host& CPUSession::host() {
    if (!_host) {
        vrkcimom::HostConfig config;
        config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-cpu"};
        _host.emplace(config);
    }
    return *_host;
}

CmpiCpp::CmpiBroker CPUSession::broker() { return CmpiCpp::CmpiBroker(host().broker()); }

void CPUSession::writeTable(const std::vector<smbiostest::Structure>& structures) const {
    const auto image = smbiostest::image(structures);
    // Truncating drops the old table entirely, so a shorter new one leaves no stale bytes behind
    // it.
    std::ofstream(root() + "/vmfs/devices/char/mem/smbios", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

// Takes the path as the server knows it and maps it into the working copy, creating missing parent
// directories first. The file holds a single newline.
void CPUSession::createFlagFile(const std::string& fixedPath) const {
    const std::filesystem::path file = VRK::sys::mapPath(fixedPath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file).put('\n');
}

// Gives a path without keys, enough for enumerate and names; the builders below add the keys that
// name one instance.
CmpiCpp::CmpiObjectPath CPUSession::path(const std::string& className) {
    return CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", className);
}

CmpiCpp::CmpiObjectPath CPUSession::computerSystemPath() {
    CmpiCpp::CmpiObjectPath cs = path("VRK_ComputerSystem");
    cs.addKey("CreationClassName", "VRK_ComputerSystem");
    cs.addKey("Name", VRK::sys::serverConf("hostname"));
    return cs;
}

// The number goes straight into the key: 2 gives the DeviceID "Proc 2".
CmpiCpp::CmpiObjectPath CPUSession::processorPath(unsigned int number) {
    CmpiCpp::CmpiObjectPath p = path("VRK_Processor");
    p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
    p.addKey("SystemName", VRK::sys::serverConf("hostname"));
    p.addKey("CreationClassName", "VRK_Processor");
    p.addKey("DeviceID", "Proc " + std::to_string(number));
    return p;
}

CmpiCpp::CmpiObjectPath CPUSession::collectionPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_ProcessorCollection");
    p.addKey("InstanceID", "QZX:VRK_ProcessorCollection-1");
    return p;
}

CmpiCpp::CmpiObjectPath CPUSession::autoStartPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_AutoStartCPU");
    p.addKey("ProviderName", "VRKCPU");
    return p;
}

namespace {
// Taken by value so that each instance can be moved into its Object.
std::vector<Object> objects(std::vector<vrkcimom::Instance> instances) {
    std::vector<Object> result;
    for (auto& instance : instances) result.push_back(Object{std::move(instance)});
    return result;
}
}  // namespace

std::vector<Object> CPUSession::enumerate(const std::string& className) {
    return objects(host().enumerateInstances(path(className).toCMPI()));
}

std::vector<std::string> CPUSession::names(const std::string& className) {
    std::vector<std::string> result;
    for (auto& p : host().enumerateInstanceNames(path(className).toCMPI()))
        result.push_back(CmpiCpp::CmpiObjectPath(p.get()).str());
    return result;
}

Object CPUSession::get(const CmpiCpp::CmpiObjectPath& p) { return Object{host().getInstance(p.toCMPI())}; }

std::vector<Object> CPUSession::associators(const CmpiCpp::CmpiObjectPath& source,
                                            const std::string& assocClass) {
    vrkcimom::AssocFilter filter;
    // An empty name leaves the filter field unset instead of filtering on an empty class name.
    if (!assocClass.empty()) filter.assocClass = assocClass;
    return objects(host().associators(source.toCMPI(), filter));
}

std::vector<std::string> CPUSession::associatorNames(const CmpiCpp::CmpiObjectPath& source,
                                                     const std::string& assocClass) {
    vrkcimom::AssocFilter filter;
    if (!assocClass.empty()) filter.assocClass = assocClass;
    std::vector<std::string> result;
    for (auto& p : host().associatorNames(source.toCMPI(), filter))
        result.push_back(CmpiCpp::CmpiObjectPath(p.get()).str());
    return result;
}

std::vector<Object> CPUSession::references(const CmpiCpp::CmpiObjectPath& source,
                                           const std::string& resultClass) {
    vrkcimom::AssocFilter filter;
    if (!resultClass.empty()) filter.resultClass = resultClass;
    return objects(host().references(source.toCMPI(), filter));
}

unsigned int CPUSession::invoke(const CmpiCpp::CmpiObjectPath& p, const std::string& method) {
    vrkcimom::MethodResult result =
        host().invokeMethod(p.toCMPI(), method, CmpiCpp::makeCmpiArgs(broker()).toCMPI());
    // A method without a return value gives 0xFFFFFFFF, which keeps it apart from a returned 0.
    if (!result.returnValue) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(CmpiCpp::CmpiData(result.returnValue->get()));
}

std::vector<Properties> CPUSession::indications() {
    std::vector<Properties> result;
    for (const auto& delivered : host().indications())
        if (delivered.cls == "VRK_CPUIndication")
            result.push_back(typedProperties(CmpiCpp::CmpiInstance(delivered.instance.get())));
    return result;
}

// Reads the host's call records and keeps the up-calls to PostStatus whose caller text contains
// "VRKCPU", so posts by other plug-ins don't count.
std::vector<std::pair<std::string, int>> CPUSession::postedStatuses() {
    std::vector<std::pair<std::string, int>> result;
    for (const vrkcimom::Record& r : host().recorder().byOp("invokeMethod")) {
        if (r.kind != "upcall" || r.target != "root/qzx:VRK_ComputerSystem.PostStatus") continue;
        if (r.caller.find("VRKCPU") == std::string::npos) continue;
        const auto& in = r.detail["in"];
        result.emplace_back(in["ClassName"]["value"].get<std::string>(), in["Status"]["value"].get<int>());
    }
    return result;
}

std::vector<std::string> eventIds(const std::vector<Properties>& indications) {
    std::vector<std::string> ids;
    // at() throws when an indication has no EventID, so a malformed event fails the test instead
    // of being skipped.
    for (const Properties& p : indications) ids.push_back(valueOf(p.at("EventID")));
    return ids;
}

}  // namespace cpuplugin
