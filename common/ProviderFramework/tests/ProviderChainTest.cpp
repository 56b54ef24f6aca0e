#include <gtest/gtest.h>

#include <atomic>

#include "AutostartDecorator.h"
#include "CmpiArgs.h"
#include "FrameworkFixture.h"
#include "LogCapture.h"
#include "LogRedaction.h"
#include "LoggedProvider.h"
#include "PerfmonDecorator.h"
#include "ProviderFaces.h"
#include "SystemInfo.h"

using namespace vrktest;
using CmpiCpp::CmpiProvider;

namespace {

const char NS[] = "root/qzx";

// A provider with the instance and method faces only.
class FixtureProvider : public CmpiCpp::CmpiInstanceProvider, public CmpiCpp::CmpiMethodProvider {
public:
    FixtureProvider(const CmpiCpp::CmpiBroker& broker) : _broker(broker) { ++constructed; }
    ~FixtureProvider() override { ++destroyed; }
    CmpiCpp::CmpiBroker getBroker() override { return _broker; }
    int unloadOK(const CmpiCpp::CmpiContext&) override { return NEVER_UNLOAD; }
    void cleanup(const CmpiCpp::CmpiContext&, bool) override { ++cleanups; }
    void enumInstanceNames(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override {
        result.deliver(fixturePath(NS, path.getClassName().str(), "p1"));
        result.deliver(fixturePath(NS, path.getClassName().str(), "p2"));
    }
    void enumInstances(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path, const char**,
                       CmpiCpp::CmpiInstanceResult& result) override {
        result.deliver(CmpiCpp::makeCmpiInstance(_broker, fixturePath(NS, path.getClassName().str(), "p1")));
    }
    void getInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path, const char**,
                     CmpiCpp::CmpiInstanceResult& result) override {
        result.deliver(CmpiCpp::makeCmpiInstance(_broker, path));
    }
    void invokeMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName&,
                      const CmpiCpp::CmpiArgs&, CmpiCpp::CmpiMethodResult& result) override {
        ++methodCalls;
        result.deliver(0u);
    }

    static std::atomic<int> constructed, destroyed, cleanups, methodCalls;

private:
    CmpiCpp::CmpiBroker _broker;
};
std::atomic<int> FixtureProvider::constructed{0}, FixtureProvider::destroyed{0}, FixtureProvider::cleanups{0},
    FixtureProvider::methodCalls{0};

CmpiProvider* makeFixture(const CmpiCpp::CmpiBroker& broker, Logger&) { return new FixtureProvider(broker); }
CmpiProvider* makeNothing(const CmpiCpp::CmpiBroker&, Logger&) { return nullptr; }
CmpiProvider* makeThrowing(const CmpiCpp::CmpiBroker&, Logger&) {
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "no hardware");
}
std::atomic<int> flakyCalls{0};
CmpiProvider* makeFlaky(const CmpiCpp::CmpiBroker& broker, Logger& logger) {
    if (flakyCalls++ == 0) throw std::runtime_error("first start fails");
    return makeFixture(broker, logger);
}

// The auto-start factory a plug-in's skeleton gives LoggedProvider.
VRK::ProviderFactory innerFactory = makeFixture;
CmpiProvider* makeAutostart(const CmpiCpp::CmpiBroker& broker, Logger& logger) {
    return new VRK::AutostartDecorator(broker, logger,
                                       new FixtureInstance(NS, "VRK_AutoStartTest", "VRKTest"), innerFactory);
}

struct Chain {
    explicit Chain(VRK::ProviderFactory inner) : logger("VRKTest") {
        FixtureProvider::constructed = 0;
        FixtureProvider::cleanups = 0;
        innerFactory = inner;
        provider.reset(new VRK::LoggedProvider(tb.broker(), logger, makeAutostart));
    }
    CmpiCpp::CmpiInstanceProvider& instances() { return VRK::asInstanceProvider(provider.get()); }

    TestBroker tb;
    Logger logger;
    CmpiCpp::CmpiContext ctx;
    std::unique_ptr<VRK::LoggedProvider> provider;
};

}  // namespace

