// Fan data library: the server's fans and their cooling redundancy sets.
// The library is an outside component; this header declares what the fan
// plug-in calls of it, in the order of the library's virtual tables.
//
// fanMRAFactory and fanRedundancyMRAFactory return list objects owned by
// the caller and deleted through their virtual destructors.  getFirstData
// and getNextData fill the caller's data object with the first / next
// element and return 0, or return 2 when none is left (any other value is
// an error); the flag is the library's own (the plug-in passes false).
// A data object names its element only: a copy of it answers every getter
// with the element's state at the time of the call.  Every getter returns
// 0 when it filled its out-parameter; getFanStatus may leave a status in
// it on failure.
#pragma once

#include <string>

#include "Logger.h"
#include "vorbmc.h"

// Fixed underlying types: a library may report any number, and every
// number is a value of these types.
enum fanTypeEnum : int {
    FAN_TYPE_PROCESSOR = 1,
    FAN_TYPE_CHASSIS = 2,
    FAN_TYPE_POWER_SUPPLY_BAYS = 3,
    FAN_TYPE_MEMORY_BOARD = 4,
    FAN_TYPE_SOFTWARE_DEFINED = 5,
};

enum fanStatusEnum : int {
    FAN_STATUS_OK = 1,
    FAN_STATUS_DEGRADED = 2,
    FAN_STATUS_FAILED = 3,
    FAN_STATUS_REMOVED = 4,
};

enum fanRedundancyStateEnum : int {
    FAN_REDUNDANCY_FULL = 1,
    FAN_REDUNDANCY_REDUCED = 2,
    FAN_REDUNDANCY_LOST = 3,
    FAN_REDUNDANCY_FAILED = 4,
};

// One fan.
class FanMRADataObject {
public:
    explicit FanMRADataObject(Logger& logger);
    virtual ~FanMRADataObject();
    FanMRADataObject(const FanMRADataObject&) = default;
    FanMRADataObject& operator=(const FanMRADataObject&) = default;

    virtual int getFanID(int& id);
    virtual int getFanName(std::string& name);
    virtual int getFanType(fanTypeEnum& type);
    virtual int getFanStatus(fanStatusEnum& status);
    virtual int getPhysLoc(physloc_t& location);
    // Revolutions per minute.
    virtual int getFanSpeed(int& rpm);
    // Percent of the fan's maximum speed.
    virtual int getFanPercentSpeed(float& percent);
    virtual int fanHotPluggable(bool& hotPluggable);
    virtual int fanSupportsVariableSpeed(bool& variableSpeed);
    virtual int getFanRedundancyGroupId(int& group);

private:
    friend class FanMRAList;
    int _position = -1;  // in the library's list, from 0; -1: none
};

// One cooling redundancy set.
class FanMRARedundancyDataObject {
public:
    explicit FanMRARedundancyDataObject(Logger& logger);
    virtual ~FanMRARedundancyDataObject();
    FanMRARedundancyDataObject(const FanMRARedundancyDataObject&) = default;
    FanMRARedundancyDataObject& operator=(const FanMRARedundancyDataObject&) = default;

    virtual int getFanRedundancyGroupId(int& group);
    virtual int getFanRedundancyState(fanRedundancyStateEnum& state);
    virtual int getFanMaxSupportedForRedundancy(int& maximum);
    virtual int getFanMinRequiredForRedundancyToRun(int& minimum);

private:
    friend class FanRedundancyMRAList;
    int _position = -1;
};

// The cooling subsystem; the plug-in only makes and destroys one.
class FanMRASubsystemDataObject {
public:
    explicit FanMRASubsystemDataObject(Logger& logger);
    virtual ~FanMRASubsystemDataObject();
};

class FanMRA {
public:
    virtual ~FanMRA() = default;
    virtual int getFirstData(bool forceGet, FanMRADataObject& data) = 0;
    virtual int getNextData(bool forceGet, FanMRADataObject& data) = 0;
};

class FanRedundancyMRA {
public:
    virtual ~FanRedundancyMRA() = default;
    virtual int getFirstData(bool forceGet, FanMRARedundancyDataObject& data) = 0;
    virtual int getNextData(bool forceGet, FanMRARedundancyDataObject& data) = 0;
};

// New list objects, owned by the caller; null when none can be made.
FanMRA* fanMRAFactory(Logger& logger);
FanRedundancyMRA* fanRedundancyMRAFactory(Logger& logger);
