// The collection of all FC ports of the server: its consolidated status
// counts only the ports whose inclusion flag is set, and a change of a flag
// is recorded for the worker's policy-change event.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "DataStore.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace VRK {

class VRK_FCHBAGroupSystemSpecificCollection : public CmpiManagedInstance {
public:
    VRK_FCHBAGroupSystemSpecificCollection(Logger& logger, const std::string& nameSpace);
    ~VRK_FCHBAGroupSystemSpecificCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // Starts a new fold of the status.
    void resetStatus();
    // Folds one instance of the provider's collection into the status (an
    // included FC port counts); `policyChange` records a change of the
    // inclusion policy.
    void manageDynamic(CmpiManagedInstance* instance, bool policyChange);
    // The status anew: resetStatus, then every instance of `instances`
    // folded in.  A result that differs from the one before is logged once;
    // the first one is not.
    void recompute(CmpiManagedInstanceCollection& instances, bool policyChange);
    bool policyChanged() const { return _policyChanged; }
    void clearPolicyChanged() { _policyChanged = false; }
    // Before the first status: loads the stored inclusion flags into the FC
    // ports of `instances`.
    void updateStatusFilter(CmpiManagedInstanceCollection& instances, DataStore* store);

    operationalStatus status() const { return _status; }

private:
    std::string _nameSpace;
    Logger _logger;
    bool _firstState = true;
    bool _policyChanged = false;
    operationalStatus _status = OPSTATUS_OK;
};

}  // namespace VRK
