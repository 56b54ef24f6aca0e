// The Fibre Channel HBA plug-in driven through the host, in-process, on a
// fresh working copy of a built-in simulated server.  The host reads its own
// classes, this plug-in's and those of the plug-ins its associations and
// up-calls reach (the base server, the PCI plug-in), and, unless a test
// leaves them out, a stand-in of the IP endpoints the senders read.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"
#include "HostFailure.h"
#include "InstanceProperties.h"
#include "SimState.h"
#include "WorkingCopy.h"

namespace fctest {

using vrksim::json;
using vrktest::failureCode;

using vrktest::eventIds;
using vrktest::Properties;
using vrktest::propertiesOf;

struct SessionOptions {
    bool ipEndpoints = true;  // the stand-in of the Ethernet plug-in's QZ_IPProtocolEndpoint
    // Up-calls run on a host thread; one that does not come back within
    // this time fails and is recorded as a possible deadlock.
    std::chrono::milliseconds handOffLimit{0};
};

class FCHBASession {
public:
    explicit FCHBASession(const std::string& server, SessionOptions options = {});
    ~FCHBASession();

    // The host (and with it the plug-in) starts here, so a test can script
    // the simulated adapters, the store and the ROM filter first.
    void start();
    // Starts the host and, by a first request, the provider.
    void startProvider();

    vrkcimom::Host& host() { return *_host; }
    const std::string& root() const { return _server.root(); }
    CmpiCpp::CmpiBroker broker() const;
    std::string hostName() const;

    CmpiCpp::CmpiObjectPath path(const std::string& className) const;
    CmpiCpp::CmpiObjectPath autoStartPath() const;
    CmpiCpp::CmpiObjectPath computerSystemPath() const;
    CmpiCpp::CmpiObjectPath collectionPath() const;
    // The membership of a port in the collection.
    CmpiCpp::CmpiObjectPath memberPath(const std::string& nodeWWN, const std::string& portWWN) const;
    CmpiCpp::CmpiObjectPath portPath(const std::string& nodeWWN, const std::string& portWWN) const;

    std::vector<vrkcimom::Instance> instances(const std::string& className);
    std::vector<Properties> enumerate(const std::string& className);
    std::vector<std::string> names(const std::string& className);
    // The path of the first instance of a class.
    CmpiCpp::CmpiObjectPath first(const std::string& className);
    vrkcimom::Instance instance(const CmpiCpp::CmpiObjectPath& path);
    Properties get(const CmpiCpp::CmpiObjectPath& path);
    std::vector<std::string> associatorNames(const CmpiCpp::CmpiObjectPath& source,
                                             const std::string& assocClass = "");
    std::vector<Properties> associators(const CmpiCpp::CmpiObjectPath& source,
                                        const std::string& assocClass = "");
    std::vector<std::string> referenceNames(const CmpiCpp::CmpiObjectPath& source);

    void setIncluded(const CmpiCpp::CmpiObjectPath& member, const CmpiCpp::CmpiData& included,
                     std::optional<std::vector<std::string>> properties = std::vector<std::string>{
                         "Included"});
    void setIncluded(const CmpiCpp::CmpiObjectPath& member, bool included);
    unsigned int invoke(const std::string& method);
    unsigned int performWork() { return invoke("PerformWork"); }
    void enableIndications() { _host->enableIndications("VRKFCHBA"); }
    void disableIndications() { _host->disableIndications("VRKFCHBA"); }

    // The plug-in's indications delivered so far.
    std::vector<Properties> indications() const;
    // The "Status" of every "PostStatus" the plug-in sent, in order.
    std::vector<std::string> postedStatuses();
    // The data store's file, and the ROM filter variable ZKHVM5 (none when absent).
    std::string storeText() const;
    void writeStore(const std::string& text) const;
    std::optional<std::string> romFilter() const;

private:
    vrkcimom::TemporaryServer _server;
    SessionOptions _options;
    std::optional<vrkcimom::Host> _host;
};

// The class name in a path text ("//host/root/qzx:Class.keys").
std::string classOf(const std::string& pathText);

// The 22 association classes of the plug-in.
inline const char* const associationClasses[] = {"VRK_FCHBAFCPortGroupSystemSpecific",
                                                 "VRK_FCHBAPortControllerPCIDevice",
                                                 "VRK_FCHBAComputerSystemPortController",
                                                 "VRK_FCHBAPhysicalPackagePortController",
                                                 "VRK_FCHBAProductPhysicalComponent",
                                                 "VRK_FCHBAPhysicalElementLocation",
                                                 "VRK_FCHBASystemPackaging",
                                                 "VRK_FCHBAPortControllerFirmwareIdentityBIOS",
                                                 "VRK_FCHBAPortControllerFirmwareIdentityFW",
                                                 "VRK_FCHBASoftwareIdentityDrvPortController",
                                                 "VRK_FCHBAComputerSystemSoftwareIdentityDrv",
                                                 "VRK_FCHBAPortControllerFCPort",
                                                 "VRK_FCHBAComputerSystemFCPort",
                                                 "VRK_FCHBAFCPortFCPortStatistics",
                                                 "VRK_FCHBAComputerSystemLogicalPortGroup",
                                                 "VRK_FCHBAFCPortLogicalPortGroup",
                                                 "VRK_FCHBAGroupHostedCollection",
                                                 "VRK_FCHBAComputerSystemSCSIProtocolController",
                                                 "VRK_FCHBAFCPortSCSIProtocolEndpoint",
                                                 "VRK_FCHBASCSIProtocolControllerFCPort",
                                                 "VRK_FCHBASystemServiceAccessPoint",
                                                 "VRK_FCHBAConcreteIdentity"};

// A simulated adapter and port of sim/fc.json.
json adapter(const std::string& name, const std::string& serial, const std::string& nodeWWN,
             const std::string& pci, json ports);
json port(const std::string& wwn, int state = 2);
// Replaces the adapters of sim/fc.json.
void setAdapters(json adapters);

// ZKHVM5 with the given flags false (the rest true), as hex.
std::string filterHex(const std::vector<int>& cleared);

}  // namespace fctest
