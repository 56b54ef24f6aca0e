/* CMPI 2.0 function tables: the broker's up-calls and factories, the
 * encapsulated types' operations, and the four provider (MI) tables, in the
 * standard's order.  Our one extension, the provider-restart entry, follows
 * the standard broker functions and is declared by the broker (see
 * "Provider-restart extension" below). */
#ifndef CMPIFT_H
#define CMPIFT_H

#include "cmpidt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Broker ---------------------------------------------------------- */

struct _CMPIBroker {
    /* The functions behind bft, eft and mft take the CMPIBroker itself as first argument, which is
       how an implementation gets from a call back to hdl. The functions behind xft take no broker
       and so cannot reach it. */
    void* hdl;
    const CMPIBrokerFT* bft;
    const CMPIBrokerEncFT* eft;
    const CMPIBrokerExtFT* xft;
    const CMPIBrokerMemFT* mft;
};

struct _CMPIBrokerFT {
    /* A set of CMPI_MB_ bits, to be tested against the whole mask. The member is unsigned because
       CMPI_MB_OSEncapsulationSupport uses the top bit. The order of members in this and the other
       tables is a binary contract: moving one makes already built code call the wrong function. */
    unsigned int brokerCapabilities;
    CMPIVersion brokerVersion;
    const char* brokerName;

    /* Three steps let a provider's own thread use the broker. The existing thread calls
       prepareAttachThread to get a context for the new one, the new thread passes that context to
       attachThread before its other broker calls, and it calls detachThread before it ends. */
    CMPIContext* (*prepareAttachThread)(const CMPIBroker* mb, const CMPIContext* ctx);
    CMPIStatus (*attachThread)(const CMPIBroker* mb, const CMPIContext* ctx);
    CMPIStatus (*detachThread)(const CMPIBroker* mb, const CMPIContext* ctx);
    /* The namespace travels as a separate string, while the indication's class and properties are
       in the instance. */
    CMPIStatus (*deliverIndication)(const CMPIBroker* mb, const CMPIContext* ctx, const char* ns,
                                    const CMPIInstance* ind);
    /* The up-calls that return an object or data report their outcome through rc, while those with
       nothing else to return give the CMPIStatus directly. prepareAttachThread is the exception:
       it returns a context and has no rc. */
    CMPIEnumeration* (*enumerateInstanceNames)(const CMPIBroker* mb, const CMPIContext* ctx,
                                               const CMPIObjectPath* op, CMPIStatus* rc);
    /* properties is an array of names ended by a NULL pointer, not a counted list. A NULL array
       asks for the properties without restriction, which differs from an array whose first element
       is NULL. */
    CMPIInstance* (*getInstance)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                 const char** properties, CMPIStatus* rc);
    /* Returns the path of the new instance, because the provider may settle key values itself. Use
       this path afterwards instead of assuming that op names the instance. */
    CMPIObjectPath* (*createInstance)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                      const CMPIInstance* inst, CMPIStatus* rc);
    /* The property list limits what is changed: a property that is in inst but not in the list is
       left as it was. */
    CMPIStatus (*modifyInstance)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                 const CMPIInstance* inst, const char** properties);
    CMPIStatus (*deleteInstance)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op);
    CMPIEnumeration* (*execQuery)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                  const char* query, const char* lang, CMPIStatus* rc);
    CMPIEnumeration* (*enumerateInstances)(const CMPIBroker* mb, const CMPIContext* ctx,
                                           const CMPIObjectPath* op, const char** properties, CMPIStatus* rc);
    /* Four filters of the same C type follow op, so swapped arguments still compile. assocClass
       and role concern the association and op's place in it; resultClass and resultRole concern
       the object at the far end. A NULL filter does not restrict the result. */
    CMPIEnumeration* (*associators)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                    const char* assocClass, const char* resultClass, const char* role,
                                    const char* resultRole, const char** properties, CMPIStatus* rc);
    /* Takes the same filters in the same order as associators but has no property list, since
       object paths carry keys only. */
    CMPIEnumeration* (*associatorNames)(const CMPIBroker* mb, const CMPIContext* ctx,
                                        const CMPIObjectPath* op, const char* assocClass,
                                        const char* resultClass, const char* role, const char* resultRole,
                                        CMPIStatus* rc);
    /* Here resultClass filters the association instances themselves, whereas in associators it
       filters the objects at the far end. */
    CMPIEnumeration* (*references)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                   const char* resultClass, const char* role, const char** properties,
                                   CMPIStatus* rc);
    CMPIEnumeration* (*referenceNames)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                       const char* resultClass, const char* role, CMPIStatus* rc);
    /* Two results must be kept apart: rc tells whether the call took place, and the returned
       CMPIData is the method's own return value. A method can report its own error code while rc
       is CMPI_RC_OK. Output parameters arrive in out, which the caller supplies. */
    CMPIData (*invokeMethod)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                             const char* method, const CMPIArgs* in, CMPIArgs* out, CMPIStatus* rc);
    /* value and type must agree, because the union does not say which member was set. */
    CMPIStatus (*setProperty)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                              const char* name, const CMPIValue* value, CMPIType type);
    CMPIData (*getProperty)(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                            const char* name, CMPIStatus* rc);

    /* Provider-restart extension (not part of the standard).  Valid only
     * when the broker declares it: see VRK_CMPI_providerRestartDeclared().
     * On a CMPI 2.1 broker this slot holds the first filtered up-call. */
    CMPIStatus (*restartProviders)(const CMPIBroker* mb, const CMPIContext* ctx);
};

