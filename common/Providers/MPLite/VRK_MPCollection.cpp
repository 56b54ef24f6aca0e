#include "VRK_MPCollection.h"

#include "AutoMutex.h"
#include "CimArrays.h"
#include "InstancesOf.h"
#include "LocalPath.h"
#include "VRK_ManagementProcessor.h"

namespace VRK {

namespace {
const std::string className("VRK_MPCollection");
const std::string collectionName("Management Processor Collection");
}  // namespace

VRK_MPCollection::VRK_MPCollection(Logger& logger, const std::string& nameSpace, int status,
                                   const std::string& statusText)
    : _nameSpace(nameSpace), _logger(logger), _status(status), _statusText(statusText) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    pthread_mutex_init(&_statusMutex, nullptr);
    pthread_mutex_init(&_refreshMutex, nullptr);
}

VRK_MPCollection::~VRK_MPCollection() {
    _logger.info("dxtor()");
    pthread_mutex_destroy(&_refreshMutex);
    pthread_mutex_destroy(&_statusMutex);
}

CmpiCpp::CmpiObjectPath VRK_MPCollection::getPath() {
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", "QZX:" + className + ":1");
    return path;
}

CmpiCpp::CmpiName VRK_MPCollection::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiInstance VRK_MPCollection::getInstance() {
    _logger.info("getInstance()");
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    int status = 0;
    std::string text;
    getStatus(status, text);
    instance.addProperty("Description", "QZE " + collectionName);
    instance.addProperty("ElementName", collectionName);
    instance.addProperty("InstanceID", "QZX:" + className + ":1");
    instance.addProperty("Caption", collectionName);
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, {status}));
    instance.addProperty("GroupStatusDescriptions",
                         stringArray(broker, {"Aggregate Management Processor Collection Status: " + text}));
    return instance;
}

void VRK_MPCollection::getStatus(int& status, std::string& text) {
    AutoMutex lock(_statusMutex);
    status = _status;
    text = _statusText;
}

bool VRK_MPCollection::policyChanged() {
    AutoMutex lock(_statusMutex);
    return _policyChanged;
}

void VRK_MPCollection::clearPolicyChanged() {
    AutoMutex lock(_statusMutex);
    _policyChanged = false;
}

bool VRK_MPCollection::takePolicyChanged() {
    AutoMutex lock(_statusMutex);
    const bool was = _policyChanged;
    _policyChanged = false;
    return was;
}

void VRK_MPCollection::refresh(CmpiManagedInstanceCollection& instances, bool changed) {
    AutoMutex refreshing(_refreshMutex);
    int status = 2;
    std::string text = "OK";
    // The instances are fixed once the provider is built: no list change
    // runs while this walks them.
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(instances)) {
        _logger.info("manageDynamic()...");
        auto* mp = dynamic_cast<VRK_ManagementProcessor*>(instance);
        if (!mp) continue;
        _logger.info(" >>> initial collection status is %d,  this mp->_included is %d", status,
                     mp->included() ? 1 : 0);
        if (mp->included()) {
            int mpStatus = 0;
            std::string mpText;
            mp->getOpStatus(mpStatus, mpText);
            _logger.info("mp->getOpStatus returns tmpStat %d", mpStatus);
            if (mpStatus > status) {
                status = mpStatus;
                text = mpText;
            }
        }
        _logger.info(" >>> final collection status is %d", status);
    }
    AutoMutex lock(_statusMutex);
    _status = status;
    _statusText = text;
    if (changed) _policyChanged = true;
}

void VRK_MPCollection::updateStatusFilter(CmpiManagedInstanceCollection& instances, DataStore* store) {
    _logger.info("updateStatusFilter Start");
    _logger.info("firstState is True");
    for (VRK_ManagementProcessor* mp : instancesOf<VRK_ManagementProcessor>(instances)) {
        _logger.info("updateStatusFilter: ManagementProcessor found in collection...");
        if (!mp->visible()) {
            _logger.info("updateStatusFilter: ManagementProcessor IS NOT visible...");
            continue;
        }
        _logger.info("updateStatusFilter: ManagementProcessor IS visible...");
        const std::string key = mp->getPath().str();
        if (store && store->exists(key)) mp->setIncluded(store->fetchBool(key));
    }
}

}  // namespace VRK
