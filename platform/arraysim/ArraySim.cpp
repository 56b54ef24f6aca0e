/*
 * Keeps the log of requests the simulated nodes receive, and edits the JSON description those
 * nodes answer from. Node code calls recordCommand for opens, closes and requests, and tests read
 * the records and counters back; one mutex guards all of that state. The test steps take another
 * path: they change the document inside changeDescription, find their targets by index or number,
 * and append events through pushEvent to the list that a node's event poll empties from the front.
 * A step finds its targets before it changes them, so an unknown one ends in
 * std::invalid_argument.
 */
#include "ArraySim.h"

#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>

#include "ArrayAnswers.h"
#include "ArrayState.h"
#include "LastingObject.h"
#include "SimState.h"

namespace arraysim {
namespace {

constexpr std::size_t kLogLimit = 16384;

// Guarded as a whole by `mutex`. The two maps count apart from `records`, so a count stays right
// after old records have been dropped at the limit.
struct Log {
    std::mutex mutex;
    std::deque<CommandRecord> records;
    std::map<std::string, long> opens, closes;
};

Log& log() {
    static Log* l = VRK::sys::lasting(new Log);  // outlives every node closed at exit
    return *l;
}

// `controller` is a position in the list. The document is not const here, so operator[] adds a
// missing list as null, which then fails the array test and ends in the exception.
json& controllerAt(json& doc, int controller) {
    json& list = doc["controllers"];
    if (!list.is_array() || controller < 0 || static_cast<std::size_t>(controller) >= list.size())
        throw std::invalid_argument("no array controller " + std::to_string(controller));
    return list[static_cast<std::size_t>(controller)];
}

// Finds an entry by its "number" field, not its position; the first match wins. An entry without
// the field reads as -1 after the cast, so it matches no number from 0 up. `what` only words the
// error.
json& byNumber(json& controller, const char* list, int n, const char* what) {
    json& entries = controller[list];
    if (entries.is_array())
        for (json& e : entries)
            if (static_cast<int>(number(e, "number", ~0ULL)) == n) return e;
    throw std::invalid_argument(std::string("no ") + what + " " + std::to_string(n));
}

json& enclosureAt(json& controller, int enclosure) {
    json& list = controller["enclosures"];
    if (!list.is_array() || enclosure < 0 || static_cast<std::size_t>(enclosure) >= list.size())
        throw std::invalid_argument("no enclosure " + std::to_string(enclosure));
    return list[static_cast<std::size_t>(enclosure)];
}

void requireOneOf(const std::string& state, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed)
        if (state == a) return;
    throw std::invalid_argument("unknown state " + state);
}

// Fills in the fields the caller left out: an event given just a class and a text gets 0 for the
// other six. Appending keeps the oldest event first, which is the end the node's poll takes from.
void pushEvent(json& controller, json event) {
    for (const char* key :
         {"class", "subclass", "detail", "logicalDrive", "previousState", "newState", "spareState"})
        if (!event.contains(key)) event[key] = 0;
    if (!event.contains("text")) event["text"] = "";
    json& events = controller["events"];
    if (!events.is_array()) events = json::array();
    events.push_back(std::move(event));
}

// Anything but an array counts as empty, and elements that are not integers are passed over before
// get<int>() is reached.
bool contains(const json& list, int n) {
    if (!list.is_array()) return false;
    for (const json& x : list)
        if (x.is_number_integer() && x.get<int>() == n) return true;
    return false;
}

// Applies `change` to the description in one step with its reading.
template <typename Change>
void changeDescription(Change change) {
    vrksim::update("array", [&](json& doc) {
        change(doc);
        return true;
    });
}

}  // namespace

void recordCommand(CommandRecord record) {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    // A refused open is logged with descriptor -1 but not counted, so opens() and closes() can be
    // compared to find a node left open.
    if (record.command == "open" && record.descriptor >= 0) ++l.opens[record.node];
    if (record.command == "close") ++l.closes[record.node];
    vrksim::keepCall(l.records, std::move(record), kLogLimit);
}

// Controllers are tried in order, each one's own node before the host nodes of its logical drives,
// and the first match wins.
int controllerOfNode(const json& doc, const std::string& node) {
    auto it = doc.find("controllers");
    if (it == doc.end() || !it->is_array()) return -1;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& c = (*it)[i];
        if (c.value("node", "") == node) return static_cast<int>(i);
        auto lds = c.find("logicalDrives");
        if (lds == c.end() || !lds->is_array()) continue;
        for (const json& ld : *lds)
            if (ld.is_object() && ld.value("hostNode", "") == node) return static_cast<int>(i);
    }
    return -1;
}

std::vector<CommandRecord> commandLog() {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    // Copied under the lock, so the caller can walk the result while nodes go on recording.
    return std::vector<CommandRecord>(l.records.begin(), l.records.end());
}

void clearCommandLog() {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.records.clear();
    l.opens.clear();
    l.closes.clear();
}

long opens(const std::string& node) {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    auto it = l.opens.find(node);
    return it == l.opens.end() ? 0 : it->second;
}

long closes(const std::string& node) {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    auto it = l.closes.find(node);
    return it == l.closes.end() ? 0 : it->second;
}

json description() { return vrksim::load("array"); }

void storeDescription(const json& doc) { vrksim::store("array", doc); }