/* Provider-restart extension: how a broker declares the entry above.  All
 * three must hold: the broker speaks CMPI 2.0 exactly (so no standard
 * function follows getProperty), it names itself with VRK_CMPI_BROKER_NAME,
 * and it sets the capability bit, which the standard leaves unassigned. */
#define VRK_CMPI_BROKER_NAME "VRK CIM Host"
/* Bit 20 is clear of the CMPI_MB_ masks in cmpidt.h, whose bits end at 0x4000 apart from the top
   one. The bit alone proves little, so the name and version are checked with it. */
#define VRK_CMPI_MB_Supports_ProviderRestart 0x00100000u
/* Compared for equality and not as a minimum: a broker reporting 210 is refused, since its table
   has a different function in that slot. */
#define VRK_CMPI_RESTART_BROKER_VERSION CMPIVersion200

struct _CMPIBrokerEncFT {
    /* Objects made by these factories are in general owned by the broker and last until the
       provider call returns. Clone an object that has to live longer, and release the clone. */
    CMPIVersion ftVersion;
    CMPIInstance* (*newInstance)(const CMPIBroker* mb, const CMPIObjectPath* op, CMPIStatus* rc);
    CMPIObjectPath* (*newObjectPath)(const CMPIBroker* mb, const char* ns, const char* cn, CMPIStatus* rc);
    CMPIArgs* (*newArgs)(const CMPIBroker* mb, CMPIStatus* rc);
    CMPIString* (*newString)(const CMPIBroker* mb, const char* data, CMPIStatus* rc);
    /* type is the code of one element, without CMPI_ARRAY. An array made with CMPI_string is later
       stored in a property with type CMPI_stringA. The size is settled here, as the array table
       has no function to extend it. */
    CMPIArray* (*newArray)(const CMPIBroker* mb, CMPICount size, CMPIType type, CMPIStatus* rc);
    CMPIDateTime* (*newDateTime)(const CMPIBroker* mb, CMPIStatus* rc);
    /* binTime counts microseconds: since the start of 1970 UTC for a point in time, or as a length
       when interval is true. An interval of 90 seconds is 90000000. */
    CMPIDateTime* (*newDateTimeFromBinary)(const CMPIBroker* mb, CMPIUint64 binTime, CMPIBoolean interval,
                                           CMPIStatus* rc);
    /* Expects the 25-character CIM form. The same 90 seconds are written
       00000000000130.000000:000, with eight digits for days and two each for hours, minutes and
       seconds. */
    CMPIDateTime* (*newDateTimeFromChars)(const CMPIBroker* mb, const char* datetime, CMPIStatus* rc);
    /* Hands back up to two objects: the expression as the return value and the list of selected
       properties through projection. */
    CMPISelectExp* (*newSelectExp)(const CMPIBroker* mb, const char* query, const char* lang,
                                   CMPIArray** projection, CMPIStatus* rc);
    /* Tests the class named in the path against type along the class hierarchy, so a subclass also
       matches; comparing class names would miss it. */
    CMPIBoolean (*classPathIsA)(const CMPIBroker* mb, const CMPIObjectPath* op, const char* type,
                                CMPIStatus* rc);
    /* object is an untyped pointer, so the compiler accepts anything here. It must be a pointer to
       an encapsulated object such as a CMPIInstance, not to a CMPIValue or CMPIData that contains
       one. */
    CMPIString* (*toString)(const CMPIBroker* mb, const void* object, CMPIStatus* rc);
    CMPIBoolean (*isOfType)(const CMPIBroker* mb, const void* object, const char* type, CMPIStatus* rc);
    CMPIString* (*getType)(const CMPIBroker* mb, const void* object, CMPIStatus* rc);
    /* A variadic call does not pass its own length, so count has to agree with the arguments that
       follow. defMsg supplies the text when no message is found for msgId. */
    CMPIString* (*getMessage)(const CMPIBroker* mb, const char* msgId, const char* defMsg, CMPIStatus* rc,
                              CMPICount count, ...);
    /* severity takes a CMPI_SEV_ number and trace below takes a CMPI_LEV_ number. Both are plain
       int, so a mix-up compiles and changes the meaning. The text can be given as a C string or as
       a CMPIString. */
    CMPIStatus (*logMessage)(const CMPIBroker* mb, int severity, const char* id, const char* text,
                             const CMPIString* string);
    CMPIStatus (*trace)(const CMPIBroker* mb, int level, const char* component, const char* text,
                        const CMPIString* string);
    /* The new error object only reaches the client when the provider hands it to
       CMPIResultFT::returnError; creating it reports nothing. */
    CMPIError* (*newCMPIError)(const CMPIBroker* mb, const char* owner, const char* msgID, const char* msg,
                               const CMPIErrorSeverity sev, const CMPIErrorProbableCause pc,
                               const CMPIrc cimStatusCode, CMPIStatus* rc);
    /* The handle comes back through msgFileHandle and is then given to getMessage2. Close it with
       closeMessageFile after the last lookup, and do not use it again. */
    CMPIStatus (*openMessageFile)(const CMPIBroker* mb, const char* msgFile,
                                  CMPIMsgFileHandle* msgFileHandle);
    CMPIStatus (*closeMessageFile)(const CMPIBroker* mb, const CMPIMsgFileHandle msgFileHandle);
    CMPIString* (*getMessage2)(const CMPIBroker* mb, const char* msgId, const CMPIMsgFileHandle msgFileHandle,
                               const char* defMsg, CMPIStatus* rc, CMPICount count, ...);
};

