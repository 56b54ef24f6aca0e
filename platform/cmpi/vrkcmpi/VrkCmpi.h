// The implementation behind the CMPI encapsulated types, for an object
// manager (the host) and for tests.  Providers never include this: they see
// only the function tables of cmpift.h.
//
// Ownership: an object made through the broker's factories (eft->new*) or by
// the functions below belongs to the innermost Arena active on the calling
// thread, which frees it when it ends, unless it is released earlier.  With
// no arena active the caller owns it and releases it (ft->release).  clone()
// results always belong to the caller.  Values stored into an object
// (setProperty, addKey, addArg, addEntry, setElementAt, returnInstance, ...)
// are deep copies.
#pragma once

#include <cmpift.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VRK {
namespace cmpi {

// ---- Arenas ----------------------------------------------------------------

// Objects created while an Arena is current on a thread.  The host makes one
// per provider call (ArenaScope around the MI call) and one per attached
// thread.  Destroying an arena frees what it still holds.
class Arena {
public:
    Arena();
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Number of objects still held (for leak reports).
    std::size_t size() const;
    // Frees every object held now.
    void clear();

    struct Node;

private:
    friend struct Node;
    Node* _head;
    std::size_t _count;
};

// Makes `arena` the current one of this thread until the scope ends.
class ArenaScope {
public:
    explicit ArenaScope(Arena& arena);
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    Arena* _previous;
};

// The arena current on this thread, or nullptr.
Arena* currentArena();

// Objects made minus objects freed on the calling thread (tests, leak
// checks): compare the figure before and after a piece of work.
long liveObjects();

// ---- Broker ----------------------------------------------------------------

// Answers the class-hierarchy test eft->classPathIsA: is class `className`
// of namespace `ns` the class `type` or one of its subclasses?
using ClassIsA =
    std::function<bool(const std::string& ns, const std::string& className, const std::string& type)>;

// A CMPIBroker whose bft (the up-calls) comes from the host and whose eft is
// this library's complete factory table.  xft and mft are null.  The broker
// must outlive every plug-in that was given it.
class Broker {
public:
    // hostHandle is stored in CMPIBroker::hdl for the host's own use.
    Broker(const CMPIBrokerFT* bft, void* hostHandle = nullptr);
    ~Broker();
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    // Without a test, a class is only "a" class of the same name (compared
    // as CIM names, ignoring case).
    void setClassIsA(ClassIsA isA);

    const CMPIBroker* get() const { return &_broker; }
    CMPIBroker* get() { return &_broker; }

    // The host's handle of a broker made by this class.
    static void* hostHandle(const CMPIBroker* broker) { return broker ? broker->hdl : nullptr; }

private:
    CMPIBroker _broker;  // first member: the factory table finds the Broker from it
    ClassIsA _isA;
};

// The factory table every Broker carries.
const CMPIBrokerEncFT* encFT();

// ---- Factories (same ownership rules as eft->new*) -------------------------

CMPIString* newString(const char* text);
CMPIObjectPath* newObjectPath(const char* ns, const char* className);
CMPIInstance* newInstance(const CMPIObjectPath* path);
CMPIArgs* newArgs();
CMPIArray* newArray(CMPICount size, CMPIType elementType);
CMPIDateTime* newDateTime(CMPIUint64 microseconds, bool interval);
// nullptr and *rc = CMPI_RC_ERR_INVALID_PARAMETER for malformed text.
CMPIDateTime* newDateTimeFromChars(const char* text, CMPIStatus* rc);
CMPIContext* newContext();
// An enumeration over copies of `items`.  When every item has been read,
// hasNext answers false and reports `endStatus` through its rc, so a failing
// provider can end an enumeration with its status.
CMPIEnumeration* newEnumeration(const std::vector<CMPIData>& items, CMPIrc endCode = CMPI_RC_OK,
                                const std::string& endMessage = "");

// A status whose message (if any) is a new string.  It belongs to the
// current arena; with none active it is kept for the thread, valid at least
// until 63 more such messages have been made on it.
CMPIStatus makeStatus(CMPIrc rc, const std::string& message = "");
// The message text of a status ("" when it has none).
std::string statusMessage(const CMPIStatus& st);

// ---- Values ----------------------------------------------------------------

// A deep copy of a CMPIData that owns its encapsulated value.
class OwnedData {
public:
    OwnedData();
    explicit OwnedData(const CMPIData& data);
    OwnedData(const OwnedData& other);
    OwnedData& operator=(const OwnedData& other);
    ~OwnedData();

    const CMPIData& get() const { return _data; }

private:
    CMPIData _data;
};

// Text of a CMPIString (or "" for null).
std::string text(const CMPIString* s);
// The same characters without a copy, valid while the string lives (its
// length is known for a string of this library).
std::string_view textView(const CMPIString* s);
// The text form of a path as CMPIObjectPathFT::toString gives it:
//   //host/namespace:Class.Key1="value",Key2=...
// with keys sorted by name (ignoring case), so equal paths give equal text.
// Characters below 0x21, 0x7F, '%' and '"' inside names and values are
// written as %XX, so the text never holds a blank or a line end.
std::string pathText(const CMPIObjectPath* path);
// A value as text: strings as they are, numbers in decimal, booleans
// "true"/"false", references as pathText, date-times in CIM form, arrays
// as "{a,b}", null as "NULL".
std::string valueText(const CMPIData& data);
// The shortest text that reads back to the same real ("0.1", "1e-05").
std::string realText(float v);
std::string realText(double v);

// CIM datetime text (DSP0004): "yyyymmddHHMMSS.mmmmmm+000" for a point in
// time (given in UTC), "ddddddddHHMMSS.mmmmmm:000" for an interval.
std::string formatDateTime(CMPIUint64 microseconds, bool interval);
// false for malformed text.  A point in time with an offset is converted
// to UTC.
bool parseDateTime(const std::string& text, CMPIUint64& microseconds, bool& interval);

// ---- Results ---------------------------------------------------------------

// A CMPIResult that keeps deep copies of what a provider delivers, or
// hands each item to a sink as it comes and keeps nothing.
class Result {
public:
    // Called with every item delivered; the item is the provider's and
    // valid during the call only.  A sink that throws makes that delivery
    // fail with CMPI_RC_ERR_FAILED.
    using Sink = std::function<void(const CMPIData&)>;

    Result();
    explicit Result(Sink sink);
    ~Result();
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    const CMPIResult* get() const { return _result; }

    // Everything delivered, in order (instances as CMPI_instance, paths as
    // CMPI_ref, returnData values with their own type).
    std::vector<CMPIData> items() const;
    std::vector<const CMPIInstance*> instances() const;
    std::vector<const CMPIObjectPath*> paths() const;
    // Items delivered (with a sink: handed on) so far.
    std::size_t size() const;
    bool done() const;
    void clear();

private:
    CMPIResult* _result;
};

}  // namespace cmpi
}  // namespace VRK
