#include "PackageDownload.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "FileDescriptor.h"
#include "LazyLibrary.h"
#include "LogRedaction.h"

namespace VRK {
namespace wz {
namespace {

constexpr curl_off_t maxSignatureBytes = 64 * 1024;
const char* const userAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";

// Redirects followed at most; each may lead to any host, over http or
// https, but never from https back to http.
constexpr long maxRedirects = 10;

struct Transfer {
    int fd = -1;
    curl_off_t written = 0;
    curl_off_t cap = 0;
    bool overCap = false;
    bool writeFailed = false;
    const std::atomic<bool>* stop = nullptr;
    CURL* handle = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    bool secure = false;       // a request of this transfer went over https
    std::string downgradedTo;  // the http URL a redirect from https named
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t.written + static_cast<curl_off_t>(n) > t.cap) {
        t.overCap = true;
        return 0;
    }
    if (!writeFull(t.fd, data, n)) {
        t.writeFailed = true;
        return 0;
    }
    t.written += static_cast<curl_off_t>(n);
    return n;
}

// Before each request, the first and every redirected one: once a request
// went over https, no later one goes over http.
int beforeRequest(void* user, char*, char*, int, int) {
    Transfer& t = *static_cast<Transfer*>(user);
    char* url = nullptr;
    if (t.getinfo(t.handle, CURLINFO_EFFECTIVE_URL, &url) != CURLE_OK || !url) return CURL_PREREQFUNC_ABORT;
    const bool https = ::strncasecmp(url, "https://", 8) == 0;
    if (t.secure && !https) {
        t.downgradedTo = url;
        return CURL_PREREQFUNC_ABORT;
    }
    t.secure = t.secure || https;
    return CURL_PREREQFUNC_OK;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const Transfer& t = *static_cast<Transfer*>(user);
    return t.stop && t.stop->load() ? 1 : 0;
}

// libcurl, loaded and initialised at the first download: the plug-in is
// loaded by every inventory, a download is rare.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) init = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    bool loaded = false;
    std::string error;
};

const Curl& curl() {
    static const Curl table = [] {
        Curl c;
        LazyLibrary lib(VRK_CURL_LIBRARY);
        lib.bind(c.globalInit, "curl_global_init");
        lib.bind(c.init, "curl_easy_init");
        lib.bind(c.setopt, "curl_easy_setopt");
        lib.bind(c.perform, "curl_easy_perform");
        lib.bind(c.getinfo, "curl_easy_getinfo");
        lib.bind(c.strerror, "curl_easy_strerror");
        lib.bind(c.cleanup, "curl_easy_cleanup");
        c.error = lib.error();
        c.loaded = lib.complete() && c.globalInit(CURL_GLOBAL_ALL) == CURLE_OK;
        if (lib.complete() && !c.loaded) c.error = "curl_global_init() failed";
        return c;
    }();
    return table;
}

using Deadline = std::chrono::steady_clock::time_point;

// One transfer to a fresh file, ended at `deadline` at the latest.  False
// with `text` "<libcurl text>(<code>)".
bool fetch(Logger& logger, const std::string& uri, const std::string& file, curl_off_t cap, Deadline deadline,
           const std::atomic<bool>& stop, const InstallerSettings& settings, std::string& failure,
           bool& setupFailed) {
    setupFailed = false;
    const Curl& lib = curl();
    if (!lib.loaded) logger.error("ERROR: %s", lib.error.c_str());
    CURL* curl = lib.loaded ? lib.init() : nullptr;
    if (!curl) {
        logger.error("ERROR: Failed to get URI curl_easy_init() failed");
        setupFailed = true;
        failure = "Failed to setup for download";
        return false;
    }
    ::unlink(file.c_str());
    Transfer t;
    t.cap = cap;
    t.stop = &stop;
    t.handle = curl;
    t.getinfo = lib.getinfo;
    t.fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (t.fd < 0) {
        lib.cleanup(curl);
        logger.error("ERROR: Failed to get URI open local file failed");
        setupFailed = true;
        failure = "Failed to save downloaded file.";
        return false;
    }
    char detail[CURL_ERROR_SIZE] = {};
    lib.setopt(curl, CURLOPT_ERRORBUFFER, detail);
    lib.setopt(curl, CURLOPT_URL, uri.c_str());
    lib.setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    lib.setopt(curl, CURLOPT_WRITEDATA, &t);
    lib.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
    lib.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.setopt(curl, CURLOPT_PREREQFUNCTION, beforeRequest);
    lib.setopt(curl, CURLOPT_PREREQDATA, &t);
    lib.setopt(curl, CURLOPT_USERAGENT, userAgent);
    lib.setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    lib.setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    lib.setopt(curl, CURLOPT_FAILONERROR, 1L);
    lib.setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.setopt(curl, CURLOPT_MAXFILESIZE_LARGE, cap);
    lib.setopt(curl, CURLOPT_LOW_SPEED_LIMIT, settings.stallBytesPerSecond);
    lib.setopt(curl, CURLOPT_LOW_SPEED_TIME, settings.stallSeconds);
    const long long left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    lib.setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1LL, left)));
    lib.setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    lib.setopt(curl, CURLOPT_XFERINFODATA, &t);
    lib.setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) lib.setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());

    CURLcode rc = lib.perform(curl);
    ::close(t.fd);
    if (rc != CURLE_OK && t.overCap) rc = CURLE_FILESIZE_EXCEEDED;
    if (rc == CURLE_OK) {
        lib.cleanup(curl);
        ::chmod(file.c_str(), 0700);
        return true;
    }
    long response = 0;
    lib.getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
    const std::string libcurlText = lib.strerror(rc);
    logger.error(
        "Error (GetFile): Comunication finished with error. Error Code: %d Error string: %s ExtendedError: %ld",
        static_cast<int>(rc), libcurlText.c_str(), response);
    // Which limit ended it, say: both the stall and the deadline are a
    // time-out to libcurl.
    if (detail[0]) logger.error("transfer ended: %s", redactUriPasswords(detail).c_str());
    if (!t.downgradedTo.empty())
        logger.error("transfer ended: a redirect from https to http is refused (%s)",
                     redactUriPasswords(t.downgradedTo).c_str());
    failure = libcurlText + "(" + std::to_string(response) + ")";
    lib.cleanup(curl);
    ::unlink(file.c_str());
    return false;
}

}  // namespace

