#include "Schema.h"

#include <set>

#include "CimNames.h"
#include "Registration.h"

namespace vrkcimom {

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
    auto it = index_.find(NamePairView(ns, cls));
    if (it != index_.end()) {
        const Entry& old = entries_[it->second];
        if (!sameName(old.super, super))
            throw ConfigError(origin + ": " + ns + ":" + cls + " has superclass " +
                              (super.empty() ? "-" : super) + " here and " + (old.super.empty() ? "-" : old.super) +
                              " at " + old.origin);
        return;
    }
    index_.emplace(NamePair(ns, cls), entries_.size());
    ++namespaces_[ns];
    entries_.push_back(Entry{ns, cls, super, origin});
    linked_ = false;
}

void Schema::link() {
    parents_.assign(entries_.size(), -1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].super.empty()) continue;
        if (const Entry* p = findEntry(entries_[i].ns, entries_[i].super)) parents_[i] = p - entries_.data();
    }
    linked_ = true;
}

void Schema::remove(const std::string& ns, const std::string& cls) {
    auto it = index_.find(NamePairView(ns, cls));
    if (it == index_.end()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    reindex();
    if (linked_) link();
}

void Schema::reindex() {
    index_.clear();
    namespaces_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        index_.emplace(NamePair(entries_[i].ns, entries_[i].cls), i);
        ++namespaces_[entries_[i].ns];
    }
}

const Schema::Entry* Schema::findEntry(std::string_view ns, std::string_view cls) const {
    auto it = index_.find(NamePairView(ns, cls));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

bool Schema::has(const std::string& ns, const std::string& cls) const { return findEntry(ns, cls) != nullptr; }

bool Schema::hasNamespace(const std::string& ns) const { return namespaces_.count(ns) != 0; }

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
    if (linked_) {
        const Entry* from = findEntry(ns, cls);
        const Entry* to = from ? findEntry(ns, type) : nullptr;
        if (!from || !to) return sameName(cls, type);
        long target = to - entries_.data();
        long current = from - entries_.data();
        // The schema is checked free of cycles; the bound guards an unchecked one.
        for (std::size_t steps = 0; current >= 0 && steps <= entries_.size(); ++steps) {
            if (current == target) return true;
            current = parents_[static_cast<std::size_t>(current)];
        }
        return false;
    }
    const std::string* current = &cls;
    // The schema is checked free of cycles; the bound guards an unchecked one.
    for (std::size_t steps = 0; steps <= entries_.size(); ++steps) {
        if (sameName(*current, type)) return true;
        const Entry* e = findEntry(ns, *current);
        if (!e || e->super.empty()) return false;
        current = &e->super;
    }
    return false;
}

std::vector<std::string> Schema::selfAndSubclasses(const std::string& ns, const std::string& cls) const {
    std::vector<std::string> out;
    const Entry* self = findEntry(ns, cls);
    if (self) out.push_back(self->cls);
    if (linked_) {
        if (!self) return out;
        const long target = self - entries_.data();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (static_cast<long>(i) == target) continue;
            long current = parents_[i];
            for (std::size_t steps = 0; current >= 0 && steps <= entries_.size(); ++steps) {
                if (current == target) {
                    out.push_back(entries_[i].cls);
                    break;
                }
                current = parents_[static_cast<std::size_t>(current)];
            }
        }
        return out;
    }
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
