// A CIM alert indication: the alert fields every alert of the suite carries,
// with their defaults and setters, and the instance built from them.
#pragma once

#include <string>

#include "CIMIndication.h"

namespace VRK {

class CIMAlertIndication : public CIMIndication {
public:
    CIMAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                       int perceivedSeverity);
    ~CIMAlertIndication() override;

    // Description, EventID, EventTime, AlertType, ProviderName,
    // RecommendedActions, SystemName, SystemCreationClassName,
    // AlertingManagedElement and AlertingElementFormat.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
    CmpiCpp::CmpiInstance getInstance() override;

    void setDescription(const std::string& value) { description = value; }
    void setEventID(const std::string& value) { eventID = value; }
    void setAlertType(int value) { alertType = value; }
    void setProviderName(const std::string& value) { providerName = value; }
    void setRecommendedActions(const std::string& value) { recommendedActions = value; }
    void setSystemCreationClassName(const std::string& value) { systemCreationClassName = value; }
    void setAlertingManagedElement(const std::string& value) { alertingManagedElement = value; }
    void setAlertingElementFormat(int value) { alertingElementFormat = value; }

protected:
    std::string description;
    std::string eventID;
    int alertType;
    std::string providerName;
    std::string recommendedActions;
    std::string systemCreationClassName;
    std::string alertingManagedElement;
    int alertingElementFormat;
};

}  // namespace VRK
