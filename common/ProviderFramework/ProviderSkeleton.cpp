/*
 * Turns a request for a named provider into the C function table that a CMPI broker works with. An
 * entry function passes the name to the given finder, casts the provider to the face it needs and
 * returns that face's table, or null. findOrCreateProvider keeps one provider per name in a
 * registry guarded by a mutex, while createLoggedProvider builds the chain for the one name it is
 * given as its own. Exceptions from lookup or construction pass through these two and are logged
 * and stopped in the entry functions.
 */
#include "ProviderSkeleton.h"

#include <unistd.h>

#include <exception>
#include <memory>

namespace VRK {
namespace skeleton {

CmpiCpp::CmpiProvider* findOrCreateProvider(ProviderMap& registry, pthread_mutex_t& mutex,
                                            const CMPIBroker* broker, const CMPIContext* context,
                                            const char* name, CreateLoggedFn createLoggedProvider) {
    // A std::string must not be built from a null pointer, so a null name uses the empty key; the
    // creator still receives the original pointer.
    const std::string key(name ? name : "");
    CmpiCpp::CmpiProvider* provider = nullptr;
    // Held while the creator runs, so two threads asking for the same new name cannot both build
    // it. Other lookups in this registry wait meanwhile.
    pthread_mutex_lock(&mutex);
    try {
        auto found = registry.find(key);
        if (found != registry.end()) {
            provider = found->second.get();
        } else {
            provider = createLoggedProvider(broker, context, name);
            // A null chain is not kept: the next request tries again.
            if (provider) registry[key].reset(provider);
        }
    } catch (...) {
        pthread_mutex_unlock(&mutex);
        throw;
    }
    pthread_mutex_unlock(&mutex);
    // Each successful lookup adds a reference, including the one that created the provider.
    if (provider) provider->incRefcount();
    return provider;
}

CmpiCpp::CmpiProvider* createLoggedProvider(const std::string& ownName, const char* requestedName,
                                            const CMPIBroker* broker, PluginLoggerFn pluginLogger,
                                            InnerFactoryChooser chooseInner) {
    // A null name is rejected before a CmpiName is made from it. On a mismatch nothing is built:
    // neither the logger nor the inner factory is asked for.
    if (!requestedName || CmpiCpp::CmpiName(requestedName) != CmpiCpp::CmpiName(ownName)) return nullptr;
    Logger& logger = pluginLogger(requestedName);
    CmpiCpp::CmpiBroker cmpiBroker(broker);
    return construct<LoggedProvider>(cmpiBroker, logger, chooseInner());
}

CmpiCpp::CmpiProvider* createAutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                                CmpiManagedInstance* autoStart, ProviderFactory factory) {
    // Owns autoStart until the decorator exists, so a failed allocation or a throwing constructor
    // still frees it; release() then gives up that ownership.
    std::unique_ptr<CmpiManagedInstance> owned(autoStart);
    CmpiCpp::CmpiProvider* decorator =
        new (std::nothrow) AutostartDecorator(broker, logger, owned.get(), factory);
    if (decorator) owned.release();
    return decorator;
}

Logger makePluginLogger(const std::string& name, bool withProcessId) {
    Logger logger(name);
    // With process id 4711 this appends ":4711" to the log source.
    if (withProcessId) logger.appendLogSource(":" + std::to_string(static_cast<long>(getpid())));
    return logger;
}

namespace {

// Runs one entry point: the face's table, or null with the failure logged.
template <typename Face, typename Table, typename GetTable>
Table* entry(const char* entryName, FindFn find, const CMPIBroker* broker, const CMPIContext* context,
             const char* name, GetTable getTable) {
    // Gives the logger and the %s arguments a valid string when name is null.
    const char* shownName = name ? name : "";
    Logger logger(shownName);
    try {
        CmpiCpp::CmpiProvider* provider = find(broker, context, name);
        // A missing provider, or one without the face, yields null without a log line; only
        // exceptions are logged.
        if (!provider) return nullptr;
        Face* face = dynamic_cast<Face*>(provider);
        if (!face) return nullptr;
        return getTable(face);
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.error("%s: %s constructor threw CmpiStatus exception: %s", entryName, shownName,
                     status.str().c_str());
    } catch (const std::exception& e) {
        logger.error("%s: %s constructor threw std::exception: %s", entryName, shownName, e.what());
    } catch (...) {
        logger.error("%s: %s constructor threw unknown exception", entryName, shownName);
    }
    return nullptr;
}

}  // namespace

CMPIInstanceMI* instanceEntry(FindFn find, const CMPIBroker* broker, const CMPIContext* context,
                              const char* name) {
    return entry<CmpiCpp::CmpiInstanceProvider, CMPIInstanceMI>(
        "_Generic_Create_InstanceMI", find, broker, context, name,
        [](CmpiCpp::CmpiInstanceProvider* face) { return face->getInstanceMI(); });
}

CMPIAssociationMI* associationEntry(FindFn find, const CMPIBroker* broker, const CMPIContext* context,
                                    const char* name) {
    return entry<CmpiCpp::CmpiAssociationProvider, CMPIAssociationMI>(
        "_Generic_Create_AssociationMI", find, broker, context, name,
        [](CmpiCpp::CmpiAssociationProvider* face) { return face->getAssociationMI(); });
}

CMPIMethodMI* methodEntry(FindFn find, const CMPIBroker* broker, const CMPIContext* context,
                          const char* name) {
    return entry<CmpiCpp::CmpiMethodProvider, CMPIMethodMI>(
        "_Generic_Create_MethodMI", find, broker, context, name,
        [](CmpiCpp::CmpiMethodProvider* face) { return face->getMethodMI(); });
}

CMPIIndicationMI* indicationEntry(FindFn find, const CMPIBroker* broker, const CMPIContext* context,
                                  const char* name) {
    return entry<CmpiCpp::CmpiIndicationProvider, CMPIIndicationMI>(
        "_Generic_Create_IndicationMI", find, broker, context, name,
        [](CmpiCpp::CmpiIndicationProvider* face) { return face->getIndicationMI(); });
}

// Has the signature of indicationEntry, so it can be used in its place; it looks nothing up and
// creates no provider.
CMPIIndicationMI* noIndicationEntry(FindFn, const CMPIBroker*, const CMPIContext*, const char*) {
    return nullptr;
}

}  // namespace skeleton
}  // namespace VRK
