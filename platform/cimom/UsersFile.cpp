#include "UsersFile.h"

#include <crypt.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "CimNames.h"
#include "Host.h"

namespace vrkcimom::cimxml {

namespace {

// "$6$" [ "rounds=N$" ] salt "$" 86 characters of the hash alphabet.
bool isSha512Hash(const std::string& h) {
    if (h.rfind("$6$", 0) != 0) return false;
    std::size_t last = h.rfind('$');
    if (last < 3 || h.size() - last - 1 != 86) return false;
    for (std::size_t i = last + 1; i < h.size(); ++i) {
        char c = h[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '/') return false;
    }
    return true;
}

// The rounds a SHA-512 hash was made with (crypt's default without "rounds=").
unsigned long roundsOf(const std::string& hash) {
    const std::string tag = "$6$rounds=";
    if (hash.rfind(tag, 0) != 0) return 5000;
    return std::strtoul(hash.c_str() + tag.size(), nullptr, 10);
}

// The most rounds a hash may take: an unknown name's password is hashed as
// the costliest listed one, so more would let every wrong name cost minutes.
constexpr unsigned long kMaxRounds = 1000000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// `password` hashed with `setting` (a hash or a "$6$salt$" setting) into
// `out`; false when crypt refuses it.
bool hashWith(const std::string& password, const std::string& setting, std::string& out) {
    auto data = std::make_unique<struct crypt_data>();
    std::memset(data.get(), 0, sizeof(struct crypt_data));
    // crypt_rn rather than crypt_r: it answers NULL on failure, and the
    // sanitizers' crypt_r wrapper has no function to call when the password
    // library is loaded after start-up (this library is loaded to serve).
    const char* got = ::crypt_rn(password.c_str(), setting.c_str(), data.get(), sizeof(struct crypt_data));
    if (got) out = got;
    std::memset(data.get(), 0, sizeof(struct crypt_data));
    return got != nullptr;
}

[[noreturn]] void refuseFile(const std::string& path, const std::string& why) {
    throw ConfigError(path + ": refused: " + why +
                      "; the users file must be a regular file owned by the server's user or root, "
                      "which group and others can neither read nor write (chmod 600)");
}

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

}  // namespace

UsersFile UsersFile::load(const std::string& path) {
    // Opened without following a symbolic link, and checked on the file
    // opened, so what is read is what was checked.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ELOOP) refuseFile(path, "it is a symbolic link");
        throw ConfigError("cannot read " + path + ": " + std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw ConfigError("cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) refuseFile(path, "it is not a regular file");
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        refuseFile(path, "it is owned by user id " + std::to_string(st.st_uid) +
                             ", not by the server's user or root");
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        refuseFile(path, "group or others may use it (mode " + octal(st.st_mode) + ")");
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ConfigError("cannot read " + path + ": " + std::strerror(errno));
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return parse(text, path);
}

UsersFile UsersFile::parse(const std::string& text, const std::string& origin) {
    UsersFile out;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = origin + ":" + std::to_string(number);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // What an editor may add unseen makes a line that cannot be meant:
        // refused, never taken for a name of other bytes.
        if (line.find("\xEF\xBB\xBF") != std::string::npos)
            throw ConfigError(where + ": the line holds a UTF-8 byte-order mark (save the file without one)");
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) throw ConfigError(where + ": expected \"name:hash\"");
        if (isBlank(line[0])) throw ConfigError(where + ": the name begins with a blank");
        if (isBlank(line[colon - 1])) throw ConfigError(where + ": a blank before the colon");
        if (std::any_of(line.begin(), line.end(), [](char c) {
                auto u = static_cast<unsigned char>(c);
                return u < 0x20 || u == 0x7F;
            }))
            throw ConfigError(where + ": the line holds a control character");
        std::string name = line.substr(0, colon), hash = line.substr(colon + 1);
        if (name == kAnonymousPrincipal)
            throw ConfigError(where + ": " + name + " is the principal of requests without credentials");
        // The hash is not shown: a message may be logged.
        if (!isSha512Hash(hash))
            throw ConfigError(where + ": the hash of " + name + " is not in crypt(3) SHA-512 form ($6$...)");
        if (roundsOf(hash) > kMaxRounds)
            throw ConfigError(where + ": the hash of " + name + " takes more than " +
                              std::to_string(kMaxRounds) + " rounds");
        if (!out.hashes_.emplace(name, hash).second)
            throw ConfigError(where + ": " + name + " is listed twice");
        if (out.dummy_.empty() || roundsOf(hash) > roundsOf(out.dummy_)) out.dummy_ = hash;
    }
    if (out.dummy_.empty()) out.dummy_ = "$6$nobodyislisted$";
    return out;
}

bool UsersFile::check(const std::string& user, const std::string& password) const {
    auto it = hashes_.find(user);
    const std::string& setting = it == hashes_.end() ? dummy_ : it->second;
    std::string got;
    bool hashed = hashWith(password, setting, got);
    bool same = hashed && it != hashes_.end() && got.size() == it->second.size() &&
                password.find('\0') == std::string::npos;
    // Compared in full whatever differs, so the time says nothing of where.
    unsigned char diff = 0;
    for (std::size_t i = 0; same && i < got.size(); ++i)
        diff |= static_cast<unsigned char>(got[i] ^ it->second[i]);
    std::fill(got.begin(), got.end(), '\0');
    return same && diff == 0;
}

}  // namespace vrkcimom::cimxml
