// The root/interop repository as a client meets it: what a create of each
// class takes and refuses (worked out from the class declarations, for
// every class the schema holds there), the subscriptions that lead from a
// filter or handler to each other, and the objects a client made kept
// across a restart of the host on the same server.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "HostFixture.h"
#include "InteropRules.h"
#include "SystemInfo.h"

namespace fs = std::filesystem;
using namespace vrkcimom;

namespace {

const std::string kInterop = "root/interop";

// A value a test gives a property: a text, or a reference.
struct Given {
    Given(std::string t) : text(std::move(t)) {}
    Given(PathSpec r) : ref(std::move(r)) {}
    std::string text;
    std::optional<PathSpec> ref;
};
using Spec = std::vector<std::pair<std::string, Given>>;

// What a client gives the properties a well-made object needs.
const std::map<std::string, std::string> kGood = {{"Query", "SELECT * FROM CIM_AlertIndication"},
                                                  {"QueryLanguage", "WQL"},
                                                  {"SourceNamespace", "root/qzx"},
                                                  {"Destination", "http://127.0.0.1:5990/indications"}};

struct Variant {
    const char* property;
    std::optional<std::string> value;  // none: left out
    CMPIrc rc;
};

// Values the host cannot honour, with the code each create answers.
const Variant kRefused[] = {
    {"Query", "SELECT * FROM CIM_AlertIndication WHERE PerceivedSeverity = 5", CMPI_RC_ERR_INVALID_QUERY},
    {"Query", "SELECT Description FROM CIM_AlertIndication", CMPI_RC_ERR_INVALID_QUERY},
    {"Query", "SELECT * FROM NoSuchIndication", CMPI_RC_ERR_INVALID_QUERY},
    {"Query", "SELECT * FROM VRKTest_Element", CMPI_RC_ERR_INVALID_QUERY},  // a class, but no indication
    {"Query", std::nullopt, CMPI_RC_ERR_INVALID_PARAMETER},
    {"QueryLanguage", "DMTF:CQL", CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED},
    {"QueryLanguage", std::nullopt, CMPI_RC_ERR_INVALID_PARAMETER},
    {"SourceNamespace", "root/nowhere", CMPI_RC_ERR_INVALID_QUERY},
    // The filter's own namespace, which holds no indication class.
    {"SourceNamespace", "root/interop", CMPI_RC_ERR_INVALID_QUERY},
    {"SourceNamespace", std::nullopt, CMPI_RC_ERR_INVALID_QUERY},
    {"Destination", "https://127.0.0.1:5990/", CMPI_RC_ERR_INVALID_PARAMETER},
    {"Destination", "http://192.0.2.1/", CMPI_RC_ERR_INVALID_PARAMETER},
    {"Destination", "http://127.0.0.1@192.0.2.1/", CMPI_RC_ERR_INVALID_PARAMETER},
    {"Destination", "file:///tmp/indications", CMPI_RC_ERR_INVALID_PARAMETER},
    {"Destination", "file://", CMPI_RC_ERR_INVALID_PARAMETER},
    // The suite's own handler discards; a client's would deliver nothing.
    {"Destination", "file:///dev/null", CMPI_RC_ERR_INVALID_PARAMETER},
    {"Destination", std::nullopt, CMPI_RC_ERR_INVALID_PARAMETER},
};

// Other values the host takes.
const Variant kTaken[] = {
    {"Query", "select * from CIM_ProcessIndication", CMPI_RC_OK},
    {"QueryLanguage", "wql", CMPI_RC_OK},
    {"Destination", "http://[::1]:5990/", CMPI_RC_OK},
    {"Destination", "http://localhost/", CMPI_RC_OK},
    {"Destination", "http://listener:secret@127.3.2.1:80/x?y", CMPI_RC_OK},
};

bool ownedByTheObjectManager(const std::string& key) {
    return key == "CreationClassName" || key == "SystemCreationClassName" || key == "SystemName";
}

std::string textOf(const CMPIData& d) {
    if (d.state & CMPI_nullValue) return "(null)";
    if (d.type == CMPI_string) return str(d.value.string);
    if (d.type == CMPI_ref) return pathText(d.value.ref);
    return dataToMof(d);
}

class InteropRepository : public HostFixture {
protected:
    ClassDeclaration declaration(const std::string& cls) const {
        return host->classDeclaration(kInterop, cls, true);
    }

    bool servedByTheRepository(const std::string& cls) const {
        const Registration* r = host->registrations().find(kInterop, cls);
        return r && r->library == "host" && r->provider == "Repository";
    }

