// The one sequence counter that every indication of the process draws from.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "CIMAlertIndication.h"
#include "Logger.h"

namespace {

TEST(IndicationId, NumbersStayUniqueWhenManyThreadsBuildIndications) {
    const int threads = 8;
    const int perThread = 10000;
    std::vector<std::vector<uint32_t>> ids(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&ids, t] {
            Logger logger("IndicationIdThreadsTest");
            ids[t].reserve(perThread);
            for (int i = 0; i < perThread; ++i) {
                VRK::CIMAlertIndication alert(logger, "VRK_CPUIndication", "root/qzx", 2);
                ids[t].push_back(alert.getId());
            }
        });
    }
    for (std::thread& w : workers) w.join();

    std::set<uint32_t> all;
    for (const auto& list : ids) {
        // Each thread sees its own numbers rising.
        for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1], list[i]);
        all.insert(list.begin(), list.end());
    }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(threads * perThread));
    EXPECT_EQ(*all.rbegin() - *all.begin() + 1, static_cast<uint32_t>(threads * perThread));
}

}  // namespace
