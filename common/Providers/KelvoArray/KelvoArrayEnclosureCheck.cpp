// The enclosure part of the controller's change detection: the first pass
// over the stored enclosures, the comparison of the current enclosures with
// them, the fan, power-supply and temperature alerts, and the enclosure
// lists the worker acts on.
#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "VRK_KAArrayController.h"
#include "VRK_KelvoArrayStorageEnclosureIndication.h"
#include "VRK_KelvoArrayStorageEnclosureTempIndication.h"

namespace VRK {

namespace {

using Enclosure = KelvoArrayEnclosure;

// Both enclosure senders with the values of one enclosure.
class EnclosureAlerts {
public:
    EnclosureAlerts(Logger& logger, const Enclosure& e, int n, const KelvoArrayControllerData& stored,
                    const CmpiCpp::CmpiContext& context)
        : _logger(logger),
          _enclosure(logger, kelvoarray::NameSpace),
          _temperature(logger, kelvoarray::NameSpace),
          _e(e),
          _n(n),
          _location(pathsToUserStr(e.getLastAllPhysicalPaths(), -1)),
          _controllerLocation(controllerLocationText(stored)),
          _path(storageEnclosureProcessorPath(n, e).str()),
          _context(context) {}

    void enclosure(int eventId) {
        _logger.info("Send Indication %d", eventId);
        _enclosure.sendIndication(eventId, _location, _controllerLocation, _e.getSerialNumber(),
                                  _e.getModel(), _e.getManufacturer(), _n, _e.getEnclosureBoxNumber(), _path,
                                  _context);
    }
    void temperature(int eventId) {
        _logger.info("Send Indication %d", eventId);
        _temperature.sendIndication(eventId, _location, _e.getSerialNumber(), _e.getModel(), _n,
                                    _e.getEnclosureBoxNumber(), _path, _context);
    }

private:
    Logger& _logger;
    VRK_KelvoArrayStorageEnclosureIndication _enclosure;
    VRK_KelvoArrayStorageEnclosureTempIndication _temperature;
    const Enclosure& _e;
    const int _n;
    const std::string _location, _controllerLocation, _path;
    const CmpiCpp::CmpiContext& _context;
};

}  // namespace

void VRK_KAArrayController::firstPassEnclosures(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                                                const KelvoArrayControllerData& stored) {
    const std::vector<Enclosure> enclosures = _controller->getLastAllEnclosures();
    for (std::size_t i = 0; i < enclosures.size(); ++i) {
        const Enclosure& e = enclosures[i];
        _logger.info("Enclosure %d path: %s", static_cast<int>(i),
                     storageEnclosurePath(_controllerNumber, e).str().c_str());
        if (e.getOverallStatus() == 2 || !indicationsEnabled) continue;
        _logger.info("send KA Enclosure %d Status bad indication %s (%d)", static_cast<int>(i),
                     Enclosure::OverallStatusToStr(e.getOverallStatus()),
                     static_cast<int>(e.getOverallStatus()));
        EnclosureAlerts alerts(_logger, e, _controllerNumber, stored, context);
        if (e.getFanStatus() == KA_FAN_DEGRADED) alerts.enclosure(5);
        if (e.getFanStatus() == KA_FAN_FAILED) alerts.enclosure(6);
        if (e.getPowerSupplyStatus() == KA_POWER_REDUNDANT_DEGRADED) alerts.enclosure(3);
        if (e.getTempSensorStatus() == KA_TEMPERATURE_WARNING) alerts.temperature(8);
        if (e.getTempSensorStatus() == KA_TEMPERATURE_CRITICAL) alerts.temperature(9);
    }
}

void VRK_KAArrayController::checkEnclosures(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                                            const KelvoArrayControllerData& stored, const std::string& serial,
                                            KelvoArrayChanges& changes) {
    std::vector<Enclosure> old = _controller->getLastAllEnclosures();
    changes.enclosures = _controller->getAllEnclosures();
    for (Enclosure& e : changes.enclosures) {
        std::vector<KelvoArrayPhysicalPath> paths = e.getPaths();
        e.setLastAllPhysicalPaths(paths);
    }
    changes.newEnclosures = findNewKAEnclosures(old, changes.enclosures);
    changes.removedEnclosures = findRemovedKAEnclosures(old, changes.enclosures);
    const char* s = serial.c_str();
    for (const Enclosure& e : changes.removedEnclosures)
        _logger.info("KA %s Removed Enclosure : %s", s, e.getSerialNumber().c_str());
    for (const Enclosure& e : changes.newEnclosures)
        _logger.info("KA %s Added Enclosure: %s", s, e.getSerialNumber().c_str());

    for (const Enclosure& e : changes.enclosures) {
        unsigned int index = 0;
        const unsigned int mask = e.compare(old, index);
        if (mask == 0 || (mask & 0x1)) continue;
        const Enclosure& o = old[index];
        EnclosureAlerts alerts(_logger, e, _controllerNumber, stored, context);
        _logger.info("KA %s Changed Enclosure : %s", s, e.getSerialNumber().c_str());
        if (mask & 0x20)
            _logger.info("KA Enclosure Box Change Old: %d, New: %d", o.getBoxNumber(), e.getBoxNumber());
        if (mask & 0x100) {
            _logger.info("KA Enclosure Path Change Old: %s, New: %s",
                         pathsToUserStr(o.getLastAllPhysicalPaths(), -1).c_str(),
                         pathsToUserStr(e.getLastAllPhysicalPaths(), -1).c_str());
            changes.enclosurePathChanges.push_back(e);
        }
        if (mask & 0x4) {
            _logger.info("KA Enclosure Fan Status Change Old: %s (%d), New: %s (%d)",
                         Enclosure::FanStatusToStr(o.getFanStatus()), static_cast<int>(o.getFanStatus()),
                         Enclosure::FanStatusToStr(e.getFanStatus()), static_cast<int>(e.getFanStatus()));
            if (indicationsEnabled) {
                if (e.getFanStatus() == KA_FAN_DEGRADED) alerts.enclosure(5);
                if (e.getFanStatus() == KA_FAN_FAILED) alerts.enclosure(6);
                if (e.getFanStatus() == KA_FAN_OK) alerts.enclosure(4);
            }
        }
        if (mask & 0x8) {
            _logger.info("KA Enclosure Power Supply Status Change Old: %s (%d), New: %s (%d)",
                         Enclosure::PowerSupplyStatusToStr(o.getPowerSupplyStatus()),
                         static_cast<int>(o.getPowerSupplyStatus()),
                         Enclosure::PowerSupplyStatusToStr(e.getPowerSupplyStatus()),
                         static_cast<int>(e.getPowerSupplyStatus()));
            if (indicationsEnabled) {
                if (e.getPowerSupplyStatus() == KA_POWER_REDUNDANT) alerts.enclosure(2);
                if (e.getPowerSupplyStatus() == KA_POWER_REDUNDANT_DEGRADED) alerts.enclosure(3);
                if (e.getPowerSupplyStatus() == KA_POWER_NON_REDUNDANT) alerts.enclosure(1);
            }
        }
        if (mask & 0x10) {
            _logger.info("KA Enclosure Temp Sensor Status Change Old: %s (%d), New: %s (%d)",
                         Enclosure::TempSensorStatusToStr(o.getTempSensorStatus()),
                         static_cast<int>(o.getTempSensorStatus()),
                         Enclosure::TempSensorStatusToStr(e.getTempSensorStatus()),
                         static_cast<int>(e.getTempSensorStatus()));
            if (indicationsEnabled) {
                if (e.getTempSensorStatus() == KA_TEMPERATURE_WARNING) alerts.temperature(8);
                if (e.getTempSensorStatus() == KA_TEMPERATURE_CRITICAL) alerts.temperature(9);
                if (e.getTempSensorStatus() == KA_TEMPERATURE_OK) alerts.temperature(7);
            }
        }
    }
    _controller->setLastAllEnclosures(changes.enclosures);
    _logger.info("after enclosure check");
}

}  // namespace VRK
