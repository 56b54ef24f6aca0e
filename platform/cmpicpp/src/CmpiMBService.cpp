#include "CmpiMBService.h"

#include "Internal.h"

namespace CmpiCpp {

using detail::check;

namespace {

const char* orNull(const CmpiName& name) { return name.empty() ? nullptr : name.c_str(); }

CmpiEnumeration enumerationOf(CMPIEnumeration* en, const CMPIStatus& st) {
    if (st.rc != CMPI_RC_OK) {
        if (en) en->ft->release(en);
        check(st);
    }
    return en ? CmpiEnumeration::adopt(detail::detach(en)) : CmpiEnumeration();
}

}  // namespace

CmpiMBService::CmpiMBService(const CmpiBroker& broker, Logger& logger) : _broker(broker), _logger(logger) {}

const CMPIBrokerFT* CmpiMBService::bft(const char* what) const {
    const CMPIBroker* b = _broker.toCMPI();
    if (!b || !b->bft) throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, std::string("no broker for ") + what);
    return b->bft;
}

CmpiEnumeration CmpiMBService::enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path,
                                             const char** properties) const {
    const CMPIBrokerFT* ft = bft("enumInstances");
    if (!ft->enumerateInstances) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "enumerateInstances");
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* en =
        ft->enumerateInstances(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(), properties, &st);
    return enumerationOf(en, st);
}

CmpiEnumeration CmpiMBService::enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path) const {
    const CMPIBrokerFT* ft = bft("enumInstanceNames");
    if (!ft->enumerateInstanceNames) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "enumerateInstanceNames");
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* en = ft->enumerateInstanceNames(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(), &st);
    return enumerationOf(en, st);
}

CmpiInstance CmpiMBService::getInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                        const char** properties) const {
    const CMPIBrokerFT* ft = bft("getInstance");
    if (!ft->getInstance) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "getInstance");
    CMPIStatus st = detail::okStatus();
    CMPIInstance* inst = ft->getInstance(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(), properties, &st);
    if (st.rc != CMPI_RC_OK) {
        if (inst) inst->ft->release(inst);
        check(st);
    }
    if (!inst) throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, path.str());
    return CmpiInstance::adopt(detail::detach(inst));
}

CmpiObjectPath CmpiMBService::createInstance(const CmpiContext& ctx, const CmpiInstance& instance) const {
    const CMPIBrokerFT* ft = bft("createInstance");
    if (!ft->createInstance) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "createInstance");
    const CmpiObjectPath path = instance.getPath();
    CMPIStatus st = detail::okStatus();
    CMPIObjectPath* op =
        ft->createInstance(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(), instance.toCMPI(), &st);
    if (st.rc != CMPI_RC_OK) {
        if (op) op->ft->release(op);
        check(st);
    }
    return op ? CmpiObjectPath::adopt(detail::detach(op)) : path;
}

void CmpiMBService::modifyInstance(const CmpiContext& ctx, const CmpiInstance& instance,
                                   const char** properties) const {
    const CMPIBrokerFT* ft = bft("modifyInstance");
    if (!ft->modifyInstance) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "modifyInstance");
    const CmpiObjectPath path = instance.getPath();
    check(ft->modifyInstance(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(), instance.toCMPI(), properties));
}

void CmpiMBService::deleteInstance(const CmpiContext& ctx, const CmpiObjectPath& path) const {
    const CMPIBrokerFT* ft = bft("deleteInstance");
    if (!ft->deleteInstance) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "deleteInstance");
    check(ft->deleteInstance(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI()));
}

CmpiEnumeration CmpiMBService::associators(const CmpiContext& ctx, const CmpiObjectPath& path,
                                           const CmpiName& assocClass, const CmpiName& resultClass,
                                           const CmpiName& role, const CmpiName& resultRole,
                                           const char** properties) const {
    const CMPIBrokerFT* ft = bft("associators");
    if (!ft->associators) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "associators");
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* en =
        ft->associators(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(), orNull(assocClass),
                        orNull(resultClass), orNull(role), orNull(resultRole), properties, &st);
    return enumerationOf(en, st);
}

CmpiEnumeration CmpiMBService::associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                               const CmpiName& assocClass, const CmpiName& resultClass,
                                               const CmpiName& role, const CmpiName& resultRole) const {
    const CMPIBrokerFT* ft = bft("associatorNames");
    if (!ft->associatorNames) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "associatorNames");
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* en =
        ft->associatorNames(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(), orNull(assocClass),
                            orNull(resultClass), orNull(role), orNull(resultRole), &st);
    return enumerationOf(en, st);
}

CmpiEnumeration CmpiMBService::references(const CmpiContext& ctx, const CmpiObjectPath& path,
                                          const CmpiName& resultClass, const CmpiName& role,
                                          const char** properties) const {
    const CMPIBrokerFT* ft = bft("references");
    if (!ft->references) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "references");
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* en = ft->references(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(), orNull(resultClass),
                                         orNull(role), properties, &st);
    return enumerationOf(en, st);
}

CmpiEnumeration CmpiMBService::referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                              const CmpiName& resultClass, const CmpiName& role) const {
    const CMPIBrokerFT* ft = bft("referenceNames");
    if (!ft->referenceNames) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "referenceNames");
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* en = ft->referenceNames(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(),
                                             orNull(resultClass), orNull(role), &st);
    return enumerationOf(en, st);
}

CmpiData CmpiMBService::invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path,
                                     const CmpiName& method, const CmpiArgs& inArgs,
                                     CmpiArgs& outArgs) const {
    const CMPIBrokerFT* ft = bft("invokeMethod");
    if (!ft->invokeMethod) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "invokeMethod");
    // The object manager needs argument lists, also empty ones.
    CmpiArgs in = inArgs.toCMPI() ? inArgs : makeCmpiArgs(_broker);
    if (!outArgs.toCMPI()) outArgs = makeCmpiArgs(_broker);
    CMPIStatus st = detail::okStatus();
    CMPIData result = ft->invokeMethod(_broker.toCMPI(), ctx.toCMPI(), path.toCMPI(), method.c_str(),
                                       in.toCMPI(), outArgs.toMutableCMPI(), &st);
    check(st);
    return detail::ownedCopy(result);
}

void CmpiMBService::deliverIndication(const CmpiContext& ctx, const CmpiName& ns,
                                      const CmpiInstance& indication) const {
    const CMPIBrokerFT* ft = bft("deliverIndication");
    if (!ft->deliverIndication) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "deliverIndication");
    if (!indication.toCMPI()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "no indication instance");
    check(ft->deliverIndication(_broker.toCMPI(), ctx.toCMPI(), ns.c_str(), indication.toCMPI()));
}

}  // namespace CmpiCpp
