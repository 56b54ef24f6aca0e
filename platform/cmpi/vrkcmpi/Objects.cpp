// The encapsulated types and their function tables.
#include "Objects.h"

#include <strings.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <unordered_map>

#include "LastingObject.h"

namespace VRK {
namespace cmpi {
namespace detail {

namespace {

// Frees an object of ours; returns OK, or an error for a null pointer.
template <class Obj, class C>
CMPIStatus releaseObject(C* object) {
    if (!object) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    // The cast to the full type makes its destructor run, and the Arena::Node part then unlinks
    // the object from its arena. An object released by hand is therefore not deleted again when
    // the arena is cleared.
    delete static_cast<Obj*>(object);
    return ok();
}

template <class Obj, class C>
C* cloneObj(const C* object, CMPIStatus* rc) {
    if (!object) {
        setRc(rc, CMPI_RC_ERR_INVALID_HANDLE);
        return nullptr;
    }
    // The copy constructors start with a fresh Arena::Node, so a clone is in no arena even if its
    // source is: the caller has to release it.
    Obj* copy = new (std::nothrow) Obj(*static_cast<const Obj*>(object));
    setRc(rc, copy ? CMPI_RC_OK : CMPI_RC_ERR_FAILED);
    return copy;
}

// The internal string a getter hands out, made on first use.  Getters may
// run on several threads at once over one object (a shared, unchanging
// path), so the slot is published with an atomic exchange; only a change of
// the object, which its single owner makes, empties the slot again.
StringObj* cached(StringObj*& slot, std::string_view text,
                  StringObj* (*make)(std::string_view) = StringObj::makeInternal) {
    StringObj* current = __atomic_load_n(&slot, __ATOMIC_ACQUIRE);
    if (current) return current;
    StringObj* made = make(text);
    // If another thread filled the slot first, the exchange fails and loads that thread's string
    // into current. The one made here is then dropped, and both threads hand out the same pointer.
    if (__atomic_compare_exchange_n(&slot, &current, made, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
        return made;
    StringObj::drop(made);
    return current;
}

}  // namespace

// ---- String ----------------------------------------------------------------

namespace {
const char* stringGetCharPtr(const CMPIString* s, CMPIStatus* rc) {
    if (!s) {
        setRc(rc, CMPI_RC_ERR_INVALID_HANDLE);
        return nullptr;
    }
    setRc(rc, CMPI_RC_OK);
    return asString(s)->chars();
}
CMPIString* stringClone(const CMPIString* s, CMPIStatus* rc) {
    if (!s) {
        setRc(rc, CMPI_RC_ERR_INVALID_HANDLE);
        return nullptr;
    }
    setRc(rc, CMPI_RC_OK);
    // Makes a counted string outside any arena, so the caller owns it, even when the source is an
    // internal string or a shared name.
    return StringObj::make(asString(s)->view());
}
// A string an object keeps and handed out (a name, a path's class, its
// text) belongs to that object: a release of it leaves it alone.
CMPIStatus stringRelease(CMPIString* s) {
    if (!s) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    if (asString(s)->counted) delete asString(s);
    return ok();
}
}  // namespace

const CMPIStringFT stringFT = {CMPICurrentVersion, stringRelease, stringClone, stringGetCharPtr};

// Internal strings are not counted as live objects, since they come and go with the object that
// keeps them. The same flag tells stringRelease which strings it may delete.
StringObj::StringObj(std::size_t n, bool internal, bool interned)
    : Arena::Node(!internal), length(n), interned(interned) {
    hdl = this;
    ft = &stringFT;
}

StringObj* StringObj::allocate(std::string_view text, bool internal, bool interned) {
    // Header and characters share one block: for "abc" it is sizeof(StringObj) + 3 + 1 bytes, with
    // the text right behind the header. One delete thus frees both, and chars() needs no second
    // pointer.
    void* memory = ::operator new(sizeof(StringObj) + text.size() + 1);
    StringObj* s = new (memory) StringObj(text.size(), internal, interned);
    char* out = reinterpret_cast<char*>(s + 1);
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return s;
}

StringObj* StringObj::make(std::string_view text) { return allocate(text, false, false); }
StringObj* StringObj::makeInternal(std::string_view text) { return allocate(text, true, false); }

void StringObj::drop(StringObj* s) {
    // Accepts null, so owners can drop fields that were not set. Interned names are shared across
    // the process and must outlive their users, so they stay.
    if (s && !s->interned) delete s;
}

namespace {

// The names made so far, for the process.  Threads look a name up in a
// small cache of their own first and take the lock only on a miss.  The
// table is bounded: past it (or for a long text) a name is the object's
// own string.
constexpr std::size_t kMostNames = 8192;
constexpr std::size_t kLongestName = 128;
constexpr std::size_t kThreadCacheSlots = 512;

// Entries are added and not removed. The pointers in the threads' caches and in objects rely on
// that, as they are used without the lock.
struct NameTable {
    std::mutex lock;
    std::unordered_map<std::string_view, StringObj*> names;  // views into the strings
};

NameTable& nameTable() {
    static NameTable* table = VRK::sys::lasting(new NameTable());
    return *table;
}

// The default TLS model, as in Arena.cpp: the library may be opened with dlopen.
thread_local StringObj* tNameCache[kThreadCacheSlots];

// A quick hash for the thread's cache, eight bytes at a time.
std::size_t nameHash(std::string_view text) {
    constexpr std::uint64_t k = 0x9e3779b97f4a7c15ull;
    std::uint64_t h = text.size() * k;
    std::size_t i = 0;
    // Takes whole words first and then the 0 to 7 bytes left over. "root/cimv2" has 10 bytes: one
    // word of eight, then two bytes padded with zeros. The length goes into the starting value, so
    // texts that differ just in trailing zero bytes start from different values. memcpy is used
    // because the text need not be aligned for a 64-bit read.
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        h = (h ^ w) * k;
    }
    std::uint64_t w = 0;
    if (i < text.size()) std::memcpy(&w, text.data() + i, text.size() - i);
    h = (h ^ w) * k;
    // The slot is taken from the low bits, here nine of them for 512 slots. Multiplication carries
    // differences upwards, so the high half is folded down first.
    return static_cast<std::size_t>(h ^ (h >> 31));
}

}  // namespace

// Returns a string with this text that is shared if possible: from the thread's cache, then from
// the table, then newly added. A text over 128 bytes, or a new one when the table is full, gives
// an internal string that belongs to the caller. Callers need not tell the cases apart as long as
// they give the result back through drop().
StringObj* StringObj::makeName(std::string_view text) {
    if (text.size() > kLongestName) return makeInternal(text);
    StringObj*& slot = tNameCache[nameHash(text) % kThreadCacheSlots];
    // The hash just picks the slot, so the text itself must be compared: two names may fall into
    // the same slot, and the later one replaces the earlier.
    if (slot && slot->view() == text) return slot;
    NameTable& table = nameTable();
    std::lock_guard<std::mutex> hold(table.lock);
    auto found = table.names.find(text);
    if (found == table.names.end()) {
        // This string is not put in the cache slot: its owner will delete it, and the slot would
        // then point to freed memory.
        if (table.names.size() >= kMostNames) return makeInternal(text);
        StringObj* made = VRK::sys::lasting(allocate(text, true, true));
        // The key must be the view into the new string and not the caller's text, which may be
        // gone after this call.
        found = table.names.emplace(made->view(), made).first;
    }
    slot = found->second;
    return slot;
}

// A shared name is passed on as the same pointer, with no allocation. One that an object owns goes
// through makeName, so the copy does not depend on the source's lifetime.
StringObj* StringObj::copyName(StringObj* name) { return name->interned ? name : makeName(name->view()); }

StringObj* makeString(std::string_view text, Track track) {
    StringObj* s = StringObj::make(text);
    // track() links the string into the thread's current arena. If there is none it does nothing,
    // and the string stays with the caller.
    if (track == Track::Arena) s->track();
    return s;
}

// ---- ValueList ---------------------------------------------------------------

ValueList::ValueList(const ValueList& other) {
    _items.reserve(other._items.size());
    for (const Item& item : other._items)
        _items.push_back({StringObj::copyName(item.name), copyData(item.value)});
}

ValueList::~ValueList() {
    for (Item& item : _items) {
        // The list owns both parts of an item. The name goes through drop() because it may be a
        // shared one.
        StringObj::drop(item.name);
        freeData(item.value);
    }
}

const ValueList::Item* ValueList::findItem(const char* name) const {
    // The length is compared first and then the bytes, so sameName, the looser comparison, runs
    // only for names of equal length that differ in some byte. The search is linear and gives the
    // first match.
    const std::size_t n = std::strlen(name);
    for (const Item& item : _items)
        if (item.name->length == n &&
            (std::memcmp(item.name->chars(), name, n) == 0 || sameName(item.name->chars(), name)))
            return &item;
    return nullptr;
}

const CMPIData* ValueList::find(const char* name) const {
    const Item* item = findItem(name);
    return item ? &item->value : nullptr;
}

// Takes over the value: the list frees it later, so the caller must not. An existing item keeps
// its name as first spelled and its position, so indexes used with getAt stay the same when a
// value is replaced.
void ValueList::set(const char* name, CMPIData value) {
    if (const Item* found = findItem(name)) {
        Item& item = const_cast<Item&>(*found);
        freeData(item.value);
        item.value = value;
        return;
    }
    // Makes room for 16 items at the first insertion, so a list of usual size does not move its
    // items several times while it grows.
    if (_items.empty()) _items.reserve(16);
    _items.push_back({StringObj::makeName(name), value});
}

// The CMPIData is returned by value, but a string, path or array inside it still belongs to the
// list. It is valid until the item is replaced or the list destroyed, and the caller must not
// release it.
CMPIData ValueList::get(const char* name, CMPIStatus* rc) const {
    if (!name) {
        setRc(rc, CMPI_RC_ERR_INVALID_PARAMETER);
        return notFound();
    }
    const CMPIData* d = find(name);
    if (!d) {
        setRc(rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
        return notFound();
    }
    setRc(rc, CMPI_RC_OK);
    return *d;
}

CMPIData ValueList::getAt(CMPICount index, CMPIString** name, CMPIStatus* rc) const {
    if (index >= _items.size()) {
        setRc(rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
        // The name is cleared on failure, so a caller that does not look at the status does not
        // read an old pointer. On success it points to the list's own string.
        if (name) *name = nullptr;
        return notFound();
    }
    setRc(rc, CMPI_RC_OK);
    const Item& item = _items[index];
    if (name) *name = item.name;
    return item.value;
}

CMPIStatus ValueList::add(const char* name, const CMPIValue* value, CMPIType type) {
    if (!name || !*name) return fail(CMPI_RC_ERR_INVALID_PARAMETER);
    CMPIData d;
    CMPIrc rc = CMPI_RC_OK;
    // storeValue makes the value to be kept before the list is touched, so a value that is refused
    // leaves the list as it was.
    if (!storeValue(value, type, d, &rc)) return fail(rc);
    set(name, d);
    return ok();
}

// ---- ObjectPath ----------------------------------------------------------------

namespace {

ObjectPathObj* P(const CMPIObjectPath* op) { return asPath(op); }

CMPIStatus opSetNameSpace(CMPIObjectPath* op, const char* ns) {
    if (!op) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    // own() comes before the change: copies of a path share one body, and without it the new
    // namespace would show up in the other copies too.
    PathBody& b = P(op)->own();
    b.set(b.ns, ns);
    return ok();
}
CMPIString* opGetNameSpace(const CMPIObjectPath* op, CMPIStatus* rc) {
    if (!op) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
    setRc(rc, CMPI_RC_OK);
    // An unset field is null in the body, and the getter turns it into an empty string, so a valid
    // path does not give a null string here. The string belongs to the path. The host and class
    // getters work in the same way.
    return cached(P(op)->body().ns, "", StringObj::makeName);
}
CMPIStatus opSetHostname(CMPIObjectPath* op, const char* hn) {
    if (!op) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    PathBody& b = P(op)->own();
    b.set(b.host, hn);
    return ok();
}
CMPIString* opGetHostname(const CMPIObjectPath* op, CMPIStatus* rc) {
    if (!op) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
    setRc(rc, CMPI_RC_OK);
    return cached(P(op)->body().host, "", StringObj::makeName);
}
CMPIStatus opSetClassName(CMPIObjectPath* op, const char* cn) {
    if (!op) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    PathBody& b = P(op)->own();
    b.set(b.className, cn);
    return ok();
}
CMPIString* opGetClassName(const CMPIObjectPath* op, CMPIStatus* rc) {
    if (!op) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
    setRc(rc, CMPI_RC_OK);
    return cached(P(op)->body().className, "", StringObj::makeName);
}
CMPIStatus opAddKey(CMPIObjectPath* op, const char* name, const CMPIValue* value, const CMPIType type) {
    if (!op) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    if (!name || !*name) return fail(CMPI_RC_ERR_INVALID_PARAMETER);
    // The value is copied before the body is changed: a path added as a
    // key of itself holds the path as it was.
    CMPIData d;
    CMPIrc rc = CMPI_RC_OK;
    if (!storeValue(value, type, d, &rc)) return fail(rc);
    PathBody& b = P(op)->own();
    b.keys.set(name, d);
    // keys.set does not go through PathBody::set, so the saved text has to be dropped here.
    // Otherwise opToString would go on returning the path without the new key.
    b.changed();
    return ok();
}
CMPIData opGetKey(const CMPIObjectPath* op, const char* name, CMPIStatus* rc) {
    if (!op) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    CMPIData d = P(op)->body().keys.get(name, rc);
    // The key bit is added to the returned copy, not to the stored value. A good value becomes
    // 0x200 and a null one 0x300, while a not-found result keeps its state unchanged.
    if (!(d.state & CMPI_notFound)) d.state |= CMPI_keyValue;
    return d;
}
CMPIData opGetKeyAt(const CMPIObjectPath* op, CMPICount index, CMPIString** name, CMPIStatus* rc) {
    if (!op) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    CMPIData d = P(op)->body().keys.getAt(index, name, rc);
    if (!(d.state & CMPI_notFound)) d.state |= CMPI_keyValue;
    return d;
}
CMPICount opGetKeyCount(const CMPIObjectPath* op, CMPIStatus* rc) {
    if (!op) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), 0;
    setRc(rc, CMPI_RC_OK);
    return static_cast<CMPICount>(P(op)->body().keys.size());
}
CMPIStatus opSetNameSpaceFromObjectPath(CMPIObjectPath* op, const CMPIObjectPath* src) {
    if (!op || !src) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    // text() gives a separate string that lives until the call returns, so src may be op itself
    // even though the setter drops the old name before it reads the new one.
    return opSetNameSpace(op, text(src->ft->getNameSpace(src, nullptr)).c_str());
}
CMPIStatus opSetHostAndNameSpaceFromObjectPath(CMPIObjectPath* op, const CMPIObjectPath* src) {
    if (!op || !src) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    // The first status is not needed: op has been checked, and a null path is the one thing
    // opSetHostname refuses.
    opSetHostname(op, text(src->ft->getHostname(src, nullptr)).c_str());
    return opSetNameSpaceFromObjectPath(op, src);
}
// No schema behind the paths: qualifiers are not supported.
CMPIData opGetClassQualifier(const CMPIObjectPath*, const char*, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_ERR_NOT_SUPPORTED);
    return notFound();
}
CMPIData opGetPropertyQualifier(const CMPIObjectPath*, const char*, const char*, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_ERR_NOT_SUPPORTED);
    return notFound();
}
CMPIData opGetMethodQualifier(const CMPIObjectPath*, const char*, const char*, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_ERR_NOT_SUPPORTED);
    return notFound();
}
CMPIData opGetParameterQualifier(const CMPIObjectPath*, const char*, const char*, const char*,
                                 CMPIStatus* rc) {
    setRc(rc, CMPI_RC_ERR_NOT_SUPPORTED);
    return notFound();
}
CMPIString* opToString(const CMPIObjectPath* op, CMPIStatus* rc) {
    if (!op) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
    setRc(rc, CMPI_RC_OK);
    // The text is kept in the body, so paths that share a body share it too. changed() empties the
    // slot when a part of the path is set.
    return cached(P(op)->body().textStr, pathText(op));
}

}  // namespace

// Positional, in the order of CMPIObjectPathFT. The address of this table also serves as the type
// mark: typeOf and copyPath compare against it to recognize a path of this library.
const CMPIObjectPathFT objectPathFT = {CMPICurrentVersion,
                                       releaseObject<ObjectPathObj, CMPIObjectPath>,
                                       cloneObj<ObjectPathObj, CMPIObjectPath>,
                                       opSetNameSpace,
                                       opGetNameSpace,
                                       opSetHostname,
                                       opGetHostname,
                                       opSetClassName,
                                       opGetClassName,
                                       opAddKey,
                                       opGetKey,
                                       opGetKeyAt,
                                       opGetKeyCount,
                                       opSetNameSpaceFromObjectPath,
                                       opSetHostAndNameSpaceFromObjectPath,
                                       opGetClassQualifier,
                                       opGetPropertyQualifier,
                                       opGetMethodQualifier,
                                       opGetParameterQualifier,
                                       opToString};

namespace {

StringObj* copyOf(StringObj* s) { return s ? StringObj::copyName(s) : nullptr; }

}  // namespace

// The saved text is not copied. own() makes this copy just before a change, which would drop the
// text anyway.
PathBody::PathBody(const PathBody& other)
    : ns(copyOf(other.ns)), host(copyOf(other.host)), className(copyOf(other.className)), keys(other.keys) {}

PathBody::~PathBody() {
    StringObj::drop(ns);
    StringObj::drop(host);
    StringObj::drop(className);
    StringObj::drop(textStr);
}

void PathBody::set(StringObj*& field, const char* text) {
    StringObj::drop(field);
    // Null and empty text are both kept as null, so a body has one form for an unset field.
    field = text && *text ? StringObj::makeName(text) : nullptr;
    changed();
}

void PathBody::changed() {
    StringObj::drop(textStr);
    textStr = nullptr;
}

namespace {

void releaseBody(PathBody* body) {
    // The one who takes the count from 1 to 0 deletes the body. The ordering makes the other
    // holders' earlier work on the body visible to that thread before the delete.
    if (body->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete body;
}

}  // namespace

ObjectPathObj::ObjectPathObj() : _body(new PathBody()) {
    hdl = this;
    ft = &objectPathFT;
}

// Copying a path costs one counter step, whatever its number of keys. The handle is set to the new
// object, and Arena::Node() is constructed fresh because links copied from the source would damage
// its arena's list.
ObjectPathObj::ObjectPathObj(const ObjectPathObj& other)
    : CMPIObjectPath(), Arena::Node(), _body(other._body) {
    // Relaxed order is enough for going up: the source holds a reference, so the body cannot
    // disappear meanwhile.
    _body->refs.fetch_add(1, std::memory_order_relaxed);
    hdl = this;
    ft = &objectPathFT;
}

ObjectPathObj::~ObjectPathObj() { releaseBody(_body); }

// Gives a body that no other path shares, and must be called before each change. With a count of 1
// it returns the present body; with 3 it makes a copy for this path and leaves the other two
// sharing the old one. A reference obtained earlier may then belong to the old body.
PathBody& ObjectPathObj::own() {
    if (_body->refs.load(std::memory_order_acquire) != 1) {
        PathBody* copy = new PathBody(*_body);
        // Released after the copy is made: if the other holders let go meanwhile, this could be
        // the last reference and would delete the source.
        releaseBody(_body);
        _body = copy;
    }
    return *_body;
}

ObjectPathObj* makePath(const char* ns, const char* className, Track track) {
    ObjectPathObj* p = new ObjectPathObj();
    // A new path has its body to itself, so own() copies nothing here.
    PathBody& b = p->own();
    b.set(b.ns, ns);
    b.set(b.className, className);
    if (track == Track::Arena) p->track();
    return p;
}

// Needs a non-null path. The result is independent of the source: a later change on either side
// does not show on the other.
ObjectPathObj* copyPath(const CMPIObjectPath* op, Track track) {
    ObjectPathObj* p = nullptr;
    // The table's address shows whether the object is an ObjectPathObj. Casting a path of another
    // implementation would read memory laid out differently.
    if (op->ft == &objectPathFT) {
        p = new ObjectPathObj(*asPath(op));
    } else {
        // A path of another implementation: copy it through its table.
        p = makePath(text(op->ft->getNameSpace(op, nullptr)).c_str(),
                     text(op->ft->getClassName(op, nullptr)).c_str(), Track::Caller);
        PathBody& b = p->own();
        b.set(b.host, text(op->ft->getHostname(op, nullptr)).c_str());
        CMPICount n = op->ft->getKeyCount(op, nullptr);
        for (CMPICount i = 0; i < n; ++i) {
            CMPIString* name = nullptr;
            CMPIData d = op->ft->getKeyAt(op, i, &name, nullptr);
            // copyData gives the list a value of its own, as the key just read belongs to the
            // other path. changed() is not needed, since no text has been asked of this new path
            // yet.
            p->own().keys.set(text(name).c_str(), copyData(d));
        }
    }
    if (track == Track::Arena) p->track();
    return p;
}

// ---- Instance ----------------------------------------------------------------

namespace {

InstanceObj* I(const CMPIInstance* inst) {
    return static_cast<InstanceObj*>(const_cast<CMPIInstance*>(inst));
}

CMPIData instGetProperty(const CMPIInstance* inst, const char* name, CMPIStatus* rc) {
    if (!inst) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    // The four functions around this one add the handle check, and ValueList does the work, with
    // the ownership rules given there.
    return I(inst)->props.get(name, rc);
}
CMPIData instGetPropertyAt(const CMPIInstance* inst, CMPICount index, CMPIString** name, CMPIStatus* rc) {
    if (!inst) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    return I(inst)->props.getAt(index, name, rc);
}
CMPICount instGetPropertyCount(const CMPIInstance* inst, CMPIStatus* rc) {
    if (!inst) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), 0;
    setRc(rc, CMPI_RC_OK);
    return static_cast<CMPICount>(I(inst)->props.size());
}
// The instance is const in the CMPI signature but is changed all the same. An existing property is
// replaced; a new one goes to the end.
CMPIStatus instSetProperty(const CMPIInstance* inst, const char* name, const CMPIValue* value,
                           CMPIType type) {
    if (!inst) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    return I(inst)->props.add(name, value, type);
}
CMPIObjectPath* instGetObjectPath(const CMPIInstance* inst, CMPIStatus* rc) {
    if (!inst) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
    setRc(rc, CMPI_RC_OK);
    // This is the instance's own path and not a copy. It must not be released, and it is gone
    // after instSetObjectPath or when the instance is deleted.
    return I(inst)->path;
}
// The suite sends whole instances; a filter is accepted and ignored.
CMPIStatus instSetPropertyFilter(CMPIInstance* inst, const char**, const char**) {
    return inst ? ok() : fail(CMPI_RC_ERR_INVALID_HANDLE);
}
CMPIStatus instSetObjectPath(CMPIInstance* inst, const CMPIObjectPath* op) {
    if (!inst || !op) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    // Copied before the old path is deleted, because op may be that very path as returned by
    // instGetObjectPath.
    ObjectPathObj* copy = copyPath(op, Track::Caller);
    delete I(inst)->path;
    I(inst)->path = copy;
    return ok();
}
CMPIStatus instSetPropertyWithOrigin(const CMPIInstance* inst, const char* name, const CMPIValue* value,
                                     const CMPIType type, const char*) {
    // The origin is dropped, as a property has no place to keep it.
    return instSetProperty(inst, name, value, type);
}

}  // namespace

const CMPIInstanceFT instanceFT = {CMPICurrentVersion,
                                   releaseObject<InstanceObj, CMPIInstance>,
                                   cloneObj<InstanceObj, CMPIInstance>,
                                   instGetProperty,
                                   instGetPropertyAt,
                                   instGetPropertyCount,
                                   instSetProperty,
                                   instGetObjectPath,
                                   instSetPropertyFilter,
                                   instSetObjectPath,
                                   instSetPropertyWithOrigin};

// The path is null only until makeInstance sets it. The copy constructor reads it without a test,
// so code that creates an InstanceObj in another way must set the path first.
InstanceObj::InstanceObj() : path(nullptr) {
    hdl = this;
    ft = &instanceFT;
}

// The path is a new object that shares its body with the source's until one of them changes, while
// the properties are copied one by one.
InstanceObj::InstanceObj(const InstanceObj& other)
    : CMPIInstance(), Arena::Node(), path(new ObjectPathObj(*other.path)), props(other.props) {
    hdl = this;
    ft = &instanceFT;
}

InstanceObj::~InstanceObj() { delete path; }

InstanceObj* makeInstance(const CMPIObjectPath* op, Track track) {
    InstanceObj* inst = new InstanceObj();
    // The path is made with Track::Caller because the instance deletes it. In the arena as well,
    // it would have two owners. A null op gives an empty path, so the instance still has one.
    inst->path = op ? copyPath(op, Track::Caller) : makePath("", "", Track::Caller);
    if (track == Track::Arena) inst->track();
    return inst;
}

// ---- Args ----------------------------------------------------------------------

namespace {

ArgsObj* A(const CMPIArgs* a) { return static_cast<ArgsObj*>(const_cast<CMPIArgs*>(a)); }

CMPIStatus argsAdd(const CMPIArgs* as, const char* name, const CMPIValue* value, const CMPIType type) {
    if (!as) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    // Arguments are kept in a ValueList like properties, so adding a name a second time replaces
    // the first value.
    return A(as)->args.add(name, value, type);
}
CMPIData argsGet(const CMPIArgs* as, const char* name, CMPIStatus* rc) {
    if (!as) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    return A(as)->args.get(name, rc);
}
CMPIData argsGetAt(const CMPIArgs* as, CMPICount index, CMPIString** name, CMPIStatus* rc) {
    if (!as) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    return A(as)->args.getAt(index, name, rc);
}
CMPICount argsCount(const CMPIArgs* as, CMPIStatus* rc) {
    if (!as) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), 0;
    setRc(rc, CMPI_RC_OK);
    return static_cast<CMPICount>(A(as)->args.size());
}

}  // namespace

const CMPIArgsFT argsFT = {CMPICurrentVersion,
                           releaseObject<ArgsObj, CMPIArgs>,
                           cloneObj<ArgsObj, CMPIArgs>,
                           argsAdd,
                           argsGet,
                           argsGetAt,
                           argsCount};

ArgsObj::ArgsObj() {
    hdl = this;
    ft = &argsFT;
}
// The list's copy constructor copies the values, so changing the clone leaves the source's
// arguments alone.
ArgsObj::ArgsObj(const ArgsObj& other) : CMPIArgs(), Arena::Node(), args(other.args) {
    hdl = this;
    ft = &argsFT;
}

ArgsObj* makeArgs(Track track) {
    ArgsObj* a = new ArgsObj();
    if (track == Track::Arena) a->track();
    return a;
}

// ---- Array ----------------------------------------------------------------------

namespace {

ArrayObj* R(const CMPIArray* a) { return static_cast<ArrayObj*>(const_cast<CMPIArray*>(a)); }

CMPICount arrGetSize(const CMPIArray* ar, CMPIStatus* rc) {
    if (!ar) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), 0;
    setRc(rc, CMPI_RC_OK);
    return static_cast<CMPICount>(R(ar)->elements.size());
}
CMPIType arrGetSimpleType(const CMPIArray* ar, CMPIStatus* rc) {
    if (!ar) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), CMPIType(CMPI_null);
    setRc(rc, CMPI_RC_OK);
    // The element type without the array flag, as newArray removes it before the array is made.
    return R(ar)->elementType;
}
CMPIData arrGetElementAt(const CMPIArray* ar, CMPICount index, CMPIStatus* rc) {
    if (!ar) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    if (index >= R(ar)->elements.size()) return setRc(rc, CMPI_RC_ERR_NO_SUCH_PROPERTY), notFound();
    setRc(rc, CMPI_RC_OK);
    // The element is returned by value, but objects it points to remain the array's.
    return R(ar)->elements[index];
}
CMPIStatus arrSetElementAt(CMPIArray* ar, CMPICount index, const CMPIValue* value, CMPIType type) {
    if (!ar) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    ArrayObj* a = R(ar);
    if (index >= a->elements.size()) return fail(CMPI_RC_ERR_NO_SUCH_PROPERTY);
    // An array of strings takes both CMPI_string and CMPI_chars; in other cases the types must be
    // equal. A CMPI_chars value put into an array of CMPI_uint32 is therefore a mismatch, and so
    // is a CMPI_uint32 put into an array of strings.
    const bool text = a->elementType == CMPI_string && (type == CMPI_chars || type == CMPI_string);
    if (type != a->elementType && !text) return fail(CMPI_RC_ERR_TYPE_MISMATCH);
    CMPIData d;
    CMPIrc rc = CMPI_RC_OK;
    if (!storeValue(value, type, d, &rc)) return fail(rc);
    // The old element is freed only after the new value has been stored in d. A refused value
    // leaves the array unchanged, and a value taken from this same element can still be read while
    // it is being copied.
    freeData(a->elements[index]);
    a->elements[index] = d;
    return ok();
}

}  // namespace

