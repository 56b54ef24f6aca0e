#include <gtest/gtest.h>

#include "CmpiManagedInstanceCollection.h"
#include "FrameworkFixture.h"
#include "LogCapture.h"
#include "SystemInfo.h"

using namespace vrktest;
using CmpiCpp::CmpiName;
using VRK::CmpiManagedInstanceCollection;

namespace {

const char NS[] = "root/qzx";

// A small graph:
//   a1, a2 (VRK_A), a3 (VRK_A, invisible), c1 (VRK_A in "interop"), b1 (VRK_B)
//   ab1: a1 -> b1, ab2: a2 -> b1 (VRK_ABDependency, instance ends)
//   ax:  a1 -> VRK_Ext "e1", not held here (VRK_AXDependency, path ends)
//   hidden: a1 -> b1 (VRK_ABDependency, invisible)
//   stale: b1 -> VRK_A "gone", a missing end of a class the collection holds
struct Graph {
    Graph() : logger("test"), collection(logger) {
        a1 = add(new FixtureInstance(NS, "VRK_A", "a1"));
        a2 = add(new FixtureInstance(NS, "VRK_A", "a2"));
        a3 = add(new FixtureInstance(NS, "VRK_A", "a3"));
        a3->setVisible(false);
        add(new FixtureInstance("interop", "VRK_A", "c1"));
        b1 = add(new FixtureInstance(NS, "VRK_B", "b1"));
        add(new VRK::InstanceInstanceAssociation(logger, NS, "VRK_ABDependency", "Antecedent", a1,
                                                 "Dependent", b1));
        add(new VRK::InstanceInstanceAssociation(logger, NS, "VRK_ABDependency", "Antecedent", a2,
                                                 "Dependent", b1));
        add(new VRK::PathInstanceAssociation(logger, NS, "VRK_AXDependency", "Antecedent", a1, "Dependent",
                                             fixturePath(NS, "VRK_Ext", "e1")));
        add(new VRK::InstanceInstanceAssociation(logger, NS, "VRK_ABDependency", "Antecedent", a1,
                                                 "Dependent", b1))
            ->setVisible(false);
        add(new VRK::PathPathAssociation(logger, NS, "VRK_Stale", "Antecedent",
                                         fixturePath(NS, "VRK_A", "gone"), "Dependent", b1->getPath()));
    }
    template <class T>
    T* add(T* instance) {
        collection.createInstance(instance);
        return instance;
    }
    CmpiCpp::CmpiObjectPath path(const char* cls, const char* name, const char* host = "otherhost") {
        return fixturePath(NS, cls, name, host);
    }

    TestBroker tb;
    Logger logger;
    CmpiManagedInstanceCollection collection;
    CmpiCpp::CmpiContext ctx;
    FixtureInstance *a1, *a2, *a3, *b1;
};

using Names = std::vector<std::string>;

}  // namespace

TEST(Collection, EnumeratesVisibleInstancesOfTheClassAndNamespaceInOrder) {
    LogCapture log;
    Graph g;
    PathSink names;
    EXPECT_EQ(g.collection.enumInstanceNames(names, g.ctx, fixturePath(NS, "VRK_A", "x")), 2);
    EXPECT_EQ(names.names(), (Names{"a1", "a2"}));
    EXPECT_EQ(names.items[0].getHost(), kHost);
    EXPECT_TRUE(log.contains("enumInstanceNames() delivered: 2"));
    EXPECT_TRUE(log.contains("deliver: "));

    InstanceSink instances;
    const char* props[] = {"Name", nullptr};
    EXPECT_EQ(g.collection.enumInstances(instances, g.ctx, fixturePath("interop", "vrk_a", "x"), props), 1);
    EXPECT_EQ(instances.names(), Names{"c1"});  // class names compare as CIM names
    EXPECT_TRUE(log.contains("property filters not supported! No exception."));

    InstanceSink none;
    EXPECT_EQ(g.collection.enumInstances(none, g.ctx, fixturePath(NS, "VRK_Base", "x"), nullptr), 0);
    EXPECT_TRUE(log.contains("enumInstances() nothing to deliver"));
}