/* Declared for completeness; the suite uses POSIX threads and the
 * encapsulated types' own release. */
struct _CMPIBrokerExtFT {
    CMPIVersion ftVersion;
    char* (*resolveFileName)(const char* filename);
    /* A thread started with detached set cannot be joined; one started without it should be joined
       once, so that its resources are given back. */
    CMPI_THREAD_TYPE (*newThread)(CMPI_THREAD_RETURN (*start)(void*), void* parm, int detached);
    int (*joinThread)(CMPI_THREAD_TYPE thread, CMPI_THREAD_RETURN* retval);
    int (*exitThread)(CMPI_THREAD_RETURN return_code);
    int (*cancelThread)(CMPI_THREAD_TYPE thread);
    int (*threadSleep)(CMPIUint32 msec);
    int (*threadOnce)(int* once, void (*init)(void));
    /* The key is shared by the threads, but each sees its own value under it. cleanup receives a
       thread's value when that thread ends. */
    int (*createThreadKey)(CMPI_THREAD_KEY_TYPE* key, void (*cleanup)(void*));
    int (*destroyThreadKey)(CMPI_THREAD_KEY_TYPE key);
    void* (*getThreadSpecific)(CMPI_THREAD_KEY_TYPE key);
    int (*setThreadSpecific)(CMPI_THREAD_KEY_TYPE key, void* value);
    CMPI_MUTEX_TYPE (*newMutex)(int opt);
    void (*destroyMutex)(CMPI_MUTEX_TYPE mutex);
    void (*lockMutex)(CMPI_MUTEX_TYPE mutex);
    void (*unlockMutex)(CMPI_MUTEX_TYPE mutex);
    CMPI_COND_TYPE (*newCondition)(int opt);
    void (*destroyCondition)(CMPI_COND_TYPE cond);
    /* The caller must hold mutex. It is released while waiting and held again on return. Recheck
       the awaited condition in a loop, since a wait can end without a signal. */
    int (*condWait)(CMPI_COND_TYPE cond, CMPI_MUTEX_TYPE mutex);
    int (*timedCondWait)(CMPI_COND_TYPE cond, CMPI_MUTEX_TYPE mutex, struct timespec* wait);
    int (*signalCondition)(CMPI_COND_TYPE cond);
};

