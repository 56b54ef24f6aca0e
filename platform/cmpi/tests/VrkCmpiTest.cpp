// The C layer behind the encapsulated types: ownership by arenas, the
// behaviour the providers rely on, and the restart declaration.
#include <gtest/gtest.h>

#include "TestBroker.h"
#include "vrkcmpi/VrkCmpi.h"

using namespace VRK::cmpi;

namespace {

// The union member is not const, hence the cast. The value only borrows s, which must outlive its
// use.
CMPIValue chars(const char* s) {
    CMPIValue v;
    v.chars = const_cast<char*>(s);
    return v;
}

TEST(VrkCmpiArena, FreesWhatTheCallMadeUnlessReleasedOrCloned) {
    // Counts are compared with a starting value, since objects from earlier tests may still be
    // alive, such as status messages made without an arena.
    const long base = liveObjects();
    CMPIObjectPath* kept = nullptr;
    {
        Arena arena;
        // Declared after the arena so that it is destroyed first: the arena stops being current
        // before it frees what it holds.
        ArenaScope scope(arena);
        CMPIObjectPath* op = newObjectPath("root/qzx", "VRK_Fan");
        CMPIInstance* inst = newInstance(op);
        newString("scratch");
        // The path, the instance and the string, whose handle is not even kept. The copy of the
        // path inside the instance does not count as an entry of its own.
        EXPECT_EQ(arena.size(), 3u);
        kept = op->ft->clone(op, nullptr);  // a clone belongs to the caller
        inst->ft->release(inst);            // released early: leaves the arena
        EXPECT_EQ(arena.size(), 2u);
    }
    // The one extra object is the clone in kept. The path and the string went with the arena and
    // the instance was released before, so releasing kept brings the count back to base.
    EXPECT_EQ(liveObjects(), base + 1);
    EXPECT_EQ(text(kept->ft->getClassName(kept, nullptr)), "VRK_Fan");
    kept->ft->release(kept);
    EXPECT_EQ(liveObjects(), base);
    EXPECT_EQ(currentArena(), nullptr);
}

// Each kind of object is asked for a name it lacks and must report CMPI_RC_ERR_NO_SUCH_PROPERTY.
// No arena is active here, so every object made has to be released by hand at the end.
TEST(VrkCmpiTypes, NamesIgnoreCaseAndMissingNamesAnswer12) {
    CMPIObjectPath* op = newObjectPath("root/qzx", "VRK_Fan");
    CMPIInstance* inst = newInstance(op);
    CMPIArgs* args = newArgs();
    CMPIContext* ctx = newContext();
    CMPIValue v = chars("one");
    ASSERT_EQ(inst->ft->setProperty(inst, "Name", &v, CMPI_chars).rc, CMPI_RC_OK);
    v = chars("two");
    ASSERT_EQ(inst->ft->setProperty(inst, "NAME", &v, CMPI_chars).rc, CMPI_RC_OK);  // replaces
    EXPECT_EQ(inst->ft->getPropertyCount(inst, nullptr), 1u);
    CMPIData d = inst->ft->getProperty(inst, "name", nullptr);
    EXPECT_EQ(d.type, CMPI_string);  // chars are kept as a string
    EXPECT_EQ(text(d.value.string), "two");

    CMPIStatus st = {CMPI_RC_OK, nullptr};
    inst->ft->getProperty(inst, "Missing", &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    args->ft->getArg(args, "Missing", &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    ctx->ft->getEntry(ctx, CMPIPrincipal, &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    op->ft->getKey(op, "DeviceID", &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);

    // A context copy carries the entries.
    CMPIValue t;
    t.boolean = 1;
    ctx->ft->addEntry(ctx, "vrkexecutive", &t, CMPI_boolean);
    CMPIContext* copy = ctx->ft->clone(ctx, nullptr);
    // Shows two things at once: the clone has the entry, and looking up a context entry ignores
    // case.
    EXPECT_EQ(copy->ft->getEntry(copy, "VRKEXECUTIVE", nullptr).value.boolean, 1);
    for (CMPIInstance* i : {inst}) i->ft->release(i);
    op->ft->release(op);
    args->ft->release(args);
    ctx->ft->release(ctx);
    copy->ft->release(copy);
}

TEST(VrkCmpiTypes, ArraysRefuseOtherTypesAndStoreCopies) {
    Arena arena;
    ArenaScope scope(arena);
    CMPIArray* a = newArray(2, CMPI_string);
    CMPIValue n;
    n.uint16 = 3;
    EXPECT_EQ(a->ft->setElementAt(a, 0, &n, CMPI_uint16).rc, CMPI_RC_ERR_TYPE_MISMATCH);
    // The array has two elements, so index 2 is just past the end. The union holds a number and no
    // string pointer, so this relies on the index being refused before the value is read.
    EXPECT_EQ(a->ft->setElementAt(a, 2, &n, CMPI_string).rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    CMPIValue v = chars("x");
    // CMPI_chars is accepted for a string array, just as a chars property is kept as a string.
    // Element 0 is never set and still reads as null.
    EXPECT_EQ(a->ft->setElementAt(a, 1, &v, CMPI_chars).rc, CMPI_RC_OK);
    EXPECT_TRUE(a->ft->getElementAt(a, 0, nullptr).state & CMPI_nullValue);

    // A property holds a copy: changing the array later changes nothing.
    CMPIInstance* inst = newInstance(newObjectPath("root/qzx", "VRK_X"));
    CMPIValue av;
    av.array = a;
    ASSERT_EQ(inst->ft->setProperty(inst, "Values", &av, CMPI_stringA).rc, CMPI_RC_OK);
    // The declared type has to agree with the element type of the array: a string array cannot be
    // stored as CMPI_uint16A.
    EXPECT_EQ(inst->ft->setProperty(inst, "Wrong", &av, CMPI_uint16A).rc, CMPI_RC_ERR_TYPE_MISMATCH);
    v = chars("y");
    a->ft->setElementAt(a, 1, &v, CMPI_chars);
    CMPIData stored = inst->ft->getProperty(inst, "Values", nullptr);
    // Element 0 was never set, and element 1 is still the x from the time of setProperty, although
    // the array itself now holds y.
    EXPECT_EQ(valueText(stored), "{NULL,x}");
}

// Copies of a path share their parts until one of them changes: a change
// through any handle (the original, a clone, the path an instance keeps, a
// path stored as a key or property) never shows through another.
TEST(VrkCmpiTypes, PathCopiesStayApartWhenOneChanges) {
    const long base = liveObjects();
    {
        Arena arena;
        ArenaScope scope(arena);
        CMPIObjectPath* op = newObjectPath("root/qzx", "VRK_Fan");
        CMPIValue v = chars("1");
        op->ft->addKey(op, "DeviceID", &v, CMPI_chars);
        op->ft->setHostname(op, "h1");
        const std::string before = pathText(op);

        CMPIObjectPath* clone = op->ft->clone(op, nullptr);
        // From here on five other holders have the path: the clone, the instance's own path, a key
        // of holder, a property of inst, and the key Self of op. All were made before the changes
        // below, so each must still give the text in before.
        CMPIInstance* inst = newInstance(op);
        CMPIObjectPath* holder = newObjectPath("root/qzx", "VRK_FanSensor");
        CMPIValue ref;
        ref.ref = op;
        holder->ft->addKey(holder, "Element", &ref, CMPI_ref);
        inst->ft->setProperty(inst, "Antecedent", &ref, CMPI_ref);
        // A path added to itself holds the path as it was.
        op->ft->addKey(op, "Self", &ref, CMPI_ref);

        v = chars("2");
        op->ft->addKey(op, "DeviceID", &v, CMPI_chars);
        op->ft->setHostname(op, "h2");
        op->ft->setClassName(op, "VRK_OtherFan");
        op->ft->setNameSpace(op, "root/other");

        // This path belongs to the instance: it is neither released here nor a clone, so the
        // addKey() further down changes the instance's own path.
        const CMPIObjectPath* instPath = inst->ft->getObjectPath(inst, nullptr);
        const std::string cases[] = {
            pathText(clone),
            pathText(instPath),
            pathText(holder->ft->getKey(holder, "Element", nullptr).value.ref),
            pathText(inst->ft->getProperty(inst, "Antecedent", nullptr).value.ref),
            pathText(op->ft->getKey(op, "Self", nullptr).value.ref),
        };
        // The loop variable hides the function text() only inside the loop; the lines after it
        // call the function again.
        for (const std::string& text : cases) EXPECT_EQ(text, before);
        EXPECT_EQ(text(op->ft->getClassName(op, nullptr)), "VRK_OtherFan");
        EXPECT_EQ(text(op->ft->getKey(op, "deviceid", nullptr).value.string), "2");

        // And the other way round: a change through a copy leaves the others.
        const std::string changed = pathText(op);
        clone->ft->setClassName(clone, "VRK_ThirdFan");
        const_cast<CMPIObjectPath*>(instPath)->ft->addKey(const_cast<CMPIObjectPath*>(instPath), "Extra", &v,
                                                          CMPI_chars);
        EXPECT_EQ(pathText(op), changed);
        EXPECT_EQ(pathText(holder->ft->getKey(holder, "Element", nullptr).value.ref), before);
        EXPECT_EQ(text(clone->ft->getClassName(clone, nullptr)), "VRK_ThirdFan");
        // DeviceID and Extra. The instance took its path before Self was added to op, so that key
        // is not among them.
        EXPECT_EQ(instPath->ft->getKeyCount(instPath, nullptr), 2u);

        // A getter's string stays readable while its path lives, whoever
        // else shared the parts.
        CMPIObjectPath* shared = holder->ft->clone(holder, nullptr);
        CMPIString* name = shared->ft->getClassName(shared, nullptr);
        // Releasing holder leaves shared as the owner of the class name, so name must still be
        // readable. It may not be used after shared is released as well.
        holder->ft->release(holder);
        EXPECT_EQ(text(name), "VRK_FanSensor");
        shared->ft->release(shared);
        clone->ft->release(clone);
    }
    EXPECT_EQ(liveObjects(), base);  // nothing kept alive by shared parts
}

// Names read back as they were set, letter case kept, however many
// distinct names the process has seen (the shared names are bounded; past
// the bound a name is the object's own).  A string an object keeps and
// hands out stays the object's: a provider that releases one breaks nothing.
TEST(VrkCmpiTypes, NamesReadBackAsSetWhateverTheirNumber) {
    const long base = liveObjects();
    CMPIValue v;
    v.uint32 = 1;
    for (int i = 0; i < 10000; ++i) {
        // Even numbers give names like PROP0 and odd ones names like Prop1, so a table of shared
        // names that folded case would hand back the wrong spelling.
        const std::string name = (i % 2 ? "Prop" : "PROP") + std::to_string(i);
        CMPIArgs* args = newArgs();
        ASSERT_EQ(args->ft->addArg(args, name.c_str(), &v, CMPI_uint32).rc, CMPI_RC_OK);
        CMPIString* got = nullptr;
        // The name string handed out belongs to args, so it is compared before args is released
        // and is not released separately.
        args->ft->getArgAt(args, 0, &got, nullptr);
        ASSERT_EQ(text(got), name);
        args->ft->release(args);
    }
    CMPIObjectPath* op = newObjectPath("root/qzx", "VRK_Fan");
    CMPIString* cls = op->ft->getClassName(op, nullptr);
    // Releases a string that op still keeps. The same class name is then read from a new path, and
    // op is released normally; the count returning to base shows that nothing was freed twice or
    // left over.
    cls->ft->release(cls);
    CMPIObjectPath* other = newObjectPath("root/qzx", "VRK_Fan");
    EXPECT_EQ(text(other->ft->getClassName(other, nullptr)), "VRK_Fan");
    op->ft->release(op);
    other->ft->release(other);
    EXPECT_EQ(liveObjects(), base);
}

// Models a provider that fails after delivering part of its result: the items come first, and the
// failure is reported only when hasNext() finds no more.
TEST(VrkCmpiTypes, EnumerationEndsWithTheStatusItWasGiven) {
    CMPIData item;
    item.type = CMPI_uint32;
    item.state = CMPI_goodValue;
    item.value.uint32 = 7;
    Arena arena;
    ArenaScope scope(arena);
    CMPIEnumeration* en = newEnumeration({item}, CMPI_RC_ERR_FAILED, "provider failed");
    CMPIStatus st = {CMPI_RC_OK, nullptr};
    EXPECT_TRUE(en->ft->hasNext(en, &st));
    EXPECT_EQ(en->ft->getNext(en, &st).value.uint32, 7u);
    EXPECT_FALSE(en->ft->hasNext(en, &st));
    EXPECT_EQ(st.rc, CMPI_RC_ERR_FAILED);
    EXPECT_EQ(statusMessage(st), "provider failed");

    CMPIEnumeration* fine = newEnumeration({});
    // st still holds the failure from above, so the OK checked next proves that hasNext() writes
    // the status at a normal end too.
    EXPECT_FALSE(fine->ft->hasNext(fine, &st));
    EXPECT_EQ(st.rc, CMPI_RC_OK);
}

TEST(VrkCmpiTypes, DateTimeTextFromTheFactory) {
    const CMPIBrokerEncFT* eft = encFT();
    CMPIStatus st = {CMPI_RC_OK, nullptr};
    EXPECT_EQ(eft->newDateTimeFromChars(nullptr, "bad", &st), nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_INVALID_PARAMETER);
    // 86400 seconds times 1000000 gives 86400000000 microseconds, one day after the epoch, hence 2
    // January 1970 with a UTC offset of +000. The ULL suffixes keep the product in 64 bits. The 0
    // asks for a point in time, not an interval.
    CMPIDateTime* dt = eft->newDateTimeFromBinary(nullptr, 86400ULL * 1000000ULL, 0, &st);
    EXPECT_EQ(text(dt->ft->getStringFormat(dt, nullptr)), "19700102000000.000000+000");
    dt->ft->release(dt);
}

TEST(VrkCmpiBroker, RestartEntryIsDeclaredByNameVersionAndBit) {
    test::TestBroker declared(true);
    test::TestBroker plain(false);
    EXPECT_TRUE(VRK_CMPI_providerRestartDeclared(declared.broker()));
    EXPECT_FALSE(VRK_CMPI_providerRestartDeclared(plain.broker()));

    // A copy of the table lets the fields be changed without touching the declared broker. It
    // passes the check unchanged first, and each field is put back before the next is altered, so
    // every refusal below comes from one field alone.
    CMPIBrokerFT ft = *declared.broker()->bft;
    Broker other(&ft);
    EXPECT_TRUE(VRK_CMPI_providerRestartDeclared(other.get()));
    ft.brokerVersion = 210;  // a CMPI 2.1 broker has another function in that slot
    EXPECT_FALSE(VRK_CMPI_providerRestartDeclared(other.get()));
    ft.brokerVersion = CMPIVersion200;
    ft.brokerName = "Some Other CIMOM";
    EXPECT_FALSE(VRK_CMPI_providerRestartDeclared(other.get()));
    ft.brokerName = VRK_CMPI_BROKER_NAME;
    ft.brokerCapabilities &= ~VRK_CMPI_MB_Supports_ProviderRestart;
    EXPECT_FALSE(VRK_CMPI_providerRestartDeclared(other.get()));

    // Goes through the original broker, since the entry needs the host handle of a TestBroker to
    // find where to count.
    EXPECT_EQ(declared.broker()->bft->restartProviders(declared.broker(), declared.context()).rc, CMPI_RC_OK);
    EXPECT_EQ(declared.restartCalls(), 1);
}

TEST(VrkCmpiBroker, ClassPathIsAUsesTheHostsTestOrTheClassName) {
    Arena arena;
    ArenaScope scope(arena);
    test::TestBroker tb;
    const CMPIBroker* b = tb.broker();
    CMPIObjectPath* op = newObjectPath("root/qzx", "VRK_Fan");
    EXPECT_TRUE(b->eft->classPathIsA(b, op, "vrk_fan", nullptr));
    EXPECT_FALSE(b->eft->classPathIsA(b, op, "CIM_Fan", nullptr));
    // With a test installed, it decides instead of the plain name comparison, so CIM_Fan, refused
    // above, is now accepted. The namespace and class arrive as the path spells them.
    tb.setClassIsA([](const std::string& ns, const std::string& cls, const std::string& type) {
        return ns == "root/qzx" && cls == "VRK_Fan" && type == "CIM_Fan";
    });
    EXPECT_TRUE(b->eft->classPathIsA(b, op, "CIM_Fan", nullptr));
}

}  // namespace

namespace {

// A status is returned by value and nobody releases its message, so without an arena the library
// has to keep recent messages alive itself and drop older ones.
TEST(VrkCmpiStatus, MessagesWithoutAnArenaStayReadableAndDoNotPileUp) {
    const long base = liveObjects();
    CMPIStatus last = {CMPI_RC_OK, nullptr};
    for (int i = 0; i < 1000; ++i) last = makeStatus(CMPI_RC_ERR_FAILED, "failure " + std::to_string(i));
    EXPECT_EQ(statusMessage(last), "failure 999");
    // A thousand messages were made, yet at most 64 more objects may be alive than before. Only
    // recent messages can be relied on, which is why the test reads the last one.
    EXPECT_LE(liveObjects() - base, 64);
    // Without a text no string object is made, so msg stays null.
    EXPECT_EQ(makeStatus(CMPI_RC_ERR_NOT_FOUND).msg, nullptr);
}

}  // namespace
