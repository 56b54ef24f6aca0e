// Concurrency of the framework: request threads against list changes,
// visibility changes by a worker, lazy start from many threads, the shared
// broker slot and the server-identifier cache.  Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "AutostartDecorator.h"
#include "CmpiManagedInstanceCollection.h"
#include "CollectionProvider.h"
#include "FrameworkFixture.h"
#include "TempRoot.h"
#include "VRKUtil.h"

using namespace vrktest;

namespace {

const char NS[] = "root/qzx";

// Adds 1 + 2n entries: the hub, then a leaf and its association for each step. Nothing here
// deletes the objects; the raw pointers are handed over with createInstance, and the associations
// refer to the same hub and leaf objects.
void fill(VRK::CmpiManagedInstanceCollection& c, Logger& logger, int n) {
    FixtureInstance* hub = new FixtureInstance(NS, "VRK_Hub", "hub");
    c.createInstance(hub);
    for (int i = 0; i < n; ++i) {
        FixtureInstance* leaf = new FixtureInstance(NS, "VRK_Leaf", "leaf" + std::to_string(i));
        c.createInstance(leaf);
        // The association is added after its ends and goes with them in clear().
        c.createInstance(new VRK::InstanceInstanceAssociation(logger, NS, "VRK_HubLeaf", "Antecedent", hub,
                                                              "Dependent", leaf));
    }
}

}  // namespace

TEST(FrameworkThreads, QueriesWhileOneThreadAddsAndClears) {
    TestBroker tb;
    Logger logger("test");
    VRK::CmpiManagedInstanceCollection c(logger);
    fill(c, logger, 5);
    std::atomic<bool> stop{false};
    std::atomic<long> answers{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop variable changes while the thread runs; the
        // locals captured by reference outlive the threads, which are joined before the test ends.
        readers.emplace_back([&, t] {
            CmpiCpp::CmpiContext ctx;
            while (!stop) {
                InstanceSink instances;
                PathSink paths;
                // Each reader keeps to one kind of request, so enumeration, single lookup,
                // associators and references all meet the changing list at the same time.
                switch (t) {
                    case 0:
                        c.enumInstances(instances, ctx, fixturePath(NS, "VRK_Leaf", "x"), nullptr);
                        break;
                    case 1:
                        c.getInstance(instances, ctx, fixturePath(NS, "VRK_Leaf", "leaf3", "other"), nullptr);
                        break;
                    case 2:
                        c.associatorNames(paths, ctx, fixturePath(NS, "VRK_Hub", "hub"), "", "", "", "");
                        break;
                    default:
                        c.references(instances, ctx, fixturePath(NS, "VRK_Leaf", "leaf1"), "", "", nullptr);
                        break;
                }
                // Only the number of answers is kept, not their content, since a reader may find
                // the list empty, partly filled or complete.
                ++answers;
            }
        });
    }
    // The list keeps changing until the readers have answered a good many
    // requests meanwhile.
    for (int round = 0; round < 30 || answers < 200; ++round) {
        c.clear();
        fill(c, logger, 5);
        c.createInstance(new FixtureInstance(NS, "VRK_Leaf", "extra"));
        c.deleteInstance(fixturePath(NS, "VRK_Leaf", "extra"));
    }
    stop = true;
    for (std::thread& r : readers) r.join();
    EXPECT_GT(answers.load(), 0);
    // The last round cleared the list, refilled it and deleted the extra leaf again, which leaves
    // 1 hub + 5 leaves + 5 associations = 11.
    EXPECT_EQ(c.size(), 11u);
}

TEST(FrameworkThreads, WorkerTogglesVisibilityDuringEnumerations) {
    TestBroker tb;
    Logger logger("test");
    VRK::CmpiManagedInstanceCollection c(logger);
    std::vector<FixtureInstance*> items;
    for (int i = 0; i < 8; ++i) {
        // The worker uses these raw pointers without asking the collection, which works because
        // nothing removes an item before the worker is joined.
        items.push_back(new FixtureInstance(NS, "VRK_Leaf", "leaf" + std::to_string(i)));
        c.createInstance(items.back());
    }
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        // The names leaf0 to leaf7 all have 5 characters, so the items of a round get the same
        // value: round 0 gives 5 % 2 = 1 and hides them, round 1 gives 6 % 2 = 0 and shows them.
        // An enumeration can fall in the middle of such a switch.
        for (int round = 0; !stop; ++round)
            for (FixtureInstance* i : items) i->setVisible((round + i->name.size()) % 2 == 0);
    });
    CmpiCpp::CmpiContext ctx;
    for (int k = 0; k < 200; ++k) {
        PathSink paths;
        int n = c.enumInstanceNames(paths, ctx, fixturePath(NS, "VRK_Leaf", "x"));
        // Only an upper bound can be checked, as the count depends on how many of the 8 items are
        // visible when the enumeration reaches them.
        EXPECT_LE(n, 8);
    }
    stop = true;
    worker.join();
}

