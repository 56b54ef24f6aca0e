// One plug-in (and the plug-ins it names in its test registration
// directory) driven through the host, in-process, on a fresh working copy
// of a built-in simulated server.  The working copy is made and mapped at
// once; the host, and with it the plug-ins, starts at the first request, so
// a test can change the simulated server first.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"
#include "HostFailure.h"
#include "InstanceProperties.h"
#include "WorkingCopy.h"

namespace vrktest {

// An instance delivered through the host (owned).
struct CimObject {
    vrkcimom::Instance raw;
    CmpiCpp::CmpiInstance instance() const { return CmpiCpp::CmpiInstance(raw.get()); }
    CmpiCpp::CmpiObjectPath path() const { return instance().getPath(); }
    // The value text of a property (CmpiData::str), "<absent>" without it.
    std::string text(const std::string& name) const;
    bool has(const std::string& name) const;
};

class PluginSession {
public:
    // `registrations`: the test registration directory <build>/lib/<name>;
    // `provider`: the plug-in's provider name (indication switches).
    PluginSession(const std::string& server, const std::string& registrations, const std::string& provider);
    ~PluginSession();
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    // Up-calls then run on a host thread; one that does not come back within
    // `limit` fails and is recorded as a possible deadlock.  Before the host
    // starts.
    void setHandOffLimit(std::chrono::milliseconds limit) { _handOffLimit = limit; }
    // The up-calls recorded so far as possible deadlocks.
    std::size_t possibleDeadlocks();
    vrkcimom::Host& host();
    const std::string& root() const { return _server.root(); }
    CmpiCpp::CmpiBroker broker();
    // The server's host name (server.conf).
    std::string hostName() const;
    // A root-owned flag file under the working copy.
    void createFlagFile(const std::string& fixedPath) const;

    // A key-less path of root/qzx.
    CmpiCpp::CmpiObjectPath path(const std::string& className);
    // The plug-in's auto-start instance of class `className` (its key, the
    // provider name).
    CmpiCpp::CmpiObjectPath autoStartPath(const std::string& className);
    CmpiCpp::CmpiObjectPath computerSystemPath();

    std::vector<CimObject> enumerate(const std::string& className);
    std::vector<std::string> names(const std::string& className);
    CimObject get(const CmpiCpp::CmpiObjectPath& path);
    std::vector<CimObject> associators(const CmpiCpp::CmpiObjectPath& source,
                                       const std::string& assocClass = "",
                                       const std::string& resultClass = "");
    std::vector<std::string> associatorNames(const CmpiCpp::CmpiObjectPath& source,
                                             const std::string& assocClass = "",
                                             const std::string& resultClass = "");
    std::vector<CimObject> references(const CmpiCpp::CmpiObjectPath& source,
                                      const std::string& resultClass = "");
    std::vector<std::string> referenceNames(const CmpiCpp::CmpiObjectPath& source,
                                            const std::string& resultClass = "");

    // A client's ModifyInstance of `instance` at its own path, naming
    // `properties` (none: no property list).
    void modify(const CmpiCpp::CmpiInstance& instance,
                const std::optional<std::vector<std::string>>& properties);
    // The uint32 return value of a method; 0xFFFFFFFF when it returned none.
    unsigned int invoke(const CmpiCpp::CmpiObjectPath& path, const std::string& method);
    // A client's subscription to every indication of `indicationClass` in
    // root/qzx: a filter, a handler and the subscription that joins them,
    // made in root/interop.  Returns once the host has activated the filter
    // on the providers of that class.
    void subscribe(const std::string& indicationClass);
    void enableIndications() { host().enableIndications(_provider); }
    void disableIndications() { host().disableIndications(_provider); }
    // The indications of one class delivered so far, in order.
    std::vector<vrkcimom::DeliveredIndication> indications(const std::string& className);
    // The "EventID" of each of them, in order.
    std::vector<std::string> eventIds(const std::string& className);
    // The properties of the latest of them (empty when there is none).
    Properties lastIndication(const std::string& className);
    // (ClassName, Status) of every "PostStatus" the base server received
    // from this plug-in, in order.
    std::vector<std::pair<std::string, int>> postedStatuses();

private:
    vrkcimom::TemporaryServer _server;
    std::string _registrations;
    std::string _provider;
    std::chrono::milliseconds _handOffLimit{0};
    std::optional<vrkcimom::Host> _host;
};

// The path texts of a list of objects, in order.
std::vector<std::string> pathTexts(const std::vector<CimObject>& objects);
// The value texts of one property of each object, in order.
std::vector<std::string> propertyTexts(const std::vector<CimObject>& objects, const std::string& property);

}  // namespace vrktest
