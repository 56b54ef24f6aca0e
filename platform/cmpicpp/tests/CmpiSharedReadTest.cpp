// Copies of one value share its object; request threads read them at once
// (a managed instance's stored path handed to several requests).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "CmpiCpp.h"
#include "TestBroker.h"

using namespace CmpiCpp;

// The expected text is worked out first and the path then rebuilt, so that the eight threads make
// the very first reads of the object whose copies they hold.
TEST(CmpiSharedRead, ThreadsReadCopiesOfOnePathAndDateTime) {
    VRK::cmpi::test::TestBroker tb;
    CmpiBroker broker(tb.broker());
    CmpiObjectPath path = makeCmpiObjectPath(broker, "root/qzx", "VRK_Fan");
    path.setHost("host1");
    path.addKey("DeviceID", "fan 1");
    path.addKey("CreationClassName", "VRK_Fan");
    const std::string text = path.str();
    path = makeCmpiObjectPath(broker, "root/qzx", "VRK_Fan");  // a fresh object: nothing read yet
    path.setHost("host1");
    path.addKey("DeviceID", "fan 1");
    path.addKey("CreationClassName", "VRK_Fan");
    CmpiDateTime when = makeCmpiDateTime(broker, std::time_t(1700000000));

    std::vector<std::thread> readers;
    // Each thread writes just its own int, so the counters need no lock; the checks on them run in
    // the main thread after the joins.
    std::vector<int> ok(8, 0);
    for (int t = 0; t < 8; ++t) {
        // The init-captures give each closure its own copy of path and when, while text and ok are
        // captured by reference and must outlive the threads, which the joins below ensure.
        readers.emplace_back([&, t, copy = path, time = when] {
            for (int i = 0; i < 200; ++i) {
                CmpiName key;
                copy.getKeyAt(0, &key);
                // A pass counts only when every part agrees, so a single bad read leaves ok[t]
                // below 200.
                if (copy.str() == text && copy.getClassName() == "VRK_Fan" &&
                    copy.getNameSpace() == "root/qzx" && copy.getHost() == "host1" && key == "DeviceID" &&
                    time.str() == "20231114221320.000000+000")
                    ++ok[t];
            }
        });
    }
    for (std::thread& r : readers) r.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(ok[t], 200) << t;
}

// Request threads build instances at once: names are shared by the whole
// process and clones of one path share its parts, so each thread's changes
// must stay its own.
TEST(CmpiSharedRead, ThreadsBuildInstancesFromOneSharedPath) {
    VRK::cmpi::test::TestBroker tb;
    CmpiBroker broker(tb.broker());
    CmpiObjectPath system = makeCmpiObjectPath(broker, "root/qzx", "VRK_ComputerSystem");
    system.setHost("host1");
    system.addKey("Name", "server 1");
    const std::string systemText = system.str();

    std::vector<std::thread> builders;
    std::vector<int> ok(8, 0);
    for (int t = 0; t < 8; ++t) {
        builders.emplace_back([&, t, shared = system] {
            for (int i = 0; i < 100; ++i) {
                // The remainder gives each thread seven names, such as Thread3Key0 to Thread3Key6,
                // so in 100 passes a name is new once and then met again while other threads bring
                // in theirs.
                const std::string own = "Thread" + std::to_string(t) + "Key" + std::to_string(i % 7);
                CmpiObjectPath path = makeCmpiObjectPath(broker, "root/qzx", "VRK_Fan");
                path.addKey("DeviceID", "fan " + std::to_string(t));
                path.addKey("SystemName", shared);
                path.addKey(own, "x");
                CmpiInstance inst = makeCmpiInstance(broker, path);
                inst.addProperty("ElementName", std::string("fan"));
                inst.addProperty(own, static_cast<unsigned int>(i));
                // The copy's Name key is replaced, not added. If that change reached the shared
                // parts, shared.str() would no longer equal systemText; thread 1 writes the value
                // already there, the other seven a different one.
                CmpiObjectPath changed = shared;
                changed.addKey("Name", "server " + std::to_string(t));
                CmpiName third;
                // Keys keep the order in which they were added, so index 2 is the thread's own
                // key, after DeviceID and SystemName.
                inst.getPath().getKeyAt(2, &third);
                if (third.str() == own && static_cast<unsigned int>(inst.getProperty(own)) == unsigned(i) &&
                    shared.str() == systemText &&
                    changed.getKey("Name").str() == "server " + std::to_string(t))
                    ++ok[t];
            }
        });
    }
    for (std::thread& b : builders) b.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(ok[t], 100) << t;
    // The original must also be unchanged once all the threads are done.
    EXPECT_EQ(system.str(), systemText);
}
