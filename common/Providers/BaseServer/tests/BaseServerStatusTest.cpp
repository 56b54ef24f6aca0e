// The roll-up of posted statuses into the computer system, and the methods'
// answers to bad input, through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BaseServerSession.h"
#include "ClassNameTables.h"
#include "StatusRollup.h"

using basetest::BaseServerSession;
using basetest::failureCode;

namespace {

// The roll-up's own description is this text followed by its status word, such as "Degraded". A
// roll-up of OK is described by "OK" alone.
const char fixedText[] =
    "One or more of the subsystems that make up this computer system have an Operational status value of ";

// ---- the roll-up rule ------------------------------------------------------

TEST(StatusRollupTest, WorstOfThePostedStatuses) {
    struct Case {
        VRK::PostedStatuses posted;
        uint16_t expected;
    };
    // The roll-up has three outcomes here. Statuses 3, 4, 10 and 11 give 3; 5, 6, 7, 13, 14 and 16
    // give 6; the others listed, and an empty table, give 2. A 6 outranks a 3: {13, 3} gives 6,
    // although 3 comes later in the table.
    const std::vector<Case> cases = {
        {{}, 2},
        {{{"A", 2}}, 2},
        {{{"A", 0}, {"B", 1}, {"C", 8}, {"D", 12}, {"E", 18}, {"F", 99}}, 2},
        {{{"A", 3}}, 3},
        {{{"A", 4}, {"B", 2}}, 3},
        {{{"A", 10}}, 3},
        {{{"A", 11}, {"B", 2}}, 3},
        {{{"A", 5}}, 6},
        {{{"A", 7}}, 6},
        {{{"A", 13}, {"B", 3}}, 6},
        {{{"A", 14}}, 6},
        {{{"A", 16}, {"B", 10}}, 6},
        {{{"A", 3}, {"B", 6}, {"C", 2}}, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VRK::rollUp(c.posted), c.expected) << VRK::postedStatusText(c.posted);
}

TEST(StatusRollupTest, ArraysListTheRollUpFirstThenEachClassInKeyOrder) {
    // With nothing posted the arrays still hold one element, the computer system's own. An OK
    // roll-up goes with HealthState 0.
    VRK::RolledUpStatus none = VRK::rollUpStatus({});
    EXPECT_EQ(none.operationalStatus, std::vector<uint16_t>{2});
    EXPECT_EQ(none.classNames, std::vector<std::string>{"VRK_ComputerSystem"});
    EXPECT_EQ(none.descriptions, std::vector<std::string>{"OK"});
    EXPECT_EQ(none.healthState, 0);
    EXPECT_EQ(none.status, "OK");

    // B is given first but A is listed first, because the order follows the keys. The worst of 2
    // and 3 is 3, so the statuses are 3 for the system, then 3 for A and 2 for B.
    VRK::RolledUpStatus two = VRK::rollUpStatus({{"B", 2}, {"A", 3}});
    EXPECT_EQ(two.operationalStatus, (std::vector<uint16_t>{3, 3, 2}));
    EXPECT_EQ(two.classNames, (std::vector<std::string>{"VRK_ComputerSystem", "A", "B"}));
    EXPECT_EQ(two.descriptions,
              (std::vector<std::string>{std::string(fixedText) + "Degraded", "Degraded", "OK"}));
    EXPECT_EQ(two.healthState, 10);
    EXPECT_EQ(two.status, "Degraded");

    // The roll-up maps 7 to 6 in the first element, while A keeps the 7 it posted. The 42 has no
    // text of its own and reads "Unknown"; it does not hold the roll-up back from Error.
    VRK::RolledUpStatus error = VRK::rollUpStatus({{"A", 7}, {"B", 42}});
    EXPECT_EQ(error.operationalStatus, (std::vector<uint16_t>{6, 7, 42}));
    EXPECT_EQ(error.descriptions[2], "Unknown");
    EXPECT_EQ(error.healthState, 20);
    EXPECT_EQ(error.status, "Error");

    // Each pair is followed by a space, the last one included.
    EXPECT_EQ(VRK::postedStatusText({{"B", 2}, {"A", 3}}), "(A, 3) (B, 2) ");
}

// ---- through the host ---------------------------------------------------------

class BaseServerStatusTest : public ::testing::Test {
protected:
    CmpiCpp::CmpiObjectPath keyless() { return session.path("VRK_ComputerSystem"); }

    // The parameter's type matters: Status has to arrive as a number, and the same digit sent as
    // text is refused in BadPostsAreRefusedAndChangeNothing.
    unsigned int post(const std::string& className, unsigned short status) {
        CmpiCpp::CmpiArgs in = session.args();
        in.setArg("ClassName", className);
        in.setArg("Status", status);
        return session.post(in);
    }

    basetest::Object computerSystem() {
        std::vector<basetest::Object> cs = session.enumerate("VRK_ComputerSystem");
        EXPECT_EQ(cs.size(), 1u);
        // If the list is empty, at() throws and the test fails there, where operator[] would be
        // undefined behaviour.
        return std::move(cs.at(0));
    }

    // GoogleTest makes a new fixture for each test, so statuses posted in one test do not show in
    // the next.
    BaseServerSession session{"standard"};
};

TEST_F(BaseServerStatusTest, PostedStatusesShowInTheComputerSystem) {
    EXPECT_EQ(post("VRK_MemoryCollection", 2), 0u);
    EXPECT_EQ(post("VRK_FanCollection", 3), 0u);
    EXPECT_EQ(post("VRK_PowerCollection", 2), 0u);
    basetest::Object cs = computerSystem();
    // The posts came as memory 2, fan 3, power 2, but the entries are sorted by class name: fan 3,
    // memory 2, power 2, after the roll-up of 3.
    EXPECT_EQ(cs.text("OperationalStatus"), "{3,3,2,2}");
    EXPECT_EQ(cs.text("OperationalStatusClassNames"),
              "{VRK_ComputerSystem,VRK_FanCollection,VRK_MemoryCollection,VRK_PowerCollection}");
    EXPECT_EQ(cs.text("StatusDescriptions"), "{" + std::string(fixedText) + "Degraded,Degraded,OK,OK}");
    EXPECT_EQ(cs.text("HealthState"), "10");
    EXPECT_EQ(cs.text("Status"), "Degraded");
    EXPECT_EQ(cs.text("TimeOfLastStateChange"), "19700101000000.000000+000");

    // A later post for a class replaces the earlier one; a get shows the same.
    EXPECT_EQ(post("VRK_FanCollection", 7), 0u);
    // Reads through the full key path this time, not by enumeration. There are still four
    // elements: the fan entry went from 3 to 7 in place, which lifts the roll-up to 6.
    basetest::Object again = session.get(session.computerSystemPath());
    EXPECT_EQ(again.text("OperationalStatus"), "{6,7,2,2}");
    EXPECT_EQ(again.text("Status"), "Error");
    EXPECT_EQ(again.text("HealthState"), "20");

    // Other classes are not touched.
    std::vector<basetest::Object> os = session.enumerate("VRK_OperatingSystem");
    EXPECT_EQ(os.at(0).text("OperationalStatusClassNames"), "<absent>");
}

TEST_F(BaseServerStatusTest, BadPostsAreRefusedAndChangeNothing) {
    // Each of the four argument sets breaks one rule: Status missing, Status as text, ClassName
    // missing, ClassName as a number.
    CmpiCpp::CmpiArgs noStatus = session.args();
    noStatus.setArg("ClassName", "VRK_FanCollection");
    CmpiCpp::CmpiArgs wrongType = session.args();
    wrongType.setArg("ClassName", "VRK_FanCollection");
    wrongType.setArg("Status", "3");
    CmpiCpp::CmpiArgs noClass = session.args();
    noClass.setArg("Status", static_cast<unsigned short>(3));
    CmpiCpp::CmpiArgs numericClass = session.args();
    numericClass.setArg("ClassName", 5u);
    numericClass.setArg("Status", static_cast<unsigned short>(3));
    // The list holds pointers because an initializer list of the objects themselves would copy
    // them.
    for (CmpiCpp::CmpiArgs* in : {&noStatus, &wrongType, &noClass, &numericClass})
        EXPECT_EQ(failureCode([&] { session.post(*in); }), CMPI_RC_ERR_INVALID_PARAMETER);
    // A single element means that no refused post left an entry behind, not even those that named
    // a valid class.
    EXPECT_EQ(computerSystem().text("OperationalStatus"), "{2}");

    EXPECT_EQ(failureCode([&] { session.invoke(keyless(), "NoSuchMethod"); }), CMPI_RC_ERR_METHOD_NOT_FOUND);
}

TEST_F(BaseServerStatusTest, OnlyTheSuitesPostingClassesAreAcceptedOncePerClass) {
    // Every collection class the plug-ins post is taken as it stands.
    std::vector<std::string> names(VRK::PostingClassNames,
                                   VRK::PostingClassNames + VRK::classTableSize(VRK::PostingClassNames));
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_EQ(post(name, 2), 0u) << name;
    // The arrays come in key order, so the expected text must be sorted too; otherwise it would
    // depend on the order of the table.
    std::sort(names.begin(), names.end());
    std::string expected = "{VRK_ComputerSystem";
    for (const std::string& name : names) expected += "," + name;
    EXPECT_EQ(computerSystem().text("OperationalStatusClassNames"), expected + "}");

    // Names of no posting class change nothing, however many there are.
    const std::string before = computerSystem().text("OperationalStatus");
    // The names cover the computer system's own class, an unknown class, an empty name, a longer
    // name, a trailing space and another prefix, so the whole name has to match. They post 6
    // because accepting one would turn the roll-up into an error and show in the comparison with
    // the earlier value.
    for (const char* forged : {"VRK_ComputerSystem", "VRK_Bogus", "", "VRK_MPCollectionX",
                               "VRK_MPCollection ", "QZ_MemoryCollection"})
        EXPECT_EQ(failureCode([&] { post(forged, 6); }), CMPI_RC_ERR_INVALID_PARAMETER) << forged;
    // ASSERT ends the test at the first wrong answer instead of reporting up to 200 of them.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(failureCode([&] { post("VRK_Made" + std::to_string(i), 6); }),
                  CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_EQ(computerSystem().text("OperationalStatus"), before);

    // Class names compare without regard to case: another spelling replaces
    // the class's one entry.
    EXPECT_EQ(post("vrk_mpcollection", 6), 0u);
    // The list of names is unchanged, spelling included, so the lower-case post added no entry.
    // The Error status shows that its value of 6 was taken.
    basetest::Object cs = computerSystem();
    EXPECT_EQ(cs.text("OperationalStatusClassNames"), expected + "}");
    EXPECT_EQ(cs.text("Status"), "Error");
}

TEST_F(BaseServerStatusTest, SendTestIndicationQueuesOneEventAndRefusesBadArguments) {
    CmpiCpp::CmpiArgs byTestId = session.args();
    byTestId.setArg("TestIndicationID", 102u);
    // Either argument name is accepted. The first call is answered 0; the second, made with no
    // worker run in between, is answered 3, which is a return value and not a failure.
    EXPECT_EQ(session.invoke(keyless(), "SendTestIndication", byTestId), 0u);
    CmpiCpp::CmpiArgs byEventId = session.args();
    byEventId.setArg("EventID", 101u);
    EXPECT_EQ(session.invoke(keyless(), "SendTestIndication", byEventId), 3u);

    struct Bad {
        const char* name;
        CmpiCpp::CmpiArgs args;
    };
    std::vector<Bad> bad;
    // These values are refused, whereas 101 and 102 were accepted as arguments above.
    for (unsigned int value : {100u, 104u, 0u}) {
        Bad b{"value", session.args()};
        b.args.setArg("EventID", value);
        bad.push_back(std::move(b));
    }
    {
        // Both values are valid by themselves, so the refusal shows that the two names may not be
        // combined.
        Bad b{"two arguments", session.args()};
        b.args.setArg("EventID", 101u);
        b.args.setArg("TestIndicationID", 101u);
        bad.push_back(std::move(b));
    }
    {
        Bad b{"no argument", session.args()};
        bad.push_back(std::move(b));
    }
    {
        Bad b{"text", session.args()};
        // Text is not converted to a number, even when its digits form an accepted value.
        b.args.setArg("EventID", "101");
        bad.push_back(std::move(b));
    }
    {
        Bad b{"other name", session.args()};
        b.args.setArg("Event", 101u);
        bad.push_back(std::move(b));
    }
    // A well-formed call has just been answered 3 in this session, yet these must fail with an
    // error code: bad arguments take precedence over that answer.
    for (Bad& b : bad)
        EXPECT_EQ(failureCode([&] { session.invoke(keyless(), "SendTestIndication", b.args); }),
                  CMPI_RC_ERR_INVALID_PARAMETER)
            << b.name;
}

}  // namespace

namespace {

// What an administrator sees from the command line on the built-in server.
TEST(BaseServerCommandLineTest, CimhostPrintsTheComputerSystemWithItsStatus) {
    const std::string out = ::testing::TempDir() + "/cimhost-cs.json";
    // The shell splits the command at spaces and neither path is quoted, so the build and
    // temporary directories must have none in their names. Error output is dropped to keep the
    // file pure JSON.
    const std::string command = std::string(VRK_BUILD_DIR) +
                                "/bin/cimhost --json ei root/qzx:VRK_ComputerSystem > " + out +
                                " 2>/dev/null";
    // Stops here on a failed command, since its output could be empty or cut short and not worth
    // parsing.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream lines(out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    nlohmann::json cs = nlohmann::json::parse(line);
    EXPECT_EQ(cs["class"], "VRK_ComputerSystem");
    EXPECT_EQ(cs["properties"]["Name"]["value"], "vrk-sim-standard");
    // The braced list of pairs that start with a string becomes a JSON object, so the whole
    // property is compared, its type as well as the one-element array.
    EXPECT_EQ(cs["properties"]["OperationalStatus"], nlohmann::json({{"type", "uint16[]"}, {"value", {2}}}));
    EXPECT_EQ(cs["properties"]["OperationalStatusClassNames"]["value"],
              nlohmann::json({"VRK_ComputerSystem"}));
    EXPECT_EQ(cs["properties"]["Status"]["value"], "OK");
    EXPECT_EQ(cs["properties"]["HealthState"]["value"], 0);
    // The tool prints an instance per line, so the lack of a second line means there is exactly
    // one computer system.
    EXPECT_FALSE(std::getline(lines, line));
}

}  // namespace
