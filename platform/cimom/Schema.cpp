/*
 * Reads the class lines and member lines of schema text, keeps them in two separate stores, and
 * answers questions about ancestry, subclasses and declarations from them. Class lines become
 * positions in entries_, which index_ finds by namespace and class; member lines go into members_
 * and meet their class only when declaration() or check() joins the two. Load everything first,
 * then call check(), which finds what a single line cannot show, and link(), which replaces name
 * look-ups with positions. Adding a class drops the links, while removing one renumbers the
 * entries and renews them.
 */
#include "Schema.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "CimNames.h"
#include "Registration.h"

namespace vrkcimom {

namespace {

// "qualifier" is left out because its line has exactly four words, while these three need at least
// five. The words are compared exactly, so "Key" does not count.
bool isMemberWord(std::string_view w) { return w == "key" || w == "property" || w == "method"; }

// The qualifiers a qualifier line may give, as GetClass spells them.
const char* const kQualifiers[] = {"Association", "Indication"};

// The size test keeps a bare "[]" from counting as an array, so the base left after cutting two
// characters is never empty.
bool isArrayType(std::string_view type) {
    return type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0;
}

// Type names are matched exactly, in lower case, unlike class and member names, which are compared
// without regard to case.
bool isScalarType(std::string_view base) {
    static const char* const kTypes[] = {"boolean", "char16", "string", "datetime", "uint8",
                                         "uint16",  "uint32", "uint64", "sint8",    "sint16",
                                         "sint32",  "sint64", "real32", "real64"};
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return base == t; });
}

// "uint16", "string[]", "ref", "ref:CIM_ManagedElement", "ref:CIM_Job[]".
void parseType(std::string_view text, SchemaProperty& out, const ConfigLine& line) {
    // The array mark is cut off first, so the rest is tested the same way for both forms:
    // "ref:CIM_Job[]" leaves "ref:CIM_Job", which gives refClass "CIM_Job" and type "ref[]". A
    // plain "ref" gives an empty refClass.
    std::string_view base = text;
    bool array = isArrayType(base);
    if (array) base.remove_suffix(2);
    if (base == "ref" || base.substr(0, 4) == "ref:") {
        out.refClass = base.size() > 4 ? std::string(base.substr(4)) : "";
        out.type = array ? "ref[]" : "ref";
        return;
    }
    if (!isScalarType(base)) throw ConfigError(line.where() + ": unknown type \"" + std::string(text) + "\"");
    out.type = text;
}

// Letters, digits and "_", not starting with a digit (the "C" locale's
// classes, which the host runs in).
bool isName(std::string_view s) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto word = [&](char c) {
        return digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (s.empty() || digit(s[0])) return false;
    return std::all_of(s.begin(), s.end(), word);
}

// Only blanks are cut, and a text of nothing but blanks gives an empty view. The result points
// into the caller's text, so that text must outlive it.
std::string_view trimmed(std::string_view s) {
    std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string_view() : s.substr(b, e - b + 1);
}

// A property or parameter of TYPE and NAME.
SchemaProperty typedName(std::string_view type, std::string_view name, const ConfigLine& line) {
    SchemaProperty p;
    // The type is judged before the name, so a line with both wrong reports the type.
    parseType(type, p, line);
    p.name = name;
    if (!isName(p.name))
        throw ConfigError(line.where() + ": \"" + p.name + "\" is not a property or parameter name");
    return p;
}

// "TYPE NAME"
SchemaProperty parseTypedName(std::string_view text, const ConfigLine& line) {
    std::string_view t = trimmed(text);
    // The first blank ends the type and all after it is the name. A name with a blank inside
    // therefore arrives whole at typedName() and is refused there, not cut short.
    std::size_t blank = t.find(' ');
    if (blank == std::string_view::npos)
        throw ConfigError(line.where() + ": expected \"TYPE NAME\", not \"" + std::string(t) + "\"");
    return typedName(t.substr(0, blank), trimmed(t.substr(blank + 1)), line);
}

