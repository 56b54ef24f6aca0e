// Management-processor data library.  mpMRAFactory gives the kind that
// talks to the management processor over its interface library when the
// device file exists (MPMRASMIF), else the kind that goes through the BMC
// (MPMRAVorbmc).  The caller deletes the object.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Logger.h"
#include "MPMRADataObject.h"

class MPMRA {
public:
    explicit MPMRA(Logger& logger) : _logger(logger) {}
    MPMRA(const MPMRA&) = default;
    virtual ~MPMRA() = default;

    // Gives the management processor the host name; 0 on success, 3 on failure.
    virtual int setOSHostNameInMP(const std::string& hostName) = 0;
    // Gathers the records anew and copies the first: 0; 2 none; 3 null object.
    virtual int getFirstData(MPMRADataObject* data);
    // 0 with the next record; 2 when none is left; 3 null object.
    virtual int getNextData(MPMRADataObject* data);
    // The current interface condition (stored in the object), or the one
    // already held when the query fails.
    virtual int getUpdatedNicStatus(MPMRADataObject& data) = 0;
    // 0, or 3 with the object unchanged.
    virtual int getUpdatedMPStatus(MPMRADataObject& data) = 0;
    virtual int getUpdatedMPIPAddresses(MPMRADataObject& data) = 0;
    virtual int getUpdatedMPFW(MPMRADataObject& data) = 0;

protected:
    // Fills `records` afresh; the base keeps them for the cursor.
    virtual void _gather(std::vector<MPMRADataObject>& records) = 0;

    Logger _logger;
    std::vector<MPMRADataObject> _records;
    std::size_t _next = 0;
};

// The fixed path whose presence selects the management-processor interface.
extern const char* const MP_DEVICE_PATH;

MPMRA* mpMRAFactory(Logger& logger);

// The two kinds, for callers that make one directly (the trap senders).
#include "MPMRASMIF.h"
#include "MPMRAVorbmc.h"
