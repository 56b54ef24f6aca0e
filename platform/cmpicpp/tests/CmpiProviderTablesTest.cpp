// The test plug-in reached the way an object manager reaches a plug-in:
// dlopen, the entry points, and the CMPI function tables.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "TestBroker.h"
#include "vrkcmpi/VrkCmpi.h"

namespace {

using VRK::cmpi::text;

// Holds the library handle and the functions looked up in it. If loading fails, the pointers all
// stay null, so handle has to be checked before any of them is called, as SetUp does.
struct Plugin {
    void* handle = nullptr;
    VRK_CreateInstanceMI instanceMI = nullptr;
    VRK_CreateAssociationMI associationMI = nullptr;
    VRK_CreateMethodMI methodMI = nullptr;
    VRK_CreateIndicationMI indicationMI = nullptr;
    // These three read state inside the plug-in. They are looked up by name like the entry points,
    // because RTLD_LOCAL keeps the library's symbols out of the program's own linking.
    int (*cleanups)() = nullptr;
    int (*lastTerminating)() = nullptr;
    int (*refcount)() = nullptr;

    Plugin() {
        // Kept loaded for the whole test program, as an object manager
        // keeps a plug-in whose provider never unloads.
        handle = dlopen(VRK_TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        // dlsym finds a function by its exact symbol name and returns an untyped pointer. The cast
        // must match the real signature, as the compiler cannot check it.
        instanceMI = reinterpret_cast<VRK_CreateInstanceMI>(dlsym(handle, "_Generic_Create_InstanceMI"));
        associationMI =
            reinterpret_cast<VRK_CreateAssociationMI>(dlsym(handle, "_Generic_Create_AssociationMI"));
        methodMI = reinterpret_cast<VRK_CreateMethodMI>(dlsym(handle, "_Generic_Create_MethodMI"));
        indicationMI =
            reinterpret_cast<VRK_CreateIndicationMI>(dlsym(handle, "_Generic_Create_IndicationMI"));
        cleanups = reinterpret_cast<int (*)()>(dlsym(handle, "testPluginCleanups"));
        lastTerminating = reinterpret_cast<int (*)()>(dlsym(handle, "testPluginLastTerminating"));
        refcount = reinterpret_cast<int (*)()>(dlsym(handle, "testPluginRefcount"));
    }
};

// Loads the library on first use and then shares it among all tests. The plug-in's counters
// therefore run on from test to test, and tests must compare differences, not absolute values.
Plugin& plugin() {
    static Plugin p;
    return p;
}

class ProviderTables : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with four newly requested faces. A failed ASSERT
    // here keeps the test body from running on null pointers.
    void SetUp() override {
        ASSERT_NE(plugin().handle, nullptr) << dlerror();
        CMPIStatus st = {CMPI_RC_OK, nullptr};
        inst = plugin().instanceMI(broker(), tb().context(), "VRKTest", &st);
        // Lower case on purpose to the eye of the plug-in: the provider name is matched without
        // regard to case.
        assoc = plugin().associationMI(broker(), tb().context(), "vrktest", &st);
        method = plugin().methodMI(broker(), tb().context(), "VRKTest", &st);
        ind = plugin().indicationMI(broker(), tb().context(), "VRKTest", &st);
        ASSERT_TRUE(inst && assoc && method && ind);
    }
    // One broker for the process: the plug-in keeps the first one it is given.
    static VRK::cmpi::test::TestBroker& tb() {
        static VRK::cmpi::test::TestBroker b;
        return b;
    }
    static const CMPIBroker* broker() { return tb().broker(); }

    // Only VRK_Ten gets a key. The other names, such as Throw_Std, reach the provider as a bare
    // class name.
    CMPIObjectPath* path(const char* cls) {
        CMPIObjectPath* op = VRK::cmpi::newObjectPath("root/qzx", cls);
        if (std::string(cls) == "VRK_Ten") {
            CMPIValue v;
            v.chars = const_cast<char*>("QZX:VRK_Ten:1");
            op->ft->addKey(op, "InstanceID", &v, CMPI_chars);
        }
        return op;
    }

