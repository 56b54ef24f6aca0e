// State of the simulated server, shared by every platform stand-in and by the
// host's command line.
//
// A simulated server is one directory (the root of the path mapping).  Files
// the system reads stay at their fixed paths under it; the state of the
// simulated devices lives in <root>/sim/<interface>.json, one JSON document
// per interface ("bmc", "mp", "power", ...), plus <root>/sim/server.conf
// ("key=value" lines read by the system seams).
//
// Keys name a value inside that state: "bmc.romvars.ZKHVM3" is the member
// romvars/ZKHVM3 of sim/bmc.json; a numeric segment indexes an array
// ("fans.2.status").  Keys starting with "server." read and write
// server.conf.  Files are re-read when they change on disk, so a change made
// by another process (cimhost sim set beside cimhost run) is seen at the
// next call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vrksim {

using json = nlohmann::json;

// The root in force (VRK::sys::root()).
std::string root();

// Reads every file of the simulated server (sim/*.json and server.conf), so
// that each one that is damaged gives its one error line now: the host
// calls it when it starts.
void checkFiles();

// The whole document of one interface; an empty object when the file is
// absent.  A file that is not valid JSON is reported once (one error line
// naming the file and the position, until the file changes) and reads as an
// empty object, so the stand-ins that do not use it keep working.
json load(const std::string& iface);
// The same document without a copy: it stays as read while the caller holds
// it (a later change of the file gives later callers a new document).
std::shared_ptr<const json> view(const std::string& iface);
// Replaces the document of one interface (written to a new file and renamed
// into place, so a reader sees the old or the new document, never a part).
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad
// bytes.
void store(const std::string& iface, const json& doc);

// Changes the document of one interface in one step: `change` gets the
// document as stored and returns whether it changed it; a changed document
// is written back as store() writes it.  No other write (set, store,
// update), of this process or of another, comes between the reading and
// the writing, so a change made meanwhile is never overwritten.  Throws
// std::runtime_error when the file is not valid JSON (it is left as it
// is); an exception from `change` leaves the file as it is too.  `change`
// must not call this interface.
void update(const std::string& iface, const std::function<bool(json&)>& change);

// The value at `key`; with `strict`, a file that is not valid JSON throws
// std::runtime_error with the file and the position.
std::optional<json> get(const std::string& key, bool strict = false);
// Sets the value at `key`, creating objects on the way.  Throws
// std::runtime_error when the file is not valid JSON (it is left as it is).
void set(const std::string& key, const json& value);
// Parses the text a person types after "sim set": JSON when it parses as
// JSON (numbers, true/false, quoted strings, objects), else a plain string.
json parseValue(const std::string& text);

// While one lives on a thread, that thread serves one request (the host
// makes one for each request it dispatches, upcalls inside it included):
// the reports of outside changes are taken at the request's first read, and
// its later reads use what that read found, as a device answers one request
// from one reading of its state.  Changes made through this interface
// (store, set) are seen at once; reads outside any request take the reports
// at every read.
class RequestSnapshot {
public:
    RequestSnapshot();
    ~RequestSnapshot();
    RequestSnapshot(const RequestSnapshot&) = delete;
    RequestSnapshot& operator=(const RequestSnapshot&) = delete;

private:
    bool _outermost;
};

// ---- fault injection -------------------------------------------------------
// A fault point is "interface.function" or "interface.function[key]".  Faults
// are set by tests through this API or listed in <root>/sim/faults.json as
// {"point": {"rc": N, "errno": E, "mode": "always"|"once"|"nth"|"after", "n": N}}.
struct Fault {
    enum class Mode { Always, Once, Nth, After };
    Mode mode = Mode::Always;
    int n = 0;    // for Nth (1-based) and After
    int rc = -1;  // the result the stand-in returns
    int err = 0;  // errno to set, 0 for none
    json data;    // chosen out-parameter contents, where a stand-in supports it
};
void setFault(const std::string& point, const Fault& fault);
void clearFault(const std::string& point);
void clearFaults();
// Counts the call and, when a fault fires for it, returns the fault.
std::optional<Fault> checkFault(const std::string& point);
// The same for several points of one call at once (the server's fault
// file is read once): one result per point, in order.
std::vector<std::optional<Fault>> checkFaults(const std::vector<std::string>& points);

// ---- recording --------------------------------------------------------------
struct Call {
    std::string function;
    std::string args;                  // decoded arguments, stand-in's own text
    std::vector<unsigned char> bytes;  // raw request bytes where a wire format is fixed
};
// Keeps the call unless recording is off.  The calls are a ring of the
// latest setCallLimit() (100,000 by default); 0 keeps none, for a
// long-running process whose calls nobody reads (cimhost).
void record(const std::string& function, const std::string& args,
            const std::vector<unsigned char>& bytes = {});
void setCallLimit(std::size_t limit);
std::size_t callLimit();

// A stand-in's record of its own (the requests a simulated device saw, with
// the fields its tests read) is bounded by setCallLimit() as well: it adds
// `call` to `ring` keeping the latest min(ownLimit, callLimit()), and keeps
// none while recording is off.  The caller holds the ring's lock.
template <typename T>
void keepCall(std::deque<T>& ring, T call, std::size_t ownLimit) {
    const std::size_t limit = std::min(ownLimit, callLimit());
    while (!ring.empty() && ring.size() >= limit) ring.pop_front();
    if (limit > 0) ring.push_back(std::move(call));
}
std::vector<Call> calls(const std::string& function = "");
std::size_t callCount(const std::string& function);
void clearCalls();

// Balance counters (open against close, load against free).
void countOpen(const std::string& resource);
void countClose(const std::string& resource);
long balance(const std::string& resource);

}  // namespace vrksim
