// The sensor provider: one VRK_NumericSensor per temperature sensor whose
// state could be read when the provider was made, each with its link to the
// computer system and its membership of the one VRK_SensorCollection.  The
// instances are made once, in the constructor, and never change; every
// "PerformWork" sends the heart beat on request, has each sensor re-read
// its state and send its events, recomputes the collection's group status
// and posts it to the base server.
#pragma once

#include <memory>
#include <mutex>

#include "CollectionProvider.h"
#include "Logger.h"
#include "SensorMRA.h"

namespace VRK {

class VRKSensorProvider : public CollectionProvider {
public:
    VRKSensorProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKSensorProvider() override;

protected:
    unsigned int performWork(const CmpiCpp::CmpiContext& ctx) override;
    // Every method but "PerformWork" fails with CmpiStatus 17.
    void invokeOtherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

    bool _heartbeatEnabled = false;
    // Goes before the instances, which go with the collection (the sensors
    // keep their data objects after the list object is gone), also when the
    // constructor fails.
    std::unique_ptr<SensorMRA> _sensorMRA;
    // One worker pass at a time (the executive's and a client's call).
    std::mutex _workerMutex;
};

}  // namespace VRK
