// Internal representation of the encapsulated types.  Every object derives
// from its C struct (hdl points to the object itself) and from Arena::Node,
// which links it into the arena that owns it, if any.
#pragma once

#include <cmpift.h>

#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VrkCmpi.h"

namespace VRK {
namespace cmpi {

struct Arena::Node {
    Arena* arena = nullptr;
    Node* prev = nullptr;
    Node* next = nullptr;
    // Whether liveObjects() counts the object (an object's internal strings
    // are part of it).
    const bool counted;
    explicit Node(bool counted = true);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Links the node into the current arena (when one is active).
    void track();
    void trackIn(Arena* arena);
    // Unlinks it from its arena.
    void untrack();
};

namespace detail {

// Whether a factory registers its result in the thread's arena.
enum class Track { Arena, Caller };

// ---- values ---------------------------------------------------------------

inline CMPIStatus ok() { return CMPIStatus{CMPI_RC_OK, nullptr}; }
inline CMPIStatus fail(CMPIrc rc) { return CMPIStatus{rc, nullptr}; }
inline void setRc(CMPIStatus* st, CMPIrc rc) {
    if (st) {
        st->rc = rc;
        st->msg = nullptr;
    }
}
CMPIData nullData(CMPIType type = CMPI_null);
inline CMPIData notFound() {
    CMPIData d = nullData();
    d.state = CMPI_notFound | CMPI_nullValue;
    return d;
}

// A stored copy of a value handed to a set call (value may be null: a null
// value of that type).  CMPI_chars becomes CMPI_string.  On failure returns
// false with *rc set.
bool storeValue(const CMPIValue* value, CMPIType type, CMPIData& out, CMPIrc* rc);
// Deep copy and release of stored data.
CMPIData copyData(const CMPIData& data);
void freeData(CMPIData& data);
// Value equality for keys: strings exactly, references as paths, integers by
// value.
bool sameValue(const CMPIData& a, const CMPIData& b);

bool sameName(const char* a, const char* b);

// ---- objects --------------------------------------------------------------

// A string: its characters (with a closing NUL) follow the object in the
// same allocation.
struct StringObj : CMPIString, Arena::Node {
    const std::size_t length;
    const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
    std::string_view view() const { return std::string_view(chars(), length); }
    // A string of the caller's.
    static StringObj* make(std::string_view text);
    // A string an object keeps and hands out (its text form, ...): part of
    // that object, it is not counted by liveObjects().
    static StringObj* makeInternal(std::string_view text);
    // The same for a name (of a property, key, argument or entry, or a
    // path's namespace, class or host).  Names come from a small set: each
    // spelling is made once for the process and shared, never freed.
    static StringObj* makeName(std::string_view text);
    // A name for another object that holds the same as `name`: a shared
    // name is shared again without a look-up.
    static StringObj* copyName(StringObj* name);
    // Frees a string made by makeInternal or makeName (null: nothing).
    static void drop(StringObj* s);
    // A shared name (never freed).
    const bool interned;
    static void operator delete(void* p) { ::operator delete(p); }
    StringObj(const StringObj&) = delete;
    StringObj& operator=(const StringObj&) = delete;

private:
    StringObj(std::size_t n, bool internal, bool interned);
    static StringObj* allocate(std::string_view text, bool internal, bool interned);
};
StringObj* makeString(std::string_view text, Track track);
inline StringObj* asString(const CMPIString* s) {
    return static_cast<StringObj*>(const_cast<CMPIString*>(s));
}

// Name/value pairs in insertion order, names compared ignoring case: the
// properties of an instance, the keys of a path, the arguments, the
// entries of a context.
class ValueList {
public:
    ValueList() = default;
    ValueList(const ValueList& other);
    ValueList& operator=(const ValueList&) = delete;
    ~ValueList();

