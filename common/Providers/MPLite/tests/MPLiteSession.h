// The management-processor plug-in driven through the host, in-process, on
// a fresh working copy of a built-in simulated server.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"
#include "HostFailure.h"
#include "InstanceProperties.h"
#include "WorkingCopy.h"

namespace mptest {

using vrktest::Properties;
using vrktest::propertiesOf;

class MPLiteSession {
public:
    // The working copy is made and mapped at once; the host (and with it the
    // plug-in) starts at start(), so a test can change the simulated state
    // first.
    explicit MPLiteSession(const std::string& server);
    ~MPLiteSession();

    void start();
    // Unloads the plug-in; the next request loads it afresh.
    void restart();

    vrkcimom::Host& host() { return *_host; }
    const std::string& root() const { return _server.root(); }
    CmpiCpp::CmpiBroker broker() const;

    CmpiCpp::CmpiObjectPath path(const std::string& className) const;
    CmpiCpp::CmpiObjectPath processorPath(int index = 1) const;
    CmpiCpp::CmpiObjectPath collectionPath() const;
    CmpiCpp::CmpiObjectPath memberPath(int index = 1) const;
    CmpiCpp::CmpiObjectPath computerSystemPath() const;
    CmpiCpp::CmpiObjectPath autoStartPath() const;

    std::vector<Properties> enumerate(const std::string& className);
    Properties get(const CmpiCpp::CmpiObjectPath& path);
    // The instances themselves, for tables that check CIM types.
    std::vector<vrkcimom::Instance> instances(const std::string& className);
    vrkcimom::Instance instance(const CmpiCpp::CmpiObjectPath& path);
    std::vector<std::string> associatorNames(const CmpiCpp::CmpiObjectPath& source,
                                             const std::string& assocClass);

    // Sets "Included" of a member association through the host.
    void setIncluded(const CmpiCpp::CmpiObjectPath& member, bool included,
                     std::optional<std::vector<std::string>> properties = std::vector<std::string>{
                         "Included"});
    unsigned int performWork();
    void enableIndications() { _host->enableIndications("VRKMPLite"); }
    void disableIndications() { _host->disableIndications("VRKMPLite"); }

    // The management-processor indications delivered so far.
    std::vector<Properties> indications() const;
    // The contents of the data store file.
    std::string storeText() const;

private:
    vrkcimom::TemporaryServer _server;
    std::optional<vrkcimom::Host> _host;
};

using vrktest::failureCode;

using vrktest::eventIds;

}  // namespace mptest