std::string signatureUri(const std::string& uri) {
    const std::size_t end = uri.find_first_of("?#");
    if (end == std::string::npos) return uri + ".sig";
    // The query goes along (a depot's token may be in it); a fragment is
    // no part of the request, and ".sig" after it would be none either.
    const std::string query = uri[end] == '?' ? uri.substr(end, uri.find('#', end) - end) : "";
    return uri.substr(0, end) + ".sig" + query;
}

std::optional<std::string> packageName(const std::string& uri) {
    const std::string path = uri.substr(0, uri.find_first_of("?#"));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return path.substr(slash + 1);
}

void downloadPackage(Logger& logger, const std::string& uri, const std::string& packageFile,
                     const std::atomic<bool>& stop, const InstallerSettings& settings, int& code,
                     std::string& text) {
    logger.info("::_doDownload");
    code = 0;
    text = "OK";
    const std::string shown = redactUriPasswords(uri);
    logger.info("installFromURI with URI = %s to %s", shown.c_str(), packageFile.c_str());
    std::string failure;
    bool setupFailed = false;
    const curl_off_t cap = static_cast<curl_off_t>(settings.maxDownloadBytes);
    const Deadline deadline = std::chrono::steady_clock::now() +
                              std::chrono::seconds(static_cast<long long>(settings.maxDownloadSeconds));
    if (!fetch(logger, uri, packageFile, cap, deadline, stop, settings, failure, setupFailed)) {
        code = 500;
        text = setupFailed ? failure : "Failed to download file. " + failure;
    } else if (!fetch(logger, signatureUri(uri), packageFile + ".sig", maxSignatureBytes, deadline, stop,
                      settings, failure, setupFailed)) {
        code = 500;
        text = setupFailed ? failure : "Failed to download signature. " + failure;
        ::unlink(packageFile.c_str());
    }
    logger.info("return from doDownload");
}

}  // namespace wz
}  // namespace VRK
