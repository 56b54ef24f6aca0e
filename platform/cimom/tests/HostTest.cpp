#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "HostFixture.h"

using namespace vrkcimom;

namespace {

std::vector<std::string> callArgs(const std::string& function) {
    std::vector<std::string> out;
    for (const auto& c : vrksim::calls(function)) out.push_back(c.args);
    return out;
}

Args args(const CMPIBroker* b, const std::vector<std::pair<std::string, std::string>>& list) {
    Args a(VRK::cmpi::newArgs());
    for (const auto& [name, text] : list) addArg(a.get(), name, Value::fromText(b, text));
    return a;
}

}  // namespace

TEST_F(HostFixture, DeepEnumerationAsksEachRegisteredClassWithItsOwnPath) {
    auto all = host->enumerateInstances(path("root/qzx:VRKTest_Element").get());
    EXPECT_EQ(
        texts(all),
        (std::vector<std::string>{
            element(0), element(1), element(2),
            "root/qzx:VRKTest_SpecialElement.CreationClassName=\"VRKTest_SpecialElement\",Name=\"s0\""}));
    auto calls = host->recorder().byOp("enumerateInstances");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, "root/qzx:VRKTest_Element");
    EXPECT_EQ(calls[1].target, "root/qzx:VRKTest_SpecialElement");
    EXPECT_EQ(calls[1].path, "root/qzx:VRKTest_SpecialElement");
    EXPECT_EQ(calls[1].count, 1u);
    EXPECT_EQ(calls[0].kind, "request");

    EXPECT_EQ(texts(host->enumerateInstanceNames(path("root/qzx:VRKTest_Element").get())).size(), 4u);
    // Straight to the provider, the path is not rewritten: the plug-in
    // answers the base class with its own instances only.
    EXPECT_EQ(host->enumerateAt("VRKTest", path("root/qzx:VRKTest_Element").get()).size(), 3u);
    EXPECT_EQ(rcOf([&] { host->enumerateAt("Nobody", path("root/qzx:VRKTest_Element").get()); }),
              CMPI_RC_ERR_NOT_FOUND);
    // The subclass alone gets only its own instance.
    EXPECT_EQ(host->enumerateInstances(path("root/qzx:VRKTest_SpecialElement").get()).size(), 1u);
}

TEST_F(HostFixture, GetModifyAndInvokeReachTheProvider) {
    Instance e1 = host->getInstance(path(element(1)).get());
    CMPIData number = property(e1, "Number");
    EXPECT_EQ(number.type, CMPI_uint32);
    EXPECT_EQ(number.value.uint32, 1u);
    // An array element the provider never set stays null.
    EXPECT_EQ(dataToMof(property(e1, "Values")), "{1, NULL, 7}");

    Instance change(VRK::cmpi::newInstance(path(element(1)).get()));
    setProperty(change.get(), "Number", Value::fromText(host->broker(), "uint32:42"));
    host->modifyInstance(change.get(), RequestOptions{"", std::vector<std::string>{"Number"}});
    EXPECT_EQ(property(host->getInstance(path(element(1)).get()), "Number").value.uint32, 42u);
    auto modify = host->recorder().byOp("modifyInstance");
    ASSERT_EQ(modify.size(), 1u);
    EXPECT_EQ(modify[0].detail["properties"], nlohmann::json::array({"Number"}));

    Args in = args(host->broker(), {{"Text", "hello"}});
    MethodResult r = host->invokeMethod(path(element(0)).get(), "Echo", in.get());
    ASSERT_TRUE(r.returnValue);
    EXPECT_EQ(r.returnValue->get().type, CMPI_uint32);
    EXPECT_EQ(r.returnValue->get().value.uint32, 0u);
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData text = r.out->ft->getArg(r.out.get(), "Text", &st);
    EXPECT_EQ(str(text.value.string), "hello");
}

TEST_F(HostFixture, TheRecordOfAMethodCallShowsNoSecret) {
    Args in = args(host->broker(), {{"Text", "mirror https://ops:t3xt-pw@depot.example/fw.bin, then reboot"},
                                    {"Pin", "4711"},
                                    {"Community", "c0mmunity"},
                                    {"Options", "-v password=0pt-pw"},
                                    {"Count", "uint32:3"}});
    Value list = Value::fromTexts(
        host->broker(), CMPI_string,
        {std::string("http://a:l1st-pw@b/?token=qu3ry-t0ken"), std::nullopt, std::string("plain")}, true);
    addArg(in.get(), "Sources", list);
    host->invokeMethod(path(element(0)).get(), "Echo", in.get());
    auto calls = host->recorder().byOp("invokeMethod");
    ASSERT_EQ(calls.size(), 1u);
    const std::string recorded = calls[0].detail.dump();
    for (const char* secret : {"t3xt-pw", "4711", "c0mmunity", "l1st-pw", "0pt-pw", "qu3ry-t0ken"})
        EXPECT_EQ(recorded.find(secret), std::string::npos) << recorded;
    const nlohmann::json& a = calls[0].detail["in"];
    EXPECT_EQ(a["Text"]["value"], "mirror https://ops:***@depot.example/fw.bin, then reboot");
    EXPECT_EQ(a["Pin"], nlohmann::json({{"type", "string"}, {"value", "***"}}));
    EXPECT_EQ(a["Count"]["value"], 3);
    EXPECT_EQ(a["Options"]["value"], "-v password=***");
    EXPECT_EQ(a["Sources"]["value"], nlohmann::json::array({"http://a:***@b/?token=***", nullptr, "plain"}));
}

