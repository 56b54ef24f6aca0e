#include "RepositoryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "BuiltinServers.h"
#include "CimNames.h"
#include "CimValue.h"
#include "FileReplace.h"
#include "PrivateFiles.h"
#include "SystemPaths.h"
#include "Utf8Text.h"

namespace vrkcimom {

namespace {

const char kFixedPath[] = "/var/lib/cimhost/root-interop.json";

// Destinations may carry a listener's credentials: the file is the host's own.
constexpr mode_t kFileMode = 0600;
// Nobody else may change what the host delivers to and for whom.
constexpr mode_t kForbidden = S_IWGRP | S_IWOTH;

const char kOwnFile[] =
    "; the kept file must be a regular file owned by the server's user or root, which group and others cannot write, in a directory of the same kind (chmod 700 the directory, chmod 600 the file)";

// A library's exception as a message shows it: a HostError's own message.
std::string faultText(const std::exception& e) {
    if (const auto* h = dynamic_cast<const HostError*>(&e)) return h->message();
    return e.what();
}

// Where in the text of the file an offset lies: in object N (counted from
// 1 among the elements of the top array), or in none (0); and how deep the
// text nests.
struct Scan {
    int depth = 0, deepest = 0;
    std::size_t object = 0;  // the element of the top array being read
    std::size_t deepAt = 0;  // the element in which kMaxDepth was passed
    bool inString = false, escaped = false, array = false;
    void take(char c) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            return;
        }
        const bool startsValue = c == '"' || c == '{' || c == '[' || c == '-' || c == 't' || c == 'f' ||
                                 c == 'n' || (c >= '0' && c <= '9');
        if (depth == 0 && c == '[') array = true;
        if (array && depth == 1 && object == 0 && startsValue) object = 1;
        if (array && depth == 1 && c == ',') ++object;
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest == RepositoryFile::kMaxDepth + 1) deepAt = object;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
};

// ": object N", or nothing outside the objects.
std::string inObject(std::size_t n) { return n ? ": object " + std::to_string(n) : ""; }

}  // namespace

Instance objectFromJson(const CMPIBroker* broker, const nlohmann::json& object, const std::string& where) {
    if (!object.is_object() || !object.contains("path") || !object["path"].is_string())
        throw ConfigError(where + ": every object needs a \"path\"");
    const std::string text = object["path"].get<std::string>();
    const std::string at = where + " (" + shownText(text) + ")";
    try {
        Path op = makePath(broker, parsePath(text));
        Instance inst(broker->eft->newInstance(broker, op.get(), nullptr));
        if (!inst) throw ConfigError(at + ": cannot make the instance");
        if (object.contains("principal") && !object["principal"].is_string())
            throw ConfigError(at + ": its \"principal\" is no string");
        if (!object.contains("properties")) return inst;
        const nlohmann::json& properties = object["properties"];
        if (!properties.is_object()) throw ConfigError(at + ": its \"properties\" are no JSON object");
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            const std::string name = "property " + shownText(it.key());
            const nlohmann::json& v = it.value();
            if (v.is_object() && v.contains("type") && !v["type"].is_string())
                throw ConfigError(at + ": " + name + ": its \"type\" is no string");
            if (v.is_object() && v.contains("array") && !v["array"].is_boolean())
                throw ConfigError(at + ": " + name + ": its \"array\" is no boolean");
            try {
                setProperty(inst.get(), it.key(), Value::fromJson(broker, v));
            } catch (const std::exception& e) {
                throw ConfigError(at + ": " + name + ": " + faultText(e));
            }
        }
        return inst;
    } catch (const ConfigError&) {
        throw;
    } catch (const std::exception& e) {
        throw ConfigError(at + ": " + faultText(e));
    }
}

nlohmann::json objectToJson(const CMPIInstance* inst, const std::string& principal) {
    nlohmann::json full = instanceToJson(inst);
    return {{"path", full["path"]}, {"properties", full["properties"]}, {"principal", principal}};
}

RepositoryFile::RepositoryFile() : path_(VRK::sys::mapPath(kFixedPath)) {
    directory_ = path_.substr(0, path_.rfind('/'));
}

bool RepositoryFile::builtIn() const { return !vrksim::builtinServerOf(VRK::sys::root()).empty(); }

