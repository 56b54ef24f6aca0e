#include "VRK_KASCSIInitiatorTargetLogicalUnitPath.h"

#include "LocalPath.h"
#include "VRK_KAISASSCSIProtocolEndpoint.h"
#include "VRK_KAStorageExtent.h"
#include "VRK_KATSASSCSIProtocolEndpoint.h"

namespace VRK {

namespace {
const char className[] = "VRK_KASCSIInitiatorTargetLogicalUnitPath";
}

VRK_KASCSIInitiatorTargetLogicalUnitPath::VRK_KASCSIInitiatorTargetLogicalUnitPath(
    Logger& logger, const std::string& nameSpace, VRK_KAISASSCSIProtocolEndpoint* initiator,
    VRK_KATSASSCSIProtocolEndpoint* target, VRK_KAStorageExtent* logicalUnit,
    KelvoArrayController* controller)
    : _nameSpace(nameSpace),
      _logger(logger),
      _initiator(initiator),
      _target(target),
      _logicalUnit(logicalUnit),
      _controller(controller) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_KASCSIInitiatorTargetLogicalUnitPath::~VRK_KASCSIInitiatorTargetLogicalUnitPath() {
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName VRK_KASCSIInitiatorTargetLogicalUnitPath::getClassName() {
    return CmpiCpp::CmpiName(className);
}

CmpiCpp::CmpiObjectPath VRK_KASCSIInitiatorTargetLogicalUnitPath::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("Initiator", _initiator->getPath());
    path.addKey("Target", _target->getPath());
    path.addKey("LogicalUnit", _logicalUnit->getPath());
    return path;
}

CmpiCpp::CmpiInstance VRK_KASCSIInitiatorTargetLogicalUnitPath::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    instance.addProperty("Initiator", _initiator->getPath());
    instance.addProperty("Target", _target->getPath());
    instance.addProperty("LogicalUnit", _logicalUnit->getPath());
    instance.addProperty("State", static_cast<unsigned int>(_target->getPathStatus()));
    return instance;
}

std::vector<CmpiCpp::CmpiObjectPath> VRK_KASCSIInitiatorTargetLogicalUnitPath::getAssociatedPaths(
    const CmpiCpp::CmpiObjectPath& source) {
    const CmpiCpp::CmpiName sourceClass = source.getClassName();
    // An end of another class cannot equal the source; its path is built
    // only when the classes agree.
    const auto is = [&](CmpiManagedInstance* end) {
        return end->getClassName() == sourceClass && end->mayHavePath(source) && source == end->getPath();
    };
    if (is(_target)) return {_initiator->getPath(), _logicalUnit->getPath()};
    if (is(_initiator)) return {_target->getPath(), _logicalUnit->getPath()};
    if (is(_logicalUnit)) return {_initiator->getPath(), _target->getPath()};
    return {};
}

}  // namespace VRK