namespace {

std::atomic<int> started{0};

class CountedProvider : public CmpiCpp::CmpiInstanceProvider {
public:
    explicit CountedProvider(const CmpiCpp::CmpiBroker& b) : _b(b) {
        ++started;
        // Yielding inside the constructor lets other threads run while the provider is still being
        // made, which widens the window for a second start.
        std::this_thread::yield();
    }
    CmpiCpp::CmpiBroker getBroker() override { return _b; }
    void enumInstanceNames(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override {
        result.deliver(path);
    }
    void enumInstances(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const char**,
                       CmpiCpp::CmpiInstanceResult&) override {}
    void getInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const char**,
                     CmpiCpp::CmpiInstanceResult&) override {}

private:
    CmpiCpp::CmpiBroker _b;
};

CmpiCpp::CmpiProvider* makeCounted(const CmpiCpp::CmpiBroker& b, Logger&) { return new CountedProvider(b); }

}  // namespace

TEST(FrameworkThreads, ConcurrentFirstRequestsStartTheProviderOnce) {
    TestBroker tb;
    Logger logger("VRKTest");
    // The counter lives at namespace scope and keeps its value when the test is repeated in one
    // process, so it is reset here.
    started = 0;
    VRK::AutostartDecorator chain(tb.broker(), logger,
                                  new FixtureInstance(NS, "VRK_AutoStartTest", "VRKTest"), makeCounted);
    std::vector<std::thread> threads;
    std::atomic<int> answered{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            PathSink s;
            chain.enumInstanceNames(CmpiCpp::CmpiContext(), fixturePath(NS, "VRK_Other", "x"), s);
            answered += static_cast<int>(s.items.size());
            chain.unloadOK(CmpiCpp::CmpiContext());
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(started.load(), 1);
    // CountedProvider delivers one path per request, so 8 threads with one request each give 8; a
    // lower sum means a request got no answer during the start.
    EXPECT_EQ(answered.load(), 8);
}

namespace {

// Fills itself with ten instances on first use, slowly enough for the first
// requests to meet.
class LazyProvider : public VRK::CollectionProviderWithoutIndications {
public:
    LazyProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
        : VRK::CollectionProviderWithoutIndications(broker, logger) {}
    std::atomic<int> fills{0};

protected:
    void fillCollection(const CmpiCpp::CmpiContext&) override {
        // There is no guard here: running once is left to the base class, and a second first
        // request let through would raise this count to 2.
        ++fills;
        for (int i = 0; i < 10; ++i) {
            std::this_thread::yield();
            _collection.createInstance(new FixtureInstance(NS, "VRK_Leaf", "leaf" + std::to_string(i)));
        }
    }
    unsigned int performWork(const CmpiCpp::CmpiContext&) override { return 0; }
};

}  // namespace

TEST(FrameworkThreads, ConcurrentFirstRequestsFillTheCollectionOnce) {
    TestBroker tb;
    Logger logger("VRKTest");
    LazyProvider provider(tb.broker(), logger);
    std::vector<std::thread> threads;
    std::atomic<int> answered{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            PathSink s;
            provider.enumInstanceNames(CmpiCpp::CmpiContext(), fixturePath(NS, "VRK_Leaf", ""), s);
            answered += static_cast<int>(s.items.size());
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(provider.fills.load(), 1);
    // 8 threads times 10 instances; a thread answered while the fill was still under way would see
    // fewer and lower the sum.
    EXPECT_EQ(answered.load(), 80);
}

TEST(FrameworkThreads, BrokerSlotAndServerIdCache) {
    TestBroker tb;
    TempRoot root;  // no SMBIOS table: every call scans again
    const CMPIBroker* mine = tb.broker().toCMPI();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            Logger logger("t" + std::to_string(t));
            for (int k = 0; k < 20; ++k) {
                // Odd threads write the slot and even ones read it. The writers store the same
                // broker that TestBroker installed, so a reader can expect this one pointer
                // whatever the interleaving.
                if (t % 2)
                    VRK::VRKUtil::setBroker(CmpiCpp::CmpiBroker(mine));
                else
                    EXPECT_EQ(VRK::VRKUtil::getBroker(), mine);
                EXPECT_EQ(VRK::VRKUtil::getServerSystemId(logger), "");
            }
        });
    }
    for (std::thread& t : threads) t.join();
}
