/*
 * Drives the provider through its public calls against a copy of a simulated server's files. Each
 * test first picks a server with useServer, then reaches the provider through helpers that create
 * it on first use and collect its results in sinks. ProbeBroker supplies the answers to the
 * provider's up-calls, and its record of classes asked shows what was probed and how often. The
 * first three tests cover the catalogue, its links and the methods on the standard server; the
 * last covers the data collections on the partitionable one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CimPropertyTable.h"
#include "CmpiArgs.h"
#include "FrameworkFixture.h"
#include "LogCapture.h"
#include "MethodValueSink.h"
#include "ProbeBroker.h"
#include "SimState.h"
#include "TempRoot.h"
#include "VRKProfileRegistrationProvider.h"
#include "VRKUtil.h"

namespace {

// Gives each test a fresh temporary root, broker and provider, so a probe done in one test does
// not carry over to the next.
class ProfileRegistrationTest : public ::testing::Test {
protected:
    // Has to run before the first provider() call: the provider makes its instances at
    // construction and would not take in files copied later.
    void useServer(const std::string& server) {
        std::filesystem::copy(VRK_SOURCE_DIR "/sim/servers/" + server, root_.path(),
                              std::filesystem::copy_options::recursive);
    }
    // Creates the provider on first use and not in a SetUp, so that the test can choose its server
    // first. Later calls return the same object, so the state left by one performWork is seen by
    // the next.
    VRK::VRKProfileRegistrationProvider& provider() {
        if (!provider_) provider_.reset(new VRK::VRKProfileRegistrationProvider(broker_.broker(), logger_));
        return *provider_;
    }
    CmpiCpp::CmpiObjectPath path(const std::string& ns, const std::string& cls) {
        CmpiCpp::CmpiObjectPath p = CmpiCpp::makeCmpiObjectPath(broker_.broker(), ns, cls);
        // The same host name that ProbeBroker installs as an override, so these paths name the
        // host the provider runs under.
        p.setHost("testhost");
        return p;
    }
    CmpiCpp::CmpiObjectPath profilePath(int id) {
        CmpiCpp::CmpiObjectPath p = path("interop", "VRK_RegisteredProfile");
        // Must follow the identifier format of the registered profile: 14 gives "QZX:14".
        p.addKey("InstanceID", "QZX:" + std::to_string(id));
        return p;
    }
    std::vector<CmpiCpp::CmpiInstance> enumerate(const std::string& ns, const std::string& cls) {
        vrktest::InstanceSink sink;
        // A null property list asks for the instances without a property filter.
        provider().enumInstances(CmpiCpp::CmpiContext(), path(ns, cls), nullptr, sink);
        return sink.items;
    }
    // A status thrown by the provider passes straight through, which the test for an unknown
    // profile relies on. If nothing is delivered without a status, at(0) throws after the size
    // check has recorded the failure.
    CmpiCpp::CmpiInstance get(const CmpiCpp::CmpiObjectPath& p) {
        vrktest::InstanceSink sink;
        provider().getInstance(CmpiCpp::CmpiContext(), p, nullptr, sink);
        EXPECT_EQ(sink.items.size(), 1u);
        return sink.items.at(0);
    }
    // Goes through invokeMethod, as the executive would, because performWork itself is protected;
    // the name lookup is thus tested too. The result is the first value the method delivers.
    unsigned int performWork() {
        vrktest::MethodValueSink sink;
        provider().invokeMethod(CmpiCpp::CmpiContext(), path("root/qzx", "VRK_AutoStartProfileRegistration"),
                                "PerformWork", CmpiCpp::makeCmpiArgs(broker_.broker()), sink);
        return sink.values.at(0);
    }

    // Members are destroyed in reverse order, so the provider goes first, while the logger, broker
    // and root it was made with still exist. Keep provider_ last.
    TempRoot root_;
    vrktest::ProbeBroker broker_;
    Logger logger_{"VRKProfileRegistration"};
    std::unique_ptr<VRK::VRKProfileRegistrationProvider> provider_;
};

std::string text(const CmpiCpp::CmpiInstance& i, const char* name) { return i.getProperty(name); }

// An empty array gives an empty vector; a missing property throws a status instead, so this also
// checks that the property is there.
std::vector<std::string> texts(const CmpiCpp::CmpiInstance& i, const char* name) {
    CmpiCpp::CmpiArray a = i.getProperty(name);
    std::vector<std::string> out;
    for (unsigned int k = 0; k < a.getSize(); ++k) out.push_back(a.getElementAt(k));
    return out;
}

// Takes a thrown status as absence, whatever its code. An empty array still counts as present.
bool has(const CmpiCpp::CmpiInstance& i, const char* name) {
    try {
        i.getProperty(name);
        return true;
    } catch (const CmpiCpp::CmpiStatus&) {
        return false;
    }
}

std::string instanceIdOf(const CmpiCpp::CmpiObjectPath& p) { return p.getKey("InstanceID"); }

}  // namespace

TEST_F(ProfileRegistrationTest, PublishesTheCatalogueWithItsLinks) {
    useServer("standard");
    // Expected number of instances for each pair of namespace and class. The conformance links
    // show up once in "interop" and once in "root/qzx", while the object manager is found in
    // "interop" alone. The zero for data collections holds because this server is not the large
    // platform.
    const std::map<std::pair<std::string, std::string>, std::size_t> counts = {
        {{"interop", "VRK_RegisteredProfile"}, 48}, {{"interop", "VRK_ReferencedProfile"}, 32},
        {{"interop", "VRK_ExtendsProfile"}, 18},    {{"interop", "VRK_PRPBaseServerECTP"}, 1},
        {{"root/qzx", "VRK_PRPBaseServerECTP"}, 1}, {{"interop", "VRK_FCPBaseServerECTP"}, 1},
        {{"root/qzx", "VRK_FCPBaseServerECTP"}, 1}, {{"interop", "VRK_ObjectManager"}, 1},
        {{"root/qzx", "VRK_SIDataCollection"}, 0},  {{"root/qzx", "VRK_ObjectManager"}, 0},
    };
    for (const auto& c : counts)
        EXPECT_EQ(enumerate(c.first.first, c.first.second).size(), c.second)
            << c.first.first << ":" << c.first.second;

    struct Expect {
        int id;
        const char* caption;
        unsigned short organization;
        const char* other;  // null: no OtherRegisteredOrganization
    };
    // One profile for each way a caption is formed: organization 2 and 11 add a prefix, while
    // organization 1 adds none and brings its own organization name.
    const Expect profiles[] = {{14, "DMTF Base Server Profile", 2, nullptr},
                               {24, "SNIA FC HBA Profile", 11, nullptr},
                               {26, "QZ Base Server Profile", 1, "QZ WBEM TC"}};
    for (const Expect& e : profiles) {
        SCOPED_TRACE(e.id);
        vrktest::expectCimProperties(
            get(profilePath(e.id)),
            {
                {"Caption", CMPI_string, e.caption},
                {"Description", CMPI_string, e.caption},
                {"ElementName", CMPI_string, e.caption},
                {"InstanceID", CMPI_string, "QZX:" + std::to_string(e.id)},
                {"RegisteredOrganization", CMPI_uint16, std::to_string(e.organization)},
                e.other ? vrktest::CimProperty{"OtherRegisteredOrganization", CMPI_string, e.other}
                        : vrktest::absent("OtherRegisteredOrganization"),
                {"AdvertiseTypes", CMPI_uint16A, "{3}"},
            });
    }
    // This profile's record lists no central classes, so the property must be missing, not an
    // empty array.
    EXPECT_FALSE(has(get(profilePath(14)), "ImplementationCentralClassNames"));

    // Base Server references profiles 1 to 13; the extends link of 26 points at 14.
    vrktest::PathSink referenced;
    // The four empty strings leave the result class, the roles and the result role open, so the
    // association class alone selects the links.
    provider().associatorNames(CmpiCpp::CmpiContext(), profilePath(14), "VRK_ReferencedProfile", "", "", "",
                               referenced);
    std::vector<std::string> ids;
    for (auto& p : referenced.items) ids.push_back(instanceIdOf(p));
    std::vector<std::string> expected;
    for (int i = 1; i <= 13; ++i) expected.push_back("QZX:" + std::to_string(i));
    // Comparing vectors checks the order as well as the content: "QZX:1" up to "QZX:13", with no
    // duplicates.
    EXPECT_EQ(ids, expected);
    vrktest::PathSink extended;
    provider().associatorNames(CmpiCpp::CmpiContext(), profilePath(26), "VRK_ExtendsProfile", "", "", "",
                               extended);
    // An ASSERT, since the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(extended.items.size(), 1u);
    EXPECT_EQ(instanceIdOf(extended.items[0]), "QZX:14");
}

// Follows the base server's link from both ends. From the system it must lead to profile 14, and
// from profile 14 back to that system, with the paths compared as whole strings.
TEST_F(ProfileRegistrationTest, ConformanceLinksJoinTheComputerSystemsAndTheirProfiles) {
    useServer("standard");
    const CmpiCpp::CmpiObjectPath system = VRK::VRKUtil::getComputerSystemPath();
    vrktest::PathSink profile;
    provider().associatorNames(CmpiCpp::CmpiContext(), system, "VRK_PRPBaseServerECTP", "", "", "", profile);
    ASSERT_EQ(profile.items.size(), 1u);
    EXPECT_EQ(profile.items[0].str(), profilePath(14).str());
    vrktest::PathSink element;
    provider().associatorNames(CmpiCpp::CmpiContext(), profilePath(14), "VRK_PRPBaseServerECTP", "", "", "",
                               element);
    ASSERT_EQ(element.items.size(), 1u);
    EXPECT_EQ(element.items[0].str(), system.str());

    // The Fibre Channel link is followed from its profile in "interop" to a computer system in
    // "root/qzx", so the far end must keep its own namespace and not take the profile's.
    vrktest::PathSink fc;
    provider().associatorNames(CmpiCpp::CmpiContext(), profilePath(24), "VRK_FCPBaseServerECTP", "", "", "",
                               fc);
    ASSERT_EQ(fc.items.size(), 1u);
    EXPECT_EQ(fc.items[0].getClassName().str(), "VRK_FCHBAComputerSystem");
    EXPECT_EQ(fc.items[0].getNameSpace().str(), "root/qzx");
}

TEST_F(ProfileRegistrationTest, ObjectManagerAutoStartAndMethods) {
    useServer("standard");
    CmpiCpp::CmpiObjectPath manager = path("interop", "VRK_ObjectManager");
    manager.addKey("CreationClassName", "VRK_ObjectManager");
    manager.addKey("Name", "QZX:WBEM");
    vrktest::expectCimProperties(get(manager),
                                 {
                                     {"CreationClassName", CMPI_string, "VRK_ObjectManager"},
                                     {"Name", CMPI_string, "QZX:WBEM"},
                                     {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
                                     vrktest::absent("SystemName"),
                                 });
    // The keys stay the same and just the namespace changes, so a find here would mean the lookup
    // ignores the namespace.
    manager.setNameSpace("root/qzx");
    vrktest::InstanceSink none;
    EXPECT_EQ(vrktest::statusOf([&] {
                  provider().getInstance(CmpiCpp::CmpiContext(), manager, nullptr, none);
              }).getRC(),
              CMPI_RC_ERR_NOT_FOUND);
    // No record has number 99. The status comes out of get() before its size check is reached.
    EXPECT_EQ(vrktest::statusOf([&] { get(profilePath(99)); }).getRC(), CMPI_RC_ERR_NOT_FOUND);

    // The executive's discovery class, in whatever namespace it is asked.
    for (const char* ns : {"root/qzx", "interop"}) {
        auto found = enumerate(ns, "VRK_AutoStart");
        ASSERT_EQ(found.size(), 1u) << ns;
        // The path names "root/qzx" even when the question was put to "interop".
        EXPECT_EQ(found[0].getPath().getNameSpace().str(), "root/qzx");
        EXPECT_EQ(found[0].getClassName().str(), "VRK_AutoStartProfileRegistration");
        vrktest::expectCimProperties(found[0], {
                                                   {"ProviderName", CMPI_string, "VRKProfileRegistration"},
                                                   {"WorkerMethodNameSpace", CMPI_string, "root/qzx"},
                                                   {"WorkerPollInterval", CMPI_uint16, "40"},
                                                   {"WorkerPollIntervalStagger", CMPI_uint16, "0"},
                                                   vrktest::ofType("ProviderStartedHostname", CMPI_string),
                                               });
    }
    vrktest::PathSink names;
    // Asked directly, the provider gives no names for the discovery class; enumInstances is the
    // call that answers it.
    provider().enumInstanceNames(CmpiCpp::CmpiContext(), path("root/qzx", "VRK_AutoStart"), names);
    EXPECT_TRUE(names.items.empty());

    // Called twice to cover both the first run and a later one; each must report 0.
    EXPECT_EQ(performWork(), 0u);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_TRUE(broker_.asked().empty());  // nothing to probe off the large platform
    vrktest::MethodValueSink sink;
    // "PerformWork" is known on this class, so the status here concerns the method's name and not
    // the path.
    EXPECT_EQ(vrktest::statusOf([&] {
                  provider().invokeMethod(CmpiCpp::CmpiContext(),
                                          path("root/qzx", "VRK_AutoStartProfileRegistration"), "Reset",
                                          CmpiCpp::makeCmpiArgs(broker_.broker()), sink);
              }).getRC(),
              CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(provider().unloadOK(CmpiCpp::CmpiContext()), 0);
}

// Checks the collections before the first performWork, after it and after a second one, so the
// empty, filled and unchanged states are all seen on one provider.
TEST_F(ProfileRegistrationTest, DataCollectionsOfTheLargePlatformListTheClassesFound) {
    useServer("partitionable");
    auto before = enumerate("root/qzx", "VRK_SIDataCollection");
    ASSERT_EQ(before.size(), 18u);
    // The lists are empty in all 18 collections, including those later filled without a probe.
    for (auto& dc : before) {
        EXPECT_TRUE(texts(dc, "CollectionClassNames").empty());
        EXPECT_TRUE(texts(dc, "CollectionClassNameTypes").empty());
    }
    CmpiCpp::CmpiObjectPath teaming = path("root/qzx", "VRK_SIDataCollection");
    teaming.addKey("InstanceID", "QZX:P117");
    const vrktest::CimPropertyTable teamingNames = {
        {"Caption", CMPI_string, "QZ Ethernet Teaming Profile"},
        {"Description", CMPI_string, "QZ Ethernet Teaming Profile"},
        {"ElementName", CMPI_string, "QZ Ethernet Teaming Profile"},
        {"InstanceID", CMPI_string, "QZX:P117"},
    };
    vrktest::expectCimProperties(get(teaming), teamingNames);
    // Empty arrays of the right type are expected, so the properties must exist even while there
    // is nothing to list.
    vrktest::expectCimProperties(get(teaming), {
                                                   {"CollectionClassNames", CMPI_stringA, "{}"},
                                                   {"CollectionClassNameTypes", CMPI_stringA, "{}"},
                                                   {"CollectionClassLevels", CMPI_uint16A, "{}"},
                                               });

    using A = vrktest::ProbeAnswer;
    // Answers can be set although the provider already exists, because nothing is asked until
    // performWork. Together they cover an instance, an empty result and three kinds of failure.
    broker_.answer("VRK_EthernetCollection", {A::Instance, 0, ""});
    // A general failure still counts as found: the class is expected in the teaming collection's
    // list below.
    broker_.answer("VRK_EthernetMemberOfCollection", {A::Fail, CMPI_RC_ERR_FAILED, "provider failed"});
    broker_.answer("QZ_EthernetCollection", {A::Instance, 0, ""});  // present, but a public name
    // The code says not supported but the text speaks of a timeout; this class is expected to be
    // listed.
    broker_.answer("VRK_SASArraySystem", {A::Fail, CMPI_RC_ERR_NOT_SUPPORTED, "Timeout of the provider"});
    // An invalid class, like the empty result set next, must keep the name out of the list.
    broker_.answer("VRK_SASArrayController", {A::Fail, CMPI_RC_ERR_INVALID_CLASS, "no such class"});
    broker_.answer("VRK_SASDiskDrive", {A::Empty, 0, ""});
    broker_.answer("VRK_SASStorageEnclosure", {A::Instance, 0, ""});
    EXPECT_EQ(performWork(), 0u);
    vrktest::expectCimProperties(
        get(teaming),
        {
            {"CollectionClassNames", CMPI_stringA, "{VRK_EthernetCollection,VRK_EthernetMemberOfCollection}"},
            vrktest::ofType("CollectionClassNameTypes", CMPI_stringA),
            vrktest::ofType("CollectionClassLevels", CMPI_uint16A),
        });

    // Keyed by InstanceID, so the checks below do not depend on the order in which the collections
    // are enumerated.
    std::map<std::string, std::vector<std::string>> listed;
    for (auto& dc : enumerate("root/qzx", "VRK_SIDataCollection")) {
        auto names = texts(dc, "CollectionClassNames");
        CmpiCpp::CmpiArray levels = dc.getProperty("CollectionClassLevels");
        // Names, types and levels must have equal lengths, as entry i of each belongs to the same
        // class.
        EXPECT_EQ(names.size(), texts(dc, "CollectionClassNameTypes").size());
        EXPECT_EQ(names.size(), levels.getSize());
        // Covers QZ_EthernetCollection, which answers with an instance and must still not be
        // listed.
        for (auto& n : names) EXPECT_EQ(n.find("QZ"), std::string::npos) << n;
        listed[text(dc, "InstanceID")] = names;
    }
    EXPECT_EQ(listed["QZX:P117"],
              (std::vector<std::string>{"VRK_EthernetCollection", "VRK_EthernetMemberOfCollection"}));
    // Of the four SAS classes given answers, two remain: the one with the timeout text and the one
    // with an instance. The invalid and the empty one drop out.
    EXPECT_EQ(listed["QZX:P122"],
              (std::vector<std::string>{"VRK_SASArraySystem", "VRK_SASStorageEnclosure"}));
    EXPECT_EQ(listed["QZX:P105"].front(), "VRK_Processor");  // listed without probing

    // Only the I/O collections were probed, and only once.
    auto asked = broker_.asked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "VRK_Processor"), 0);
    // Asked exactly once even though the class came back empty, so an empty answer does not lead
    // to a second try.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "VRK_SASDiskDrive"), 1);
    EXPECT_EQ(performWork(), 0u);
    // asked is a copy taken before the second performWork, so equal sizes prove that the later run
    // made no further up-calls.
    EXPECT_EQ(broker_.asked().size(), asked.size());
}
