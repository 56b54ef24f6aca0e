/*
 * Exercises VRKUtil's host name, object path, InstanceID, byte array and PostStatus helpers, and
 * then the record tables of ProfileDB and ProfileDC. A TestBroker stands in for the object
 * manager; its fake CIMOM records method calls and can be told to fail them. The host-name
 * override and the broker slot are shared by the whole process, so a test that installs an
 * override removes it at its end, and tests that build CMPI objects create their TestBroker first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CmpiArray.h"
#include "FrameworkFixture.h"
#include "LogCapture.h"
#include "ProfileDB.h"
#include "ProfileDC.h"
#include "SystemInfo.h"
#include "VRKUtil.h"

using namespace vrktest;
using VRK::VRKUtil;

// At most 254 characters survive: names of 255 and of 300 characters both come back with 254,
// while a short one passes unchanged.
TEST(VRKUtil, HostNameIsCutToTheFixedBufferAndFailureHasItsText) {
    const struct {
        std::string seam;
        std::string expected;
    } cases[] = {
        {"server1", "server1"},
        {std::string(255, 'h'), std::string(254, 'h')},
        {std::string(300, 'x'), std::string(254, 'x')},
        {"", "Host Name Not Defined!"},
    };
    for (const auto& c : cases) {
        // The lambda refers to the current case, so each pass installs a new one, and the override
        // is removed after the loop, before the table goes away.
        VRK::sys::setHostNameOverride([&] { return c.seam; });
        EXPECT_EQ(VRKUtil::getHostName(), c.expected);
    }
    VRK::sys::setHostNameOverride(nullptr);
}

// A request reads the name once; the next request, and every other thread,
// read it anew.
TEST(VRKUtil, HostNameScopeReadsTheNameOncePerRequest) {
    std::atomic<int> reads{0};
    std::string name = "first";
    // The override counts its calls, which tells a kept name from one that was read again. It
    // refers to locals of this test and must be removed before they go out of scope.
    VRK::sys::setHostNameOverride([&] {
        ++reads;
        return name;
    });
    {
        VRKUtil::HostNameScope request;
        EXPECT_EQ(VRKUtil::getHostName(), "first");
        // Changed while the request is open: the reads on this thread must go on giving "first".
        name = "second";
        {
            // An inner scope neither reads the name again nor ends the outer one: the read after
            // this block still gives "first".
            VRKUtil::HostNameScope nested;  // an up-call answered on this thread
            EXPECT_EQ(VRKUtil::getHostName(), "first");
        }
        EXPECT_EQ(VRKUtil::getHostName(), "first");
        std::string elsewhere;
        // The new thread has no open scope, so it reads the current name. The join comes before
        // the comparison, so `elsewhere` is complete when it is looked at.
        std::thread([&] { elsewhere = VRKUtil::getHostName(); }).join();
        EXPECT_EQ(elsewhere, "second");
    }
    // One read for the three calls in the request and one for the other thread.
    EXPECT_EQ(reads.load(), 2);
    EXPECT_EQ(VRKUtil::getHostName(), "second");
    {
        VRKUtil::HostNameScope next;
        // The name changes after the scope opens but before its first read. Getting "third" shows
        // that the scope reads on the first call, not on construction.
        name = "third";
        EXPECT_EQ(VRKUtil::getHostName(), "third");
    }
    VRK::sys::setHostNameOverride(nullptr);
}

// The name is handed out by reference: one taken in a request is still
// readable once the request has ended, and a later read on the thread
// replaces what it refers to (the address sanitizer sees a stale one).
TEST(VRKUtil, HostNameReferenceOutlivesItsRequest) {
    // At 27 characters the name exceeds the small-string buffer of the common standard libraries,
    // so its text lives on the heap, where the sanitizer can notice a stale access.
    std::string name = "first-host-name-of-the-test";
    VRK::sys::setHostNameOverride([&] { return name; });
    const std::string* kept = nullptr;
    {
        VRKUtil::HostNameScope request;
        // Keeps the address of the returned string, not a copy, so the checks below look at the
        // very object that was handed out.
        kept = &VRKUtil::getHostName();
        EXPECT_EQ(*kept, "first-host-name-of-the-test");
    }
    EXPECT_EQ(*kept, "first-host-name-of-the-test");
    name = "second-host-name-of-the-test";
    EXPECT_EQ(VRKUtil::getHostName(), "second-host-name-of-the-test");
    // The old pointer shows the new name: the later read assigned to the same string. A caller
    // that needs the earlier text has to copy it.
    EXPECT_EQ(*kept, "second-host-name-of-the-test");
    VRK::sys::setHostNameOverride(nullptr);
}

TEST(VRKUtil, BrokerSlotIsProcessWide) {
    TestBroker tb;
    EXPECT_EQ(VRKUtil::getBroker(), tb.broker().toCMPI());
    // Clears the slot while the TestBroker is still alive, so the null result below comes from
    // this call and not from the fixture's end.
    VRKUtil::setBroker(CmpiCpp::CmpiBroker(nullptr));
    EXPECT_EQ(VRKUtil::getBroker(), nullptr);
}

TEST(VRKUtil, StandardPaths) {
    TestBroker tb;
    CmpiCpp::CmpiObjectPath cs = VRKUtil::getComputerSystemPath();
    EXPECT_EQ(cs.getNameSpace(), CmpiCpp::CmpiName("root/qzx"));
    EXPECT_EQ(cs.getClassName(), CmpiCpp::CmpiName("VRK_ComputerSystem"));
    EXPECT_EQ(cs.getHost(), kHost);
    ASSERT_EQ(cs.getKeyCount(), 2u);
    CmpiCpp::CmpiName first;
    // getKeyAt returns the value and writes the key's name through the pointer, so one call checks
    // both halves of key 0.
    EXPECT_EQ(static_cast<std::string>(cs.getKeyAt(0, &first)), "VRK_ComputerSystem");
    EXPECT_EQ(first, CmpiCpp::CmpiName("CreationClassName"));
    EXPECT_EQ(static_cast<std::string>(cs.getKey("Name")), kHost);

    EXPECT_EQ(static_cast<std::string>(VRKUtil::getChassisPath().getKey("Tag")), "1");
    EXPECT_EQ(static_cast<std::string>(VRKUtil::getChassisPath(4096).getKey("Tag")), "4096");
    // Without an argument the tag is 1, so both forms must give equal paths.
    EXPECT_EQ(VRKUtil::getChassisPath(1), VRKUtil::getChassisPath());

    CmpiCpp::CmpiObjectPath pci = VRKUtil::getPCIDevicePath(3, 0x1a, 12, 5);
    // The first argument, 3, does not appear in the DeviceID. 0x1a is written in hexadecimal but
    // 12 in decimal; in hexadecimal it would read "0c".
    EXPECT_EQ(static_cast<std::string>(pci.getKey("DeviceID")), "QZX:VRK_PCIDevice:0000:1a:12.5");
    EXPECT_EQ(static_cast<std::string>(pci.getKey("SystemCreationClassName")), "VRK_ComputerSystem");
    EXPECT_EQ(static_cast<std::string>(pci.getKey("SystemName")), kHost);
    EXPECT_EQ(pci.getClassName(), CmpiCpp::CmpiName("VRK_PCIDevice"));
    EXPECT_EQ(VRKUtil::getScopedConformingProfileName(), "Base Server");
}

TEST(VRKUtil, InstanceID) {
    TestBroker tb;
    CmpiCpp::CmpiBroker b = tb.broker();
    // Builds a profile path with just the keys a case adds, so the cases differ in nothing but
    // their keys.
    auto path = [&](std::function<void(CmpiCpp::CmpiObjectPath&)> keys) {
        CmpiCpp::CmpiObjectPath p = CmpiCpp::makeCmpiObjectPath(b, "interop", "VRK_RegisteredProfile");
        keys(p);
        return p;
    };
    // A path counts only if InstanceID is its sole key and holds a string: a missing key, another
    // name, a second key or a reference as value all give false.
    const struct {
        CmpiCpp::CmpiObjectPath path;
        bool found;
    } cases[] = {
        {path([](CmpiCpp::CmpiObjectPath& p) { p.addKey("InstanceID", "QZX:14"); }), true},
        {path([](CmpiCpp::CmpiObjectPath&) {}), false},
        {path([](CmpiCpp::CmpiObjectPath& p) { p.addKey("Name", "QZX:14"); }), false},
        {path([](CmpiCpp::CmpiObjectPath& p) {
             p.addKey("InstanceID", "QZX:14");
             p.addKey("Other", "x");
         }),
         false},
        {path([&](CmpiCpp::CmpiObjectPath& p) { p.addKey("InstanceID", VRKUtil::getComputerSystemPath()); }),
         false},
    };
    for (const auto& c : cases) {
        // The marker shows that a failed lookup leaves the caller's string as it was.
        std::string text = "untouched";
        EXPECT_EQ(VRKUtil::getInstanceID(c.path, text), c.found) << c.path.str();
        EXPECT_EQ(text, c.found ? "QZX:14" : "untouched");
    }
}

TEST(VRKUtil, StringToUint8Array) {
    TestBroker tb;
    // The length is given because the string holds a zero byte; built from the literal alone it
    // would end after "A".
    CmpiCpp::CmpiArray a = VRKUtil::stringToUint8Array(std::string("A\0\xff", 3));
    ASSERT_EQ(a.getSize(), 3u);
    EXPECT_EQ(a.getType(), CMPI_uint8);
    EXPECT_EQ(static_cast<unsigned char>(a.getElementAt(0)), 'A');
    EXPECT_EQ(static_cast<unsigned char>(a.getElementAt(1)), 0);
    // Compared as unsigned char, since 0xff in a signed char would be -1 and not match.
    EXPECT_EQ(static_cast<unsigned char>(a.getElementAt(2)), 0xff);
    EXPECT_EQ(VRKUtil::stringToUint8Array("").getSize(), 0u);
}

TEST(VRKUtil, PostStatus) {
    TestBroker tb;
    CmpiCpp::CmpiBroker b = tb.broker();
    Logger logger("test");
    auto collection = [&](std::function<void(CmpiCpp::CmpiInstance&)> fill) {
        CmpiCpp::CmpiInstance i =
            CmpiCpp::makeCmpiInstance(b, fixturePath("root/qzx", "VRK_FanCollection", "c"));
        fill(i);
        return i;
    };
    // Makes the array with CMPI_uint16 elements, the type postStatus accepts; the case with a
    // single number instead of an array is refused as a bad type.
    auto statuses = [&](std::vector<unsigned short> values) {
        CmpiCpp::CmpiArray a =
            CmpiCpp::makeCmpiArray(b, static_cast<unsigned int>(values.size()), CMPI_uint16);
        for (unsigned int k = 0; k < values.size(); ++k) a.setElementAt(k, values[k]);
        return a;
    };
    const struct {
        CmpiCpp::CmpiInstance instance;
        const char* logged;  // error text, or null when posted
    } cases[] = {
        {collection([&](CmpiCpp::CmpiInstance& i) {
             i.addProperty("GroupOperationalStatus", statuses({6, 2}));
         }),
         nullptr},
        {collection([](CmpiCpp::CmpiInstance&) {}),
         "GroupOperationalStatus not found in collection in VRKUtil::postStatus()"},
        {collection([](CmpiCpp::CmpiInstance& i) {
             i.addProperty("GroupOperationalStatus", static_cast<unsigned short>(2));
         }),
         "Bad type for GroupOperationalStatus in VRKUtil::postStatus()"},
        {collection([&](CmpiCpp::CmpiInstance& i) { i.addProperty("GroupOperationalStatus", statuses({})); }),
         "No elements in GroupOperationalStatus in VRKUtil::postStatus()"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // The fake CIMOM is shared by all cases, so calls recorded for the previous one must go
        // before this one is counted.
        tb.cimom().methodCalls.clear();
        VRKUtil::postStatus(logger, CmpiCpp::CmpiContext(), c.instance);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
            EXPECT_TRUE(tb.cimom().methodCalls.empty());
        } else {
            ASSERT_EQ(tb.cimom().methodCalls.size(), 1u);
            const FakeCimom::MethodCall& call = tb.cimom().methodCalls[0];
            EXPECT_EQ(call.method, "PostStatus");
            EXPECT_EQ(call.className, "VRK_FanCollection");
            // Only the first element is posted: {6, 2} gives 6.
            EXPECT_EQ(call.status, 6u);
            // The call goes to the computer system, not to the collection whose status is posted,
            // and the expected path carries the class name without keys.
            CmpiCpp::CmpiObjectPath expected =
                CmpiCpp::makeCmpiObjectPath(b, "root/qzx", "VRK_ComputerSystem");
            EXPECT_EQ(call.path, expected.str());
        }
    }
    // A value outside the status table is posted as it stands; a failed
    // up-call is logged and dropped.
    LogCapture log;
    tb.cimom().methodCalls.clear();
    // Makes the next up-call fail. The fake still records the call, so the checks below can see
    // both that it was made and that its failure did not reach the caller.
    tb.cimom().invokeMethodFailure = CMPI_RC_ERR_NOT_FOUND;
    VRKUtil::postStatus(logger, CmpiCpp::CmpiContext(), collection([&](CmpiCpp::CmpiInstance& i) {
                            i.addProperty("GroupOperationalStatus", statuses({40}));
                        }));
    ASSERT_EQ(tb.cimom().methodCalls.size(), 1u);
    EXPECT_EQ(tb.cimom().methodCalls[0].status, 40u);
    EXPECT_TRUE(
        log.contains("ignoring exception thrown in invokeMethod() upcall in VRKUtil::postStatus(): "));
}

TEST(ProfileDB, RecordsAndConformancePaths) {
    TestBroker tb;
    Logger logger("test");
    VRK::ProfileDB db(logger);
    // The table is empty until initialize() has run; zero is its success code.
    EXPECT_EQ(db.getNumRecords(), 0);
    EXPECT_EQ(db.initialize(), 0);
    EXPECT_EQ(db.getNumRecords(), 48);
    VRK::PRPDBRec r;
    // Indexes start at 0: index 13 holds profile 14, and with 48 records the last valid index is
    // 47, so 48 and -1 are refused.
    EXPECT_EQ(db.getRecord(13, r), 0);
    EXPECT_EQ(r.profileId, 14);
    EXPECT_NE(db.getRecord(48, r), 0);
    EXPECT_NE(db.getRecord(-1, r), 0);

    // Organization, name and version must agree: "Base Server" is found under organization 2 but
    // not under 11, and version 1.0.0 matches where 9.9 does not.
    const struct {
        int organization;
        const char* other;
        const char* name;
        const char* version;
        const char* instanceID;  // null: no match
    } cases[] = {
        {2, "", "Base Server", "", "QZX:14"},
        {2, "", "Base Server", "1.0.0", "QZX:14"},
        {2, "", "Base Server", "9.9", nullptr},
        {11, "", "FC HBA", "", "QZX:24"},
        {1, "QZ WBEM TC", "QZ Base Server", "", "QZX:26"},
        {1, "", "QZ Base Server", "", nullptr},
        {11, "", "Base Server", "", nullptr},
    };
    for (const auto& c : cases) {
        CmpiCpp::CmpiObjectPath p = db.getECTPpath(c.organization, c.other, c.name, c.version);
        if (!c.instanceID) {
            EXPECT_TRUE(p.empty()) << c.name;
            // No match is reported as an empty path, which has no keys to compare.
            continue;
        }
        ASSERT_FALSE(p.empty()) << c.name;
        EXPECT_EQ(p.getNameSpace(), CmpiCpp::CmpiName("interop"));
        EXPECT_EQ(p.getClassName(), CmpiCpp::CmpiName("VRK_RegisteredProfile"));
        EXPECT_EQ(p.getHost(), kHost);
        EXPECT_EQ(static_cast<std::string>(p.getKey("InstanceID")), c.instanceID);
    }
    EXPECT_EQ(db.getScopedPathToComputerSystem(), VRKUtil::getComputerSystemPath());
    CmpiCpp::CmpiObjectPath fc = db.getScopedPathToFCHBAComputerSystem();
    EXPECT_FALSE(fc.empty());
    EXPECT_EQ(fc.getClassName(), CmpiCpp::CmpiName("VRK_FCHBAComputerSystem"));
    EXPECT_EQ(static_cast<std::string>(fc.getKey("CreationClassName")), "VRK_FCHBAComputerSystem");
}

TEST(ProfileDC, Records) {
    Logger logger("test");
    VRK::ProfileDC dc(logger);
    EXPECT_EQ(dc.initialize(), 0);
    EXPECT_EQ(dc.getNumRecords(), 18);
    VRK::PRPDCRec r;
    EXPECT_EQ(dc.getRecord(13, r), 0);
    // Collection identifiers do not follow the index as the profile identifier above does: index
    // 13 holds 117.
    EXPECT_EQ(r.collectionId, 117);
    // With 18 records, index 17 is the last valid one.
    EXPECT_NE(dc.getRecord(18, r), 0);
}