// A parameter: "TYPE NAME", or "out TYPE NAME" for one the method hands back.
SchemaProperty parseParameter(std::string_view text, const ConfigLine& line) {
    std::string_view t = trimmed(text);
    // The prefix includes its blank, so only a separate word "out" is taken off. For "out uint32
    // Id" the remaining "uint32 Id" is read like any other parameter.
    const bool out = t.substr(0, 4) == "out ";
    SchemaProperty p = parseTypedName(out ? t.substr(4) : t, line);
    p.out = out;
    return p;
}

// The words of a line from the `first`, one blank apart.
std::string wordsFrom(const std::vector<std::string_view>& words, std::size_t first) {
    std::string out;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first) out += ' ';
        out += words[i];
    }
    return out;
}

// The type must match exactly, the names only without regard to case. The origin is not compared,
// as it is still empty in members_ and is filled in by declaration().
bool sameProperty(const SchemaProperty& a, const SchemaProperty& b) {
    return sameName(a.name, b.name) && a.type == b.type && sameName(a.refClass, b.refClass) &&
           a.key == b.key && a.out == b.out;
}

bool sameNameView(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareNames(a, b) == 0;
}

// The four-iterator form of std::equal also compares the lengths, so a method with one parameter
// more is different and nothing is read past the shorter list. Order and names of the parameters
// count too.
bool sameMethod(const SchemaMethod& a, const SchemaMethod& b) {
    return sameName(a.name, b.name) && a.type == b.type &&
           std::equal(a.params.begin(), a.params.end(), b.params.begin(), b.params.end(), sameProperty);
}

}  // namespace

bool ClassDeclaration::has(std::string_view qualifier) const {
    return std::any_of(qualifiers.begin(), qualifiers.end(),
                       [&](const SchemaQualifier& q) { return sameNameView(q.name, qualifier); });
}

// A class after "ref" is not accepted here, though parseType() takes it: "ref[]" is known,
// "ref:CIM_Job" is not.
bool Schema::knowsType(std::string_view type) {
    if (isArrayType(type)) type.remove_suffix(2);
    return type == "ref" || isScalarType(type);
}

void Schema::parse(const std::string& text, const std::string& origin) {
    // Points at a node of members_, which stays put when std::map adds others; a container that
    // moves its elements would leave it dangling. It starts as null for each text.
    MembersEntry* last = nullptr;
    forEachConfigLine(text, origin, [&](const ConfigLine& line) {
        const std::vector<std::string_view>& words = line.words;
        // The number of words decides before their meaning does: three words are always a class
        // line, whatever the third one is. A qualifier line with a fifth word matches neither form
        // and is refused below.
        if ((words.size() >= 5 && isMemberWord(words[2])) || (words.size() == 4 && words[2] == "qualifier")) {
            addMember(line, last);
            return;
        }
        if (words.size() != 3)
            throw ConfigError(
                line.where() +
                ": expected \"namespace class superclass\" or \"namespace class key|property|method|qualifier ...\"");
        addClass(words[0], words[1], words[2] == "-" ? std::string_view() : words[2], line);
    });
}

