// Stand-in of the power-supply data library, driven by the simulated
// server's <root>/sim/power.json (described in sim/README.md).  A data
// object holds the position of its element only; every getter reads the
// element's current state, so the plug-in's copies follow the server.
#include "PowerSupplyMRA.h"

#include <memory>
#include <new>
#include <optional>

#include "SimListLife.h"
#include "SimState.h"

using vrksim::json;

namespace {

// The element's member `field`, or none.  `list` is "supplies" or "groups";
// the subsystem is one object.
std::optional<json> fieldOf(const char* list, int index, const char* field) {
    // The pointers below lead into this version of the document, so it must stay held until the
    // return statement has copied the member out.
    const std::shared_ptr<const json> power = vrksim::view("power");
    const json& doc = *power;
    const json* element = nullptr;
    // The index plays no part for the subsystem, so a caller that needs an unfilled data object to
    // fail must test that itself.
    if (list == nullptr) {
        auto it = doc.find("subsystem");
        if (it != doc.end() && it->is_object()) element = &*it;
    } else {
        auto it = doc.find(list);
        // Positions are 1-based: with two supplies, index 2 reads entry 1 and index 3 finds
        // nothing. Index 0, an unfilled data object, fails here, as does a position left over from
        // a list that has since shrunk. The lower bound is tested before the cast to an unsigned
        // type.
        if (it != doc.end() && it->is_array() && index >= 1 && static_cast<std::size_t>(index) <= it->size())
            element = &(*it)[static_cast<std::size_t>(index - 1)];
    }
    if (element == nullptr || !element->is_object()) return std::nullopt;
    auto value = element->find(field);
    if (value == element->end() || value->is_null()) return std::nullopt;
    return *value;
}

// A fault on the getter, for every element or for this one.  A fault with
// data fills the out-parameter with it (what a failing library may leave).
template <class T>
std::optional<int> faultOf(const std::string& getter, int index, T& out) {
    // The point for one element, such as "power.getPowerSupplyStatus[2]", is asked first, and the
    // getter-wide point only when that has no fault.
    std::optional<vrksim::Fault> f =
        vrksim::checkFault("power." + getter + "[" + std::to_string(index) + "]");
    if (!f) f = vrksim::checkFault("power." + getter);
    if (!f) return std::nullopt;
    if (!f->data.is_null()) {
        // Data that doesn't convert to T leaves the out-parameter as it was; the fault's code is
        // still returned.
        try {
            out = f->data.get<T>();
        } catch (const json::exception&) {
        }
    }
    // A fault with code 0 is reported as 1, so that a caller can't take it for success.
    return f->rc != 0 ? f->rc : 1;
}

// The common path of the getters: record the call, let a fault answer, then read the document. It
// returns 0 only after out has been assigned. A missing element, a missing or null member and a
// value of the wrong type all return 1 and leave out alone.
template <class T>
int read(const char* list, int index, const std::string& getter, const char* field, T& out) {
    // Recording comes before the fault check, so calls that a fault makes fail are recorded as
    // well.
    vrksim::record("power." + getter, std::to_string(index));
    // A fault answers before the document is read, so it also works for an element or member that
    // isn't there.
    if (auto rc = faultOf(getter, index, out)) return *rc;
    std::optional<json> value = fieldOf(list, index, field);
    if (!value) return 1;
    try {
        out = value->get<T>();
    } catch (const json::exception&) {
        return 1;
    }
    return 0;
}

// Reads the number through an int that starts with the caller's value. The write-back is
// unconditional: after a plain failure it restores the same value, and after a fault with data it
// hands that data on although the return code is not 0.
template <class Enum>
int readEnum(const char* list, int index, const std::string& getter, const char* field, Enum& out) {
    int value = static_cast<int>(out);
    const int rc = read(list, index, getter, field, value);
    out = static_cast<Enum>(value);
    return rc;
}

// The length counts the array's entries whatever their type. An entry that is no object is still
// walked, and its getters then fail in fieldOf.
std::size_t countOf(const char* list) {
    const std::shared_ptr<const json> power = vrksim::view("power");
    const json& doc = *power;
    if (list == nullptr) {
        auto it = doc.find("subsystem");
        return it != doc.end() && it->is_object() ? 1 : 0;
    }
    auto it = doc.find(list);
    return it != doc.end() && it->is_array() ? it->size() : 0;
}

// The walk over one list: its length is taken when the list is made.
class Cursor {
public:
    Cursor(const char* list, const char* name) : _list(list), _name(name), _count(countOf(list)) {}