struct _CMPIBrokerMemFT {
    /* The const member means that a table must be filled by its initializer; a whole struct cannot
       be assigned to it later. */
    const int ftVersion;
    /* mark and release work as a pair: release frees what was allocated through the broker since
       the matching mark. Long loops can use this to limit memory, but must not touch those objects
       afterwards. CMPIGcStat is itself void*, so the result is a pointer to a pointer. */
    CMPIGcStat* (*mark)(const CMPIBroker* mb, CMPIStatus* rc);
    CMPIStatus (*release)(const CMPIBroker* mb, const CMPIGcStat* gc);
    /* Memory from these allocators belongs to the broker's memory management. Resize it with
       cmpiRealloc and return it with cmpiFree; the C library's free may belong to a different
       allocator. */
    void* (*cmpiMalloc)(const CMPIBroker* mb, size_t size);
    void* (*cmpiCalloc)(const CMPIBroker* mb, size_t nElems, size_t sizeElem);
    void* (*cmpiRealloc)(const CMPIBroker* mb, void* ptr, size_t size);
    char* (*cmpiStrDup)(const CMPIBroker* mb, const char* str);
    void (*cmpiFree)(const CMPIBroker* mb, void* ptr);
    /* An alternative to the object's own release. Use one or the other for an object, because
       using both would free it twice. */
    void (*freeInstance)(const CMPIBroker* mb, CMPIInstance* inst);
    void (*freeObjectPath)(const CMPIBroker* mb, CMPIObjectPath* obj);
    void (*freeArgs)(const CMPIBroker* mb, CMPIArgs* args);
    void (*freeString)(const CMPIBroker* mb, CMPIString* str);
    void (*freeArray)(const CMPIBroker* mb, CMPIArray* array);
    void (*freeDateTime)(const CMPIBroker* mb, CMPIDateTime* date);
    void (*freeSelectExp)(const CMPIBroker* mb, CMPISelectExp* se);
    void (*freeChars)(const CMPIBroker* mb, char* chars);
};

/* ---- Encapsulated types ---------------------------------------------- */

struct _CMPIContextFT {
    CMPIVersion ftVersion;
    /* The encapsulated types' tables all begin with ftVersion, release and clone. A clone is
       independent of the original and belongs to the caller, who must release it; this is how an
       object is kept beyond the current call. */
    CMPIStatus (*release)(CMPIContext* ctx);
    CMPIContext* (*clone)(const CMPIContext* ctx, CMPIStatus* rc);
    CMPIData (*getEntry)(const CMPIContext* ctx, const char* name, CMPIStatus* rc);
    /* Indexes run from 0 to getEntryCount - 1. name receives the entry's name, which the returned
       data does not contain. */
    CMPIData (*getEntryAt)(const CMPIContext* ctx, CMPICount index, CMPIString** name, CMPIStatus* rc);
    CMPICount (*getEntryCount)(const CMPIContext* ctx, CMPIStatus* rc);
    /* ctx is const although an entry is added: const covers the two pointers in the handle, not
       the data behind hdl. The same applies to addArg and the instance's setProperty. */
    CMPIStatus (*addEntry)(const CMPIContext* ctx, const char* name, const CMPIValue* value,
                           const CMPIType type);
};

