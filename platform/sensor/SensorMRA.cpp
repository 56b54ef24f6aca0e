// Stand-in of the sensor data library, driven by the simulated server's
// <root>/sim/sensors.json (described in sim/README.md).  A data object
// holds the position of its sensor only and reads the current document at
// every call, so it follows the server and outlives the list object.  The
// balance counter "sensors.objects" counts the data objects alive.
#include "SensorMRA.h"

#include <new>

#include "SimElements.h"

namespace {

const char iface[] = "sensors";
const char list[] = "list";

// Faults and records name a sensor by its position, from 0.
template <class T>
int read(int position, const char* getter, const char* field, T& out) {
    return vrksim::readElement(iface, list, static_cast<std::size_t>(position), getter,
                               std::to_string(position), field, out);
}

}  // namespace

SensorMRADataObject::SensorMRADataObject(int position) : _position(position) {
    vrksim::countOpen("sensors.objects");
}

SensorMRADataObject::~SensorMRADataObject() { vrksim::countClose("sensors.objects"); }

int SensorMRADataObject::reserved2() { return 1; }
int SensorMRADataObject::reserved5() { return 1; }
int SensorMRADataObject::reserved8() { return 1; }

int SensorMRADataObject::getLocation(int& code, std::string& text) {
    // The code and the text are two members; a fault leaves both.
    const std::string key = std::to_string(_position);
    vrksim::record("sensors.getLocation", key);
    if (std::optional<vrksim::Fault> fault = vrksim::getterFault(iface, "getLocation", key))
        return fault->rc != 0 ? fault->rc : 1;
    const std::size_t at = static_cast<std::size_t>(_position);
    int rc = 0;
    int number = 0;
    std::optional<vrksim::json> value = vrksim::elementField(iface, list, at, "locationCode");
    if (value && vrksim::valueAs(*value, number))
        code = number;
    else
        rc = 1;
    std::string words;
    value = vrksim::elementField(iface, list, at, "locationText");
    if (value && vrksim::valueAs(*value, words))
        text = words;
    else
        rc = 1;
    return rc;
}

int SensorMRADataObject::getState(int& state) { return read(_position, "getState", "state", state); }

int SensorMRADataObject::getCurrentReading(float& value) {
    return read(_position, "getCurrentReading", "reading", value);
}

int SensorMRADataObject::checkThresholds() {
    int result = 1;
    if (read(_position, "checkThresholds", "checkThresholds", result) != 0) return 1;
    return result;
}

int SensorMRADataObject::getCriticalThreshold(float& value) {
    return read(_position, "getCriticalThreshold", "critical", value);
}

int SensorMRADataObject::getFatalThreshold(float& value) {
    return read(_position, "getFatalThreshold", "fatal", value);
}

int SensorMRADataObject::getName(std::string& name) { return read(_position, "getName", "name", name); }

class SensorMRAList : public SensorMRA {
public:
    SensorMRAList() : _cursor(iface, list) { vrksim::countOpen("sensors.lists"); }
    ~SensorMRAList() override { vrksim::countClose("sensors.lists"); }

    int getFirstData(SensorMRADataObject** out) override { return store(_cursor.first(_position), out); }
    // The previous object stays the caller's: it is not looked at.
    int getNextData(SensorMRADataObject** inOut) override { return store(_cursor.next(_position), inOut); }

private:
    int store(int rc, SensorMRADataObject** out) {
        if (rc != 0) return rc;
        if (out == nullptr) return 1;
        SensorMRADataObject* made = new (std::nothrow) SensorMRADataObject(_position);
        if (made == nullptr) return 1;
        *out = made;
        return 0;
    }

    vrksim::ListCursor _cursor;
    int _position = 0;
};

SensorMRA* SensorMRAFactory(Logger&) {
    const std::string point = std::string(iface) + ".SensorMRAFactory";
    vrksim::record(point, "");
    if (vrksim::checkFault(point)) return nullptr;
    return new (std::nothrow) SensorMRAList();
}
