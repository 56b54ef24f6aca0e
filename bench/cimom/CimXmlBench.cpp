// CIM-XML over HTTP on loopback: GetInstance of the computer system, one
// client on one kept-alive connection, against the same get made in the
// host's own process.  Both report requests per second (items_per_second).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "CimValue.h"
#include "CimXmlServer.h"
#include "Host.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

using namespace vrkcimom;

namespace {

// Shared by both benchmarks, so the HTTP get and the in-process get ask an equally configured host
// for the same instance.
struct Suite {
    Suite() {
        // Comes before the Host is built, so that paths mapped from here on fall under the
        // temporary server.
        VRK::sys::setRoot(server.root());
        HostConfig c;
        c.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-cimxml"};
        // With no request records kept, memory doesn't grow with the number of iterations.
        c.recordLimit = 0;
        host = std::make_unique<Host>(c);
        PathSpec spec = parsePath("root/qzx:VRK_ComputerSystem");
        spec.keys = {KeySpec{"CreationClassName", KeySpec::Kind::String, "VRK_ComputerSystem", nullptr},
                     KeySpec{"Name", KeySpec::Kind::String, VRK::sys::getHostName(), nullptr}};
        op = makePath(host->broker(), spec);
        // The HTTP request puts this same text in its Name key, so both benchmarks address one
        // object.
        name = spec.keys[1].text;
    }
    ~Suite() {
        // The host must go while the root still points at the temporary server. That server is the
        // first member, hence destroyed last, after the host and the root reset.
        host.reset();
        VRK::sys::setRoot("");
    }
    TemporaryServer server;
    std::unique_ptr<Host> host;
    Path op;
    std::string name;
};

// libcurl may hand over one answer in several pieces, so each is appended. Returning any count
// other than size * n would make the transfer fail.
size_t keep(char* p, size_t size, size_t n, void* to) {
    static_cast<std::string*>(to)->append(p, size * n);
    return size * n;
}

void HttpGetComputerSystem(benchmark::State& state) {
    Suite s;
    cimxml::ServerConfig config;
    // Port 0 lets the system pick a free port; the URL below takes the real one from
    // server.port().
    config.port = 0;
    cimxml::Server server(*s.host, config);
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\"><MESSAGE ID=\"1\" PROTOCOLVERSION=\"1.0\"><SIMPLEREQ><IMETHODCALL NAME=\"GetInstance\"><LOCALNAMESPACEPATH><NAMESPACE NAME=\"root\"/><NAMESPACE NAME=\"qzx\"/></LOCALNAMESPACEPATH><IPARAMVALUE NAME=\"InstanceName\"><INSTANCENAME CLASSNAME=\"VRK_ComputerSystem\"><KEYBINDING NAME=\"CreationClassName\"><KEYVALUE>VRK_ComputerSystem</KEYVALUE></KEYBINDING><KEYBINDING NAME=\"Name\"><KEYVALUE>" +
        s.name +
        "</KEYVALUE></KEYBINDING></INSTANCENAME></IPARAMVALUE></IMETHODCALL></SIMPLEREQ></MESSAGE></CIM>";
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    CURL* c = curl.get();
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/cimom";
    curl_slist* headers = nullptr;
    // "Expect:" with no value stops libcurl from sending that header, and so from waiting for a
    // 100 Continue before the body.
    for (const char* h :
         {"Content-Type: application/xml; charset=\"utf-8\"", "CIMOperation: MethodCall",
          "CIMMethod: GetInstance", "CIMObject: root/qzx", "CIMProtocolVersion: 1.0", "Expect:"})
        headers = curl_slist_append(headers, h);
    std::string answer;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer, so body has to stay alive and unchanged until the last
    // transfer.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &keep);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    for (auto _ : state) {
        // keep appends, so without this an earlier answer could satisfy the search below and
        // answer_bytes would grow with each request.
        answer.clear();
        long status = 0;
        // The status is asked for only after a successful transfer. A CIM error can also arrive
        // with status 200, so an instance element is required too; the space after INSTANCE keeps
        // INSTANCENAME from matching.
        if (curl_easy_perform(c) != CURLE_OK ||
            (curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status), status != 200) ||
            answer.find("<INSTANCE ") == std::string::npos) {
            state.SkipWithError("GetInstance over HTTP failed");
            break;
        }
    }
    long connects = 0;
    // libcurl counts the new connections of the last transfer only: 0 means that it reused the
    // kept-alive connection, 1 that it had to open one.
    curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &connects);
    curl_slist_free_all(headers);
    state.SetItemsProcessed(state.iterations());
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
    state.counters["connections"] = static_cast<double>(connects);
}
// Wall time is used because the client thread's CPU time would leave out its wait for the server.
BENCHMARK(HttpGetComputerSystem)->UseRealTime()->MinTime(2.0);

// The same get without XML, HTTP or a socket; the gap between the two rates is the cost of the
// protocol.
void HostGetComputerSystem(benchmark::State& state) {
    Suite s;
    for (auto _ : state) benchmark::DoNotOptimize(s.host->getInstance(s.op.get()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HostGetComputerSystem)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
