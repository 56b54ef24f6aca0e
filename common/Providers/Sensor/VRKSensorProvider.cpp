/*
 * Builds the sensor instances from the data source and refreshes them on each worker pass. The
 * constructor fills the inherited _collection, and a pass then walks that list by type under a
 * mutex. Order matters within a pass: the sensors go first, because the collection's status is
 * computed from their states, and posting comes last so that it carries the new status.
 */
#include "VRKSensorProvider.h"

#include <vector>

#include "PluginGlobals.h"
#include "SensorState.h"
#include "VRKUtil.h"
#include "VRK_HostedSensorCollection.h"
#include "VRK_MemberOfSensorCollection.h"
#include "VRK_NumericSensor.h"
#include "VRK_SensorCollection.h"
#include "VRK_SensorIndication.h"
#include "VRK_SystemSensor.h"

namespace VRK {

VRKSensorProvider::VRKSensorProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    // Read once here, so a later change of this setting does not reach a provider that already
    // exists.
    _heartbeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    // Must come before the factory call below, which returns early on a null source and then
    // leaves only the collection and its link to the system.
    _sensorMRA.reset(SensorMRAFactory(_logger));
    _cmpiManagedInstanceFactory();
}

VRKSensorProvider::~VRKSensorProvider() { _logger.info("dxtor()"); }

void VRKSensorProvider::_cmpiManagedInstanceFactory() {
    const std::string& ns = plugin::nameSpace;
    _logger.info("_cmpiManagedInstanceFactory");
    int sensorIndex = 0;
    auto* collection = new VRK_SensorCollection(_logger, ns);
    _collection.createInstance(collection);
    _collection.createInstance(
        new VRK_HostedSensorCollection(_logger, ns, VRKUtil::getComputerSystemPath(), collection->getPath()));
    _logger.info("looking for temperature sensors");
    if (!_sensorMRA) return;
    SensorMRADataObject* data = nullptr;
    int rc = _sensorMRA->getFirstData(&data);
    while (rc == 0 && data != nullptr) {
        // A sensor whose state cannot be read now is never published; its
        // data object goes right after the call that was given it.
        std::unique_ptr<SensorMRADataObject> current(data);
        int state = 0;
        if (current->getState(state) == 0) {
            _logger.info("sensorState:%d", state);
            // release() hands the data object to the sensor, so the unique_ptr no longer deletes
            // it at the end of the loop body.
            auto* sensor = new VRK_NumericSensor(_logger, ns, sensorIndex, current.release());
            _collection.createInstance(sensor);
            _collection.createInstance(
                new VRK_SystemSensor(_logger, ns, sensor, VRKUtil::getComputerSystemPath()));
            _collection.createInstance(
                new VRK_MemberOfSensorCollection(_logger, ns, collection->getPath(), sensor->getPath()));
        }
        rc = _sensorMRA->getNextData(&data);
        // Counts skipped sensors too, so a number is the position in the data source: if the
        // second of three cannot be read, the published ones are 0 and 2.
        ++sensorIndex;
    }
}

void VRKSensorProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                          const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                          CmpiCpp::CmpiMethodResult&) {
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

unsigned int VRKSensorProvider::performWork(const CmpiCpp::CmpiContext& ctx) {
    return static_cast<unsigned int>(_backgroundWorker(ctx));
}

int VRKSensorProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    std::lock_guard<std::mutex> lock(_workerMutex);
    _logger.info("::_backgroundWorker");
    const bool enabled = indicationsEnabled();
    if (enabled) {
        _logger.info("Creating SensorIndication object");
        VRK_SensorIndication sender(_logger, plugin::nameSpace);
        _logger.info("Done creating SensorIndication object");
        // The heart beat needs both switches on and belongs to no sensor, hence the empty name and
        // element and the zeros.
        if (_heartbeatEnabled) sender.sendIndication(100, "", "", 0, 0, ctx, 0, 0, 0);
    }
    // The collection's list does not change after construction: walking it
    // by index needs no lock.
    std::vector<operationalStatus> statuses;
    for (VRK_NumericSensor* sensor : instancesOf<VRK_NumericSensor>(_collection)) {
        // Called before the state is taken, so that the status pushed next reflects this pass.
        sensor->manageDynamic(enabled, ctx);
        statuses.push_back(sensorStateToOperationalStatus(sensor->getSensorState()));
    }
    // Runs only after the loop above has gathered a status from every sensor.
    for (VRK_SensorCollection* collection : instancesOf<VRK_SensorCollection>(_collection))
        collection->manageDynamic(statuses);
    for (VRK_SensorCollection* collection : instancesOf<VRK_SensorCollection>(_collection))
        VRKUtil::postStatus(_logger, ctx, collection->getInstance());
    return 0;
}

}  // namespace VRK
