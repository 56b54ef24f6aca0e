// A provider's mutexes go after what it holds: a member declared before the
// data library, the data store and the location and event-filter
// references is destroyed after them, as the provider's own teardown
// steps name it last.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "MutexDestroyWatch.h"
#include "SimState.h"

namespace vrktest {

inline std::vector<long> balances(const std::vector<std::string>& resources) {
    std::vector<long> out;
    for (const std::string& r : resources) out.push_back(vrksim::balance(r));
    return out;
}

// `make` builds the provider in the test's process (nothing else may hold
// the resources meanwhile); it is then deleted, and each POSIX mutex within
// it must be destroyed only once each resource of `resources` (vrksim
// balances of its data library) and the BMC handles of its location and
// event-filter references stand as they stood before it was made.  When
// `mutexes` is given, that many are destroyed (its collection's among
// them), so a mutex of the provider that is no POSIX one is not passed over.
template <typename Make>
void expectItsMutexesGoLast(Make make, std::vector<std::string> resources, std::size_t mutexes = 0) {
    resources.push_back("bmc.handle");
    const std::vector<long> before = balances(resources);
    auto* provider = make();
    ASSERT_NE(nullptr, provider);
    const std::vector<long> held = balances(resources);
    for (std::size_t i = 0; i < resources.size(); ++i)
        EXPECT_NE(held[i], before[i]) << resources[i] << " is not held by the provider";
    std::vector<std::vector<long>> atDestroy;
    {
        MutexDestroyWatch watch(provider, sizeof *provider,
                                [&] { atDestroy.push_back(balances(resources)); });
        delete provider;
    }
    ASSERT_FALSE(atDestroy.empty()) << "no mutex of the provider was destroyed";
    if (mutexes != 0) {
        EXPECT_EQ(mutexes, atDestroy.size()) << "POSIX mutexes of the provider destroyed";
    }
    for (std::size_t k = 0; k < atDestroy.size(); ++k)
        for (std::size_t i = 0; i < resources.size(); ++i)
            EXPECT_EQ(atDestroy[k][i], before[i]) << resources[i] << " still held as mutex " << k << " goes";
}

}  // namespace vrktest