TEST(ProviderChain, AutoStartInstanceIsAnsweredWithoutStarting) {
    LogCapture log;
    Chain chain(makeFixture);
    EXPECT_TRUE(log.contains("provider cxtor()"));
    EXPECT_TRUE(log.contains("returned from provider cxtor()"));

    InstanceSink instances;
    chain.instances().enumInstances(chain.ctx, fixturePath(NS, "VRK_AutoStartTest", "x"), nullptr, instances);
    EXPECT_EQ(instances.names(), std::vector<std::string>{"VRKTest"});
    PathSink names;
    chain.instances().enumInstanceNames(chain.ctx, fixturePath("interop", "VRK_AutoStartTest", "x"), names);
    EXPECT_EQ(names.names(), std::vector<std::string>{"VRKTest"});
    // A get of its path as a client reads it from either enumeration.
    for (const char* ns : {NS, "interop"}) {
        InstanceSink got;
        chain.instances().getInstance(chain.ctx, fixturePath(ns, "VRK_AutoStartTest", "VRKTest", "elsewhere"),
                                      nullptr, got);
        EXPECT_EQ(got.names(), std::vector<std::string>{"VRKTest"}) << ns;
    }
    EXPECT_EQ(FixtureProvider::constructed, 0);

    // Before the start an unload is refused for now and clean-up does nothing.
    EXPECT_EQ(chain.provider->unloadOK(chain.ctx), CmpiProvider::DO_NOT_UNLOAD_NOW);
    EXPECT_TRUE(log.contains("doNotUnloadNow"));
    chain.provider->cleanup(chain.ctx, false);
    EXPECT_EQ(FixtureProvider::cleanups, 0);
    EXPECT_TRUE(log.contains("enumInstances() returned 1 objects"));
}

TEST(ProviderChain, OtherRequestsStartTheProviderOnce) {
    LogCapture log;
    const struct {
        const char* what;
        std::function<void(Chain&)> request;
    } cases[] = {
        {"other class",
         [](Chain& c) {
             InstanceSink s;
             c.instances().enumInstances(c.ctx, fixturePath(NS, "VRK_Other", "x"), nullptr, s);
             EXPECT_EQ(s.items.size(), 1u);
         }},
        {"auto-start parent class",
         [](Chain& c) {
             PathSink s;
             c.instances().enumInstanceNames(c.ctx, fixturePath(NS, "VRK_AutoStart", "x"), s);
             EXPECT_EQ(s.items.size(), 2u);
         }},
        {"other path of the auto-start class",
         [](Chain& c) {
             InstanceSink s;
             c.instances().getInstance(c.ctx, fixturePath(NS, "VRK_AutoStartTest", "VRKOther"), nullptr, s);
         }},
        {"PerformWork",
         [](Chain& c) {
             CmpiCpp::CmpiMethodResult r;
             CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(c.tb.broker());
             struct Sink : CmpiCpp::CmpiMethodResult {
                 void deliver(unsigned int) override {}
             } sink;
             VRK::asMethodProvider(c.provider.get())
                 .invokeMethod(c.ctx, fixturePath(NS, "VRK_AutoStartTest", "VRKTest"), "PerformWork", in,
                               sink);
             EXPECT_EQ(FixtureProvider::methodCalls.load() > 0, true);
         }},
    };
    for (const auto& c : cases) {
        Chain chain(makeFixture);
        c.request(chain);
        EXPECT_EQ(FixtureProvider::constructed, 1) << c.what;
        c.request(chain);
        EXPECT_EQ(FixtureProvider::constructed, 1) << c.what;
        EXPECT_EQ(chain.provider->unloadOK(chain.ctx), CmpiProvider::NEVER_UNLOAD) << c.what;
        chain.provider->cleanup(chain.ctx, true);
        EXPECT_EQ(FixtureProvider::cleanups, 1) << c.what;
    }
    EXPECT_TRUE(log.contains("neverUnload"));
}

TEST(ProviderChain, FailedStartGivesCode100AndTheNextRequestRetries) {
    for (VRK::ProviderFactory factory : {makeNothing, makeThrowing}) {
        LogCapture log;
        Chain chain(factory);
        InstanceSink s;
        CmpiCpp::CmpiStatus status = statusOf([&] {
            chain.instances().enumInstances(chain.ctx, fixturePath(NS, "VRK_Other", "x"), nullptr, s);
        });
        EXPECT_EQ(status.getRC(), 100);
        EXPECT_EQ(status.getMsg(), "Unable to start provider");
        EXPECT_EQ(log.count("Unable to start provider", "VRKTest"),
                  2u);  // the decorator's error, the logged failure
        bool loggedAsError = false;
        for (const LogLine& line : log.lines())
            if (line.text == "Unable to start provider") loggedAsError = line.level == Logger::Level::Error;
        EXPECT_TRUE(loggedAsError);
        EXPECT_EQ(chain.provider->unloadOK(chain.ctx), CmpiProvider::DO_NOT_UNLOAD_NOW);
    }
    flakyCalls = 0;
    Chain chain(makeFlaky);
    InstanceSink s;
    EXPECT_EQ(statusOf([&] {
                  chain.instances().enumInstances(chain.ctx, fixturePath(NS, "VRK_Other", "x"), nullptr, s);
              }).getRC(),
              100);
    chain.instances().enumInstances(chain.ctx, fixturePath(NS, "VRK_Other", "x"), nullptr, s);
    EXPECT_EQ(s.items.size(), 1u);
    EXPECT_EQ(flakyCalls, 2);
}

