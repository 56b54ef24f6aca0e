// Forwarding of alerts to the enclosure manager: the rule, the server test,
// the option text and the answers, against the BMC stand-in.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "EnclosureManagerEvent.h"
#include "LogCapture.h"
#include "Logger.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "TempRoot.h"

namespace {

namespace em = VRK::EnclosureManager;
using vrksim::json;

class EnclosureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        vrksim::clearFaults();
        vrksim::clearCalls();
        tremond();
        VRK::sys::setUnameOverride([] {
            VRK::sys::UnameInfo u;
            u.machine = "x86_64";
            u.release = "5.0.0";
            return u;
        });
        VRK::sys::setHostNameOverride([] { return std::string("vmhost"); });
    }
    void TearDown() override {
        vrksim::clearFaults();
        VRK::sys::setUnameOverride(nullptr);
        VRK::sys::setHostNameOverride(nullptr);
    }

    void tremond(uint32_t interfaceType = 11, uint32_t productId = 0x1002, const std::string& guid = "") {
        vrksim::store("bmc",
                      json{{"interfaceType", interfaceType}, {"productId", productId}, {"guid", guid}});
    }
    void answer(int rc, int response) {
        vrksim::Fault f;
        f.rc = rc;
        f.data = json{{"response", response}};
        vrksim::setFault("bmc.YB_CLI_Exec", f);
    }

    // The commands the enclosure manager received: {name, option text}.
    std::vector<std::pair<std::string, std::string>> commands() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const vrksim::Call& c : vrksim::calls("YB_CLI_Exec")) {
            std::size_t a = c.args.find('\n');
            std::size_t b = c.args.find('\n', a + 1);
            out.emplace_back(c.args.substr(0, a), c.args.substr(a + 1, b - a - 1));
        }
        return out;
    }
    std::string lastOptions() const {
        auto c = commands();
        return c.empty() ? std::string() : c.back().second;
    }

    static em::Alert ethernet() {
        em::Alert a;
        a.perceivedSeverity = 5;
        a.eventID = "2";
        a.providerName = "QZ Ethernet";
        a.networkAddresses = {"192.0.2.10", "2001:db8::10"};
        a.systemFirmwareVersion = "1.20";
        return a;
    }

    TempRoot root_;
    Logger logger_{"VRKEthernet:Sender"};
};

TEST_F(EnclosureManagerTest, TheEthernetExampleGoesOutByteForByte) {
    LogCapture capture;
    em::Alert a = ethernet();
    EXPECT_EQ(em::forward(logger_, a), 0);
    const std::string expected =
        "--PNAM QZ_Ethernet --EID 2 --PVER 03.10.00 --OSTYP 39 --OSVER 5.0.0 --EVTTYP 2 --IMD 5 --QZPHYL ffffffffffffffff --SFWVER 1.20 --NWADD 192.0.2.10__2001:db8::10 --SNAM vmhost";
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].first, "MPEventGen");
    EXPECT_EQ(commands()[0].second, expected);
    EXPECT_TRUE(capture.contains("calling YB_CLI_Exec with arg " + expected));
    // Both output buffers are offered with their full capacity.
    EXPECT_NE(vrksim::calls("YB_CLI_Exec")[0].args.find("\n200000 15000"), std::string::npos);
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

