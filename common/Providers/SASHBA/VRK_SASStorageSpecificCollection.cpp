#include "VRK_SASStorageSpecificCollection.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "OperationalStatus.h"
#include "SASHBAText.h"

namespace VRK {

namespace {
const std::string className("VRK_SASStorageSpecificCollection");

const char* statusText(unsigned short status) {
    switch (status) {
        case 2:
            return "SAS HBA controllers and the attached storage are operating properly.";
        case 3:
            return "One or more SAS HBAs, physical drives, logical drives, or storage enclosures are in degraded condition.";
        case 6:
            return "One or more SAS HBA failures or logical drive failures have occurred, or one or more storage enclosures are in critical condition.";
        default:
            return "One or more SAS HBAs, physical drives, logical drives, or storage enclosures are in unknown condition.";
    }
}
}  // namespace

VRK_SASStorageSpecificCollection::VRK_SASStorageSpecificCollection(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   SasHba* hbaList)
    : _nameSpace(nameSpace), _logger(logger), _hbaList(hbaList) {
    _logger.appendLogSource(":" + className);
    _logger.info("cxtor()");
}

VRK_SASStorageSpecificCollection::~VRK_SASStorageSpecificCollection() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_SASStorageSpecificCollection::getClassName() { return CmpiCpp::CmpiName(className); }

unsigned short VRK_SASStorageSpecificCollection::consolidatedStatus() const {
    operationalStatus worst = OPSTATUS_OK;
    for (const SasHba* h = _hbaList; h; h = h->pNext)
        worst = updateWorst(worst, static_cast<operationalStatus>(conditionOperationalStatus(h->bCondition)));
    return static_cast<unsigned short>(worst);
}

CmpiCpp::CmpiObjectPath VRK_SASStorageSpecificCollection::getPath() {
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", className + "-1");
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStorageSpecificCollection::getInstance() {
    _logger.info("getInstance()");
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const unsigned short status = consolidatedStatus();
    instance.addProperty("Caption", "SAS HBA Consolidated Status");
    instance.addProperty("Description",
                         "A consolidated OperationalStatus for all QZSAS_ArraySystem instances");
    instance.addProperty("ElementName", "SAS HBA Consolidated Status");
    instance.addProperty("InstanceID", className + "-1");
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, {status}));
    instance.addProperty("GroupStatusDescriptions", stringArray(broker, {statusText(status)}));
    return instance;
}

}  // namespace VRK
