/*
 * Tests the two-end association patterns and the defaults of a managed instance, using fixture
 * elements and a test broker. Most association tests run the same checks on an association that
 * holds its ends as instances and on one that holds them as paths, since callers must get the same
 * answers from both. Log output is part of the tested behaviour: LogCapture records the lines, and
 * tests compare their text, source and sometimes order. The helper classes at the top add a
 * property, count path builds or count shortcut queries.
 */
#include <gtest/gtest.h>

#include "AssociationPatterns.h"
#include "FrameworkFixture.h"
#include "LocalPath.h"
#include "LogCapture.h"
#include "SystemInfo.h"
#include "VRKUtil.h"

using namespace vrktest;

namespace {

const char NS[] = "root/qzx";

// An association class with a property of its own, as a class's Part adds one.
class WithProperty : public VRK::PathPathAssociation {
public:
    WithProperty(Logger& logger, const CmpiCpp::CmpiObjectPath& a, const CmpiCpp::CmpiObjectPath& b)
        : PathPathAssociation(logger, NS, "VRK_WithProperty", "System", a, "InstalledSoftware", b,
                              VRK::AssociationLog::Traces) {}
    CmpiCpp::CmpiInstance getInstance() override {
        // The base instance comes first, so the extra property follows the two end references.
        CmpiCpp::CmpiInstance instance = PathPathAssociation::getInstance();
        instance.addProperty("UpgradeCondition", static_cast<unsigned short>(3));
        return instance;
    }
};

// An end that rules paths out by their Name key, as classes whose paths cost
// much to build do.
class RulesOutByName : public FixtureInstance {
public:
    using FixtureInstance::FixtureInstance;
    bool mayHavePath(const CmpiCpp::CmpiObjectPath& path) const override {
        // Counted so that a test can prove the association really consulted the shortcut.
        ++asked;
        return keyMayBe(path, "VRK_ComputerSystem", "Name", name);
    }
    // Mutable because mayHavePath() is const yet has to count.
    mutable int asked = 0;
};

// An end that counts how often its path is built and logs each build, as
// the ends of several plug-ins' associations do.
class CountsPathBuilds : public FixtureInstance {
public:
    using FixtureInstance::FixtureInstance;
    CmpiCpp::CmpiObjectPath getPath() override {
        ++built;
        // The line has a source of its own, so a build left out of an instance also shows up as a
        // missing line when logs are compared.
        Logger("VRKTest:End").info("getPath()");
        return FixtureInstance::getPath();
    }
    int built = 0;
};

// Flattens an instance to its path followed by "name=value" texts in property order, so one vector
// comparison covers path, order and values. A reference is printed as a path; other values are
// read as unsigned short, so this suits only instances with such properties.
std::vector<std::string> propertyTexts(const CmpiCpp::CmpiInstance& instance) {
    std::vector<std::string> texts{instance.getPath().str()};
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        CmpiCpp::CmpiData value = instance.getPropertyAt(i, &name);
        texts.push_back(name.str() + "=" +
                        (value.getType() == CMPI_ref ? CmpiCpp::CmpiObjectPath(value).str()
                                                     : std::to_string(static_cast<unsigned short>(value))));
    }
    return texts;
}

// Keeps the source beside the text, so a line logged under the wrong source makes the comparison
// fail.
std::vector<std::string> lineTexts(const LogCapture& log) {
    std::vector<std::string> texts;
    for (const LogLine& line : log.lines()) texts.push_back(line.source + ": " + line.text);
    return texts;
}

}  // namespace