nlohmann::json RepositoryFile::read() const {
    using Outcome = VRK::sys::PrivateRead::Outcome;
    const VRK::sys::PrivateRead r = VRK::sys::readPrivateFile(path_, kForbidden, kMaxBytes);
    if (r.outcome == Outcome::Missing) return nlohmann::json::array();
    if (r.outcome == Outcome::Refused) throw ConfigError(path_ + ": refused: " + r.why + kOwnFile);
    if (r.outcome != Outcome::Read) throw ConfigError(path_ + ": cannot read it: " + r.why);
    // Another user could have put the file there.
    if (const std::string why = VRK::sys::privateDirectoryFault(directory_); !why.empty())
        throw ConfigError(path_ + ": refused: its directory " + directory_ + ": " + why + kOwnFile);
    // What reads and copies a value recurses into it: the depth is known
    // before anything is parsed.
    Scan scan;
    for (char c : r.text) scan.take(c);
    if (scan.deepest > kMaxDepth)
        throw ConfigError(path_ + inObject(scan.deepAt) + ": nested deeper than " +
                          std::to_string(kMaxDepth) + " levels, more than any object the host keeps");
    nlohmann::json objects;
    try {
        objects = nlohmann::json::parse(r.text);
    } catch (const nlohmann::json::parse_error& e) {
        Scan upTo;
        for (std::size_t i = 0; i < e.byte - 1 && i < r.text.size(); ++i) upTo.take(r.text[i]);
        throw ConfigError(path_ + inObject(upTo.object) + ": not JSON at byte " + std::to_string(e.byte) +
                          " of the file");
    }
    if (!objects.is_array()) throw ConfigError(path_ + ": not a JSON array of root/interop objects");
    return objects;
}

void RepositoryFile::write(const std::vector<const std::string*>& objects) const {
    if (builtIn()) return;
    auto cannot = [&](const std::string& why) {
        throw HostError(CMPI_RC_ERR_FAILED, "cannot keep the repository in " + path_ + ": " + why);
    };
    if (const std::string why = VRK::sys::makePrivateDirectory(directory_); !why.empty())
        cannot("cannot make " + directory_ + ": " + why);
    if (const std::string why = VRK::sys::privateDirectoryFault(directory_); !why.empty())
        cannot("its directory " + directory_ + " is refused: " + why);
    std::string text = "[";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        text += i ? ",\n " : "\n ";
        text += *objects[i];
    }
    text += "\n]\n";
    // The host would refuse to read it.
    if (text.size() > kMaxBytes)
        cannot("the kept objects would take " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(kMaxBytes) + " the file may hold");
    if (const VRK::sys::ReplaceFailure failed = VRK::sys::replaceFile(path_, text, kFileMode))
        cannot(std::string(VRK::sys::replaceStepName(*failed.step)) +
               " failed: " + std::strerror(failed.error));
}

WorkingCopyLock::WorkingCopyLock(const RepositoryFile& file) {
    auto cannot = [&](const std::string& why) {
        throw HostError(CMPI_RC_ERR_FAILED, "cannot lock the working copy " + VRK::sys::root() + ": " + why);
    };
    const std::string& dir = file.directory();
    if (const std::string why = VRK::sys::makePrivateDirectory(dir); !why.empty())
        cannot("cannot make " + dir + ": " + why);
    if (const std::string why = VRK::sys::privateDirectoryFault(dir); !why.empty())
        cannot(dir + " is refused: " + why);
    const std::string path = dir + "/lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) cannot(path + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        cannot(path + " is not a regular file");
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        // The holder wrote its number after it took the lock.
        char text[32] = {};
        const ssize_t n = error == EWOULDBLOCK ? ::pread(fd_, text, sizeof text - 1, 0) : -1;
        ::close(fd_);
        if (error != EWOULDBLOCK) cannot(path + ": " + std::strerror(error));
        const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
        throw Held(CMPI_RC_ERR_FAILED, "the working copy " + VRK::sys::root() + " is in use by " +
                                           (pid > 0 ? "process " + std::to_string(pid) : "another process") +
                                           ", which serves it or writes its kept root/interop objects");
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
        // The lock is held all the same; only its holder goes untold.
    }
}

WorkingCopyLock::~WorkingCopyLock() {
    if (fd_ >= 0) ::close(fd_);
}

void WorkingCopyLock::removeLeftCopies(const RepositoryFile& file) const {
    VRK::sys::removeLeftCopies(file.path());
}

}  // namespace vrkcimom
