#include "DataStoreTxt.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "AutoMutex.h"

namespace VRK {
namespace {

const mode_t kStoreMode = 01600;

bool needsEscape(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '%'; }

std::string escape(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (needsEscape(c)) {
            unsigned char u = static_cast<unsigned char>(c);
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

// A "%" not followed by two hex digits is taken as it stands.
std::string unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string DataStoreTxt::formatLine(const std::string& key, const std::string& value) {
    return escape(key) + " " + escape(value) + "\r\n";
}

bool DataStoreTxt::parseLine(const std::string& line, std::string& key, std::string& value) {
    std::string text = line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::size_t blank = text.find(' ');
    if (blank == std::string::npos || blank == 0) return false;
    key = unescape(text.substr(0, blank));
    value = unescape(text.substr(blank + 1));
    return true;
}

DataStoreTxt::DataStoreTxt(const std::string& path) : _path(path), _log("DataStore"), _fd(-1) {
    _log.appendLogSource(":" + path);
    _fd = ::open(_path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (_fd < 0 && errno == ENOENT) {
        _fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kStoreMode);
        // The mode passed to open is cut by the umask; the store's own mode is fixed.
        if (_fd >= 0) ::fchmod(_fd, kStoreMode);
    }
    if (_fd < 0) throw DataStoreError("cannot open data store " + _path + ": " + std::strerror(errno));
    try {
        _read();
    } catch (...) {
        ::close(_fd);
        throw;
    }
    pthread_mutex_init(&_mutex, nullptr);
}

DataStoreTxt::~DataStoreTxt() {
    pthread_mutex_destroy(&_mutex);
    if (_fd >= 0) ::close(_fd);
}

void DataStoreTxt::_read() {
    std::string data;
    char buf[4096];
    for (;;) {
        ssize_t n = ::pread(_fd, buf, sizeof buf, static_cast<off_t>(data.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw DataStoreError("cannot read data store " + _path + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t nl = data.find('\n', start);
        std::size_t end = nl == std::string::npos ? data.size() : nl;
        Line line;
        line.raw = data.substr(start, end - start);
        line.entry = parseLine(line.raw, line.key, line.value);
        if (!line.entry) _log.warn("keeping line %zu that is no entry", _lines.size() + 1);
        _lines.push_back(line);
        start = end + 1;
    }
}

int DataStoreTxt::_find(const std::string& key) const {
    for (std::size_t i = 0; i < _lines.size(); ++i)
        if (_lines[i].entry && _lines[i].key == key) return static_cast<int>(i);
    return -1;
}

bool DataStoreTxt::exists(const std::string& key) {
    AutoMutex lock(&_mutex);
    return _find(key) >= 0;
}

bool DataStoreTxt::fetchBool(const std::string& key) {
    AutoMutex lock(&_mutex);
    int i = _find(key);
    if (i < 0) return false;
    return std::strtol(_lines[static_cast<std::size_t>(i)].value.c_str(), nullptr, 10) != 0;
}

bool DataStoreTxt::storeBool(const std::string& key, bool value) { return _storeText(key, value ? "1" : "0"); }

bool DataStoreTxt::_storeText(const std::string& key, const std::string& value) {
    AutoMutex lock(&_mutex);
    std::vector<Line> lines = _lines;
    int i = _find(key);
    if (i >= 0) {
        lines[static_cast<std::size_t>(i)].value = value;
    } else {
        lines.push_back(Line{true, key, value, ""});
    }
    if (!_rewrite(lines)) return false;
    _lines.swap(lines);
    return true;
}

bool DataStoreTxt::_rewrite(const std::vector<Line>& lines) {
    std::string data;
    for (const Line& line : lines) {
        if (line.entry)
            data += formatLine(line.key, line.value);
        else
            data += line.raw + "\n";
    }
    const std::string next = _path + ".new";
    int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kStoreMode);
    if (fd < 0) {
        _log.error("cannot create %s: %s", next.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = ::fchmod(fd, kStoreMode) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok || ::rename(next.c_str(), _path.c_str()) != 0) {
        if (ok) err = errno;
        _log.error("cannot write %s: %s", _path.c_str(), std::strerror(err));
        ::unlink(next.c_str());
        return false;
    }
    int dir = ::open(directoryOf(_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Keep the store's file open: the renamed copy is now the store.
    int reopened = ::open(_path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (reopened >= 0) {
        ::close(_fd);
        _fd = reopened;
    } else {
        _log.warn("cannot reopen %s: %s", _path.c_str(), std::strerror(errno));
    }
    return true;
}

}  // namespace VRK