const CMPIArrayFT arrayFT = {CMPICurrentVersion,
                             releaseObject<ArrayObj, CMPIArray>,
                             cloneObj<ArrayObj, CMPIArray>,
                             arrGetSize,
                             arrGetSimpleType,
                             arrGetElementAt,
                             arrSetElementAt};

// The size is fixed here, as the CMPI table has no call to grow an array. Elements start as typed
// nulls, so one that was not set reads as null and not as an error.
ArrayObj::ArrayObj(CMPICount size, CMPIType type) : elementType(type), elements(size, nullData(type)) {
    hdl = this;
    ft = &arrayFT;
}

ArrayObj::ArrayObj(const ArrayObj& other) : CMPIArray(), Arena::Node(), elementType(other.elementType) {
    hdl = this;
    ft = &arrayFT;
    elements.reserve(other.elements.size());
    // Elements are copied through copyData, because both arrays free their own in the destructor.
    for (const CMPIData& d : other.elements) elements.push_back(copyData(d));
}

ArrayObj::~ArrayObj() {
    for (CMPIData& d : elements) freeData(d);
}

ArrayObj* makeArray(CMPICount size, CMPIType type, Track track) {
    ArrayObj* a = new ArrayObj(size, type);
    if (track == Track::Arena) a->track();
    return a;
}

