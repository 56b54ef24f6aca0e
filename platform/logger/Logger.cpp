/*
 * Formats printf-style messages and hands each as a whole line to stderr, syslog or a file, and to
 * memory while a capture lives. A call asks takes() first, formats with vformat() if the level is
 * wanted, then goes through write(). All of it shares one Sink, whose mutex guards the settings,
 * the output and the captured lines. The environment is read once, by whichever of takes(),
 * write() or a LogCapture comes first, so changes made to it later have no effect.
 */
#include "Logger.h"

#include <sys/time.h>
#include <syslog.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "LogCapture.h"

namespace {

// The C library sets up its time-zone state at the first time conversion of
// the process, on whichever thread makes it, and again only when the zone
// setting changes.  Set up once here, as the library loads, the state is
// only read by the conversions of every thread after it (the time stamps
// here and the plug-ins' local dates).
struct TimeZoneAtLoad {
    TimeZoneAtLoad() { tzset(); }
} timeZoneAtLoad;

enum class Destination { Stderr, Syslog, File, None };

// Apart from `lowestTaken`, the fields are to be touched with `mutex` held. `captures` counts the
// live LogCapture objects, which all share the one `captured` list.
struct Sink {
    std::mutex mutex;
    std::condition_variable changed;
    bool configured = false;
    Destination destination = Destination::Stderr;
    Logger::Level threshold = Logger::Level::Warn;
    FILE* file = nullptr;
    int captures = 0;
    std::vector<LogLine> captured;
    // The lowest level some destination takes (kNothing: none), kept up to
    // date under the mutex and read without it; kUnknown before configure().
    static constexpr int kUnknown = -1, kNothing = 3;
    // kNothing (3) lies above Error (2), so no level reaches it. kUnknown (-1) lies below every
    // level and would let all through, so takes() must test for it before comparing.
    std::atomic<int> lowestTaken{kUnknown};

    // To be called under the mutex after any change of destination, threshold or `captures`. A
    // capture outweighs the rest: with VRK_LOG=none the value is 3, and 0 while a capture exists.
    void updateLowest() {
        int lowest = destination == Destination::None ? kNothing : static_cast<int>(threshold);
        if (captures > 0) lowest = static_cast<int>(Logger::Level::Info);
        lowestTaken.store(lowest);
    }

    // The caller holds the mutex. An empty variable counts as unset and gives no warning; names
    // must match exactly, in lower case.
    void configure() {
        if (configured) return;
        configured = true;
        // A setting that cannot be followed is told once, on stderr, and
        // the default taken: a person who asked for a log file learns why
        // none appears.
        const char* dest = std::getenv("VRK_LOG");
        if (dest && std::strcmp(dest, "syslog") == 0) {
            destination = Destination::Syslog;
            openlog("vrk", LOG_PID, LOG_DAEMON);
        } else if (dest && std::strcmp(dest, "none") == 0) {
            destination = Destination::None;
        } else if (dest && std::strncmp(dest, "file:", 5) == 0) {
            // Append mode keeps the lines of earlier runs. The path is what follows the five
            // characters of "file:".
            file = std::fopen(dest + 5, "a");
            destination = file ? Destination::File : Destination::Stderr;
            if (!file)
                warnOfSetting(std::string("VRK_LOG=") + dest + ": cannot open " + (dest + 5) + " (" +
                              std::strerror(errno) + "); logging to stderr");
        } else if (dest && *dest && std::strcmp(dest, "stderr") != 0) {
            warnOfSetting(std::string("VRK_LOG=") + dest +
                          " is none of stderr, syslog, none, file:PATH; logging to stderr");
        }
        const char* level = std::getenv("VRK_LOG_LEVEL");
        if (level && std::strcmp(level, "info") == 0)
            threshold = Logger::Level::Info;
        else if (level && std::strcmp(level, "error") == 0)
            threshold = Logger::Level::Error;
        else if (level && *level && std::strcmp(level, "warn") != 0)
            warnOfSetting(std::string("VRK_LOG_LEVEL=") + level +
                          " is none of info, warn, error; logging warn and error");
        // Comes last: once the value is no longer kUnknown, other threads use it without taking
        // the mutex.
        updateLowest();
    }

    // Prints directly instead of through a Logger: configure() runs with the mutex held, and
    // write() would lock it a second time.
    static void warnOfSetting(const std::string& text) {
        std::fprintf(stderr, "%s WARN Logger: %s\n", stampNow().c_str(), text.c_str());
        std::fflush(stderr);
    }

    // "2026-01-02T03:04:05.678Z": the time of a line.
    static std::string stampNow();
};

Sink& sink() {
    static Sink* s = new Sink;  // never destroyed: loggers run during static teardown
    return *s;
}

const char* levelName(Logger::Level level) {
    switch (level) {
        case Logger::Level::Info:
            return "INFO";
        case Logger::Level::Warn:
            return "WARN";
        case Logger::Level::Error:
            return "ERROR";
    }
    return "?";
}

// The first pass only measures, on a copy, because vsnprintf() uses up the va_list it is given.
// "start %d" with 1 needs 7 characters, so 8 bytes are allocated for the closing zero and then
// trimmed to 7. If measuring fails, the raw format is returned rather than nothing.
std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) return format;
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

}  // namespace

Logger::Logger() = default;
Logger::Logger(const std::string& name) : _source(name) {}

void Logger::appendLogSource(const std::string& text) { _source += text; }

namespace {
std::atomic<Logger::TimeSource> g_timeSource{nullptr};
}  // namespace

void Logger::setTimeSource(TimeSource source) { g_timeSource.store(source); }

