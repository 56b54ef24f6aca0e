// The Ethernet data layer: the host's Ethernet adapters, each with its
// ports, built from the interface layer's records in one go by the
// constructor and refreshed in place.
//
// The provider fills _ipv4Addr, _ipv6Addr and _ethdata (EthernetMRATypes.h)
// before it makes the object; the first port built takes every IP address,
// and each port its frame size from _ethdata.  Only one EthernetMRA may
// exist at a time (it owns the process-wide interface layer pNetMRI), and
// it takes no lock: every call comes under the provider's mutex.
#pragma once

#include <cstdint>
#include <vector>

#include "EthernetAdapterDataObject.h"
#include "EthernetMRATypes.h"
#include "Logger.h"

class EthernetMRA {
public:
    explicit EthernetMRA(Logger& logger);
    virtual ~EthernetMRA();
    EthernetMRA(const EthernetMRA&) = delete;
    EthernetMRA& operator=(const EthernetMRA&) = delete;

    // A copy of the first adapter: 0, or 2 (out untouched) without one.
    int getFirstData(bool flag, EthernetAdapterDataObject& out);
    // A copy of the next adapter: 0, or 2 after the last one.
    int getNextData(bool flag, EthernetAdapterDataObject& out);
    // Refreshes every port of every adapter; the event flag tells whether
    // one changed.  0.
    int updateAll();
    bool ethEventDetected() const { return _eventDetected; }
    // True when the host's interface names differ from the ports' (the
    // added or removed name is logged).
    bool forceReload();

    const std::vector<EthernetAdapterDataObject>& adapters() const { return _adapters; }

private:
    void build(Logger& caller);

    std::vector<EthernetAdapterDataObject> _adapters;
    Logger _logger;
    uint32_t _cursor = 0;
    bool _eventDetected = false;
};

// A new EthernetMRA, owned by the caller.
EthernetMRA* ethernetMRAFactory(Logger& logger);