    // A class the repository serves that is `cls` or below it.
    std::string servedAt(const std::string& cls) const {
        if (servedByTheRepository(cls)) return cls;
        for (const std::string& c : host->classNames(kInterop, cls, true))
            if (servedByTheRepository(c)) return c;
        return "";
    }

    // Every property a well-made object of `cls` is given: each key (the
    // objects a reference key names are made first) and each property
    // kGood lists.
    Spec wellMade(const std::string& cls, const std::string& name) {
        Spec spec;
        for (const SchemaProperty& p : declaration(cls).properties) {
            if (p.key && p.type == "ref") {
                const std::string target = servedAt(p.refClass);
                EXPECT_FALSE(target.empty()) << "nothing to make for " << cls << "." << p.name;
                Path made =
                    host->createInstance(build(target, wellMade(target, name + "-" + p.name), true).get());
                spec.push_back({p.name, Given{pathSpec(made.get())}});
            } else if (p.key) {
                spec.push_back({p.name, Given{p.name == "CreationClassName"         ? cls
                                              : p.name == "SystemCreationClassName" ? "CIM_ComputerSystem"
                                              : p.name == "SystemName"              ? "test-system"
                                                                                    : name}});
            } else if (kGood.count(p.name)) {
                spec.push_back({p.name, Given{kGood.at(p.name)}});
            }
        }
        return spec;
    }

    // An instance with `spec`'s values: the keys in its path (as the
    // plug-ins' up-calls give them) or only as properties (as a CIM-XML
    // client's NewInstance carries them).
    Instance build(const std::string& cls, const Spec& spec, bool keysInPath) {
        const CMPIBroker* b = host->broker();
        const std::set<std::string> keys = keyNames(cls);
        PathSpec at;
        at.ns = kInterop;
        at.cls = cls;
        Path op = makePath(b, at);
        Instance inst(VRK::cmpi::newInstance(op.get()));
        for (const auto& [name, given] : spec) {
            Value v = given.ref ? Value::fromPaths(b, {*given.ref}, false)
                                : Value::fromTexts(b, CMPI_string, {given.text}, false);
            if (keysInPath && keys.count(name))
                op->ft->addKey(op.get(), name.c_str(), v.value(), v.type());
            else
                setProperty(inst.get(), name, v);
        }
        inst->ft->setObjectPath(inst.get(), op.get());
        return inst;
    }

    std::set<std::string> keyNames(const std::string& cls) const {
        std::set<std::string> out;
        for (const SchemaProperty& p : declaration(cls).properties)
            if (p.key) out.insert(p.name);
        return out;
    }

    static Spec without(Spec spec, const std::string& property) {
        spec.erase(
            std::remove_if(spec.begin(), spec.end(), [&](const auto& e) { return e.first == property; }),
            spec.end());
        return spec;
    }
    static Spec with(Spec spec, const std::string& property, const Given& value) {
        spec = without(std::move(spec), property);
        spec.push_back({property, value});
        return spec;
    }

    // The code a create answers; the repository holds one more object only
    // when it was made (and then the object is removed again).
    CMPIrc createAnswer(const std::string& cls, const Spec& spec, bool keysInPath = false) {
        const std::size_t before = host->repositoryContents().size();
        Instance inst = build(cls, spec, keysInPath);
        CMPIrc rc = CMPI_RC_OK;
        try {
            made = host->createInstance(inst.get());
        } catch (const HostError& e) {
            rc = e.rc();
            message = e.message();
        }
        EXPECT_EQ(host->repositoryContents().size(), before + (rc == CMPI_RC_OK ? 1 : 0)) << cls;
        if (rc == CMPI_RC_OK) host->deleteInstance(made.get());
        return rc;
    }

    std::string keyOf(const CMPIObjectPath* op, const std::string& name) const {
        CMPIStatus st{CMPI_RC_OK, nullptr};
        CMPIData d = op->ft->getKey(op, name.c_str(), &st);
        return st.rc == CMPI_RC_OK ? textOf(d) : "(none)";
    }

    Path made;
    std::string message;
};

}  // namespace