void Schema::addMember(const ConfigLine& line, MembersEntry*& last) {
    const std::vector<std::string_view>& words = line.words;
    // The member lines of a class follow one another: the class looked up
    // last is asked first.
    if (!last || last->first.first != words[0] || last->first.second != words[1]) {
        auto found = members_.find(NamePairView(words[0], words[1]));
        if (found == members_.end()) found = members_.emplace(NamePair(words[0], words[1]), Members()).first;
        last = &*found;
    }
    Members& m = last->second;
    if (m.origin.empty()) m.origin = line.where();
    if (words[2] == "qualifier") {
        // What is stored is the spelling of the table, not that of the line, so the exact compare
        // below is enough to find a repeat. Giving a qualifier twice is no error and adds nothing.
        auto known = std::find_if(std::begin(kQualifiers), std::end(kQualifiers),
                                  [&](const char* q) { return sameNameView(q, words[3]); });
        if (known == std::end(kQualifiers))
            throw ConfigError(line.where() + ": unknown qualifier \"" + std::string(words[3]) +
                              "\" (Association or Indication)");
        if (std::none_of(m.qualifiers.begin(), m.qualifiers.end(),
                         [&](const std::string& q) { return q == *known; }))
            m.qualifiers.emplace_back(*known);
        return;
    }
    if (words[2] != "method") {
        // "TYPE NAME" is two words; more make a NAME with a blank, refused.
        SchemaProperty p = words.size() == 5 ? typedName(words[3], words[4], line)
                                             : parseTypedName(wordsFrom(words, 3), line);
        p.key = words[2] == "key";
        // Several files may declare the same member, so an equal declaration is passed over and
        // the first one stays. Only one that differs in type, referred class or key is an error.
        auto it = std::find_if(m.properties.begin(), m.properties.end(),
                               [&](const SchemaProperty& q) { return sameName(q.name, p.name); });
        if (it == m.properties.end())
            m.properties.push_back(std::move(p));
        else if (!sameProperty(*it, p))
            throw ConfigError(line.where() + ": " + std::string(words[1]) + "." + p.name +
                              " is declared differently before");
        return;
    }
    // "TYPE NAME(TYPE NAME, ...)"
    const std::string restText = wordsFrom(words, 3);
    // The views below, `rest` and `inner`, all point into restText, so it has to stay a named
    // local until the parameters are read.
    const std::string_view rest = restText;
    // Takes the first "(" and the last ")", with nothing but blanks allowed after it. "uint32
    // Start(uint16 Mode, out ref:CIM_Job Job)" gives the head "uint32 Start" and the inner text
    // "uint16 Mode, out ref:CIM_Job Job".
    std::size_t open = rest.find('('), close = rest.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open ||
        !trimmed(rest.substr(close + 1)).empty())
        throw ConfigError(line.where() + ": expected \"method TYPE NAME(TYPE NAME, ...)\"");
    SchemaProperty head = parseTypedName(rest.substr(0, open), line);
    SchemaMethod method;
    method.name = head.name;
    method.type = head.type;
    std::string_view inner = trimmed(rest.substr(open + 1, close - open - 1));
    // Each round takes the text up to the next comma; without a comma, substr() with npos takes
    // all that is left and the loop ends. "NAME()" has no inner text and so no parameters. After
    // "uint16 Mode," nothing is left to read, which would end the loop unnoticed without the test
    // for a missing parameter.
    while (!inner.empty()) {
        std::size_t comma = inner.find(',');
        method.params.push_back(parseParameter(inner.substr(0, comma), line));
        inner = comma == std::string_view::npos ? std::string_view() : trimmed(inner.substr(comma + 1));
        if (comma != std::string_view::npos && inner.empty())
            throw ConfigError(line.where() + ": a parameter is missing after \",\"");
    }
    auto it = std::find_if(m.methods.begin(), m.methods.end(),
                           [&](const SchemaMethod& q) { return sameName(q.name, method.name); });
    if (it == m.methods.end())
        m.methods.push_back(std::move(method));
    else if (!sameMethod(*it, method))
        throw ConfigError(line.where() + ": method " + std::string(words[1]) + "." + method.name +
                          " is declared differently before");
}

void Schema::loadFile(const std::string& path) { parse(readTextFile(path), path); }

void Schema::loadDirectory(const std::string& dir) {
    for (const std::string& f : filesWithSuffix(dir, ".schema")) loadFile(f);
}

void Schema::add(const std::string& ns, const std::string& cls, const std::string& super,
                 const std::string& origin) {
    // Successive calls with the same origin share one element of origins_. The line number 0 tells
    // originOf() to give the origin alone, without a line.
    if (origins_.empty() || origins_.back() != origin) origins_.push_back(origin);
    addClass(ns, cls, super, static_cast<std::uint32_t>(origins_.size() - 1), 0);
}

