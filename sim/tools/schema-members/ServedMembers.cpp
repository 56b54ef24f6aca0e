#include "ServedMembers.h"

#include <algorithm>
#include <set>

namespace vrkschema {

using vrkcimom::lowerName;
using vrkcimom::NamePair;
using vrkcimom::sameName;
using vrkcimom::Schema;

namespace {

// `word` and blanks up to `width` (one blank at least).
void column(std::string& out, const std::string& word, std::size_t width) {
    out += word;
    out.append(word.size() < width ? width - word.size() : 1, ' ');
}

// The class a schema line declares the members of `cls` on: its public
// parent (see the header), else the class itself.
std::string homeOf(const Schema& hand, const vrkcimom::RegistrationTable& registrations,
                   const std::string& ns, const std::string& cls) {
    std::string at = cls;
    std::set<std::string> passed{lowerName(at)};
    for (;;) {
        const std::optional<std::string> super = hand.superclass(ns, at);
        if (!super || super->empty() || registrations.find(ns, *super)) return at;
        if (hand.childrenOf(ns, *super).size() != 1) return at;
        const std::optional<std::string> spelt = hand.spelling(ns, *super);
        if (!spelt || !passed.insert(lowerName(*spelt)).second) return at;
        at = *spelt;
    }
}

// The nearest class every target is or is below, when all are classes of
// one namespace (the targets', which may be another than the reference's);
// "" otherwise.
std::string referredClass(const Schema& hand, const std::vector<NamePair>& targets) {
    if (targets.empty()) return "";
    const std::string ns = targets.front().first;
    for (const NamePair& t : targets)
        if (!sameName(t.first, ns) || !hand.has(ns, t.second)) return "";
    std::optional<std::string> candidate = hand.spelling(ns, targets.front().second);
    std::set<std::string> passed;
    while (candidate && !candidate->empty() && passed.insert(lowerName(*candidate)).second) {
        if (std::all_of(targets.begin(), targets.end(),
                        [&](const NamePair& t) { return hand.isA(ns, t.second, *candidate); }))
            return *candidate;
        candidate = hand.superclass(ns, *candidate);
        if (candidate && !candidate->empty()) candidate = hand.spelling(ns, *candidate);
    }
    return "";
}

// Whether the served reference is to be declared again on `home`, below a
// shared parent that declares it by hand (an association's end of a CIM_
// parent, CIM_Dependency's Antecedent): every value refers to `target`,
// which is below the class the parent names, in the targets' namespace.
bool narrows(const Schema& hand, const std::string& ns, const std::string& home,
             const vrkcimom::SchemaProperty& declared, const std::string& type,
             const std::vector<NamePair>& targets, const std::string& target) {
    if (target.empty() || declared.type != type || declared.refClass.empty() ||
        sameName(declared.refClass, target))
        return false;
    if (sameName(declared.origin, home) || !hand.isA(ns, home, declared.origin)) return false;
    return hand.isA(targets.front().first, target, declared.refClass);
}

}  // namespace

std::string MemberLine::text() const {
    std::string out;
    column(out, ns, 12);
    column(out, cls, 44);
    column(out, key ? "key" : "property", 8);
    column(out, type, 10);
    return out + name;
}

void ServedMembers::add(const std::string& ns, const std::string& cls,
                        const std::vector<ServedValue>& values) {
    auto served = std::find_if(classes_.begin(), classes_.end(),
                               [&](const Served& s) { return sameName(s.cls, cls) && sameName(s.ns, ns); });
    if (served == classes_.end()) served = classes_.insert(classes_.end(), Served{ns, cls, {}});
    for (const ServedValue& v : values) {
        auto p = std::find_if(served->properties.begin(), served->properties.end(),
                              [&](const Property& q) { return sameName(q.name, v.name); });
        if (p == served->properties.end())
            p = served->properties.insert(served->properties.end(), Property{v.name, v.type, false, {}});
        p->key = p->key || v.key;
        for (const NamePair& t : v.targets)
            if (std::none_of(p->targets.begin(), p->targets.end(), [&](const NamePair& known) {
                    return sameName(known.first, t.first) && sameName(known.second, t.second);
                }))
                p->targets.push_back(t);
    }
}

std::vector<MemberLine> ServedMembers::declarations(const Schema& hand,
                                                    const vrkcimom::RegistrationTable& registrations) const {
    std::vector<MemberLine> out;
    std::set<std::string> written;  // "namespace class property", lower case
    for (const Served& s : classes_) {
        const std::optional<std::string> cls = hand.spelling(s.ns, s.cls);
        if (!cls) continue;
        const std::optional<vrkcimom::ClassDeclaration> byHand = hand.declaration(s.ns, *cls, true);
        const std::string home = homeOf(hand, registrations, s.ns, *cls);
        for (const Property& p : s.properties) {
            const bool ref = p.type == "ref" || p.type == "ref[]";
            const std::string target = ref ? referredClass(hand, p.targets) : "";
            auto declared =
                std::find_if(byHand->properties.begin(), byHand->properties.end(),
                             [&](const vrkcimom::SchemaProperty& d) { return sameName(d.name, p.name); });
            if (declared != byHand->properties.end() &&
                !narrows(hand, s.ns, home, *declared, p.type, p.targets, target))
                continue;
            if (!written.insert(lowerName(s.ns) + ' ' + lowerName(home) + ' ' + lowerName(p.name)).second)
                continue;
            MemberLine line{s.ns, home, p.key, p.type, p.name};
            if (!target.empty()) line.type = "ref:" + target + (p.type == "ref[]" ? "[]" : "");
            out.push_back(std::move(line));
        }
    }
    return out;
}

}  // namespace vrkschema
