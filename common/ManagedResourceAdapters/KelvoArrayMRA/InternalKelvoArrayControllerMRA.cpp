/*
 * Walks the provider through the array controllers: discovery runs once, then controllers are made
 * one at a time as the caller asks for the first and the next. Making one registers its address
 * with the event monitor, refreshes it, stores that first reading as the last known values and
 * records its driver. The monitor works on the same controller list as this class, so it is
 * deleted before the controllers. A controller's instance ID is its discovery index, which carries
 * the walk forward.
 */
#include "InternalKelvoArrayControllerMRA.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "VRKPhysloc.h"

InternalKelvoArrayControllerMRA* internalKelvoArrayControllerMRAFactory(Logger& logger) {
    return new (std::nothrow) InternalKelvoArrayControllerMRA(logger);
}

InternalKelvoArrayControllerMRA::InternalKelvoArrayControllerMRA(Logger& logger,
                                                                 KelvoArrayEventMonitorPeriods periods)
    : _logger(logger), _discoverer(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("InternalKelvoArrayControllerMRA");
    _logger.info("cxtor()");
    // _physloc is declared first and so destroyed last, after the destructor body has deleted the
    // controllers.
    _physloc = std::make_unique<VRK::PhyslocGuard>(VRK::VRKPhysloc::PHYSLOC_ALL);
    // The monitor gets the address of the member list, not a copy, so it must not outlive this
    // object.
    _monitor = new KelvoArrayEventMonitor(_logger, &_controllers, periods);
}

InternalKelvoArrayControllerMRA::~InternalKelvoArrayControllerMRA() {
    _logger.info("dxtor()");
    delete _monitor;  // stops the reader and the broker before a controller goes
    for (KelvoArrayController* c : _controllers) delete c;
    _controllers.clear();
}

KelvoArrayController* InternalKelvoArrayControllerMRA::makeController(std::size_t index,
                                                                      bool storeEnclosures) {
    const std::vector<KelvoArrayControllerAddress>& addresses = _discoverer.addresses();
    if (index >= addresses.size()) return nullptr;
    KelvoArrayControllerAddress address(_logger);
    address.set_device_node(addresses[index].get_device_node());
    address.set_lunaddress(addresses[index].get_lunaddress());
    _monitor->addController(address);

    auto* controller = new (std::nothrow) KelvoArrayController(_logger);
    if (!controller) return nullptr;
    KelvoArrayControllerData record;
    record.setInstanceID(static_cast<std::uint32_t>(index), address);
    controller->updateAll(_monitor, record);  // returned whatever the refresh gives

    KelvoArrayControllerData current = controller->getKAData();
    controller->setLastKAData(current);
    setDriverInfo(current);
    if (storeEnclosures) {
        std::vector<KelvoArrayEnclosure> enclosures = controller->getAllEnclosures();
        // The loop changes elements of a local list, so setLastAllEnclosures comes after it to
        // store them with their paths.
        for (KelvoArrayEnclosure& e : enclosures) {
            std::vector<KelvoArrayPhysicalPath> paths = e.getPaths();
            e.setLastAllPhysicalPaths(paths);
        }
        controller->setLastAllEnclosures(enclosures);
    }
    std::vector<KelvoArrayLogicalDisk> volumes = controller->getAllLogicalDisks();
    // Every volume's members come from one reading of the drive list.
    std::vector<KelvoArrayPhysicalDisk> drives =
        volumes.empty() ? std::vector<KelvoArrayPhysicalDisk>() : controller->getAllPhysicalDisks();
    for (KelvoArrayLogicalDisk& v : volumes) {
        std::vector<KelvoArrayPhysicalDisk> members = v.logicalToAllPhysicals(drives);
        v.setLastAllPhysicalDisks(members);
    }
    controller->setLastLogicalDisks(volumes);
    // Handed over last, once the stored values are set, so the monitor does not receive a
    // half-filled controller.
    _monitor->appendController(controller);
    return controller;
}

KelvoArrayController* InternalKelvoArrayControllerMRA::getFirstData() {
    _logger.info("getFirstData()");
    if (_discovered) return _controllers.empty() ? nullptr : _controllers.front();
    // Set before the attempt, so a failed or empty discovery is not repeated: later calls find the
    // list empty and return null.
    _discovered = true;
    if (_discoverer.discover() != 0 || _discoverer.addresses().empty()) {
        _logger.info("nothing to discover");
        return nullptr;
    }
    return makeController(0, true);
}

KelvoArrayController* InternalKelvoArrayControllerMRA::getNextData(KelvoArrayController* controller) {
    _logger.info("getNextData()");
    if (!controller) return nullptr;
    // Instance IDs count from 0 in discovery order: with two addresses, ID 0 leads to index 1, and
    // ID 1 leads to 2, which is past the end and gives null.
    const std::size_t next = static_cast<std::size_t>(controller->getKAData().getInstanceID()) + 1;
    // A controller made already is handed out again, not made twice.
    for (KelvoArrayController* c : _controllers)
        if (static_cast<std::size_t>(c->getKAData().getInstanceID()) == next) return c;
    if (next >= _discoverer.addresses().size()) {
        _logger.info("no next");
        return nullptr;
    }
    return makeController(next, false);
}

bool InternalKelvoArrayControllerMRA::controllerNeedsRescan(KelvoArrayController* controller) {
    const KelvoArrayControllerData record = controller->getKAData();
    return _monitor->controller_needs_rescan(record.get_controller_address()) != 0;
}

int InternalKelvoArrayControllerMRA::rescanController(KelvoArrayController* controller) {
    return controller->refresh(_monitor);
}

void InternalKelvoArrayControllerMRA::stopMonitor() { _monitor->stop(); }

void InternalKelvoArrayControllerMRA::setDriverInfo(KelvoArrayControllerData& record) {
    std::string manufacturer, model;
    record.getManufacturer(manufacturer);
    record.getModel(model);
    // The manufacturer ends before its first white space after the first
    // character (the blanks that fill out the vendor field go).
    char vendor[32];
    std::snprintf(vendor, sizeof vendor, "%s", manufacturer.c_str());
    // Runs from the end down to index 1, so the leftmost blank found decides: "AB CD " becomes
    // "AB". Index 0 is not tested, and text of length 0 or 1 skips the loop.
    for (std::size_t i = std::strlen(vendor); i-- > 1;)
        if (std::isspace(static_cast<unsigned char>(vendor[i]))) vendor[i] = '\0';
    char text[32];
    const int needed = std::snprintf(text, sizeof text, "%s %s", vendor, model.c_str());
    // snprintf returns the length the whole text needs, without the terminator: 8 + 1 + 30 = 39 is
    // at least 32, so 31 characters are kept and the warning is logged.
    if (needed >= static_cast<int>(sizeof text))
        _logger.warn("setDriverInfo: the controller text '%s %s' is cut to %zu characters", vendor,
                     model.c_str(), sizeof text - 1);
    Driverinfo info;
    info.controller = text;
    record.getDriverName(info.name);
    record.getDriverVersion(info.version);
    // Each call adds an entry without looking for an earlier one, so call it once per controller,
    // as makeController does.
    _drivers.push_back(info);
}

int InternalKelvoArrayControllerMRA::getDriverInfo(std::vector<Driverinfo>& out) {
    out = _drivers;
    return 0;
}