TEST(ProviderChain, AFaceTheProviderLacksFailsWithCode100) {
    Chain chain(makeFixture);
    PathSink s;
    CmpiCpp::CmpiStatus status = statusOf([&] {
        VRK::asAssociationProvider(chain.provider.get())
            .associatorNames(chain.ctx, fixturePath(NS, "VRK_A", "a"), "", "", "", "", s);
    });
    EXPECT_EQ(status.getRC(), 100);
    EXPECT_EQ(status.getMsg(), "Not an association provider");
    status = statusOf([&] { VRK::asIndicationProvider(chain.provider.get()).enableIndications(chain.ctx); });
    EXPECT_EQ(status.getRC(), 100);
    FixtureProvider bare(chain.tb.broker());
    EXPECT_EQ(statusOf([&] { VRK::asIndicationProvider(&bare); }).getMsg(), "Not an indication provider");
    EXPECT_EQ(statusOf([&] { VRK::asMethodProvider(nullptr); }).getMsg(), "Not a method provider");
}

TEST(ProviderChain, LoggedProviderPassesFactoryFailuresOnAndHidesPasswords) {
    LogCapture log;
    TestBroker tb;
    Logger logger("VRKTest");
    CmpiCpp::CmpiStatus status = statusOf([&] { VRK::LoggedProvider p(tb.broker(), logger, makeThrowing); });
    EXPECT_EQ(status.getRC(), CMPI_RC_ERR_FAILED);
    EXPECT_TRUE(log.contains("provider cxtor exception: "));

    VRK::LoggedProvider provider(tb.broker(), logger, makeFixture);
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(tb.broker());
    in.setArg("URI", "http://admin:s3cret@depot.example/pkg.bin");
    in.setArg("Password", "hunter2");
    struct Sink : CmpiCpp::CmpiMethodResult {
        void deliver(unsigned int) override {}
    } sink;
    provider.invokeMethod(CmpiCpp::CmpiContext(), fixturePath(NS, "VRK_Inst", "i"), "InstallFromURI", in,
                          sink);
    for (const LogLine& line : log.lines()) {
        EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(log.contains("http://admin:***@depot.example/pkg.bin"));
}

TEST(ProviderChain, PerfmonTimesEveryCallAlsoWhenItFails) {
    struct StepClock : VRK::sys::Clock {
        unsigned long long us = 0;
        std::time_t now() override { return 0; }
        unsigned long long nowMicroseconds() override { return us += 1250000; }  // each reading 1.25 s later
        void sleepFor(std::chrono::milliseconds) override {}
    } clock;
    VRK::sys::setClock(&clock);
    {
        LogCapture log;
        TestBroker tb;
        Logger logger("VRKTest");
        VRK::PerfmonDecorator perfmon(tb.broker(), logger, makeFixture);
        EXPECT_TRUE(log.contains("provider cxtor completed in 1.25s", "VRKTest:perfmon"));
        InstanceSink s;
        perfmon.enumInstances(CmpiCpp::CmpiContext(), fixturePath(NS, "VRK_A", "x"), nullptr, s);
        EXPECT_TRUE(log.contains("enumInstances completed in 1.25s", "VRKTest:perfmon"));
        PathSink p;
        EXPECT_EQ(statusOf([&] {
                      perfmon.referenceNames(CmpiCpp::CmpiContext(), fixturePath(NS, "VRK_A", "x"), "", "",
                                             p);
                  }).getRC(),
                  100);
        EXPECT_TRUE(log.contains("referenceNames completed in 1.25s"));
    }
    VRK::sys::setClock(nullptr);
}

TEST(UriRedaction, Cases) {
    const struct {
        const char* in;
        const char* out;
        const char* published;  // the URI alone without its password
    } cases[] = {
        {"http://u:pw@h/p.bin", "http://u:***@h/p.bin", "http://u@h/p.bin"},
        {"ftp://user@host/x", "ftp://user@host/x", "ftp://user@host/x"},
        {"https://h:8080/a@b", "https://h:8080/a@b", "https://h:8080/a@b"},
        {"https://h:8080/a:b@c?d=e@f", "https://h:8080/a:b@c?d=e@f", "https://h:8080/a:b@c?d=e@f"},
        {"https://h/x#frag@ment", "https://h/x#frag@ment", "https://h/x#frag@ment"},
        // Passwords holding "/", "#", "@" or ":" (not valid URI syntax, but typed so).
        {"https://bob:pa/ss@depot.example/f", "https://bob:***@depot.example/f",
         "https://bob@depot.example/f"},
        {"https://bob:pa#ss@depot.example/f", "https://bob:***@depot.example/f",
         "https://bob@depot.example/f"},
        {"https://bob:p@ss@depot.example/f", "https://bob:***@depot.example/f",
         "https://bob@depot.example/f"},
        {"https://bob:p@ss/w#rd@depot.example/f", "https://bob:***@depot.example/f",
         "https://bob@depot.example/f"},
        {"sftp://a:b:c@d", "sftp://a:***@d", "sftp://a@d"},
        {"HTTP://U:%70w@H", "HTTP://U:***@H", "HTTP://U@H"},
        {"http://:pw@h/", "http://:***@h/", "http://@h/"},
        {"http://u:@h/", "http://u:***@h/", "http://u@h/"},
        {"no uri here", "no uri here", "no uri here"},
        {"://x:y@z", "://x:***@z", "://x@z"},
        // Inside longer texts: lists, quotes, several URIs.
        {"{URI=http://a:b@c,Other=x}", "{URI=http://a:***@c,Other=x}", nullptr},
        {"x http://a:b:c@d y https://e:f@g", "x http://a:***@d y https://e:***@g", nullptr},
        {"A=http://a:b@c,B=http://d@e", "A=http://a:***@c,B=http://d@e", nullptr},
        {"Name=\"ftp://u:p@h\"", "Name=\"ftp://u:***@h\"", nullptr},
        // Secret values in a query, and anywhere in a text: a name that says
        // secret hides its value up to a blank, quote, brace, "&" or ";".
        {"http://h/p.bin?password=s3cret&build=7", "http://h/p.bin?password=***&build=7",
         "http://h/p.bin?password=***&build=7"},
        {"https://u:pw@h/p?build=7&Token=a,b#c", "https://u:***@h/p?build=7&Token=***",
         "https://u@h/p?build=7&Token=***"},
        {"http://h/p?x-auth-key=k&Author=me&pin=", "http://h/p?x-auth-key=***&Author=me&pin=",
         "http://h/p?x-auth-key=***&Author=me&pin="},
        {"-u passwd=s3cret -v", "-u passwd=*** -v", nullptr},
        {"{Values=user=bob password=x;Pin=1234}", "{Values=user=bob password=***;Pin=***}", nullptr},
        {"secret==x=y \"token='q'\"", "secret=*** \"token='q'\"", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VRK::redactUriPasswords(c.in), c.out) << c.in;
        if (c.published) {
            EXPECT_EQ(VRK::withoutUriPassword(c.in), c.published) << c.in;
        }
    }
}

TEST(SecretArguments, NamesThatSaySecretAreMaskedWhateverTheirCase) {
    for (const char* name :
         {"Password",   "NEWPASSWD",     "passPhrase", "ClientSecret",  "AuthToken",     "Credentials",
          "PrivateKey", "key",           "SshKeyFile", "Pin",           "PIN",           "UserPin",
          "pin_code",   "Pin2",          "Community",  "SnmpCommunity", "readcommunity", "Auth",
          "SNMPAuth",   "auth_protocol", "OAuth",      "AuthPhrase"})
        EXPECT_TRUE(VRK::namesASecret(name)) << name;
    for (const char* name : {"URI", "ClassName", "Status", "PassCount", "Tokamak", "", "Shipping", "Spindle",
                             "PinnedCount", "Author", "Authority", "Mapping"})
        EXPECT_FALSE(VRK::namesASecret(name)) << name;

    TestBroker tb;
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(tb.broker());
    in.setArg("ApiToken", "t0ken-value");
    in.setArg("SigningKey", "k3y-value");
    in.setArg("Target", "https://ops:p/w#d@depot.example/x");
    in.setArg("Count", 3u);
    in.setArg("Pin", "4711");
    in.setArg("Community", "c0mmunity-value");
    in.setArg("Auth", "4uth-value");
    in.setArg("Note", "fetched from ftp://ops:n0te-pw@depot.example/fw.bin before the reboot");
    in.setArg("Options", "mode=fast password=0pti0n-pw");
    in.setArg("Source", "http://depot.example/fw.bin?token=qu3ry-t0ken");
    const std::string text = VRK::argumentText(in);
    for (const char* secret :
         {"t0ken", "k3y", "p/w#d", "4711", "c0mmunity", "4uth", "n0te-pw", "0pti0n-pw", "qu3ry-t0ken"})
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
    EXPECT_NE(text.find("ApiToken=***"), std::string::npos) << text;
    EXPECT_NE(text.find("Target=https://ops:***@depot.example/x"), std::string::npos) << text;
    EXPECT_NE(text.find("Count=3"), std::string::npos) << text;
}
