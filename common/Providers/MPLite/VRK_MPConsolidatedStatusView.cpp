/*
 * Builds one CIM instance that sets the collection's status beside that of each processor, and
 * turns changes of the collection's status into indications. The constructor walks the instances
 * once and keeps plain pointers to what it finds, so those objects must stay alive as long as the
 * view is used. getInstance() asks them for their values on each call, while manageDynamic()
 * compares the collection's status with the last one it recorded and sends through
 * VRK_MPIndication.
 */
#include "VRK_MPConsolidatedStatusView.h"

#include "CimArrays.h"
#include "InstancesOf.h"
#include "LocalPath.h"
#include "VRK_MPCollection.h"
#include "VRK_MPIndication.h"
#include "VRK_ManagementProcessor.h"

namespace VRK {

namespace {
const std::string className("VRK_MPConsolidatedStatusView");

// The event that names a new collection status; 0 for none.
int eventOfStatus(int status) {
    // The result is an event number, not the status itself: status 6 gives event 4, while a status
    // such as 5 gives 0 and manageDynamic() then sends nothing.
    switch (status) {
        case 2:
            return 2;
        case 3:
            return 3;
        case 6:
            return 4;
        default:
            return 0;
    }
}
}  // namespace

VRK_MPConsolidatedStatusView::VRK_MPConsolidatedStatusView(Logger& logger, const std::string& nameSpace,
                                                           CmpiManagedInstanceCollection& instances)
    : _logger(logger), _nameSpace(nameSpace) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _instanceId = "QZX:" + className + ":1";
    // With several collections among the instances the last one would win; with none, _collection
    // stays null, which getInstance() and manageDynamic() both check.
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(instances)) {
        if (auto* mp = dynamic_cast<VRK_ManagementProcessor*>(instance)) _members.push_back(mp);
        if (auto* collection = dynamic_cast<VRK_MPCollection*>(instance)) _collection = collection;
    }
}

VRK_MPConsolidatedStatusView::~VRK_MPConsolidatedStatusView() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_MPConsolidatedStatusView::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", _instanceId);
    return path;
}

CmpiCpp::CmpiName VRK_MPConsolidatedStatusView::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiInstance VRK_MPConsolidatedStatusView::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    int groupStatus = 0;
    std::string text;
    std::string groupClass;
    if (_collection) {
        _collection->getStatus(groupStatus, text);
        groupClass = _collection->getClassName().str();
    }
    std::vector<std::string> paths, classes;
    std::vector<int> statuses;
    CmpiCpp::CmpiArray included =
        CmpiCpp::makeCmpiArray(broker, static_cast<unsigned int>(_members.size()), CMPI_boolean);
    // All four arrays are filled in the order of _members, so one index means the same processor
    // in each of them.
    for (std::size_t i = 0; i < _members.size(); ++i) {
        VRK_ManagementProcessor* member = _members[i];
        paths.push_back(member->getPath().str());
        classes.push_back(member->getClassName().str());
        int status = 0;
        member->getOpStatus(status, text);
        statuses.push_back(status);
        included.setElementAt(static_cast<unsigned int>(i), member->included());
    }
    instance.addProperty("InstanceID", _instanceId);
    instance.addProperty("ElementName", "Consolidated Status View for " + groupClass);
    instance.addProperty("Caption", "Consolidated Status View for " + groupClass);
    instance.addProperty("GroupCreationOperationalStatus", static_cast<unsigned short>(groupStatus));
    instance.addProperty("GroupCreationClassName", groupClass);
    instance.addProperty("MemberCreationClassNames", stringArray(broker, classes));
    instance.addProperty("MemberObjectPaths", stringArray(broker, paths));
    instance.addProperty("MemberOperationalStatus", uint16Array(broker, statuses));
    instance.addProperty("MemberStatusIncluded", included);
    return instance;
}

void VRK_MPConsolidatedStatusView::manageDynamic(bool indicationsEnabled,
                                                 const CmpiCpp::CmpiContext& context) {
    _logger.info("VRK_MPConsolidatedStatusView manageDynamic()");
    _logger.info("indicationsEnabled: %d", indicationsEnabled ? 1 : 0);
    if (!_collection) return;
    int status = 0;
    std::string text;
    _collection->getStatus(status, text);
    if (status == _lastStatus) return;
    // The first status other than 0 is only recorded, as there is no earlier one to compare it
    // with. A change seen while indications are off is recorded too, so it is not sent later when
    // they are turned on.
    if (!_firstCheck && indicationsEnabled) {
        _logger.info("Creating MPIndication object");
        VRK_MPIndication sender(_logger, _nameSpace);
        const std::string change =
            "Collection status changed from " + std::to_string(_lastStatus) + " to " + std::to_string(status);
        // A change from 2 to 3 sends event 3 with the text "Collection status changed from 2 to
        // 3".
        const int event = eventOfStatus(status);
        if (event != 0) sender.sendIndication(event, getPath().str(), change, context, 0);
        _logger.info("Done MPIndication sending:%s", change.c_str());
    }
    // These two fields have no lock; they rely on the worker being the sole caller.
    _lastStatus = status;
    _firstCheck = false;
}

}  // namespace VRK