// With informational lines off, an instance that does not start from its
// path is made without building the path first; the answer is the same.
TEST(Collection, EnumerationsAnswerAlikeWhetherOrNotTheLogTakesInformationalLines) {
    Graph g;
    const struct {
        const char* ns;
        const char* cls;
    } requests[] = {{NS, "VRK_A"}, {"interop", "VRK_A"}, {NS, "VRK_ABDependency"}, {NS, "VRK_B"}};
    for (const auto& r : requests) {
        const auto answer = [&] {
            InstanceSink sink;
            const int n = g.collection.enumInstances(sink, g.ctx, fixturePath(r.ns, r.cls, "x"), nullptr);
            std::vector<std::string> paths;
            for (const CmpiCpp::CmpiInstance& i : sink.items) paths.push_back(i.getPath().str());
            EXPECT_EQ(n, static_cast<int>(paths.size()));
            return paths;
        };
        ASSERT_FALSE(Logger::takes(Logger::Level::Info));
        const std::vector<std::string> quiet = answer();
        LogCapture log;
        EXPECT_EQ(quiet, answer()) << r.ns << ":" << r.cls;
    }
    InstanceSink a;
    g.collection.enumInstances(a, g.ctx, fixturePath(NS, "VRK_A", "x"), nullptr);
    EXPECT_EQ(a.names(), (Names{"a1", "a2"}));  // neither the invisible one nor the one of "interop"
    InstanceSink ab;
    g.collection.enumInstances(ab, g.ctx, fixturePath(NS, "VRK_ABDependency", "x"), nullptr);
    EXPECT_EQ(ab.items.size(), 2u);
}

TEST(Collection, GetMatchesWhateverHostTheRequestCarries) {
    LogCapture log;
    Graph g;
    const struct {
        CmpiCpp::CmpiObjectPath path;
        bool found;
    } cases[] = {
        {g.path("VRK_A", "a2"), true},    {g.path("VRK_B", "b1", kHost), true},
        {g.path("VRK_A", "a3"), false},    // invisible
        {g.path("VRK_A", "nope"), false},  // missing
        {g.path("VRK_B", "a1"), false},
    };
    for (const auto& c : cases) {
        InstanceSink sink;
        EXPECT_EQ(g.collection.getInstance(sink, g.ctx, c.path, nullptr), c.found) << c.path.str();
        EXPECT_EQ(sink.items.size(), c.found ? 1u : 0u);
    }
    EXPECT_EQ(log.count("instance not found"), 3u);
    EXPECT_TRUE(log.contains("getInstance() for path: "));
}

TEST(Collection, AssociatorNamesWithClassFilters) {
    LogCapture log;
    Graph g;
    const struct {
        const char* source;
        const char* sourceClass;
        const char* assocClass;
        const char* resultClass;
        Names expected;
    } cases[] = {
        {"b1", "VRK_B", "", "", {"a1", "a2", "gone"}},
        {"b1", "VRK_B", "VRK_ABDependency", "", {"a1", "a2"}},
        {"b1", "VRK_B", "CIM_Dependency", "", {"a1", "a2"}},  // subclass through the broker
        {"b1", "VRK_B", "VRK_Other", "", {}},
        {"b1", "VRK_B", "", "VRK_B", {}},
        {"a1", "VRK_A", "", "", {"b1", "e1"}},
        {"a1", "VRK_A", "", "VRK_Ext", {"e1"}},
        {"a3", "VRK_A", "", "", {}},
        {"zz", "VRK_A", "", "", {}},
    };
    for (const auto& c : cases) {
        PathSink sink;
        int n = g.collection.associatorNames(sink, g.ctx, g.path(c.sourceClass, c.source), c.assocClass,
                                             c.resultClass, "", "");
        EXPECT_EQ(sink.names(), c.expected) << c.source << " " << c.assocClass << " " << c.resultClass;
        EXPECT_EQ(n, static_cast<int>(c.expected.size()));
    }
    EXPECT_TRUE(log.contains("result class filter failed"));
}

TEST(Collection, AssociatorsDeliverHeldEndsAndFetchOthersByUpcall) {
    LogCapture log;
    Graph g;
    InstanceSink sink;
    EXPECT_EQ(g.collection.associators(sink, g.ctx, g.path("VRK_A", "a1"), "", "", "", "", nullptr), 2);
    ASSERT_EQ(sink.names(), (Names{"b1", "e1"}));
    EXPECT_EQ(static_cast<std::string>(sink.items[0].getProperty("Name")), "b1");
    EXPECT_EQ(static_cast<std::string>(sink.items[1].getProperty("Name")), "upcall");
    ASSERT_EQ(g.tb.cimom().getInstanceCalls.size(), 1u);
    EXPECT_TRUE(log.contains("not owned by this provider. Performing Upcall"));

    // A failed up-call is skipped; the rest is still delivered.
    g.tb.cimom().getInstanceFailure = CMPI_RC_ERR_NOT_FOUND;
    InstanceSink again;
    EXPECT_EQ(g.collection.associators(again, g.ctx, g.path("VRK_A", "a1"), "", "", "", "", nullptr), 1);
    EXPECT_EQ(again.names(), Names{"b1"});
    EXPECT_TRUE(log.contains("upcall failed!"));
}

