// Helpers the array-controller plug-in's tests share: method calls with
// arguments through the host, the simulated controllers' blink log, and
// picking one instance per controller out of an enumeration.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ArraySim.h"
#include "PluginSession.h"

namespace vrktest {
namespace kelvoarray {

// The uint32 return value of `method` on `path` called with the arguments
// `in`; 0xFFFFFFFF when the method returned none.
inline unsigned int invokeWith(PluginSession& s, const CmpiCpp::CmpiObjectPath& path, const std::string& method,
                               const CmpiCpp::CmpiArgs& in) {
    const vrkcimom::MethodResult result = s.host().invokeMethod(path.toCMPI(), method, in.toCMPI());
    if (!result.returnValue) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(CmpiCpp::CmpiData(result.returnValue->get()));
}

// "Identify" with the uint32 argument "Duration" = `seconds`.
inline unsigned int identify(PluginSession& s, const CmpiCpp::CmpiObjectPath& path, unsigned int seconds) {
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(s.broker());
    in.setArg("Duration", seconds);
    return invokeWith(s, path, "Identify", in);
}

// The last blink the simulated controller `controller` (its index in the
// array description) was asked for: {"duration": D, "drives": [n, ...]}, or
// null before any.
inline arraysim::json blinkLog(int controller) {
    const arraysim::json doc = arraysim::description();
    const arraysim::json& c = doc.at("controllers").at(controller);
    return c.contains("blink") ? c.at("blink") : arraysim::json();
}

// The objects of one enumeration by the text of `property`; fails the test
// when two share a value.
inline std::map<std::string, CimObject> byProperty(std::vector<CimObject> objects, const std::string& property) {
    std::map<std::string, CimObject> result;
    for (CimObject& o : objects) {
        const std::string key = o.text(property);
        EXPECT_EQ(0u, result.count(key)) << "two instances with " << property << " " << key;
        result.emplace(key, std::move(o));
    }
    return result;
}

}  // namespace kelvoarray
}  // namespace vrktest
