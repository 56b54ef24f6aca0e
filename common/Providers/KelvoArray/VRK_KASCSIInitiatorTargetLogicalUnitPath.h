// VRK_KASCSIInitiatorTargetLogicalUnitPath: one path from an array
// controller to a drive, joining the controller's initiator endpoint on the
// path's port, the path's target endpoint and the drive's extent, with the
// path's status.
#pragma once

#include <string>
#include <vector>

#include "CmpiManagedInstanceMultiAssociation.h"
#include "Logger.h"

class KelvoArrayController;

namespace VRK {

class VRK_KAISASSCSIProtocolEndpoint;
class VRK_KAStorageExtent;
class VRK_KATSASSCSIProtocolEndpoint;

class VRK_KASCSIInitiatorTargetLogicalUnitPath : public CmpiManagedInstanceMultiAssociation {
public:
    VRK_KASCSIInitiatorTargetLogicalUnitPath(Logger& logger, const std::string& nameSpace,
                                             VRK_KAISASSCSIProtocolEndpoint* initiator,
                                             VRK_KATSASSCSIProtocolEndpoint* target,
                                             VRK_KAStorageExtent* logicalUnit,
                                             KelvoArrayController* controller);
    ~VRK_KASCSIInitiatorTargetLogicalUnitPath() override;

    // Keys Initiator, Target and LogicalUnit.
    CmpiCpp::CmpiObjectPath getPath() override;
    // The three references and "State" (uint32), the target's path status.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    // Target: [initiator, logical unit]; initiator: [target, logical unit];
    // logical unit: [initiator, target]; anything else: none.
    std::vector<CmpiCpp::CmpiObjectPath> getAssociatedPaths(const CmpiCpp::CmpiObjectPath& source) override;

private:
    std::string _nameSpace;
    Logger _logger;
    VRK_KAISASSCSIProtocolEndpoint* const _initiator;
    VRK_KATSASSCSIProtocolEndpoint* const _target;
    VRK_KAStorageExtent* const _logicalUnit;
    KelvoArrayController* const _controller;
};

}  // namespace VRK
