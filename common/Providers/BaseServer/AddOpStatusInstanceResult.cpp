/*
 * Sits between a producer of instances and the real result. An instance of the computer-system
 * class is copied, given the rolled-up status and the time of the last state change, and passed
 * on; other instances go straight through. The status is held by value, the wrapped result only by
 * reference.
 */
#include "AddOpStatusInstanceResult.h"

#include "CimArrays.h"
#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {

AddOpStatusInstanceResult::AddOpStatusInstanceResult(CmpiCpp::CmpiInstanceResult& result,
                                                     const RolledUpStatus& status, int timeOfLastStateChange)
    : _result(result), _status(status), _timeOfLastStateChange(timeOfLastStateChange) {}

void AddOpStatusInstanceResult::deliver(const CmpiCpp::CmpiInstance& instance) {
    if (instance.getClassName() != CmpiCpp::CmpiName(ComputerSystemClassName)) {
        _result.deliver(instance);
        return;
    }
    // The incoming instance is const, so the properties are added to a local one.
    CmpiCpp::CmpiInstance withStatus(instance);
    // uint16Array takes a vector of int, hence the element-wise conversion.
    withStatus.addProperty("OperationalStatus",
                           uint16Array(localBroker(), std::vector<int>(_status.operationalStatus.begin(),
                                                                       _status.operationalStatus.end())));
    withStatus.addProperty("OperationalStatusClassNames", stringArray(localBroker(), _status.classNames));
    withStatus.addProperty("StatusDescriptions", stringArray(localBroker(), _status.descriptions));
    withStatus.addProperty("HealthState", static_cast<unsigned short>(_status.healthState));
    withStatus.addProperty("Status", _status.status);
    // The stored int is taken as seconds since the epoch.
    withStatus.addProperty(
        "TimeOfLastStateChange",
        CmpiCpp::makeCmpiDateTime(localBroker(), static_cast<std::time_t>(_timeOfLastStateChange)));
    _result.deliver(withStatus);
}

}  // namespace VRK