TEST_F(HostFixture, FailuresCarryTheirCodes) {
    struct Case {
        const char* what;
        std::function<void()> call;
        CMPIrc rc;
    } cases[] = {
        {"unknown namespace", [&] { host->enumerateInstances(path("root/nowhere:VRKTest_Element").get()); },
         CMPI_RC_ERR_INVALID_NAMESPACE},
        {"unknown class", [&] { host->enumerateInstances(path("root/qzx:VRKTest_Nothing").get()); },
         CMPI_RC_ERR_INVALID_CLASS},
        {"get of an unknown class",
         [&] { host->getInstance(path("root/qzx:VRKTest_Nothing.Name=\"x\"").get()); },
         CMPI_RC_ERR_INVALID_CLASS},
        {"missing instance", [&] { host->getInstance(path(element(9)).get()); }, CMPI_RC_ERR_NOT_FOUND},
        {"method on a class without methods",
         [&] { host->invokeMethod(path(kContainer).get(), "Echo", nullptr); }, CMPI_RC_ERR_NOT_SUPPORTED},
        {"provider's own failure", [&] { host->invokeMethod(path(element(0)).get(), "Fail", nullptr); },
         CMPI_RC_ERR_FAILED},
        {"unknown method", [&] { host->invokeMethod(path(element(0)).get(), "Nope", nullptr); },
         CMPI_RC_ERR_METHOD_NOT_FOUND},
        {"provider refuses deletion", [&] { host->deleteInstance(path(element(0)).get()); },
         CMPI_RC_ERR_NOT_SUPPORTED},
    };
    for (const Case& c : cases) EXPECT_EQ(rcOf(c.call), c.rc) << c.what;
    try {
        host->invokeMethod(path(element(0)).get(), "Fail", nullptr);
    } catch (const HostError& e) {
        EXPECT_EQ(e.message(), "the test method failed");
        EXPECT_STREQ(e.what(), "CMPI error 1 (CMPI_RC_ERR_FAILED): the test method failed");
    }
    // A class removed from the schema ("a missing class") is unknown.
    host->removeClass("root/qzx", "VRKTest_SpecialElement");
    EXPECT_EQ(host->enumerateInstances(path("root/qzx:VRKTest_Element").get()).size(), 3u);
}

TEST_F(HostFixture, AssociationFiltersReachTheProviderAsGiven) {
    struct Case {
        AssocFilter filter;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {kContainer, element(0), element(2)}},
        {{std::string("CIM_Dependency"), {}, {}, {}}, {element(0), element(2)}},
        {{std::string("CIM_Component"), {}, {}, {}}, {kContainer}},
        {{{}, std::string("VRKTest_Container"), {}, {}}, {kContainer}},
        {{{}, {}, std::string("Antecedent"), {}}, {element(2)}},
        {{{}, {}, {}, std::string("Antecedent")}, {element(0)}},
        {{std::string("CIM_ManagedElement"), {}, {}, {}}, {}},
    };
    Path e1 = path(element(1));
    for (const Case& c : cases) {
        auto names = texts(host->associatorNames(e1.get(), c.filter));
        std::sort(names.begin(), names.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        auto full = texts(host->associators(e1.get(), c.filter));
        std::sort(full.begin(), full.end());
        EXPECT_EQ(full, expected);
    }
    // Nothing the caller did not give reaches the provider.
    auto calls = host->recorder().byOp("associatorNames");
    EXPECT_TRUE(calls[0].detail.is_null());
    EXPECT_EQ(calls[4].detail["role"], "Antecedent");

    EXPECT_EQ(host->references(e1.get()).size(), 3u);
    EXPECT_EQ(host->referenceNames(e1.get(), AssocFilter{{}, std::string("VRKTest_Contains"), {}, {}}).size(),
              1u);
    auto dependent = texts(host->referenceNames(e1.get(), AssocFilter{{}, {}, std::string("Dependent"), {}}));
    ASSERT_EQ(dependent.size(), 1u);
    EXPECT_NE(dependent[0].find("Name=\\\"e0\\\""), std::string::npos) << dependent[0];
}

