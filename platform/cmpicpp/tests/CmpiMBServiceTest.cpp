// Up-calls through CmpiMBService: results come back as wrapper values, and
// a refused up-call is a thrown CmpiStatus.
#include <Logger.h>
#include <gtest/gtest.h>

#include "CmpiCpp.h"
#include "TestBroker.h"
#include "vrkcmpi/VrkCmpi.h"

using namespace CmpiCpp;

namespace {

class MBService : public ::testing::Test {
protected:
    // What the broker makes for a request (status messages included)
    // belongs to the request, as in the object manager.
    VRK::cmpi::Arena requestArena;
    // Declared after the arena it uses and before the broker, so it is in force while the broker
    // and context are built and until they have been destroyed, and it ends before the arena does.
    VRK::cmpi::ArenaScope requestScope{requestArena};
    VRK::cmpi::test::TestBroker tb;
    CmpiBroker broker{tb.broker()};
    CmpiContext ctx{tb.context()};
    Logger logger{"MBServiceTest"};

    // ProviderName is the only key, and it is repeated as a property; the interval is a property
    // alone. Two instances that differ only in interval therefore have equal paths, which the
    // lookups below rely on.
    CmpiInstance autoStart(const std::string& provider, unsigned int interval) {
        CmpiObjectPath p = makeCmpiObjectPath(broker, "root/qzx", "VRK_AutoStart");
        p.addKey("ProviderName", provider);
        CmpiInstance inst = makeCmpiInstance(broker, p);
        inst.addProperty("ProviderName", provider);
        inst.addProperty("WorkerPollInterval", interval);
        return inst;
    }
};

TEST_F(MBService, EnumerateAndGetReturnOwnedValues) {
    // The wrapper is a temporary that dies at the end of this statement, so what the broker holds
    // has to last without it.
    tb.addInstance(autoStart("VRKBaseServer", 30).toCMPI());
    tb.addInstance(autoStart("VRKMPLite", 30).toCMPI());
    CmpiMBService mbs(broker, logger);

    CmpiEnumeration en = mbs.enumInstances(ctx, makeCmpiObjectPath(broker, "root/qzx", "VRK_AutoStart"));
    std::vector<CmpiInstance> found;
    while (en.hasNext()) found.push_back(en.getNext());
    ASSERT_EQ(found.size(), 2u);
    // Index 1 is the second instance added, so this also expects enumeration to follow the order
    // of insertion.
    EXPECT_EQ(found[1].getProperty("ProviderName").str(), "VRKMPLite");
    EXPECT_EQ(static_cast<unsigned int>(found[0].getProperty("WorkerPollInterval")), 30u);
    // Once hasNext() is false, a further getNext() throws; it does not return an empty instance.
    EXPECT_THROW(en.getNext(), CmpiStatus);

    CmpiEnumeration names =
        mbs.enumInstanceNames(ctx, makeCmpiObjectPath(broker, "root/qzx", "VRK_AutoStart"));
    ASSERT_TRUE(names.hasNext());
    CmpiObjectPath first = names.getNext();
    EXPECT_EQ(first, autoStart("VRKBaseServer", 30).getPath());

    CmpiObjectPath wanted = autoStart("VRKMPLite", 1).getPath();
    // The stored path has no host set, yet the instance is still found: the lookup disregards the
    // host, although comparing paths with == does not.
    wanted.setHost("elsewhere");
    CmpiInstance got = mbs.getInstance(ctx, wanted);
    EXPECT_EQ(got.getProperty("ProviderName").str(), "VRKMPLite");
}

TEST_F(MBService, RefusedUpCallsThrowTheirStatus) {
    CmpiMBService mbs(broker, logger);
    CmpiObjectPath path = makeCmpiObjectPath(broker, "root/qzx", "VRK_ComputerSystem");
    CmpiArgs in = makeCmpiArgs(broker), out = makeCmpiArgs(broker);
    struct Case {
        const char* operation;
        std::function<void()> call;
        CMPIrc rc;
        const char* message;
    };
    // Each row pairs the name under which the broker is told to fail with the call that runs into
    // it. Rows with an empty message show that a status without text arrives with an empty one.
    const Case cases[] = {
        {"enumerateInstances", [&] { mbs.enumInstances(ctx, path); }, CMPI_RC_ERR_INVALID_NAMESPACE, "no ns"},
        {"getInstance", [&] { mbs.getInstance(ctx, path); }, CMPI_RC_ERR_NOT_FOUND, ""},
        {"invokeMethod", [&] { mbs.invokeMethod(ctx, path, "PostStatus", in, out); }, CMPI_RC_ERR_FAILED,
         "host watchdog"},
        {"deliverIndication", [&] { mbs.deliverIndication(ctx, "root/qzx", autoStart("x", 1)); },
         CMPI_RC_ERR_FAILED, "queue full"},
        {"createInstance", [&] { mbs.createInstance(ctx, autoStart("x", 1)); }, CMPI_RC_ERR_ALREADY_EXISTS,
         ""},
        {"deleteInstance", [&] { mbs.deleteInstance(ctx, path); }, CMPI_RC_ERR_ACCESS_DENIED, "no"},
        {"associators", [&] { mbs.associators(ctx, path, "", "", "", ""); }, CMPI_RC_ERR_NOT_SUPPORTED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Set up immediately before the call it is meant for, since it applies to the next call of
        // that operation.
        tb.failNext(c.operation, c.rc, c.message);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const CmpiStatus& st) {
            EXPECT_EQ(st.getRC(), c.rc);
            EXPECT_EQ(st.getMsg(), c.message);
        }
    }
    // getInstance of a path nobody serves is "not found" too.
    EXPECT_THROW(mbs.getInstance(ctx, path), CmpiStatus);
}

TEST_F(MBService, InvokeMethodPassesArgumentsAndReturnsValueAndOutArguments) {
    std::string seenUser;
    // Plays the provider behind the broker. Method name and argument are joined into one string,
    // so "CheckPermissions:root" proves that both arrived.
    tb.onInvoke([&](const std::string& method, const CMPIObjectPath*, const CMPIArgs* in, CMPIArgs* out) {
        seenUser = method + ":" + VRK::cmpi::valueText(in->ft->getArg(in, "User", nullptr));
        CMPIValue v;
        // CMPIValue holds a plain char pointer, hence the cast; the literal must never be written
        // through it.
        v.chars = const_cast<char*>("granted");
        out->ft->addArg(out, "Detail", &v, CMPI_chars);
        CMPIData r;
        r.type = CMPI_string;
        r.state = CMPI_goodValue;
        r.value.string = VRK::cmpi::newString("5");
        return r;
    });
    CmpiMBService mbs(broker, logger);
    CmpiArgs in = makeCmpiArgs(broker);
    in.setArg("User", "root");
    CmpiArgs out;  // an unset list is made for the call
    // Declared outside the block, as is out, so that both are read after callArena has gone. A
    // wrapper that only pointed at the broker's string "5" would be dangling by then.
    CmpiData result;
    {
        VRK::cmpi::Arena callArena;  // what the object manager made is gone after the call
        VRK::cmpi::ArenaScope scope(callArena);
        result =
            mbs.invokeMethod(ctx, makeCmpiObjectPath(broker, "root/cimv2", "VMware_UserAuthorizationService"),
                             "CheckPermissions", in, out);
    }
    EXPECT_EQ(seenUser, "CheckPermissions:root");
    EXPECT_EQ(result.getType(), CMPI_string);
    EXPECT_EQ(result.str(), "5");
    EXPECT_EQ(out.getArg("Detail").str(), "granted");
}

TEST_F(MBService, DeliverAndCreateReachTheBroker) {
    CmpiMBService mbs(broker, logger);
    CmpiInstance alert = autoStart("VRKFan", 30);
    mbs.deliverIndication(ctx, "root/qzx", alert);
    auto delivered = tb.indications();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].nameSpace, "root/qzx");
    // Goes down to the C instance and reads it through its function table, so the check does not
    // depend on the wrapper under test.
    const CMPIInstance* sent = delivered[0].instance.get().value.inst;
    EXPECT_EQ(VRK::cmpi::valueText(sent->ft->getProperty(sent, "ProviderName", nullptr)), "VRKFan");

    CmpiObjectPath made = mbs.createInstance(ctx, autoStart("VRKSensor", 30));
    EXPECT_EQ(made, autoStart("VRKSensor", 30).getPath());
    // One, not two: the indication delivered above did not become a stored instance.
    EXPECT_EQ(tb.instanceCount(), 1u);
    // The path returned by createInstance is enough to delete the same instance again.
    mbs.deleteInstance(ctx, made);
    EXPECT_EQ(tb.instanceCount(), 0u);
}