// ---- DateTime -----------------------------------------------------------------

namespace {

DateTimeObj* D(const CMPIDateTime* d) { return static_cast<DateTimeObj*>(const_cast<CMPIDateTime*>(d)); }

CMPIUint64 dtGetBinary(const CMPIDateTime* dt, CMPIStatus* rc) {
    if (!dt) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), 0;
    setRc(rc, CMPI_RC_OK);
    return D(dt)->microseconds;
}
CMPIString* dtGetString(const CMPIDateTime* dt, CMPIStatus* rc) {
    if (!dt) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
    setRc(rc, CMPI_RC_OK);
    // The text is kept in the object. It stays right because no function in the table changes the
    // date afterwards.
    return cached(D(dt)->textStr, formatDateTime(D(dt)->microseconds, D(dt)->interval));
}
CMPIBoolean dtIsInterval(const CMPIDateTime* dt, CMPIStatus* rc) {
    if (!dt) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), 0;
    setRc(rc, CMPI_RC_OK);
    return D(dt)->interval ? 1 : 0;
}

}  // namespace

const CMPIDateTimeFT dateTimeFT = {CMPICurrentVersion,
                                   releaseObject<DateTimeObj, CMPIDateTime>,
                                   [](const CMPIDateTime* dt, CMPIStatus* rc) -> CMPIDateTime* {
                                       if (!dt) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
                                       setRc(rc, CMPI_RC_OK);
                                       // Built anew from the number and the interval flag. The
                                       // saved text is left out: it belongs to the source, whose
                                       // destructor drops it.
                                       return makeDateTime(D(dt)->microseconds, D(dt)->interval,
                                                           Track::Caller);
                                   },
                                   dtGetBinary,
                                   dtGetString,
                                   dtIsInterval};