// The collection hands an association the path it has just built: the
// instance is the one getInstance() gives, a class's own properties
// included; with the log quiet neither end is built again, and while the
// log takes informational lines every line of the usual build is written.
TEST(AssociationPatterns, InstanceFromTheHandedPathIsTheUsualOne) {
    TestBroker tb;
    // The build counts below hold only with a quiet log: when informational lines are taken, the
    // ends are built again to write their lines.
    if (Logger::takes(Logger::Level::Info)) GTEST_SKIP() << "the log takes informational lines here";
    Logger logger("VRKTest");
    CountsPathBuilds os(NS, "VRK_OperatingSystem", "os"), cs(NS, "VRK_ComputerSystem", "cs");
    VRK::InstanceInstanceAssociation live(logger, NS, "VRK_RunningOS", "Antecedent", &os, "Dependent", &cs,
                                          VRK::AssociationLog::Traces);
    WithProperty own(logger, fixturePath(NS, "VRK_ComputerSystem", "cs"),
                     fixturePath(NS, "VRK_SystemFirmware", "fw"));
    // The casts give both pointers one type, which the braced list needs to be deduced.
    for (VRK::TwoEndAssociation* a :
         {static_cast<VRK::TwoEndAssociation*>(&live), static_cast<VRK::TwoEndAssociation*>(&own)}) {
        SCOPED_TRACE(a->getClassName().str());
        const std::vector<std::string> usual = propertyTexts(a->getInstance());
        const CmpiCpp::CmpiObjectPath path = a->getPath();
        // Taken after getPath(), whose own builds must not count. For the association made of
        // fixture paths the sum cannot move, as neither counting element is one of its ends.
        const int builds = os.built + cs.built;
        EXPECT_EQ(propertyTexts(a->instanceWithPath(path)), usual);
        EXPECT_EQ(os.built + cs.built, builds);
        // Handed to one association, the path is not taken by the next.
        EXPECT_EQ(propertyTexts(a->getInstance()), usual);

        std::vector<std::string> usualLines, handedLines;
        {
            // The capture lives only in this block, so it holds the lines of one usual build and
            // nothing from the next.
            LogCapture log;
            a->getInstance();
            usualLines = lineTexts(log);
        }
        {
            // Built before the capture opens, so its lines are not recorded; the lines compared
            // below must come from instanceWithPath() itself.
            const CmpiCpp::CmpiObjectPath quiet = a->getPath();
            LogCapture log;
            a->instanceWithPath(quiet);
            handedLines = lineTexts(log);
        }
        EXPECT_EQ(handedLines, usualLines);
    }
}

// Both kinds are made from the same two elements and must answer alike: either end's path leads to
// the other end, and a foreign path leads to an empty one.
TEST(AssociationPatterns, FarEndOfEitherEndAndNothingForOthers) {
    TestBroker tb;
    Logger logger("VRKTest");
    FixtureInstance os(NS, "VRK_OperatingSystem", "os"), cs(NS, "VRK_ComputerSystem", "cs");
    VRK::InstanceInstanceAssociation byInstance(logger, NS, "VRK_RunningOS", "Antecedent", &os, "Dependent",
                                                &cs);
    VRK::PathPathAssociation byPath(logger, NS, "VRK_RunningOS", "Antecedent", os.getPath(), "Dependent",
                                    cs.getPath());
    for (VRK::TwoEndAssociation* a :
         {static_cast<VRK::TwoEndAssociation*>(&byInstance), static_cast<VRK::TwoEndAssociation*>(&byPath)}) {
        EXPECT_EQ(a->getAssociatedPath(os.getPath()), cs.getPath());
        EXPECT_EQ(a->getAssociatedPath(cs.getPath()), os.getPath());
        // Same class as the second end but another name, so a match on the class alone would fail
        // here.
        EXPECT_TRUE(a->getAssociatedPath(fixturePath(NS, "VRK_ComputerSystem", "other")).empty());

        CmpiCpp::CmpiObjectPath path = a->getPath();
        EXPECT_EQ(path.getClassName(), a->getClassName());
        EXPECT_EQ(path.getHost(), kHost);
        CmpiCpp::CmpiName firstKey;
        // The ends are themselves keys of the association's path, the first role at index 0; the
        // instance repeats them as properties in the same order.
        EXPECT_EQ(CmpiCpp::CmpiObjectPath(path.getKeyAt(0, &firstKey)), os.getPath());
        EXPECT_EQ(firstKey, CmpiCpp::CmpiName("Antecedent"));
        CmpiCpp::CmpiInstance instance = a->getInstance();
        CmpiCpp::CmpiName firstProperty;
        instance.getPropertyAt(0, &firstProperty);
        EXPECT_EQ(firstProperty, CmpiCpp::CmpiName("Antecedent"));
        EXPECT_EQ(CmpiCpp::CmpiObjectPath(instance.getProperty("Dependent")), cs.getPath());
    }
}