TEST_F(MBService, ValuesOutliveTheCallThatMadeThem) {
    // A provider keeps paths and instances made during one request after
    // the object manager has freed everything it made for that request.
    const long before = VRK::cmpi::liveObjects();
    // Both wrappers live outside the block so that they outlast callArena.
    CmpiObjectPath kept;
    CmpiInstance keptInstance;
    {
        VRK::cmpi::Arena callArena;
        VRK::cmpi::ArenaScope scope(callArena);
        kept = makeCmpiObjectPath(broker, "root/qzx", "VRK_Fan");
        kept.addKey("DeviceID", "fan 1");
        keptInstance = makeCmpiInstance(broker, kept);
        keptInstance.addProperty("Name", "Fan 1");
        EXPECT_EQ(callArena.size(), 0u);  // the wrapper handed its factory objects back at once
    }
    EXPECT_EQ(kept.getKey("DeviceID").str(), "fan 1");
    EXPECT_EQ(keptInstance.getPath(), kept);
    // Assigning empty wrappers gives up the last objects this test holds. Without these two lines
    // they would still be counted as live in the comparison with the starting number.
    kept = CmpiObjectPath();
    keptInstance = CmpiInstance();
    EXPECT_EQ(VRK::cmpi::liveObjects(), before);
}

}  // namespace