TEST(InteropDestinations, OnlyHttpOnTheLoopbackIsDeliveredTo) {
    for (const char* d :
         {"http://127.0.0.1:5990/", "http://127.1.2.3/x", "http://[::1]:80/", "http://localhost/",
          "http://user:pw@127.0.0.1/", "HTTP://127.0.0.1", "http://localhost:65535?x#y"})
        EXPECT_TRUE(loopbackHttpDestination(d)) << d;
    for (const char* d : {"https://127.0.0.1/",
                          "http://192.0.2.1/",
                          "file:///dev/null",
                          "http://127.0.0.1.invalid/",
                          "http://[::2]/",
                          "127.0.0.1:80",
                          "",
                          "http://",
                          "http://127.0.0.1@192.0.2.1/",
                          "http://192.0.2.1#@127.0.0.1/",
                          "http://192.0.2.1\\@127.0.0.1/",
                          "http://a@b@127.0.0.1/",
                          "http://127.0.0.1:99999/",
                          "http://127.0.0.1:/",
                          "http://127.0.0.1 /",
                          "http://0177.0.0.1/",
                          "http://2130706433/",
                          "http://%31%32%37.0.0.1/",
                          "http://[::1/",
                          "http://[::1]x/",
                          "http://localhost.example/"})
        EXPECT_FALSE(loopbackHttpDestination(d)) << d;
}

// For every class of root/interop: a well-made object is created, with its
// keys given in its path or only as properties; a key the object manager
// owns is filled in when left out, any other missing key answers 4, and so
// does a reference key naming nothing; each value the host cannot honour
// answers its own code; a second object of the same keys answers 11.
TEST_F(InteropRepository, EveryClassTakesWhatCanDeliverAndRefusesTheRest) {
    std::set<std::string> variantsUsed;
    std::size_t served = 0;
    for (const std::string& cls : host->classNames(kInterop, "", true)) {
        SCOPED_TRACE(cls);
        const Spec good = wellMade(cls, "good");
        if (!servedByTheRepository(cls)) {
            EXPECT_NE(createAnswer(cls, good), CMPI_RC_OK);
            continue;
        }
        ++served;
        for (bool keysInPath : {false, true}) {
            SCOPED_TRACE(keysInPath ? "keys in the path" : "keys as properties");
            ASSERT_EQ(createAnswer(cls, good, keysInPath), CMPI_RC_OK) << message;
        }

        const std::size_t before = host->repositoryContents().size();
        made = host->createInstance(build(cls, good, false).get());
        EXPECT_EQ(rcOf([&] { host->createInstance(build(cls, good, true).get()); }),
                  CMPI_RC_ERR_ALREADY_EXISTS);
        Instance got = host->getInstance(made.get());
        for (const std::string& key : keyNames(cls)) {
            EXPECT_NE(keyOf(made.get(), key), "(none)") << key;
            EXPECT_EQ(textOf(property(got, key.c_str())), keyOf(made.get(), key)) << key;
        }
        host->deleteInstance(made.get());
        EXPECT_EQ(host->repositoryContents().size(), before);

        for (const std::string& key : keyNames(cls)) {
            SCOPED_TRACE("without " + key);
            if (!ownedByTheObjectManager(key)) {
                EXPECT_EQ(createAnswer(cls, without(good, key)), CMPI_RC_ERR_INVALID_PARAMETER);
                continue;
            }
            ASSERT_EQ(createAnswer(cls, without(good, key)), CMPI_RC_OK) << message;
            const std::string filled = keyOf(made.get(), key);
            const std::string want = key == "CreationClassName"         ? cls
                                     : key == "SystemCreationClassName" ? "CIM_ComputerSystem"
                                                                        : VRK::sys::getHostName();
            EXPECT_EQ(filled, want);
        }
        for (const SchemaProperty& p : declaration(cls).properties) {
            if (!p.key || p.type != "ref") continue;
            SCOPED_TRACE(p.name + " naming nothing");
            const std::string target = servedAt(p.refClass);
            const Instance never = build(target, wellMade(target, "never-made"), true);
            const PathSpec nothing = pathSpec(never->ft->getObjectPath(never.get(), nullptr));
            EXPECT_EQ(createAnswer(cls, with(good, p.name, Given{nothing})), CMPI_RC_ERR_INVALID_PARAMETER);
        }

        const ClassDeclaration d = declaration(cls);
        auto declares = [&](const std::string& name) {
            return std::any_of(d.properties.begin(), d.properties.end(),
                               [&](const SchemaProperty& p) { return p.name == name; });
        };
        for (const auto& table : {std::make_pair(std::begin(kRefused), std::end(kRefused)),
                                  std::make_pair(std::begin(kTaken), std::end(kTaken))})
            for (const Variant* v = table.first; v != table.second; ++v) {
                if (!declares(v->property)) continue;
                SCOPED_TRACE(std::string(v->property) + " " + v->value.value_or("left out"));
                variantsUsed.insert(std::string(v->property) + v->value.value_or(""));
                Spec spec = v->value ? with(good, v->property, Given{*v->value}) : without(good, v->property);
                EXPECT_EQ(createAnswer(cls, spec), v->rc) << message;
            }
    }
    EXPECT_EQ(served, 3u) << "filters, handlers and subscriptions";
    EXPECT_EQ(variantsUsed.size(), std::size(kRefused) + std::size(kTaken))
        << "every variant reaches a class";
}

