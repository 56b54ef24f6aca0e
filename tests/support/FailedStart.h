// A provider whose start fails gives back what its constructor had taken.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostFailure.h"
#include "SimState.h"

namespace vrktest {

// `start`, a request that starts the provider, fails with 100 (the caller
// has made the constructor fail), and the provider has given back what it
// had taken: the BMC handles (the event-filter and location references)
// and each resource of `resources` (vrksim balances of its data library)
// stand as they stood before the request.
inline void expectAFailedStartGivesBackWhatItTook(const std::function<void()>& start,
                                                  std::vector<std::string> resources) {
    resources.push_back("bmc.handle");
    std::vector<long> before;
    for (const std::string& r : resources) before.push_back(vrksim::balance(r));
    EXPECT_EQ(failureCode(start), 100);
    for (std::size_t i = 0; i < resources.size(); ++i)
        EXPECT_EQ(vrksim::balance(resources[i]), before[i]) << resources[i] << " after the failed start";
}

}  // namespace vrktest