TEST_F(HostFixture, UpcallsRunReentrantlyInTheCallersContext) {
    // The far ends of associators come back through the broker's getInstance.
    host->associators(path(element(1)).get());
    auto gets = host->recorder().records([](const Record& r) { return r.op == "getInstance"; });
    ASSERT_EQ(gets.size(), 3u);
    auto outer = host->recorder().byOp("associators");
    for (const Record& g : gets) {
        EXPECT_EQ(g.kind, "upcall");
        EXPECT_EQ(g.depth, 2);
        EXPECT_EQ(g.parent, outer[0].seq);
        EXPECT_EQ(g.caller, "libVRKTestProvider.so:VRKTest");
    }
    // A method that enumerates its own plug-in's class.
    MethodResult r = host->invokeMethod(path(element(0)).get(), "CountContainers", nullptr);
    EXPECT_EQ(r.returnValue->get().value.uint32, 1u);
    // The principal of the request reaches the provider in its context.
    MethodResult p =
        host->invokeMethod(path(element(0)).get(), "Principal", nullptr, RequestOptions{"alice", {}});
    CMPIStatus st{CMPI_RC_OK, nullptr};
    EXPECT_EQ(str(p.out->ft->getArg(p.out.get(), "Principal", &st).value.string), "alice");
    MethodResult d = host->invokeMethod(path(element(0)).get(), "Principal", nullptr);
    EXPECT_EQ(str(d.out->ft->getArg(d.out.get(), "Principal", &st).value.string), "root");
}

TEST_F(HostFixture, ThreadAttachedFromAProviderMakesUpcalls) {
    MethodResult r = host->invokeMethod(path(element(0)).get(), "StartThread", nullptr);
    EXPECT_EQ(r.returnValue->get().value.uint32, 1u);
    EXPECT_EQ(host->recorder().byOp("prepareAttachThread").size(), 1u);
    auto attach = host->recorder().byOp("attachThread");
    ASSERT_EQ(attach.size(), 1u);
    EXPECT_EQ(attach[0].caller, "libVRKTestProvider.so:VRKTest");
    EXPECT_EQ(callArgs("testplugin.thread"), (std::vector<std::string>{"found 1"}));
    auto delivered = host->indications();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].caller, "libVRKTestProvider.so:VRKTest");
    // The thread's up-calls carry the prepared context.
    auto prepared = host->recorder().byOp("prepareAttachThread");
    auto sends = host->recorder().byOp("deliverIndication");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].context, prepared[0].seq);
    EXPECT_NE(delivered[0].thread, threadName());

    vrksim::setFault("host.attachThread", vrksim::Fault{});
    EXPECT_EQ(rcOf([&] { host->invokeMethod(path(element(0)).get(), "StartThread", nullptr); }),
              CMPI_RC_ERR_FAILED);
    vrksim::clearFaults();
    vrksim::setFault("host.prepareAttachThread", vrksim::Fault{});
    EXPECT_EQ(rcOf([&] { host->invokeMethod(path(element(0)).get(), "StartThread", nullptr); }),
              CMPI_RC_ERR_FAILED);
}

TEST_F(HostFixture, UpcallsFromThreadsThatNeverAttachedAreRecordedOrRefused) {
    EXPECT_EQ(
        host->invokeMethod(path(element(0)).get(), "Unattached", nullptr).returnValue->get().value.uint32,
        1u);
    auto unattached = host->recorder().byOp("unattached");
    ASSERT_EQ(unattached.size(), 1u);
    EXPECT_EQ(unattached[0].target, "root/qzx:VRKTest_Container");
    // Up-calls inside a host call or from an attached thread are not.
    host->invokeMethod(path(element(0)).get(), "StartThread", nullptr);
    host->invokeMethod(path(element(0)).get(), "CountContainers", nullptr);
    EXPECT_EQ(host->recorder().byOp("unattached").size(), 1u);

    HostConfig strict = testConfig();
    strict.strictThreads = true;
    start(strict);
    EXPECT_EQ(rcOf([&] { host->invokeMethod(path(element(0)).get(), "Unattached", nullptr); }),
              CMPI_RC_ERR_FAILED);
    EXPECT_EQ(
        host->invokeMethod(path(element(0)).get(), "StartThread", nullptr).returnValue->get().value.uint32,
        1u);
}

TEST_F(HostFixture, DeliveredIndicationsAreRecordedAsDeepCopies) {
    MethodResult r = host->invokeMethod(path(element(0)).get(), "Send", nullptr);
    EXPECT_EQ(r.returnValue->get().value.uint32, 0u);
    ASSERT_TRUE(host->waitForIndications(1, std::chrono::milliseconds(100)));
    auto got = host->indications();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ns, "root/qzx");
    EXPECT_EQ(got[0].cls, "VRKTest_Indication");
    EXPECT_EQ(got[0].depth, 1);  // sent from inside the method call
    // ... and in that call's context.
    EXPECT_EQ(host->recorder().byOp("deliverIndication")[0].context,
              host->recorder().byOp("invokeMethod")[0].seq);
    EXPECT_EQ(dataToMof(property(got[0].instance, "IndicationOIDs")), "{\"1.3.6.1\", NULL}");
    EXPECT_TRUE(got[0].subscriptions.empty());

    // A failing delivery reaches the sender.
    vrksim::Fault f;
    f.rc = CMPI_RC_ERR_FAILED;
    vrksim::setFault("host.deliverIndication", f);
    MethodResult failed = host->invokeMethod(path(element(0)).get(), "Send", nullptr);
    EXPECT_EQ(failed.returnValue->get().value.uint32, 1u);
    EXPECT_EQ(host->indications().size(), 1u);
}

