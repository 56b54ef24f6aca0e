// All devices that provide power, with the server's consolidated power
// status: the worst contribution of every counted supply and redundancy
// set.  A full fold runs over the provider's collection and stores its
// result once at the end, so a request never sees a fold half done; the
// provider runs folds under its own mutex.  A fold started by a client's
// change of an "Included" flag raises the policy-changed flag, from which
// the worker sends event 201.
#pragma once

#include <atomic>
#include <string>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "DataStore.h"
#include "Logger.h"

namespace VRK {

class VRK_PowerCollection : public CmpiManagedInstance {
public:
    // Consolidated codes: a larger one is worse.
    enum Status { Well = 0, Degraded = 2, Failed = 3 };

    VRK_PowerCollection(Logger& logger, const std::string& nameSpace);
    ~VRK_PowerCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // A full fold over every instance of `collection` in order; stores the
    // result and, with `policyChanged`, raises the policy-changed flag.
    void fold(CmpiManagedInstanceCollection& collection, bool policyChanged);
    // One fold step: the running code after `instance` (any instance, or
    // null); with `policyChanged` it raises the policy-changed flag.
    int foldStep(int running, CmpiManagedInstance* instance, bool policyChanged);

    // Loads the stored "Included" flag of every supply once, before the first fold.
    void updateStatusFilter(CmpiManagedInstanceCollection& collection, DataStore& store);

    int status() const { return _status; }
    bool isPolicyChanged() const { return _policyChanged; }
    void clearPolicyChanged() { _policyChanged = false; }

    static int worstPower(int running, int supplyStatus);
    static int worstPowerInSet(int running, int supplyStatus, bool removedWhileFailed);
    static int worstRedundancy(int running, int state, bool firstState, bool bootedNonRedundant);

private:
    std::string _nameSpace;
    Logger _logger;
    const int _instanceNumber = 1;
    std::atomic<int> _status{Well};
    std::atomic<bool> _firstState{true};
    std::atomic<bool> _policyChanged{false};
};

}  // namespace VRK