DateTimeObj::DateTimeObj(CMPIUint64 us, bool iv) : microseconds(us), interval(iv) {
    hdl = this;
    ft = &dateTimeFT;
}
// Drops the text made by dtGetString; if none was asked for, the slot is null and drop() ignores
// it.
DateTimeObj::~DateTimeObj() { StringObj::drop(textStr); }

DateTimeObj* makeDateTime(CMPIUint64 us, bool interval, Track track) {
    DateTimeObj* d = new DateTimeObj(us, interval);
    if (track == Track::Arena) d->track();
    return d;
}

// ---- Enumeration ---------------------------------------------------------------

namespace {

EnumerationObj* E(const CMPIEnumeration* e) {
    return static_cast<EnumerationObj*>(const_cast<CMPIEnumeration*>(e));
}

// Moves a position kept in the object itself, so two readers of one enumeration share it and each
// item is given out once. The item remains the enumeration's property.
CMPIData enumGetNext(const CMPIEnumeration* en, CMPIStatus* rc) {
    if (!en) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    EnumerationObj* e = E(en);
    if (e->next >= e->items.size()) {
        // Reading past the end must not look like success, so an OK end code is replaced by
        // NOT_FOUND. If the source ended with an error, that error and its message are returned
        // instead.
        CMPIrc code = e->endCode != CMPI_RC_OK ? e->endCode : CMPI_RC_ERR_NOT_FOUND;
        if (rc) *rc = makeStatus(code, e->endMessage);
        return notFound();
    }
    setRc(rc, CMPI_RC_OK);
    return e->items[e->next++];
}
CMPIBoolean enumHasNext(const CMPIEnumeration* en, CMPIStatus* rc) {
    if (!en) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), 0;
    EnumerationObj* e = E(en);
    if (e->next < e->items.size()) {
        setRc(rc, CMPI_RC_OK);
        return 1;
    }
    // A normal end gives 0 with status OK, unlike enumGetNext. An end code other than OK is
    // reported here too, so a loop that stops on 0 should look at the status to tell a complete
    // list from a broken one.
    if (rc) *rc = makeStatus(e->endCode, e->endCode != CMPI_RC_OK ? e->endMessage : "");
    return 0;
}
CMPIArray* enumToArray(const CMPIEnumeration* en, CMPIStatus* rc) {
    if (!en) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
    EnumerationObj* e = E(en);
    // The first item decides the array's type, and an empty enumeration gives an array of
    // CMPI_instance with size 0. An item of another type leaves a null at its index, so positions
    // still match.
    CMPIType type = e->items.empty() ? CMPIType(CMPI_instance) : e->items.front().type;
    ArrayObj* a = makeArray(static_cast<CMPICount>(e->items.size()), type, Track::Arena);
    // Starts at the first item and not at the reading position, and does not move that position.
    // The array comes out complete even after some enumGetNext calls.
    for (std::size_t i = 0; i < e->items.size(); ++i)
        if (e->items[i].type == type) {
            freeData(a->elements[i]);
            // A copy, because both the array and the enumeration free what they hold.
            a->elements[i] = copyData(e->items[i]);
        }
    setRc(rc, CMPI_RC_OK);
    return a;
}

}  // namespace