namespace {

const char* kFilter =
    "root/interop:CIM_IndicationFilter.SystemCreationClassName=\"CIM_ComputerSystem\",SystemName=\"localhost\",CreationClassName=\"CIM_IndicationFilter\",Name=\"vrk\"";
const char* kHandler =
    "root/interop:CIM_IndicationHandlerCIMXML.SystemCreationClassName=\"CIM_ComputerSystem\",SystemName=\"localhost\",CreationClassName=\"CIM_IndicationHandlerCIMXML\",Name=\"vrk\"";

}  // namespace

TEST_F(HostFixture, SubscriptionsInTheRepositoryEnableTheSelectedProviders) {
    const CMPIBroker* b = host->broker();
    Instance filter(VRK::cmpi::newInstance(path(kFilter).get()));
    setProperty(filter.get(), "Name", Value::fromText(b, "vrk"));
    setProperty(filter.get(), "Query", Value::fromText(b, "SELECT * FROM CIM_ProcessIndication"));
    setProperty(filter.get(), "QueryLanguage", Value::fromText(b, "WQL"));
    setProperty(filter.get(), "SourceNamespace", Value::fromText(b, "root/qzx"));
    host->createInstance(filter.get());
    Instance handler(VRK::cmpi::newInstance(path(kHandler).get()));
    setProperty(handler.get(), "Destination", Value::fromText(b, "string:http://127.0.0.1:9/"));
    host->createInstance(handler.get());

    PathSpec subSpec;
    subSpec.ns = "root/interop";
    subSpec.cls = "CIM_IndicationSubscription";
    KeySpec fk{"Filter", KeySpec::Kind::Reference, "", std::make_shared<PathSpec>(parsePath(kFilter))};
    KeySpec hk{"Handler", KeySpec::Kind::Reference, "", std::make_shared<PathSpec>(parsePath(kHandler))};
    subSpec.keys = {fk, hk};
    Path subPath = makePath(b, subSpec);
    Instance sub(VRK::cmpi::newInstance(subPath.get()));
    setProperty(sub.get(), "Filter", Value::fromText(b, std::string("ref:") + kFilter));
    setProperty(sub.get(), "Handler", Value::fromText(b, std::string("ref:") + kHandler));
    host->createInstance(sub.get());

    EXPECT_EQ(
        callArgs("testplugin.indication"),
        (std::vector<std::string>{"authorizeFilter CIM_ProcessIndication", "mustPoll CIM_ProcessIndication",
                                  "activateFilter CIM_ProcessIndication first", "enableIndications"}));
    // The same objects again: refused, nothing stored twice.
    EXPECT_EQ(rcOf([&] { host->createInstance(filter.get()); }), CMPI_RC_ERR_ALREADY_EXISTS);
    EXPECT_EQ(rcOf([&] { host->createInstance(sub.get()); }), CMPI_RC_ERR_ALREADY_EXISTS);
    EXPECT_EQ(host->repositoryContents().size(), 3u);
    // Handlers are found through their base class; the keys compare as a set.
    EXPECT_EQ(host->enumerateInstances(path("root/interop:CIM_IndicationHandler").get()).size(), 1u);
    EXPECT_NO_THROW(host->getInstance(
        path(
            "root/interop:CIM_IndicationFilter.Name=\"vrk\",CreationClassName=\"CIM_IndicationFilter\",SystemName=\"localhost\",SystemCreationClassName=\"CIM_ComputerSystem\"")
            .get()));

    host->invokeMethod(path(element(0)).get(), "Send", nullptr);
    auto got = host->indications();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].subscriptions.size(), 1u);
    EXPECT_NE(got[0].subscriptions[0].find("CIM_IndicationHandlerCIMXML"), std::string::npos);

    vrksim::clearCalls();
    host->deleteInstance(subPath.get());
    EXPECT_EQ(
        callArgs("testplugin.indication"),
        (std::vector<std::string>{"deActivateFilter CIM_ProcessIndication last", "disableIndications"}));
    EXPECT_EQ(rcOf([&] { host->deleteInstance(subPath.get()); }), CMPI_RC_ERR_NOT_FOUND);

    // Repository faults per operation and class.
    vrksim::Fault f;
    f.rc = CMPI_RC_ERR_FAILED;
    vrksim::setFault("host.repository.delete[CIM_IndicationFilter]", f);
    EXPECT_EQ(rcOf([&] { host->deleteInstance(path(kFilter).get()); }), CMPI_RC_ERR_FAILED);
    EXPECT_NO_THROW(host->deleteInstance(path(kHandler).get()));
}

