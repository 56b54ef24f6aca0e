/*
 * Serves CMPI up-calls from memory so that provider code can run inside a unit test. The
 * constructor fills a C function table with the static functions of TestBrokerCalls and passes
 * this as the host handle, from which self() finds the broker again on a call. Most entries first
 * record their name, then ask takeFailure() whether a queued failure applies, and only then touch
 * the instances, indications or callback. One non-recursive mutex guards that state; record(),
 * takeFailure() and addInstance() lock it themselves, so an entry must not hold it when calling
 * them.
 */
#include "TestBroker.h"

#include <strings.h>

namespace VRK {
namespace cmpi {
namespace test {

namespace {

CMPIData uint32Data(CMPIUint32 v) {
    CMPIData d;
    d.type = CMPI_uint32;
    d.state = CMPI_goodValue;
    d.value.uint32 = v;
    return d;
}

// The result handed back beside a failing status. The widest integer of the union is zeroed so
// that a caller who reads the value in spite of the null state does not read uninitialised memory.
CMPIData nothing() {
    CMPIData d;
    d.type = CMPI_null;
    d.state = CMPI_nullValue;
    d.value.uint64 = 0;
    return d;
}

std::string classOf(const CMPIObjectPath* op) { return text(op->ft->getClassName(op, nullptr)); }

// Path text without the host, so requests match whatever host they name.
std::string keyOf(const CMPIObjectPath* op) {
    // The host is changed on a clone, since op may be a stored instance's own path or the
    // caller's. Both sides of a comparison pass through here, so paths naming h1 and h2 give equal
    // keys if the rest of their text agrees.
    CMPIObjectPath* copy = op->ft->clone(op, nullptr);
    copy->ft->setHostname(copy, "");
    std::string key = pathText(copy);
    copy->ft->release(copy);
    return key;
}

// Callers may pass a null rc when they do not want a status; no message is made then.
void setStatus(CMPIStatus* rc, CMPIrc code, const std::string& message = "") {
    if (rc) *rc = makeStatus(code, message);
}

}  // namespace

// The functions are static so that their addresses fit the plain C pointers of CMPIBrokerFT, and
// the struct is a friend of TestBroker to reach its private state. A call is recorded before its
// failure is looked up, so calls() also lists the calls that were made to fail.
struct TestBrokerCalls {
    static CMPIContext* prepareAttachThread(const CMPIBroker* mb, const CMPIContext* ctx) {
        TestBroker* b = TestBroker::self(mb);
        b->record("prepareAttachThread");
        CMPIStatus st = {CMPI_RC_OK, nullptr};
        if (b->takeFailure("prepareAttachThread", &st)) return nullptr;
        // Prepared contexts live as long as the broker.
        CMPIContext* prepared = ctx->ft->clone(ctx, nullptr);
        std::lock_guard<std::mutex> lock(b->_mutex);
        // The broker keeps ownership and releases the context in its destructor, so the thread
        // that receives it must not release it.
        b->_prepared.push_back(prepared);
        return prepared;
    }
    static CMPIStatus attachThread(const CMPIBroker* mb, const CMPIContext*) {
        CMPIStatus st = {CMPI_RC_OK, nullptr};
        TestBroker::self(mb)->record("attachThread");
        // The result can be ignored: st stays OK when no failure is queued and holds the queued
        // status otherwise, and it is returned either way.
        TestBroker::self(mb)->takeFailure("attachThread", &st);
        return st;
    }
    static CMPIStatus detachThread(const CMPIBroker* mb, const CMPIContext*) {
        TestBroker::self(mb)->record("detachThread");
        return CMPIStatus{CMPI_RC_OK, nullptr};
    }
    static CMPIStatus deliverIndication(const CMPIBroker* mb, const CMPIContext*, const char* ns,
                                        const CMPIInstance* ind) {
        TestBroker* b = TestBroker::self(mb);
        b->record("deliverIndication");
        CMPIStatus st = {CMPI_RC_OK, nullptr};
        if (b->takeFailure("deliverIndication", &st)) return st;
        CMPIData d;
        d.type = CMPI_instance;
        d.state = CMPI_goodValue;
        // The cast is needed only because the union member is not const. A delivery made to fail
        // has returned by now, so it shows in calls() but not in indications().
        d.value.inst = const_cast<CMPIInstance*>(ind);
        std::lock_guard<std::mutex> lock(b->_mutex);
        // A null namespace is stored as an empty string, because constructing a std::string from a
        // null pointer is undefined.
        b->_indications.push_back({ns ? ns : "", OwnedData(d)});
        return st;
    }
    // Shared by both enumerate entries; names selects references to the paths instead of the
    // instances. The collected items are the handles held by _instances, not clones, so the lock
    // stays held until newEnumeration() has returned and no other thread can erase an instance in
    // between.
    static CMPIEnumeration* enumerate(TestBroker* b, const CMPIObjectPath* op, bool names) {
        std::vector<CMPIData> items;
        std::vector<CMPIObjectPath*> paths;
        {
            std::lock_guard<std::mutex> lock(b->_mutex);
            for (const OwnedData& d : b->_instances) {
                const CMPIInstance* inst = d.get().value.inst;
                CMPIObjectPath* ip = inst->ft->getObjectPath(inst, nullptr);
                // Only the class itself matches, ignoring case: a request for VRK_Fan finds
                // vrk_fan but not VRK_FanSensor. When nothing matches, the caller gets an empty
                // enumeration with status OK, not an error.
                if (strcasecmp(classOf(ip).c_str(), classOf(op).c_str()) != 0) continue;
                if (names) {
                    CMPIData r;
                    r.type = CMPI_ref;
                    r.state = CMPI_goodValue;
                    r.value.ref = ip;
                    items.push_back(r);
                } else {
                    items.push_back(d.get());
                }
            }
            return newEnumeration(items);
        }
    }
    static CMPIEnumeration* enumerateInstanceNames(const CMPIBroker* mb, const CMPIContext*,
                                                   const CMPIObjectPath* op, CMPIStatus* rc) {
        TestBroker* b = TestBroker::self(mb);
        b->record("enumerateInstanceNames");
        if (b->takeFailure("enumerateInstanceNames", rc)) return nullptr;
        setStatus(rc, CMPI_RC_OK);
        return enumerate(b, op, true);
    }
    static CMPIEnumeration* enumerateInstances(const CMPIBroker* mb, const CMPIContext*,
                                               const CMPIObjectPath* op, const char**, CMPIStatus* rc) {
        TestBroker* b = TestBroker::self(mb);
        b->record("enumerateInstances");
        if (b->takeFailure("enumerateInstances", rc)) return nullptr;
        setStatus(rc, CMPI_RC_OK);
        return enumerate(b, op, false);
    }
    static CMPIInstance* getInstance(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath* op,
                                     const char**, CMPIStatus* rc) {
        TestBroker* b = TestBroker::self(mb);
        b->record("getInstance");
        if (b->takeFailure("getInstance", rc)) return nullptr;
        std::lock_guard<std::mutex> lock(b->_mutex);
        for (const OwnedData& d : b->_instances) {
            const CMPIInstance* inst = d.get().value.inst;
            if (keyOf(inst->ft->getObjectPath(inst, nullptr)) == keyOf(op)) {
                setStatus(rc, CMPI_RC_OK);
                // The clone belongs to the caller, so a later deleteInstance() does not take it
                // away. If several stored instances share a key, the one added first is returned.
                return inst->ft->clone(inst, nullptr);
            }
        }
        setStatus(rc, CMPI_RC_ERR_NOT_FOUND);
        return nullptr;
    }
    static CMPIObjectPath* createInstance(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath* op,
                                          const CMPIInstance* inst, CMPIStatus* rc) {
        TestBroker* b = TestBroker::self(mb);
        b->record("createInstance");
        if (b->takeFailure("createInstance", rc)) return nullptr;
        // Must run without _mutex held, as addInstance() locks it. Existing keys are not looked
        // up, so creating the same instance twice stores two entries.
        b->addInstance(inst);
        setStatus(rc, CMPI_RC_OK);
        return op->ft->clone(op, nullptr);
    }
    static CMPIStatus modifyInstance(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath*,
                                     const CMPIInstance*, const char**) {
        TestBroker::self(mb)->record("modifyInstance");
        return CMPIStatus{CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    }
    static CMPIStatus deleteInstance(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath* op) {
        TestBroker* b = TestBroker::self(mb);
        b->record("deleteInstance");
        CMPIStatus st = {CMPI_RC_OK, nullptr};
        if (b->takeFailure("deleteInstance", &st)) return st;
        std::lock_guard<std::mutex> lock(b->_mutex);
        for (auto it = b->_instances.begin(); it != b->_instances.end(); ++it) {
            const CMPIInstance* inst = it->get().value.inst;
            if (keyOf(inst->ft->getObjectPath(inst, nullptr)) == keyOf(op)) {
                // Erasing invalidates the iterator, so the loop is left at once. Only the first
                // match goes: with two instances of equal key, one call lowers instanceCount() by
                // one.
                b->_instances.erase(it);
                return st;
            }
        }
        return CMPIStatus{CMPI_RC_ERR_NOT_FOUND, nullptr};
    }
    static CMPIEnumeration* execQuery(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath*,
                                      const char*, const char*, CMPIStatus* rc) {
        TestBroker::self(mb)->record("execQuery");
        setStatus(rc, CMPI_RC_ERR_NOT_SUPPORTED);
        return nullptr;
    }
    static CMPIEnumeration* associators(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath*,
                                        const char*, const char*, const char*, const char*, const char**,
                                        CMPIStatus* rc) {
        TestBroker* b = TestBroker::self(mb);
        b->record("associators");
        if (b->takeFailure("associators", rc)) return nullptr;
        setStatus(rc, CMPI_RC_OK);
        // There is no association data to search, so the answer is an empty enumeration with
        // status OK, which a caller can walk like any other.
        return newEnumeration({});
    }
    static CMPIEnumeration* associatorNames(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath*,
                                            const char*, const char*, const char*, const char*,
                                            CMPIStatus* rc) {
        TestBroker::self(mb)->record("associatorNames");
        setStatus(rc, CMPI_RC_OK);
        return newEnumeration({});
    }
    static CMPIEnumeration* references(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath*,
                                       const char*, const char*, const char**, CMPIStatus* rc) {
        TestBroker::self(mb)->record("references");
        setStatus(rc, CMPI_RC_OK);
        return newEnumeration({});
    }
    static CMPIEnumeration* referenceNames(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath*,
                                           const char*, const char*, CMPIStatus* rc) {
        TestBroker::self(mb)->record("referenceNames");
        setStatus(rc, CMPI_RC_OK);
        return newEnumeration({});
    }
    static CMPIData invokeMethod(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath* op,
                                 const char* method, const CMPIArgs* in, CMPIArgs* out, CMPIStatus* rc) {
        TestBroker* b = TestBroker::self(mb);
        b->record("invokeMethod");
        if (b->takeFailure("invokeMethod", rc)) return nothing();
        TestBroker::MethodFn fn;
        {
            std::lock_guard<std::mutex> lock(b->_mutex);
            // The callback is copied under the lock and called after it is released, so it may
            // itself call addInstance(), failNext() or another up-call without deadlocking, and
            // onInvoke() may replace it meanwhile.
            fn = b->_invoke;
        }
        // The callback is given no status, so a call that reaches it reports OK. To test a failing
        // method, queue a failure for invokeMethod instead.
        setStatus(rc, CMPI_RC_OK);
        return fn ? fn(method ? method : "", op, in, out) : uint32Data(0);
    }
    static CMPIStatus setProperty(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*,
                                  const CMPIValue*, CMPIType) {
        return CMPIStatus{CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    }
    static CMPIData getProperty(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*,
                                CMPIStatus* rc) {
        setStatus(rc, CMPI_RC_ERR_NOT_SUPPORTED);
        return nothing();
    }
    static CMPIStatus restartProviders(const CMPIBroker* mb, const CMPIContext*) {
        TestBroker* b = TestBroker::self(mb);
        b->record("restartProviders");
        CMPIStatus st = {CMPI_RC_OK, nullptr};
        if (b->takeFailure("restartProviders", &st)) return st;
        std::lock_guard<std::mutex> lock(b->_mutex);
        // Counts only the restarts that succeeded; one made to fail appears in calls() but leaves
        // this number alone.
        ++b->_restartCalls;
        return st;
    }
};

// The table is filled by position, so the entries must follow the member order of CMPIBrokerFT;
// getInstance, for instance, comes well before enumerateInstances. The capability bit, the broker
// name and the restartProviders entry all depend on declareRestart and must change together,
// because callers check the name and the bit before using the entry. _broker refers to _ft, which
// is declared first and lives as long.
TestBroker::TestBroker(bool declareRestart)
    : _ft{static_cast<unsigned>(CMPI_MB_Class_0) |
              (declareRestart ? VRK_CMPI_MB_Supports_ProviderRestart : 0u),
          CMPIVersion200,
          declareRestart ? VRK_CMPI_BROKER_NAME : "test broker",
          TestBrokerCalls::prepareAttachThread,
          TestBrokerCalls::attachThread,
          TestBrokerCalls::detachThread,
          TestBrokerCalls::deliverIndication,
          TestBrokerCalls::enumerateInstanceNames,
          TestBrokerCalls::getInstance,
          TestBrokerCalls::createInstance,
          TestBrokerCalls::modifyInstance,
          TestBrokerCalls::deleteInstance,
          TestBrokerCalls::execQuery,
          TestBrokerCalls::enumerateInstances,
          TestBrokerCalls::associators,
          TestBrokerCalls::associatorNames,
          TestBrokerCalls::references,
          TestBrokerCalls::referenceNames,
          TestBrokerCalls::invokeMethod,
          TestBrokerCalls::setProperty,
          TestBrokerCalls::getProperty,
          declareRestart ? TestBrokerCalls::restartProviders : nullptr},
      _broker(&_ft, this),
      _context(nullptr) {
    _context = newContext();
    // The context belongs to the broker even when a test has an arena active.
    CMPIContext* owned = _context->ft->clone(_context, nullptr);
    // Releasing the original also takes it out of an active arena, which would otherwise free it
    // at its end. The clone has to be made before this.
    _context->ft->release(_context);
    _context = owned;
    CMPIValue v;
    v.chars = const_cast<char*>("root");
    _context->ft->addEntry(_context, CMPIPrincipal, &v, CMPI_chars);
}

// Contexts got from prepareAttachThread() or context() are invalid from here on, so threads using
// them must have finished. Stored instances and indications are freed by their OwnedData members.
TestBroker::~TestBroker() {
    for (CMPIContext* c : _prepared) c->ft->release(c);
    _context->ft->release(_context);
}

// The cast is unchecked: mb must come from a TestBroker, whose constructor stored this as the
// handle.
TestBroker* TestBroker::self(const CMPIBroker* mb) {
    return static_cast<TestBroker*>(Broker::hostHandle(mb));
}

void TestBroker::addInstance(const CMPIInstance* instance) {
    CMPIData d;
    d.type = CMPI_instance;
    d.state = CMPI_goodValue;
    d.value.inst = const_cast<CMPIInstance*>(instance);
    std::lock_guard<std::mutex> lock(_mutex);
    _instances.emplace_back(d);
}

std::size_t TestBroker::instanceCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _instances.size();
}

void TestBroker::failNext(const std::string& operation, CMPIrc rc, const std::string& message) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Each operation has one slot, so a second call before the first failure is used replaces it.
    // After two calls for getInstance, the next getInstance fails with the second status and the
    // one after that runs normally.
    _failures[operation] = {rc, message};
}

// Returns true if a failure was queued and removes it, so it hits one call only; that happens even
// when rc is null. If none is queued, rc is left untouched and the caller has to set it. The pair
// is copied out so that the status is built after the lock is released.
bool TestBroker::takeFailure(const std::string& operation, CMPIStatus* rc) {
    std::pair<CMPIrc, std::string> failure;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _failures.find(operation);
        if (it == _failures.end()) return false;
        failure = it->second;
        _failures.erase(it);
    }
    if (rc) *rc = makeStatus(failure.first, failure.second);
    return true;
}

void TestBroker::record(const std::string& operation) {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.push_back(operation);
}

void TestBroker::onInvoke(MethodFn fn) {
    std::lock_guard<std::mutex> lock(_mutex);
    _invoke = std::move(fn);
}

// Returns a copy, so a test can go through it while other threads still deliver; later deliveries
// do not show in it.
std::vector<TestBroker::Indication> TestBroker::indications() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _indications;
}

std::vector<std::string> TestBroker::calls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

int TestBroker::restartCalls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _restartCalls;
}

}  // namespace test
}  // namespace cmpi
}  // namespace VRK
