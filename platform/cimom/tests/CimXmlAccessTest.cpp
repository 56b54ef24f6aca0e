// Who a CIM-XML request runs as, and what it may do: the principal of a
// request without credentials and the reads it is kept to, credentials
// that cannot be checked, the users file and how it is read, the component
// installer's caller check over HTTP, and "PostStatus", which only the
// suite's plug-ins may call.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "BasicCredentials.h"
#include "CimXmlFixture.h"
#include "ExportListener.h"
#include "UsersFile.h"

using namespace vrkcimom;
using namespace cimxmltest;

namespace {

std::string principalOf(const Reply& r) {
    return parse(r.body)->select_node("//PARAMVALUE[@NAME='Principal']/VALUE").node().text().get();
}

// "Authorization: Basic <base64 of user:password>", the password as given
// (a NUL byte included).
std::string basicHeader(const std::string& scheme, const std::string& credentials) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < credentials.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(credentials[i]) << 16) |
                     (static_cast<unsigned char>(credentials[i + 1]) << 8) |
                     static_cast<unsigned char>(credentials[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += digits[(v >> s) & 63];
    }
    if (credentials.size() - i == 1) {
        unsigned v = static_cast<unsigned char>(credentials[i]) << 16;
        out += std::string{digits[(v >> 18) & 63], digits[(v >> 12) & 63], '=', '='};
    } else if (credentials.size() - i == 2) {
        unsigned v = (static_cast<unsigned char>(credentials[i]) << 16) |
                     (static_cast<unsigned char>(credentials[i + 1]) << 8);
        out += std::string{digits[(v >> 18) & 63], digits[(v >> 12) & 63], digits[(v >> 6) & 63], '='};
    }
    return "Authorization: " + scheme + " " + out;
}

// The installer and the base server beside the test plug-in.
class CimXmlSuite : public CimXml {
protected:
    void SetUp() override {
        CimXml::SetUp();
        HostConfig c;
        c.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-cimxml-access"};
        start(c);
    }

    // The INSTANCENAME of the one instance of a class.
    std::string onlyInstanceName(const std::string& cls) {
        auto names = host->enumerateInstanceNames(path("root/qzx:" + cls).get());
        EXPECT_EQ(names.size(), 1u);
        std::map<std::string, std::string> keys;
        const CMPIObjectPath* op = names.at(0).get();
        for (CMPICount i = 0, n = op->ft->getKeyCount(op, nullptr); i < n; ++i) {
            CMPIString* name = nullptr;
            CMPIData d = op->ft->getKeyAt(op, i, &name, nullptr);
            keys[str(name)] = str(d.value.string);
        }
        return instanceName(cls, keys);
    }

    // A method call; the ERROR code of the answer (0 for none), or the
    // negated HTTP status when it is not 200.
    int invoke(const std::string& cls, const std::string& target, const std::string& method,
               const std::string& params, const std::string& user = "") {
        const std::string where =
            target.rfind("<INSTANCENAME", 0) == 0 ? "LOCALINSTANCEPATH" : "LOCALCLASSPATH";
        Reply r =
            call(method,
                 message("<METHODCALL NAME=\"" + method + "\"><" + where + ">" + localNamespace("root/qzx") +
                         target + "</" + where + ">" + params + "</METHODCALL>"),
                 "root/qzx:" + cls, user);
        if (r.status != 200) return -static_cast<int>(r.status);
        return errorCode(*parse(r.body));
    }

    std::string healthState(const std::string& user = "") {
        Reply r = call("GetInstance",
                       intrinsic("GetInstance", "root/qzx",
                                 param("InstanceName", onlyInstanceName("VRK_ComputerSystem"))),
                       "root/qzx", user);
        return parse(r.body)->select_node("//PROPERTY[@NAME='HealthState']/VALUE").node().text().get();
    }
};

}  // namespace

