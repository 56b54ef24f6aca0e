// The consolidated status view: the collection's status beside every
// member's class, path, live status and inclusion flag, and the worker's
// status-change check that sends events 2, 3 and 4.
#pragma once

#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"

namespace VRK {

class VRK_MPCollection;
class VRK_ManagementProcessor;

class VRK_MPConsolidatedStatusView : public CmpiManagedInstance {
public:
    // Finds the collection and the processors among `instances` (those
    // added later are never seen).
    VRK_MPConsolidatedStatusView(Logger& logger, const std::string& nameSpace,
                                 CmpiManagedInstanceCollection& instances);
    ~VRK_MPConsolidatedStatusView() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The status-change check; called by the worker only.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);

private:
    Logger _logger;
    std::string _nameSpace;
    std::string _instanceId;
    int _lastStatus = 0;
    bool _firstCheck = true;
    VRK_MPCollection* _collection = nullptr;
    std::vector<VRK_ManagementProcessor*> _members;
};

}  // namespace VRK
