#include "IndicationExport.h"

#include <curl/curl.h>

#include <memory>

#include "CimValue.h"
#include "CimXmlWriter.h"
#include "InteropRules.h"
#include "Logger.h"
#include "SystemInfo.h"

namespace vrkcimom::cimxml {

namespace {

constexpr std::size_t kQueueLimit = 1000;

Logger& log() {
    static Logger l("cimxml");
    return l;
}

struct Url {
    std::unique_ptr<CURLU, void (*)(CURLU*)> url{curl_url(), curl_url_cleanup};

    std::string part(CURLUPart which) const {
        char* p = nullptr;
        if (curl_url_get(url.get(), which, &p, 0) != CURLUE_OK || !p) return "";
        std::string out = p;
        curl_free(p);
        return out;
    }
};

// The destination without credentials, for a log line.
std::string shown(const std::string& destination) {
    Url u;
    if (!u.url ||
        curl_url_set(u.url.get(), CURLUPART_URL, destination.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return "(not a URL)";
    curl_url_set(u.url.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(u.url.get(), CURLUPART_PASSWORD, nullptr, 0);
    return u.part(CURLUPART_URL);
}

size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

}  // namespace

IndicationExporter::IndicationExporter(Host& host) : host_(host) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    thread_ = std::thread([this] { run(); });
    host_.setIndicationListener([this](const DeliveredIndication& d) { take(d); });
}

IndicationExporter::~IndicationExporter() {
    host_.setIndicationListener({});
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::size_t IndicationExporter::sent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

std::size_t IndicationExporter::failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

void IndicationExporter::take(const DeliveredIndication& d) {
    if (d.subscriptions.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.size() >= kQueueLimit) {
        ++failed_;
        log().warn("an indication of %s was not exported: %zu are waiting already", d.cls.c_str(),
                   queue_.size());
        return;
    }
    queue_.push_back(Pending{d.ns, d.instance, d.subscriptions});
    wake_.notify_all();
}

void IndicationExporter::run() {
    for (;;) {
        Pending p;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            p = std::move(queue_.front());
            queue_.pop_front();
        }
        for (const std::string& handler : p.handlers) exportTo(handler, p);
    }
}

void IndicationExporter::exportTo(const std::string& handler, const Pending& p) {
    std::string destination;
    try {
        Path op = makePath(host_.broker(), parsePath(handler));
        Instance h = host_.storedObject(op.get());
        CMPIStatus st{CMPI_RC_OK, nullptr};
        CMPIData d = h->ft->getProperty(h.get(), "Destination", &st);
        if (st.rc == CMPI_RC_OK && (d.type == CMPI_string || d.type == CMPI_chars) &&
            !(d.state & CMPI_nullValue))
            destination =
                d.type == CMPI_string ? str(d.value.string) : std::string(d.value.chars ? d.value.chars : "");
    } catch (const std::exception& e) {
        log().warn("no destination for an indication of handler %s: %s", handler.c_str(), e.what());
        std::lock_guard<std::mutex> lock(mutex_);
        ++failed_;
        return;
    }
    if (destination == kDiscardDestination) return;
    // What a handler was made with is checked at its creation; a handler
    // loaded from a file as it is can still name another destination.
    if (!loopbackHttpDestination(destination)) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++failed_;
        if (refused_.insert(handler + " " + destination).second)
            log().warn(
                "refused to export indications to %s (handler %s): only http:// on the loopback interface is "
                "served",
                shown(destination).c_str(), handler.c_str());
        return;
    }
    std::uint64_t id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = nextId_++;
    }
    Writer w(VRK::sys::getHostName());
    w.text() = "<EXPMETHODCALL NAME=\"ExportIndication\"><EXPPARAMVALUE NAME=\"NewIndication\">";
    w.instance(p.indication.get(), InstanceStyle{});
    w.text() += "</EXPPARAMVALUE></EXPMETHODCALL>";
    const std::string body = exportMessage(std::to_string(id), w.text());

    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_slist* headers = nullptr;
    for (const char* h : {"Content-Type: application/xml; charset=\"utf-8\"", "CIMExport: MethodRequest",
                          "CIMExportMethod: ExportIndication", "CIMProtocolVersion: 1.0", "Expect:"})
        headers = curl_slist_append(headers, h);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, destination.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 2000L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 5000L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &discard);
    // "localhost" is the loopback address whatever a hosts file says.
    curl_slist* pinned = nullptr;
    Url u;
    curl_url_set(u.url.get(), CURLUPART_URL, destination.c_str(), 0);
    if (u.part(CURLUPART_HOST) == "localhost") {
        std::string port = u.part(CURLUPART_PORT);
        pinned =
            curl_slist_append(pinned, ("localhost:" + (port.empty() ? "80" : port) + ":127.0.0.1").c_str());
        curl_easy_setopt(c, CURLOPT_RESOLVE, pinned);
    }
    CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_slist_free_all(pinned);
    std::lock_guard<std::mutex> lock(mutex_);
    if (rc == CURLE_OK && status == 200) {
        ++sent_;
        return;
    }
    ++failed_;
    log().warn("exporting an indication to %s failed: %s", shown(destination).c_str(),
               rc != CURLE_OK ? curl_easy_strerror(rc) : ("HTTP status " + std::to_string(status)).c_str());
}

}  // namespace vrkcimom::cimxml
