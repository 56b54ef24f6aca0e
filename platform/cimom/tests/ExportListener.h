// A listener for exported indications on a free loopback port, and the
// interop instances that subscribe one to a query.
#pragma once

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CimXmlClient.h"

namespace cimxmltest {

// Every request's CIMExportMethod and Authorization headers and body.
struct ExportListener {
    struct Got {
        std::string exportHeader, body, authorization;
    };
    std::mutex mutex;
    std::vector<Got> got;
    MHD_Daemon* daemon = nullptr;
    unsigned port = 0;

    static MHD_Result onRequest(void* cls, MHD_Connection* c, const char*, const char*, const char*,
                                const char* data, size_t* size, void** state) {
        auto* self = static_cast<ExportListener*>(cls);
        if (!*state) {
            *state = new std::string;
            return MHD_YES;
        }
        auto* body = static_cast<std::string*>(*state);
        if (*size) {
            body->append(data, *size);
            *size = 0;
            return MHD_YES;
        }
        const char* h = MHD_lookup_connection_value(c, MHD_HEADER_KIND, "CIMExportMethod");
        const char* a = MHD_lookup_connection_value(c, MHD_HEADER_KIND, "Authorization");
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->got.push_back({h ? h : "", *body, a ? a : ""});
        }
        delete body;
        *state = nullptr;
        static const char answer[] =
            "<CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\"><MESSAGE ID=\"1\" PROTOCOLVERSION=\"1.0\"><SIMPLEEXPRSP><EXPMETHODRESPONSE NAME=\"ExportIndication\"/></SIMPLEEXPRSP></MESSAGE></CIM>";
        MHD_Response* r = MHD_create_response_from_buffer(sizeof answer - 1, const_cast<char*>(answer),
                                                          MHD_RESPMEM_PERSISTENT);
        MHD_Result rc = MHD_queue_response(c, 200, r);
        MHD_destroy_response(r);
        return rc;
    }

    ExportListener() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        daemon = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD, 0, nullptr, nullptr, &onRequest, this,
                                  MHD_OPTION_SOCK_ADDR, &a, MHD_OPTION_END);
        port = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
    }
    ~ExportListener() { MHD_stop_daemon(daemon); }
    ExportListener(const ExportListener&) = delete;
    ExportListener& operator=(const ExportListener&) = delete;

    // What arrived, once `done` says it is enough or after five seconds.
    template <typename Done>
    std::vector<Got> waitUntil(Done done) {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (done(got)) return got;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard<std::mutex> lock(mutex);
        return got;
    }
    std::vector<Got> waitFor(std::size_t n) {
        return waitUntil([n](const std::vector<Got>& g) { return g.size() >= n; });
    }
};

inline std::string stringProperty(const std::string& name, const std::string& value) {
    return "<PROPERTY NAME=\"" + name + "\" TYPE=\"string\"><VALUE>" + value + "</VALUE></PROPERTY>";
}

// The four keys of a filter or handler named `name`, as properties and as
// a path in root/interop.
inline std::string objectKeys(const std::string& cls, const std::string& name) {
    return stringProperty("SystemCreationClassName", "CIM_ComputerSystem") +
           stringProperty("SystemName", "test") + stringProperty("CreationClassName", cls) +
           stringProperty("Name", name);
}

inline std::string interopReference(const std::string& cls, const std::string& name) {
    return "<VALUE.REFERENCE><INSTANCEPATH><NAMESPACEPATH><HOST>localhost</HOST>" +
           localNamespace("root/interop") + "</NAMESPACEPATH>" +
           instanceName(cls, {{"SystemCreationClassName", "CIM_ComputerSystem"},
                              {"SystemName", "test"},
                              {"CreationClassName", cls},
                              {"Name", name}}) +
           "</INSTANCEPATH></VALUE.REFERENCE>";
}

inline std::string filterInstance(const std::string& name, const std::string& query) {
    return "<INSTANCE CLASSNAME=\"CIM_IndicationFilter\">" + objectKeys("CIM_IndicationFilter", name) +
           stringProperty("Query", query) + stringProperty("QueryLanguage", "WQL") +
           stringProperty("SourceNamespace", "root/qzx") + "</INSTANCE>";
}

inline std::string handlerInstance(const std::string& name, const std::string& destination) {
    return "<INSTANCE CLASSNAME=\"CIM_IndicationHandlerCIMXML\">" +
           objectKeys("CIM_IndicationHandlerCIMXML", name) + stringProperty("Destination", destination) +
           "</INSTANCE>";
}

inline std::string subscriptionInstance(const std::string& filter, const std::string& handler) {
    return "<INSTANCE CLASSNAME=\"CIM_IndicationSubscription\"><PROPERTY.REFERENCE NAME=\"Filter\">" +
           interopReference("CIM_IndicationFilter", filter) +
           "</PROPERTY.REFERENCE><PROPERTY.REFERENCE NAME=\"Handler\">" +
           interopReference("CIM_IndicationHandlerCIMXML", handler) + "</PROPERTY.REFERENCE></INSTANCE>";
}

}  // namespace cimxmltest