struct _CMPIResultFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIResult* rslt);
    CMPIResult* (*clone)(const CMPIResult* rslt, CMPIStatus* rc);
    /* Results are handed over one at a time. A provider calls one of these three functions for
       each item, so an enumeration of three instances makes three calls to returnInstance, and
       then returnDone. */
    CMPIStatus (*returnData)(const CMPIResult* rslt, const CMPIValue* value, const CMPIType type);
    CMPIStatus (*returnInstance)(const CMPIResult* rslt, const CMPIInstance* inst);
    CMPIStatus (*returnObjectPath)(const CMPIResult* rslt, const CMPIObjectPath* ref);
    /* Marks the end of the results, so it comes once and after the last item. An empty result
       still needs it. */
    CMPIStatus (*returnDone)(const CMPIResult* rslt);
    CMPIStatus (*returnError)(const CMPIResult* rslt, const CMPIError* er);
};

struct _CMPIErrorFT {
    CMPIVersion ftVersion;
    /* This table only manages lifetime. The content is given in full to newCMPIError. */
    CMPIStatus (*release)(CMPIError* er);
    CMPIError* (*clone)(const CMPIError* er, CMPIStatus* rc);
};

struct _CMPIInstanceFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIInstance* inst);
    CMPIInstance* (*clone)(const CMPIInstance* inst, CMPIStatus* rc);
    /* A property can exist and still have no value, so check rc first, then the null bit in state,
       and only then read value. */
    CMPIData (*getProperty)(const CMPIInstance* inst, const char* name, CMPIStatus* rc);
    CMPIData (*getPropertyAt)(const CMPIInstance* inst, CMPICount index, CMPIString** name, CMPIStatus* rc);
    CMPICount (*getPropertyCount)(const CMPIInstance* inst, CMPIStatus* rc);
    CMPIStatus (*setProperty)(const CMPIInstance* inst, const char* name, const CMPIValue* value,
                              CMPIType type);
    CMPIObjectPath* (*getObjectPath)(const CMPIInstance* inst, CMPIStatus* rc);
    /* Both arrays end with a NULL pointer. After this call, setProperty ignores names found in
       neither list, so set the filter before filling the instance. The keys are listed separately
       so that they remain even when the client did not ask for them. */
    CMPIStatus (*setPropertyFilter)(CMPIInstance* inst, const char** propertyList, const char** keys);
    CMPIStatus (*setObjectPath)(CMPIInstance* inst, const CMPIObjectPath* op);
    /* origin is the name of the class that defines the property, which can be a superclass of the
       instance's own class. */
    CMPIStatus (*setPropertyWithOrigin)(const CMPIInstance* inst, const char* name, const CMPIValue* value,
                                        const CMPIType type, const char* origin);
};

struct _CMPIObjectPathFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIObjectPath* op);
    CMPIObjectPath* (*clone)(const CMPIObjectPath* op, CMPIStatus* rc);
    /* The setters here take a non-const path, so a path received as const in a provider call must
       be cloned before it is changed. */
    CMPIStatus (*setNameSpace)(CMPIObjectPath* op, const char* ns);
    CMPIString* (*getNameSpace)(const CMPIObjectPath* op, CMPIStatus* rc);
    CMPIStatus (*setHostname)(CMPIObjectPath* op, const char* hn);
    CMPIString* (*getHostname)(const CMPIObjectPath* op, CMPIStatus* rc);
    CMPIStatus (*setClassName)(CMPIObjectPath* op, const char* cn);
    CMPIString* (*getClassName)(const CMPIObjectPath* op, CMPIStatus* rc);
    /* Give each key the type its class declares. The keys together identify the instance, so a
       missing or wrongly typed key leads to a different object or none. */
    CMPIStatus (*addKey)(CMPIObjectPath* op, const char* name, const CMPIValue* value, const CMPIType type);
    CMPIData (*getKey)(const CMPIObjectPath* op, const char* name, CMPIStatus* rc);
    CMPIData (*getKeyAt)(const CMPIObjectPath* op, CMPICount index, CMPIString** name, CMPIStatus* rc);
    CMPICount (*getKeyCount)(const CMPIObjectPath* op, CMPIStatus* rc);
    /* Copies the namespace only; the class and keys of op stay as they are. The next function
       copies the host name as well. */
    CMPIStatus (*setNameSpaceFromObjectPath)(CMPIObjectPath* op, const CMPIObjectPath* src);
    CMPIStatus (*setHostAndNameSpaceFromObjectPath)(CMPIObjectPath* op, const CMPIObjectPath* src);
    CMPIData (*getClassQualifier)(const CMPIObjectPath* op, const char* qName, CMPIStatus* rc);
    CMPIData (*getPropertyQualifier)(const CMPIObjectPath* op, const char* pName, const char* qName,
                                     CMPIStatus* rc);
    CMPIData (*getMethodQualifier)(const CMPIObjectPath* op, const char* methodName, const char* qName,
                                   CMPIStatus* rc);
    /* The names go from the outside in: method, parameter, qualifier. All three are const char*,
       so a wrong order is not caught by the compiler. */
    CMPIData (*getParameterQualifier)(const CMPIObjectPath* op, const char* mName, const char* pName,
                                      const char* qName, CMPIStatus* rc);
    CMPIString* (*toString)(const CMPIObjectPath* op, CMPIStatus* rc);
};