TEST(AssociationPatterns, InstanceEndsFollowChangesAndPathEndsKeepTheirCopy) {
    TestBroker tb;
    Logger logger("VRKTest");
    FixtureInstance a(NS, "VRK_A", "before"), b(NS, "VRK_B", "b");
    VRK::InstanceInstanceAssociation live(logger, NS, "VRK_AB", "Antecedent", &a, "Dependent", &b);
    VRK::PathPathAssociation copied(logger, NS, "VRK_AB", "Antecedent", a.getPath(), "Dependent",
                                    b.getPath());
    // The path association took its copy before this line, so only the association that holds the
    // instance sees the new name.
    a.name = "after";
    EXPECT_EQ(live.getAssociatedPath(b.getPath()), a.getPath());
    EXPECT_EQ(nameOf(copied.getAssociatedPath(b.getPath())), "before");
    // The element's current path says "after" while the stored end still says "before", so it
    // matches neither end.
    EXPECT_TRUE(copied.getAssociatedPath(a.getPath()).empty());
    // A host-name change moves instance ends at once; copied paths keep the old host.
    VRK::sys::setHostNameOverride([] { return std::string("renamed"); });
    // The query path is built after the override and carries the new host; it matches because the
    // instance end builds its path anew as well.
    EXPECT_EQ(live.getAssociatedPath(b.getPath()).getHost(), "renamed");
    // The old host is given explicitly so that the query equals the stored path.
    EXPECT_EQ(copied.getAssociatedPath(fixturePath(NS, "VRK_A", "before", kHost)).getHost(), kHost);
}

TEST(AssociationPatterns, ShapeLoggingAndExtraProperties) {
    TestBroker tb;
    LogCapture log;
    Logger logger("VRKBaseServer");
    {
        // The inner block ends the association's life while the capture is still open, so the
        // destructor line can be checked after it.
        WithProperty a(logger, fixturePath(NS, "VRK_ComputerSystem", "cs"),
                       fixturePath(NS, "VRK_SystemFirmware", "fw"));
        EXPECT_TRUE(log.contains("cxtor()", "VRKBaseServer:VRK_WithProperty"));
        CmpiCpp::CmpiInstance i = a.getInstance();
        EXPECT_EQ(static_cast<unsigned short>(i.getProperty("UpgradeCondition")), 3);
        // Two end references plus UpgradeCondition.
        EXPECT_EQ(i.getPropertyCount(), 3u);
        EXPECT_TRUE(log.contains("getInstance()"));
        EXPECT_TRUE(log.contains("getPath()"));
        a.getAssociatedPath(fixturePath(NS, "VRK_ComputerSystem", "cs"));
        EXPECT_TRUE(log.contains("getAssociatedPath()"));
    }
    EXPECT_TRUE(log.contains("dxtor()", "VRKBaseServer:VRK_WithProperty"));
    EXPECT_EQ(logger.getLogSource(), "VRKBaseServer");  // the provider's logger is not changed
}

TEST(AssociationPatterns, ClassChoosesItsLogLines) {
    TestBroker tb;
    Logger logger("VRKTest");
    const CmpiCpp::CmpiObjectPath a = fixturePath(NS, "VRK_A", "a"), b = fixturePath(NS, "VRK_B", "b");
    // One choice of log lines and the groups of lines expected from it.
    struct Case {
        unsigned lines;
        bool construction, pathAndInstance, farEnd;
    };
    using namespace VRK::AssociationLog;
    // Covers no lines, one group, two different pairs and the full set, so a flag that switched on
    // a neighbouring group would be noticed.
    for (const Case& c :
         {Case{0, false, false, false}, Case{Construction, true, false, false},
          Case{Construction | PathAndInstance, true, true, false},
          Case{PathAndInstance | FarEnd, false, true, true}, Case{Traces, true, true, true}}) {
        SCOPED_TRACE(c.lines);
        // Opened before the association exists and closed after it is gone, so both construction
        // and destruction lines are seen.
        LogCapture log;
        {
            VRK::PathPathAssociation link(logger, NS, "VRK_AB", "Antecedent", a, "Dependent", b, c.lines);
            link.getInstance();
            link.getAssociatedPath(a);
        }
        EXPECT_EQ(log.contains("cxtor()", "VRK_AB"), c.construction);
        EXPECT_EQ(log.contains("dxtor()", "VRK_AB"), c.construction);
        // The test calls only getInstance(), so this line shows that building an instance logs the
        // path step too, under the same flag.
        EXPECT_EQ(log.contains("getPath()", "VRK_AB"), c.pathAndInstance);
        EXPECT_EQ(log.contains("getInstance()", "VRK_AB"), c.pathAndInstance);
        EXPECT_EQ(log.contains("getAssociatedPath()", "VRK_AB"), c.farEnd);
    }
}

