// The broker's factory table (CMPIBrokerEncFT) and the Broker that carries
// it next to the host's up-call table.
#include <Logger.h>
#include <SystemInfo.h>

#include <map>
#include <mutex>

#include "Objects.h"

namespace VRK {
namespace cmpi {

using detail::setRc;
using detail::Track;

namespace {

// Supplies the functions a provider calls to create, print, compare and log CMPI objects, and ties
// them to a host's CMPIBroker record. The ef functions check their arguments, set the status and
// pass the work to the factories and helpers of the object layer; kEncFT lists them in table
// order. Constructing a Broker enters its record's address in a map shared by the process, and
// destroying it takes the entry out. The map holds the class test the host may install with
// setClassIsA, which brokerClassIsA looks up by broker address. This mutex guards the map, so take
// it before calling brokers().
std::mutex gBrokersMutex;
// Built on first use, so a Broker made during static initialization in another source file still
// finds a constructed map. The caller must hold gBrokersMutex.
std::map<const CMPIBroker*, ClassIsA>& brokers() {
    static std::map<const CMPIBroker*, ClassIsA> m;
    return m;
}

CMPIInstance* efNewInstance(const CMPIBroker*, const CMPIObjectPath* op, CMPIStatus* rc) {
    // The comma expression sets the status first and then yields the null result; the other
    // functions here fail in the same form. newInstance would accept a null path and use an empty
    // one, so the refusal has to happen here.
    if (!op) return setRc(rc, CMPI_RC_ERR_INVALID_PARAMETER), nullptr;
    setRc(rc, CMPI_RC_OK);
    return newInstance(op);
}
CMPIObjectPath* efNewObjectPath(const CMPIBroker*, const char* ns, const char* cn, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_OK);
    return newObjectPath(ns, cn);
}
CMPIArgs* efNewArgs(const CMPIBroker*, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_OK);
    return newArgs();
}
CMPIString* efNewString(const CMPIBroker*, const char* data, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_OK);
    // A null text gives an empty string, since newString replaces it.
    return newString(data);
}
CMPIArray* efNewArray(const CMPIBroker*, CMPICount size, CMPIType type, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_OK);
    // newArray strips the array flag, so CMPI_string and CMPI_string | CMPI_ARRAY both make an
    // array of strings.
    return newArray(size, type);
}
CMPIDateTime* efNewDateTime(const CMPIBroker*, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_OK);
    // False marks a point in time; true would make the same number an interval.
    return newDateTime(VRK::sys::clock().nowMicroseconds(), false);
}
CMPIDateTime* efNewDateTimeFromBinary(const CMPIBroker*, CMPIUint64 binTime, CMPIBoolean interval,
                                      CMPIStatus* rc) {
    setRc(rc, CMPI_RC_OK);
    return newDateTime(binTime, interval != 0);
}
CMPIDateTime* efNewDateTimeFromChars(const CMPIBroker*, const char* text, CMPIStatus* rc) {
    // Sets no status itself: newDateTimeFromChars reports both success and text that does not
    // parse.
    return newDateTimeFromChars(text, rc);
}
CMPISelectExp* efNewSelectExp(const CMPIBroker*, const char*, const char*, CMPIArray**, CMPIStatus* rc) {
    // Queries are not supported, so a caller gets this code and a null expression whatever the
    // query says.
    setRc(rc, CMPI_RC_ERR_NOT_SUPPORTED);
    return nullptr;
}
CMPIBoolean efClassPathIsA(const CMPIBroker* mb, const CMPIObjectPath* op, const char* type, CMPIStatus* rc) {
    if (!op || !type) return setRc(rc, CMPI_RC_ERR_INVALID_PARAMETER), 0;
    setRc(rc, CMPI_RC_OK);
    // Reads the path through its own function table, so a path made by another implementation
    // works here too.
    return brokerClassIsA(mb, text(op->ft->getNameSpace(op, nullptr)),
                          text(op->ft->getClassName(op, nullptr)), type)
               ? 1
               : 0;
}
CMPIString* efToString(const CMPIBroker*, const void* object, CMPIStatus* rc) {
    if (!object) return setRc(rc, CMPI_RC_ERR_INVALID_PARAMETER), nullptr;
    std::string out;
    // The kind is found from the object's function table. An object whose table is not one of this
    // library's comes back as CMPI_null and is refused as an invalid handle.
    switch (detail::typeOf(object)) {
        case CMPI_string:
            out = text(static_cast<const CMPIString*>(object));
            break;
        case CMPI_ref:
            out = pathText(static_cast<const CMPIObjectPath*>(object));
            break;
        case CMPI_instance: {
            // valueText takes a CMPIData, so the instance is wrapped in one. The state must be
            // changed to good, or the wrapper would still be marked as null. The wrapper just
            // borrows the pointer, and the array case below does the same.
            CMPIData d = detail::nullData(CMPI_instance);
            d.state = CMPI_goodValue;
            d.value.inst = const_cast<CMPIInstance*>(static_cast<const CMPIInstance*>(object));
            out = valueText(d);
            break;
        }
        case CMPI_dateTime: {
            auto* dt = static_cast<const CMPIDateTime*>(object);
            out = formatDateTime(dt->ft->getBinaryFormat(dt, nullptr), dt->ft->isInterval(dt, nullptr) != 0);
            break;
        }
        case CMPI_ARRAY: {
            CMPIData d = detail::nullData(CMPI_ARRAY);
            d.state = CMPI_goodValue;
            d.value.array = const_cast<CMPIArray*>(static_cast<const CMPIArray*>(object));
            out = valueText(d);
            break;
        }
        case CMPI_null:
            return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
        // Args and enumerations have no text form here: they give an empty string with status OK.
        default:
            break;
    }
    setRc(rc, CMPI_RC_OK);
    return newString(out.c_str());
}
// Null means the type has no name here, and the two callers turn that into an invalid handle.
const char* typeName(CMPIType t) {
    // clang-format off
    switch (t) {
    case CMPI_string: return "CMPIString";
    case CMPI_ref: return "CMPIObjectPath";
    case CMPI_instance: return "CMPIInstance";
    case CMPI_args: return "CMPIArgs";
    case CMPI_ARRAY: return "CMPIArray";
    case CMPI_dateTime: return "CMPIDateTime";
    case CMPI_enumeration: return "CMPIEnumeration";
    default: return nullptr;
    }
    // clang-format on
}
CMPIBoolean efIsOfType(const CMPIBroker*, const void* object, const char* type, CMPIStatus* rc) {
    const char* name = typeName(detail::typeOf(object));
    if (!name || !type) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), 0;
    setRc(rc, CMPI_RC_OK);
    // Compares the full name, letter by letter: "CMPIString" matches and "cmpistring" does not.
    return std::string(name) == type ? 1 : 0;
}
CMPIString* efGetType(const CMPIBroker*, const void* object, CMPIStatus* rc) {
    const char* name = typeName(detail::typeOf(object));
    if (!name) return setRc(rc, CMPI_RC_ERR_INVALID_HANDLE), nullptr;
    setRc(rc, CMPI_RC_OK);
    return newString(name);
}
// No message catalogue: the default message is the message.
CMPIString* efGetMessage(const CMPIBroker*, const char*, const char* defMsg, CMPIStatus* rc, CMPICount, ...) {
    setRc(rc, CMPI_RC_OK);
    return newString(defMsg ? defMsg : "");
}
CMPIStatus efLogMessage(const CMPIBroker*, int severity, const char* id, const char* msg,
                        const CMPIString* string) {
    // The id becomes part of the logger's name: id "disk" logs under "CMPI:disk", and a null id
    // under "CMPI".
    Logger logger(std::string("CMPI") + (id ? std::string(":") + id : std::string()));
    // The plain text wins when both forms of the message are given.
    const std::string line = msg ? msg : text(string);
    if (severity == CMPI_SEV_ERROR)
        logger.error("%s", line.c_str());
    else if (severity == CMPI_SEV_WARNING)
        logger.warn("%s", line.c_str());
    else
        logger.info("%s", line.c_str());
    return detail::ok();
}
CMPIStatus efTrace(const CMPIBroker*, int, const char* component, const char* msg, const CMPIString* string) {
    // The trace level is not looked at: traces of any level are logged as info.
    Logger logger(std::string("CMPI") + (component ? std::string(":") + component : std::string()));
    logger.info("%s", (msg ? std::string(msg) : text(string)).c_str());
    return detail::ok();
}
CMPIError* efNewCMPIError(const CMPIBroker*, const char*, const char*, const char*, const CMPIErrorSeverity,
                          const CMPIErrorProbableCause, const CMPIrc, CMPIStatus* rc) {
    setRc(rc, CMPI_RC_ERR_NOT_SUPPORTED);
    return nullptr;
}
CMPIStatus efOpenMessageFile(const CMPIBroker*, const char*, CMPIMsgFileHandle* handle) {
    // There is no catalogue to open, so the handle is set to null and the call still succeeds.
    // Closing has nothing to undo, and efGetMessage2 ignores the handle.
    if (handle) *handle = nullptr;
    return detail::ok();
}
CMPIStatus efCloseMessageFile(const CMPIBroker*, const CMPIMsgFileHandle) { return detail::ok(); }
CMPIString* efGetMessage2(const CMPIBroker*, const char*, const CMPIMsgFileHandle, const char* defMsg,
                          CMPIStatus* rc, CMPICount, ...) {
    setRc(rc, CMPI_RC_OK);
    return newString(defMsg ? defMsg : "");
}