TEST_F(HostFixture, ShutdownCleansEveryFaceOnceAndUnloads) {
    host->loadAll();
    auto entries = host->recorder().byOp("_Generic_Create_IndicationMI");
    ASSERT_EQ(entries.size(), 1u) << host->recorder().dump().dump(1);
    EXPECT_EQ(entries[0].detail["result"], "table");
    host->shutdown();
    host->shutdown();
    EXPECT_EQ(callArgs("testplugin.cleanup"),
              (std::vector<std::string>{"indication terminating", "method terminating",
                                        "association terminating", "instance terminating"}));
    EXPECT_EQ(host->recorder().byOp("dlclose").size(), 1u);
}

// A program that ends with its host (cimhost) may leave a plug-in's library
// loaded: only when every face's clean-up answered OK and no thread beyond
// those before the plug-ins is left.  Each case runs in a child process,
// which says whether the test plug-in is still loaded after the shutdown
// and then exits through every static destructor, the plug-in's too.
TEST_F(HostFixture, AtTheEndOfAProgramALibraryStaysOnlyAfterAnAgreedCleanUpWithNoThreadLeft) {
    const std::string library = std::string(VRK_BUILD_DIR) + "/lib/libVRKTestProvider.so";
    struct Case {
        const char* what;
        bool programEnds;   // the program asked to keep the libraries
        int cleanupAnswer;  // what each face's clean-up answers
        bool threadLeft;    // a thread of the program still runs
        const char* expected;
    };
    const Case cases[] = {
        {"agreed clean-up at the program's end", true, CMPI_RC_OK, false, "kept"},
        {"a host in a test", false, CMPI_RC_OK, false, "unloaded"},
        {"a clean-up that cannot end yet", true, CMPI_RC_DO_NOT_UNLOAD, false, "unloaded"},
        {"a failed clean-up", true, CMPI_RC_ERR_FAILED, false, "unloaded"},
        {"a thread left", true, CMPI_RC_OK, true, "unloaded"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                if (c.programEnds) Host::keepLibrariesAtExit(Host::processThreads());
                std::mutex mutex;
                std::condition_variable released;
                bool release = false;
                std::thread left;
                if (c.threadLeft)
                    left = std::thread([&] {
                        std::unique_lock<std::mutex> lock(mutex);
                        released.wait(lock, [&] { return release; });
                    });
                if (c.cleanupAnswer != CMPI_RC_OK) {
                    vrksim::Fault f;
                    f.rc = c.cleanupAnswer;
                    vrksim::setFault("testplugin.cleanup", f);
                }
                host->loadAll();
                host->enumerateInstances(path("root/qzx:VRKTest_Container").get());
                host->shutdown();
                void* still = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
                if (still) ::dlclose(still);
                if (left.joinable()) {
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        release = true;
                    }
                    released.notify_all();
                    left.join();
                }
                std::fprintf(stderr, "%s\n", still ? "kept" : "unloaded");
                host.reset();
                server_.reset();
                std::exit(0);
            },
            testing::ExitedWithCode(0), std::string("(^|\n)") + c.expected + "\n")
            << c.what;
    }
}

// The recorder is a ring of the latest records; with no room it keeps
// nothing and the requests still work.
TEST_F(HostFixture, TheRecorderKeepsTheLatestRecordsOnly) {
    HostConfig c = testConfig();
    c.recordLimit = 3;
    start(c);
    Path element = path("root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e1\"");
    for (int i = 0; i < 5; ++i) host->getInstance(element.get());
    auto kept = host->recorder().records();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.back().op, "getInstance");
    EXPECT_EQ(kept.back().rc, 0);
    EXPECT_EQ(kept[0].seq + 2, kept[2].seq);
    EXPECT_GT(host->recorder().dropped(), 0u);

    c.recordLimit = 0;
    start(c);
    EXPECT_EQ(host->enumerateInstances(path("root/qzx:VRKTest_Element").get()).size(), 4u);
    EXPECT_TRUE(host->recorder().records().empty());
}

TEST_F(HostFixture, IdleUnloadAndReloadAskTheFacesAfresh) {
    host->enumerateInstances(path("root/qzx:VRKTest_Container").get());
    EXPECT_TRUE(host->unloadProvider("VRKTest"));
    EXPECT_EQ(callArgs("testplugin.cleanup"), (std::vector<std::string>{"instance idle"}));
    host->enumerateInstances(path("root/qzx:VRKTest_Container").get());
    EXPECT_EQ(host->recorder().byOp("_Generic_Create_InstanceMI").size(), 2u);
    EXPECT_EQ(host->recorder().byOp("dlopen").size(), 2u);
}

