/*
 * Moves indications from the host to HTTP listeners in three stages. The host's callback puts a
 * matched indication on a bounded queue; one thread takes it off, looks up the destination of each
 * handler and hands a request to the queue of that listener; from there it is posted with libcurl.
 * The CIM-XML call is written once per indication and shared by its requests, which differ in
 * their message id. One mutex guards the first queue, the counters, the next id and the refusals
 * already logged, and it is not held while a request is under way. Shutdown ends the stages in the
 * same order.
 */
#include "IndicationExport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "CimValue.h"
#include "CimXmlWriter.h"
#include "InteropRules.h"
#include "Logger.h"
#include "SystemInfo.h"

namespace vrkcimom::cimxml {

namespace {

// Bounds only the queue between take() and run(); what waits per listener is bounded by
// ExportLimits::queues.
constexpr std::size_t kQueueLimit = 1000;

Logger& log() {
    static Logger l("cimxml");
    return l;
}

struct Url {
    std::unique_ptr<CURLU, void (*)(CURLU*)> url{curl_url(), curl_url_cleanup};

    // Gives "" both for a part the URL lacks and for an error. The text belongs to curl, so it is
    // copied before curl_free.
    std::string part(CURLUPart which, unsigned int flags = 0) const {
        char* p = nullptr;
        if (curl_url_get(url.get(), which, &p, flags) != CURLUE_OK || !p) return "";
        std::string out = p;
        curl_free(p);
        return out;
    }
};

// The destination without credentials, for a log line.
std::string shown(const std::string& destination) {
    Url u;
    // The flag lets a URL with a scheme curl cannot transfer still be parsed and shown. Text that
    // does not parse is left out of the log altogether, since its credentials could not be found
    // and cut.
    if (!u.url ||
        curl_url_set(u.url.get(), CURLUPART_URL, destination.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return "(not a URL)";
    // Setting a part to null removes it from the URL.
    curl_url_set(u.url.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(u.url.get(), CURLUPART_PASSWORD, nullptr, 0);
    return u.part(CURLUPART_URL);
}

// The listener a destination names, "host:port", for which its deliveries
// queue ("localhost" is the loopback address it is pinned to).
std::string listenerOf(const std::string& destination) {
    Url u;
    if (!u.url || curl_url_set(u.url.get(), CURLUPART_URL, destination.c_str(), 0) != CURLUE_OK)
        return destination;
    std::string host = u.part(CURLUPART_HOST);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost") host = "127.0.0.1";
    return host + ":" + u.part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

// The ExportIndication call of an indication, the body of every request
// that delivers it but for the message's id.
std::string exportCall(const CMPIInstance* indication) {
    Writer w(VRK::sys::getHostName());
    // Assigned, not appended: the call starts here and the instance is written after it.
    w.text() = "<EXPMETHODCALL NAME=\"ExportIndication\"><EXPPARAMVALUE NAME=\"NewIndication\">";
    w.instance(indication, InstanceStyle{});
    w.text() += "</EXPPARAMVALUE></EXPMETHODCALL>";
    return std::move(w.text());
}

// A list of texts for curl, freed with its owner.
class CurlList {
public:
    CurlList() = default;
    ~CurlList() { curl_slist_free_all(head_); }
    CurlList(const CurlList&) = delete;
    CurlList& operator=(const CurlList&) = delete;

    void add(const std::string& line) {
        // curl_slist_append copies the line and returns null on failure, leaving the list as it
        // was; head_ is then kept so that the destructor still frees it.
        if (curl_slist* head = curl_slist_append(head_, line.c_str())) head_ = head;
    }
    curl_slist* get() const { return head_; }

private:
    curl_slist* head_ = nullptr;
};

// Returning the full size tells curl the data was taken; a smaller number would end the transfer
// with a write error. Without such a function curl would print the answer to stdout.
size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

}  // namespace

IndicationExporter::IndicationExporter(Host& host, ExportLimits limits)
    : host_(host),
      limits_(limits),
      listeners_(limits.queues, [this](const std::string& listener, std::size_t n) {
          std::lock_guard<std::mutex> lock(mutex_);
          failed_ += n;
          log().warn(
              "%zu indications were not exported to the listener at %s: it did not answer as the exporter stopped",
              n, listener.c_str());
      }) {
    // Runs before the thread starts and before the host can hand over an indication, so no
    // transfer comes ahead of curl's global setup.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    thread_ = std::thread([this] { run(); });
    host_.setIndicationListener([this](const DeliveredIndication& d) { take(d); });
}

// The order matters: the host's listener is taken away first, then run() empties its queue and is
// joined, and only then are the listener queues stopped, so that run() never adds to stopped
// queues. The requests use `this`, so they must be over before the members go.
IndicationExporter::~IndicationExporter() {
    host_.setIndicationListener({});
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    listeners_.stop();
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
    // An indication that no subscription matched is no failure and is not counted.
    if (d.subscriptions.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // When full, the newest indication is dropped and those already waiting keep their turn; the
    // provider's thread is not made to wait for room.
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
            // An empty queue after the wait means stopping_ is set. Testing the queue and not the
            // flag lets indications taken before the stop still be handed on.
            if (queue_.empty()) return;
            p = std::move(queue_.front());
            queue_.pop_front();
        }
        // Stays null until a handler with a destination to send to turns up, so an indication that
        // is only discarded or refused is never written as XML.
        std::shared_ptr<const std::string> payload;
        for (const std::string& handler : p.handlers) exportTo(handler, p, payload);
    }
}

void IndicationExporter::exportTo(const std::string& handler, const Pending& p,
                                  std::shared_ptr<const std::string>& payload) {
    const std::optional<std::string> destination = destinationOf(handler);
    if (!destination) return;
    if (!payload) payload = std::make_shared<const std::string>(exportCall(p.indication.get()));
    const std::string listener = listenerOf(*destination);
    // The request runs later on another thread, so it holds its own copy of the destination and a
    // share of the payload; `p` and the handler's text may be gone by then.
    const DeliveryQueues::Added added = listeners_.add(
        listener, [this, destination = *destination, payload] { return transfer(destination, *payload); });
    if (added == DeliveryQueues::Added::Queued) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Each refusal counts as failed, also one for a reason other than the two logged below.
    ++failed_;
    if (added == DeliveryQueues::Added::DestinationFull)
        log().warn("an indication was not exported to %s: %zu are waiting for that listener already",
                   shown(*destination).c_str(), limits_.queues.perDestination);
    else if (added == DeliveryQueues::Added::TooManyDestinations)
        log().warn("an indication was not exported to %s: %zu other listeners have indications waiting",
                   shown(*destination).c_str(), limits_.queues.destinations);
}

std::optional<std::string> IndicationExporter::destinationOf(const std::string& handler) {
    std::string destination;
    try {
        // The handler is read anew for each indication, so a changed Destination holds from the
        // next one on. A missing property leaves the text empty, which the loopback check refuses.
        Path op = makePath(host_.broker(), parsePath(handler));
        Instance h = host_.storedObject(op.get());
        CMPIStatus st{CMPI_RC_OK, nullptr};
        CMPIData d = h->ft->getProperty(h.get(), "Destination", &st);
        if (st.rc == CMPI_RC_OK) destination = stringOf(d).value_or("");
    } catch (const std::exception& e) {
        log().warn("no destination for an indication of handler %s: %s", handler.c_str(), e.what());
        std::lock_guard<std::mutex> lock(mutex_);
        ++failed_;
        return std::nullopt;
    }
    if (destination == kDiscardDestination) return std::nullopt;
    // What a handler was made with is checked at its creation; a handler
    // loaded from a file as it is can still name another destination.
    if (!loopbackHttpDestination(destination)) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++failed_;
        // Each refused indication is counted, but the warning comes only when the pair is new to
        // the set; the same handler with another bad destination is logged again.
        if (refused_.insert(handler + " " + destination).second)
            log().warn(
                "refused to export indications to %s (handler %s): only http:// on the loopback interface is served",
                shown(destination).c_str(), handler.c_str());
        return std::nullopt;
    }
    return destination;
}

DeliveryQueues::Outcome IndicationExporter::transfer(const std::string& destination,
                                                     const std::string& payload) {
    std::uint64_t id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Each request takes its own number, so one indication sent to two listeners goes out
        // under two message ids.
        id = nextId_++;
    }
    const std::string body = exportMessage(std::to_string(id), payload);

    CurlList headers, pinned;
    // "Expect:" without a value removes the header curl may add to a larger POST, with which it
    // would first wait for an interim "100 Continue".
    for (const char* h : {"Content-Type: application/xml; charset=\"utf-8\"", "CIMExport: MethodRequest",
                          "CIMExportMethod: ExportIndication", "CIMProtocolVersion: 1.0", "Expect:"})
        headers.add(h);
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, destination.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    // Keeps proxies set in the environment out, so the request goes straight to the loopback
    // address.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    // Requests run on several threads, where curl must not use signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.answerTimeout.count()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // curl keeps only the pointer, as it does for the header list, so `body` and `headers` must
    // live until curl_easy_perform returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &discard);
    // "localhost" is the loopback address whatever a hosts file says.
    Url u;
    curl_url_set(u.url.get(), CURLUPART_URL, destination.c_str(), 0);
    if (u.part(CURLUPART_HOST) == "localhost") {
        std::string port = u.part(CURLUPART_PORT);
        pinned.add("localhost:" + (port.empty() ? "80" : port) + ":127.0.0.1");
        curl_easy_setopt(c, CURLOPT_RESOLVE, pinned.get());
    }
    CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    std::lock_guard<std::mutex> lock(mutex_);
    // The status alone decides, as the body is discarded. curl does not follow redirects unless
    // told to, so a 3xx answer counts as failed.
    if (rc == CURLE_OK && status == 200) {
        ++sent_;
        return DeliveryQueues::Outcome::Answered;
    }
    ++failed_;
    log().warn("exporting an indication to %s failed: %s", shown(destination).c_str(),
               rc != CURLE_OK ? curl_easy_strerror(rc) : ("HTTP status " + std::to_string(status)).c_str());
    // Only a listener that kept the request without an answer holds a
    // sender for long; its next request waits for a while.
    return rc == CURLE_OPERATION_TIMEDOUT ? DeliveryQueues::Outcome::Unanswered
                                          : DeliveryQueues::Outcome::Answered;
}

}  // namespace vrkcimom::cimxml
