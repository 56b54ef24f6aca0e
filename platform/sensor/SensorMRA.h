// Sensor data library: the server's temperature sensors.  The library is an
// outside component; this header declares what the sensor plug-in calls of
// it, in the order of the library's virtual tables (the reserved slots hold
// operations the plug-in never calls).
//
// SensorMRAFactory returns a new list object owned by the caller, or null.
// getFirstData stores a new data object in `*out` and returns 0, or returns
// non-zero when there is none; getNextData is given the variable that holds
// the previous object and stores the next one there (it never deletes the
// previous one), non-zero ending the walk.  Every stored object belongs to
// the caller, is deleted through its virtual destructor, and keeps
// answering after the list object is gone.  A data object names its sensor
// only: every call reports the sensor's state at that time.
#pragma once

#include <string>

#include "Logger.h"

class SensorMRADataObject {
public:
    virtual ~SensorMRADataObject();

    virtual int reserved2();
    // What the sensor measures: a code (0: none given) and its text.
    virtual int getLocation(int& code, std::string& text);
    // 0 not read, 1 normal, 3 normal, 4 degraded, 5 failed; others errors.
    virtual int getState(int& state);
    virtual int reserved5();
    // Degrees Celsius.
    virtual int getCurrentReading(float& value);
    // 0 when the sensor has upper thresholds.
    virtual int checkThresholds();
    virtual int reserved8();
    virtual int getCriticalThreshold(float& value);
    virtual int getFatalThreshold(float& value);
    virtual int getName(std::string& name);

private:
    friend class SensorMRAList;
    explicit SensorMRADataObject(int position);
    SensorMRADataObject(const SensorMRADataObject&) = delete;
    SensorMRADataObject& operator=(const SensorMRADataObject&) = delete;

    int _position;  // in the library's list, from 0
};

class SensorMRA {
public:
    virtual ~SensorMRA() = default;
    virtual int getFirstData(SensorMRADataObject** out) = 0;
    virtual int getNextData(SensorMRADataObject** inOut) = 0;
};

// A new list object, owned by the caller; null when none can be made.
SensorMRA* SensorMRAFactory(Logger& logger);