struct _CMPIArgsFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIArgs* as);
    CMPIArgs* (*clone)(const CMPIArgs* as, CMPIStatus* rc);
    /* The same type serves for input and output. A provider reads in with getArg and fills out
       with addArg. */
    CMPIStatus (*addArg)(const CMPIArgs* as, const char* name, const CMPIValue* value, const CMPIType type);
    CMPIData (*getArg)(const CMPIArgs* as, const char* name, CMPIStatus* rc);
    CMPIData (*getArgAt)(const CMPIArgs* as, CMPICount index, CMPIString** name, CMPIStatus* rc);
    CMPICount (*getArgCount)(const CMPIArgs* as, CMPIStatus* rc);
};

struct _CMPIStringFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIString* st);
    CMPIString* (*clone)(const CMPIString* st, CMPIStatus* rc);
    /* The characters belong to the CMPIString: do not free or change them, and copy them if they
       are needed after the string is gone. */
    const char* (*getCharPtr)(const CMPIString* st, CMPIStatus* rc);
};

struct _CMPIArrayFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIArray* ar);
    CMPIArray* (*clone)(const CMPIArray* ar, CMPIStatus* rc);
    CMPICount (*getSize)(const CMPIArray* ar, CMPIStatus* rc);
    /* Returns the element's code without CMPI_ARRAY, so it can be compared directly with codes
       such as CMPI_uint32. */
    CMPIType (*getSimpleType)(const CMPIArray* ar, CMPIStatus* rc);
    CMPIData (*getElementAt)(const CMPIArray* ar, CMPICount index, CMPIStatus* rc);
    /* index must be below getSize, as the array does not grow, and type must fit the element type
       chosen in newArray. */
    CMPIStatus (*setElementAt)(CMPIArray* ar, CMPICount index, const CMPIValue* value, CMPIType type);
};

struct _CMPIEnumerationFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIEnumeration* en);
    CMPIEnumeration* (*clone)(const CMPIEnumeration* en, CMPIStatus* rc);
    /* Each call moves a position kept behind hdl, even though en is const. Ask hasNext before each
       call: with two elements it answers true, true, false. Two readers of one enumeration would
       take elements from each other. */
    CMPIData (*getNext)(const CMPIEnumeration* en, CMPIStatus* rc);
    CMPIBoolean (*hasNext)(const CMPIEnumeration* en, CMPIStatus* rc);
    CMPIArray* (*toArray)(const CMPIEnumeration* en, CMPIStatus* rc);
};

struct _CMPIDateTimeFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIDateTime* dt);
    CMPIDateTime* (*clone)(const CMPIDateTime* dt, CMPIStatus* rc);
    /* Microseconds, read as a point in time or as a length. Call isInterval first, because the
       number alone does not show which it is. */
    CMPIUint64 (*getBinaryFormat)(const CMPIDateTime* dt, CMPIStatus* rc);
    CMPIString* (*getStringFormat)(const CMPIDateTime* dt, CMPIStatus* rc);
    CMPIBoolean (*isInterval)(const CMPIDateTime* dt, CMPIStatus* rc);
};