    std::size_t size() const { return _items.size(); }
    const CMPIData* find(const char* name) const;
    // Takes over `value` (stored data).
    void set(const char* name, CMPIData value);
    const CMPIData& valueAt(std::size_t i) const { return _items[i].value; }
    // get* helpers shared by the four users.
    CMPIData get(const char* name, CMPIStatus* rc) const;
    CMPIData getAt(CMPICount index, CMPIString** name, CMPIStatus* rc) const;
    CMPIStatus add(const char* name, const CMPIValue* value, CMPIType type);

private:
    struct Item {
        StringObj* name;  // internal: handed out by getAt
        CMPIData value;
    };
    const Item* findItem(const char* name) const;
    std::vector<Item> _items;
};

// The parts of a path.  Clones of a path share one body, counted: a clone
// or a path stored as a value costs no copy of its keys.  A change through
// one handle first gives that handle a body of its own, so no change shows
// through another handle.
struct PathBody {
    // The namespace, host and class as the getters hand them out (internal
    // strings, released with the body); null for an empty one until a
    // getter asks for it.
    mutable StringObj* ns = nullptr;
    mutable StringObj* host = nullptr;
    mutable StringObj* className = nullptr;
    ValueList keys;
    mutable StringObj* textStr = nullptr;  // the text form, made on use
    std::atomic<long> refs{1};
    PathBody() = default;
    // The parts; the text form is made again on use.
    PathBody(const PathBody& other);
    PathBody& operator=(const PathBody&) = delete;
    ~PathBody();
    // Replaces one of ns, host and className (null: empty) and empties the
    // text form.
    void set(StringObj*& field, const char* text);
    // Empties the text form.
    void changed();
};

struct ObjectPathObj : CMPIObjectPath, Arena::Node {
    ObjectPathObj();
    // Shares the other's body.
    ObjectPathObj(const ObjectPathObj& other);
    ~ObjectPathObj() override;
    const PathBody& body() const { return *_body; }
    // The body, made this handle's alone first.
    PathBody& own();

private:
    PathBody* _body;
};
ObjectPathObj* makePath(const char* ns, const char* className, Track track);
ObjectPathObj* copyPath(const CMPIObjectPath* op, Track track);
inline ObjectPathObj* asPath(const CMPIObjectPath* p) {
    return static_cast<ObjectPathObj*>(const_cast<CMPIObjectPath*>(p));
}

struct InstanceObj : CMPIInstance, Arena::Node {
    ObjectPathObj* path;  // internal
    ValueList props;
    InstanceObj();
    InstanceObj(const InstanceObj& other);
    ~InstanceObj() override;
};
InstanceObj* makeInstance(const CMPIObjectPath* op, Track track);

struct ArgsObj : CMPIArgs, Arena::Node {
    ValueList args;
    ArgsObj();
    ArgsObj(const ArgsObj& other);
};
ArgsObj* makeArgs(Track track);

struct ArrayObj : CMPIArray, Arena::Node {
    CMPIType elementType;
    std::vector<CMPIData> elements;
    ArrayObj(CMPICount size, CMPIType type);
    ArrayObj(const ArrayObj& other);
    ~ArrayObj() override;
};
ArrayObj* makeArray(CMPICount size, CMPIType type, Track track);

struct DateTimeObj : CMPIDateTime, Arena::Node {
    CMPIUint64 microseconds;
    bool interval;
    mutable StringObj* textStr = nullptr;
    DateTimeObj(CMPIUint64 us, bool iv);
    ~DateTimeObj() override;
};
DateTimeObj* makeDateTime(CMPIUint64 us, bool interval, Track track);

struct EnumerationObj : CMPIEnumeration, Arena::Node {
    std::vector<CMPIData> items;
    mutable std::size_t next = 0;
    CMPIrc endCode = CMPI_RC_OK;
    std::string endMessage;
    EnumerationObj();
    EnumerationObj(const EnumerationObj& other);
    ~EnumerationObj() override;
};

struct ContextObj : CMPIContext, Arena::Node {
    ValueList entries;
    ContextObj();
    ContextObj(const ContextObj& other);
};

struct ResultObj : CMPIResult, Arena::Node {
    std::vector<CMPIData> items;
    std::function<void(const CMPIData&)> sink;  // set: items are handed on, not kept
    std::size_t delivered = 0;
    bool done = false;
    ResultObj();
    ~ResultObj() override;
};

// Which of our types an encapsulated object is (by its function table), or
// CMPI_null for an unknown one.
CMPIType typeOf(const void* object);

extern const CMPIStringFT stringFT;
extern const CMPIObjectPathFT objectPathFT;
extern const CMPIInstanceFT instanceFT;
extern const CMPIArgsFT argsFT;
extern const CMPIArrayFT arrayFT;
extern const CMPIDateTimeFT dateTimeFT;
extern const CMPIEnumerationFT enumerationFT;
extern const CMPIContextFT contextFT;
extern const CMPIResultFT resultFT;

// Count of live objects (liveObjects()).
void countObject(int delta);

}  // namespace detail

bool brokerClassIsA(const CMPIBroker* broker, const std::string& ns, const std::string& className,
                    const std::string& type);

}  // namespace cmpi
}  // namespace VRK
