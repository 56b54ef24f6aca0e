/*
 * Presents a CMPI object path (host, namespace, class name and key values) as a C++ value. The
 * methods call through the function table of the C object held in _h: setters fetch it with
 * mutableObject(), readers with need() or get(), and a status other than OK is thrown as a
 * CmpiStatus. Text results are copied into C++ strings, while key values come back as CmpiData
 * together with the handle's keepAlive(). Equality is worked out in detail::samePath, which
 * sameKey calls again when a key is itself a path.
 */
#include "CmpiObjectPath.h"

#include "Internal.h"

namespace CmpiCpp {

using detail::check;
using detail::Handle;
using detail::textOf;

CmpiObjectPath::CmpiObjectPath(const CMPIObjectPath* path) : _h(Handle<CMPIObjectPath>::borrow(path)) {}

// Takes over a path the caller already owns; the constructor from a const pointer borrows instead.
// Passing a path that someone else releases would give it two owners.
CmpiObjectPath CmpiObjectPath::adopt(CMPIObjectPath* path) {
    return CmpiObjectPath(Handle<CMPIObjectPath>::adopt(path));
}

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, NameArg ns, NameArg className) {
    CMPIStatus st = detail::okStatus();
    CMPIObjectPath* op = detail::factories(broker, "object path")
                             ->newObjectPath(broker.toCMPI(), ns.c_str(), className.c_str(), &st);
    // The status is tested before the pointer, so a factory's own error code and message win over
    // the general "returned no path".
    check(st);
    if (!op) throw CmpiStatus(CMPI_RC_ERR_FAILED, "newObjectPath returned no path");
    // detach() clones the new path and releases the original, so the wrapper adopts an object that
    // does not depend on the current call.
    return CmpiObjectPath::adopt(detail::detach(op));
}

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker) { return makeCmpiObjectPath(broker, "", ""); }

void CmpiObjectPath::setHost(const std::string& host) {
    CMPIObjectPath* op = _h.mutableObject("object path");
    check(op->ft->setHostname(op, host.c_str()));
}

void CmpiObjectPath::setNameSpace(NameArg ns) {
    CMPIObjectPath* op = _h.mutableObject("object path");
    check(op->ft->setNameSpace(op, ns.c_str()));
}

void CmpiObjectPath::setClassName(NameArg className) {
    CMPIObjectPath* op = _h.mutableObject("object path");
    check(op->ft->setClassName(op, className.c_str()));
}

// The other key setters end here. The value is passed by address, so whatever it points to must
// stay alive until addKey returns.
void CmpiObjectPath::setKey(NameArg name, const CMPIValue& value, CMPIType type) {
    CMPIObjectPath* op = _h.mutableObject("object path");
    check(op->ft->addKey(op, name.c_str(), &value, type));
}

void CmpiObjectPath::addKey(NameArg name, const std::string& value) {
    // The typed value points into the caller's string rather than copying it; that holds because
    // setKey finishes before this method returns.
    detail::TypedValue t = detail::typed(value);
    setKey(name, t.value, t.type);
}

void CmpiObjectPath::addKey(NameArg name, const char* value) {
    // A null pointer is stored as an empty text key, not as a null key.
    detail::TypedValue t = detail::typed(value ? value : "");
    setKey(name, t.value, t.type);
}

void CmpiObjectPath::addKey(NameArg name, const CmpiObjectPath& value) {
    const CMPIObjectPath* ref = value._h.need("key path");
    CMPIValue v;
    // CMPIValue has only a non-const ref member, hence the cast. The key path itself is not cloned
    // here.
    v.ref = const_cast<CMPIObjectPath*>(ref);
    setKey(name, v, CMPI_ref);
}

std::string CmpiObjectPath::getHost() const {
    const CMPIObjectPath* op = _h.need("object path");
    CMPIStatus st = detail::okStatus();
    CMPIString* s = op->ft->getHostname(op, &st);
    check(st);
    return textOf(s);
}

CmpiName CmpiObjectPath::getNameSpace() const {
    const CMPIObjectPath* op = _h.need("object path");
    CMPIStatus st = detail::okStatus();
    CMPIString* s = op->ft->getNameSpace(op, &st);
    check(st);
    return CmpiName(textOf(s));
}

CmpiName CmpiObjectPath::getClassName() const {
    const CMPIObjectPath* op = _h.need("object path");
    CMPIStatus st = detail::okStatus();
    CMPIString* s = op->ft->getClassName(op, &st);
    check(st);
    return CmpiName(textOf(s));
}

// A wrapper without a C object counts as having no keys, which lets callers loop over the keys
// without testing the handle first.
unsigned int CmpiObjectPath::getKeyCount() const {
    const CMPIObjectPath* op = _h.get();
    if (!op) return 0;
    CMPIStatus st = detail::okStatus();
    CMPICount n = op->ft->getKeyCount(op, &st);
    check(st);
    return n;
}

CmpiData CmpiObjectPath::getKey(NameArg name) const {
    const CMPIObjectPath* op = _h.need("object path");
    CMPIStatus st = detail::okStatus();
    CMPIData d = op->ft->getKey(op, name.c_str(), &st);
    check(st);
    // The data may refer to objects the path keeps, so the handle's keepAlive() travels with it.
    return CmpiData(d, _h.keepAlive());
}