    int first(int& index) {
        // Each call rewinds, so a list can be walked again, but over the length taken at
        // construction.
        _next = 1;
        return step("getFirstData", index);
    }
    int next(int& index) { return step("getNextData", index); }

private:
    // With two elements the calls give positions 1 and 2, then return 2 for the end. The end
    // leaves index unchanged, so the data object keeps naming the last element.
    int step(const char* call, int& index) {
        vrksim::record(std::string("power.") + _name + "." + call, "");
        // A fault returns before _next advances, so the following getNextData hands out the
        // element that this call would have given. A fault with code 2 looks like the end of the
        // list to the caller.
        if (auto f = vrksim::checkFault(std::string("power.") + _name + "." + call))
            return f->rc != 0 ? f->rc : 1;
        if (_next < 1 || static_cast<std::size_t>(_next) > _count) return 2;
        index = _next++;
        return 0;
    }

    // Null selects the subsystem object. Both pointers are kept, not copied, so the text they
    // point to must outlive the cursor.
    const char* _list;
    const char* _name;
    std::size_t _count;
    // While this is 0, getNextData returns 2: a walk has to start with getFirstData.
    int _next = 0;
};

const char supplies[] = "supplies";
const char groups[] = "groups";

}  // namespace

// ---- power supplies ----------------------------------------------------------

PowerSupplyMRADataObject::PowerSupplyMRADataObject() = default;
// The logger leaves no trace in the object. The position stays 0, so the getters fail until a list
// fills the object.
PowerSupplyMRADataObject::PowerSupplyMRADataObject(Logger&) {}
PowerSupplyMRADataObject::~PowerSupplyMRADataObject() = default;

// The getter name passed on serves as both the recorded name and the fault point, so changing it
// changes what tests have to set.
int PowerSupplyMRADataObject::getPowerSupplyStatus(powerSupplyStatusEnum& status) {
    return readEnum(supplies, _index, "getPowerSupplyStatus", "status", status);
}
int PowerSupplyMRADataObject::getPowerSupplyExtendedStatus(powerSupplyExtendedStatusEnum& status) {
    return readEnum(supplies, _index, "getPowerSupplyExtendedStatus", "extendedStatus", status);
}
int PowerSupplyMRADataObject::getPowerSupplyType(powerSupplyTypeEnum& type) {
    return readEnum(supplies, _index, "getPowerSupplyType", "type", type);
}
int PowerSupplyMRADataObject::getPowerSupplyTotalOutputPower(unsigned int& watts) {
    return read(supplies, _index, "getPowerSupplyTotalOutputPower", "outputPower", watts);
}
int PowerSupplyMRADataObject::getPowerSupplyName(std::string& name) {
    return read(supplies, _index, "getPowerSupplyName", "name", name);
}
int PowerSupplyMRADataObject::getPowerSupplySerialNumber(std::string& serial) {
    return read(supplies, _index, "getPowerSupplySerialNumber", "serialNumber", serial);
}
int PowerSupplyMRADataObject::getPowerSupplyPartNumber(std::string& part) {
    return read(supplies, _index, "getPowerSupplyPartNumber", "partNumber", part);
}
int PowerSupplyMRADataObject::getPowerSupplyRedundancyGroupId(int& id) {
    return read(supplies, _index, "getPowerSupplyRedundancyGroupId", "groupId", id);
}
int PowerSupplyMRADataObject::getPhysLoc(physloc_t& location) {
    std::string text;
    // The parameter type in the name keeps the fault points of the two overloads apart. Fault data
    // lands in the local text and is dropped, as a fault's code is never 0.
    const int rc = read(supplies, _index, "getPhysLoc(physloc_t)", "physloc", text);
    if (rc != 0) return rc;
    // Parsing goes into a local, so a text that doesn't parse leaves the caller's location as it
    // was.
    physloc_t tuple;
    if (BMC_str_to_physloc(text.c_str(), &tuple) != 0) return 1;
    location = tuple;
    return 0;
}
int PowerSupplyMRADataObject::getPhysLoc(std::string& location) {
    return read(supplies, _index, "getPhysLoc(string)", "location", location);
}
int PowerSupplyMRADataObject::powerSupplyHotPluggable(bool& hotPluggable) {
    return read(supplies, _index, "powerSupplyHotPluggable", "hotPluggable", hotPluggable);
}

// A friend of the data object, so that the cursor can write its position directly. The forceGet
// argument is ignored: getters read the current document anyway, so there is no cached element to
// refresh.
class PowerSupplyMRAList : public PowerSupplyMRA {
public:
    explicit PowerSupplyMRAList(Logger& logger)
        : _life(logger, "PowerSupplyMRAList", "power.list"), _cursor(supplies, "supplies") {}
    int getFirstData(bool, PowerSupplyMRADataObject& data) override { return _cursor.first(data._index); }
    int getNextData(bool, PowerSupplyMRADataObject& data) override { return _cursor.next(data._index); }

private:
    vrksim::ListLife _life;
    Cursor _cursor;
};

