// The host's test plug-in, written against the bare CMPI tables.
//
// root/qzx classes: VRKTest_Element (N instances "e0".."e<N-1>", N from the
// simulated server's "testplugin.count", default 3), its subclass
// VRKTest_SpecialElement ("s0"), VRKTest_Container ("c0"), the association
// VRKTest_Contains (c0 holds every element, roles GroupComponent and
// PartComponent), the association VRKTest_Peers (e<i> to e<i+1>, roles
// Antecedent and Dependent) and VRKTest_Indication.
//
// Methods of VRKTest_Element: Echo(Text) returns 0 and Text as an
// out-argument; CountContainers enumerates VRKTest_Container through the
// broker (back into this plug-in); Send delivers a VRKTest_Indication;
// StartThread runs a thread that attaches, enumerates and delivers;
// Unattached makes the same up-call from a thread that never attached;
// Deadlock holds the plug-in's container mutex across CountContainers'
// up-call (hangs unless the host hands the up-call off);
// Principal returns the context's CMPIPrincipal as out-argument (a get
// records it as "testplugin.getInstance"); Fail fails with code 1.  What
// the host calls is noted in libvrksim's call records ("testplugin.<what>");
// a fault set on "testplugin.cleanup" is what each face's clean-up answers
// (its rc).
#include <cmpift.h>
#include <cmpimacs.h>

#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "SimState.h"

