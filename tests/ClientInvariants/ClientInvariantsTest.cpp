// What a strict CIM client takes for granted of every instance class the
// build registers, on each fixture server, with every plug-in of the build
// in the host (the registrations of <build>/lib/cimom):
//   - the paths of an enumeration are distinct;
//   - the names of the class are the paths of its enumeration;
//   - every key of a path is a property of the instance, with the same value;
//   - a get of each enumerated path answers the enumerated instance (a
//     date-time read anew at each request may be up to two seconds later),
//     and so does a get of the path in the namespace enumerated, where an
//     instance's path names another (a client of CIM-XML reads the path of
//     an enumerated instance, which carries no namespace, in the namespace
//     it asked);
//   - every reference of an association instance resolves with a get;
//   - the associators of each end of an association instance, through its
//     class, include the other end;
//   - the instance's class (itself or a parent) declares every property
//     with the type it is served with, and every key of the path as a key
//     (what GetClass tells a client that builds its views from the class).
// And of the indications the plug-ins send once the walk is over (each
// sending plug-in's worker is run with indications on, the heart beats and
// test events switched on): the indication's class declares every property
// it carries, with its type; and the worker answers.
// As a client does, every request after an enumeration names its object by
// the text of the path it was given, which the host reads back.
//
// The classes are walked from the registrations, so a class added to the
// build is checked with no line here.  What a class does otherwise is
// either lasting behaviour, listed with its reason, or one of today's known
// failures, listed until its fix lands (the test then asks for the entry to
// be deleted).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CimValue.h"
#include "DeclaredMembers.h"
#include "InstanceClasses.h"
#include "PluginSession.h"
#include "SasWithoutSerials.h"
#include "ServedStates.h"
#include "SessionChecks.h"
#include "SimState.h"
#include "SmbiosDescription.h"

namespace vrktest {
// A row by its name, in the test's messages.
void PrintTo(const ServerState& s, std::ostream* out) { *out << s.name; }
}  // namespace vrktest

