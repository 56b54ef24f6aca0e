// Every plug-in of the build in one host (the registrations of
// <build>/lib/cimom) on a working copy of the standard server, and the
// classes GetClass answers there, for the tests of what a client meets.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "CimNames.h"
#include "PluginSession.h"

namespace vrktest {

struct Suite {
    vrktest::PluginSession session{"standard", "cimom", ""};
    vrkcimom::Host& host() { return session.host(); }

    std::vector<std::string> namespaces() {
        std::set<std::string> seen;
        std::vector<std::string> out;
        for (const vrkcimom::Registration& r : host().registrations().all())
            if (seen.insert(vrkcimom::lowerName(r.ns)).second) out.push_back(r.ns);
        return out;
    }
    // Every class GetClass answers, each with its inherited members.
    std::vector<vrkcimom::ClassDeclaration> classes() {
        std::vector<vrkcimom::ClassDeclaration> out;
        for (const std::string& ns : namespaces())
            for (const std::string& cls : host().classNames(ns, "", true))
                out.push_back(host().classDeclaration(ns, cls, true));
        return out;
    }
    bool knows(const std::string& ns, const std::string& cls) {
        try {
            host().classDeclaration(ns, cls, false);
            return true;
        } catch (const vrkcimom::HostError&) {
            return false;
        }
    }
    // The namespace a reference of a class of `ns` names `cls` in: its own
    // when it has the class, else the other one that has it; "" for none.
    std::string namespaceOf(const std::string& ns, const std::string& cls) {
        if (knows(ns, cls)) return ns;
        for (const std::string& other : namespaces())
            if (knows(other, cls)) return other;
        return "";
    }
};

}  // namespace vrktest