namespace {

// Every object path made here is in this namespace, whatever namespace the request's own path
// names.
const char* kNs = "root/qzx";
// Written by every entry point, read by every request thread.
std::atomic<const CMPIBroker*> g_broker{nullptr};
// Null until face() has stored a broker, so nothing that makes CMPI objects may run before a face
// has been created.
const CMPIBroker* mb() { return g_broker.load(); }
// Guards g_numbers only, and is held just for a lookup or a store, never across a call to the
// broker.
std::mutex g_mutex;
// Keyed by element name, such as "e1". An element without an entry shows its index as Number.
std::map<std::string, unsigned> g_numbers;  // Number values changed by modifyInstance
// Taken by every enumeration of VRKTest_Container, and held by the method
// Deadlock across an up-call that enumerates that class: the fault the
// host's hand-off mode turns into a failure instead of a hang.
std::mutex g_containerMutex;

// CMPI class, property and role names compare without regard to case. The casts matter because
// tolower is undefined for negative char values.
bool same(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A null string and a string without characters both read as "".
std::string text(const CMPIString* s) {
    if (!s) return "";
    const char* p = s->ft->getCharPtr(s, nullptr);
    return p ? p : "";
}

std::string className(const CMPIObjectPath* op) { return text(op->ft->getClassName(op, nullptr)); }

// Answers "" for a missing key, a null value and a value that is not text alike. No test object
// has an empty name, so "" never matches one. The null flag is tested as a bit because state can
// carry other flags beside it.
std::string keyText(const CMPIObjectPath* op, const char* key) {
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData d = op->ft->getKey(op, key, &st);
    if (st.rc != CMPI_RC_OK || (d.state & CMPI_nullValue)) return "";
    if (d.type == CMPI_string) return text(d.value.string);
    if (d.type == CMPI_chars) return d.value.chars ? d.value.chars : "";
    return "";
}

CMPIStatus ok() { return CMPIStatus{CMPI_RC_OK, nullptr}; }

// The message is a CMPI string made by the broker, so this needs a stored broker and belongs on a
// thread that may call it.
CMPIStatus fail(CMPIrc rc, const char* msg) {
    return CMPIStatus{rc, mb()->eft->newString(mb(), msg, nullptr)};
}

// Read from the simulated server at every call, so a changed setting shows in the next request. A
// value that is absent or not an unsigned number counts as 3.
unsigned count() {
    auto v = vrksim::get("testplugin.count");
    return v && v->is_number_unsigned() ? v->get<unsigned>() : 3u;
}

void addString(CMPIObjectPath* op, const char* key, const std::string& value) {
    CMPIValue v;
    // CMPIValue has no const character pointer; the cast only fits the value to that type.
    v.chars = const_cast<char*>(value.c_str());
    op->ft->addKey(op, key, &v, CMPI_chars);
}

void setString(CMPIInstance* inst, const char* name, const std::string& value) {
    CMPIValue v;
    v.chars = const_cast<char*>(value.c_str());
    inst->ft->setProperty(inst, name, &v, CMPI_chars);
}

// Gives the path of a plain object with its two string keys. matches() compares the class of a
// path and its Name, but not CreationClassName.
CMPIObjectPath* path(const std::string& cls, const std::string& name) {
    CMPIObjectPath* op = mb()->eft->newObjectPath(mb(), kNs, cls.c_str(), nullptr);
    addString(op, "CreationClassName", cls);
    addString(op, "Name", name);
    return op;
}

// ---- the objects ----------------------------------------------------------------

struct Object {
    // Always spelled as objectsOf writes it, whatever case the request used, so later code may
    // compare it with ==.
    std::string cls;
    std::string name;
    // Ends of an association.
    std::string role1, end1cls, end1;
    // Both ends are empty for a plain object; an empty role1 is what marks it as one.
    std::string role2, end2cls, end2;
};

Object plainObject(const char* cls, const std::string& name) {
    Object o;
    o.cls = cls;
    o.name = name;
    return o;
}

// Builds the objects of exactly this class; a request for VRKTest_Element does not bring the
// subclass's s0, and an unknown class gives an empty list. With a count of 3 the elements are e0,
// e1 and e2, and the peers are e0/e1 and e1/e2. The peers loop tests i + 1 < n because n - 1 would
// wrap to a huge number for a count of 0.
std::vector<Object> objectsOf(const std::string& cls) {
    std::vector<Object> out;
    unsigned n = count();
    if (same(cls, "VRKTest_Element"))
        for (unsigned i = 0; i < n; ++i)
            out.push_back(plainObject("VRKTest_Element", "e" + std::to_string(i)));
    else if (same(cls, "VRKTest_SpecialElement"))
        out.push_back(plainObject("VRKTest_SpecialElement", "s0"));
    else if (same(cls, "VRKTest_Container"))
        out.push_back(plainObject("VRKTest_Container", "c0"));
    else if (same(cls, "VRKTest_Contains"))
        for (unsigned i = 0; i < n; ++i)
            out.push_back({"VRKTest_Contains", "c0/e" + std::to_string(i), "GroupComponent",
                           "VRKTest_Container", "c0", "PartComponent", "VRKTest_Element",
                           "e" + std::to_string(i)});
    else if (same(cls, "VRKTest_Peers"))
        for (unsigned i = 0; i + 1 < n; ++i)
            out.push_back({"VRKTest_Peers", "e" + std::to_string(i) + "/e" + std::to_string(i + 1),
                           "Antecedent", "VRKTest_Element", "e" + std::to_string(i), "Dependent",
                           "VRKTest_Element", "e" + std::to_string(i + 1)});
    return out;
}

bool isAssociation(const Object& o) { return !o.role1.empty(); }

// Every object this plug-in makes for one result is given back as soon as
// it has been copied into what holds it, or delivered: an enumeration of
// many objects then holds one at a time, whatever the object manager
// frees at the end of the call.
template <class T>
void give(T* object) {
    // Null is accepted, so a broker call that made nothing needs no check before this.
    if (object) object->ft->release(object);
}

// Stores a reference (the setter copies it) and gives the path back.
template <class Set>
void setRef(Set&& set, CMPIObjectPath* ref) {
    CMPIValue v;
    v.ref = ref;
    set(&v);
    give(ref);
}

// An association is identified by its two references, not by its name: c0/e1 has GroupComponent
// pointing to c0 and PartComponent pointing to e1. The caller owns the path and has to release or
// hand on what it gets.
CMPIObjectPath* pathOf(const Object& o) {
    if (!isAssociation(o)) return path(o.cls, o.name);
    CMPIObjectPath* op = mb()->eft->newObjectPath(mb(), kNs, o.cls.c_str(), nullptr);
    setRef([&](CMPIValue* v) { op->ft->addKey(op, o.role1.c_str(), v, CMPI_ref); }, path(o.end1cls, o.end1));
    setRef([&](CMPIValue* v) { op->ft->addKey(op, o.role2.c_str(), v, CMPI_ref); }, path(o.end2cls, o.end2));
    return op;
}

// Builds the whole instance from the Object and, for an element, the Number stored by
// modifyInstance. Associations carry just their two references and return early. The caller owns
// the result.
CMPIInstance* instanceOf(const Object& o) {
    CMPIObjectPath* op = pathOf(o);
    CMPIInstance* inst = mb()->eft->newInstance(mb(), op, nullptr);
    give(op);
    if (isAssociation(o)) {
        setRef([&](CMPIValue* v) { inst->ft->setProperty(inst, o.role1.c_str(), v, CMPI_ref); },
               path(o.end1cls, o.end1));
        setRef([&](CMPIValue* v) { inst->ft->setProperty(inst, o.role2.c_str(), v, CMPI_ref); },
               path(o.end2cls, o.end2));
        return inst;
    }
    setString(inst, "CreationClassName", o.cls);
    setString(inst, "Name", o.name);
    if (o.cls == "VRKTest_Element") {
        // Element names are "e" and a number made by objectsOf, so "e2" gives 2. The class test
        // above matters: stoul throws on text without digits.
        unsigned i = static_cast<unsigned>(std::stoul(o.name.substr(1)));
        CMPIValue v;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            auto it = g_numbers.find(o.name);
            // A number set through modifyInstance wins over the index; the other properties keep
            // following the index.
            v.uint32 = it == g_numbers.end() ? i : it->second;
        }
        inst->ft->setProperty(inst, "Number", &v, CMPI_uint32);
        // e0 and e2 are true, e1 is false.
        v.boolean = (i % 2) == 0;
        inst->ft->setProperty(inst, "Flag", &v, CMPI_boolean);
        // Element 1 stays null: arrays keep elements that were never set.
        CMPIArray* ar = mb()->eft->newArray(mb(), 3, CMPI_uint16, nullptr);
        // Elements 0 and 2 are set, so e2 shows Values as 2, null, 7.
        CMPIValue e;
        e.uint16 = static_cast<CMPIUint16>(i);
        ar->ft->setElementAt(ar, 0, &e, CMPI_uint16);
        e.uint16 = 7;
        ar->ft->setElementAt(ar, 2, &e, CMPI_uint16);
        v.array = ar;
        inst->ft->setProperty(inst, "Values", &v, CMPI_uint16A);
        give(ar);
        // The binary time is in microseconds since 1970 and the 0 says it is a point in time, not
        // an interval: e2 started two seconds after the epoch. The ull factor makes the product 64
        // bits wide, so a large index does not overflow.
        v.dateTime = mb()->eft->newDateTimeFromBinary(mb(), 1000000ull * i, 0, nullptr);
        inst->ft->setProperty(inst, "Started", &v, CMPI_dateTime);
        give(v.dateTime);
    }
    return inst;
}

// Tells whether a request's path names this object. The class must be the same one, not a
// subclass, and compares without case; names compare exactly. An association matches when the Name
// keys of both its references do.
bool matches(const Object& o, const CMPIObjectPath* op) {
    if (!same(className(op), o.cls)) return false;
    if (isAssociation(o)) {
        CMPIStatus st{CMPI_RC_OK, nullptr};
        CMPIData a = op->ft->getKey(op, o.role1.c_str(), &st);
        // The value is a union, so the type has to be checked before ref is followed as a pointer.
        if (st.rc != CMPI_RC_OK || a.type != CMPI_ref) return false;
        CMPIData b = op->ft->getKey(op, o.role2.c_str(), &st);
        if (st.rc != CMPI_RC_OK || b.type != CMPI_ref) return false;
        return keyText(a.value.ref, "Name") == o.end1 && keyText(b.value.ref, "Name") == o.end2;
    }
    return keyText(op, "Name") == o.name;
}

// Notes a face's clean-up; its answer.
CMPIStatus cleanedUp(const char* face, CMPIBoolean terminating) {
    // Recorded before the fault is looked up, so a clean-up that is made to fail is noted too.
    vrksim::record("testplugin.cleanup", std::string(face) + (terminating ? " terminating" : " idle"));
    // Without a fault the answer is OK. With one, its rc is passed on as it stands, without a
    // message.
    if (auto f = vrksim::checkFault("testplugin.cleanup"))
        return CMPIStatus{static_cast<CMPIrc>(f->rc), nullptr};
    return ok();
}

// ---- instance face ----------------------------------------------------------------

CMPIStatus cleanupI(CMPIInstanceMI*, const CMPIContext*, CMPIBoolean terminating) {
    return cleanedUp("instance", terminating);
}

CMPIStatus enumNames(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* rslt, const CMPIObjectPath* op) {
    // The class in the path alone selects the objects; any keys in it are ignored.
    for (const Object& o : objectsOf(className(op))) {
        CMPIObjectPath* p = pathOf(o);
        rslt->ft->returnObjectPath(rslt, p);
        give(p);
    }
    rslt->ft->returnDone(rslt);
    return ok();
}

CMPIStatus enumInstances(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* rslt,
                         const CMPIObjectPath* op, const char**) {
    // Created unlocked and locked for VRKTest_Container only, so other classes can be enumerated
    // while Deadlock holds the mutex. Once taken, it is kept until the method returns.
    std::unique_lock<std::mutex> containers(g_containerMutex, std::defer_lock);
    if (same(className(op), "VRKTest_Container")) containers.lock();
    for (const Object& o : objectsOf(className(op))) {
        CMPIInstance* inst = instanceOf(o);
        rslt->ft->returnInstance(rslt, inst);
        give(inst);
    }
    rslt->ft->returnDone(rslt);
    return ok();
}

CMPIStatus getInstance(CMPIInstanceMI*, const CMPIContext* ctx, const CMPIResult* rslt,
                       const CMPIObjectPath* op, const char**) {
    // The principal may arrive as a CMPI string or as plain characters; anything else is recorded
    // as "". It is recorded before the lookup, so a get that finds nothing leaves a record as
    // well.
    CMPIData who = ctx->ft->getEntry(ctx, CMPIPrincipal, nullptr);
    const char* chars = who.type == CMPI_chars && who.value.chars ? who.value.chars : "";
    vrksim::record("testplugin.getInstance", who.type == CMPI_string ? text(who.value.string) : chars);
    // The objects of the class are built and compared one by one; at most one can match, as names
    // are unique within a class.
    for (const Object& o : objectsOf(className(op)))
        if (matches(o, op)) {
            rslt->ft->returnInstance(rslt, instanceOf(o));
            rslt->ft->returnDone(rslt);
            return ok();
        }
    return fail(CMPI_RC_ERR_NOT_FOUND, "no such test object");
}

CMPIStatus createInstance(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*,
                          const CMPIInstance*) {
    return fail(CMPI_RC_ERR_NOT_SUPPORTED, "test objects cannot be created");
}

// Number is the one property that can change, and only on a VRKTest_Element. Setting it to 42 on
// e1 stores 42 under "e1", and the next instanceOf for e1 shows 42 instead of 1.
CMPIStatus modifyInstance(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath* op,
                          const CMPIInstance* inst, const char** props) {
    bool found = false;
    for (const Object& o : objectsOf(className(op)))
        if (o.cls == "VRKTest_Element" && matches(o, op)) found = true;
    if (!found) return fail(CMPI_RC_ERR_NOT_FOUND, "no such test element");
    // props is a null-terminated list of the properties to change. A null list means all of them;
    // a list without Number succeeds and changes nothing.
    if (props) {
        bool listed = false;
        for (const char** p = props; *p; ++p)
            if (same(*p, "Number")) listed = true;
        if (!listed) return ok();
    }
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData d = inst->ft->getProperty(inst, "Number", &st);
    if (st.rc != CMPI_RC_OK) return fail(CMPI_RC_ERR_NO_SUCH_PROPERTY, "Number is missing");
    // The type must be uint32 exactly, since the value is read from that member of the union
    // below.
    if (d.type != CMPI_uint32) return fail(CMPI_RC_ERR_INVALID_PARAMETER, "Number must be uint32");
    std::lock_guard<std::mutex> lock(g_mutex);
    // matches() has found this key equal to an element's name, so it is the same text instanceOf
    // looks up.
    g_numbers[keyText(op, "Name")] = d.value.uint32;
    return ok();
}

CMPIStatus deleteInstance(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*) {
    return fail(CMPI_RC_ERR_NOT_SUPPORTED, "test objects cannot be deleted");
}

CMPIStatus execQuery(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*,
                     const char*, const char*) {
    return fail(CMPI_RC_ERR_NOT_SUPPORTED, "no queries");
}

// The entries are positional and must stay in the order in which CMPIInstanceMIFT declares its
// members.
CMPIInstanceMIFT instanceFT = {100,           100,         "VRKTest",      cleanupI,       enumNames,
                               enumInstances, getInstance, createInstance, modifyInstance, deleteInstance,
                               execQuery};
CMPIInstanceMI instanceMI = {nullptr, &instanceFT};

// ---- association face ----------------------------------------------------------

bool classIs(const std::string& cls, const char* filter) {
    // No filter, null or empty, lets every class through. Otherwise the broker decides, so a
    // filter that names a superclass matches too.
    if (!filter || !*filter) return true;
    CMPIObjectPath* op = mb()->eft->newObjectPath(mb(), kNs, cls.c_str(), nullptr);
    return mb()->eft->classPathIsA(mb(), op, filter, nullptr) != 0;
}

// Calls fn(association, far-end class, far-end name) for every association
// of ours that has `source` at the end named by `role`.
template <class Fn>
void walk(const CMPIObjectPath* source, const char* assocClass, const char* role, const char* resultRole,
          Fn&& fn) {
    // The source is known by its class and Name key only. It need not exist: a path that fits no
    // end simply leads to no calls of fn.
    std::string srcCls = className(source), srcName = keyText(source, "Name");
    for (const char* cls : {"VRKTest_Contains", "VRKTest_Peers"}) {
        if (!classIs(cls, assocClass)) continue;
        for (const Object& o : objectsOf(cls)) {
            // Each association is tried from both ends, as an element can be at either. With a
            // count of 3, e1 reaches c0 through Contains, e2 as Antecedent of e1/e2 and e0 as
            // Dependent of e0/e1. With role "Antecedent" only e2 is left.
            for (int side = 0; side < 2; ++side) {
                const std::string& nearRole = side ? o.role2 : o.role1;
                const std::string& nearCls = side ? o.end2cls : o.end1cls;
                const std::string& near = side ? o.end2 : o.end1;
                const std::string& farRole = side ? o.role1 : o.role2;
                // The near end's class must be the same one, so s0 has no associations although
                // its class derives from VRKTest_Element.
                if (!same(nearCls, srcCls) || near != srcName) continue;
                if (role && *role && !same(role, nearRole)) continue;
                // Null and empty both mean that the caller sets no condition on the role.
                if (resultRole && *resultRole && !same(resultRole, farRole)) continue;
                fn(o, side ? o.end1cls : o.end2cls, side ? o.end1 : o.end2);
            }
        }
    }
}

CMPIStatus cleanupA(CMPIAssociationMI*, const CMPIContext*, CMPIBoolean terminating) {
    return cleanedUp("association", terminating);
}

CMPIStatus associators(CMPIAssociationMI*, const CMPIContext* ctx, const CMPIResult* rslt,
                       const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                       const char* role, const char* resultRole, const char**) {
    CMPIStatus status = ok();
    walk(op, assocClass, role, resultRole,
         [&](const Object&, const std::string& cls, const std::string& name) {
             // walk() cannot be stopped early, so after a failed fetch the remaining ends are
             // passed over here and the first failure stays in status. Ends returned before it
             // have already been handed to the result.
             if (!classIs(cls, resultClass) || status.rc != CMPI_RC_OK) return;
             // The far end is fetched through the broker, as a collection does.
             CMPIInstance* far = mb()->bft->getInstance(mb(), ctx, path(cls, name), nullptr, &status);
             if (far) rslt->ft->returnInstance(rslt, far);
         });
    rslt->ft->returnDone(rslt);
    return status;
}

CMPIStatus associatorNames(CMPIAssociationMI*, const CMPIContext*, const CMPIResult* rslt,
                           const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                           const char* role, const char* resultRole) {
    // The paths are built here without an up-call to fetch the far end, so unlike associators this
    // has no fetch that could fail.
    walk(op, assocClass, role, resultRole,
         [&](const Object&, const std::string& cls, const std::string& name) {
             if (classIs(cls, resultClass)) rslt->ft->returnObjectPath(rslt, path(cls, name));
         });
    rslt->ft->returnDone(rslt);
    return ok();
}

CMPIStatus references(CMPIAssociationMI*, const CMPIContext*, const CMPIResult* rslt,
                      const CMPIObjectPath* op, const char* resultClass, const char* role, const char**) {
    // For references the result class is the association's own class, so it goes in as walk's
    // assocClass. There is no condition on the far end's role.
    walk(op, resultClass, role, nullptr, [&](const Object& o, const std::string&, const std::string&) {
        rslt->ft->returnInstance(rslt, instanceOf(o));
    });
    rslt->ft->returnDone(rslt);
    return ok();
}

CMPIStatus referenceNames(CMPIAssociationMI*, const CMPIContext*, const CMPIResult* rslt,
                          const CMPIObjectPath* op, const char* resultClass, const char* role) {
    // Selects the same associations as references, and gives their paths instead of instances.
    walk(op, resultClass, role, nullptr, [&](const Object& o, const std::string&, const std::string&) {
        rslt->ft->returnObjectPath(rslt, pathOf(o));
    });
    rslt->ft->returnDone(rslt);
    return ok();
}

// Positional like instanceFT: associators, associatorNames, references and referenceNames have to
// keep this order, since similar signatures do not all guard against a swap.
CMPIAssociationMIFT associationFT = {
    100, 100, "VRKTest", cleanupA, associators, associatorNames, references, referenceNames};
CMPIAssociationMI associationMI = {nullptr, &associationFT};

// ---- method face -------------------------------------------------------------------

CMPIStatus deliverTestIndication(const CMPIContext* ctx, const std::string& id) {
    CMPIObjectPath* op = mb()->eft->newObjectPath(mb(), kNs, "VRKTest_Indication", nullptr);
    CMPIInstance* ind = mb()->eft->newInstance(mb(), op, nullptr);
    setString(ind, "IndicationIdentifier", id);
    // Two elements, of which only the first is set; the second stays null, so delivery also meets
    // an array with a gap.
    CMPIArray* oids = mb()->eft->newArray(mb(), 2, CMPI_string, nullptr);
    CMPIValue v;
    v.string = mb()->eft->newString(mb(), "1.3.6.1", nullptr);
    oids->ft->setElementAt(oids, 0, &v, CMPI_string);
    v.array = oids;
    ind->ft->setProperty(ind, "IndicationOIDs", &v, CMPI_stringA);
    return mb()->bft->deliverIndication(mb(), ctx, kNs, ind);
}

// Goes out through the broker and comes back into enumInstances of this plug-in, which takes
// g_containerMutex on the way. A failed enumeration also gives 0, so callers have to look at st
// and not at the number.
unsigned countContainers(const CMPIContext* ctx, CMPIStatus* st) {
    CMPIObjectPath* op = mb()->eft->newObjectPath(mb(), kNs, "VRKTest_Container", nullptr);
    CMPIEnumeration* en = mb()->bft->enumerateInstances(mb(), ctx, op, nullptr, st);
    op->ft->release(op);
    if (!en) return 0;
    unsigned n = 0;
    while (en->ft->hasNext(en, nullptr)) {
        // The element itself is dropped; the call is needed to move the enumeration on, or the
        // loop would not end.
        en->ft->getNext(en, nullptr);
        ++n;
    }
    // Released here, as a thread without an arena must.
    en->ft->release(en);
    return n;
}

// A thread of the plug-in's own, as the executive runs one: prepare a
// context on the request, attach from the thread, make up-calls there.
CMPIStatus runThread(const CMPIContext* ctx, unsigned* found) {
    // Prepared on the request's thread, before the new thread starts; the new thread then attaches
    // with this context and not with ctx.
    CMPIContext* threadCtx = mb()->bft->prepareAttachThread(mb(), ctx);
    if (!threadCtx) return fail(CMPI_RC_ERR_FAILED, "prepareAttachThread gave no context");
    CMPIValue flag;
    flag.boolean = 1;
    // Goes into the prepared context, so the request's own context stays as it was.
    threadCtx->ft->addEntry(threadCtx, "vrktest", &flag, CMPI_boolean);
    CMPIStatus result = ok();
    std::thread t([&] {
        CMPIStatus st = mb()->bft->attachThread(mb(), threadCtx);
        if (st.rc != CMPI_RC_OK) {
            // Only the code is kept here, as this thread is not attached and should not ask the
            // broker for a message string. The text is made after the join, on the request's
            // thread.
            result = CMPIStatus{st.rc, nullptr};
            vrksim::record("testplugin.thread", "attach failed");
            return;
        }
        *found = countContainers(threadCtx, &st);
        deliverTestIndication(threadCtx, "from-thread");
        vrksim::record("testplugin.thread", "found " + std::to_string(*found));
        // Detaching comes last, after the thread's final up-call, because the attachment is what
        // allows those calls.
        mb()->bft->detachThread(mb(), threadCtx);
    });
    // The thread uses result, found and threadCtx by reference, so the join must come before this
    // function returns. It also makes reading result below free of a race without a lock.
    t.join();
    if (result.rc != CMPI_RC_OK) return fail(result.rc, "attachThread failed");
    return ok();
}

CMPIStatus cleanupM(CMPIMethodMI*, const CMPIContext*, CMPIBoolean terminating) {
    return cleanedUp("method", terminating);
}

// Chooses the method by name, without regard to case, and ignores the object path, so the target
// need not exist. A branch that fails returns at once; the others leave their return value in rv
// and share the ending, which returns it as uint32.
CMPIStatus invokeMethod(CMPIMethodMI*, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath*,
                        const char* method, const CMPIArgs* in, CMPIArgs* out) {
    std::string m = method;
    CMPIValue rv;
    rv.uint32 = 0;
    if (same(m, "Echo")) {
        CMPIStatus st{CMPI_RC_OK, nullptr};
        CMPIData d = in->ft->getArg(in, "Text", &st);
        if (st.rc != CMPI_RC_OK) return fail(CMPI_RC_ERR_INVALID_PARAMETER, "Echo needs Text");
        // The argument goes back with the type it came with, so Echo is not limited to strings.
        out->ft->addArg(out, "Text", &d.value, d.type);
    } else if (same(m, "CountContainers")) {
        CMPIStatus st{CMPI_RC_OK, nullptr};
        rv.uint32 = countContainers(ctx, &st);
        if (st.rc != CMPI_RC_OK) return st;
    } else if (same(m, "Send")) {
        CMPIStatus st = deliverTestIndication(ctx, "sent");
        // A failed delivery is not a failed method: its code becomes the return value, 0 meaning
        // delivered.
        rv.uint32 = static_cast<CMPIUint32>(st.rc);
    } else if (same(m, "StartThread")) {
        unsigned found = 0;
        CMPIStatus st = runThread(ctx, &found);
        if (st.rc != CMPI_RC_OK) return st;
        rv.uint32 = found;
    } else if (same(m, "Principal")) {
        CMPIStatus st{CMPI_RC_OK, nullptr};
        CMPIData d = ctx->ft->getEntry(ctx, CMPIPrincipal, &st);
        if (st.rc != CMPI_RC_OK) return st;
        // Passed on in whatever type the context holds; getInstance, by contrast, turns the same
        // entry into text.
        out->ft->addArg(out, "Principal", &d.value, d.type);
    } else if (same(m, "Unattached")) {
        // An up-call from a thread of the plug-in's own that never attached.
        CMPIStatus st{CMPI_RC_OK, nullptr};
        // rv and st are written by the other thread and read here after the join, so they need no
        // lock.
        std::thread t([&] { rv.uint32 = countContainers(ctx, &st); });
        t.join();
        if (st.rc != CMPI_RC_OK) return st;
    } else if (same(m, "Deadlock")) {
        // The lock lasts until this branch is left, while the up-call needs the same mutex in
        // enumInstances. std::mutex is not recursive, so the enumeration cannot get it on this
        // thread or on another one as long as this method waits for it.
        std::lock_guard<std::mutex> lock(g_containerMutex);
        CMPIStatus st{CMPI_RC_OK, nullptr};
        rv.uint32 = countContainers(ctx, &st);
        if (st.rc != CMPI_RC_OK) return st;
    } else if (same(m, "Fail")) {
        return fail(CMPI_RC_ERR_FAILED, "the test method failed");
    } else {
        return fail(CMPI_RC_ERR_METHOD_NOT_FOUND, "no such test method");
    }
    rslt->ft->returnData(rslt, &rv, CMPI_uint32);
    rslt->ft->returnDone(rslt);
    return ok();
}

// The single invokeMethod serves all methods; a new one needs a branch there, not an entry here.
CMPIMethodMIFT methodFT = {100, 100, "VRKTest", cleanupM, invokeMethod};
CMPIMethodMI methodMI = {nullptr, &methodFT};

// ---- indication face ---------------------------------------------------------------

CMPIStatus cleanupN(CMPIIndicationMI*, const CMPIContext*, CMPIBoolean terminating) {
    return cleanedUp("indication", terminating);
}

CMPIStatus authorizeFilter(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*, const char* cls,
                           const CMPIObjectPath*, const char*) {
    // Every filter is accepted; the record lets a test see that the host asked, and for which
    // class.
    vrksim::record("testplugin.indication", std::string("authorizeFilter ") + cls);
    return ok();
}

CMPIStatus mustPoll(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*, const char* cls,
                    const CMPIObjectPath*) {
    vrksim::record("testplugin.indication", std::string("mustPoll ") + cls);
    // The refusal tells the host that this provider is not to be polled for indications.
    return fail(CMPI_RC_ERR_NOT_SUPPORTED, "no polling");
}

CMPIStatus activateFilter(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*, const char* cls,
                          const CMPIObjectPath*, CMPIBoolean first) {
    // The suffix shows what the host passed as first: "activateFilter X first" for a set flag,
    // "activateFilter X" otherwise. Nothing is kept about the filter.
    vrksim::record("testplugin.indication", std::string("activateFilter ") + cls + (first ? " first" : ""));
    return ok();
}

CMPIStatus deActivateFilter(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*, const char* cls,
                            const CMPIObjectPath*, CMPIBoolean last) {
    // Mirrors activateFilter, with " last" for the flag that ends the series.
    vrksim::record("testplugin.indication", std::string("deActivateFilter ") + cls + (last ? " last" : ""));
    return ok();
}

CMPIStatus enableIndications(CMPIIndicationMI*, const CMPIContext*) {
    // Only recorded: Send and StartThread deliver their indications whether or not this was
    // called.
    vrksim::record("testplugin.indication", "enableIndications");
    return ok();
}

CMPIStatus disableIndications(CMPIIndicationMI*, const CMPIContext*) {
    vrksim::record("testplugin.indication", "disableIndications");
    return ok();
}

// Positional, like the other tables; the filter functions come before the pair that turns
// indications on and off.
CMPIIndicationMIFT indicationFT = {100,
                                   100,
                                   "VRKTest",
                                   cleanupN,
                                   authorizeFilter,
                                   mustPoll,
                                   activateFilter,
                                   deActivateFilter,
                                   enableIndications,
                                   disableIndications};
CMPIIndicationMI indicationMI = {nullptr, &indicationFT};

// Shared by the four entry points below. A name other than VRKTest, compared without case, gives
// null and leaves the stored broker alone. For the right name the broker is stored before the face
// is handed out, so each function of the face finds mb() set.
template <class MI>
MI* face(const CMPIBroker* broker, const char* name, MI* mi) {
    if (!name || !same(name, "VRKTest")) return nullptr;
    g_broker.store(broker);
    return mi;
}

}  // namespace

extern "C" {

// The host looks these functions up by name in the loaded library, so they need C linkage and
// exactly these names. The face returned is a static object: it is the same at every call and must
// not be freed.
CMPI_EXPORT CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* b, const CMPIContext*,
                                                       const char* name, CMPIStatus*) {
    return face(b, name, &instanceMI);
}

CMPI_EXPORT CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* b, const CMPIContext*,
                                                             const char* name, CMPIStatus*) {
    return face(b, name, &associationMI);
}

CMPI_EXPORT CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* b, const CMPIContext*, const char* name,
                                                   CMPIStatus*) {
    return face(b, name, &methodMI);
}

CMPI_EXPORT CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker* b, const CMPIContext*,
                                                           const char* name, CMPIStatus*) {
    return face(b, name, &indicationMI);
}

}  // extern "C"
