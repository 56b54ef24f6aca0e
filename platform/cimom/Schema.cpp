#include "Schema.h"

#include <set>

#include "CimNames.h"
#include "Registration.h"

namespace vrkcimom {
namespace {

std::string key(const std::string& ns, const std::string& cls) { return lowerName(ns) + ":" + lowerName(cls); }

}  // namespace

void Schema::parse(const std::string& text, const std::string& origin) {
    forEachConfigLine(text, origin, [&](const std::vector<std::string>& words, const std::string& where) {
        if (words.size() != 3) throw ConfigError(where + ": expected \"namespace class superclass\"");
        add(words[0], words[1], words[2] == "-" ? "" : words[2], where);
    });
}

void Schema::loadFile(const std::string& path) { parse(readTextFile(path), path); }

void Schema::loadDirectory(const std::string& dir) {
    for (const std::string& f : filesWithSuffix(dir, ".schema")) loadFile(f);
}

void Schema::add(const std::string& ns, const std::string& cls, const std::string& super,
                 const std::string& origin) {
    if (sameName(cls, super)) throw ConfigError(origin + ": " + cls + " is its own superclass");
    std::string k = key(ns, cls);
    auto it = index_.find(k);
    if (it != index_.end()) {
        const Entry& old = entries_[it->second];
        if (!sameName(old.super, super))
            throw ConfigError(origin + ": " + ns + ":" + cls + " has superclass " +
                              (super.empty() ? "-" : super) + " here and " + (old.super.empty() ? "-" : old.super) +
                              " at " + old.origin);
        return;
    }
    index_.emplace(k, entries_.size());
    entries_.push_back(Entry{ns, cls, super, origin});
}

void Schema::remove(const std::string& ns, const std::string& cls) {
    auto it = index_.find(key(ns, cls));
    if (it == index_.end()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(key(entries_[i].ns, entries_[i].cls), i);
}

const Schema::Entry* Schema::findEntry(const std::string& ns, const std::string& cls) const {
    auto it = index_.find(key(ns, cls));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

bool Schema::has(const std::string& ns, const std::string& cls) const { return findEntry(ns, cls) != nullptr; }

bool Schema::hasNamespace(const std::string& ns) const {
    for (const Entry& e : entries_)
        if (sameName(e.ns, ns)) return true;
    return false;
}

std::optional<std::string> Schema::spelling(const std::string& ns, const std::string& cls) const {
    const Entry* e = findEntry(ns, cls);
    if (!e) return std::nullopt;
    return e->cls;
}

std::optional<std::string> Schema::superclass(const std::string& ns, const std::string& cls) const {
    const Entry* e = findEntry(ns, cls);
    if (!e) return std::nullopt;
    return e->super;
}

bool Schema::isA(const std::string& ns, const std::string& cls, const std::string& type) const {
    std::string current = cls;
    // The schema is checked free of cycles; the bound guards an unchecked one.
    for (std::size_t steps = 0; steps <= entries_.size(); ++steps) {
        if (sameName(current, type)) return true;
        const Entry* e = findEntry(ns, current);
        if (!e || e->super.empty()) return false;
        current = e->super;
    }
    return false;
}

std::vector<std::string> Schema::selfAndSubclasses(const std::string& ns, const std::string& cls) const {
    std::vector<std::string> out;
    const Entry* self = findEntry(ns, cls);
    if (self) out.push_back(self->cls);
    for (const Entry& e : entries_)
        if (&e != self && sameName(e.ns, ns) && isA(ns, e.cls, cls)) out.push_back(e.cls);
    return out;
}

std::vector<std::string> Schema::namespaces() const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const Entry& e : entries_)
        if (seen.insert(lowerName(e.ns)).second) out.push_back(e.ns);
    return out;
}

void Schema::check(const RegistrationTable& registrations) const {
    for (const Entry& e : entries_) {
        if (!e.super.empty() && !findEntry(e.ns, e.super))
            throw ConfigError(e.origin + ": superclass " + e.super + " of " + e.cls + " is not in the schema");
        std::set<std::string> seen;
        std::string current = e.cls;
        while (!current.empty()) {
            if (!seen.insert(lowerName(current)).second)
                throw ConfigError(e.origin + ": the superclasses of " + e.ns + ":" + e.cls + " form a cycle");
            const Entry* c = findEntry(e.ns, current);
            current = c ? c->super : "";
        }
    }
    for (const Registration& r : registrations.all())
        if (!findEntry(r.ns, r.cls))
            throw ConfigError(r.origin + ": registered class " + r.ns + ":" + r.cls + " is not in the schema");
}

}  // namespace vrkcimom