std::string Sink::stampNow() {
    struct timeval tv;
    if (Logger::TimeSource source = g_timeSource.load()) {
        // Splits microseconds into the two timeval parts: 1234567 becomes 1 s and 234567 us,
        // printed below as ".234", cut and not rounded.
        unsigned long long us = source();
        tv.tv_sec = static_cast<time_t>(us / 1000000ULL);
        tv.tv_usec = static_cast<suseconds_t>(us % 1000000ULL);
    } else {
        gettimeofday(&tv, nullptr);
    }
    struct tm tmv;
    // UTC, as the "Z" at the end of the stamp says; the local zone plays no part.
    gmtime_r(&tv.tv_sec, &tmv);
    char stamp[40];
    std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &tmv);
    std::snprintf(stamp + n, sizeof stamp - n, ".%03ldZ", static_cast<long>(tv.tv_usec / 1000));
    return stamp;
}

// Normally a single atomic load, so a dropped message costs no lock. The first call finds kUnknown
// and configures under the mutex. With the default threshold the lowest level is 1, and Info (0)
// is turned away.
bool Logger::takes(Level level) {
    Sink& s = sink();
    int lowest = s.lowestTaken.load();
    if (lowest == Sink::kUnknown) {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.configure();
        lowest = s.lowestTaken.load();
    }
    return static_cast<int>(level) >= lowest;
}

// Can be called without takes(), so it configures and checks the threshold itself. Holding the
// mutex to the end keeps lines of different threads from mixing.
void Logger::write(Level level, const std::string& text) const {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.configure();
    // Must precede the threshold check, or a capture would miss the levels the destination drops.
    if (s.captures > 0) {
        s.captured.push_back(LogLine{level, _source, text, std::this_thread::get_id()});
        s.changed.notify_all();
    }
    // Still needed after takes(), which lets every level through while a capture exists.
    if (level < s.threshold) return;
    switch (s.destination) {
        case Destination::None:
            break;
        case Destination::Syslog: {
            int prio = level == Level::Error ? LOG_ERR : level == Level::Warn ? LOG_WARNING : LOG_INFO;
            // The text is passed as an argument, so a percent sign in it is printed and not read
            // as a format.
            syslog(prio, "%s: %s", _source.c_str(), text.c_str());
            break;
        }
        case Destination::Stderr:
        case Destination::File: {
            FILE* out = s.destination == Destination::File ? s.file : stderr;
            std::fprintf(out, "%s %s %s: %s\n", Sink::stampNow().c_str(), levelName(level), _source.c_str(),
                         text.c_str());
            // Flushed line by line, so what was logged is not left in the buffer if the process
            // dies.
            std::fflush(out);
            break;
        }
    }
}

// va_start() has to stand in the variadic function itself, so the three methods get their shared
// body from a macro. Testing takes() first spares a dropped line its formatting.
#define VRK_LOGGER_LEVEL(method, level)                  \
    void Logger::method(const char* format, ...) const { \
        if (!takes(level)) return;                       \
        va_list args;                                    \
        va_start(args, format);                          \
        std::string text = vformat(format, args);        \
        va_end(args);                                    \
        write(level, text);                              \
    }
VRK_LOGGER_LEVEL(info, Level::Info)
VRK_LOGGER_LEVEL(warn, Level::Warn)
VRK_LOGGER_LEVEL(error, Level::Error)
#undef VRK_LOGGER_LEVEL

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(sink().mutex);
    // Must come before updateLowest(), which would otherwise replace kUnknown with a value from
    // unread settings, and takes() would then not configure.
    sink().configure();
    // Only the first of several overlapping captures starts with an empty list; an inner one also
    // sees the lines already kept.
    if (sink().captures++ == 0) sink().captured.clear();
    sink().updateLowest();
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(sink().mutex);
    // The lines stay until the last capture ends, so an outer one keeps those logged during an
    // inner one.
    if (--sink().captures == 0) sink().captured.clear();
    sink().updateLowest();
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(sink().mutex);
    // Returns a copy made under the lock; lines logged later do not appear in it.
    return sink().captured;
}

// Both texts match as substrings, and an empty `source` matches every line.
std::size_t LogCapture::count(const std::string& needle, const std::string& source) const {
    std::lock_guard<std::mutex> lock(sink().mutex);
    std::size_t n = 0;
    for (const LogLine& line : sink().captured)
        if (line.text.find(needle) != std::string::npos &&
            (source.empty() || line.source.find(source) != std::string::npos))
            ++n;
    return n;
}

std::size_t LogCapture::countFromSource(const std::string& source) const {
    std::lock_guard<std::mutex> lock(sink().mutex);
    std::size_t n = 0;
    for (const LogLine& line : sink().captured)
        if (line.source == source) ++n;
    return n;
}

bool LogCapture::waitFor(const std::string& needle, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(sink().mutex);
    // The list is searched before any waiting, so a line captured earlier returns true at once.
    // The wait releases the mutex, without which write() could not add the line; when time runs
    // out, the result of a last search is returned.
    return sink().changed.wait_for(lock, timeout, [&] {
        for (const LogLine& line : sink().captured)
            if (line.text.find(needle) != std::string::npos) return true;
        return false;
    });
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(sink().mutex);
    // Empties the shared list, hence for every live capture.
    sink().captured.clear();
}

std::string LogCapture::dump() const {
    std::lock_guard<std::mutex> lock(sink().mutex);
    std::string out;
    for (const LogLine& line : sink().captured)
        out += std::string(levelName(line.level)) + " " + line.source + ": " + line.text + "\n";
    return out;
}
