// Copies of one value share its object; request threads read them at once
// (a managed instance's stored path handed to several requests).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "CmpiCpp.h"
#include "TestBroker.h"

using namespace CmpiCpp;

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
    std::vector<int> ok(8, 0);
    for (int t = 0; t < 8; ++t) {
        readers.emplace_back([&, t, copy = path, time = when] {
            for (int i = 0; i < 200; ++i) {
                CmpiName key;
                copy.getKeyAt(0, &key);
                if (copy.str() == text && copy.getClassName() == "VRK_Fan" && copy.getNameSpace() == "root/qzx" &&
                    copy.getHost() == "host1" && key == "DeviceID" && time.str() == "20231114221320.000000+000")
                    ++ok[t];
            }
        });
    }
    for (std::thread& r : readers) r.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(ok[t], 200) << t;
}
