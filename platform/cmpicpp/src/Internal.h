// Helpers shared by the wrapper's classes.
#pragma once

#include <cmpift.h>

#include <string>

#include "CmpiArray.h"
#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiDateTime.h"
#include "CmpiHandle.h"
#include "CmpiInstance.h"
#include "CmpiObjectPath.h"
#include "CmpiStatus.h"

namespace CmpiCpp {
namespace detail {

inline CMPIStatus okStatus() { return CMPIStatus{CMPI_RC_OK, nullptr}; }

// Text of a string the object manager keeps (not released here).
inline std::string textOf(const CMPIString* s) {
    if (!s || !s->ft || !s->ft->getCharPtr) return "";
    const char* p = s->ft->getCharPtr(s, nullptr);
    return p ? p : "";
}

// An object made by a factory may belong to the caller's call (its arena
// on the object manager's side).  The wrapper keeps an owned clone, so a
// value may outlive that call, and hands the original back at once.
template <class T>
T* detach(T* made) {
    if (!made) throw CmpiStatus(CMPI_RC_ERR_FAILED, "the object manager made no object");
    CMPIStatus st = {CMPI_RC_OK, nullptr};
    T* own = made->ft->clone(made, &st);
    made->ft->release(made);
    check(st);
    if (!own) throw CmpiStatus(CMPI_RC_ERR_FAILED, "clone failed");
    return own;
}

// An owned clone of an object someone else keeps.
template <class T>
T* cloneOwned(const T* object) {
    if (!object) return nullptr;
    CMPIStatus st = {CMPI_RC_OK, nullptr};
    T* own = object->ft->clone(object, &st);
    check(st);
    if (!own) throw CmpiStatus(CMPI_RC_ERR_FAILED, "clone failed");
    return own;
}

// The broker's factory table, or a thrown CmpiStatus.
const CMPIBrokerEncFT* factories(const CmpiBroker& broker, const char* what);

// A value ready for a C set call (setProperty, addKey, addArg,
// setElementAt, returnData).  Text values are passed as CMPI_chars and
// point into the caller's string, which must outlive the call.
struct TypedValue {
    CMPIValue value;
    CMPIType type;
    bool null;
    const CMPIValue* ptr() const { return null ? nullptr : &value; }
};

inline CMPIData asData(const TypedValue& t) {
    CMPIData d;
    d.type = t.type;
    d.state = t.null ? CMPI_nullValue : CMPI_goodValue;
    d.value = t.value;
    return d;
}

TypedValue typed(const std::string& v);
TypedValue typed(const char* v);
TypedValue typed(bool v);
TypedValue typed(unsigned char v);
TypedValue typed(unsigned short v);
TypedValue typed(unsigned int v);
TypedValue typed(int v);
TypedValue typed(unsigned long long v);
TypedValue typed(float v);
TypedValue typed(double v);
TypedValue typed(const CmpiObjectPath& v);
TypedValue typed(const CmpiDateTime& v);
TypedValue typed(const CmpiArray& v);
TypedValue typed(const CmpiInstance& v);
TypedValue typed(const CmpiData& v);

// The shortest text that reads back to the same value ("0.1", "1e-05").
std::string realText(float v);
std::string realText(double v);

// A copy of a C value whose encapsulated object (if any) is a private
// clone, for values the object manager keeps (method results).
CmpiData ownedCopy(const CMPIData& data);

// Path equality as CmpiObjectPath::operator== defines it.
bool samePath(const CMPIObjectPath* a, const CMPIObjectPath* b);

}  // namespace detail
}  // namespace CmpiCpp