TEST_F(CimXml, WithoutAUsersFileARequestReadsAsNobodyAndCredentialsAreRefused) {
    serve();
    // No credentials: a read runs as the anonymous principal, not the host's default (root).
    vrksim::clearCalls();
    Reply read = call("GetInstance", getE1());
    ASSERT_EQ(read.status, 200) << read.body;
    EXPECT_EQ(errorCode(*parse(read.body)), 0) << read.body;
    auto gets = vrksim::calls("testplugin.getInstance");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].args, kAnonymousPrincipal);
    EXPECT_NE(gets[0].args, host->defaultPrincipal());

    // A claimed name, with any password, cannot be checked: 401, and no
    // provider is reached.
    const std::size_t before = host->recorder().byOp("invokeMethod").size();
    for (const char* claimed : {"root:anything", "operator:", "root:"}) {
        SCOPED_TRACE(claimed);
        Reply r = call("Principal", callE1("Principal", ""), kE1Object, claimed);
        EXPECT_EQ(r.status, 401);
        EXPECT_NE(r.header("www-authenticate").find("Basic"), std::string::npos);
    }
    std::vector<std::string> digest = operationHeaders("Principal", kE1Object);
    digest.push_back("Authorization: Digest username=\"root\"");
    EXPECT_EQ(client->send(callE1("Principal", ""), digest).status, 401);
    EXPECT_EQ(host->recorder().byOp("invokeMethod").size(), before) << "a refused request reached a provider";
}

TEST_F(CimXml, WithAUsersFileOnlyAListedUserWithItsWholePasswordPasses) {
    const std::string users =
        writeUsersFile("cimxml-users", "# who may ask\nalice:" + sha512("wonder land") + "\n");
    cimxml::ServerConfig config;
    config.usersFile = users;
    serve(config);
    auto as = [&](const std::string& authorization) {
        std::vector<std::string> headers = operationHeaders("Principal", kE1Object);
        if (!authorization.empty()) headers.push_back(authorization);
        return client->send(callE1("Principal", ""), headers);
    };
    const std::size_t before = host->recorder().byOp("invokeMethod").size();
    const struct {
        const char* what;
        std::string authorization;
    } refused[] = {
        {"no credentials", ""},
        {"a wrong password", basicHeader("Basic", "alice:wonderland")},
        {"another user", basicHeader("Basic", "bob:wonder land")},
        {"an empty password", basicHeader("Basic", "alice:")},
        {"the password, a NUL and more", basicHeader("Basic", std::string("alice:wonder land\0junk", 22))},
        {"a NUL in the name", basicHeader("Basic", std::string("alice\0x:wonder land", 19))},
        {"no colon", basicHeader("Basic", "alice")},
        {"base64 that is not", "Authorization: Basic YWxpY2U6d29uZGVyIGxhbmQ"},
        {"the anonymous principal by name", basicHeader("Basic", std::string(kAnonymousPrincipal) + ":x")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(as(c.authorization).status, 401);
    }
    EXPECT_EQ(host->recorder().byOp("invokeMethod").size(), before) << "a refused request reached a provider";
    // The scheme's name is not case-sensitive.
    for (const char* scheme : {"Basic", "basic", "BASIC"}) {
        SCOPED_TRACE(scheme);
        Reply r = as(basicHeader(scheme, "alice:wonder land"));
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(principalOf(r), "alice");
    }
}

TEST(CimXmlCredentials, AuthorizationHeadersAreReadWhole) {
    using cimxml::CredentialsKind;
    EXPECT_EQ(cimxml::parseAuthorization(nullptr).kind, CredentialsKind::None);
    // "alice:a:b" in base64: the password holds the second colon.
    auto got = cimxml::parseAuthorization("  bAsIc   YWxpY2U6YTpi  ");
    ASSERT_EQ(got.kind, CredentialsKind::Basic);
    EXPECT_EQ(got.basic->user, "alice");
    EXPECT_EQ(got.basic->password, "a:b");
    for (const char* bad :
         {"", "Basic", "Basic ", "Basically YWxpY2U6YTpi", "Bearer YWxpY2U6YTpi",
          "Basic YWxpY2U6YTpi=", "Basic YWxp!2U6YTpi", "Basic YWxpY2U6YR==" /* leftover bits */,
          "Basic OmFi" /* ":ab", no name */, "Basic YWxpY2UKOmI=" /* "alice\n:b" */})
        EXPECT_EQ(cimxml::parseAuthorization(bad).kind, CredentialsKind::Unusable) << bad;
    EXPECT_EQ(cimxml::shownUserName(std::string("ev\nil\0", 6)), "ev?il?");
}

TEST(CimXmlUsersFile, RefusesLinesItCannotUse) {
    const std::string hash = sha512("x");
    // The hash's form with other rounds (only a check of a password hashes).
    auto rounds = [&](const std::string& n) {
        return "$6$rounds=" + n + "$salt$" + hash.substr(hash.rfind('$') + 1);
    };
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"alice", "expected \"name:hash\""},
        {":" + hash, "expected \"name:hash\""},
        {"alice:$1$abc$0123456789", "not in crypt(3) SHA-512 form"},
        {"alice:" + hash.substr(0, hash.size() - 1), "not in crypt(3) SHA-512 form"},
        {"alice:" + hash + "\nalice:" + hash, "alice is listed twice"},
        {std::string(kAnonymousPrincipal) + ":" + hash, "the principal of requests without credentials"},
        // Lines that cannot be meant, each named by its number.
        {"# users\n alice:" + hash, "users:2: the name begins with a blank"},
        {"\talice:" + hash, "users:1: the name begins with a blank"},
        {"alice :" + hash, "users:1: a blank before the colon"},
        {"\xEF\xBB\xBF"
         "alice:" +
             hash,
         "users:1: the line holds a UTF-8 byte-order mark"},
        {"\xEF\xBB\xBF# users\nalice:" + hash, "users:1: the line holds a UTF-8 byte-order mark"},
        {"al\x1b[2Jice:" + hash, "users:1: the line holds a control character"},
        {"alice\x7f:" + hash, "users:1: the line holds a control character"},
        {"alice:" + rounds("1000001"), "users:1: the hash of alice takes more than 1000000 rounds"},
        {"alice:" + rounds("99999999999999999999"), "takes more than 1000000 rounds"},
    };
    for (const Case& c : cases) {
        try {
            cimxml::UsersFile::parse(c.text, "users");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(hash), std::string::npos) << "the hash is shown";
        }
    }
    EXPECT_EQ(cimxml::UsersFile::parse("carol:" + rounds("1000000"), "users").size(), 1u);
    auto users = cimxml::UsersFile::parse("\n# x\n  \n\t# indented\nalice:" + hash + "\r\n", "users");
    EXPECT_EQ(users.size(), 1u);
    EXPECT_TRUE(users.check("alice", "x"));
    EXPECT_FALSE(users.check("alice", "y"));
    EXPECT_FALSE(users.check("alice", std::string("x\0", 2)));
    EXPECT_FALSE(users.check("bob", "x"));
}