// Filled by position, so the order must be that of CMPIBrokerEncFT. The compiler catches a swap of
// functions with different signatures, but efToString and efGetType have the same one and could
// change places unnoticed. AbiLayout.h does not check this table.
const CMPIBrokerEncFT kEncFT = {CMPICurrentVersion,
                                efNewInstance,
                                efNewObjectPath,
                                efNewArgs,
                                efNewString,
                                efNewArray,
                                efNewDateTime,
                                efNewDateTimeFromBinary,
                                efNewDateTimeFromChars,
                                efNewSelectExp,
                                efClassPathIsA,
                                efToString,
                                efIsOfType,
                                efGetType,
                                efGetMessage,
                                efLogMessage,
                                efTrace,
                                efNewCMPIError,
                                efOpenMessageFile,
                                efCloseMessageFile,
                                efGetMessage2};

}  // namespace

// One constant table serves all brokers; what differs between them is kept in the map.
const CMPIBrokerEncFT* encFT() { return &kEncFT; }

bool brokerClassIsA(const CMPIBroker* broker, const std::string& ns, const std::string& className,
                    const std::string& type) {
    // The test is copied under the lock and called after the lock is gone. The host's function may
    // therefore use a broker itself without deadlock, and a setClassIsA on another thread cannot
    // destroy it during the call.
    ClassIsA isA;
    {
        std::lock_guard<std::mutex> lock(gBrokersMutex);
        auto it = brokers().find(broker);
        if (it != brokers().end()) isA = it->second;
    }
    if (isA) return isA(ns, className, type);
    // With no test installed, or with an unknown broker, there is no knowledge of inheritance: the
    // class matches just when sameName takes the two names as equal.
    return detail::sameName(className.c_str(), type.c_str());
}

// The table of this library goes in the eft slot, and the last two tables, xft and mft, stay null.
// The entry made in the map is empty, which means comparison by name until setClassIsA is called.
Broker::Broker(const CMPIBrokerFT* bft, void* hostHandle)
    : _broker{hostHandle, bft, &kEncFT, nullptr, nullptr} {
    std::lock_guard<std::mutex> lock(gBrokersMutex);
    brokers()[&_broker] = nullptr;
}

Broker::~Broker() {
    std::lock_guard<std::mutex> lock(gBrokersMutex);
    // Without this, a later Broker at the same address could be looked up before its own entry is
    // made and get the old test.
    brokers().erase(&_broker);
}

void Broker::setClassIsA(ClassIsA isA) {
    std::lock_guard<std::mutex> lock(gBrokersMutex);
    // Copied into the member first, because the next line moves the parameter away. An empty
    // function brings back the comparison by name.
    _isA = isA;
    brokers()[&_broker] = std::move(isA);
}

}  // namespace cmpi
}  // namespace VRK
