/*
 * Asks the host to create a filter, a handler and then the subscription, whose keys are the paths
 * of the first two, so those are made before anything refers to them.
 */
#include "Subscriptions.h"

#include "CmpiCpp.h"

namespace vrktest {

void subscribe(vrkcimom::Host& host, const std::string& systemName, const std::string& indicationClass) {
    const CmpiCpp::CmpiBroker broker(host.broker());
    // Filter and handler get the same "Name" and differ only in their class, so a second call for
    // the same system and indication class builds the same paths again.
    const auto named = [&](const std::string& className) {
        CmpiCpp::CmpiObjectPath p = CmpiCpp::makeCmpiObjectPath(broker, "root/interop", className);
        p.addKey("SystemCreationClassName", "CIM_ComputerSystem");
        p.addKey("SystemName", systemName);
        p.addKey("CreationClassName", className);
        p.addKey("Name", indicationClass);
        return p;
    };
    const CmpiCpp::CmpiObjectPath filterPath = named("CIM_IndicationFilter");
    CmpiCpp::CmpiInstance filter = CmpiCpp::makeCmpiInstance(broker, filterPath);
    filter.addProperty("Name", indicationClass);
    filter.addProperty("Query", "SELECT * FROM " + indicationClass);
    filter.addProperty("QueryLanguage", "WQL");
    // The filter itself lives in root/interop, so the namespace the indications come from has to
    // be named.
    filter.addProperty("SourceNamespace", "root/qzx");
    host.createInstance(filter.toCMPI());
    const CmpiCpp::CmpiObjectPath handlerPath = named("CIM_IndicationHandlerCIMXML");
    CmpiCpp::CmpiInstance handler = CmpiCpp::makeCmpiInstance(broker, handlerPath);
    handler.addProperty("Destination", "http://127.0.0.1:9/");
    host.createInstance(handler.toCMPI());
    CmpiCpp::CmpiObjectPath subscriptionPath =
        CmpiCpp::makeCmpiObjectPath(broker, "root/interop", "CIM_IndicationSubscription");
    // The two references are the whole key: a subscription is identified by its filter and
    // handler, with no name of its own.
    subscriptionPath.addKey("Filter", filterPath);
    subscriptionPath.addKey("Handler", handlerPath);
    CmpiCpp::CmpiInstance subscription = CmpiCpp::makeCmpiInstance(broker, subscriptionPath);
    subscription.addProperty("Filter", filterPath);
    subscription.addProperty("Handler", handlerPath);
    host.createInstance(subscription.toCMPI());
}

}  // namespace vrktest