    // Takes in the raw objects the tests make, which is why no test releases a path, argument list
    // or context itself. It must come before scope, which refers to it.
    VRK::cmpi::Arena arena;
    VRK::cmpi::ArenaScope scope{arena};
    CMPIInstanceMI* inst = nullptr;
    CMPIAssociationMI* assoc = nullptr;
    CMPIMethodMI* method = nullptr;
    CMPIIndicationMI* ind = nullptr;
};

TEST_F(ProviderTables, EntryPointsAnswerOnlyTheirOwnNameAndCountFaces) {
    CMPIStatus st = {CMPI_RC_OK, nullptr};
    // A name that is not the plug-in's own gives no face, and a null name is refused in the same
    // way.
    EXPECT_EQ(plugin().instanceMI(broker(), tb().context(), "VRKOther", &st), nullptr);
    EXPECT_EQ(plugin().methodMI(broker(), tb().context(), nullptr, &st), nullptr);
    // SetUp has already raised the count, so the four requests that follow are measured from here,
    // one for each kind of face.
    const int before = plugin().refcount();
    plugin().instanceMI(broker(), tb().context(), "VRKTest", &st);
    plugin().associationMI(broker(), tb().context(), "VRKTest", &st);
    plugin().methodMI(broker(), tb().context(), "VRKTest", &st);
    plugin().indicationMI(broker(), tb().context(), "VRKTest", &st);
    EXPECT_EQ(plugin().refcount(), before + 4);
    EXPECT_EQ(inst->ft->ftVersion, CMPICurrentVersion);
    EXPECT_EQ(static_cast<void*>(inst->hdl) != nullptr, true);
}

TEST_F(ProviderTables, EnumerationDeliversThroughTheResultAndClosesIt) {
    VRK::cmpi::Result result;
    CMPIStatus st =
        inst->ft->enumerateInstances(inst, tb().context(), result.get(), path("VRK_Ten"), nullptr);
    ASSERT_EQ(st.rc, CMPI_RC_OK);
    // Being done is separate from having items: it tells that the provider closed the result after
    // its last instance.
    EXPECT_TRUE(result.done());
    ASSERT_EQ(result.instances().size(), 1u);
    const CMPIInstance* got = result.instances()[0];
    EXPECT_EQ(got->ft->getPropertyCount(got, nullptr), 10u);
    CMPIData hs = got->ft->getProperty(got, "HealthState", nullptr);
    // CMPIData keeps its value in a union, so the type is checked along with it; uint16 is the
    // right member to read only for CMPI_uint16.
    EXPECT_EQ(hs.type, CMPI_uint16);
    EXPECT_EQ(hs.value.uint16, 5);
    CMPIData os = got->ft->getProperty(got, "OperationalStatus", nullptr);
    EXPECT_EQ(os.type, CMPI_uint16A);

    VRK::cmpi::Result names;
    ASSERT_EQ(inst->ft->enumerateInstanceNames(inst, tb().context(), names.get(), path("VRK_Ten")).rc,
              CMPI_RC_OK);
    // Names arrive as object paths, so they are read from paths() and not from instances().
    ASSERT_EQ(names.paths().size(), 1u);
    EXPECT_EQ(VRK::cmpi::pathText(names.paths()[0]), "root/qzx:VRK_Ten.InstanceID=\"QZX:VRK_Ten:1\"");
}

TEST_F(ProviderTables, ExceptionsBecomeTheReturnedStatus) {
    struct Case {
        const char* cls;
        CMPIrc rc;
        const char* message;
    };
    // The class name selects the outcome. Throw_Status keeps its own code and text, Throw_Std
    // becomes ERR_FAILED with its own message, and Throw_Other becomes ERR_FAILED with a fixed
    // text. A C caller cannot catch C++ exceptions, so none may leave the function table.
    const Case cases[] = {
        {"Throw_Status", CMPI_RC_ERR_NOT_FOUND, "no such thing"},
        {"Throw_Std", CMPI_RC_ERR_FAILED, "boom"},
        {"Throw_Other", CMPI_RC_ERR_FAILED, "unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        VRK::cmpi::Result result;
        CMPIStatus st = inst->ft->getInstance(inst, tb().context(), result.get(), path(c.cls), nullptr);
        EXPECT_EQ(st.rc, c.rc);
        EXPECT_EQ(text(st.msg), c.message);
        // A failed call must leave the result open; a closed one would look like a complete, empty
        // answer.
        EXPECT_FALSE(result.done());
    }
    // The defaults of the optional instance operations answer "not supported".
    VRK::cmpi::Result result;
    EXPECT_EQ(inst->ft->deleteInstance(inst, tb().context(), result.get(), path("VRK_Ten")).rc,
              CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(inst->ft->execQuery(inst, tb().context(), result.get(), path("VRK_Ten"), "SELECT", "WQL").rc,
              CMPI_RC_ERR_NOT_SUPPORTED);
    CMPIInstance* newInst = VRK::cmpi::newInstance(path("VRK_Ten"));
    EXPECT_EQ(inst->ft->createInstance(inst, tb().context(), result.get(), path("VRK_Ten"), newInst).rc,
              CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(
        inst->ft->modifyInstance(inst, tb().context(), result.get(), path("VRK_Ten"), newInst, nullptr).rc,
        CMPI_RC_ERR_NOT_SUPPORTED);
    // A refusal to enable indications comes back with code and text, while activating a filter
    // succeeds even with a null filter object.
    CMPIStatus en = ind->ft->enableIndications(ind, tb().context());
    EXPECT_EQ(en.rc, CMPI_RC_ERR_FAILED);
    EXPECT_EQ(text(en.msg), "not now");
    EXPECT_EQ(ind->ft->activateFilter(ind, tb().context(), nullptr, "VRK_Alert", path("VRK_Alert"), 1).rc,
              CMPI_RC_OK);
}

TEST_F(ProviderTables, MethodDeliversReturnValueAndOutArguments) {
    CMPIArgs* in = VRK::cmpi::newArgs();
    CMPIValue v;
    // The provider answers with the argument plus one, so 42 shows that 41 was read and not merely
    // that something came back.
    v.uint32 = 41;
    in->ft->addArg(in, "Value", &v, CMPI_uint32);
    CMPIArgs* out = VRK::cmpi::newArgs();
    VRK::cmpi::Result result;
    CMPIStatus st =
        method->ft->invokeMethod(method, tb().context(), result.get(), path("VRK_Ten"), "echo", in, out);
    ASSERT_EQ(st.rc, CMPI_RC_OK);
    // The result holds the return value alone; the Job argument travels in out.
    ASSERT_EQ(result.items().size(), 1u);
    EXPECT_EQ(result.items()[0].type, CMPI_uint32);
    EXPECT_EQ(result.items()[0].value.uint32, 42u);
    CMPIData job = out->ft->getArg(out, "Job", nullptr);
    // Stops the test on a wrong type, because the next line follows value.ref as a pointer.
    ASSERT_EQ(job.type, CMPI_ref);
    EXPECT_EQ(VRK::cmpi::pathText(job.value.ref), "root/qzx:VRK_Ten.InstanceID=\"QZX:VRK_Ten:1\"");

    EXPECT_EQ(
        method->ft->invokeMethod(method, tb().context(), result.get(), path("VRK_Ten"), "Other", in, out).rc,
        CMPI_RC_ERR_METHOD_NOT_FOUND);
    // A missing in-argument reaches the caller as the wrapper's code 12.
    CMPIArgs* none = VRK::cmpi::newArgs();
    // The spelling is "Echo" here and "echo" above, and both reach the method, so its name is
    // matched without regard to case. The call then fails on the empty argument list, not on the
    // name.
    EXPECT_EQ(
        method->ft->invokeMethod(method, tb().context(), result.get(), path("VRK_Ten"), "Echo", none, out).rc,
        CMPI_RC_ERR_NO_SUCH_PROPERTY);
}

TEST_F(ProviderTables, AssociationFiltersArePassedAsGiven) {
    VRK::cmpi::Result result;
    // Null filters mean no restriction, so the one associated instance is delivered.
    EXPECT_EQ(assoc->ft
                  ->associators(assoc, tb().context(), result.get(), path("VRK_Ten"), nullptr, nullptr,
                                nullptr, nullptr, nullptr)
                  .rc,
              CMPI_RC_OK);
    EXPECT_EQ(result.instances().size(), 1u);
    CMPIStatus st = assoc->ft->associators(assoc, tb().context(), result.get(), path("VRK_Ten"), nullptr,
                                           nullptr, "Member", nullptr, nullptr);
    // "Member" stands in the role position. The refusal that mentions role filters shows that it
    // arrived there and was not dropped on the way.
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(text(st.msg), "role filters not supported");
}

TEST_F(ProviderTables, CleanupMapsUnloadAnswers) {
    struct Case {
        unsigned int answer;
        bool terminating;
        CMPIrc rc;
        bool cleanupRuns;
    };
    // Without termination, answer 0 allows unloading, 1 refuses it for now and 2 refuses it for
    // good. With {1, false} the code is DO_NOT_UNLOAD and no cleanup runs; with {1, true} it is OK
    // and cleanup runs.
    const Case cases[] = {
        {0, false, CMPI_RC_OK, true},
        {1, false, CMPI_RC_DO_NOT_UNLOAD, false},
        {2, false, CMPI_RC_NEVER_UNLOAD, false},
        {0, true, CMPI_RC_OK, true},
        {1, true, CMPI_RC_OK, true},  // a terminating object manager unloads anyway
        {2, true, CMPI_RC_OK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer << " terminating " << c.terminating);
        CMPIContext* ctx = VRK::cmpi::newContext();
        CMPIValue v;
        v.uint32 = c.answer;
        // The wanted answer travels to the provider as a context entry, so each case needs a
        // context of its own.
        ctx->ft->addEntry(ctx, "unloadAnswer", &v, CMPI_uint32);
        const int before = plugin().cleanups();
        // Every face maps the answer alike.
        CMPIStatus faces[] = {
            inst->ft->cleanup(inst, ctx, c.terminating), assoc->ft->cleanup(assoc, ctx, c.terminating),
            method->ft->cleanup(method, ctx, c.terminating), ind->ft->cleanup(ind, ctx, c.terminating)};
        // The same four faces are used again in the next case, even after an OK, so cleanup must
        // leave them usable.
        for (const CMPIStatus& st : faces) EXPECT_EQ(st.rc, c.rc);
        // Each face runs the cleanup once, which makes four per case, or none when unloading is
        // refused.
        EXPECT_EQ(plugin().cleanups() - before, c.cleanupRuns ? 4 : 0);
        // When no cleanup ran, lastTerminating() would still report an earlier case, so it is read
        // only after one did.
        if (c.cleanupRuns) {
            EXPECT_EQ(plugin().lastTerminating(), c.terminating ? 1 : 0);
        }
    }
}

}  // namespace