TEST_F(EnclosureManagerTest, TheRuleDecidesBeforeTheBmcIsOpened) {
    const struct {
        int severity;
        const char* provider;
        const char* eventID;
        bool forwarded;
    } cases[] = {
        {2, "QZ Ethernet", "1", false},
        {3, "anything", "77", true},
        {2, "QZ WBEM", "1", true},
        {2, "QZ WBEM", "4", true},
        {2, "QZ WBEM", "2", false},
        {2, "QZ Test", "1", true},
        {2, "qz test", "1", false},
        {2, "QZ FCHBA", "1", true},
        {2, "QZ FCHBA", "9", false},
        {2, "QZ Test", " +1", true},
        {3, "QZ Ethernet", "abc", true},
        {2, "QZ WBEM", "abc", false},
        {2, "QZ WBEM", "99999999999999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.provider) + " " + c.eventID);
        vrksim::clearCalls();
        LogCapture capture;
        em::Alert a;
        a.perceivedSeverity = c.severity;
        a.providerName = c.provider;
        a.eventID = c.eventID;
        EXPECT_EQ(em::forward(logger_, a), 0);
        EXPECT_EQ(vrksim::callCount("BMC_open"), c.forwarded ? 1u : 0u);
        EXPECT_EQ(commands().size(), c.forwarded ? 1u : 0u);
        if (!c.forwarded) {
            std::string line = "Not forwarded to YB since unsupported eventID " +
                               std::to_string(em::eventValue(c.eventID)) + " Providername " + c.provider +
                               " to forward to YB";
            EXPECT_TRUE(capture.contains(line)) << capture.dump();
        } else {
            // The EventID text goes out as it stands, whatever its value.
            EXPECT_NE(lastOptions().find(std::string(" --EID ") + em::cleanValue(c.eventID) + " "),
                      std::string::npos);
        }
    }
    EXPECT_EQ(em::eventValue("abc"), 0);
    EXPECT_EQ(em::eventValue("  -4x"), -4);
    EXPECT_EQ(em::eventValue("99999999999999"), 2147483647);
}

TEST_F(EnclosureManagerTest, OnlyTheTremondIdentityForwards) {
    const struct {
        uint32_t interfaceType;
        uint32_t productId;
        bool sent;
    } cases[] = {{11, 0x1002, true}, {11, 0x1001, false}, {12, 0x1002, false}, {1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interfaceType);
        vrksim::clearCalls();
        tremond(c.interfaceType, c.productId);
        LogCapture capture;
        EXPECT_EQ(em::forward(logger_, ethernet()), 0);
        EXPECT_EQ(commands().size(), c.sent ? 1u : 0u);
        EXPECT_EQ(capture.contains("not forwarded to YB since not a Tremond server"), !c.sent);
        EXPECT_EQ(vrksim::callCount("BMC_close"), 1u);
        EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
    }
}

TEST_F(EnclosureManagerTest, AFailedOpenIsReportedAndNothingIsClosed) {
    vrksim::Fault f;
    f.rc = 1;
    vrksim::setFault("bmc.BMC_open", f);
    LogCapture capture;
    EXPECT_EQ(em::forward(logger_, ethernet()), 1);
    EXPECT_TRUE(capture.contains("BMC_open() failed: BMC not reachable")) << capture.dump();
    EXPECT_EQ(vrksim::callCount("BMC_close"), 0u);
    EXPECT_TRUE(commands().empty());
}

TEST_F(EnclosureManagerTest, InterfaceErrorsAndResponseCodesGiveTheirMessagesAndResults) {
    const struct {
        int rc;
        int response;
        int result;
        const char* message;  // null: no message
    } cases[] = {
        {0, 0, 0, nullptr},
        {221, 0, 221, "Command time out."},
        {238, 0, 238, "The size of stdout or stderr is not enough."},
        {170, 0, 170, "The pointer to the stdout or stderr is NULL."},
        {0x5a, 0, 0x5a, "Unknown interface error(5a)."},
        {0, 1, 1, "Provided command input data is not complete."},
        {0, 2, 1, "Internal error - internal error detected - memory could not be allocated, etc."},
        {0, 3, 1, "Error in index - given handle number does not match any currently outstanding requests."},
        {0, 4, 1, "Cli entries full - maximum number of outstanding ipmi cli entries has been reached."},
        {0, 5, 1, "Invalid command - provided command is not supported via the ipmi cli interface."},
        {0, 6, 1, "Internal error - internal error detected - memory could not be allocated, etc."},
        {0, 7, 1, "Response does not fit into cli response message - output data > excess data lost."},
        {0, 8, 1, "Length exceeded - argument or environment variable length exceeded limit."},
        {0, 9, 1, "Unknown response error."},
        {0, 200, 1, "Unknown response error."},
        {0, 255, 1, "Unknown response error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rc) + "/" + std::to_string(c.response));
        vrksim::clearCalls();
        answer(c.rc, c.response);
        LogCapture capture;
        EXPECT_EQ(em::forward(logger_, ethernet()), c.result);
        if (c.message) {
            EXPECT_EQ(capture.count(c.message), 1u) << capture.dump();
        } else {
            // The last line is the call itself when nothing went wrong.
            EXPECT_EQ(capture.lines().back().text.rfind("calling YB_CLI_Exec with arg ", 0), 0u);
        }
        EXPECT_EQ(vrksim::callCount("BMC_close"), 1u);
        EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
    }
}

TEST_F(EnclosureManagerTest, OptionsFollowTheAlertAndTheHost) {
    // Fibre Channel: its own name and event type 1.
    em::Alert fc = ethernet();
    fc.providerName = "QZ FCHBA";
    fc.eventID = "1";
    EXPECT_EQ(em::forward(logger_, fc), 0);
    EXPECT_EQ(lastOptions().rfind("--PNAM QZ_Fibre_Channel --EID 1 ", 0), 0u);
    EXPECT_NE(lastOptions().find(" --EVTTYP 1 "), std::string::npos);

    // Two neighbouring blanks give two underscores; no addresses, no option;
    // an empty firmware text still writes its option; a GUID is written.
    tremond(11, 0x1002, "4c4c4544-0036");
    em::Alert a = ethernet();
    a.providerName = "QZ  Base\tServer";
    a.networkAddresses.clear();
    a.systemFirmwareVersion = "";
    EXPECT_EQ(em::forward(logger_, a), 0);
    EXPECT_EQ(
        lastOptions(),
        "--PNAM QZ__Base_Server --EID 2 --PVER 03.10.00 --OSTYP 39 --OSVER 5.0.0 --EVTTYP 2 --IMD 5 --SGUID 4c4c4544-0036 --QZPHYL ffffffffffffffff --SFWVER  --SNAM vmhost");

    // A single address has no separator; a failing uname drops --OSVER; a
    // failing gethostname drops --SNAM (and says why) but the command goes.
    VRK::sys::setUnameOverride([]() -> std::optional<VRK::sys::UnameInfo> { return std::nullopt; });
    VRK::sys::setHostNameOverride([]() -> std::optional<std::string> {
        errno = EFAULT;
        return std::nullopt;
    });
    a.networkAddresses = {"192.0.2.10"};
    LogCapture capture;
    EXPECT_EQ(em::forward(logger_, a), 0);
    EXPECT_EQ(
        lastOptions(),
        "--PNAM QZ__Base_Server --EID 2 --PVER 03.10.00 --OSTYP 39 --EVTTYP 2 --IMD 5 --SGUID 4c4c4544-0036 --QZPHYL ffffffffffffffff --SFWVER  --NWADD 192.0.2.10");
    EXPECT_TRUE(capture.contains("gethostname Error=Bad address ")) << capture.dump();
}

TEST_F(EnclosureManagerTest, NoValueCanAddAnOptionOfItsOwn) {
    tremond(11, 0x1002, "guid --SNAM evil");
    VRK::sys::setUnameOverride([] {
        VRK::sys::UnameInfo u;
        u.release = "5.0.0\n--IMD 9";
        return u;
    });
    VRK::sys::setHostNameOverride([] { return std::string("--SNAM"); });
    em::Alert a = ethernet();
    a.eventID = "--SNAM x";
    a.systemFirmwareVersion = "1.0\r--NWADD\x01x";
    a.networkAddresses = {"192.0.2.1 --SNAM x", "--IMD"};
    EXPECT_EQ(em::forward(logger_, a), 0);
    EXPECT_EQ(
        lastOptions(),
        "--PNAM QZ_Ethernet --EID _-SNAM_x --PVER 03.10.00 --OSTYP 39 --OSVER 5.0.0_--IMD_9 --EVTTYP 2 --IMD 5 --SGUID guid_--SNAM_evil --QZPHYL ffffffffffffffff --SFWVER 1.0_--NWADD_x --NWADD 192.0.2.1_--SNAM_x___-IMD --SNAM _-SNAM");

    // Every option keyword appears once, as its own token after a blank.
    const std::string text = lastOptions();
    for (const char* option : {"--PNAM", "--EID", "--PVER", "--OSTYP", "--OSVER", "--EVTTYP", "--IMD",
                               "--SGUID", "--QZPHYL", "--SFWVER", "--NWADD", "--SNAM"}) {
        std::size_t n = 0;
        for (std::size_t at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
            if ((at == 0 || text[at - 1] == ' ') && text[at + std::string(option).size()] == ' ') ++n;
        }
        EXPECT_EQ(n, 1u) << option;
    }
}

TEST_F(EnclosureManagerTest, ManyAddressesAreCutToWholeAddressesThatFit) {
    em::Alert a = ethernet();
    a.networkAddresses.clear();
    for (int i = 0; i < 600; ++i) {
        char address[64];
        std::snprintf(address, sizeof address, "2001:0db8:0000:0000:0000:0000:%04x:%04x", i, i);
        a.networkAddresses.push_back(address);
    }
    VRK::sys::setHostNameOverride([] { return std::string(300, 'h'); });
    LogCapture capture;
    EXPECT_EQ(em::forward(logger_, a), 0);
    const std::string text = lastOptions();
    EXPECT_LE(text.size(), em::kMaxOptionText);
    EXPECT_GT(text.size(), em::kMaxOptionText - 41);

    // The host name keeps its option, cut to what gethostname's buffer holds.
    const std::string snam = " --SNAM " + std::string(254, 'h');
    ASSERT_GE(text.size(), snam.size());
    EXPECT_EQ(text.substr(text.size() - snam.size()), snam);
    EXPECT_TRUE(capture.contains("host name cut to 254 of 300 characters")) << capture.dump();

    // The addresses are the first ones of the list, each one whole.
    std::size_t start = text.find(" --NWADD ") + 9;
    std::string list = text.substr(start, text.size() - snam.size() - start);
    std::vector<std::string> sent;
    for (std::size_t at = 0;;) {
        std::size_t next = list.find("__", at);
        sent.push_back(list.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + 2;
    }
    ASSERT_GT(sent.size(), 100u);
    ASSERT_LT(sent.size(), 600u);
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], a.networkAddresses[i]);
    EXPECT_TRUE(capture.contains("option text too long: " + std::to_string(sent.size()) +
                                 " of 600 network addresses forwarded"))
        << capture.dump();
}

}  // namespace
