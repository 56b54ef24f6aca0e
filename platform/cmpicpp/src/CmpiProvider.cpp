// The C face of the providers: the CMPI function tables that entry points
// hand to the object manager.  Each C function wraps its arguments, calls
// the provider, and turns what it throws into the returned status.
#include "CmpiProvider.h"

#include <exception>

#include "CmpiStatus.h"
#include "Internal.h"

namespace CmpiCpp {

namespace {

// Shared by the function tables of all the faces below.
const char kMIName[] = "VRKCmpiCpp";

// Called from the catch handlers of guarded(), where a second exception would escape into the C
// caller. A failure to get the broker therefore ends as null, and CmpiStatus::toCMPI then returns
// the code without its message.
const CMPIBroker* brokerOf(CmpiProvider* p) {
    try {
        return p->getBroker().toCMPI();
    } catch (...) {
        return nullptr;
    }
}

// Runs one provider operation at the C boundary.
template <class F>
CMPIStatus guarded(CmpiProvider* p, F&& operation) {
    // Only success or failure comes back from here; results leave through the CMPIResult or
    // through variables the lambda captures. The CmpiStatus handler stands first so that a
    // provider's own code, such as CMPI_RC_ERR_NOT_SUPPORTED, reaches the object manager
    // unchanged. The handlers after it turn other exceptions into CMPI_RC_ERR_FAILED.
    try {
        operation();
        return detail::okStatus();
    } catch (const CmpiStatus& st) {
        return st.toCMPI(brokerOf(p));
    } catch (const std::exception& e) {
        return CmpiStatus(CMPI_RC_ERR_FAILED, e.what()).toCMPI(brokerOf(p));
    } catch (...) {
        // Reached by thrown values that are not std::exception, such as an int. Without this
        // handler they would unwind through a C function.
        return CmpiStatus(CMPI_RC_ERR_FAILED, "unknown exception").toCMPI(brokerOf(p));
    }
}

// Closes a result after an operation that returned normally.
void done(const CMPIResult* rslt) {
    // Called as the last step inside the guarded lambdas, so an exception from the provider skips
    // it and a failed operation is not marked as done. A failing returnDone is thrown by check()
    // and becomes the status of the whole operation.
    if (rslt && rslt->ft && rslt->ft->returnDone) detail::check(rslt->ft->returnDone(rslt));
}

// Common to the cleanup entries of all the faces. It first asks the provider whether it may be
// unloaded, and runs cleanup() only if the answer allows it or the object manager is terminating.
CMPIStatus cleanupFace(CmpiProvider* p, const CMPIContext* ctx, CMPIBoolean terminating) {
    // The lambda writes unloadOK's answer here by reference, because guarded() itself hands back
    // nothing but a status.
    int answer = CmpiProvider::OK_TO_UNLOAD;
    CMPIStatus st = guarded(p, [&] { answer = p->unloadOK(CmpiContext(ctx)); });
    if (st.rc != CMPI_RC_OK) return st;
    // A terminating object manager unloads whatever the answer: the
    // provider's clean-up must run then.
    if (!terminating) {
        // These codes tell the object manager to keep the provider loaded. cleanup() is not run on
        // either return, so the provider keeps what it holds.
        if (answer == CmpiProvider::NEVER_UNLOAD) return CMPIStatus{CMPI_RC_NEVER_UNLOAD, nullptr};
        // Any answer other than the two named constants also ends here, as a refusal for now.
        if (answer != CmpiProvider::OK_TO_UNLOAD) return CMPIStatus{CMPI_RC_DO_NOT_UNLOAD, nullptr};
    }
    // Guarded separately from unloadOK, so an exception during the clean-up is reported with its
    // own code.
    return guarded(p, [&] { p->cleanup(CmpiContext(ctx), terminating != 0); });
}

// ---- instance face -----------------------------------------------------------

CmpiInstanceProvider* instanceFace(CMPIInstanceMI* mi) { return static_cast<CmpiInstanceProvider*>(mi->hdl); }

CMPIStatus instCleanup(CMPIInstanceMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    return cleanupFace(instanceFace(mi), ctx, terminating);
}
// The pattern of the instance entries: recover the provider from the MI, wrap the C arguments
// inside the lambda so that an exception from a wrapper is caught too, call the provider, then
// close the result.
CMPIStatus instEnumNames(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                         const CMPIObjectPath* op) {
    CmpiInstanceProvider* p = instanceFace(mi);
    return guarded(p, [&] {
        // Enumerating names delivers object paths, so the sink is a CmpiObjectPathResult;
        // enumInstances and getInstance use a CmpiInstanceResult.
        CmpiObjectPathResult result(rslt);
        p->enumInstanceNames(CmpiContext(ctx), CmpiObjectPath(op), result);
        done(rslt);
    });
}
CMPIStatus instEnum(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                    const CMPIObjectPath* op, const char** properties) {
    CmpiInstanceProvider* p = instanceFace(mi);
    return guarded(p, [&] {
        CmpiInstanceResult result(rslt);
        // The property list is passed on as the raw C array, so the provider has to cope with
        // whatever the object manager sent, including null.
        p->enumInstances(CmpiContext(ctx), CmpiObjectPath(op), properties, result);
        done(rslt);
    });
}
CMPIStatus instGet(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                   const CMPIObjectPath* op, const char** properties) {
    CmpiInstanceProvider* p = instanceFace(mi);
    return guarded(p, [&] {
        CmpiInstanceResult result(rslt);
        // Shares its sink type with enumInstances; the provider hands over its instance through
        // deliver().
        p->getInstance(CmpiContext(ctx), CmpiObjectPath(op), properties, result);
        done(rslt);
    });
}
CMPIStatus instCreate(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                      const CMPIObjectPath* op, const CMPIInstance* inst) {
    CmpiInstanceProvider* p = instanceFace(mi);
    return guarded(p, [&] {
        // A created instance is answered with its path, not with the instance itself.
        CmpiObjectPathResult result(rslt);
        p->createInstance(CmpiContext(ctx), CmpiObjectPath(op), CmpiInstance(inst), result);
        done(rslt);
    });
}
CMPIStatus instModify(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                      const CMPIObjectPath* op, const CMPIInstance* inst, const char** properties) {
    CmpiInstanceProvider* p = instanceFace(mi);
    return guarded(p, [&] {
        // No sink is built, since a modification has nothing to deliver; the result is still
        // closed afterwards.
        p->modifyInstance(CmpiContext(ctx), CmpiObjectPath(op), CmpiInstance(inst), properties);
        done(rslt);
    });
}
CMPIStatus instDelete(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                      const CMPIObjectPath* op) {
    CmpiInstanceProvider* p = instanceFace(mi);
    return guarded(p, [&] {
        // As with modifyInstance, the outcome shows only in the returned status.
        p->deleteInstance(CmpiContext(ctx), CmpiObjectPath(op));
        done(rslt);
    });
}
CMPIStatus instQuery(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                     const CMPIObjectPath* op, const char* query, const char* lang) {
    CmpiInstanceProvider* p = instanceFace(mi);
    return guarded(p, [&] {
        CmpiInstanceResult result(rslt);
        // The provider takes std::string, which must not be built from a null pointer, so missing
        // text becomes empty.
        p->execQuery(CmpiContext(ctx), CmpiObjectPath(op), query ? query : "", lang ? lang : "", result);
        done(rslt);
    });
}

// The entries are positional: their order must follow the CMPIInstanceMIFT declaration. Several
// functions share a signature shape, so a swap need not fail to compile in every case.
const CMPIInstanceMIFT kInstanceFT = {CMPICurrentVersion, CMPICurrentVersion, kMIName,  instCleanup,
                                      instEnumNames,      instEnum,           instGet,  instCreate,
                                      instModify,         instDelete,         instQuery};

// ---- association face --------------------------------------------------------

CmpiAssociationProvider* assocFace(CMPIAssociationMI* mi) {
    // hdl is a void pointer, so the cast must name exactly the type whose constructor stored it.
    // Casting to another base would give a wrong address for a provider that inherits several
    // faces.
    return static_cast<CmpiAssociationProvider*>(mi->hdl);
}

CMPIStatus assocCleanup(CMPIAssociationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    return cleanupFace(assocFace(mi), ctx, terminating);
}
// The class and role filters become CmpiName before the provider sees them, so it can compare them
// without regard to ASCII case.
CMPIStatus assocAssociators(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                            const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                            const char* role, const char* resultRole, const char** properties) {
    CmpiAssociationProvider* p = assocFace(mi);
    return guarded(p, [&] {
        CmpiInstanceResult result(rslt);
        p->associators(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(assocClass), CmpiName(resultClass),
                       CmpiName(role), CmpiName(resultRole), properties, result);
        done(rslt);
    });
}
CMPIStatus assocAssociatorNames(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                                const char* role, const char* resultRole) {
    CmpiAssociationProvider* p = assocFace(mi);
    return guarded(p, [&] {
        // Same filters as associators, but the sink takes paths and there is no property list to
        // pass on.
        CmpiObjectPathResult result(rslt);
        p->associatorNames(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(assocClass), CmpiName(resultClass),
                           CmpiName(role), CmpiName(resultRole), result);
        done(rslt);
    });
}
CMPIStatus assocReferences(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                           const CMPIObjectPath* op, const char* resultClass, const char* role,
                           const char** properties) {
    CmpiAssociationProvider* p = assocFace(mi);
    return guarded(p, [&] {
        CmpiInstanceResult result(rslt);
        // References are filtered by one class and one role; unlike associators there is no
        // association class or result role.
        p->references(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(resultClass), CmpiName(role), properties,
                      result);
        done(rslt);
    });
}
CMPIStatus assocReferenceNames(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                               const CMPIObjectPath* op, const char* resultClass, const char* role) {
    CmpiAssociationProvider* p = assocFace(mi);
    return guarded(p, [&] {
        // The path-only counterpart of references, hence the different sink.
        CmpiObjectPathResult result(rslt);
        p->referenceNames(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(resultClass), CmpiName(role),
                          result);
        done(rslt);
    });
}

// Positional like the instance table. The associator entries and the reference entries must keep
// the order CMPIAssociationMIFT declares.
const CMPIAssociationMIFT kAssociationFT = {CMPICurrentVersion, CMPICurrentVersion, kMIName,
                                            assocCleanup,       assocAssociators,   assocAssociatorNames,
                                            assocReferences,    assocReferenceNames};

// ---- method face -------------------------------------------------------------

CmpiMethodProvider* methodFace(CMPIMethodMI* mi) { return static_cast<CmpiMethodProvider*>(mi->hdl); }

CMPIStatus methodCleanup(CMPIMethodMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    return cleanupFace(methodFace(mi), ctx, terminating);
}
CMPIStatus methodInvoke(CMPIMethodMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                        const CMPIObjectPath* op, const char* method, const CMPIArgs* in, CMPIArgs* out) {
    CmpiMethodProvider* p = methodFace(mi);
    return guarded(p, [&] {
        // The sink gets both channels of a method call: the return value goes to rslt, the named
        // out-arguments go to out. The in-arguments are wrapped apart from it and passed by
        // themselves.
        CmpiMethodResult result(rslt, out);
        p->invokeMethod(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(method), CmpiArgs(in), result);
        done(rslt);
    });
}

// Holds just the cleanup and invoke entries after the versions and the name.
const CMPIMethodMIFT kMethodFT = {CMPICurrentVersion, CMPICurrentVersion, kMIName, methodCleanup,
                                  methodInvoke};

// ---- indication face ---------------------------------------------------------

CmpiIndicationProvider* indicationFace(CMPIIndicationMI* mi) {
    return static_cast<CmpiIndicationProvider*>(mi->hdl);
}

CMPIStatus indCleanup(CMPIIndicationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    return cleanupFace(indicationFace(mi), ctx, terminating);
}
// There is no CMPIResult in the indication calls, so done() is not used. A provider refuses a
// filter by throwing a CmpiStatus; returning normally accepts it.
CMPIStatus indAuthorize(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                        const char* className, const CMPIObjectPath* op, const char* owner) {
    CmpiIndicationProvider* p = indicationFace(mi);
    return guarded(p, [&] {
        p->authorizeFilter(CmpiContext(ctx), CmpiSelectExp(filter), CmpiName(className), CmpiObjectPath(op),
                           owner ? owner : "");
    });
}
CMPIStatus indMustPoll(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                       const char* className, const CMPIObjectPath* op) {
    CmpiIndicationProvider* p = indicationFace(mi);
    return guarded(p, [&] {
        // Only the status goes back to the object manager, so a provider gives a negative answer
        // by throwing.
        p->mustPoll(CmpiContext(ctx), CmpiSelectExp(filter), CmpiName(className), CmpiObjectPath(op));
    });
}
CMPIStatus indActivate(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                       const char* className, const CMPIObjectPath* op, CMPIBoolean first) {
    CmpiIndicationProvider* p = indicationFace(mi);
    return guarded(p, [&] {
        // CMPIBoolean is an integer type in C; the comparison turns any nonzero value into true.
        p->activateFilter(CmpiContext(ctx), CmpiSelectExp(filter), CmpiName(className), CmpiObjectPath(op),
                          first != 0);
    });
}
CMPIStatus indDeactivate(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                         const char* className, const CMPIObjectPath* op, CMPIBoolean last) {
    CmpiIndicationProvider* p = indicationFace(mi);
    return guarded(p, [&] {
        // The mirror of activateFilter: here the flag is "last" where activation has "first".
        p->deactivateFilter(CmpiContext(ctx), CmpiSelectExp(filter), CmpiName(className), CmpiObjectPath(op),
                            last != 0);
    });
}
CMPIStatus indEnable(CMPIIndicationMI* mi, const CMPIContext* ctx) {
    CmpiIndicationProvider* p = indicationFace(mi);
    // Takes no filter: the call concerns the provider's indications as a whole, and an exception
    // becomes the returned status.
    return guarded(p, [&] { p->enableIndications(CmpiContext(ctx)); });
}
CMPIStatus indDisable(CMPIIndicationMI* mi, const CMPIContext* ctx) {
    CmpiIndicationProvider* p = indicationFace(mi);
    return guarded(p, [&] { p->disableIndications(CmpiContext(ctx)); });
}

// Positional as well. Activate and deactivate have the same C signature, so swapping them would
// compile and reverse their effect.
const CMPIIndicationMIFT kIndicationFT = {CMPICurrentVersion, CMPICurrentVersion, kMIName,     indCleanup,
                                          indAuthorize,       indMustPoll,        indActivate, indDeactivate,
                                          indEnable,          indDisable};

}  // namespace

// By default a provider agrees to be unloaded, so cleanupFace goes on to cleanup(). Override this
// to stay loaded while work is pending.
int CmpiProvider::unloadOK(const CmpiContext&) { return OK_TO_UNLOAD; }
// A provider that holds resources must override this, as the default releases nothing.
void CmpiProvider::cleanup(const CmpiContext&, bool) {}

// Each constructor stores its own this in the MI, already adjusted to that face, and the matching
// face function casts hdl back to the same type. Because _mi holds the object's address, the
// provider must stay in place while the object manager uses the MI.
CmpiInstanceProvider::CmpiInstanceProvider() : _mi{this, &kInstanceFT} {}
CmpiAssociationProvider::CmpiAssociationProvider() : _mi{this, &kAssociationFT} {}
CmpiMethodProvider::CmpiMethodProvider() : _mi{this, &kMethodFT} {}
CmpiIndicationProvider::CmpiIndicationProvider() : _mi{this, &kIndicationFT} {}

// The optional instance operations refuse by throwing. guarded() turns that into a
// CMPI_RC_ERR_NOT_SUPPORTED status, and a provider overrides just those it supports.
void CmpiInstanceProvider::createInstance(const CmpiContext&, const CmpiObjectPath&, const CmpiInstance&,
                                          CmpiObjectPathResult&) {
    throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED);
}
void CmpiInstanceProvider::modifyInstance(const CmpiContext&, const CmpiObjectPath&, const CmpiInstance&,
                                          const char**) {
    throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED);
}
void CmpiInstanceProvider::deleteInstance(const CmpiContext&, const CmpiObjectPath&) {
    throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED);
}
void CmpiInstanceProvider::execQuery(const CmpiContext&, const CmpiObjectPath&, const std::string&,
                                     const std::string&, CmpiInstanceResult&) {
    throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED);
}

}  // namespace CmpiCpp