/* ---- Provider (MI) tables -------------------------------------------- */

struct _CMPIInstanceMI {
    /* The direction is reversed for the MI types: the provider fills in the handle and table, and
       the broker makes the calls. hdl is free for the provider's own state, which it can reach
       through mi. */
    void* hdl;
    const CMPIInstanceMIFT* ft;
};

struct _CMPIInstanceMIFT {
    /* ftVersion states which layout the table follows and miVersion states the provider's own
       version, so only the first says which entries may be called. */
    int ftVersion;
    int miVersion;
    const char* miName;
    /* terminating tells whether the broker is shutting down. When it is false, the provider can
       answer CMPI_RC_DO_NOT_UNLOAD or CMPI_RC_NEVER_UNLOAD to stay loaded; when it is true, it
       must release what it holds. */
    CMPIStatus (*cleanup)(CMPIInstanceMI* mi, const CMPIContext* ctx, CMPIBoolean terminating);
    /* Providers deliver objects through rslt and return only the outcome, unlike the broker
       functions of the same names, which return an enumeration. Here the objects are paths, so
       returnObjectPath is the call to use. */
    CMPIStatus (*enumerateInstanceNames)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                         const CMPIObjectPath* op);
    CMPIStatus (*enumerateInstances)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                     const CMPIObjectPath* op, const char** properties);
    CMPIStatus (*getInstance)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                              const CMPIObjectPath* op, const char** properties);
    /* The path of the new instance goes back through rslt; the broker's createInstance gives it to
       its caller as the return value. */
    CMPIStatus (*createInstance)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op, const CMPIInstance* inst);
    CMPIStatus (*modifyInstance)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op, const CMPIInstance* inst, const char** properties);
    CMPIStatus (*deleteInstance)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op);
    CMPIStatus (*execQuery)(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                            const CMPIObjectPath* op, const char* query, const char* lang);
};

struct _CMPIAssociationMI {
    void* hdl;
    const CMPIAssociationMIFT* ft;
};

struct _CMPIAssociationMIFT {
    int ftVersion;
    int miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIAssociationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating);
    /* op is the starting object, not an association. The provider finds the associations that
       refer to it, applies the filters and returns the objects at the other end. */
    CMPIStatus (*associators)(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                              const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                              const char* role, const char* resultRole, const char** properties);
    CMPIStatus (*associatorNames)(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                  const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                                  const char* role, const char* resultRole);
    /* Returns the association instances that refer to op, not the objects they lead to. */
    CMPIStatus (*references)(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                             const CMPIObjectPath* op, const char* resultClass, const char* role,
                             const char** properties);
    CMPIStatus (*referenceNames)(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op, const char* resultClass, const char* role);
};

struct _CMPIMethodMI {
    void* hdl;
    const CMPIMethodMIFT* ft;
};

struct _CMPIMethodMIFT {
    int ftVersion;
    int miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIMethodMI* mi, const CMPIContext* ctx, CMPIBoolean terminating);
    /* The method's return value goes through rslt with returnData and its output parameters into
       out. The returned CMPIStatus says only whether the method could be run. */
    CMPIStatus (*invokeMethod)(CMPIMethodMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                               const CMPIObjectPath* op, const char* method, const CMPIArgs* in,
                               CMPIArgs* out);
};

struct _CMPIIndicationMI {
    void* hdl;
    const CMPIIndicationMIFT* ft;
};