void Schema::addClass(std::string_view ns, std::string_view cls, std::string_view super,
                      const ConfigLine& line) {
    // The file's name is kept once, with the line of each class.
    if (origins_.empty() || origins_.back() != line.origin) origins_.push_back(line.origin);
    addClass(ns, cls, super, static_cast<std::uint32_t>(origins_.size() - 1), line.number);
}

std::string Schema::originOf(const Entry& e) const {
    return e.originLine == 0 ? origins_[e.originFile] : fileAndLine(origins_[e.originFile], e.originLine);
}

void Schema::addClass(std::string_view ns, std::string_view cls, std::string_view super,
                      std::uint32_t originFile, int originLine) {
    // Catches only a class that names itself, as that needs no other line. Longer loops show up in
    // check(), once all classes are there. The Entry made here serves only to word the message.
    if (sameNameView(cls, super)) {
        const Entry e{{}, {}, {}, originFile, originLine};
        throw ConfigError(originOf(e) + ": " + std::string(cls) + " is its own superclass");
    }
    // One look-up finds the class or the place to add it.
    if (index_.makeRoom(entries_.size() + 1))
        for (std::size_t i = 0; i < entries_.size(); ++i)
            index_.put(slotOf(entries_[i].ns, entries_[i].cls), i);
    const std::size_t slot = slotOf(ns, cls);
    // A class listed again with the same superclass changes nothing: the first listing keeps its
    // place, spelling and origin, and the links stay good. A different superclass is refused with
    // both origins in the message.
    if (index_.at(slot) != PositionIndex::kNone) {
        const Entry& old = entries_[index_.at(slot)];
        if (!sameNameView(old.super, super)) {
            const Entry e{{}, {}, {}, originFile, originLine};
            throw ConfigError(originOf(e) + ": " + std::string(ns) + ":" + std::string(cls) +
                              " has superclass " + (super.empty() ? "-" : std::string(super)) + " here and " +
                              (old.super.empty() ? "-" : old.super) + " at " + originOf(old));
        }
        return;
    }
    // entries_.size() is the position the new entry gets from the push_back() below. The two have
    // to stay together, as slotOf() reads entries_ at each position it compares.
    index_.put(slot, entries_.size());
    auto counted = namespaces_.find(ns);
    if (counted == namespaces_.end()) counted = namespaces_.emplace(std::string(ns), 0).first;
    ++counted->second;
    entries_.push_back(Entry{std::string(ns), std::string(cls), std::string(super), originFile, originLine});
    // parents_ and descendants_ have no element for the new entry, so the queries must go back to
    // look-ups until link() runs again.
    linked_ = false;
}

void Schema::link() {
    // Looking up superclasses only now lets a class be listed before its superclass. For A, B
    // under A and C under B at positions 0, 1 and 2, parents_ becomes -1, 0, 1 and descendants_
    // becomes {1, 2}, {2}, {}. A superclass that is not listed gives -1, like none at all.
    parents_.assign(entries_.size(), -1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].super.empty()) continue;
        if (const Entry* p = findEntry(entries_[i].ns, entries_[i].super)) parents_[i] = p - entries_.data();
    }
    // Each entry is listed under every one of its ancestors once, so the
    // lists keep schema order.  The walk is bounded, as a loop of
    // superclasses would make it endless.
    descendants_.assign(entries_.size(), {});
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        long current = parents_[i];
        for (std::size_t steps = 0; current >= 0 && steps <= entries_.size(); ++steps) {
            std::vector<std::size_t>& below = descendants_[static_cast<std::size_t>(current)];
            // As i only grows, an i that is already in a list must be its last element, so looking
            // at back() is enough to keep a loop from adding it twice. The test against current
            // keeps a class out of its own list.
            if (static_cast<std::size_t>(current) != i && (below.empty() || below.back() != i))
                below.push_back(i);
            current = parents_[static_cast<std::size_t>(current)];
        }
    }
    linked_ = true;
}

