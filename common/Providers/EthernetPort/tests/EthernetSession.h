// The Ethernet plug-in driven through the host, in-process, on a fresh
// working copy of a built-in simulated server, with the base server (the
// computer system, "PostStatus") and the PCI plug-in (the ports' PCI
// functions).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PluginSession.h"
#include "SimState.h"

namespace ethtest {

using vrksim::json;
using vrktest::CimObject;

class EthernetSession : public vrktest::PluginSession {
public:
    explicit EthernetSession(const std::string& server);

    // Starts the provider by a first request.
    void startProvider() { names("VRK_EthernetCollection"); }

    CmpiCpp::CmpiObjectPath autoStartPath();
    CmpiCpp::CmpiObjectPath collectionPath();
    // The port numbered `n` (1, 2, ... over all adapters) and its membership.
    CmpiCpp::CmpiObjectPath portPath(int n);
    CmpiCpp::CmpiObjectPath memberPath(int n);
    CmpiCpp::CmpiObjectPath numbered(const std::string& className, const std::string& key, int n);

    // A client's change of "Included" (a property list of "Included" alone
    // unless another is given).
    void setIncluded(const CmpiCpp::CmpiObjectPath& member, const CmpiCpp::CmpiData& value,
                     const std::optional<std::vector<std::string>>& properties = std::vector<std::string>{
                         "Included"});
    void setIncluded(const CmpiCpp::CmpiObjectPath& member, bool value) {
        setIncluded(member, CmpiCpp::CmpiData(value));
    }
    unsigned int performWork() { return invoke(autoStartPath(), "PerformWork"); }
    // The plug-in's indications: their properties, in order.
    std::vector<CimObject> ethernetIndications();
    std::vector<std::string> events() { return eventIds("VRK_EthernetIndication"); }

    // The data store's file and the ROM filter ZKHVM4 (none when absent).
    std::string storeText() const;
    void writeStore(const std::string& text) const;
    std::optional<std::string> romFilter() const;
};

// The object path text key of a port (the data store's key).
std::string storeLine(const std::string& portPathText, bool included);

// ZKHVM4 with the given flags false (the rest true), as hex.
std::string filterHex(const std::vector<int>& cleared);

}  // namespace ethtest