// ConstructionBeforeSuffix moves only the constructor's line to the provider's plain source; the
// destructor's line still carries the class name.
TEST(AssociationPatterns, ConstructionLineBeforeTheClassSuffix) {
    TestBroker tb;
    Logger logger("VRKTest");
    const CmpiCpp::CmpiObjectPath a = fixturePath(NS, "VRK_A", "a"), b = fixturePath(NS, "VRK_B", "b");
    using namespace VRK::AssociationLog;
    LogCapture log;
    {
        VRK::PathPathAssociation link(logger, NS, "VRK_AB", "Antecedent", a, "Dependent", b,
                                      Construction | ConstructionBeforeSuffix);
    }
    std::vector<std::string> sources;
    // Other lines are filtered out, so the comparison fixes just the order and sources of these
    // two.
    for (const LogLine& line : log.lines())
        if (line.text == "cxtor()" || line.text == "dxtor()")
            sources.push_back(line.text + " " + line.source);
    EXPECT_EQ(sources, (std::vector<std::string>{"cxtor() VRKTest", "dxtor() VRKTest:VRK_AB"}));
}

TEST(ManagedInstance, DefaultMethodIsNotFoundAndVisibility) {
    TestBroker tb;
    FixtureInstance i(NS, "VRK_A", "a");
    EXPECT_TRUE(i.visible());
    i.setVisible(false);
    EXPECT_FALSE(i.visible());
    CmpiCpp::CmpiMethodResult result;
    // The base reports an unknown method by throwing; statusOf turns the exception into a status
    // that can be checked.
    CmpiCpp::CmpiStatus status = statusOf([&] { i.invokeMethod("Anything", CmpiCpp::CmpiArgs(), result); });
    EXPECT_EQ(status.getRC(), CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(status.getMsg(), "");
}

// The shortcut only rules out: an end that tells other paths from its own by
// one key still answers for its own path, and a key it cannot judge (absent,
// not text, another class) leaves the decision to the whole path.
TEST(AssociationPatterns, AnEndRulingOutByKeyStillAnswersForItsOwnPath) {
    TestBroker tb;
    Logger logger("VRKTest");
    FixtureInstance os(NS, "VRK_OperatingSystem", "os");
    RulesOutByName cs(NS, "VRK_ComputerSystem", "cs");
    VRK::InstanceInstanceAssociation a(logger, NS, "VRK_RunningOS", "Antecedent", &os, "Dependent", &cs);
    EXPECT_EQ(a.getAssociatedPath(cs.getPath()), os.getPath());
    // The query path belongs to the other end, so the shortcut must not keep the association from
    // trying its first end.
    EXPECT_EQ(a.getAssociatedPath(os.getPath()), cs.getPath());
    EXPECT_TRUE(a.getAssociatedPath(fixturePath(NS, "VRK_ComputerSystem", "other")).empty());
    // Without this check the test would also pass if the association compared whole paths and
    // never asked the shortcut.
    EXPECT_GT(cs.asked, 0);

    const CmpiCpp::CmpiBroker broker = VRK::localBroker();
    CmpiCpp::CmpiObjectPath keyless = CmpiCpp::makeCmpiObjectPath(broker, NS, "VRK_ComputerSystem");
    CmpiCpp::CmpiObjectPath byReference = keyless;
    byReference.addKey("Name", os.getPath());
    // Here may is the expected answer of mayHavePath(). True means only "not ruled out": the
    // VRK_OperatingSystem path named "other" gets true although it is not this end's path. The
    // lower-case class name is still recognised as the end's class, so its differing name rules it
    // out.
    const struct {
        CmpiCpp::CmpiObjectPath path;
        bool may;
    } cases[] = {
        {cs.getPath(), true},
        {fixturePath(NS, "VRK_ComputerSystem", "CS"), false},  // key texts compare exactly
        {fixturePath(NS, "vrk_computersystem", "other"), false},
        {fixturePath(NS, "VRK_OperatingSystem", "other"), true},
        {keyless, false},
        {byReference, true},
    };
    // The path is printed on failure, since the loop would otherwise not tell which case broke.
    for (const auto& c : cases) EXPECT_EQ(cs.mayHavePath(c.path), c.may) << c.path.str();
}
