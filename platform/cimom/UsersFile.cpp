#include "UsersFile.h"

#include <crypt.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "CimNames.h"
#include "Registration.h"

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

}  // namespace

UsersFile UsersFile::load(const std::string& path) { return parse(readTextFile(path), path); }

UsersFile UsersFile::parse(const std::string& text, const std::string& origin) {
    UsersFile out;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = origin + ":" + std::to_string(number);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0)
            throw ConfigError(where + ": expected \"name:hash\"");
        std::string name = line.substr(0, colon), hash = line.substr(colon + 1);
        // The hash is not shown: a message may be logged.
        if (!isSha512Hash(hash)) throw ConfigError(where + ": the hash of " + name + " is not in crypt(3) SHA-512 form ($6$...)");
        if (!out.hashes_.emplace(name, hash).second) throw ConfigError(where + ": " + name + " is listed twice");
    }
    return out;
}

bool UsersFile::check(const std::string& user, const std::string& password) const {
    auto it = hashes_.find(user);
    if (it == hashes_.end() || password.find('\0') != std::string::npos) return false;
    auto data = std::make_unique<struct crypt_data>();
    std::memset(data.get(), 0, sizeof(struct crypt_data));
    // crypt_rn rather than crypt_r: it answers NULL on failure, and the
    // sanitizers' crypt_r wrapper has no function to call when the password
    // library is loaded after start-up (this library is loaded to serve).
    const char* got = ::crypt_rn(password.c_str(), it->second.c_str(), data.get(), sizeof(struct crypt_data));
    bool same = got && std::strlen(got) == it->second.size();
    // Compared in full whatever differs, so the time says nothing of where.
    unsigned char diff = 0;
    for (std::size_t i = 0; same && i < it->second.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ it->second[i]);
    std::memset(data.get(), 0, sizeof(struct crypt_data));
    return same && diff == 0;
}

}  // namespace vrkcimom::cimxml