// Changes the physical drive first, then each logical drive that lists it in dataDrives. The
// events follow the same order: one for the drive, then one state change per affected logical
// drive.
void failDrive(int controller, int drive) {
    changeDescription([&](json& doc) {
        json& c = controllerAt(doc, controller);
        json& d = byNumber(c, "physicalDrives", drive, "physical drive");
        d["inService"] = false;
        // A reason already in the description is kept; 1 is filled in only where there is none.
        if (number(d, "failureReason") == 0) d["failureReason"] = 1;
        pushEvent(c, {{"class", 1}, {"text", "Physical drive " + std::to_string(drive) + " failed"}});
        if (!c["logicalDrives"].is_array()) return;
        for (json& ld : c["logicalDrives"]) {
            if (!contains(ld["dataDrives"], drive)) continue;
            // Read before the status is overwritten, because the event needs both. A logical drive
            // with status 0 reports 0 to 1 when its raidCode is 0, and 0 to 3 otherwise.
            const int previous = static_cast<int>(number(ld, "status"));
            const int now = number(ld, "raidCode") == 0 ? 1 : 3;  // failed, or interim recovery
            ld["status"] = now;
            // Failing the same drive again must not list it twice.
            if (!contains(ld["failedDrives"], drive)) ld["failedDrives"].push_back(drive);
            pushEvent(c, {{"class", 5},
                          {"logicalDrive", number(ld, "number")},
                          {"previousState", previous},
                          {"newState", now},
                          {"text", "Logical drive state change"}});
        }
    });
}

void startRebuild(int controller, int logicalDrive, int spare) {
    changeDescription([&](json& doc) {
        json& c = controllerAt(doc, controller);
        // Called only for its exception: a spare this controller does not have stops the step
        // before anything is changed.
        byNumber(c, "physicalDrives", spare, "physical drive");
        json& ld = byNumber(c, "logicalDrives", logicalDrive, "logical drive");
        const int previous = static_cast<int>(number(ld, "status"));
        ld["status"] = 5;
        // The blocks left start at the full blocksPerDrive, which agrees with 0 percent done.
        ld["rebuild"] = {{"drive", spare}, {"blocksLeft", number(ld, "blocksPerDrive")}, {"percent", 0}};
        // The spare is recorded as replacing the first failed drive listed, or 0 when none is
        // listed.
        const json& failed = ld["failedDrives"];
        json active = {{"drive", spare},
                       {"replaces", failed.is_array() && !failed.empty() ? failed[0] : json(0)}};
        if (!ld["activeSpares"].is_array()) ld["activeSpares"] = json::array();
        ld["activeSpares"].push_back(active);
        pushEvent(c, {{"class", 5},
                      {"logicalDrive", logicalDrive},
                      {"previousState", previous},
                      {"newState", 5},
                      {"spareState", 1},
                      {"text", "Logical drive state change"}});
        pushEvent(
            c, {{"class", 5}, {"subclass", 3}, {"logicalDrive", logicalDrive}, {"text", "Rebuild started"}});
    });
}

// Works on the logical drive alone: the physical drive keeps the inService and failureReason that
// failDrive gave it.
void finishRebuild(int controller, int logicalDrive) {
    changeDescription([&](json& doc) {
        json& c = controllerAt(doc, controller);
        json& ld = byNumber(c, "logicalDrives", logicalDrive, "logical drive");
        const int previous = static_cast<int>(number(ld, "status"));
        ld["status"] = 0;
        ld["rebuild"] = nullptr;
        ld["blocksLeft"] = 0;
        ld["failedDrives"] = json::array();
        pushEvent(c, {{"class", 5},
                      {"logicalDrive", logicalDrive},
                      {"previousState", previous},
                      {"newState", 0},
                      {"spareState", 2},
                      {"text", "Logical drive state change"}});
    });
}

void setBattery(int controller, const std::string& state) {
    // Checked before the description is opened for change, so an unknown word leaves it untouched.
    requireOneOf(state, {"ok", "failed", "charging", "absent"});
    changeDescription([&](json& doc) {
        json& c = controllerAt(doc, controller);
        c["cache"]["battery"] = state;
        pushEvent(c, {{"class", 6}, {"text", "Cache battery " + state}});
    });
}

namespace {

// Shared by the three enclosure setters, which check the word first. `field` is both the key that
// is set and part of the event text, as in "Enclosure fans failed".
void setEnclosureState(int controller, int enclosure, const char* field, const std::string& state) {
    changeDescription([&](json& doc) {
        json& c = controllerAt(doc, controller);
        enclosureAt(c, enclosure)[field] = state;
        pushEvent(c,
                  {{"class", 0}, {"subclass", 1}, {"text", std::string("Enclosure ") + field + " " + state}});
    });
}

}  // namespace

void setFans(int controller, int enclosure, const std::string& state) {
    requireOneOf(state, {"ok", "degraded", "failed", "absent"});
    setEnclosureState(controller, enclosure, "fans", state);
}

void setPower(int controller, int enclosure, const std::string& state) {
    requireOneOf(state, {"redundant", "degraded", "nonRedundant"});
    setEnclosureState(controller, enclosure, "power", state);
}

void setTemperature(int controller, int enclosure, const std::string& state) {
    requireOneOf(state, {"ok", "warning", "critical", "absent"});
    setEnclosureState(controller, enclosure, "temperature", state);
}

void queueEvent(int controller, const json& event) {
    changeDescription([&](json& doc) { pushEvent(controllerAt(doc, controller), event); });
}

}  // namespace arraysim
