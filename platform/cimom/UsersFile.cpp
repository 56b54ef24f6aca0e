#include "UsersFile.h"

#include <crypt.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>

#include "CimNames.h"
#include "Host.h"
#include "PrivateFiles.h"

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
    throw ConfigError(
        path + ": refused: " + why +
        "; the users file must be a regular file owned by the server's user or root, which group and others can neither read nor write (chmod 600)");
}

}  // namespace

UsersFile UsersFile::load(const std::string& path) {
    const VRK::sys::PrivateRead r =
        VRK::sys::readPrivateFile(path, S_IRWXG | S_IRWXO, std::numeric_limits<std::size_t>::max());
    if (r.outcome == VRK::sys::PrivateRead::Outcome::Refused) refuseFile(path, r.why);
    if (r.outcome != VRK::sys::PrivateRead::Outcome::Read)
        throw ConfigError("cannot read " + path + ": " + r.why);
    return parse(r.text, path);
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