void Schema::remove(const std::string& ns, const std::string& cls) {
    const Entry* e = findEntry(ns, cls);
    if (!e) return;
    // Every entry behind the erased one moves down by one, so the positions in index_ and in the
    // links are all out of date until the next two steps. origins_ is left alone, as the other
    // entries still refer to it by position.
    entries_.erase(entries_.begin() + (e - entries_.data()));
    reindex();
    if (linked_) link();
}

void Schema::reindex() {
    index_.clear();
    // Counting again from nothing makes a namespace disappear with its last class, so that
    // hasNamespace() answers false for it.
    namespaces_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        index_.put(slotOf(entries_[i].ns, entries_[i].cls), i);
        ++namespaces_[entries_[i].ns];
    }
}

std::size_t Schema::slotOf(std::string_view ns, std::string_view cls) const {
    return index_.slotOf(nameHash(ns, cls), [&](std::size_t i) {
        return sameNameView(entries_[i].cls, cls) && sameNameView(entries_[i].ns, ns);
    });
}

// The pointer goes into entries_ and is good only until a class is added or removed. Callers
// subtract entries_.data() from it to get the position that parents_ and descendants_ use.
const Schema::Entry* Schema::findEntry(std::string_view ns, std::string_view cls) const {
    if (index_.empty()) return nullptr;
    const std::size_t at = index_.at(slotOf(ns, cls));
    return at == PositionIndex::kNone ? nullptr : &entries_[at];
}

bool Schema::has(const std::string& ns, const std::string& cls) const {
    return findEntry(ns, cls) != nullptr;
}

bool Schema::hasNamespace(const std::string& ns) const { return namespaces_.count(ns) != 0; }

std::optional<std::string> Schema::spelling(const std::string& ns, const std::string& cls) const {
    const Entry* e = findEntry(ns, cls);
    if (!e) return std::nullopt;
    return e->cls;
}

std::optional<std::string> Schema::superclass(const std::string& ns, const std::string& cls) const {
    const Entry* e = findEntry(ns, cls);
    if (!e) return std::nullopt;
    // An empty string means a root class; an unknown class gives no value at all, so the caller
    // can tell the two apart.
    return e->super;
}