namespace {

using CmpiCpp::CmpiData;
using CmpiCpp::CmpiInstance;
using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;
using vrkcimom::Registration;
using vrktest::CimObject;

// A server the checks run on: a state of a built-in server (ServedStates.h),
// the states the build's schema lines are taken from first.  A row here
// checks another fixture; the allowances below of its built-in server
// apply to it, and so do those that name the row.
using FixtureServer = vrktest::ServerState;

// No BMC answers: every BMC_open fails as an unreachable BMC's does.
void bmcUnreachable(const std::string& root) {
    std::ofstream(root + "/sim/faults.json") << R"({"bmc.BMC_open": {"rc": 1}})";
}

// The Fibre Channel card's two adapters report a serial number of blanks
// only, as one whose serial was never programmed does.
void fcSerialsOfBlanks(const std::string&) {
    vrksim::update("fc", [](vrksim::json& doc) {
        for (vrksim::json& adapter : doc["adapters"]) adapter["serialNumber"] = "        ";
        return true;
    });
}

// The standard server's two power supplies read back an empty location
// text.
void supplyLocationsEmpty(const std::string&) {
    vrksim::update("power", [](vrksim::json& doc) {
        for (vrksim::json& supply : doc["supplies"]) supply["location"] = "";
        return true;
    });
}

// The standard server without the ROM's memory functions (its driver not
// loaded), whose SMBIOS table lists the memory devices by DIMM across the
// processors: processor 1's DIMM 1, processor 2's DIMM 1, then the DIMMs 4.
// Counted into boards of two devices, both boards begin with a device of
// processor 1.
void memoryListedByDimm(const std::string& root) {
    vrksim::set("memory.romDriver", false);
    vrktest::rewriteSmbios(root, [](vrksim::json& structures) {
        auto device = [&](const char* handle) {
            return std::find_if(structures.begin(), structures.end(), [&](const vrksim::json& s) {
                return s["type"] == 17 && s["handle"] == handle;
            });
        };
        std::iter_swap(device("0x1101"), device("0x1102"));
    });
}

const std::vector<FixtureServer> kServers = [] {
    std::vector<FixtureServer> rows = vrktest::servedStates();
    const std::vector<FixtureServer> more = {
        {"standard_without_bmc", "standard", bmcUnreachable, nullptr, nullptr},
        {"standard_sas_without_serials", "standard", [](const std::string&) { vrktest::sasWithoutSerials(); },
         nullptr, nullptr},
        {"partitionable_without_bmc", "partitionable", bmcUnreachable, nullptr, nullptr},
        {"standard_fc_serials_of_blanks", "standard", fcSerialsOfBlanks, nullptr, nullptr},
        {"standard_supply_locations_empty", "standard", supplyLocationsEmpty, nullptr, nullptr},
        {"standard_memory_listed_by_dimm", "standard", memoryListedByDimm, nullptr, nullptr},
        {"partitionable_smbios_serials_of_blanks", "partitionable", vrktest::smbiosSerialsOfBlanks, nullptr,
         nullptr},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}();

enum class Invariant {
    Answers,                   // subject: the class
    DistinctPaths,             // subject: the shared path
    NamesAreTheEnumeration,    // subject: the class
    KeysAreProperties,         // subject: the key
    GetAnswersTheEnumeration,  // subject: the property, or the path when the get fails
    ReferencesResolve,         // subject: the reference
    OtherEndIsAnAssociator,    // subject: the end asked from
    DeclaredByItsClass,        // subject: the property or key
    WorkerAnswers,             // subject: the method the plug-in's worker or test event was asked by
};

const char* text(Invariant i) {
    // clang-format off
    switch (i) {
    case Invariant::Answers: return "answers its enumerations";
    case Invariant::DistinctPaths: return "distinct paths";
    case Invariant::NamesAreTheEnumeration: return "names are the enumeration's paths";
    case Invariant::KeysAreProperties: return "keys are properties";
    case Invariant::GetAnswersTheEnumeration: return "a get answers the enumerated instance";
    case Invariant::ReferencesResolve: return "references resolve";
    case Invariant::OtherEndIsAnAssociator: return "the other end is an associator";
    case Invariant::DeclaredByItsClass: return "declared by its class";
    case Invariant::WorkerAnswers: return "its worker answers";
    }
    // clang-format on
    return "?";
}

struct Finding {
    std::string cls;
    Invariant invariant;
    std::string subject;
    std::string detail;
};

// A finding that is allowed on every fixture made from one built-in
// server, or on the one row that `server` names, for one class and
// invariant, and, unless `subject` is empty, for one subject (a key or a
// property).
struct Allowance {
    std::string server, cls;
    Invariant invariant;
    std::string subject;
    std::string why;
    bool covers(const FixtureServer& on, const Finding& f) const {
        return (on.name == server || on.builtIn == server) && f.cls == cls && f.invariant == invariant &&
               (subject.empty() || f.subject == subject);
    }
    // Whether the row must meet it: a row named for it, or the built-in
    // server's own copy.
    bool expectedOn(const FixtureServer& on) const {
        return on.name == server || (on.asBuilt() && on.builtIn == server);
    }
};

const char kCollectionStatusAtGet[] =
    "the management-processor collection works its status out anew at a get and at each worker run; an enumeration shows the status it was made with until the first run";

// The findings of the location classes on a row without a BMC, each pair
// a location class and its element-location association.
const char kLocationsNeedTheBmc[] =
    "without a BMC the location classes fail with code 100 (\"lengths do not match ...\"), so their element-location associations reach no location";

std::vector<Allowance> withoutBmc(const std::string& row,
                                  const std::vector<std::pair<const char*, const char*>>& locations) {
    std::vector<Allowance> allowed;
    for (const auto& [location, association] : locations) {
        allowed.push_back({row, location, Invariant::Answers, "", kLocationsNeedTheBmc});
        allowed.push_back({row, association, Invariant::ReferencesResolve, "", kLocationsNeedTheBmc});
        allowed.push_back({row, association, Invariant::OtherEndIsAnAssociator, "", kLocationsNeedTheBmc});
    }
    return allowed;
}

const std::vector<std::pair<const char*, const char*>> kLocationsOfEveryServer = {
    {"VRK_ProcessorLocation", "VRK_ProcessorElementLocation"},
    {"VRK_EthernetControllerLocation", "VRK_EthernetControllerPhysicalPackageEthernetControllerLocation"},
    {"VRK_FCHBALocation", "VRK_FCHBAPhysicalElementLocation"},
    {"VRK_FanLocation", "VRK_FanElementLocation"},
    {"VRK_KAArrayControllerLocation", "VRK_KAArrayControllerPhysicalPackageArrayControllerLocation"},
    {"VRK_KAArraySystemLocation", "VRK_KAPhysicalPackageArraySystemLocation"},
    {"VRK_MemoryBoardSlotLocation", "VRK_MemoryBoardSlotElementLocation"},
    {"VRK_MemoryModuleSlotLocation", "VRK_MemoryModuleSlotElementLocation"},
    {"VRK_PCISlotLocation", "VRK_PCISlotElementLocation"},
};

// Lasting behaviour that departs from the rules above.
const std::vector<Allowance> kLasting = [] {
    std::vector<Allowance> lasting = {
        {"partitionable", "VRK_ComputerSystemChassis", Invariant::KeysAreProperties, "CreationClassName",
         "the partitionable platform's chassis publishes no CreationClassName of its own; the name stays a key of its path, the one every plug-in's reference to a chassis carries"},
        {"partitionable", "VRK_MPCollection", Invariant::GetAnswersTheEnumeration, "GroupOperationalStatus",
         kCollectionStatusAtGet},
        {"partitionable", "VRK_MPCollection", Invariant::GetAnswersTheEnumeration, "GroupStatusDescriptions",
         kCollectionStatusAtGet},
    };
    for (const std::vector<Allowance>& rows :
         {withoutBmc("standard_without_bmc", kLocationsOfEveryServer),
          withoutBmc("partitionable_without_bmc", kLocationsOfEveryServer),
          // The partitionable server's supplies have tuple locations, whose
          // texts come from the BMC too.
          withoutBmc("partitionable_without_bmc",
                     {{"VRK_PowerSupplyLocation", "VRK_PowerSupplyElementLocation"}})})
        lasting.insert(lasting.end(), rows.begin(), rows.end());
    return lasting;
}();

// Today's known failures, each being mended on its own branch.  Delete an
// entry when its fix lands: the test says so once the failure is gone.
const std::vector<Allowance> kKnownFailures = {};

// The path as the host writes it for a client.
std::string textOf(const CmpiObjectPath& p) { return vrkcimom::pathText(p.toCMPI()); }

using vrktest::typeText;

// A value as the comparisons see it: its type and its text.
std::string typedText(const CmpiData& d) {
    if (d.isNull()) return "NULL";
    return typeText(d) + " " + d.str();
}

bool isScalar(const CmpiData& d, CMPIType type) { return !d.isNull() && !d.isArray() && d.getType() == type; }

bool sameValue(const CmpiData& a, const CmpiData& b) {
    if (isScalar(a, CMPI_ref) && isScalar(b, CMPI_ref))
        return static_cast<CmpiObjectPath>(a) == static_cast<CmpiObjectPath>(b);
    return typedText(a) == typedText(b);
}

std::map<std::string, CmpiData> propertiesOf(const CmpiInstance& i) {
    std::map<std::string, CmpiData> table;
    for (unsigned n = 0; n < i.getPropertyCount(); ++n) {
        CmpiName name;
        CmpiData value = i.getPropertyAt(n, &name);
        table[name.str()] = value;
    }
    return table;
}

std::string errorText(const vrkcimom::HostError& e) {
    return std::string(vrkcimom::rcName(e.rc())) + " " + e.message();
}

class InvariantCheck {
public:
    explicit InvariantCheck(vrktest::PluginSession& s) : _s(s) {}

    const std::vector<Finding>& findings() const { return _findings; }
    // The instances enumerated so far in the namespace `ns`.
    std::size_t walked(const std::string& ns) const {
        auto it = _walked.find(ns);
        return it == _walked.end() ? 0 : it->second;
    }

    void check(const Registration& r) {
        _cls = r.cls;
        const CmpiObjectPath classPath = CmpiCpp::makeCmpiObjectPath(_s.broker(), r.ns, r.cls);
        std::vector<CimObject> all;
        std::vector<std::string> names;
        try {
            for (auto& i : _s.host().enumerateInstances(classPath.toCMPI())) all.push_back({std::move(i)});
            for (const auto& p : _s.host().enumerateInstanceNames(classPath.toCMPI()))
                names.push_back(vrkcimom::pathText(p.get()));
        } catch (const vrkcimom::HostError& e) {
            return add(Invariant::Answers, r.ns + ":" + r.cls, errorText(e));
        }
        std::vector<std::string> paths;
        std::map<std::string, int> seen;
        _walked[r.ns] += all.size();
        for (const CimObject& o : all) {
            const std::string path = textOf(o.path());
            paths.push_back(path);
            const bool first = ++seen[path] == 1;
            keysAreProperties(o);
            declaredByItsClass(o);
            // A get of a shared path can answer only one of its instances.
            if (first) getAnswers(o, r.ns);
            if (r.faces & vrkcimom::FaceAssociation) associationEnds(o);
        }
        for (const auto& [path, count] : seen)
            if (count > 1)
                add(Invariant::DistinctPaths, path, "shared by " + std::to_string(count) + " instances");
        std::sort(paths.begin(), paths.end());
        std::sort(names.begin(), names.end());
        if (names != paths) {
            std::vector<std::string> onlyNamed, onlyEnumerated;
            std::set_difference(names.begin(), names.end(), paths.begin(), paths.end(),
                                std::back_inserter(onlyNamed));
            std::set_difference(paths.begin(), paths.end(), names.begin(), names.end(),
                                std::back_inserter(onlyEnumerated));
            add(Invariant::NamesAreTheEnumeration, r.ns + ":" + r.cls,
                std::to_string(names.size()) + " names, " + std::to_string(paths.size()) +
                    " instances; first name not enumerated: " + (onlyNamed.empty() ? "none" : onlyNamed[0]) +
                    "; first instance not named: " + (onlyEnumerated.empty() ? "none" : onlyEnumerated[0]));
        }
    }

    // A delivered indication: its class declares every property it
    // carries, with its type.
    void check(vrkcimom::DeliveredIndication delivered) {
        _cls = delivered.cls;
        declaredByItsClass(CimObject{std::move(delivered.instance)});
    }

    void check(const vrktest::FailedRequest& failed) {
        _cls = failed.cls;
        add(Invariant::WorkerAnswers, failed.method, failed.error);
    }

private:
    void add(Invariant i, const std::string& subject, const std::string& detail) {
        _findings.push_back({_cls, i, subject, detail});
    }

    // The path as a client holds it, read back by the host.
    vrkcimom::Path byText(const CmpiObjectPath& p) {
        return vrkcimom::makePath(_s.host().broker(), vrkcimom::parsePath(textOf(p)));
    }
    CimObject get(const CmpiObjectPath& p) { return {_s.host().getInstance(byText(p).get())}; }

    void keysAreProperties(const CimObject& o) {
        const CmpiObjectPath path = o.path();
        const CmpiInstance instance = o.instance();
        for (unsigned n = 0; n < path.getKeyCount(); ++n) {
            CmpiName key;
            const CmpiData value = path.getKeyAt(n, &key);
            CmpiData property;
            try {
                property = instance.getProperty(key);
            } catch (const CmpiCpp::CmpiStatus&) {
                add(Invariant::KeysAreProperties, key.str(), textOf(path) + ": no such property");
                continue;
            }
            // A key is a string, a number or a reference: its text is the
            // property's when both hold the same value.
            if (!(isScalar(property, CMPI_ref) ? sameValue(value, property) : value.str() == property.str()))
                add(Invariant::KeysAreProperties, key.str(),
                    textOf(path) + ": key " + value.str() + ", property " + typedText(property));
        }
    }

    void declaredByItsClass(const CimObject& o) {
        const CmpiObjectPath path = o.path();
        const std::string ns = path.getNameSpace().str(), cls = path.getClassName().str();
        const vrkcimom::ClassDeclaration* declared = declarationOf(ns, cls);
        if (!declared)
            return add(Invariant::DeclaredByItsClass, cls, textOf(path) + ": the schema has no " + cls);
        // Once for each class and name: every instance of a class reads
        // the same declaration.
        for (const vrktest::Undeclared& u : vrktest::undeclaredMembers(*declared, o.instance(), _s.host()))
            if (_undeclared.insert(vrkcimom::lowerName(cls + " " + u.name)).second)
                add(Invariant::DeclaredByItsClass, u.name, textOf(path) + ": " + u.detail);
    }

    // The class as GetClass answers it, with its parents' members; null
    // when the schema lacks it.
    const vrkcimom::ClassDeclaration* declarationOf(const std::string& ns, const std::string& cls) {
        const std::string key = vrkcimom::lowerName(ns + ":" + cls);
        auto known = _declarations.find(key);
        if (known == _declarations.end()) {
            std::optional<vrkcimom::ClassDeclaration> d;
            try {
                d = _s.host().classDeclaration(ns, cls, true);
            } catch (const vrkcimom::HostError&) {
            }
            known = _declarations.emplace(key, std::move(d)).first;
        }
        return known->second ? &*known->second : nullptr;
    }

    void getAnswers(const CimObject& o, const std::string& enumerated) {
        getAnswers(o, o.path());
        if (vrkcimom::lowerName(o.path().getNameSpace().str()) == vrkcimom::lowerName(enumerated)) return;
        CmpiCpp::CmpiObjectPath asRead = o.path();
        asRead.setNameSpace(enumerated);
        getAnswers(o, asRead);
    }

    // A get of `asked`, a path of the enumerated instance `o`.
    void getAnswers(const CimObject& o, const CmpiCpp::CmpiObjectPath& asked) {
        const std::string path = textOf(asked);
        CimObject got;
        try {
            got = get(asked);
        } catch (const vrkcimom::HostError& e) {
            return add(Invariant::GetAnswersTheEnumeration, path, "the get fails: " + errorText(e));
        }
        if (!(got.path() == o.path()))
            add(Invariant::GetAnswersTheEnumeration, path, "the get answers " + textOf(got.path()));
        const auto enumerated = propertiesOf(o.instance()), answered = propertiesOf(got.instance());
        for (const auto& [name, value] : enumerated) {
            auto other = answered.find(name);
            if (other == answered.end()) {
                add(Invariant::GetAnswersTheEnumeration, name, path + ": not in the get");
                continue;
            }
            if (sameValue(value, other->second)) continue;
            if (isScalar(value, CMPI_dateTime) && isScalar(other->second, CMPI_dateTime) &&
                vrktest::isSameOrLaterReading(other->second.str(), value.str()))
                continue;
            add(Invariant::GetAnswersTheEnumeration, name,
                path + ": enumerated " + typedText(value) + ", got " + typedText(other->second));
        }
        for (const auto& [name, value] : answered)
            if (!enumerated.count(name))
                add(Invariant::GetAnswersTheEnumeration, name,
                    path + ": only in the get, " + typedText(value));
    }

    void associationEnds(const CimObject& link) {
        std::vector<CmpiObjectPath> ends;
        for (const auto& [name, value] : propertiesOf(link.instance()))
            if (isScalar(value, CMPI_ref)) ends.push_back(value);
        const std::string path = textOf(link.path());
        for (const CmpiObjectPath& end : ends) {
            const std::string failure = resolves(end);
            if (!failure.empty()) add(Invariant::ReferencesResolve, textOf(end), path + ": " + failure);
        }
        for (std::size_t from = 0; from < ends.size(); ++from) {
            const Associators& far = associators(ends[from]);
            for (std::size_t to = 0; to < ends.size(); ++to) {
                if (to == from || std::any_of(far.objects.begin(), far.objects.end(),
                                              [&](const CimObject& a) { return a.path() == ends[to]; }))
                    continue;
                add(Invariant::OtherEndIsAnAssociator, textOf(ends[from]),
                    path + ": " + textOf(ends[to]) + " is not among its " +
                        std::to_string(far.objects.size()) + " associators" +
                        (far.failure.empty() ? "" : " (" + far.failure + ")"));
            }
        }
    }

    // Each reference is got, and each end asked for its associators
    // through one class, once in a run.
    std::string resolves(const CmpiObjectPath& p) {
        const std::string key = textOf(p);
        auto known = _resolved.find(key);
        if (known != _resolved.end()) return known->second;
        std::string& failure = _resolved[key];
        try {
            get(p);
        } catch (const vrkcimom::HostError& e) {
            failure = errorText(e);
        }
        return failure;
    }

    struct Associators {
        std::vector<CimObject> objects;
        std::string failure;
    };

    const Associators& associators(const CmpiObjectPath& from) {
        const std::string key = textOf(from) + " " + _cls;
        auto known = _associators.find(key);
        if (known != _associators.end()) return known->second;
        Associators& far = _associators[key];
        try {
            vrkcimom::AssocFilter through;
            through.assocClass = _cls;
            for (auto& i : _s.host().associators(byText(from).get(), through))
                far.objects.push_back({std::move(i)});
        } catch (const vrkcimom::HostError& e) {
            far.failure = errorText(e);
        }
        return far;
    }

    vrktest::PluginSession& _s;
    std::string _cls;
    std::vector<Finding> _findings;
    std::map<std::string, std::size_t> _walked;
    std::map<std::string, std::string> _resolved;  // reference -> why its get failed ("" when it did not)
    std::map<std::string, Associators> _associators;
    // "namespace:class" (lower case) -> the class as GetClass answers it.
    std::map<std::string, std::optional<vrkcimom::ClassDeclaration>> _declarations;
    std::set<std::string> _undeclared;  // "class name" reported, lower case
};

class ClientInvariants : public ::testing::TestWithParam<FixtureServer> {};

// Every registered instance class, then every indication the plug-ins
// sent when asked (ProvokedIndications.h).
TEST_P(ClientInvariants, HoldForEveryRegisteredClass) {
    const FixtureServer& server = GetParam();
    vrktest::StateSession state(server, "cimom");
    vrktest::PluginSession& session = state.session();
    // A client's subscription, so that the root/interop repository's
    // classes are walked with instances (to a class nothing sends, so it
    // changes no plug-in's alerts).
    session.subscribe("VRK_PCIIndication");
    InvariantCheck check(session);
    const std::vector<Registration> classes = vrktest::instanceClasses(session.host());
    ASSERT_GT(classes.size(), 100u);
    for (const Registration& r : classes) check.check(r);
    for (const char* ns : {"root/qzx", "interop", "root/interop"}) EXPECT_GT(check.walked(ns), 0u) << ns;
    state.runWorkers();
    for (const vrktest::FailedRequest& failed : state.failures()) check.check(failed);
    std::vector<vrkcimom::DeliveredIndication> delivered = session.host().indications();
    EXPECT_FALSE(delivered.empty());
    for (vrkcimom::DeliveredIndication& d : delivered) check.check(std::move(d));

    std::set<const Allowance*> used;
    for (const Finding& f : check.findings()) {
        const Allowance* allowed = nullptr;
        for (const auto* list : {&kLasting, &kKnownFailures})
            for (const Allowance& a : *list)
                if (!allowed && a.covers(server, f)) allowed = &a;
        if (allowed)
            used.insert(allowed);
        else
            ADD_FAILURE() << server.name << " " << f.cls << " [" << text(f.invariant) << "] " << f.subject
                          << ": " << f.detail;
    }
    // An entry that the built-in server's own copy, or the row it names, no
    // longer needs is out of date (another changed copy may well not need
    // it).
    for (const auto* list : {&kLasting, &kKnownFailures})
        for (const Allowance& a : *list)
            if (a.expectedOn(server) && !used.count(&a))
                ADD_FAILURE() << "no longer seen, delete its entry: " << a.server << " " << a.cls << " ["
                              << text(a.invariant) << "] " << a.subject << " (" << a.why << ")";
}

// The registered classes whose GetClass shows no property, each with why:
// no state of a server shows an instance or an indication of them.
const std::map<std::string, std::string> kDeclareNothing = {
    {"interop:VRK_AutoStartAurentInterop",
     "the executive's trigger: an enumeration starts the executive and answers no instance"},
    {"root/interop:VRK_AutoStartAurentRootInterop",
     "the executive's trigger: an enumeration starts the executive and answers no instance"},
    {"root/qzx:VRK_PCIIndication",
     "the PCI plug-in's catalogue has no record for any event, so it sends no indication"},
};

// Every registered instance and indication class declares the members a
// client reads from GetClass: those the plug-ins serve and send in the
// states above (the build's lines), and for what no state shows, the lines
// written by hand.  A class that declares nothing has lost its instances or
// indications in every state, or its lines.
TEST(ClassDeclarations, EveryRegisteredClassDeclaresItsMembers) {
    vrktest::PluginSession session("standard", "cimom", "");
    // Heart beats, which bring most indication classes, are switched on by
    // flag files that count only when root owns them: a build made by
    // another user declares fewer of them.
    const bool flagFilesCount = ::geteuid() == 0;
    std::set<std::string> seen;
    for (const Registration& r : session.host().registrations().all()) {
        if (!(r.faces & (vrkcimom::FaceInstance | vrkcimom::FaceIndication))) continue;
        const std::string name = r.ns + ":" + r.cls;
        seen.insert(name);
        if (!flagFilesCount && !(r.faces & vrkcimom::FaceInstance)) continue;
        const bool declares = !session.host().classDeclaration(r.ns, r.cls, true).properties.empty();
        auto listed = kDeclareNothing.find(name);
        if (listed == kDeclareNothing.end())
            EXPECT_TRUE(declares) << name << " declares no property";
        else if (declares)
            ADD_FAILURE() << "declares its members now, delete its entry: " << name << " (" << listed->second
                          << ")";
    }
    for (const auto& [name, why] : kDeclareNothing)
        EXPECT_TRUE(seen.count(name)) << "not registered, delete its entry: " << name;
}

INSTANTIATE_TEST_SUITE_P(FixtureServers, ClientInvariants, ::testing::ValuesIn(kServers),
                         [](const ::testing::TestParamInfo<FixtureServer>& info) { return info.param.name; });

}  // namespace
