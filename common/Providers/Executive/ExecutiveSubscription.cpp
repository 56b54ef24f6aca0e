// The suite's indication filter, handler and subscription in "root/interop",
// created once per executive thread.  When the subscription cannot be made,
// the objects of an earlier run (handler "vrk" with the bare destination
// "file://") are deleted and the three are made again.
#include "LocalPath.h"
#include "VRKExecutiveProvider.h"
#include "VRKUtil.h"

namespace VRK {

namespace {

const std::string interopNameSpace("root/interop");
const std::string suiteName("vrk");
const std::string filterClass("CIM_IndicationFilter");
const std::string handlerClass("CIM_IndicationHandlerCIMXML");
const std::string subscriptionClass("CIM_IndicationSubscription");
const std::string systemClass("CIM_ComputerSystem");
const std::string systemName("localhost");
const std::string staleDestination("file://");

CmpiCpp::CmpiObjectPath namedPath(const CmpiCpp::CmpiBroker& broker, const std::string& cls) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker, interopNameSpace, cls);
    path.addKey("SystemCreationClassName", systemClass);
    path.addKey("SystemName", systemName);
    path.addKey("CreationClassName", cls);
    path.addKey("Name", suiteName);
    return path;
}

CmpiCpp::CmpiObjectPath subscriptionPathFor(const CmpiCpp::CmpiBroker& broker,
                                            const CmpiCpp::CmpiObjectPath& filter,
                                            const CmpiCpp::CmpiObjectPath& handler) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker, interopNameSpace, subscriptionClass);
    path.addKey("Filter", filter);
    path.addKey("Handler", handler);
    return path;
}

struct SuiteObjects {
    explicit SuiteObjects(const CmpiCpp::CmpiBroker& broker)
        : filterPath(namedPath(broker, filterClass)),
          handlerPath(namedPath(broker, handlerClass)),
          subscriptionPath(subscriptionPathFor(broker, filterPath, handlerPath)),
          filter(CmpiCpp::makeCmpiInstance(broker, filterPath)),
          handler(CmpiCpp::makeCmpiInstance(broker, handlerPath)),
          subscription(CmpiCpp::makeCmpiInstance(broker, subscriptionPath)) {
        filter.addProperty("Name", suiteName);
        filter.addProperty("Query", "SELECT * FROM CIM_ProcessIndication");
        filter.addProperty("SystemName", systemName);
        filter.addProperty("CreationClassName", filterClass);
        filter.addProperty("SystemCreationClassName", systemClass);
        filter.addProperty("QueryLanguage", "WQL");
        filter.addProperty("SourceNamespace", "root/qzx");

        handler.addProperty("Destination", "file:///dev/null");
        handler.addProperty("SystemCreationClassName", systemClass);
        handler.addProperty("SystemName", systemName);
        handler.addProperty("CreationClassName", handlerClass);
        handler.addProperty("Name", suiteName);

        subscription.addProperty("Filter", filterPath);
        subscription.addProperty("Handler", handlerPath);
    }
    CmpiCpp::CmpiObjectPath filterPath, handlerPath, subscriptionPath;
    CmpiCpp::CmpiInstance filter, handler, subscription;
};

// Creates the three objects; true when the subscription was made.
bool createSuiteObjects(CmpiCpp::CmpiMBService& service, const CmpiCpp::CmpiContext& threadContext,
                        SuiteObjects& objects, const Logger& logger) {
    try {
        service.createInstance(CmpiCpp::CmpiContext(threadContext.toCMPI()), objects.filter);
        logger.info("created auto filter");
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.warn("filter create exception: %s", status.str().c_str());
    }
    try {
        service.createInstance(CmpiCpp::CmpiContext(threadContext.toCMPI()), objects.handler);
        logger.info("created auto handler / destination");
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.warn("handler create exception: %s", status.str().c_str());
    }
    try {
        service.createInstance(CmpiCpp::CmpiContext(threadContext.toCMPI()), objects.subscription);
        logger.info("created auto subscription");
        return true;
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.warn("subscription create exception: %s", status.str().c_str());
        return false;
    }
}

// The same object whatever host either path carries.
bool samePath(CmpiCpp::CmpiObjectPath a, CmpiCpp::CmpiObjectPath b) {
    a.setHost("");
    b.setHost("");
    return a == b;
}

// Deletes one object; true when it went.
bool deleteObject(CmpiCpp::CmpiMBService& service, const CmpiCpp::CmpiContext& threadContext,
                  const CmpiCpp::CmpiObjectPath& path, const char* what, const Logger& logger) {
    try {
        service.deleteInstance(CmpiCpp::CmpiContext(threadContext.toCMPI()), path);
        logger.info("deleted %s", what);
        return true;
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.warn("%s delete exception: %s", what, status.str().c_str());
        return false;
    }
}

std::vector<CmpiCpp::CmpiInstance> enumerate(CmpiCpp::CmpiMBService& service,
                                             const CmpiCpp::CmpiContext& threadContext,
                                             const CmpiCpp::CmpiBroker& broker, const std::string& cls) {
    std::vector<CmpiCpp::CmpiInstance> out;
    CmpiCpp::CmpiEnumeration e =
        service.enumInstances(CmpiCpp::CmpiContext(threadContext.toCMPI()),
                              CmpiCpp::makeCmpiObjectPath(broker, interopNameSpace, cls), nullptr);
    while (e.hasNext()) out.push_back(e.getNext());
    return out;
}

}  // namespace

void VRKExecutiveProvider::_autoSubscribe(const CmpiCpp::CmpiContext& context) {
    _logger.info("autoIndication Subscribe");
    _logger.info("auto subscribing to indications");
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiMBService service(broker, _logger);
    SuiteObjects objects(broker);
    if (createSuiteObjects(service, context, objects, _logger)) return;

    // Clean-up of an earlier run.  Only a subscription that joins the suite's
    // own filter and a stale handler of the suite is deleted; another
    // client's subscription is never touched.
    try {
        for (const CmpiCpp::CmpiInstance& sub : enumerate(service, context, broker, subscriptionClass)) {
            CmpiCpp::CmpiData handlerRef = sub.getProperty("Handler");
            if (handlerRef.str().find(suiteName) == std::string::npos) continue;
            CmpiCpp::CmpiObjectPath subHandler = handlerRef;
            CmpiCpp::CmpiObjectPath subFilter = sub.getProperty("Filter");
            for (const CmpiCpp::CmpiInstance& filter : enumerate(service, context, broker, filterClass)) {
                if (static_cast<std::string>(filter.getProperty("Name")) != suiteName) continue;
                if (!samePath(subFilter, filter.getPath())) continue;
                for (const CmpiCpp::CmpiInstance& handler :
                     enumerate(service, context, broker, handlerClass)) {
                    if (static_cast<std::string>(handler.getProperty("Name")) != suiteName) continue;
                    std::string destination = handler.getProperty("Destination");
                    if (destination != staleDestination) continue;
                    if (!samePath(subHandler, handler.getPath())) continue;
                    _logger.info("Destination = %s", destination.c_str());
                    deleteObject(service, context, sub.getPath(), "Subscription", _logger);
                    deleteObject(service, context, handler.getPath(), "Handler", _logger);
                    if (deleteObject(service, context, filter.getPath(), "Filter", _logger))
                        createSuiteObjects(service, context, objects, _logger);
                }
            }
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        // An enumeration that fails, or an object without the property
        // read, ends the clean-up; the thread goes on ticking.
        _logger.warn("subscription clean-up ended: %s", status.str().c_str());
    }
}

}  // namespace VRK