TEST_F(HostFixture, AProviderNameThePlugInDoesNotKnowGivesNoFace) {
    // The test plug-in registered a second time under a foreign provider name.
    std::string dir = server_->root() + "/registrations";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/other.reg")
        << "root/qzx VRKTest_Other " << VRK_BUILD_DIR << "/lib/libVRKTestProvider.so Other I,M\n";
    std::ofstream(dir + "/other.schema") << "root/qzx VRKTest_Other -\n";
    HostConfig c = testConfig();
    c.registrationDirs.push_back(dir);
    start(c);
    EXPECT_EQ(rcOf([&] { host->enumerateInstances(path("root/qzx:VRKTest_Other").get()); }),
              CMPI_RC_ERR_NOT_SUPPORTED);
    auto entry = host->recorder().byOp("_Generic_Create_InstanceMI");
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(entry[0].plugin, std::string(VRK_BUILD_DIR) + "/lib/libVRKTestProvider.so:Other");
    EXPECT_EQ(entry[0].detail["result"], "null");
    // The plug-in's own name still works beside it.
    EXPECT_EQ(host->enumerateInstances(path("root/qzx:VRKTest_Container").get()).size(), 1u);
}

// A start that the registrations and the schema both refuse reports the
// registrations' error; with them mended, the schema's, naming its line.
TEST_F(HostFixture, AStartReportsTheRegistrationsErrorsBeforeTheSchemas) {
    host.reset();
    const std::string dir = server_->root() + "/registrations";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/bad.reg") << "root/qzx VRKTest_Bad lib.so\n";
    std::ofstream(dir + "/bad.schema") << "root/qzx VRKTest_Bad -\nroot/qzx VRKTest_Bad\n";
    HostConfig c = testConfig();
    c.registrationDirs.push_back(dir);
    auto refusal = [&] {
        try {
            Host refused(c);
        } catch (const ConfigError& e) {
            return std::string(e.what());
        }
        return std::string("(started)");
    };
    EXPECT_EQ(refusal(), dir + "/bad.reg:1: expected \"namespace class library provider faces\"");
    std::ofstream(dir + "/bad.reg") << "root/qzx VRKTest_Bad host Canned I\n";
    EXPECT_EQ(
        refusal(),
        dir +
            "/bad.schema:2: expected \"namespace class superclass\" or \"namespace class key|property|method|qualifier ...\"");
    std::ofstream(dir + "/bad.schema") << "root/qzx VRKTest_Bad -\n";
    start(c);
    EXPECT_TRUE(host->classIsA("root/qzx", "VRKTest_Bad", "VRKTest_Bad"));
}

