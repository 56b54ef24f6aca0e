// What the plug-ins' instances and indications carry, class by class, and
// the schema lines that declare it (the key and property lines of
// Schema.h), so that what a client reads from GetClass follows what the
// code serves and sends.
//
// Where a property is declared:
//   - a property the hand-written schema declares for the class or a parent
//     is left to that line (a method's parameters, a class no server shows
//     an instance of, a type fixed on purpose), but for a reference that a
//     shared parent declares (CIM_Dependency's Antecedent), which is
//     declared again below it when every value refers to a class below the
//     one the parent names;
//   - the others go on the class's public parent: up from the class through
//     each superclass that is no registered class and has this one subclass
//     only (VRK_Fan's go on QZ_Fan, and VRK_Fan inherits them), so a client
//     that starts from the public class sees them too.  A parent that other
//     classes share (CIM_Dependency, VRK_AutoStart, CIM_AlertIndication)
//     keeps none;
//   - a name a path carries as a key is declared as a key (an
//     association's references are its keys, with the REF type);
//   - a reference names the class it refers to when every value refers to
//     that class or below it, all in one namespace (the class's own, or
//     another for a reference into it);
//   - the type is the one first served: an instance that serves another
//     one is a fault the client invariants test reports.
#pragma once

#include <string>
#include <vector>

#include "CimNames.h"
#include "Registration.h"
#include "Schema.h"

namespace vrkschema {

// One property of an instance, or a key of its path.
struct ServedValue {
    std::string name;
    std::string type;  // as the schema spells it: "uint16", "string[]", "ref" ...
    bool key = false;  // the path names it as a key
    // The (namespace, class) each reference of the value refers to.
    std::vector<vrkcimom::NamePair> targets;
};

// One key or property line.
struct MemberLine {
    std::string ns, cls;
    bool key = false;
    std::string type;  // "uint16", "ref:VRK_Fan", "ref" ...
    std::string name;
    // As a schema file holds it, in columns.
    std::string text() const;
};

class ServedMembers {
public:
    // What one instance of class (ns, cls) carries.
    void add(const std::string& ns, const std::string& cls, const std::vector<ServedValue>& values);
    bool empty() const { return classes_.empty(); }

    // The lines that declare what was served, in the order the classes and
    // their properties were first seen, given the hand-written schema and
    // the registrations (see above).  A class the schema does not list gets
    // none.
    std::vector<MemberLine> declarations(const vrkcimom::Schema& hand,
                                         const vrkcimom::RegistrationTable& registrations) const;

private:
    struct Property {
        std::string name, type;
        bool key = false;
        std::vector<vrkcimom::NamePair> targets;
    };
    struct Served {
        std::string ns, cls;
        std::vector<Property> properties;
    };
    std::vector<Served> classes_;
};

}  // namespace vrkschema