TEST(Collection, MissingEndOfAHeldClassIsSkippedWithoutUpcall) {
    Graph g;
    InstanceSink sink;
    EXPECT_EQ(g.collection.associators(sink, g.ctx, g.path("VRK_B", "b1"), "", "", "", "", nullptr), 2);
    EXPECT_EQ(sink.names(), (Names{"a1", "a2"}));
    EXPECT_TRUE(g.tb.cimom().getInstanceCalls.empty());
}

TEST(Collection, ReferencesAndReferenceNames) {
    Graph g;
    const struct {
        const char* source;
        const char* sourceClass;
        const char* resultClass;
        size_t expected;
    } cases[] = {
        {"b1", "VRK_B", "", 3},
        {"b1", "VRK_B", "VRK_ABDependency", 2},
        {"b1", "VRK_B", "CIM_Dependency", 2},
        {"b1", "VRK_B", "VRK_Stale", 1},
        {"a1", "VRK_A", "", 2},
        {"e1", "VRK_Ext", "", 1},
        {"a3", "VRK_A", "", 0},
    };
    for (const auto& c : cases) {
        PathSink names;
        InstanceSink instances;
        EXPECT_EQ(
            g.collection.referenceNames(names, g.ctx, g.path(c.sourceClass, c.source), c.resultClass, ""),
            static_cast<int>(c.expected));
        EXPECT_EQ(g.collection.references(instances, g.ctx, g.path(c.sourceClass, c.source), c.resultClass,
                                          "", nullptr),
                  static_cast<int>(c.expected));
        ASSERT_EQ(names.items.size(), c.expected) << c.source << " " << c.resultClass;
        for (size_t i = 0; i < c.expected; ++i) EXPECT_EQ(names.items[i], instances.items[i].getPath());
    }
    PathSink names;
    g.collection.referenceNames(names, g.ctx, g.path("VRK_B", "b1"), "", "");
    ASSERT_EQ(names.items.size(), 3u);
    EXPECT_EQ(names.items[0].getClassName(), CmpiName("VRK_ABDependency"));
    EXPECT_EQ(nameOf(CmpiCpp::CmpiObjectPath(names.items[0].getKey("Antecedent"))), "a1");
}

TEST(Collection, RoleResultRoleAndPropertyFiltersAreRefused) {
    LogCapture log;
    Graph g;
    InstanceSink i;
    PathSink p;
    const char* props[] = {"Name", nullptr};
    auto src = g.path("VRK_B", "b1");
    const struct {
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {[&] { g.collection.associators(i, g.ctx, src, "", "", "Dependent", "", nullptr); },
         "role filters not supported"},
        {[&] { g.collection.associatorNames(p, g.ctx, src, "", "", "Dependent", ""); },
         "role filters not supported"},
        {[&] { g.collection.associators(i, g.ctx, src, "", "", "", "Antecedent", nullptr); },
         "resultRole filters not supported"},
        {[&] { g.collection.associatorNames(p, g.ctx, src, "", "", "", "Antecedent"); },
         "resultRole filters not supported"},
        {[&] { g.collection.associators(i, g.ctx, src, "", "", "", "", props); },
         "property filters not supported"},
        {[&] { g.collection.references(i, g.ctx, src, "", "Dependent", nullptr); },
         "role filters not supported"},
        {[&] { g.collection.referenceNames(p, g.ctx, src, "", "Dependent"); }, "role filters not supported"},
        {[&] { g.collection.references(i, g.ctx, src, "", "", props); }, "property filters not supported"},
    };
    for (const auto& c : cases) {
        CmpiCpp::CmpiStatus status = statusOf(c.call);
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_NOT_SUPPORTED) << c.text;
        EXPECT_EQ(status.getMsg(), c.text);
    }
    EXPECT_TRUE(i.items.empty() && p.items.empty());
    EXPECT_TRUE(log.contains("role filter not supported"));
    EXPECT_TRUE(log.contains("resultRole filter not supported"));
}

