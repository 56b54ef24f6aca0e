// The alert indication the suite's providers send: the CIM alert fields,
// the suite's own event properties, the identity of the hardware element,
// optional temperature thresholds, the host's addresses and a snapshot of
// the system taken when the instance is built.
#pragma once

#include <string>
#include <vector>

#include "CIMAlertIndication.h"
#include "CmpiBroker.h"
#include "IndDBRec.h"

namespace VRK {

class QZAlertIndication : public CIMAlertIndication {
public:
    // The version the suite's alerts carry as ProviderVersion and in the
    // enclosure manager's command.
    static constexpr const char* kProviderVersion = "03.10.00";

    QZAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                      int perceivedSeverity);
    ~QZAlertIndication() override;

    void addProperties(CmpiCpp::CmpiInstance& instance) override;
    CmpiCpp::CmpiInstance getInstance() override;

    void setSummary(const std::string& value) { _summary = value; }
    void setEventCategory(int value) { _eventCategory = value; }
    // Held only; no property carries it.
    void setOtherEventCategory(const std::string& value) { _otherEventCategory = value; }
    void setEventSubCategory(int value) { _eventSubCategory = value; }
    void setProbableCause(int value) { _probableCause = value; }
    void setProbableCauseDescription(const std::string& value) { _probableCauseDescription = value; }
    // Held only; ProviderVersion is always the suite's own version.
    void setProviderVersion(const std::string& value) { _providerVersion = value; }
    void setTemperatureVariables(float critical, float fatal) {
        _thresholdsPresent = true;
        _upperCriticalThreshold = critical;
        _upperFatalThreshold = fatal;
    }
    void setHWLogicalLocation(const std::string& value) { _hwLogicalLocation = value; }
    void setHWFirmwareVersion(const std::string& value) { _hwFirmwareVersion = value; }
    void setHWManufacturer(const std::string& value) { _hwManufacturer = value; }
    void setHWSerialNumber(const std::string& value) { _hwSerialNumber = value; }
    void setDeviceModel(const std::string& value) { _deviceModel = value; }
    void setHWPhysicalLocation(const std::string& value) { _hwPhysicalLocation = value; }
    void setDeviceControllerLogicalLocation(const std::string& value) {
        _deviceControllerLogicalLocation = value;
    }

    // Replaces the address list with the host's IPv4 and IPv6 addresses, read
    // by an up-call in the caller's context; a failing up-call is logged and
    // leaves the list empty.
    void setNetworkIPAddress(const CmpiCpp::CmpiContext& context);

    // What every sender takes from its catalogue record: Description and
    // Summary as given, EventID, AlertType, ProviderName, RecommendedActions,
    // EventCategory, ProbableCause and its description, SystemCreationClassName
    // "VRK_ComputerSystem", then the network addresses (setNetworkIPAddress).
    void setFromRecord(const IndDBRec& record, const std::string& description, const std::string& summary,
                       const CmpiCpp::CmpiContext& context);

    // Hands the alert to the enclosure manager of the large partitionable
    // server (after getInstance, which reads the firmware version): 0 not
    // forwarded or forwarded and accepted, 1 a failure, or the command
    // interface's error code.
    int mp_event_gen();

private:
    void addEventProperties(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiBroker& broker);
    void addSystemProperties(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiBroker& broker);
    void addEnclosureProperties(CmpiCpp::CmpiInstance& instance);

    std::string _summary;
    int _eventCategory;
    std::string _otherEventCategory;
    int _eventSubCategory;
    int _probableCause;
    std::string _probableCauseDescription;
    std::string _providerVersion;
    bool _thresholdsPresent;
    float _upperCriticalThreshold;
    float _upperFatalThreshold;
    std::vector<std::string> _networkAddresses;
    std::string _hwLogicalLocation;
    std::string _hwFirmwareVersion;
    std::string _hwManufacturer;
    std::string _hwSerialNumber;
    std::string _deviceModel;
    std::string _hwPhysicalLocation;
    std::string _deviceControllerLogicalLocation;
    int _impactedDomain;
    std::string _systemFirmwareVersion;
};

}  // namespace VRK
