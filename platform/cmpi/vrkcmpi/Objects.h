// Internal representation of the encapsulated types.  Every object derives
// from its C struct (hdl points to the object itself) and from Arena::Node,
// which links it into the arena that owns it, if any.
#pragma once

#include <cmpift.h>

#include <string>
#include <utility>
#include <vector>

#include "VrkCmpi.h"

namespace VRK {
namespace cmpi {

struct Arena::Node {
    Arena* arena = nullptr;
    Node* prev = nullptr;
    Node* next = nullptr;
    Node();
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

struct StringObj : CMPIString, Arena::Node {
    std::string text;
    explicit StringObj(std::string t);
    StringObj(const StringObj& other);
};
StringObj* makeString(const std::string& text, Track track);
inline StringObj* asString(const CMPIString* s) { return static_cast<StringObj*>(const_cast<CMPIString*>(s)); }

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
        std::string name;
        CMPIData value;
        mutable StringObj* nameStr;  // made when getAt hands the name out
    };
    const Item* findItem(const char* name) const;
    std::vector<Item> _items;
};

struct ObjectPathObj : CMPIObjectPath, Arena::Node {
    std::string ns, host, className;
    ValueList keys;
    // Internal strings handed out by the getters (released with the path).
    mutable StringObj* nsStr = nullptr;
    mutable StringObj* hostStr = nullptr;
    mutable StringObj* classStr = nullptr;
    mutable StringObj* textStr = nullptr;
    ObjectPathObj();
    ObjectPathObj(const ObjectPathObj& other);
    ~ObjectPathObj() override;
    // Empties the getter string of a changed field and the text form.
    void changed(StringObj*& field) const;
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
    std::function<void(const CMPIData&)> sink;   // set: items are handed on, not kept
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