const CMPIEnumerationFT enumerationFT = {CMPICurrentVersion,
                                         releaseObject<EnumerationObj, CMPIEnumeration>,
                                         cloneObj<EnumerationObj, CMPIEnumeration>,
                                         enumGetNext,
                                         enumHasNext,
                                         enumToArray};

EnumerationObj::EnumerationObj() {
    hdl = this;
    ft = &enumerationFT;
}

// The reading position is copied as well: a clone made after two of five items goes on with the
// third, and from then on the two move independently.
EnumerationObj::EnumerationObj(const EnumerationObj& other)
    : CMPIEnumeration(),
      Arena::Node(),
      next(other.next),
      endCode(other.endCode),
      endMessage(other.endMessage) {
    hdl = this;
    ft = &enumerationFT;
    items.reserve(other.items.size());
    for (const CMPIData& d : other.items) items.push_back(copyData(d));
}

EnumerationObj::~EnumerationObj() {
    for (CMPIData& d : items) freeData(d);
}

// ---- Context --------------------------------------------------------------------

namespace {

ContextObj* C(const CMPIContext* c) { return static_cast<ContextObj*>(const_cast<CMPIContext*>(c)); }

CMPIData ctxGetEntry(const CMPIContext* ctx, const char* name, CMPIStatus* rc) {
    if (!ctx) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    return C(ctx)->entries.get(name, rc);
}
CMPIData ctxGetEntryAt(const CMPIContext* ctx, CMPICount index, CMPIString** name, CMPIStatus* rc) {
    if (!ctx) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), notFound();
    return C(ctx)->entries.getAt(index, name, rc);
}
CMPICount ctxGetEntryCount(const CMPIContext* ctx, CMPIStatus* rc) {
    if (!ctx) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), 0;
    setRc(rc, CMPI_RC_OK);
    return static_cast<CMPICount>(C(ctx)->entries.size());
}
CMPIStatus ctxAddEntry(const CMPIContext* ctx, const char* name, const CMPIValue* value,
                       const CMPIType type) {
    if (!ctx) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    // Context entries follow the rules of ValueList: the value is copied, and an entry with the
    // same name is replaced.
    return C(ctx)->entries.add(name, value, type);
}

}  // namespace