// A client's second filter with another name, both given without the keys
// the object manager owns, is made beside the first.
TEST_F(InteropRepository, FiltersWithoutTheObjectManagersKeysAreTwoObjects) {
    Spec filter = {{"Query", Given{"SELECT * FROM CIM_AlertIndication"}},
                   {"QueryLanguage", Given{"WQL"}},
                   {"SourceNamespace", Given{"root/qzx"}}};
    Path first =
        host->createInstance(build("CIM_IndicationFilter", with(filter, "Name", Given{"one"}), false).get());
    Path second =
        host->createInstance(build("CIM_IndicationFilter", with(filter, "Name", Given{"two"}), false).get());
    EXPECT_FALSE(samePath(first.get(), second.get()));
    EXPECT_EQ(host->enumerateInstanceNames(path("root/interop:CIM_IndicationFilter").get()).size(), 2u);
    EXPECT_EQ(keyOf(second.get(), "Name"), "two");
}

// Filters f1, f2 and handlers h1, h2 joined by the subscriptions f1-h1,
// f1-h2 and f2-h1: each end leads to its subscriptions and through them
// to the other ends, with the association filters applied.
TEST_F(InteropRepository, SubscriptionsLeadFromEachEndToTheOther) {
    std::map<std::string, Path> at;
    auto make = [&](const std::string& cls, const std::string& name, Spec spec) {
        at[name] = host->createInstance(build(cls, spec, false).get());
    };
    for (const char* f : {"f1", "f2"})
        make("CIM_IndicationFilter", f, with(wellMade("CIM_IndicationFilter", f), "Name", Given{f}));
    for (const char* h : {"h1", "h2"})
        make("CIM_IndicationHandlerCIMXML", h,
             with(wellMade("CIM_IndicationHandlerCIMXML", h), "Name", Given{h}));
    for (const auto& [f, h] : {std::pair{"f1", "h1"}, {"f1", "h2"}, {"f2", "h1"}})
        make("CIM_IndicationSubscription", std::string(f) + "-" + h,
             {{"Filter", Given{pathSpec(at[f].get())}}, {"Handler", Given{pathSpec(at[h].get())}}});
    auto nameOf = [&](const CMPIObjectPath* p) {
        for (const auto& [name, stored] : at)
            if (samePath(stored.get(), p)) return name;
        return "unknown " + pathText(p);
    };
    auto namesOf = [&](const std::vector<Path>& paths) {
        std::set<std::string> out;
        for (const Path& p : paths) out.insert(nameOf(p.get()));
        return out;
    };
    auto instanceNames = [&](const std::vector<Instance>& all) {
        std::set<std::string> out;
        for (const Instance& i : all) out.insert(nameOf(i->ft->getObjectPath(i.get(), nullptr)));
        return out;
    };
    using Names = std::set<std::string>;
    struct Case {
        const char* from;
        bool references;
        AssocFilter filter;
        Names expected;
    };
    const char* sub = "CIM_IndicationSubscription";
    const Case cases[] = {
        {"f1", true, {}, {"f1-h1", "f1-h2"}},
        {"h1", true, {}, {"f1-h1", "f2-h1"}},
        {"h2", true, {std::nullopt, sub, std::nullopt, std::nullopt}, {"f1-h2"}},
        {"f1", true, {std::nullopt, std::nullopt, "Filter", std::nullopt}, {"f1-h1", "f1-h2"}},
        {"f1", true, {std::nullopt, std::nullopt, "Handler", std::nullopt}, {}},
        {"f1", true, {std::nullopt, "CIM_IndicationFilter", std::nullopt, std::nullopt}, {}},
        {"f1", false, {}, {"h1", "h2"}},
        {"h1", false, {}, {"f1", "f2"}},
        {"f2", false, {sub, "CIM_IndicationHandler", "Filter", "Handler"}, {"h1"}},
        {"f1", false, {std::nullopt, "CIM_IndicationFilter", std::nullopt, std::nullopt}, {}},
        {"f1", false, {"CIM_IndicationFilter", std::nullopt, std::nullopt, std::nullopt}, {}},
        {"f1", false, {std::nullopt, std::nullopt, "Handler", std::nullopt}, {}},
        {"f1", false, {std::nullopt, std::nullopt, std::nullopt, "Filter"}, {}},
        {"f1-h1", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.references ? " references " : " associators ") +
                     c.filter.assocClass.value_or("-") + " " + c.filter.resultClass.value_or("-") + " " +
                     c.filter.role.value_or("-") + " " + c.filter.resultRole.value_or("-"));
        const CMPIObjectPath* op = at[c.from].get();
        if (c.references) {
            EXPECT_EQ(namesOf(host->referenceNames(op, c.filter)), c.expected);
            EXPECT_EQ(instanceNames(host->references(op, c.filter)), c.expected);
        } else {
            EXPECT_EQ(namesOf(host->associatorNames(op, c.filter)), c.expected);
            EXPECT_EQ(instanceNames(host->associators(op, c.filter)), c.expected);
        }
    }

    // A client that cleans up after its handler finds its subscriptions
    // this way.
    for (const Path& s : host->referenceNames(at["h1"].get())) host->deleteInstance(s.get());
    host->deleteInstance(at["h1"].get());
    EXPECT_EQ(namesOf(host->referenceNames(at["f1"].get())), (Names{"f1-h2"}));
    EXPECT_TRUE(host->referenceNames(at["f2"].get()).empty());
    EXPECT_EQ(host->enumerateInstances(path("root/interop:CIM_IndicationSubscription").get()).size(), 1u);
}