TEST_F(HostFixture, AFaceTheHostDoesNotGetAnswersNotSupported) {
    vrksim::setFault("host.provider.face[VRKTest]", vrksim::Fault{});
    EXPECT_EQ(rcOf([&] { host->getInstance(path(element(0)).get()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    auto entry = host->recorder().byOp("_Generic_Create_InstanceMI");
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(entry[0].detail["result"], "null");
}

TEST_F(HostFixture, UpcallFaultsFailOrCutTheUpcall) {
    vrksim::Fault notFound;
    notFound.rc = CMPI_RC_ERR_NOT_FOUND;
    vrksim::setFault("host.upcall.getInstance[root/qzx:VRKTest_Container]", notFound);
    EXPECT_EQ(rcOf([&] { host->associators(path(element(1)).get()); }), CMPI_RC_ERR_NOT_FOUND);
    vrksim::clearFaults();

    // "after n": the enumeration delivers n objects, then ends with the status.
    vrksim::Fault after;
    after.rc = CMPI_RC_ERR_FAILED;
    after.data = {{"after", 2}, {"message", "cut"}};
    vrksim::setFault("host.upcall.enumerate[root/qzx:VRKTest_Element]", after);
    VRK::cmpi::Arena arena;
    VRK::cmpi::ArenaScope scope(arena);
    const CMPIBroker* b = host->broker();
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIEnumeration* en =
        b->bft->enumerateInstances(b, nullptr, path("root/qzx:VRKTest_Element").get(), nullptr, &st);
    ASSERT_NE(en, nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_OK);
    int n = 0;
    while (en->ft->hasNext(en, &st)) {
        en->ft->getNext(en, nullptr);
        ++n;
    }
    EXPECT_EQ(n, 2);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_FAILED);
    EXPECT_EQ(VRK::cmpi::statusMessage(st), "cut");
}

TEST_F(HostFixture, CannedHypervisorClassesComeFromTheServersHostFile) {
    auto ports = host->enumerateInstances(path("root/cimv2:CIM_EthernetPort").get());
    ASSERT_EQ(ports.size(), 6u);  // every interface of sim/nics.json
    CMPIData mtu = property(ports[1], "ActiveMaximumTransmissionUnit");
    EXPECT_EQ(mtu.type, CMPI_uint64);
    EXPECT_EQ(mtu.value.uint64, 9000u);
    auto identities = host->enumerateInstances(path("root/cimv2:VMware_HypervisorSoftwareIdentity").get());
    CMPIData start = property(identities[0], "LastStartTime");
    EXPECT_EQ(dataToMof(start), "\"20261221080000.000000+000\"");

    // A change to the server's file is seen at the next request.
    vrksim::set("host.classes.root/cimv2:CIM_EthernetPort.instances", nlohmann::json::array());
    EXPECT_TRUE(host->enumerateInstances(path("root/cimv2:CIM_EthernetPort").get()).empty());
}

TEST_F(HostFixture, CannedStandInForASuiteClassAnswersItsMethod) {
    // A test that loads no base server registers the computer system as a
    // canned class and gives PostStatus an answer.
    std::string dir = server_->root() + "/registrations";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/standin.reg") << "root/qzx VRK_ComputerSystem host Canned I,M\n";
    std::ofstream(dir + "/standin.schema") << "root/qzx VRK_ComputerSystem -\n";
    vrksim::set("host.classes.root/qzx:VRK_ComputerSystem",
                {{"keys", {"CreationClassName", "Name"}},
                 {"instances", {{{"CreationClassName", "VRK_ComputerSystem"}, {"Name", "vrk-sim-standard"}}}},
                 {"methods", {{"PostStatus", {{"type", "uint32"}, {"value", 0}}}}}});
    HostConfig c = testConfig();
    c.registrationDirs.push_back(dir);
    start(c);
    EXPECT_EQ(host->enumerateInstances(path("root/qzx:VRK_ComputerSystem").get()).size(), 1u);
    Args in = args(host->broker(), {{"ClassName", "VRK_FanCollection"}, {"Status", "uint16:2"}});
    // The status post is a plug-in's up-call; a client's is refused.
    EXPECT_EQ(
        rcOf([&] { host->invokeMethod(path("root/qzx:VRK_ComputerSystem").get(), "PostStatus", in.get()); }),
        CMPI_RC_ERR_ACCESS_DENIED);
    MethodResult r = host->invokeMethodAsPlugin("VRKTest", path("root/qzx:VRK_ComputerSystem").get(),
                                                "PostStatus", in.get());
    EXPECT_EQ(r.returnValue->get().type, CMPI_uint32);
    EXPECT_EQ(r.returnValue->get().value.uint32, 0u);
    auto calls =
        host->recorder().records([](const Record& x) { return x.op == "invokeMethod" && x.rc == 0; });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caller, "libVRKTestProvider.so:VRKTest");
    EXPECT_EQ(calls[0].detail["in"]["Status"], nlohmann::json({{"type", "uint16"}, {"value", 2}}));
    EXPECT_EQ(rcOf([&] { host->invokeMethod(path("root/qzx:VRK_ComputerSystem").get(), "Other", nullptr); }),
              CMPI_RC_ERR_METHOD_NOT_FOUND);
}

TEST_F(HostFixture, CheckPermissionsAnswersFromTheUserTable) {
    Path service =
        path("root/cimv2:VMware_UserAuthorizationService.Name=\"VMware:UserAuthorizationService\"");
    struct Case {
        const char* user;
        unsigned expected;
    } cases[] = {{"root", 5}, {"mallory", 4}};
    for (const Case& c : cases) {
        Args in = args(host->broker(), {{"User", c.user}});
        MethodResult r = host->invokeMethod(service.get(), "CheckPermissions", in.get());
        EXPECT_EQ(r.returnValue->get().type, CMPI_uint16);
        EXPECT_EQ(r.returnValue->get().value.uint16, c.expected) << c.user;
    }
    auto calls = host->recorder().byOp("CheckPermissions");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].detail["User"], "mallory");
    Args in = args(host->broker(), {{"User", "root"}});
    EXPECT_EQ(rcOf([&] {
                  host->invokeMethod(path("root/cimv2:VMware_UserAuthorizationService.Name=\"other\"").get(),
                                     "CheckPermissions", in.get());
              }),
              CMPI_RC_ERR_NOT_FOUND);
    EXPECT_EQ(rcOf([&] { host->invokeMethod(service.get(), "CheckPermissions", nullptr); }),
              CMPI_RC_ERR_INVALID_PARAMETER);
}

TEST_F(HostFixture, RestartEntryIsDeclaredRecordedAndScripted) {
    const CMPIBroker* b = host->broker();
    ASSERT_TRUE(VRK_CMPI_providerRestartDeclared(b));
    CMPIStatus st = b->bft->restartProviders(b, nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_OK);
    host->setRestartAnswer(CMPI_RC_ERR_FAILED, "no restart today");
    st = b->bft->restartProviders(b, nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_FAILED);
    EXPECT_EQ(host->recorder().byOp("restartProviders").size(), 2u);

    // Restart mode: another thread unloads and loads every plug-in.
    host->setRestartAnswer(CMPI_RC_OK);
    host->enumerateInstances(path("root/qzx:VRKTest_Container").get());
    host->setRestartMode(RestartMode::Restart);
    EXPECT_EQ(b->bft->restartProviders(b, nullptr).rc, CMPI_RC_OK);
    host->waitForRestart();
    EXPECT_EQ(host->recorder().byOp("dlclose").size(), 1u);
    EXPECT_EQ(host->recorder().byOp("dlopen").size(), 2u);

    HostConfig undeclared = testConfig();
    undeclared.declareRestart = false;
    start(undeclared);
    EXPECT_FALSE(VRK_CMPI_providerRestartDeclared(host->broker()));
}

