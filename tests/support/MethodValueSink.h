// A method result that keeps the return values a provider delivers.
#pragma once

#include <vector>

#include "CmpiResult.h"

namespace vrktest {

class MethodValueSink : public CmpiCpp::CmpiMethodResult {
public:
    void deliver(unsigned int value) override { values.push_back(value); }
    std::vector<unsigned int> values;
};

}  // namespace vrktest