const CMPIContextFT contextFT = {CMPICurrentVersion,
                                 releaseObject<ContextObj, CMPIContext>,
                                 cloneObj<ContextObj, CMPIContext>,
                                 ctxGetEntry,
                                 ctxGetEntryAt,
                                 ctxGetEntryCount,
                                 ctxAddEntry};

ContextObj::ContextObj() {
    hdl = this;
    ft = &contextFT;
}
// A clone has its own copy of the entries, so it can outlive the request whose context it came
// from.
ContextObj::ContextObj(const ContextObj& other) : CMPIContext(), Arena::Node(), entries(other.entries) {
    hdl = this;
    ft = &contextFT;
}

// ---- Result ----------------------------------------------------------------------

namespace {

ResultObj* Rs(const CMPIResult* r) { return static_cast<ResultObj*>(const_cast<CMPIResult*>(r)); }

// Delivers one value in one of two ways. With a sink, the value is passed on at once and nothing
// is kept; without one, a copy is added to items. In both cases delivered goes up only after
// success, so size() counts what really arrived.
CMPIStatus resReturnData(const CMPIResult* rslt, const CMPIValue* value, const CMPIType type) {
    if (!rslt) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    ResultObj* r = Rs(rslt);
    if (r->sink) {
        CMPIData d{};
        d.type = type;
        d.state = value ? CMPI_goodValue : CMPI_nullValue;
        // The value is not copied for the sink: pointers in it are still the provider's. A sink
        // that wants to keep an object beyond the call must copy it.
        if (value) d.value = *value;
        try {
            r->sink(d);
        } catch (...) {
            return fail(CMPI_RC_ERR_FAILED);
        }
        ++r->delivered;
        return ok();
    }
    CMPIData d;
    CMPIrc rc = CMPI_RC_OK;
    if (!storeValue(value, type, d, &rc)) return fail(rc);
    r->items.push_back(d);
    ++r->delivered;
    return ok();
}
CMPIStatus resReturnInstance(const CMPIResult* rslt, const CMPIInstance* inst) {
    if (!rslt || !inst) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    CMPIValue v;
    // The union needs a non-const pointer. The value then takes the common way through
    // resReturnData, as the path in the next function does.
    v.inst = const_cast<CMPIInstance*>(inst);
    return resReturnData(rslt, &v, CMPI_instance);
}
CMPIStatus resReturnObjectPath(const CMPIResult* rslt, const CMPIObjectPath* ref) {
    if (!rslt || !ref) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    CMPIValue v;
    v.ref = const_cast<CMPIObjectPath*>(ref);
    return resReturnData(rslt, &v, CMPI_ref);
}
CMPIStatus resReturnDone(const CMPIResult* rslt) {
    if (!rslt) return fail(CMPI_RC_ERR_INVALID_HANDLE);
    // Just sets a flag that Result::done() reports: a value returned afterwards is still accepted.
    Rs(rslt)->done = true;
    return ok();
}
CMPIStatus resReturnError(const CMPIResult* rslt, const CMPIError*) {
    return rslt ? fail(CMPI_RC_ERR_NOT_SUPPORTED) : fail(CMPI_RC_ERR_INVALID_HANDLE);
}
// A result belongs to the request that made it: it is neither cloned nor
// released by a provider.
CMPIStatus resRelease(CMPIResult*) { return fail(CMPI_RC_ERR_NOT_SUPPORTED); }
CMPIResult* resClone(const CMPIResult*, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_ERR_NOT_SUPPORTED);
    return nullptr;
}

}  // namespace

