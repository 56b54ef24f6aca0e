/*
 * Reads and writes a CMPI argument list through its C function table, turning a failing C status
 * into a thrown CmpiStatus. The setArg overloads meet in set(), which makes the list private to
 * this value before changing it. Getters return data that share ownership of the list. With no
 * list behind the value, the count is 0, while lookups and changes throw.
 */
#include "CmpiArgs.h"

#include "CmpiArray.h"
#include "CmpiDateTime.h"
#include "CmpiObjectPath.h"
#include "Internal.h"

namespace CmpiCpp {

using detail::check;
using detail::Handle;

CmpiArgs::CmpiArgs(const CMPIArgs* args) : _h(Handle<CMPIArgs>::borrow(args)) {}

CmpiArgs CmpiArgs::adopt(CMPIArgs* args) { return CmpiArgs(Handle<CMPIArgs>::adopt(args)); }

CmpiArgs makeCmpiArgs(const CmpiBroker& broker) {
    CMPIStatus st = detail::okStatus();
    CMPIArgs* a = detail::factories(broker, "arguments")->newArgs(broker.toCMPI(), &st);
    // Checked before the pointer is used, so a failed creation throws and nothing is adopted.
    check(st);
    return CmpiArgs::adopt(detail::detach(a));
}

CmpiData CmpiArgs::getArg(const CmpiName& name) const {
    const CMPIArgs* a = _h.get();
    // No list is treated like a list without this argument, so callers handle one error code for
    // both.
    if (!a) throw CmpiStatus(CMPI_RC_ERR_NO_SUCH_PROPERTY, name.str());
    CMPIStatus st = detail::okStatus();
    CMPIData d = a->ft->getArg(a, name.c_str(), &st);
    check(st);
    // The datum may refer to objects inside the list, so it holds a share of it. While it lives, a
    // later setArg() on an owned list sees a use count above 1 and changes a clone. For a borrowed
    // list the share owns nothing, and the datum lasts only as long as that list.
    return CmpiData(d, _h.keepAlive());
}

unsigned int CmpiArgs::getArgCount() const {
    const CMPIArgs* a = _h.get();
    if (!a) return 0;
    CMPIStatus st = detail::okStatus();
    CMPICount n = a->ft->getArgCount(a, &st);
    check(st);
    return n;
}

CmpiData CmpiArgs::getArgAt(unsigned int index, CmpiName* name) const {
    const CMPIArgs* a = _h.need("arguments");
    CMPIStatus st = detail::okStatus();
    CMPIString* argName = nullptr;
    CMPIData d = a->ft->getArgAt(a, index, &argName, &st);
    check(st);
    // Written only after the status check, so a bad index leaves the caller's name untouched.
    if (name) *name = CmpiName(detail::textOf(argName));
    return CmpiData(d, _h.keepAlive());
}

void CmpiArgs::set(const CmpiName& name, const CMPIData& value) {
    // Clones a borrowed or shared list first, so neither the object manager's list nor other
    // copies see the change.
    CMPIArgs* a = _h.mutableObject("arguments");
    // A null argument keeps its CIM type but passes no value pointer, because the value union then
    // holds nothing meaningful.
    const bool null = (value.state & CMPI_nullValue) != 0;
    check(a->ft->addArg(a, name.c_str(), null ? nullptr : &value.value, value.type));
}

void CmpiArgs::setArg(const CmpiName& name, const std::string& value) {
    set(name, detail::asData(detail::typed(value)));
}
// Needed beside the std::string overload: a string literal would otherwise convert to bool, a
// built-in conversion that C++ prefers to a class one.
void CmpiArgs::setArg(const CmpiName& name, const char* value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiArgs::setArg(const CmpiName& name, bool value) { set(name, detail::asData(detail::typed(value))); }
void CmpiArgs::setArg(const CmpiName& name, unsigned char value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiArgs::setArg(const CmpiName& name, unsigned short value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiArgs::setArg(const CmpiName& name, unsigned int value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiArgs::setArg(const CmpiName& name, int value) { set(name, detail::asData(detail::typed(value))); }
void CmpiArgs::setArg(const CmpiName& name, unsigned long long value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiArgs::setArg(const CmpiName& name, float value) { set(name, detail::asData(detail::typed(value))); }
void CmpiArgs::setArg(const CmpiName& name, double value) { set(name, detail::asData(detail::typed(value))); }
void CmpiArgs::setArg(const CmpiName& name, const CmpiDateTime& value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiArgs::setArg(const CmpiName& name, const CmpiObjectPath& value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiArgs::setArg(const CmpiName& name, const CmpiArray& value) {
    set(name, detail::asData(detail::typed(value)));
}
// The datum already carries its type and null state, so both pass through unchanged.
void CmpiArgs::setArg(const CmpiName& name, const CmpiData& value) { set(name, value.toCMPI()); }

}  // namespace CmpiCpp