bool Schema::isA(const std::string& ns, const std::string& cls, const std::string& type) const {
    if (linked_) {
        const Entry* from = findEntry(ns, cls);
        const Entry* to = from ? findEntry(ns, type) : nullptr;
        // With either class not listed there is no chain to walk, and a class is then only what
        // its own name says.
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
        // The name is compared before it is looked up, so a class is itself even when it is not
        // listed, and so is a superclass that is named but not listed.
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
        // The list below the class leaves the class itself out, so it is not given twice. Without
        // links, the loop further down reaches the same order by asking isA() for every entry of
        // the namespace.
        for (std::size_t i : descendants_[static_cast<std::size_t>(self - entries_.data())])
            out.push_back(entries_[i].cls);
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

std::vector<std::string> Schema::childrenOf(const std::string& ns, const std::string& parent) const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (sameName(e.ns, ns) && sameName(e.super, parent)) out.push_back(e.cls);
    return out;
}

std::optional<ClassDeclaration> Schema::declaration(const std::string& ns, const std::string& cls,
                                                    bool inherited) const {
    const Entry* self = findEntry(ns, cls);
    if (!self) return std::nullopt;
    ClassDeclaration out{self->ns, self->cls, self->super, {}, {}, {}};
    // The chain from the class up to its root; members are taken from the
    // root down, so a class's own declaration replaces an inherited one.
    // The qualifiers hold for every class below the one that declares them,
    // so they come from the whole chain either way.
    std::vector<const Entry*> chain{self};
    // Without the bound a loop of superclasses would make the chain grow forever; it stops at one
    // more than the number of entries. A superclass that is not listed ends the chain, and the
    // part found so far is used.
    while (!chain.back()->super.empty() && chain.size() <= entries_.size()) {
        const Entry* up = findEntry(ns, chain.back()->super);
        if (!up) break;
        chain.push_back(up);
    }
    for (auto e = chain.rbegin(); e != chain.rend(); ++e) {
        auto m = members_.find(NamePairView((*e)->ns, (*e)->cls));
        if (m == members_.end()) continue;
        // This stands before the test of `inherited`, which would otherwise skip the qualifiers of
        // the classes above. As the walk starts at the root, the origin kept is the topmost class
        // that declares the qualifier.
        for (const std::string& q : m->second.qualifiers)
            if (!out.has(q)) out.qualifiers.push_back({q, (*e)->cls});
        if (!inherited && *e != self) continue;
        // A copy, since the origin is set on it and members_ must not change. A replaced member
        // keeps its place in the list: if the root declares Name and Caption and the class
        // declares Name again, the order stays Name, Caption, with the class as the origin of
        // Name.
        for (SchemaProperty p : m->second.properties) {
            p.origin = (*e)->cls;
            auto it = std::find_if(out.properties.begin(), out.properties.end(),
                                   [&](const SchemaProperty& q) { return sameName(q.name, p.name); });
            if (it == out.properties.end())
                out.properties.push_back(p);
            else
                *it = p;
        }
        for (SchemaMethod x : m->second.methods) {
            x.origin = (*e)->cls;
            auto it = std::find_if(out.methods.begin(), out.methods.end(),
                                   [&](const SchemaMethod& q) { return sameName(q.name, x.name); });
            if (it == out.methods.end())
                out.methods.push_back(x);
            else
                *it = x;
        }
    }
    return out;
}

void Schema::check(const RegistrationTable& registrations) const {
    for (const auto& [name, m] : members_)
        if (!findEntry(name.first, name.second))
            throw ConfigError(m.origin + ": members are declared for " + name.first + ":" + name.second +
                              ", which is not in the schema");
    // Each entry's superclass entry is looked up once (-2: not yet, -1: none
    // or not in the schema); a walk up from an entry marks what it passed.
    std::vector<long> parent(entries_.size(), -2);
    auto parentOf = [&](std::size_t i) {
        if (parent[i] == -2 && linked_) parent[i] = parents_[i];  // link() looked them up
        if (parent[i] == -2) {
            const Entry* p =
                entries_[i].super.empty() ? nullptr : findEntry(entries_[i].ns, entries_[i].super);
            parent[i] = p ? p - entries_.data() : -1;
        }
        return parent[i];
    };
    std::vector<std::size_t> passed(entries_.size(), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.super.empty() && parentOf(i) < 0)
            throw ConfigError(originOf(e) + ": superclass " + e.super + " of " + e.cls +
                              " is not in the schema");
        // The mark is i + 1, so 0 means never passed, and a mark left by an earlier walk does not
        // count as a loop. With A under B and B under A at positions 0 and 1, the walk from 0
        // marks both with 1, comes back to 0, finds its own mark and throws.
        for (long at = static_cast<long>(i); at >= 0; at = parentOf(static_cast<std::size_t>(at))) {
            if (passed[static_cast<std::size_t>(at)] == i + 1)
                throw ConfigError(originOf(e) + ": the superclasses of " + e.ns + ":" + e.cls +
                                  " form a cycle");
            passed[static_cast<std::size_t>(at)] = i + 1;
        }
    }
    for (const Registration& r : registrations.all())
        if (!findEntry(r.ns, r.cls))
            throw ConfigError(r.origin + ": registered class " + r.ns + ":" + r.cls +
                              " is not in the schema");
    // An association is no indication: each class that declares one of the
    // two is looked at with the classes above it.
    for (const auto& [name, m] : members_) {
        // Classes without a qualifier line can be skipped: they have just what the class above
        // them has. If a class is both, the lower of the two declarations on its chain belongs to
        // a class looked at here. Passing false still brings in the qualifiers of the whole chain
        // and leaves out the inherited members, which are not needed.
        if (m.qualifiers.empty()) continue;
        const std::optional<ClassDeclaration> d = declaration(name.first, name.second, false);
        if (d && d->has("Association") && d->has("Indication"))
            throw ConfigError(m.origin + ": " + name.first + ":" + name.second +
                              " is declared an association and an indication");
    }
}

}  // namespace vrkcimom