const CMPIResultFT resultFT = {CMPICurrentVersion, resRelease,          resClone,      resReturnData,
                               resReturnInstance,  resReturnObjectPath, resReturnDone, resReturnError};

// Made by the Result class, which also deletes it; it is not entered in an arena.
ResultObj::ResultObj() {
    hdl = this;
    ft = &resultFT;
}
ResultObj::~ResultObj() {
    // Frees the copies made by resReturnData. With a sink the list is empty.
    for (CMPIData& d : items) freeData(d);
}

// ---- type test ----------------------------------------------------------------------

CMPIType typeOf(const void* object) {
    if (!object) return CMPI_null;
    // Every encapsulated type starts with {hdl, ft}.
    const void* ft = static_cast<const CMPIString*>(object)->ft;
    if (ft == &stringFT) return CMPI_string;
    if (ft == &objectPathFT) return CMPI_ref;
    if (ft == &instanceFT) return CMPI_instance;
    if (ft == &argsFT) return CMPI_args;
    if (ft == &arrayFT) return CMPI_ARRAY;
    if (ft == &dateTimeFT) return CMPI_dateTime;
    if (ft == &enumerationFT) return CMPI_enumeration;
    // A CMPI object with another implementation's table ends here, as do contexts and results,
    // which have no test above.
    return CMPI_null;
}

}  // namespace detail