TEST(Collection, MultiAssociations) {
    TestBroker tb;
    Logger logger("test");
    CmpiManagedInstanceCollection c(logger);
    CmpiCpp::CmpiContext ctx;
    auto x = fixturePath(NS, "VRK_X", "x"), y = fixturePath(NS, "VRK_Y", "y"),
         z = fixturePath("other", "VRK_Z", "z");
    c.createInstance(new FixtureInstance(NS, "VRK_Y", "y"));
    c.createInstance(new FixtureMultiAssociation("interop", "VRK_XYZPath", {x, y, z}));
    PathSink far;
    // No namespace test for the ends of a multi-association.
    EXPECT_EQ(c.associatorNames(far, ctx, x, "", "", "", ""), 2);
    EXPECT_EQ(far.names(), (Names{"y", "z"}));
    InstanceSink farInstances;
    EXPECT_EQ(c.associators(farInstances, ctx, x, "VRK_XYZPath", "", "", "", nullptr), 2);
    EXPECT_EQ(tb.cimom().getInstanceCalls.size(), 1u);  // z; y is held
    PathSink refs;
    EXPECT_EQ(c.referenceNames(refs, ctx, z, "", ""), 1);
    PathSink none;
    EXPECT_EQ(c.referenceNames(none, ctx, fixturePath(NS, "VRK_X", "w"), "", ""), 0);
}

TEST(Collection, ListChangesAndOwnership) {
    TestBroker tb;
    int before = FixtureInstance::live;
    {
        Logger logger("test");
        LogCapture log;
        CmpiManagedInstanceCollection c(logger);
        EXPECT_TRUE(log.contains("cxtor()", "test:CmpiManagedInstanceCollection"));
        FixtureInstance* keep = new FixtureInstance(NS, "VRK_A", "keep");
        FixtureInstance* hide = new FixtureInstance(NS, "VRK_A", "hide");
        FixtureInstance* drop = new FixtureInstance(NS, "VRK_A", "drop");
        for (auto* i : {keep, hide, drop, new FixtureInstance(NS, "VRK_A", "last")})
            EXPECT_TRUE(c.createInstance(i));
        EXPECT_EQ(c.size(), 4u);
        EXPECT_EQ(c.getManagedInstance(1u), hide);
        EXPECT_EQ(c.getManagedInstance(4u), nullptr);
        EXPECT_EQ(c.getManagedInstance(fixturePath(NS, "VRK_A", "drop")), drop);
        EXPECT_EQ(c.getManagedInstance(fixturePath(NS, "VRK_A", "drop", "otherhost")),
                  nullptr);  // host counts

        EXPECT_FALSE(c.deleteInstance(fixturePath(NS, "VRK_A", "nope")));
        EXPECT_TRUE(c.deleteInstance(fixturePath(NS, "VRK_A", "drop")));
        EXPECT_EQ(c.size(), 3u);
        EXPECT_EQ(FixtureInstance::live, before + 3);

        hide->setVisible(false);
        EXPECT_EQ(c.getManagedInstance(1u), hide);  // still stored
        c.cleanup();
        EXPECT_EQ(c.size(), 2u);
        EXPECT_EQ(c.getManagedInstance(0u), keep);
        EXPECT_EQ(static_cast<FixtureInstance*>(c.getManagedInstance(1u))->name, "last");
        c.clear();
        EXPECT_EQ(c.size(), 0u);
        EXPECT_EQ(FixtureInstance::live, before);
        c.createInstance(new FixtureInstance(NS, "VRK_A", "again"));
    }
    EXPECT_EQ(FixtureInstance::live, before);  // the destructor deletes what is left
}

TEST(Collection, AnInstanceFailureFailsTheWholeRequestAndReleasesTheLock) {
    LogCapture log;
    Graph g;
    g.a2->failGetInstance = true;
    InstanceSink sink;
    CmpiCpp::CmpiStatus status =
        statusOf([&] { g.collection.enumInstances(sink, g.ctx, g.path("VRK_A", "x"), nullptr); });
    EXPECT_EQ(status.getRC(), CMPI_RC_ERR_FAILED);
    EXPECT_TRUE(log.contains("enumInstances() exception:"));
    status = statusOf([&] { g.collection.getInstance(sink, g.ctx, g.path("VRK_A", "a2"), nullptr); });
    EXPECT_EQ(status.getRC(), CMPI_RC_ERR_FAILED);
    EXPECT_TRUE(log.contains("getInstance() exception:"));
    // The mutex was released: the next request runs.
    g.a2->failGetInstance = false;
    EXPECT_TRUE(g.collection.getInstance(sink, g.ctx, g.path("VRK_A", "a2"), nullptr));
}

