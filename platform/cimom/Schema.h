// The class hierarchy the host knows: one line per class,
//
//   namespace  class  superclass        ("-" for a root class)
//
// and, for what a client may ask of a class (GetClass), lines for its
// properties, keys, methods and qualifiers:
//
//   namespace  class  key        TYPE NAME
//   namespace  class  property   TYPE NAME
//   namespace  class  method     TYPE NAME(TYPE NAME, out TYPE NAME)
//   namespace  class  qualifier  Association | Indication
//
// TYPE is boolean, char16, string, datetime, uint8 ... sint64, real32,
// real64, or ref (ref:CLASS names the class referred to, in the class's
// namespace or, for a reference into another one, in that one); "[]" after
// it makes an array.  "out" marks a parameter the method hands back (the
// others are given to it).  A subclass inherits its superclasses' members
// and may declare one of the same name again.  A qualifier is the boolean
// true of that name, and holds for the class and every class below it: an
// association class, an indication class; no class is both.
//
// Several files may list the same class with the same superclass; a class
// given two different superclasses is an error, and so is a member declared
// twice in one class with different types.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CimNames.h"
#include "PositionIndex.h"

namespace vrkcimom {

class RegistrationTable;
struct ConfigLine;

// A property of a class or a parameter of a method.
struct SchemaProperty {
    std::string name;
    std::string type;      // "string", "uint16[]", "ref", "ref[]" ...
    std::string refClass;  // for a ref: the class referred to, "" when not said
    bool key = false;
    bool out = false;    // a method's parameter that the method hands back
    std::string origin;  // the class that declares it
};

// A boolean qualifier of a class ("Association", "Indication"), true.
struct SchemaQualifier {
    std::string name;
    std::string origin;  // the class that declares it (the class or one above)
};

struct SchemaMethod {
    std::string name;
    std::string type;  // of the return value
    std::vector<SchemaProperty> params;
    std::string origin;  // the class that declares it
};

// What GetClass answers: the class, its superclass, its qualifiers (those
// of the classes above it too, as they hold for it) and its members (with
// or without the inherited ones).
struct ClassDeclaration {
    std::string ns, name, super;
    std::vector<SchemaProperty> properties;
    std::vector<SchemaMethod> methods;
    std::vector<SchemaQualifier> qualifiers;
    bool has(std::string_view qualifier) const;
};

class Schema {
public:
    // A TYPE a member line may give, without a class after "ref" ("uint16",
    // "string[]", "ref").
    static bool knowsType(std::string_view type);

    void parse(const std::string& text, const std::string& origin);
    void loadFile(const std::string& path);
    // Loads every *.schema of a directory in file-name order.
    void loadDirectory(const std::string& dir);
    // Adds one class at run time (tests, host classes).
    void add(const std::string& ns, const std::string& cls, const std::string& super,
             const std::string& origin = "api");
    // Removes one class (fault injection: "a missing class").
    void remove(const std::string& ns, const std::string& cls);

    bool has(const std::string& ns, const std::string& cls) const;
    bool hasNamespace(const std::string& ns) const;
    // The class name as the schema spells it.
    std::optional<std::string> spelling(const std::string& ns, const std::string& cls) const;
    std::optional<std::string> superclass(const std::string& ns, const std::string& cls) const;
    // True when cls is `type` or has it as an ancestor in namespace ns.
    bool isA(const std::string& ns, const std::string& cls, const std::string& type) const;
    // cls and every class below it, in schema order (cls first when known).
    std::vector<std::string> selfAndSubclasses(const std::string& ns, const std::string& cls) const;
    std::vector<std::string> namespaces() const;
    // The classes of a namespace whose superclass is `parent` ("" for the
    // root classes), in schema order.
    std::vector<std::string> childrenOf(const std::string& ns, const std::string& parent) const;
    // The class with its own members, and with those of its superclasses
    // when `inherited` (a member declared again below replaces the one above).
    std::optional<ClassDeclaration> declaration(const std::string& ns, const std::string& cls,
                                                bool inherited) const;

    // Throws ConfigError for a cycle, a superclass that is not listed, a
    // registered class missing from the schema, or a class that is an
    // association and an indication.
    void check(const RegistrationTable& registrations) const;
    // Resolves every superclass to its entry once the schema is loaded, so
    // that isA walks entries instead of looking names up (a later add()
    // falls back to the look-ups until the next link()).
    void link();

private:
    struct Entry {
        std::string ns, cls, super;
        // Where it is listed: origins_[originFile], and the line there (0
        // when the origin is no file's line).
        std::uint32_t originFile;
        int originLine;
    };
    void addClass(std::string_view ns, std::string_view cls, std::string_view super, const ConfigLine& line);
    void addClass(std::string_view ns, std::string_view cls, std::string_view super, std::uint32_t originFile,
                  int originLine);
    // "file:line" (or the origin given to add()), for messages.
    std::string originOf(const Entry& e) const;
    std::vector<std::string> origins_;  // the files (or other origins) classes came from
    struct Members {
        std::vector<SchemaProperty> properties;
        std::vector<SchemaMethod> methods;
        std::vector<std::string> qualifiers;
        std::string origin;  // the first member line, for check()
    };
    using MembersEntry = std::pair<const NamePair, Members>;
    // `last`: the members of the class of the file's last member line.
    void addMember(const ConfigLine& line, MembersEntry*& last);
    std::map<NamePair, Members, NamePairLess> members_;  // (namespace, class)
    const Entry* findEntry(std::string_view ns, std::string_view cls) const;
    // The slot of (ns, cls) in index_: the one holding its entry, or the
    // empty one where it would go.
    std::size_t slotOf(std::string_view ns, std::string_view cls) const;
    void reindex();
    std::vector<long> parents_;                          // entry of each entry's superclass, -1 for none
    std::vector<std::vector<std::size_t>> descendants_;  // entries below each entry, in schema order
    bool linked_ = false;
    std::vector<Entry> entries_;  // schema order
    // (namespace, class) -> entry, hashed without regard to case.  Every
    // request asks it, most of them many times.
    PositionIndex index_;
    std::map<std::string, std::size_t, NameLess> namespaces_;  // classes per namespace
};

}  // namespace vrkcimom