// ---- Public factories ---------------------------------------------------------------

using detail::Track;

// The public factories put their objects in the thread's current arena, which deletes them when it
// is cleared. Null text becomes an empty string.
CMPIString* newString(const char* text) { return detail::makeString(text ? text : "", Track::Arena); }
CMPIObjectPath* newObjectPath(const char* ns, const char* className) {
    return detail::makePath(ns, className, Track::Arena);
}
// The path is copied, so the caller's path may be changed or released afterwards. Null gives an
// instance with an empty path.
CMPIInstance* newInstance(const CMPIObjectPath* path) { return detail::makeInstance(path, Track::Arena); }
CMPIArgs* newArgs() { return detail::makeArgs(Track::Arena); }
CMPIArray* newArray(CMPICount size, CMPIType elementType) {
    // Removes the array flag, so callers may pass either form: 13824 (array of strings) and 5632
    // (string) both give 5632.
    return detail::makeArray(size, elementType & ~CMPI_ARRAY, Track::Arena);
}
CMPIDateTime* newDateTime(CMPIUint64 microseconds, bool interval) {
    return detail::makeDateTime(microseconds, interval, Track::Arena);
}
CMPIDateTime* newDateTimeFromChars(const char* text, CMPIStatus* rc) {
    CMPIUint64 us = 0;
    bool interval = false;
    // The null test comes first because parseDateTime takes a std::string, which cannot be made
    // from a null pointer. No object is created for text that does not parse.
    if (!text || !parseDateTime(text, us, interval)) {
        detail::setRc(rc, CMPI_RC_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    detail::setRc(rc, CMPI_RC_OK);
    return newDateTime(us, interval);
}
CMPIContext* newContext() {
    detail::ContextObj* c = new detail::ContextObj();
    c->track();
    return c;
}
// endCode and endMessage are what a reader sees after the last item, so a list that broke off can
// still hand out the items it has and then report the error.
CMPIEnumeration* newEnumeration(const std::vector<CMPIData>& items, CMPIrc endCode,
                                const std::string& endMessage) {
    detail::EnumerationObj* e = new detail::EnumerationObj();
    e->items.reserve(items.size());
    // The items are copied, and the caller keeps and frees its own.
    for (const CMPIData& d : items) e->items.push_back(detail::copyData(d));
    e->endCode = endCode;
    e->endMessage = endMessage;
    e->track();
    return e;
}

// ---- Result -------------------------------------------------------------------------

Result::Result() : _result(new detail::ResultObj()) {}
Result::Result(Sink sink) : _result(new detail::ResultObj()) {
    // With a sink set, values go straight to it and items(), instances() and paths() stay empty;
    // size() still counts them.
    static_cast<detail::ResultObj*>(_result)->sink = std::move(sink);
}
Result::~Result() { delete static_cast<detail::ResultObj*>(_result); }

// Copies the vector but not the objects its entries point to. They stay with the Result and are
// gone after clear() or its destruction, so the caller must neither free them nor keep them
// longer.
std::vector<CMPIData> Result::items() const { return static_cast<detail::ResultObj*>(_result)->items; }

std::vector<const CMPIInstance*> Result::instances() const {
    std::vector<const CMPIInstance*> out;
    // Null values are skipped along with other types, so the pointers returned can be used without
    // a test. They are borrowed from the Result, and paths() works alike.
    for (const CMPIData& d : static_cast<detail::ResultObj*>(_result)->items)
        if (d.type == CMPI_instance && !(d.state & CMPI_nullValue)) out.push_back(d.value.inst);
    return out;
}

std::vector<const CMPIObjectPath*> Result::paths() const {
    std::vector<const CMPIObjectPath*> out;
    for (const CMPIData& d : static_cast<detail::ResultObj*>(_result)->items)
        if (d.type == CMPI_ref && !(d.state & CMPI_nullValue)) out.push_back(d.value.ref);
    return out;
}

// Taken from the counter and not from items, which a sink leaves empty.
std::size_t Result::size() const { return static_cast<detail::ResultObj*>(_result)->delivered; }
bool Result::done() const { return static_cast<detail::ResultObj*>(_result)->done; }

// Makes the Result ready for another request: it frees the stored values and resets the count and
// the done flag. A sink stays in place. Pointers obtained from items(), instances() or paths() are
// invalid afterwards.
void Result::clear() {
    auto* r = static_cast<detail::ResultObj*>(_result);
    for (CMPIData& d : r->items) detail::freeData(d);
    r->items.clear();
    r->delivered = 0;
    r->done = false;
}

}  // namespace cmpi
}  // namespace VRK