// ---- redundancy groups -------------------------------------------------------

PowerSupplyMRARedundancyDataObject::PowerSupplyMRARedundancyDataObject() = default;
PowerSupplyMRARedundancyDataObject::PowerSupplyMRARedundancyDataObject(Logger&) {}
PowerSupplyMRARedundancyDataObject::~PowerSupplyMRARedundancyDataObject() = default;

int PowerSupplyMRARedundancyDataObject::getPowerSupplyRedundancyGroupId(int& id) {
    // The "redundancy." prefix separates this fault point from the power supply getter of the same
    // name; a fault set for one doesn't reach the other.
    return read(groups, _index, "redundancy.getPowerSupplyRedundancyGroupId", "id", id);
}
int PowerSupplyMRARedundancyDataObject::getPowerSupplyRedundancyState(powerSupplyRedundancyStateEnum& state) {
    return readEnum(groups, _index, "getPowerSupplyRedundancyState", "state", state);
}
int PowerSupplyMRARedundancyDataObject::getPowerSupplyMinRequiredForRedundancyToRun(int& minimum) {
    return read(groups, _index, "getPowerSupplyMinRequiredForRedundancyToRun", "minimum", minimum);
}
int PowerSupplyMRARedundancyDataObject::getPowerSupplyMaxSupportedForRedundancy(int& maximum) {
    return read(groups, _index, "getPowerSupplyMaxSupportedForRedundancy", "maximum", maximum);
}

// A group is named by its position, not by its id, so two groups with the same id remain two
// elements with their own state.
class PowerSupplyRedundancyMRAList : public PowerSupplyRedundancyMRA {
public:
    explicit PowerSupplyRedundancyMRAList(Logger& logger)
        : _life(logger, "PowerSupplyRedundancyMRAList", "power.list"), _cursor(groups, "groups") {}
    int getFirstData(bool, PowerSupplyMRARedundancyDataObject& data) override {
        return _cursor.first(data._index);
    }
    int getNextData(bool, PowerSupplyMRARedundancyDataObject& data) override {
        return _cursor.next(data._index);
    }

private:
    vrksim::ListLife _life;
    Cursor _cursor;
};

// ---- the subsystem -------------------------------------------------------------

PowerSupplyMRASubsystemDataObject::PowerSupplyMRASubsystemDataObject() = default;
PowerSupplyMRASubsystemDataObject::PowerSupplyMRASubsystemDataObject(Logger&) {}
PowerSupplyMRASubsystemDataObject::~PowerSupplyMRASubsystemDataObject() = default;

int PowerSupplyMRASubsystemDataObject::getPowerControllerPICFirmwareVersion(std::string& version) {
    // fieldOf ignores the position for the subsystem, so without this test an object that no list
    // has filled would answer with the firmware. The early return also skips the recording and the
    // fault check.
    if (_index == 0) return 1;
    return read(nullptr, _index, "getPowerControllerPICFirmwareVersion", "firmware", version);
}

// The null list gives a count of 1 or 0, so a walk yields at most one element.
class PowerSupplySubsystemMRAList : public PowerSupplySubsystemMRA {
public:
    explicit PowerSupplySubsystemMRAList(Logger& logger)
        : _life(logger, "PowerSupplySubsystemMRAList", "power.list"), _cursor(nullptr, "subsystem") {}
    int getFirstData(bool, PowerSupplyMRASubsystemDataObject& data) override {
        return _cursor.first(data._index);
    }
    int getNextData(bool, PowerSupplyMRASubsystemDataObject& data) override {
        return _cursor.next(data._index);
    }

private:
    vrksim::ListLife _life;
    Cursor _cursor;
};

// ---- factories -------------------------------------------------------------------

namespace {
// Any fault on the factory's point gives null, whatever its code or data, and no list is
// constructed. The nothrow form turns a failed allocation into null too, so callers have one
// failure to test for.
template <class List>
List* made(const char* factory, Logger& logger) {
    vrksim::record(std::string("power.") + factory, "");
    if (vrksim::checkFault(std::string("power.") + factory)) return nullptr;
    return new (std::nothrow) List(logger);
}
}  // namespace

PowerSupplyMRA* powerSupplyMRAFactory(Logger& logger) {
    return made<PowerSupplyMRAList>("powerSupplyMRAFactory", logger);
}

PowerSupplyRedundancyMRA* powerSupplyRedundancyMRAFactory(Logger& logger) {
    return made<PowerSupplyRedundancyMRAList>("powerSupplyRedundancyMRAFactory", logger);
}

PowerSupplySubsystemMRA* powerSupplySubsystemMRAFactory(Logger& logger) {
    return made<PowerSupplySubsystemMRAList>("powerSupplySubsystemMRAFactory", logger);
}