namespace {

// The three objects of a subscription to the test plug-in's indications.
struct Subscription {
    Path filter, handler, subscription;
};

}  // namespace

class KeptRepository : public InteropRepository {
protected:
    fs::path file() const { return fs::path(server_->root()) / "var/lib/cimhost/root-interop.json"; }

    // Made by a client, or by a plug-in in an up-call.
    Path create(const std::string& cls, const Spec& spec, bool byPlugin) {
        Instance inst = build(cls, spec, true);
        if (!byPlugin) return host->createInstance(inst.get());
        const CMPIBroker* b = host->broker();
        CMPIStatus st{CMPI_RC_OK, nullptr};
        VRK::cmpi::Arena arena;
        VRK::cmpi::ArenaScope scope(arena);
        CMPIObjectPath* op = b->bft->createInstance(
            b, host->pluginContext("VRKTest"), inst->ft->getObjectPath(inst.get(), nullptr), inst.get(), &st);
        if (st.rc != CMPI_RC_OK) throw HostError(st.rc, VRK::cmpi::statusMessage(st));
        return Path::cloneOf(op);
    }

    Path filter(const std::string& name, bool byPlugin) {
        return create("CIM_IndicationFilter",
                      with(with(wellMade("CIM_IndicationFilter", name), "Name", Given{name}), "Query",
                           Given{"SELECT * FROM VRKTest_Indication"}),
                      byPlugin);
    }
    // A plug-in's discards what it gets, as the suite's own handler does.
    Path handler(const std::string& name, bool byPlugin) {
        Spec spec = with(wellMade("CIM_IndicationHandlerCIMXML", name), "Name", Given{name});
        if (byPlugin) spec = with(spec, "Destination", Given{kDiscardDestination});
        return create("CIM_IndicationHandlerCIMXML", spec, byPlugin);
    }
    Path subscription(const Path& f, const Path& h, bool byPlugin) {
        return create("CIM_IndicationSubscription",
                      {{"Filter", Given{pathSpec(f.get())}}, {"Handler", Given{pathSpec(h.get())}}},
                      byPlugin);
    }

    std::set<std::string> stored() const {
        std::set<std::string> out;
        for (const Instance& i : host->repositoryContents())
            out.insert(pathText(i->ft->getObjectPath(i.get(), nullptr)));
        return out;
    }
};

