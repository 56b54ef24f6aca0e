// The guarded snapshots of the value objects: stores, reads and copies of
// one object on several threads see the old or the new list, never a mix.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "KelvoArrayEnclosure.h"
#include "KelvoArrayLogicalDisk.h"
#include "KelvoArrayOXUArray.h"
#include "KelvoArrayPhysicalDisk.h"

namespace {

std::vector<KelvoArrayPhysicalPath> paths(const std::string& port, int n) {
    std::vector<KelvoArrayPhysicalPath> list(static_cast<std::size_t>(n));
    for (KelvoArrayPhysicalPath& p : list) p.setPort(port);
    return list;
}

std::vector<KelvoArrayPhysicalDisk> drives(int id, int n) {
    std::vector<KelvoArrayPhysicalDisk> list(static_cast<std::size_t>(n));
    for (KelvoArrayPhysicalDisk& d : list) d.setId(id);
    return list;
}

// Either list 1 (3 entries of key 1) or list 2 (5 entries of key 2).
bool whole(const std::vector<int>& keys) {
    if (keys.empty()) return true;  // before the first store
    const int key = keys[0];
    if (!((key == 1 && keys.size() == 3) || (key == 2 && keys.size() == 5))) return false;
    for (int k : keys)
        if (k != key) return false;
    return true;
}

std::vector<int> keysOf(const std::vector<KelvoArrayPhysicalPath>& list) {
    std::vector<int> keys;
    for (const KelvoArrayPhysicalPath& p : list) keys.push_back(p.getPort() == "A" ? 1 : 2);
    return keys;
}

std::vector<int> keysOf(const std::vector<KelvoArrayPhysicalDisk>& list) {
    std::vector<int> keys;
    for (const KelvoArrayPhysicalDisk& d : list) keys.push_back(d.getId());
    return keys;
}

// Two writers alternating the lists, readers reading and copying, for a
// fixed number of rounds.
void race(const std::function<void(int round)>& write, const std::function<bool()>& readWhole) {
    std::atomic<bool> mixed{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < 400; ++i) write(i + w);
        });
    for (int r = 0; r < 3; ++r)
        threads.emplace_back([&] {
            for (int i = 0; i < 400; ++i)
                if (!readWhole()) mixed = true;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_FALSE(mixed);
}

TEST(KelvoArrayValueObjectsThreads, PhysicalDrivePathSnapshot) {
    KelvoArrayPhysicalDisk shared;
    std::vector<KelvoArrayPhysicalPath> a = paths("A", 3), b = paths("B", 5);
    race([&](int i) { shared.setLastAllPhysicalPaths(i % 2 ? b : a); },
         [&] {
             const KelvoArrayPhysicalDisk copy(shared);
             KelvoArrayPhysicalDisk assigned;
             assigned = shared;
             return whole(keysOf(shared.getLastAllPhysicalPaths())) &&
                    whole(keysOf(copy.getLastAllPhysicalPaths())) &&
                    whole(keysOf(assigned.getLastAllPhysicalPaths()));
         });
}

TEST(KelvoArrayValueObjectsThreads, LogicalDriveMembersAndParityGroups) {
    KelvoArrayLogicalDisk shared;
    std::vector<KelvoArrayPhysicalDisk> a = drives(1, 3), b = drives(2, 5);
    const std::vector<ZORC_drive_to_parity_group_tuple> ta = {{1, 1}, {2, 1}, {3, 1}},
                                                        tb = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    race(
        [&](int i) {
            shared.setLastAllPhysicalDisks(i % 2 ? b : a);
            shared.setZORCDriveToParityGroupTuples(i % 2 ? tb : ta);
        },
        [&] {
            const KelvoArrayLogicalDisk copy(shared);
            const std::size_t groups = shared.getParityGroupIDs().size();
            return whole(keysOf(copy.getLastAllPhysicalDisks())) &&
                   whole(keysOf(shared.getLastAllPhysicalDisks())) &&
                   (groups == 0 || groups == 1 || groups == 5);
        });
}

TEST(KelvoArrayValueObjectsThreads, EnclosurePathSnapshot) {
    KelvoArrayEnclosure shared;
    std::vector<KelvoArrayPhysicalPath> a = paths("A", 3), b = paths("B", 5);
    race([&](int i) { shared.setLastAllPhysicalPaths(i % 2 ? b : a); },
         [&] {
             const KelvoArrayEnclosure copy(shared);
             return whole(keysOf(copy.getLastAllPhysicalPaths())) &&
                    whole(keysOf(shared.getLastAllPhysicalPaths()));
         });
}

TEST(KelvoArrayValueObjectsThreads, ArrayDataAndSpareSnapshots) {
    KelvoArrayOXUArray shared;
    std::vector<KelvoArrayPhysicalDisk> a = drives(1, 3), b = drives(2, 5);
    race(
        [&](int i) {
            shared.setLastDataDisks(i % 2 ? b : a);
            shared.setLastSpareDisks(i % 2 ? a : b);
        },
        [&] {
            const KelvoArrayOXUArray copy(shared);
            std::vector<KelvoArrayPhysicalDisk> data, spares;
            copy.getLastDataDisks(data);
            shared.getLastSpareDisks(spares);
            return whole(keysOf(data)) && whole(keysOf(spares));
        });
}

}  // namespace
