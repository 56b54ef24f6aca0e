// Stand-in of the fan data library, driven by the simulated server's
// <root>/sim/fans.json (described in sim/README.md).  A data object holds
// the position of its element only; every getter reads the element's
// current state, so the plug-in's copies follow the server.
#include "FanMRA.h"

#include <new>
#include <type_traits>

#include "SimElements.h"
#include "SimListLife.h"

namespace {

// Serves the fan and redundancy-set interfaces from the simulated "fans" description. A factory
// makes a list, the list's cursor puts a position into the caller's data object, and each getter
// passes that position with its own name and a field name to read, which fetches the value.
// Nothing read is cached in the data objects, so a getter called again later can return a
// different value. Getters return 0 on success and nonzero on failure.
const char iface[] = "fans";
const char fans[] = "list";
const char sets[] = "sets";

// Faults and records name an element by its number in its list, from 1.
std::string keyOf(int position) { return std::to_string(position + 1); }

// Getter `getter` of the element at `position` of `list`; enumerations read
// as their numbers.
template <class T>
int read(const char* list, int position, const char* getter, const char* field, T& out) {
    // Rejected before the conversion to an unsigned index, where -1 would become a huge position.
    // The output is left unchanged.
    if (position < 0) return 1;
    const std::size_t at = static_cast<std::size_t>(position);
    // Decided at compile time, so each type instantiates only the reader that suits it:
    // fanStatusEnum takes the first branch, int or std::string the second.
    if constexpr (std::is_enum_v<T>)
        return vrksim::readElementEnum(iface, list, at, getter, keyOf(position), field, out);
    else
        return vrksim::readElement(iface, list, at, getter, keyOf(position), field, out);
}

}  // namespace

// ---- fans ----------------------------------------------------------------------

FanMRADataObject::FanMRADataObject(Logger&) {}
FanMRADataObject::~FanMRADataObject() = default;

int FanMRADataObject::getFanID(int& id) { return read(fans, _position, "getFanID", "id", id); }
int FanMRADataObject::getFanName(std::string& name) {
    return read(fans, _position, "getFanName", "name", name);
}
int FanMRADataObject::getFanType(fanTypeEnum& type) {
    return read(fans, _position, "getFanType", "type", type);
}
int FanMRADataObject::getFanStatus(fanStatusEnum& status) {
    return read(fans, _position, "getFanStatus", "status", status);
}
int FanMRADataObject::getPhysLoc(physloc_t& location) {
    std::string text;
    const int rc = read(fans, _position, "getPhysLoc", "location", text);
    if (rc != 0) return rc;
    // Parsed into a local tuple first, so the caller's location is changed only when the text is
    // valid. Text that does not parse makes the getter fail with 1, although the read itself
    // succeeded.
    physloc_t tuple;
    if (BMC_str_to_physloc(text.c_str(), &tuple) != 0) return 1;
    location = tuple;
    return 0;
}
int FanMRADataObject::getFanSpeed(int& rpm) { return read(fans, _position, "getFanSpeed", "rpm", rpm); }
int FanMRADataObject::getFanPercentSpeed(float& percent) {
    return read(fans, _position, "getFanPercentSpeed", "percent", percent);
}
int FanMRADataObject::fanHotPluggable(bool& hotPluggable) {
    return read(fans, _position, "fanHotPluggable", "hotPlug", hotPluggable);
}
int FanMRADataObject::fanSupportsVariableSpeed(bool& variableSpeed) {
    return read(fans, _position, "fanSupportsVariableSpeed", "variableSpeed", variableSpeed);
}
int FanMRADataObject::getFanRedundancyGroupId(int& group) {
    return read(fans, _position, "getFanRedundancyGroupId", "group", group);
}

// Walks the fans for the caller. The data object receives only a position, and the bool argument
// is ignored, so the flag makes no difference to what is returned.
class FanMRAList : public FanMRA {
public:
    explicit FanMRAList(Logger& logger) : _life(logger, "FanMRAList", "fans.lists"), _cursor(iface, fans) {}
    int getFirstData(bool, FanMRADataObject& data) override { return _cursor.first(data._position); }
    int getNextData(bool, FanMRADataObject& data) override { return _cursor.next(data._position); }

private:
    // Both list classes use the name "fans.lists", so their lifetimes are tracked under one name;
    // the class name passed beside it tells them apart.
    vrksim::ListLife _life;
    vrksim::ListCursor _cursor;
};

// ---- redundancy sets -------------------------------------------------------------

FanMRARedundancyDataObject::FanMRARedundancyDataObject(Logger&) {}
FanMRARedundancyDataObject::~FanMRARedundancyDataObject() = default;

int FanMRARedundancyDataObject::getFanRedundancyGroupId(int& group) {
    // The "sets." prefix keeps this getter apart from the fan getter of the same name, so a fault
    // or record can be aimed at one of them.
    return read(sets, _position, "sets.getFanRedundancyGroupId", "group", group);
}
int FanMRARedundancyDataObject::getFanRedundancyState(fanRedundancyStateEnum& state) {
    return read(sets, _position, "getFanRedundancyState", "state", state);
}
int FanMRARedundancyDataObject::getFanMaxSupportedForRedundancy(int& maximum) {
    return read(sets, _position, "getFanMaxSupportedForRedundancy", "maximum", maximum);
}
int FanMRARedundancyDataObject::getFanMinRequiredForRedundancyToRun(int& minimum) {
    return read(sets, _position, "getFanMinRequiredForRedundancyToRun", "minimum", minimum);
}

// The counterpart of FanMRAList for redundancy sets: its cursor runs over "sets", so its positions
// are meaningful only to getters that read that list.
class FanRedundancyMRAList : public FanRedundancyMRA {
public:
    explicit FanRedundancyMRAList(Logger& logger)
        : _life(logger, "FanRedundancyMRAList", "fans.lists"), _cursor(iface, sets) {}
    int getFirstData(bool, FanMRARedundancyDataObject& data) override {
        return _cursor.first(data._position);
    }
    int getNextData(bool, FanMRARedundancyDataObject& data) override { return _cursor.next(data._position); }

private:
    vrksim::ListLife _life;
    vrksim::ListCursor _cursor;
};

// ---- the subsystem and the factories ----------------------------------------------

FanMRASubsystemDataObject::FanMRASubsystemDataObject(Logger&) { vrksim::countOpen("fans.subsystem"); }
// Balances the count made in the constructor, so a subsystem object that is never destroyed shows
// up as an open without a close.
FanMRASubsystemDataObject::~FanMRASubsystemDataObject() { vrksim::countClose("fans.subsystem"); }

namespace {
// Shared body of the factories. The point name joins the interface and the factory, as in
// "fans.fanMRAFactory".
template <class List>
List* made(const char* factory, Logger& logger) {
    const std::string point = std::string(iface) + "." + factory;
    // Recorded before the fault check, so a call that is made to fail still appears in the record.
    vrksim::record(point, "");
    if (vrksim::checkFault(point)) return nullptr;
    // The caller gets a raw pointer from new and must test it: a fault and a failed allocation
    // both give null.
    return new (std::nothrow) List(logger);
}
}  // namespace

FanMRA* fanMRAFactory(Logger& logger) { return made<FanMRAList>("fanMRAFactory", logger); }
FanRedundancyMRA* fanRedundancyMRAFactory(Logger& logger) {
    return made<FanRedundancyMRAList>("fanRedundancyMRAFactory", logger);
}
