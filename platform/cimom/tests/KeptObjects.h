// A client's subscription as the server's kept root/interop file
// (var/lib/cimhost/root-interop.json) holds it: a filter, handlers and the
// subscriptions that join them, for tests that start a host on such a file.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "PathText.h"

namespace vrktest {

inline std::string keptPath(const std::string& cls, const std::string& name) {
    return "root/interop:" + cls +
           ".SystemCreationClassName=\"CIM_ComputerSystem\",SystemName=\"test\",CreationClassName=\"" + cls +
           "\",Name=\"" + name + "\"";
}
inline std::string keptFilterPath(const std::string& name) { return keptPath("CIM_IndicationFilter", name); }
inline std::string keptHandlerPath(const std::string& name) {
    return keptPath("CIM_IndicationHandlerCIMXML", name);
}

// A filter of the test plug-in's indications.
inline nlohmann::json keptFilter(const std::string& name) {
    return {{"path", keptFilterPath(name)},
            {"properties",
             {{"Query", "SELECT * FROM VRKTest_Indication"},
              {"QueryLanguage", "WQL"},
              {"SourceNamespace", "root/qzx"}}}};
}
inline nlohmann::json keptHandler(const std::string& name, const std::string& destination) {
    return {{"path", keptHandlerPath(name)}, {"properties", {{"Destination", destination}}}};
}
inline nlohmann::json keptSubscription(const std::string& filter, const std::string& handler) {
    const std::string f = keptFilterPath(filter), h = keptHandlerPath(handler);
    return {{"path", "root/interop:CIM_IndicationSubscription.Filter=" + vrkcimom::quoteValue(f) +
                         ",Handler=" + vrkcimom::quoteValue(h)},
            {"properties",
             {{"Filter", {{"type", "ref"}, {"value", f}}}, {"Handler", {{"type", "ref"}, {"value", h}}}}}};
}

}  // namespace vrktest
