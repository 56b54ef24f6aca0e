// The array-controller data layer as the provider reaches it: discovery, the
// controller objects (each refreshed once when it is made), the event
// monitor that keeps them fresh, and the drivers of the controllers.  The
// object owns the controllers; stopMonitor() ends the monitor's threads
// (the provider's clean-up), and deleting the object does it first when
// nobody did.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KelvoArrayController.h"
#include "KelvoArrayDiscoverer.h"
#include "KelvoArrayEventMonitor.h"
#include "Logger.h"

struct Driverinfo {
    std::string controller;  // the manufacturer without its padding, a blank and the model
    std::string name;
    std::string version;
};

class InternalKelvoArrayControllerMRA {
public:
    explicit InternalKelvoArrayControllerMRA(
        Logger& logger, KelvoArrayEventMonitorPeriods periods = KelvoArrayEventMonitorPeriods());
    InternalKelvoArrayControllerMRA(const InternalKelvoArrayControllerMRA&) = delete;
    InternalKelvoArrayControllerMRA& operator=(const InternalKelvoArrayControllerMRA&) = delete;
    virtual ~InternalKelvoArrayControllerMRA();

    // The first controller, refreshed once (whether or not the refresh
    // worked), or null when there is none.  Discovers once: a later call
    // returns the first controller already made.
    KelvoArrayController* getFirstData();
    // The controller after `controller` in discovery order, or null.
    KelvoArrayController* getNextData(KelvoArrayController* controller);
    bool controllerNeedsRescan(KelvoArrayController* controller);
    // Refreshes now: 0, or 3.
    int rescanController(KelvoArrayController* controller);
    void setDriverInfo(KelvoArrayControllerData& record);
    // Ends the event monitor's threads for good and waits for them; the
    // controllers stay, and rescanController still refreshes one.
    void stopMonitor();
    int getDriverInfo(std::vector<Driverinfo>& out);

private:
    // Makes, registers and first refreshes controller `index`; null when
    // discovery holds no such controller.
    KelvoArrayController* makeController(std::size_t index, bool storeEnclosures);

    // The location service's references, held while the data layer lives.
    std::unique_ptr<VRK::PhyslocGuard> _physloc;
    Logger _logger;
    KelvoArrayDiscoverer _discoverer;
    bool _discovered = false;
    std::vector<KelvoArrayController*> _controllers;
    KelvoArrayEventMonitor* _monitor;
    std::vector<Driverinfo> _drivers;
};

// A new data-layer object (the caller deletes it), or null when memory runs out.
InternalKelvoArrayControllerMRA* internalKelvoArrayControllerMRAFactory(Logger& logger);
