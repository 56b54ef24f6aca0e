// The code by which the object manager obtains a provider from a plug-in.
//
// Every plug-in exports the four CMPI entry points.  Each asks the plug-in's
// registry (provider name -> provider object, guarded by one mutex) for the
// provider; on a miss the plug-in answers only to its own provider name and
// builds the chain
//   LoggedProvider -> AutostartDecorator -> [PerfmonDecorator ->] provider
// (the executive, which has no auto-start instance, leaves out the
// AutostartDecorator).  One provider object serves all four faces and gains
// one reference for every face handed out.  A plug-in that sends no
// indications (VRK_PROVIDER_SKELETON_WITHOUT_INDICATIONS) hands out the
// other three only.
//
// A plug-in states its name, provider class and auto-start class once, in
// its entry file:
//
//   VRK_PROVIDER_SKELETON("VRKBaseServer", VRK::VRKBaseServerProvider,
//                         VRK::VRK_AutoStartBaseServer)
//
// The macro defines, in that translation unit, the provider-name and
// namespace globals (VRK::plugin::providerName, VRK::plugin::nameSpace), the
// registry, the plug-in logger, the creation callbacks and the exported entry
// points.  Everything per plug-in lives in the plug-in itself (hidden
// symbols, no template statics), so each plug-in keeps its own registry and
// a plug-in that is unloaded and loaded again starts afresh.
#pragma once

#include <pthread.h>

#include <map>
#include <memory>
#include <new>
#include <string>

#include "AutostartDecorator.h"
#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "LoggedProvider.h"
#include "Logger.h"
#include "PerfmonDecorator.h"
#include "PluginGlobals.h"
#include "ProviderFactory.h"
#include "VRKUtil.h"

#define VRK_PLUGIN_EXPORT __attribute__((visibility("default")))

namespace VRK {
namespace skeleton {

// The providers of one plug-in by name; they are deleted with the map when
// the plug-in is unloaded.
using ProviderMap = std::map<std::string, std::unique_ptr<CmpiCpp::CmpiProvider>>;
using CreateLoggedFn = CmpiCpp::CmpiProvider* (*)(const CMPIBroker*, const CMPIContext*, const char*);
using FindFn = CreateLoggedFn;
using PluginLoggerFn = Logger& (*)(const std::string& name);
using InnerFactoryChooser = ProviderFactory (*)();

// The registry lookup: under `mutex`, the provider stored under `name`, or a
// new chain from `createLoggedProvider` (stored unless null; an exception
// passes on and nothing is stored).  A provider found or made gains one
// reference (after the unlock).
CmpiCpp::CmpiProvider* findOrCreateProvider(ProviderMap& registry, pthread_mutex_t& mutex,
                                            const CMPIBroker* broker, const CMPIContext* context,
                                            const char* name, CreateLoggedFn createLoggedProvider);

// The name check and the outermost decorator: null unless `requestedName`
// equals `ownName` as a CIM name; otherwise a LoggedProvider over the factory
// that `chooseInner` gives, with the plug-in logger.
CmpiCpp::CmpiProvider* createLoggedProvider(const std::string& ownName, const char* requestedName,
                                            const CMPIBroker* broker, PluginLoggerFn pluginLogger,
                                            InnerFactoryChooser chooseInner);

// The plug-in logger's first value: named after the provider, with ":" and
// the process id appended when `withProcessId` is set.
Logger makePluginLogger(const std::string& name, bool withProcessId);

// The auto-start decorator over `autoStart`, which it owns from then on (it
// is freed here when the decorator cannot be made).
CmpiCpp::CmpiProvider* createAutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                                CmpiManagedInstance* autoStart, ProviderFactory factory);

// Allocates a chain object; null when memory runs out.  A constructor that
// throws frees the memory and lets the exception pass.
template <typename T, typename... Args>
CmpiCpp::CmpiProvider* construct(Args&&... args) {
    return new (std::nothrow) T(std::forward<Args>(args)...);
}

// The four entry points: find or create the provider, cast it to the face
// and hand out that face's function table; null for another provider name,
// a missing face, or a chain whose construction threw (logged).
CMPIInstanceMI* instanceEntry(FindFn find, const CMPIBroker* broker, const CMPIContext* context,
                              const char* name);
CMPIAssociationMI* associationEntry(FindFn find, const CMPIBroker* broker, const CMPIContext* context,
                                    const char* name);
CMPIMethodMI* methodEntry(FindFn find, const CMPIBroker* broker, const CMPIContext* context,
                          const char* name);
CMPIIndicationMI* indicationEntry(FindFn find, const CMPIBroker* broker, const CMPIContext* context,
                                  const char* name);
// The indication entry point of a plug-in that sends no indications: no
// table for any name, and no provider is looked up or made for it.
CMPIIndicationMI* noIndicationEntry(FindFn find, const CMPIBroker* broker, const CMPIContext* context,
                                    const char* name);

}  // namespace skeleton
}  // namespace VRK

