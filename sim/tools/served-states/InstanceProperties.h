// An instance's properties as a table of value texts, and the event ids of
// delivered indications, for tests that drive a plug-in through the host.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CmpiInstance.h"
#include "CmpiName.h"

namespace vrktest {

// Property name -> value text (CmpiData::str).
using Properties = std::map<std::string, std::string>;

inline Properties propertiesOf(const CmpiCpp::CmpiInstance& instance) {
    Properties table;
    for (unsigned int i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        CmpiCpp::CmpiData value = instance.getPropertyAt(i, &name);
        table[name.str()] = value.str();
    }
    return table;
}

// The "EventID" of each indication, in order.
inline std::vector<std::string> eventIds(const std::vector<Properties>& indications) {
    std::vector<std::string> ids;
    for (const Properties& p : indications) ids.push_back(p.at("EventID"));
    return ids;
}

}  // namespace vrktest
