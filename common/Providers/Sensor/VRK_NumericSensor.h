// One temperature sensor.  Each worker pass re-reads its state and reading:
// the first state read is stored without an event; afterwards every change
// of state is sent (while indications are on) as a rise (event 1,
// threshold exceeded) or a fall (event 2, threshold condition cleared).
// With the root-owned test flag "/tmp/VRKSensor.test" every readable state
// is replaced by 4 after a stored 1 and by 1 otherwise, so the sensor's
// health alternates from pass to pass.  The worker writes the state and
// the reading while request threads read them, so both are atomic.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "SensorMRA.h"

namespace VRK {

class VRK_NumericSensor : public CmpiManagedInstance {
public:
    // Takes over `data`.
    VRK_NumericSensor(Logger& logger, const std::string& nameSpace, int sensorNumber,
                      SensorMRADataObject* data);
    ~VRK_NumericSensor() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One worker pass.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);
    // The stored state; 0 until the first pass that read one.
    int getSensorState() const { return _state; }

private:
    std::string _namespace;
    Logger _logger;
    std::unique_ptr<SensorMRADataObject> _data;
    int _sensorNumber;
    std::atomic<int> _state{0};
    std::atomic<float> _reading{0.0f};
};

}  // namespace VRK