// The part shared by the forms below.  INNER_CHOOSER names a function of
// this translation unit returning the factory the LoggedProvider calls;
// INDICATION_ENTRY is indicationEntry or noIndicationEntry.
#define VRK_PROVIDER_SKELETON_COMMON_(NAME, PROVIDER_CLASS, INNER_CHOOSER, WITH_PID, INDICATION_ENTRY)       \
    namespace VRK {                                                                                          \
    namespace plugin {                                                                                       \
    const std::string providerName(NAME);                                                                    \
    const std::string nameSpace("root/qzx");                                                                 \
    }                                                                                                        \
    }                                                                                                        \
    namespace {                                                                                              \
    pthread_mutex_t vrkRegistryMutex = PTHREAD_MUTEX_INITIALIZER;                                            \
    VRK::skeleton::ProviderMap& vrkRegistry() {                                                              \
        static VRK::skeleton::ProviderMap registry;                                                          \
        return registry;                                                                                     \
    }                                                                                                        \
    Logger& vrkPluginLogger(const std::string& name) {                                                       \
        static Logger logger(VRK::skeleton::makePluginLogger(name, WITH_PID));                               \
        return logger;                                                                                       \
    }                                                                                                        \
    CmpiCpp::CmpiProvider* createProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger) {               \
        return VRK::skeleton::construct<PROVIDER_CLASS>(broker, logger);                                     \
    }                                                                                                        \
    CmpiCpp::CmpiProvider* createPerfmonProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger) {        \
        return VRK::skeleton::construct<VRK::PerfmonDecorator>(broker, logger, createProvider);              \
    }                                                                                                        \
    [[maybe_unused]] VRK::ProviderFactory vrkChooseProviderFactory() {                                       \
        return VRK::VRKUtil::PerfmonEnabled() ? createPerfmonProvider : createProvider;                      \
    }                                                                                                        \
    CmpiCpp::CmpiProvider* createLoggedProvider(const CMPIBroker* broker, const CMPIContext*,                \
                                                const char* name) {                                          \
        return VRK::skeleton::createLoggedProvider(VRK::plugin::providerName, name, broker, vrkPluginLogger, \
                                                   INNER_CHOOSER);                                           \
    }                                                                                                        \
    CmpiCpp::CmpiProvider* findOrCreateProvider(const CMPIBroker* broker, const CMPIContext* context,        \
                                                const char* name) {                                          \
        return VRK::skeleton::findOrCreateProvider(vrkRegistry(), vrkRegistryMutex, broker, context, name,   \
                                                   createLoggedProvider);                                    \
    }                                                                                                        \
    }                                                                                                        \
    extern "C" VRK_PLUGIN_EXPORT CMPIInstanceMI* _Generic_Create_InstanceMI(                                 \
        const CMPIBroker* broker, const CMPIContext* context, const char* name, CMPIStatus*) {               \
        return VRK::skeleton::instanceEntry(findOrCreateProvider, broker, context, name);                    \
    }                                                                                                        \
    extern "C" VRK_PLUGIN_EXPORT CMPIAssociationMI* _Generic_Create_AssociationMI(                           \
        const CMPIBroker* broker, const CMPIContext* context, const char* name, CMPIStatus*) {               \
        return VRK::skeleton::associationEntry(findOrCreateProvider, broker, context, name);                 \
    }                                                                                                        \
    extern "C" VRK_PLUGIN_EXPORT CMPIMethodMI* _Generic_Create_MethodMI(                                     \
        const CMPIBroker* broker, const CMPIContext* context, const char* name, CMPIStatus*) {               \
        return VRK::skeleton::methodEntry(findOrCreateProvider, broker, context, name);                      \
    }                                                                                                        \
    extern "C" VRK_PLUGIN_EXPORT CMPIIndicationMI* _Generic_Create_IndicationMI(                             \
        const CMPIBroker* broker, const CMPIContext* context, const char* name, CMPIStatus*) {               \
        return VRK::skeleton::INDICATION_ENTRY(findOrCreateProvider, broker, context, name);                 \
    }

