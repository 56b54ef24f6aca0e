#include "CmpiInstance.h"

#include "CmpiArray.h"
#include "CmpiDateTime.h"
#include "Internal.h"

namespace CmpiCpp {

using detail::check;
using detail::Handle;

CmpiInstance::CmpiInstance(const CMPIInstance* instance) : _h(Handle<CMPIInstance>::borrow(instance)) {}

CmpiInstance CmpiInstance::adopt(CMPIInstance* instance) {
    return CmpiInstance(Handle<CMPIInstance>::adopt(instance));
}

CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path) {
    const CMPIObjectPath* op = path.toCMPI();
    if (!op) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "instance without a path");
    CMPIStatus st = detail::okStatus();
    CMPIInstance* inst = detail::factories(broker, "instance")->newInstance(broker.toCMPI(), op, &st);
    check(st);
    return CmpiInstance::adopt(detail::detach(inst));
}

void CmpiInstance::set(NameArg name, const CMPIData& value) {
    CMPIInstance* inst = _h.mutableObject("instance");
    const bool null = (value.state & CMPI_nullValue) != 0;
    check(inst->ft->setProperty(inst, name.c_str(), null ? nullptr : &value.value, value.type));
}

void CmpiInstance::addProperty(NameArg name, const std::string& value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, const char* value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, bool value) { set(name, detail::asData(detail::typed(value))); }
void CmpiInstance::addProperty(NameArg name, unsigned char value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, unsigned short value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, unsigned int value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, int value) { set(name, detail::asData(detail::typed(value))); }
void CmpiInstance::addProperty(NameArg name, unsigned long long value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, float value) { set(name, detail::asData(detail::typed(value))); }
void CmpiInstance::addProperty(NameArg name, double value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, const CmpiDateTime& value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, const CmpiObjectPath& value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, const CmpiArray& value) {
    set(name, detail::asData(detail::typed(value)));
}
void CmpiInstance::addProperty(NameArg name, const CmpiData& value) { set(name, value.toCMPI()); }

CmpiData CmpiInstance::getProperty(NameArg name) const {
    const CMPIInstance* inst = _h.need("instance");
    CMPIStatus st = detail::okStatus();
    CMPIData d = inst->ft->getProperty(inst, name.c_str(), &st);
    check(st);
    return CmpiData(d, _h.keepAlive());
}

unsigned int CmpiInstance::getPropertyCount() const {
    const CMPIInstance* inst = _h.need("instance");
    CMPIStatus st = detail::okStatus();
    CMPICount n = inst->ft->getPropertyCount(inst, &st);
    check(st);
    return n;
}

CmpiData CmpiInstance::getPropertyAt(unsigned int index, CmpiName* name) const {
    const CMPIInstance* inst = _h.need("instance");
    CMPIStatus st = detail::okStatus();
    CMPIString* propName = nullptr;
    CMPIData d = inst->ft->getPropertyAt(inst, index, &propName, &st);
    check(st);
    if (name) *name = CmpiName(detail::textOf(propName));
    return CmpiData(d, _h.keepAlive());
}

namespace {

// The path an instance keeps (not a copy).
const CMPIObjectPath* keptPath(const CMPIInstance* inst) {
    CMPIStatus st = detail::okStatus();
    const CMPIObjectPath* op = inst->ft->getObjectPath(inst, &st);
    check(st);
    return op;
}

}  // namespace

CmpiObjectPath CmpiInstance::getPath() const {
    return CmpiObjectPath::adopt(
        detail::cloneOwned(keptPath(_h.need("instance"))));  // the instance keeps its own path
}

CmpiName CmpiInstance::getClassName() const {
    const CMPIObjectPath* op = keptPath(_h.need("instance"));
    return op ? CmpiName(detail::textOf(op->ft->getClassName(op, nullptr))) : CmpiName();
}

CmpiName CmpiInstance::getNameSpace() const {
    const CMPIObjectPath* op = keptPath(_h.need("instance"));
    return op ? CmpiName(detail::textOf(op->ft->getNameSpace(op, nullptr))) : CmpiName();
}

}  // namespace CmpiCpp