// Nothing the host throws reaches a plug-in through a broker function: it
// is answered as a failure status, on the caller's thread and on a hand-off
// worker alike.
TEST_F(HostFixture, BrokerFunctionsAnswerHostFailuresWithAStatus) {
    // A listener that cannot take the indication fails the delivery.
    host->setIndicationListener([](const DeliveredIndication&) { throw std::runtime_error("cannot print"); });
    EXPECT_EQ(host->invokeMethod(path(element(0)).get(), "Send", nullptr).returnValue->get().value.uint32,
              1u);
    EXPECT_EQ(host->failedDeliveries(), 1u);
    auto failed = host->recorder().records(
        [](const Record& r) { return r.message.find("not handed on") != std::string::npos; });
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].rc, CMPI_RC_ERR_FAILED);
    host->setIndicationListener({});
    EXPECT_EQ(host->invokeMethod(path(element(0)).get(), "Send", nullptr).returnValue->get().value.uint32,
              0u);
    EXPECT_EQ(host->failedDeliveries(), 1u);

    // A fault whose data the host cannot read makes the host throw inside
    // the up-call.
    vrksim::Fault unreadable;
    unreadable.rc = CMPI_RC_ERR_FAILED;
    unreadable.data = {{"after", "two"}};
    vrksim::setFault("host.upcall.enumerate[root/qzx:VRKTest_Container]", unreadable);
    for (bool handOff : {false, true}) {
        SCOPED_TRACE(handOff ? "handed off" : "on the caller's thread");
        HostConfig c = testConfig();
        if (handOff) c.handOffLimit = std::chrono::milliseconds(5000);
        start(c);
        EXPECT_EQ(rcOf([&] { host->invokeMethod(path(element(0)).get(), "CountContainers", nullptr); }),
                  CMPI_RC_ERR_FAILED);
        const CMPIBroker* b = host->broker();
        VRK::cmpi::Arena arena;
        VRK::cmpi::ArenaScope scope(arena);
        CMPIStatus st{CMPI_RC_OK, nullptr};
        EXPECT_EQ(
            b->bft->enumerateInstances(b, nullptr, path("root/qzx:VRKTest_Container").get(), nullptr, &st),
            nullptr);
        EXPECT_EQ(st.rc, CMPI_RC_ERR_FAILED);
        EXPECT_NE(VRK::cmpi::statusMessage(st).find("host error in enumerateInstances"), std::string::npos)
            << VRK::cmpi::statusMessage(st);
        // The host still answers what does not meet the fault.
        EXPECT_EQ(host->enumerateInstances(path("root/qzx:VRKTest_Element").get()).size(), 4u);
    }
}

TEST_F(HostFixture, HandOffModeTurnsADeadlockIntoAFailedUpcall) {
    HostConfig c = testConfig();
    c.handOffLimit = std::chrono::milliseconds(1000);
    start(c);
    // Up-calls still work when handed off, nested under their caller.
    EXPECT_EQ(host->invokeMethod(path(element(0)).get(), "CountContainers", nullptr)
                  .returnValue->get()
                  .value.uint32,
              1u);
    EXPECT_EQ(host->associators(path(element(1)).get()).size(), 3u);
    auto nested = host->recorder().byOp("enumerateInstances");
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0].depth, 2);
    EXPECT_EQ(nested[0].caller, "libVRKTestProvider.so:VRKTest");

    // The provider holds its own mutex across an up-call that needs it.
    try {
        host->invokeMethod(path(element(0)).get(), "Deadlock", nullptr);
        ADD_FAILURE() << "the up-call should have failed";
    } catch (const HostError& e) {
        EXPECT_EQ(e.rc(), CMPI_RC_ERR_FAILED);
        EXPECT_EQ(e.message(), "host watchdog");
    }
    auto watchdog = host->recorder().byOp("possible deadlock");
    ASSERT_EQ(watchdog.size(), 1u);
    EXPECT_EQ(watchdog[0].target, "root/qzx:VRKTest_Container");
    ASSERT_EQ(watchdog[0].detail["chain"].size(), 1u);
    EXPECT_EQ(watchdog[0].detail["chain"][0]["target"], "root/qzx:VRKTest_Element.Deadlock");
    // The worker finishes once the mutex is free, and the host shuts down cleanly.
    host.reset();
}

TEST_F(HostFixture, ConcurrentRequestsFromManyThreads) {
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                try {
                    if (host->associators(path(element(1)).get()).size() != 3u) ++failures;
                    if (host->enumerateInstances(path("root/qzx:VRKTest_Element").get()).size() != 4u)
                        ++failures;
                    host->invokeMethod(path(element(t % 3)).get(), "Send", nullptr);
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(host->indications().size(), 160u);
}
