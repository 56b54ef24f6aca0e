// The collection of all Ethernet ports.  Its group status folds the status
// of every visible, included port (Error wins; Degraded replaces only OK);
// a client's change of a port's "Included" flag marks the policy change the
// worker then reports.  Used under the provider mutex only.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "DataStore.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace VRK {

class VRK_EthernetCollection : public CmpiManagedInstance {
public:
    VRK_EthernetCollection(Logger& logger, const std::string& nameSpace);
    ~VRK_EthernetCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The collection's own fold of one port status into the current one.
    int updateWorstEthernetPort(int current, int update);
    // Folds one instance (a port counts when visible and included) into the
    // status; `changed` marks a client's change of "Included".
    void manageDynamic(CmpiManagedInstance* instance, bool changed);
    void resetStatus() { _status = OPSTATUS_OK; }
    bool policyChanged() const { return _policyChanged; }
    void clearPolicyChanged() { _policyChanged = false; }
    // At the first start: every visible port takes its stored flag.
    void updateStatusFilter(CmpiManagedInstanceCollection* instances, DataStore* store);
    operationalStatus status() const { return _status; }

private:
    std::string _nameSpace;
    Logger _logger;
    int _instanceNumber = 1;
    operationalStatus _status = OPSTATUS_OK;
    bool _firstState = true;
    bool _policyChanged = false;
};

}  // namespace VRK