TEST(CimXmlUsersFile, IsReadOnlyWhenNobodyElseCanChangeOrReadIt) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("cimxml-users-modes-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string good = writeUsersFile("cimxml-users-good", "alice:" + sha512("x") + "\n");
    EXPECT_EQ(cimxml::UsersFile::load(good).size(), 1u);
    // A copy of the good file with another mode (and owner).
    auto copy = [&](const char* name, mode_t mode, uid_t owner = ::geteuid()) {
        std::string p = (dir / name).string();
        fs::copy_file(good, p);
        ::chmod(p.c_str(), mode);
        if (owner != ::geteuid() && ::chown(p.c_str(), owner, owner) != 0)
            return std::string();  // needs root
        return p;
    };
    const std::string link = (dir / "link").string();
    fs::create_symlink(good, link);
    const struct {
        const char* what;
        std::string path;  // "" when the case cannot be made here
        const char* why;
    } cases[] = {
        {"world-writable", copy("open", 0666), "group or others may use it (mode 0666)"},
        {"readable by its group", copy("group", 0640), "(mode 0640)"},
        {"a symbolic link to a good file", link, "it is a symbolic link"},
        {"a directory", dir.string(), "it is not a regular file"},
        {"owned by another user", copy("theirs", 0600, 65534), "owned by user id 65534"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& p = c.path;
        if (p.empty()) continue;
        try {
            cimxml::UsersFile::load(p);
            ADD_FAILURE() << "taken";
        } catch (const ConfigError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(p + ": refused: "), std::string::npos) << text;
            EXPECT_NE(text.find(c.why), std::string::npos) << text;
            EXPECT_NE(text.find("chmod 600"), std::string::npos) << text;
            EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
        }
    }
    fs::remove_all(dir);
}

TEST(CimXmlUsersFile, AnUnknownNameTakesAsLongAsAKnownOne) {
    const auto users = cimxml::UsersFile::parse(
        "alice:" + sha512("x") + "\nbob:" + sha512("y", "$6$rounds=20000$pepper$") + "\n", "users");
    auto time = [&](const std::string& name) {
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(users.check(name, "wrong"));
        return std::chrono::steady_clock::now() - start;
    };
    // Medians of alternating runs, so load on the machine falls on both.
    std::vector<std::chrono::nanoseconds> known, unknown;
    for (int i = 0; i < 7; ++i) {
        known.push_back(time("bob"));
        unknown.push_back(time("mallory"));
    }
    std::sort(known.begin(), known.end());
    std::sort(unknown.begin(), unknown.end());
    EXPECT_GT(unknown[3] * 2, known[3]) << "an unknown name is answered much sooner than a known one";
}