struct _CMPIIndicationMIFT {
    int ftVersion;
    int miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIIndicationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating);
    /* Asked before a filter is activated; the returned status is the decision, and anything but
       CMPI_RC_OK refuses the filter for owner. */
    CMPIStatus (*authorizeFilter)(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                                  const char* className, const CMPIObjectPath* op, const char* owner);
    /* CMPI_RC_OK asks the broker to poll for this filter, so a provider that sends its own
       indications must return another code. */
    CMPIStatus (*mustPoll)(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                           const char* className, const CMPIObjectPath* op);
    /* firstActivation is true for the first filter on className. With two filters the calls carry
       true and then false, so shared monitoring is started once. */
    CMPIStatus (*activateFilter)(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                                 const char* className, const CMPIObjectPath* op,
                                 CMPIBoolean firstActivation);
    /* The mirror of activateFilter: removing the same two filters gives lastActivation false and
       then true, and shared monitoring stops on true. */
    CMPIStatus (*deActivateFilter)(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                                   const char* className, const CMPIObjectPath* op,
                                   CMPIBoolean lastActivation);
    /* Separate from activating filters: a provider may send indications only between this call and
       disableIndications, even if filters are already active. */
    CMPIStatus (*enableIndications)(CMPIIndicationMI* mi, const CMPIContext* ctx);
    CMPIStatus (*disableIndications)(CMPIIndicationMI* mi, const CMPIContext* ctx);
};

/* ---- Plug-in entry points ---------------------------------------------
 * Every plug-in of the suite exports these four.  Each returns the table of
 * one face of the provider named providerName, or NULL.  The status argument
 * belongs to the caller and is left untouched. */
CMPI_EXPORT CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* broker, const CMPIContext* ctx,
                                                       const char* providerName, CMPIStatus* rc);
/* Since rc is left alone, a caller learns of a failure only from a NULL result. The provider's
   name arrives as an argument, so one exported symbol can serve several providers in a plug-in. */
CMPI_EXPORT CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* broker, const CMPIContext* ctx,
                                                             const char* providerName, CMPIStatus* rc);
CMPI_EXPORT CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* broker, const CMPIContext* ctx,
                                                   const char* providerName, CMPIStatus* rc);
CMPI_EXPORT CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker* broker, const CMPIContext* ctx,
                                                           const char* providerName, CMPIStatus* rc);

/* These pointer types repeat the signatures of the four entry points, for symbols looked up at run
   time. Such a lookup gives an untyped address and the cast is not checked, so change a signature
   and its pointer type together. */
typedef CMPIInstanceMI* (*VRK_CreateInstanceMI)(const CMPIBroker*, const CMPIContext*, const char*,
                                                CMPIStatus*);
typedef CMPIAssociationMI* (*VRK_CreateAssociationMI)(const CMPIBroker*, const CMPIContext*, const char*,
                                                      CMPIStatus*);
typedef CMPIMethodMI* (*VRK_CreateMethodMI)(const CMPIBroker*, const CMPIContext*, const char*, CMPIStatus*);
typedef CMPIIndicationMI* (*VRK_CreateIndicationMI)(const CMPIBroker*, const CMPIContext*, const char*,
                                                    CMPIStatus*);

/* True when the broker declares the provider-restart entry. */
static inline int VRK_CMPI_providerRestartDeclared(const CMPIBroker* mb) {
    const char* a;
    const char* b;
    /* The order of these tests matters: each pointer is checked before the next line reads through
       it, and a broker without a name counts as not declaring the entry. */
    if (!mb || !mb->bft || !mb->bft->brokerName) return 0;
    if (mb->bft->brokerVersion != VRK_CMPI_RESTART_BROKER_VERSION) return 0;
    if (!(mb->bft->brokerCapabilities & VRK_CMPI_MB_Supports_ProviderRestart)) return 0;
    /* Steps through both strings until they differ or a ends, without needing string.h. Only an
       exact match leaves both at the terminator. For "VRK CIM Hostess" a stops at 'e' while b is
       at the terminator, and for "VRK CIM" a is at the terminator while b is at a space; both
       return 0. */
    for (a = mb->bft->brokerName, b = VRK_CMPI_BROKER_NAME; *a && *a == *b; ++a, ++b) {
    }
    if (*a != *b) return 0;
    /* The slot is read last on purpose. A standard 2.0 table ends at getProperty, so reading it
       before the checks above could go past the end of the broker's table. A declared but NULL
       entry still yields 0. */
    return mb->bft->restartProviders != 0;
}

#ifdef __cplusplus
}
#endif

#endif /* CMPIFT_H */