TEST(Collection, LookupsFollowPathChangesAndListChanges) {
    Graph g;
    InstanceSink sink;
    ASSERT_TRUE(g.collection.getInstance(sink, g.ctx, g.path("VRK_A", "a1"), nullptr));
    // An instance whose keys change is found under its new path only.
    g.a1->name = "renamed";
    EXPECT_FALSE(g.collection.getInstance(sink, g.ctx, g.path("VRK_A", "a1"), nullptr));
    EXPECT_TRUE(g.collection.getInstance(sink, g.ctx, g.path("VRK_A", "renamed"), nullptr));
    EXPECT_EQ(g.collection.getManagedInstance(fixturePath(NS, "VRK_A", "renamed")), g.a1);
    // Names compare as CIM names, whatever case the request uses.
    EXPECT_TRUE(g.collection.getInstance(sink, g.ctx, fixturePath("ROOT/QZX", "vrk_a", "a2", "x"), nullptr));
    // A host-name change moves every path.
    VRK::sys::setHostNameOverride([] { return std::string("newname"); });
    EXPECT_EQ(g.collection.getManagedInstance(fixturePath(NS, "VRK_B", "b1", kHost)), nullptr);
    EXPECT_EQ(g.collection.getManagedInstance(fixturePath(NS, "VRK_B", "b1", "newname")), g.b1);
    VRK::sys::setHostNameOverride([] { return std::string(kHost); });
    // Deleted and newly added instances.
    EXPECT_TRUE(g.collection.deleteInstance(fixturePath(NS, "VRK_A", "a2")));
    EXPECT_FALSE(g.collection.getInstance(sink, g.ctx, g.path("VRK_A", "a2"), nullptr));
    g.collection.createInstance(new FixtureInstance(NS, "VRK_A", "a2"));
    EXPECT_TRUE(g.collection.getInstance(sink, g.ctx, g.path("VRK_A", "a2"), nullptr));
    // Made invisible after the lookup that indexed it.
    g.b1->setVisible(false);
    EXPECT_FALSE(g.collection.getInstance(sink, g.ctx, g.path("VRK_B", "b1"), nullptr));
}

// Enumerations visit each class's instances from an index of the list; every
// list change must show in the next enumeration, in list order.
TEST(Collection, EnumerationsFollowListChanges) {
    TestBroker tb;
    Logger logger("test");
    CmpiManagedInstanceCollection c(logger);
    CmpiCpp::CmpiContext ctx;
    const auto names = [&](const char* cls) {
        PathSink sink;
        c.enumInstanceNames(sink, ctx, fixturePath(NS, cls, "x"));
        return sink.names();
    };
    c.createInstance(new FixtureInstance(NS, "VRK_A", "a1"));
    c.createInstance(new FixtureInstance(NS, "VRK_B", "b1"));
    FixtureInstance* a2 = new FixtureInstance(NS, "VRK_A", "a2");
    c.createInstance(a2);
    EXPECT_EQ(names("VRK_A"), (Names{"a1", "a2"}));
    EXPECT_EQ(names("VRK_B"), Names{"b1"});

    EXPECT_TRUE(c.deleteInstance(fixturePath(NS, "VRK_A", "a1")));
    c.createInstance(new FixtureInstance(NS, "vrk_a", "a3"));
    c.createInstance(new FixtureInstance(NS, "VRK_B", "b2"));
    EXPECT_EQ(names("VRK_A"), (Names{"a2", "a3"}));
    EXPECT_EQ(names("VRK_B"), (Names{"b1", "b2"}));

    a2->setVisible(false);
    EXPECT_EQ(names("VRK_A"), Names{"a3"});
    c.cleanup();
    c.createInstance(new FixtureInstance(NS, "VRK_A", "a4"));
    EXPECT_EQ(names("VRK_A"), (Names{"a3", "a4"}));
    EXPECT_EQ(c.getManagedInstance(fixturePath(NS, "VRK_A", "a4")), c.getManagedInstance(3u));

    c.clear();
    EXPECT_EQ(names("VRK_A"), Names{});
    c.createInstance(new FixtureInstance(NS, "VRK_B", "b3"));
    EXPECT_EQ(names("VRK_B"), Names{"b3"});
}