TEST_F(CimXmlSuite, FirmwareInstallsPassTheCallerCheckOnlyForAGrantedUserWithItsPassword) {
    const std::string service = onlyInstanceName("VRK_WZInstallationService");
    // One argument of four: a call that gets past the caller check is then
    // refused with 4 by the installation service, and nothing is fetched.
    const std::string uri =
        "<PARAMVALUE NAME=\"URI\" PARAMTYPE=\"string\"><VALUE>http://127.0.0.1:9/fw.zip</VALUE></PARAMVALUE>";
    auto install = [&](const std::string& user) {
        return invoke("VRK_WZInstallationService", service, "InstallFromURI", uri, user);
    };
    auto prepared = [&] { return host->recorder().byOp("prepareAttachThread").size(); };

    serve();
    EXPECT_EQ(install(""), CMPI_RC_ERR_ACCESS_DENIED) << "an anonymous install";
    EXPECT_EQ(host->recorder().byOp("CheckPermissions").size(), 0u)
        << "an anonymous call reached the installer";
    EXPECT_EQ(install("root:guessed"), -401) << "a claimed name";
    EXPECT_EQ(prepared(), 0u) << "a refused install prepared the job threads' context";

    // root is granted by the server's user table; guest is known to the
    // users file but not granted.
    cimxml::ServerConfig config;
    config.usersFile = writeUsersFile("cimxml-installers",
                                      "root:" + sha512("fl4sh-it") + "\nguest:" + sha512("look") + "\n");
    serve(config);
    EXPECT_EQ(install(""), -401);
    EXPECT_EQ(install("root:guessed"), -401);
    EXPECT_EQ(install("guest:look"), CMPI_RC_ERR_ACCESS_DENIED);
    auto asked = host->recorder().byOp("CheckPermissions");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].detail["User"], "guest");
    EXPECT_EQ(prepared(), 0u);
    EXPECT_EQ(install("root:fl4sh-it"), CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_EQ(prepared(), 1u);
}

TEST_F(CimXmlSuite, OnlyThePluginsMayPostTheirStatusToTheBaseServer) {
    const std::string post =
        "<PARAMVALUE NAME=\"ClassName\" PARAMTYPE=\"string\"><VALUE>VRK_FanCollection</VALUE></PARAMVALUE><PARAMVALUE NAME=\"Status\" PARAMTYPE=\"uint16\"><VALUE>6</VALUE></PARAMVALUE>";
    const std::string system = onlyInstanceName("VRK_ComputerSystem");
    const std::string keyless = "<CLASSNAME NAME=\"VRK_ComputerSystem\"/>";
    cimxml::ServerConfig config;
    config.usersFile = writeUsersFile("cimxml-posters", "root:" + sha512("r00t") + "\n");
    for (bool withUsers : {false, true}) {
        SCOPED_TRACE(withUsers ? "root's credentials" : "anonymous");
        serve(withUsers ? config : cimxml::ServerConfig{});
        const std::string user = withUsers ? "root:r00t" : "";
        EXPECT_EQ(invoke("VRK_ComputerSystem", keyless, "PostStatus", post, user), CMPI_RC_ERR_ACCESS_DENIED);
        EXPECT_EQ(invoke("VRK_ComputerSystem", system, "PostStatus", post, user), CMPI_RC_ERR_ACCESS_DENIED);
        EXPECT_EQ(healthState(user), "0") << "a client's post reached the roll-up";
    }
    serve();

    // Through the broker from a context the host never gave a plug-in: refused too.
    Path cs = path("root/qzx:VRK_ComputerSystem");
    Args in(VRK::cmpi::newArgs());
    addArg(in.get(), "ClassName", Value::fromText(host->broker(), "VRK_FanCollection"));
    addArg(in.get(), "Status", Value::fromText(host->broker(), "uint16:6"));
    CMPIContext* foreign = VRK::cmpi::newContext();
    CMPIStatus st{CMPI_RC_OK, nullptr};
    host->broker()->bft->invokeMethod(host->broker(), foreign, cs.get(), "PostStatus", in.get(), nullptr,
                                      &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_ACCESS_DENIED);
    foreign->ft->release(foreign);
    EXPECT_EQ(healthState(), "0");

    // A plug-in's up-call is taken.
    MethodResult r = host->invokeMethodAsPlugin("VRKTest", cs.get(), "PostStatus", in.get());
    ASSERT_TRUE(r.returnValue);
    EXPECT_EQ(r.returnValue->get().value.uint32, 0u);
    EXPECT_EQ(healthState(), "20");
}