CmpiData CmpiObjectPath::getKeyAt(unsigned int index, CmpiName* name) const {
    const CMPIObjectPath* op = _h.need("object path");
    CMPIStatus st = detail::okStatus();
    CMPIString* keyName = nullptr;
    CMPIData d = op->ft->getKeyAt(op, index, &keyName, &st);
    check(st);
    // Written only after the status check, so a failed lookup leaves the caller's name as it was.
    // Callers who do not want the name pass null.
    if (name) *name = CmpiName(textOf(keyName));
    return CmpiData(d, _h.keepAlive());
}

bool CmpiObjectPath::empty() const {
    // Must come first: getClassName() and getNameSpace() go through need(), which is meant for a
    // handle that holds an object.
    if (!_h) return true;
    return getClassName().empty() && getNameSpace().empty() && getKeyCount() == 0;
}

std::string CmpiObjectPath::str() const {
    const CMPIObjectPath* op = _h.get();
    if (!op) return "";
    CMPIStatus st = detail::okStatus();
    CMPIString* s = op->ft->toString(op, &st);
    check(st);
    return textOf(s);
}

bool CmpiObjectPath::operator==(const CmpiObjectPath& other) const {
    return detail::samePath(_h.get(), other._h.get());
}

bool CmpiObjectPath::classPathIsA(const CmpiBroker& broker, const CmpiName& className) const {
    const CMPIObjectPath* op = _h.need("object path");
    CMPIStatus st = detail::okStatus();
    CMPIBoolean isA =
        detail::factories(broker, "class test")->classPathIsA(broker.toCMPI(), op, className.c_str(), &st);
    check(st);
    return isA != 0;
}

namespace detail {

namespace {

// No status is requested, so a getter that yields no string simply reads as empty text.
std::string textPart(CMPIString* (*get)(const CMPIObjectPath*, CMPIStatus*), const CMPIObjectPath* op) {
    return textOf(get(op, nullptr));
}

bool isUnsigned(CMPIType t) {
    return t == CMPI_uint8 || t == CMPI_uint16 || t == CMPI_uint32 || t == CMPI_uint64;
}
bool isSigned(CMPIType t) {
    return t == CMPI_sint8 || t == CMPI_sint16 || t == CMPI_sint32 || t == CMPI_sint64;
}

// Compares by meaning rather than by exact CMPI type. Two nulls match whatever their types, and a
// null never matches a value.
bool sameKey(const CMPIData& a, const CMPIData& b) {
    const bool an = (a.state & CMPI_nullValue) != 0, bn = (b.state & CMPI_nullValue) != 0;
    if (an || bn) return an && bn;
    const bool aText = a.type == CMPI_string || a.type == CMPI_chars;
    const bool bText = b.type == CMPI_string || b.type == CMPI_chars;
    // CMPI_string and CMPI_chars are two forms of text, so a key set as chars equals the same key
    // read back as a string.
    if (aText || bText) return aText && bText && CmpiData(a).str() == CmpiData(b).str();
    if (a.type == CMPI_ref || b.type == CMPI_ref)
        return a.type == b.type && samePath(a.value.ref, b.value.ref);
    // A uint8 5 and a sint64 5 both read "5" and match, while a sint8 -1 and a uint8 255 read
    // differently and do not.
    if ((isUnsigned(a.type) || isSigned(a.type)) && (isUnsigned(b.type) || isSigned(b.type))) {
        return CmpiData(a).str() == CmpiData(b).str();  // decimal text: any width and sign
    }
    // What remains must agree in type as well as text, so a boolean does not match an integer.
    return a.type == b.type && CmpiData(a).str() == CmpiData(b).str();
}

}  // namespace

bool samePath(const CMPIObjectPath* a, const CMPIObjectPath* b) {
    auto emptyPath = [](const CMPIObjectPath* p) {
        return !p || (textPart(p->ft->getClassName, p).empty() && textPart(p->ft->getNameSpace, p).empty() &&
                      p->ft->getKeyCount(p, nullptr) == 0);
    };
    // A null path equals one with no namespace, class or keys. Past this line both pointers can be
    // dereferenced.
    if (!a || !b) return emptyPath(a) && emptyPath(b);
    if (a == b) return true;
    if (!CmpiName::equal(textPart(a->ft->getNameSpace, a), textPart(b->ft->getNameSpace, b)) ||
        !CmpiName::equal(textPart(a->ft->getClassName, a), textPart(b->ft->getClassName, b)) ||
        !CmpiName::equal(textPart(a->ft->getHostname, a), textPart(b->ft->getHostname, b)))
        return false;
    // The loop walks only a's keys, so the counts must agree first; otherwise {A=1} would match
    // {A=1, B=2}.
    const CMPICount n = a->ft->getKeyCount(a, nullptr);
    if (n != b->ft->getKeyCount(b, nullptr)) return false;
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        CMPIData ka = a->ft->getKeyAt(a, i, &name, nullptr);
        CMPIStatus st = okStatus();
        // b's key is looked up by name, not by index, so {A=1, B=2} equals {B=2, A=1}. A name b
        // lacks shows up as a failing status.
        CMPIData kb = b->ft->getKey(b, textOf(name).c_str(), &st);
        if (st.rc != CMPI_RC_OK || !sameKey(ka, kb)) return false;
    }
    return true;
}

}  // namespace detail

}  // namespace CmpiCpp
