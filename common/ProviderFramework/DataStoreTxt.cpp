/*
 * Keeps key/value pairs in a text file together with a parsed copy of its lines in memory.
 * exists() and fetchBool() answer from that copy under the mutex and do not look at the file. A
 * write takes the mutex, then the lock file, reads the file afresh, replaces or appends lines and
 * has the whole file replaced. The new lines become the copy in memory only after that has worked,
 * so a failed write leaves reads as they were. Changes made by another process show up here after
 * this object's next successful write.
 */
#include "DataStoreTxt.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "AutoMutex.h"
#include "FileReplace.h"

namespace VRK {
namespace {

const mode_t kStoreMode = 0600;

// Escaped text holds neither a blank nor a line end, so a line can be cut at its first blank and a
// file at its line feeds. "%" belongs to the set so that a literal "%20" in a key is written
// "%2520" and reads back unchanged.
bool needsEscape(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '%'; }

std::string escape(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (needsEscape(c)) {
            unsigned char u = static_cast<unsigned char>(c);
            // High digit first, as unescape() reads it: a tab (0x09) becomes "%09".
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Only the escapes the store writes itself are decoded; any other "%" (a
// key written before escaping existed, or a damaged one) is taken as it
// stands.
std::string unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: in "a%2" the "%" is at 1, and 1 + 2 is not below
        // the size 3, so it is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            // "%41" would give "A", which escape() leaves alone, so it stays three characters;
            // "%0a" is decoded, since small hex digits count too.
            if (hi >= 0 && lo >= 0 && needsEscape(static_cast<char>(hi * 16 + lo))) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// One setting for all stores of the process; atomic because it may be set while another thread is
// writing.
std::atomic<DataStoreTxt::RewriteFault> rewriteFault{nullptr};

// False with errno set when the test seam fails `step`.
bool stepAllowed(const char* step) {
    // Loaded once, so that the pointer tested is also the pointer called if the setting changes in
    // between.
    DataStoreTxt::RewriteFault fault = rewriteFault.load();
    int err = fault ? fault(step) : 0;
    if (err == 0) return true;
    errno = err;
    return false;
}

// The first line holding `key`: written in the escaped form, else (a store
// from before escaping existed) written as the plain text.
int findKey(const std::vector<DataStoreTxt::Line>& lines, const std::string& key) {
    const std::string escaped = escape(key);
    // The escaped form is looked for in all lines before the plain one, so for the key "a%b" a
    // line "a%25b" wins over a line "a%b" even when that stands earlier.
    for (int pass = 0; pass < 2; ++pass) {
        const std::string& text = pass == 0 ? escaped : key;
        // A key with nothing to escape has the same text in both forms; a second pass would only
        // repeat the first.
        if (pass == 1 && text == escaped) break;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].entry && lines[i].keyText == text) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void DataStoreTxt::setRewriteFault(RewriteFault fault) { rewriteFault.store(fault); }

std::string DataStoreTxt::formatLine(const std::string& key, const std::string& value) {
    return escape(key) + " " + escape(value) + "\r\n";
}

bool DataStoreTxt::parseLine(const std::string& line, std::string& key, std::string& value) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::size_t blank = text.find(' ');
    // A line without a blank, or one that begins with a blank and so has no key, is no entry; key
    // and value are then left untouched. Later blanks belong to the value, as only the first one
    // separates.
    if (blank == std::string::npos || blank == 0) return false;
    key = unescape(text.substr(0, blank));
    value = unescape(text.substr(blank + 1));
    return true;
}

std::vector<DataStoreTxt::Line> DataStoreTxt::splitLines(const std::string& data) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t nl = data.find('\n', start);
        // The line feed stays with its line, and a last line without one runs to the end of the
        // data: "a 1\r\nb 0" gives "a 1\r\n" and "b 0". Since end is always beyond start, the loop
        // moves on.
        std::size_t end = nl == std::string::npos ? data.size() : nl + 1;
        Line line;
        line.raw = data.substr(start, end - start);
        std::string key;
        line.entry = parseLine(line.raw, key, line.value);
        // Taken from the raw bytes and not from the decoded key, because findKey() compares
        // written forms. parseLine() has already found a blank, so find() cannot fail here.
        if (line.entry) line.keyText = line.raw.substr(0, line.raw.find(' '));
        lines.push_back(std::move(line));
        start = end;
    }
    return lines;
}

DataStoreTxt::DataStoreTxt(const std::string& path) : _path(path), _log("DataStore"), _fd(-1) {
    _log.appendLogSource(":" + path);
    // Another process may create the file between the two opens.
    for (int attempt = 0; _fd < 0 && attempt < 3; ++attempt) {
        // A file that exists keeps its mode; only ENOENT leads on to creating one. O_NOFOLLOW
        // makes the open fail when the last part of the path is a symbolic link.
        _fd = ::open(_path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (_fd >= 0 || errno != ENOENT) break;
        _fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kStoreMode);
        // The mode passed to open is cut by the umask; the store's own mode is fixed.
        if (_fd >= 0)
            ::fchmod(_fd, kStoreMode);
        else if (errno != EEXIST)
            break;
    }
    if (_fd < 0) throw DataStoreError("cannot open data store " + _path + ": " + std::strerror(errno));
    std::string error;
    // The destructor does not run when a constructor throws, so the descriptor has to be closed
    // here. The mutex is initialised after this point and needs no clean-up.
    if (!_readFile(_fd, _lines, error)) {
        ::close(_fd);
        throw DataStoreError(error);
    }
    for (std::size_t i = 0; i < _lines.size(); ++i)
        if (!_lines[i].entry) _log.warn("keeping line %zu that is no entry", i + 1);
    pthread_mutex_init(&_mutex, nullptr);
}

DataStoreTxt::~DataStoreTxt() {
    pthread_mutex_destroy(&_mutex);
    if (_fd >= 0) ::close(_fd);
}

bool DataStoreTxt::_readFile(int fd, std::vector<Line>& lines, std::string& error) const {
    std::string data;
    char buf[4096];
    for (;;) {
        // The offset is the number of bytes read so far, so the result does not depend on the
        // descriptor's file position, and a read broken off by a signal is repeated at the same
        // place.
        ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(data.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read data store " + _path + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    // Assigned only once the whole file has been read; on an error the caller's lines are
    // unchanged.
    lines = splitLines(data);
    return true;
}

bool DataStoreTxt::exists(const std::string& key) {
    AutoMutex lock(&_mutex);
    return findKey(_lines, key) >= 0;
}

bool DataStoreTxt::fetchBool(const std::string& key) {
    AutoMutex lock(&_mutex);
    int i = findKey(_lines, key);
    // A missing key reads as false; a caller that must tell it from a stored false asks exists().
    if (i < 0) return false;
    // Any non-zero number counts as true, and text that does not start with a number gives 0,
    // hence false.
    return std::strtol(_lines[static_cast<std::size_t>(i)].value.c_str(), nullptr, 10) != 0;
}

bool DataStoreTxt::storeBool(const std::string& key, bool value) {
    return _storeTexts({{key, value ? "1" : "0"}});
}

bool DataStoreTxt::storeBools(const std::vector<std::pair<std::string, bool>>& entries) {
    // With nothing to write, neither the lock nor the file is touched.
    if (entries.empty()) return true;
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(entries.size());
    for (const auto& entry : entries) texts.emplace_back(entry.first, entry.second ? "1" : "0");
    return _storeTexts(texts);
}

// Every writer of the file, in this process or another, holds an exclusive
// lock on "<store>.lock" from reading the file to renaming its new copy into
// place, so no writer's change is lost.
bool DataStoreTxt::_lock(int& lockFd) {
    // The lock has a file of its own because a rewrite puts a new file in the store's place: a
    // lock on the store itself would stay with the replaced file, and the next writer would not
    // meet it.
    const std::string lockPath = _path + ".lock";
    lockFd = -1;
    if (!stepAllowed("lock")) {
        _log.error("cannot lock %s: %s", lockPath.c_str(), std::strerror(errno));
        return false;
    }
    lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) {
        _log.error("cannot open %s: %s", lockPath.c_str(), std::strerror(errno));
        return false;
    }
    // Waits without a time limit until the present holder lets go; a signal only restarts the
    // wait.
    while (::flock(lockFd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        _log.error("cannot lock %s: %s", lockPath.c_str(), std::strerror(errno));
        ::close(lockFd);
        lockFd = -1;
        return false;
    }
    return true;
}

bool DataStoreTxt::_storeTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Held to the end, also while waiting for the file lock, so reads of this object wait for a
    // running write.
    AutoMutex lock(&_mutex);
    int lockFd = -1;
    if (!_lock(lockFd)) return false;
    // Read the file as it is now: other writers may have changed it since.
    sys::removeLeftCopies(_path);
    std::vector<Line> lines;
    int current = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    std::string error;
    // A store file that has vanished counts as empty: the rewrite creates it again with just the
    // new entries.
    bool ok = current >= 0 || errno == ENOENT;
    if (!ok) error = "cannot open data store " + _path + ": " + std::strerror(errno);
    if (current >= 0) {
        ok = _readFile(current, lines, error);
        ::close(current);
    }
    if (ok) {
        for (const auto& entry : entries) {
            Line line;
            line.raw = formatLine(entry.first, entry.second);
            line.entry = true;
            line.keyText = escape(entry.first);
            line.value = entry.second;
            // Searches the list as changed so far, so a key given twice in one call ends up as one
            // line with the last value.
            int i = findKey(lines, entry.first);
            if (i >= 0) {
                // The line keeps its position, but a key found in its plain form is now written
                // escaped.
                lines[static_cast<std::size_t>(i)] = std::move(line);
            } else {
                // The last line needs its end before another can follow.
                if (!lines.empty() && lines.back().raw.back() != '\n')
                    lines.back().raw += lines.back().entry ? "\r\n" : "\n";
                lines.push_back(std::move(line));
            }
        }
        ok = _rewrite(lines);
    } else {
        _log.error("%s", error.c_str());
    }
    // On failure the old lines stay, and memory does not claim a value the file has not taken.
    if (ok) _lines.swap(lines);
    ::close(lockFd);  // releases the lock
    return ok;
}

bool DataStoreTxt::_rewrite(const std::vector<Line>& lines) {
    std::string data;
    for (const Line& line : lines) data += line.raw;
    const sys::ReplaceFailure failed = sys::replaceFile(_path, data, kStoreMode, rewriteFault.load());
    if (failed) {
        if (std::string(failed.step) == "create")
            _log.error("cannot create a new copy of %s: %s", _path.c_str(), std::strerror(failed.error));
        else
            _log.error("cannot write %s: %s", _path.c_str(), std::strerror(failed.error));
        return false;
    }
    // Keep the store's file open: the renamed copy is now the store.
    int reopened = ::open(_path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    // The old descriptor still refers to the replaced file. If reopening fails it is kept, so that
    // the destructor has a valid one to close, and the write still counts as done because the new
    // file is in place.
    if (reopened >= 0) {
        ::close(_fd);
        _fd = reopened;
    } else {
        _log.warn("cannot reopen %s: %s", _path.c_str(), std::strerror(errno));
    }
    return true;
}

}  // namespace VRK
