#include "ProvokedIndications.h"

#include <functional>
#include <set>

namespace vrktest {

namespace {

const char kNamespace[] = "root/qzx";

// Any path of the base server's computer system reaches its methods.
const char kBaseServerClass[] = "VRK_ComputerSystem";
// The test events "SendTestIndication" takes are 101 to 103; 101 is the
// one the flag file sends too.
const unsigned int kQueuedTestEvent = 102;

}  // namespace

void switchTestEventsOn(const PluginSession& session) {
    for (const char* flag : {"/tmp/VRK.heartbeats", "/tmp/VRK.test"}) session.createFlagFile(flag);
}

std::vector<FailedRequest> runSenders(PluginSession& session) {
    vrkcimom::Host& host = session.host();
    std::vector<FailedRequest> failures;
    auto ask = [&](const CmpiCpp::CmpiObjectPath& path, const std::string& method,
                   const std::function<void(CmpiCpp::CmpiArgs&)>& fill) {
        CmpiCpp::CmpiArgs args = CmpiCpp::makeCmpiArgs(session.broker());
        if (fill) fill(args);
        try {
            host.invokeMethod(path.toCMPI(), method, args.toCMPI());
        } catch (const vrkcimom::HostError& e) {
            failures.push_back({path.getClassName().str(), method,
                                std::string(vrkcimom::rcName(e.rc())) + " " + e.message()});
        }
    };

    // The plug-ins that send: those with an indication class of their own
    // (the executive's indication face has none).
    std::set<std::string> senders;
    for (const vrkcimom::Registration& r : host.registrations().all())
        if ((r.faces & vrkcimom::FaceIndication) && host.classIsA(r.ns, r.cls, "CIM_Indication"))
            senders.insert(r.provider);
    for (const std::string& provider : senders) host.enableIndications(provider);

    const vrkcimom::Registration* base = host.registrations().find(kNamespace, kBaseServerClass);
    if (base && (base->faces & vrkcimom::FaceMethod))
        ask(session.path(kBaseServerClass), "SendTestIndication",
            [](CmpiCpp::CmpiArgs& args) { args.setArg("EventID", kQueuedTestEvent); });

    for (const vrkcimom::Registration& r : host.registrations().all()) {
        if (!senders.count(r.provider) || !(r.faces & vrkcimom::FaceMethod) ||
            !host.classIsA(r.ns, r.cls, "VRK_AutoStart"))
            continue;
        CmpiCpp::CmpiObjectPath autoStart = CmpiCpp::makeCmpiObjectPath(session.broker(), r.ns, r.cls);
        autoStart.addKey("ProviderName", r.provider);
        ask(autoStart, "PerformWork", nullptr);
    }
    return failures;
}

}  // namespace vrktest
