// The collection of the server's management processors.  Its consolidated
// status (GroupOperationalStatus) is the worst operational status among the
// included processors, never below 2 once recomputed.
//
// Recomputations run on the worker, on gets of the collection and after a
// change of an "Included" flag, on different threads.  Each one folds into
// a local value and publishes status and text together under the status
// lock, so a reader sees the value from before or from after it.
#pragma once

#include <pthread.h>

#include <string>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "DataStore.h"
#include "Logger.h"

namespace VRK {

class VRK_MPCollection : public CmpiManagedInstance {
public:
    VRK_MPCollection(Logger& logger, const std::string& nameSpace, int status, const std::string& statusText);
    ~VRK_MPCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    void getStatus(int& status, std::string& text);
    bool policyChanged();
    void clearPolicyChanged();
    // Takes the policy-changed flag: true when it was set (it is now clear).
    bool takePolicyChanged();

    // Status 2 "OK" folded with every included processor of `instances`,
    // then published; `changed` sets policy changed.
    void refresh(CmpiManagedInstanceCollection& instances, bool changed);

    // Sets each visible processor's "Included" from the store, where the
    // store holds its path text.
    void updateStatusFilter(CmpiManagedInstanceCollection& instances, DataStore* store);

private:
    std::string _nameSpace;
    Logger _logger;
    int _status;
    std::string _statusText;
    bool _policyChanged = false;
    pthread_mutex_t _statusMutex;
    // One recomputation at a time.
    pthread_mutex_t _refreshMutex;
};

}  // namespace VRK