// What a client made is in the server's repository file and comes back,
// activated, when the host starts again on the server; what the suite's
// plug-ins made lasts for the run only (they make it again).
TEST_F(KeptRepository, AClientsSubscriptionOutlivesTheHostAndDeliversAgain) {
    Path f = filter("client", false), h = handler("client", false);
    Path s = subscription(f, h, false);
    Path pf = filter("suite", true), ph = handler("suite", true);
    Path ps = subscription(pf, ph, true);
    // A client's subscription may use the filter the suite makes.
    Path ch = handler("client-of-suite", false);
    Path cs = subscription(pf, ch, false);
    ASSERT_EQ(reached().size(), 3u);
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ((fs::status(file()).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& e : fs::directory_iterator(file().parent_path()))
        EXPECT_TRUE(e.path().filename() == "root-interop.json" || e.path().filename() == "lock")
            << "a copy left behind: " << e.path();

    const std::set<std::string> clients = {pathText(f.get()), pathText(h.get()), pathText(s.get()),
                                           pathText(ch.get()), pathText(cs.get())};
    start();
    EXPECT_EQ(stored(), clients);
    EXPECT_EQ(reached(), std::vector<std::string>{}) << "nothing is activated before the suite starts";
    host->startSuite();
    EXPECT_EQ(reached(), std::vector<std::string>{pathText(h.get())});
    // The suite makes its objects again: the client's subscription that uses
    // the suite's filter delivers again.
    pf = filter("suite", true);
    ph = handler("suite", true);
    ps = subscription(pf, ph, true);
    const auto all = reached();
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
              (std::set<std::string>{pathText(h.get()), pathText(ph.get()), pathText(ch.get())}));

    // A client's deletion lasts too.
    host->deleteInstance(s.get());
    start();
    std::set<std::string> left = clients;
    left.erase(pathText(s.get()));
    EXPECT_EQ(stored(), left);
}

// A repository that cannot keep a client's object refuses to make it; the
// suite's, which it does not keep, are still made.  A built-in server's
// file is never written.
TEST_F(KeptRepository, AnObjectThatCannotBeKeptIsNotMade) {
    fs::create_directories(file().parent_path().parent_path());
    std::ofstream(file().parent_path()) << "in the way\n";
    EXPECT_EQ(rcOf([&] { filter("client", false); }), CMPI_RC_ERR_FAILED);
    EXPECT_TRUE(stored().empty());
    EXPECT_NO_THROW(filter("suite", true));
    EXPECT_EQ(stored().size(), 1u);

    host.reset();
    const fs::path builtin = fs::path(VRK_SOURCE_DIR) / "sim/servers/standard";
    VRK::sys::setRoot(builtin.string());
    start();
    EXPECT_NO_THROW(filter("client", false));
    EXPECT_FALSE(fs::exists(builtin / "var/lib/cimhost"));
}

// A client cannot delete the filter or handler a subscription still names:
// 1, naming the subscription, and nothing is deleted (in the repository,
// its file or the deliveries).  The suite's plug-ins clean up in their own
// order, as before.
TEST_F(KeptRepository, TheEndsOfASubscriptionOutliveItsDeletionByAClientOnly) {
    Path f = filter("client", false), h = handler("client", false);
    Path s = subscription(f, h, false);
    for (const Path* end : {&f, &h}) {
        SCOPED_TRACE(pathText(end->get()));
        try {
            host->deleteInstance(end->get());
            ADD_FAILURE() << "deleted under its subscription";
        } catch (const HostError& e) {
            EXPECT_EQ(e.rc(), CMPI_RC_ERR_FAILED);
            EXPECT_NE(e.message().find("the subscription CIM_IndicationSubscription (Filter "),
                      std::string::npos)
                << e.message();
            EXPECT_NE(e.message().find("delete the subscription first"), std::string::npos) << e.message();
        }
    }
    const std::set<std::string> all = {pathText(f.get()), pathText(h.get()), pathText(s.get())};
    EXPECT_EQ(stored(), all);
    EXPECT_EQ(reached(), std::vector<std::string>{pathText(h.get())});
    start();
    EXPECT_EQ(stored(), all) << "the file lost an end";

    // Once the subscription is gone, its ends go.
    host->deleteInstance(s.get());
    host->deleteInstance(f.get());
    host->deleteInstance(h.get());
    EXPECT_TRUE(stored().empty());

    // The suite's objects: a client is refused as well, the plug-in's
    // up-calls delete them in any order.
    Path pf = filter("suite", true), ph = handler("suite", true);
    Path ps = subscription(pf, ph, true);
    EXPECT_EQ(rcOf([&] { host->deleteInstance(ph.get()); }), CMPI_RC_ERR_FAILED);
    const CMPIBroker* b = host->broker();
    for (const Path* p : {&pf, &ph, &ps}) {
        SCOPED_TRACE(pathText(p->get()));
        EXPECT_EQ(b->bft->deleteInstance(b, host->pluginContext("VRKTest"), p->get()).rc, CMPI_RC_OK);
    }
    EXPECT_TRUE(stored().empty());
}
