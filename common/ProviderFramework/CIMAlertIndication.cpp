#include "CIMAlertIndication.h"

#include "CmpiArray.h"
#include "CmpiBroker.h"
#include "CmpiDateTime.h"
#include "LocalPath.h"
#include "SystemInfo.h"
#include "VRKUtil.h"

namespace VRK {

CIMAlertIndication::CIMAlertIndication(Logger& logger, const std::string& className,
                                       const std::string& nameSpace, int perceivedSeverity)
    : CIMIndication(logger, className, nameSpace, perceivedSeverity) {
    this->logger.info("CIMAlertIndication cxtor()");
    description = "unknown";
    eventID = "0";
    alertType = 1;
    providerName = "unknown";
    recommendedActions = "none";
    systemCreationClassName = "unknown";
    alertingElementFormat = 0;
}

CIMAlertIndication::~CIMAlertIndication() = default;

void CIMAlertIndication::addProperties(CmpiCpp::CmpiInstance& instance) {
    logger.info("CIMAlertIndication.addProperties()");
    CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("Description", description);
    instance.addProperty("EventID", eventID);
    instance.addProperty("EventTime", CmpiCpp::makeCmpiDateTime(broker, sys::now()));
    instance.addProperty("AlertType", static_cast<unsigned short>(alertType));
    instance.addProperty("ProviderName", providerName);
    CmpiCpp::CmpiArray actions = CmpiCpp::makeCmpiArray(broker, 1, CMPI_string);
    actions.setElementAt(0, recommendedActions);
    instance.addProperty("RecommendedActions", actions);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("SystemCreationClassName", systemCreationClassName);
    instance.addProperty("AlertingManagedElement", alertingManagedElement);
    instance.addProperty("AlertingElementFormat", static_cast<unsigned short>(alertingElementFormat));
}

CmpiCpp::CmpiInstance CIMAlertIndication::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    CIMIndication::addProperties(instance);
    CIMAlertIndication::addProperties(instance);
    return instance;
}

}  // namespace VRK
