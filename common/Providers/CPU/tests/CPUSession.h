// The processor plug-in driven through the host, in-process, beside the
// base server, on a fresh working copy of a built-in simulated server.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"
#include "HostFailure.h"
#include "SmBiosImage.h"
#include "WorkingCopy.h"

namespace cpuplugin {

// Property name -> "<CIM type> <value text>" ("uint16[] {3,2}", "string Proc 1").
using Properties = std::map<std::string, std::string>;

Properties typedProperties(const CmpiCpp::CmpiInstance& instance);

struct Object {
    vrkcimom::Instance raw;
    CmpiCpp::CmpiInstance instance() const { return CmpiCpp::CmpiInstance(raw.get()); }
    CmpiCpp::CmpiObjectPath path() const { return instance().getPath(); }
    Properties properties() const { return typedProperties(instance()); }
    bool has(const std::string& name) const { return properties().count(name) != 0; }
    // The value text alone; "<absent>" when there is no such property.
    std::string text(const std::string& name) const;
};

class CPUSession {
public:
    // The working copy is made and mapped at once; the host (and with it the
    // plug-ins) starts at the first request, so a test can change the
    // simulated server first.
    explicit CPUSession(const std::string& server = "standard");
    ~CPUSession();

    vrkcimom::Host& host();
    const std::string& root() const { return _server.root(); }
    CmpiCpp::CmpiBroker broker();

    // Replaces the server's SMBIOS table.
    void writeTable(const std::vector<smbiostest::Structure>& structures) const;
    // A root-owned flag file (under the working copy's /tmp).
    void createFlagFile(const std::string& fixedPath) const;

    CmpiCpp::CmpiObjectPath path(const std::string& className);
    CmpiCpp::CmpiObjectPath computerSystemPath();
    CmpiCpp::CmpiObjectPath processorPath(unsigned int number);
    CmpiCpp::CmpiObjectPath collectionPath();
    CmpiCpp::CmpiObjectPath autoStartPath();

    std::vector<Object> enumerate(const std::string& className);
    std::vector<std::string> names(const std::string& className);
    Object get(const CmpiCpp::CmpiObjectPath& path);
    std::vector<Object> associators(const CmpiCpp::CmpiObjectPath& source,
                                    const std::string& assocClass = "");
    std::vector<std::string> associatorNames(const CmpiCpp::CmpiObjectPath& source,
                                             const std::string& assocClass = "");
    std::vector<Object> references(const CmpiCpp::CmpiObjectPath& source,
                                   const std::string& resultClass = "");

    unsigned int invoke(const CmpiCpp::CmpiObjectPath& path, const std::string& method);
    unsigned int performWork() { return invoke(autoStartPath(), "PerformWork"); }
    void enableIndications() { host().enableIndications("VRKCPU"); }
    void disableIndications() { host().disableIndications("VRKCPU"); }

    // The processor indications delivered so far, in order.
    std::vector<Properties> indications();
    // (ClassName, Status) of every "PostStatus" the base server received
    // from this plug-in, in order.
    std::vector<std::pair<std::string, int>> postedStatuses();

private:
    vrkcimom::TemporaryServer _server;
    std::optional<vrkcimom::Host> _host;
};

using vrktest::failureCode;

// The value text of a typed property text ("uint16 5" gives "5").
std::string valueOf(const std::string& typed);
// Event ids of indications, in order.
std::vector<std::string> eventIds(const std::vector<Properties>& indications);

}  // namespace cpuplugin
