/*
 * Holds an instance against its class declaration, first its properties and then the keys of its
 * path, and collects mismatches as names with messages instead of failing a test itself. The
 * indication check asks the host for the class of each delivered indication, runs the same
 * comparison and keeps only the first report of each mismatch. An empty result therefore means
 * agreement.
 */
#include "DeclaredMembers.h"

#include <set>

#include "CimNames.h"
#include "CimValue.h"

namespace vrktest {

std::string typeText(const CmpiCpp::CmpiData& value) {
    // getType gives the element type alone, so the array bit is put back first; without it a
    // string[] would be named string.
    return vrkcimom::typeName(static_cast<CMPIType>(value.getType() | (value.isArray() ? CMPI_ARRAY : 0)));
}

std::vector<Undeclared> undeclaredMembers(const vrkcimom::ClassDeclaration& declared,
                                          const CmpiCpp::CmpiInstance& instance, const vrkcimom::Host& host) {
    std::vector<Undeclared> out;
    // Finds a declared member by name, or gives null. The pointer refers into `declared`, which
    // has to outlive its use.
    auto member = [&](const std::string& name) -> const vrkcimom::SchemaProperty* {
        for (const vrkcimom::SchemaProperty& p : declared.properties)
            if (vrkcimom::sameName(p.name, name)) return &p;
        return nullptr;
    };
    const CmpiCpp::CmpiObjectPath path = instance.getPath();
    const std::string ns = path.getNameSpace().str();
    for (unsigned n = 0; n < instance.getPropertyCount(); ++n) {
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = instance.getPropertyAt(n, &name);
        const vrkcimom::SchemaProperty* p = member(name.str());
        if (!p) {
            out.push_back({name.str(), declared.name + " and its parents declare no " + name.str()});
            continue;
        }
        if (value.getType() == CMPI_null) continue;  // a null of no type fits any declaration
        if (typeText(value) != p->type) {
            // One message per property is enough here: after a wrong type the reference check
            // below is skipped.
            out.push_back(
                {name.str(), "served as " + typeText(value) + ", " + p->origin + " declares " + p->type});
            continue;
        }
        // Only a single, non-null reference with a declared target class is followed; a null has
        // no target, and arrays of references are checked by type alone.
        if (value.isNull() || value.isArray() || value.getType() != CMPI_ref || p->refClass.empty()) continue;
        const CmpiCpp::CmpiObjectPath target = value;
        const std::string targetNs = target.getNameSpace().str(), targetCls = target.getClassName().str();
        // A target path without a namespace is taken to lie in the instance's own. A subclass of
        // the declared class is accepted.
        if (!host.classIsA(targetNs.empty() ? ns : targetNs, targetCls, p->refClass))
            out.push_back({name.str(), "refers to " + targetCls + ", " + p->origin +
                                           " declares a reference to " + p->refClass});
    }
    for (unsigned n = 0; n < path.getKeyCount(); ++n) {
        CmpiCpp::CmpiName key;
        path.getKeyAt(n, &key);
        const vrkcimom::SchemaProperty* p = member(key.str());
        // A key fails in two ways, undeclared or declared as an ordinary property, and the message
        // tells them apart. A name can thus be reported here as well as by the property loop.
        if (!p || !p->key)
            out.push_back(
                {key.str(), "a key of the path, " + std::string(p ? p->origin + " declares it as no key"
                                                                  : "which no class above declares")});
    }
    return out;
}

std::vector<std::string> undeclaredIndicationMembers(const vrkcimom::Host& host) {
    std::vector<std::string> out;
    std::set<std::string> reported;  // "class member", lower case
    for (const vrkcimom::DeliveredIndication& d : host.indications()) {
        const CmpiCpp::CmpiInstance instance(d.instance.get());
        const std::string ns = instance.getPath().getNameSpace().str();
        vrkcimom::ClassDeclaration declared;
        try {
            declared = host.classDeclaration(ns, d.cls, true);
        } catch (const vrkcimom::HostError& e) {
            // insert tells whether the name is new, so a class without an answer is reported once,
            // however many of its indications were delivered.
            if (reported.insert(vrkcimom::lowerName(d.cls)).second)
                out.push_back(d.cls + ": GetClass answers " + e.message());
            continue;
        }
        // The set's key is lower case, so spellings that differ only in case count as one member;
        // the message keeps the first spelling.
        for (const Undeclared& u : undeclaredMembers(declared, instance, host))
            if (reported.insert(vrkcimom::lowerName(d.cls + " " + u.name)).second)
                out.push_back(d.cls + " " + u.name + ": " + u.detail);
    }
    return out;
}

}  // namespace vrktest
