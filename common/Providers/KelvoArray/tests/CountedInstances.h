// Instances that count their deletions, and a collection that owns what it
// takes and cannot take its k-th instance: for the tests of what the lists
// that hold the provider's instances, and the collection, do with an
// instance they cannot take.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "CmpiManagedInstance.h"

namespace kelvoarraytest {

class CountedInstance : public VRK::CmpiManagedInstance {
public:
    explicit CountedInstance(int& deletions) : _deletions(deletions) {}
    ~CountedInstance() override { ++_deletions; }
    CmpiCpp::CmpiObjectPath getPath() override { return CmpiCpp::CmpiObjectPath(); }
    CmpiCpp::CmpiInstance getInstance() override { return CmpiCpp::CmpiInstance(); }
    CmpiCpp::CmpiName getClassName() override { return CmpiCpp::CmpiName("VRK_Counted"); }

private:
    int& _deletions;
};

struct RefusingCollection {
    std::size_t refuseAt;
    std::vector<std::unique_ptr<VRK::CmpiManagedInstance>> owned;
    bool createInstance(VRK::CmpiManagedInstance* instance) {
        if (owned.size() == refuseAt) throw std::bad_alloc();
        owned.emplace_back(instance);
        return true;
    }
};

}  // namespace kelvoarraytest
