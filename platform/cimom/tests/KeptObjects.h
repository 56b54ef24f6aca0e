// Objects of the root/interop repository file in its JSON form, as a test
// or benchmark writes the file: filters of the test plug-in's indications,
// handlers on the loopback interface and subscriptions joining them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "PathText.h"

namespace vrkcimom::kept {

inline const std::string kKeys =
    "SystemCreationClassName=\"CIM_ComputerSystem\",SystemName=\"test\",CreationClassName=";

inline std::string filterPath(const std::string& name) {
    return "root/interop:CIM_IndicationFilter." + kKeys + "\"CIM_IndicationFilter\",Name=\"" + name + "\"";
}
inline std::string handlerPath(const std::string& name) {
    return "root/interop:CIM_IndicationHandlerCIMXML." + kKeys + "\"CIM_IndicationHandlerCIMXML\",Name=\"" +
           name + "\"";
}
inline std::string subscriptionPath(const std::string& f, const std::string& h) {
    return "root/interop:CIM_IndicationSubscription.Filter=" + quoteValue(filterPath(f)) +
           ",Handler=" + quoteValue(handlerPath(h));
}

inline nlohmann::json filterObject(const std::string& name, const std::string& principal = "root") {
    return {{"path", filterPath(name)},
            {"properties",
             {{"Query", "SELECT * FROM VRKTest_Indication"},
              {"QueryLanguage", "WQL"},
              {"SourceNamespace", "root/qzx"}}},
            {"principal", principal}};
}
// A handler whose Destination is `destination`, or a loopback listener's
// address of its own when that is empty.
inline nlohmann::json handlerObject(const std::string& name, const std::string& principal = "root",
                                    const std::string& destination = "") {
    return {{"path", handlerPath(name)},
            {"properties",
             {{"Destination", destination.empty() ? "http://127.0.0.1:5990/" + name : destination}}},
            {"principal", principal}};
}
inline nlohmann::json subscriptionObject(const std::string& f, const std::string& h,
                                         const std::string& principal = "root") {
    return {{"path", subscriptionPath(f, h)},
            {"properties",
             {{"Filter", {{"type", "ref"}, {"value", filterPath(f)}}},
              {"Handler", {{"type", "ref"}, {"value", handlerPath(h)}}}}},
            {"principal", principal}};
}

// `groups` times a filter, a handler, their subscription and a filter
// nothing uses, of 20 principals in turn.
inline nlohmann::json manyObjects(int groups) {
    nlohmann::json all = nlohmann::json::array();
    for (int i = 0; i < groups; ++i) {
        const std::string n = std::to_string(i), principal = "p" + std::to_string(i % 20);
        all.push_back(filterObject("f" + n, principal));
        all.push_back(handlerObject("h" + n, principal));
        all.push_back(subscriptionObject("f" + n, "h" + n, principal));
        all.push_back(filterObject("g" + n, principal));
    }
    return all;
}

}  // namespace vrkcimom::kept