// The auto-start part: the instance is made when the chain is built, the
// perfmon flag file is tested then, once, and the decorator starts the
// provider lazily through the factory chosen.
#define VRK_PROVIDER_AUTOSTART_(AUTOSTART_CLASS)                                                        \
    namespace {                                                                                         \
    VRK::ProviderFactory vrkChooseProviderFactory();                                                    \
    CmpiCpp::CmpiProvider* createAutostartProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger) { \
        VRK::CmpiManagedInstance* autoStart = new AUTOSTART_CLASS(logger, VRK::plugin::nameSpace);      \
        return VRK::skeleton::createAutostartDecorator(broker, logger, autoStart,                       \
                                                       vrkChooseProviderFactory());                     \
    }                                                                                                   \
    VRK::ProviderFactory vrkChooseAutostartFactory() { return createAutostartProvider; }                \
    }

// A plug-in with an auto-start instance.
#define VRK_PROVIDER_SKELETON(NAME, PROVIDER_CLASS, AUTOSTART_CLASS) \
    VRK_PROVIDER_AUTOSTART_(AUTOSTART_CLASS)                         \
    VRK_PROVIDER_SKELETON_COMMON_(NAME, PROVIDER_CLASS, vrkChooseAutostartFactory, false, indicationEntry)

// A plug-in with an auto-start instance that sends no indications: its
// indication entry point hands out no table (the other three do).
#define VRK_PROVIDER_SKELETON_WITHOUT_INDICATIONS(NAME, PROVIDER_CLASS, AUTOSTART_CLASS) \
    VRK_PROVIDER_AUTOSTART_(AUTOSTART_CLASS)                                             \
    VRK_PROVIDER_SKELETON_COMMON_(NAME, PROVIDER_CLASS, vrkChooseAutostartFactory, false, noIndicationEntry)

// The same, with ":" and the process id appended to the plug-in logger's
// log source.
#define VRK_PROVIDER_SKELETON_WITH_PID(NAME, PROVIDER_CLASS, AUTOSTART_CLASS) \
    VRK_PROVIDER_AUTOSTART_(AUTOSTART_CLASS)                                  \
    VRK_PROVIDER_SKELETON_COMMON_(NAME, PROVIDER_CLASS, vrkChooseAutostartFactory, true, indicationEntry)

// A plug-in without an auto-start instance (the executive): the perfmon
// flag file is tested when the chain is built and the LoggedProvider makes
// the provider at once.
#define VRK_PROVIDER_SKELETON_NO_AUTOSTART(NAME, PROVIDER_CLASS) \
    VRK_PROVIDER_SKELETON_COMMON_(NAME, PROVIDER_CLASS, vrkChooseProviderFactory, false, indicationEntry)