// Without a users file a request only reads: every intrinsic change and
// every method, a read-only one too, answers 2 and reaches no provider.
// Another local user once cleared the management log this way.
TEST_F(CimXmlSuite, WithoutAUsersFileNoRequestChangesAnything) {
    serve();
    auto entries = [&] {
        return host->enumerateInstanceNames(path("root/qzx:VRK_RKLLogEntry").get()).size();
    };
    ASSERT_EQ(entries(), 5u);
    const std::string log = onlyInstanceName("VRK_RKLRecordLog");
    const std::string system = onlyInstanceName("VRK_ComputerSystem");
    const std::string element = instanceName("VRKTest_Element", kE1);
    const std::string autoStart =
        instanceName("VRK_AutoStartBaseServer", {{"ProviderName", "VRKBaseServer"}});
    const std::string filter = filterInstance("mine", "SELECT * FROM VRKTest_Indication");
    const std::string number =
        "<VALUE.NAMEDINSTANCE>" + element +
        "<INSTANCE CLASSNAME=\"VRKTest_Element\"><PROPERTY NAME=\"Number\" TYPE=\"uint32\"><VALUE>42</VALUE></PROPERTY></INSTANCE></VALUE.NAMEDINSTANCE>";
    const auto requestsBefore = host->recorder().count([](const Record& r) { return r.kind == "request"; });
    const struct {
        const char* cls;  // "" for an intrinsic call
        std::string target, method, params;
        const char* ns;
    } cases[] = {
        {"VRK_RKLRecordLog", log, "ClearLog", "", "root/qzx"},
        {"VRK_RKLRecordLog", log, "RepairAll", "", "root/qzx"},
        {"VRK_RKLLogEntry", "<CLASSNAME NAME=\"VRK_RKLLogEntry\"/>", "Repair", "", "root/qzx"},
        {"VRK_ComputerSystem", system, "SendTestIndication",
         "<PARAMVALUE NAME=\"EventID\" PARAMTYPE=\"uint32\"><VALUE>101</VALUE></PARAMVALUE>", "root/qzx"},
        {"VRK_AutoStartBaseServer", autoStart, "PerformWork", "", "root/qzx"},
        {"VRK_WZInstallerConcreteJob", "<CLASSNAME NAME=\"VRK_WZInstallerConcreteJob\"/>",
         "GetDetailedStatus", "", "root/qzx"},
        {"VRKTest_Element", element, "Echo", "", "root/qzx"},
        {"VRKTest_Element", element, "NoSuchMethod", "", "root/qzx"},
        {"", "", "CreateInstance", param("NewInstance", filter), "root/interop"},
        {"", "", "ModifyInstance", param("ModifiedInstance", number), "root/qzx"},
        {"", "", "DeleteInstance", param("InstanceName", element), "root/qzx"},
        {"", "", "SetProperty",
         param("InstanceName", element) + param("PropertyName", "<VALUE>Number</VALUE>"), "root/qzx"},
        {"", "", "DeleteClass", param("ClassName", "<CLASSNAME NAME=\"VRKTest_Element\"/>"), "root/qzx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        if (*c.cls) {
            EXPECT_EQ(invoke(c.cls, c.target, c.method, c.params), CMPI_RC_ERR_ACCESS_DENIED);
        } else {
            Reply r = call(c.method, intrinsic(c.method, c.ns, c.params), c.ns, "");
            ASSERT_EQ(r.status, 200);
            EXPECT_EQ(errorCode(*parse(r.body)), CMPI_RC_ERR_ACCESS_DENIED) << r.body;
            EXPECT_NE(r.body.find("may only read"), std::string::npos) << r.body;
        }
    }
    EXPECT_EQ(host->recorder().count([](const Record& r) { return r.kind == "request"; }), requestsBefore)
        << "a refused request reached a provider";
    EXPECT_EQ(entries(), 5u) << "an anonymous request cleared the log";
    EXPECT_EQ(host->repositoryContents().size(), 0u);

    // Reads still answer; and a user of a users file makes the change.
    const std::string entryClass = param("ClassName", "<CLASSNAME NAME=\"VRK_RKLLogEntry\"/>");
    Reply names = call("EnumerateInstanceNames", intrinsic("EnumerateInstanceNames", "root/qzx", entryClass),
                       "root/qzx", "");
    EXPECT_EQ(parse(names.body)->select_nodes("//IRETURNVALUE/INSTANCENAME").size(), 5u) << names.body;
    serveForOperator();
    EXPECT_EQ(invoke("VRK_RKLRecordLog", log, "ClearLog", "", kOperator), 0);
    EXPECT_EQ(entries(), 0u);
}
