// Power-supply data library: the server's power supplies, their redundancy
// groups and the power controller's firmware.  The library is an outside
// component; this header declares what the power-supply plug-in calls of it.
//
// Each factory returns a list object owned by the caller.  getFirstData and
// getNextData fill the caller's data object with the first / next element
// and return 0, or return 2 when no element is left (any other value is an
// error).  A data object names its element only, so a copy of it answers
// with the element's state at the time of each call.  Every getter returns
// 0 when it filled its out-parameter.
#pragma once

#include <string>

#include "Logger.h"
#include "vorbmc.h"

enum powerSupplyStatusEnum {
    PS_STATUS_OK = 1,
    PS_STATUS_DEGRADED = 2,
    PS_STATUS_FAILED = 3,
    PS_STATUS_AC_INPUT_LOST = 4,
    PS_STATUS_PREDICTIVE_FAILURE = 5,
    PS_STATUS_ABSENT = 6,
};

enum powerSupplyExtendedStatusEnum {
    PS_EXT_NONE = 0,
    PS_EXT_ERROR = 1,
    PS_EXT_OVER_VOLTAGE = 2,
    PS_EXT_OVER_CURRENT = 3,
    PS_EXT_OVER_TEMPERATURE = 4,
    PS_EXT_INPUT_LOSS = 5,
    PS_EXT_FAN_FAILURE = 6,
    PS_EXT_INPUT_VOLTAGE_HIGH = 7,
    PS_EXT_INPUT_VOLTAGE_LOW = 8,
    PS_EXT_OUTPUT_VOLTAGE_HIGH = 9,
    PS_EXT_OUTPUT_VOLTAGE_LOW = 10,
    PS_EXT_INLET_TEMPERATURE_HIGH = 11,
    PS_EXT_INTERNAL_TEMPERATURE_HIGH = 12,
    PS_EXT_AUX_VOLTAGE_HIGH = 13,
    PS_EXT_AUX_VOLTAGE_LOW = 14,
};

enum powerSupplyTypeEnum {
    PS_TYPE_CHASSIS = 1,
    PS_TYPE_SOFTWARE_DEFINED = 2,
};

enum powerSupplyRedundancyStateEnum {
    PS_REDUNDANCY_FULL = 1,
    PS_REDUNDANCY_REDUCED = 2,
    PS_REDUNDANCY_LOST = 3,
    PS_REDUNDANCY_FAILED = 4,
};

// One power supply.
class PowerSupplyMRADataObject {
public:
    PowerSupplyMRADataObject();
    explicit PowerSupplyMRADataObject(Logger& logger);
    virtual ~PowerSupplyMRADataObject();
    PowerSupplyMRADataObject(const PowerSupplyMRADataObject&) = default;
    PowerSupplyMRADataObject& operator=(const PowerSupplyMRADataObject&) = default;

    virtual int getPowerSupplyStatus(powerSupplyStatusEnum& status);
    virtual int getPowerSupplyExtendedStatus(powerSupplyExtendedStatusEnum& status);
    virtual int getPowerSupplyType(powerSupplyTypeEnum& type);
    // Watts.
    virtual int getPowerSupplyTotalOutputPower(unsigned int& watts);
    virtual int getPowerSupplyName(std::string& name);
    virtual int getPowerSupplySerialNumber(std::string& serial);
    virtual int getPowerSupplyPartNumber(std::string& part);
    // Values below 1 mean no group.
    virtual int getPowerSupplyRedundancyGroupId(int& id);
    virtual int getPhysLoc(physloc_t& location);
    // The slot number in decimal.
    virtual int getPhysLoc(std::string& location);
    virtual int powerSupplyHotPluggable(bool& hotPluggable);

private:
    friend class PowerSupplyMRAList;
    int _index = 0;  // 1-based position in the library's list; 0: none
};

// One redundancy group.
class PowerSupplyMRARedundancyDataObject {
public:
    PowerSupplyMRARedundancyDataObject();
    explicit PowerSupplyMRARedundancyDataObject(Logger& logger);
    virtual ~PowerSupplyMRARedundancyDataObject();
    PowerSupplyMRARedundancyDataObject(const PowerSupplyMRARedundancyDataObject&) = default;
    PowerSupplyMRARedundancyDataObject& operator=(const PowerSupplyMRARedundancyDataObject&) = default;

    virtual int getPowerSupplyRedundancyGroupId(int& id);
    virtual int getPowerSupplyRedundancyState(powerSupplyRedundancyStateEnum& state);
    virtual int getPowerSupplyMinRequiredForRedundancyToRun(int& minimum);
    virtual int getPowerSupplyMaxSupportedForRedundancy(int& maximum);

private:
    friend class PowerSupplyRedundancyMRAList;
    int _index = 0;
};

// The power subsystem.
class PowerSupplyMRASubsystemDataObject {
public:
    PowerSupplyMRASubsystemDataObject();
    explicit PowerSupplyMRASubsystemDataObject(Logger& logger);
    virtual ~PowerSupplyMRASubsystemDataObject();
    PowerSupplyMRASubsystemDataObject(const PowerSupplyMRASubsystemDataObject&) = default;
    PowerSupplyMRASubsystemDataObject& operator=(const PowerSupplyMRASubsystemDataObject&) = default;

    virtual int getPowerControllerPICFirmwareVersion(std::string& version);

private:
    friend class PowerSupplySubsystemMRAList;
    int _index = 0;
};

class PowerSupplyMRA {
public:
    virtual ~PowerSupplyMRA() = default;
    virtual int getFirstData(bool forceGet, PowerSupplyMRADataObject& data) = 0;
    virtual int getNextData(bool forceGet, PowerSupplyMRADataObject& data) = 0;
};

class PowerSupplyRedundancyMRA {
public:
    virtual ~PowerSupplyRedundancyMRA() = default;
    virtual int getFirstData(bool forceGet, PowerSupplyMRARedundancyDataObject& data) = 0;
    virtual int getNextData(bool forceGet, PowerSupplyMRARedundancyDataObject& data) = 0;
};

class PowerSupplySubsystemMRA {
public:
    virtual ~PowerSupplySubsystemMRA() = default;
    virtual int getFirstData(bool forceGet, PowerSupplyMRASubsystemDataObject& data) = 0;
    virtual int getNextData(bool forceGet, PowerSupplyMRASubsystemDataObject& data) = 0;
};

// New list objects, owned by the caller; null when none can be made.
PowerSupplyMRA* powerSupplyMRAFactory(Logger& logger);
PowerSupplyRedundancyMRA* powerSupplyRedundancyMRAFactory(Logger& logger);
PowerSupplySubsystemMRA* powerSupplySubsystemMRAFactory(Logger& logger);
