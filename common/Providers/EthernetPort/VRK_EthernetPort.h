// One Ethernet port, with its status watch: every check of the background
// worker refreshes the port's own copy of the data library's record,
// compares the status with the one recorded, and queues the event of a
// change while the port is included and indications are enabled.  It also
// carries the port's inclusion flag.  The provider mutex serialises every
// use of one object (requests, the worker's checks).
#pragma once

#include <atomic>
#include <ctime>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "EthernetAdapterDataObject.h"
#include "EthernetPort.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "VRK_EthernetIndication.h"

namespace VRK {

class VRK_EthernetPort : public CmpiManagedInstance {
public:
    VRK_EthernetPort(Logger& logger, const std::string& nameSpace, const int& portNumber,
                     const int& controllerNumber, const EthernetPort& port,
                     const EthernetAdapterDataObject& adapter);
    ~VRK_EthernetPort() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    // Refreshes the port record first.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One status check: refreshes the record and, when the status changed,
    // records it and (while the port is included, `monitorPorts` holds and
    // `indicationsEnabled`) appends the change's event to `events`.
    void manageDynamic(bool& visible, bool indicationsEnabled, bool monitorPorts,
                       std::vector<EthernetEvent>& events);

    // The port's position in the ROM event filter.
    int getFilterIndex() const { return _instanceNumber - 1; }
    bool included() const { return _included; }
    void setIncluded(bool included) { _included = included; }
    // The status last recorded.
    operationalStatus recordedStatus() const { return _portStatus; }
    // The port's current status, as the last refresh read it.
    operationalStatus currentStatus() const;

private:
    std::string _description() const;

    std::atomic<bool> _included{true};
    std::string _nameSpace;
    Logger _logger;
    int _instanceNumber;
    int _controllerNumber;
    bool _firstCheck = true;
    std::time_t _lastStateChange = 0;
    operationalStatus _portStatus = OPSTATUS_UNKNOWN;
    EthernetPort _port;
    EthernetAdapterDataObject _adapter;
};

}  // namespace VRK
