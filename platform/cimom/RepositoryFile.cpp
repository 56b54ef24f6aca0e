#include "RepositoryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "BuiltinServers.h"
#include "CimNames.h"
#include "CimValue.h"
#include "FileRead.h"
#include "SystemPaths.h"

namespace vrkcimom {

namespace {

const char kFixedPath[] = "/var/lib/cimhost/root-interop.json";

// Destinations may carry a listener's credentials: the file is the host's own.
constexpr mode_t kFileMode = 0600;

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Instance objectFromJson(const CMPIBroker* broker, const nlohmann::json& object, const std::string& where) {
    if (!object.is_object() || !object.contains("path") || !object["path"].is_string())
        throw ConfigError(where + ": every object needs a \"path\"");
    Path op = makePath(broker, parsePath(object["path"].get<std::string>()));
    Instance inst(broker->eft->newInstance(broker, op.get(), nullptr));
    if (object.contains("properties"))
        for (auto it = object["properties"].begin(); it != object["properties"].end(); ++it)
            setProperty(inst.get(), it.key(), Value::fromJson(broker, it.value()));
    return inst;
}

nlohmann::json objectToJson(const CMPIInstance* inst, const std::string& principal) {
    nlohmann::json full = instanceToJson(inst);
    return {{"path", full["path"]}, {"properties", full["properties"]}, {"principal", principal}};
}

RepositoryFile::RepositoryFile() : path_(VRK::sys::mapPath(kFixedPath)) {}

nlohmann::json RepositoryFile::read() const {
    std::string text;
    if (!VRK::sys::readWholeText(path_, text)) {
        if (errno == ENOENT) return nlohmann::json::array();
        throw ConfigError(path_ + ": " + std::strerror(errno));
    }
    nlohmann::json objects = nlohmann::json::parse(text, nullptr, false);
    if (!objects.is_array()) throw ConfigError(path_ + ": not a JSON array of root/interop objects");
    return objects;
}

void RepositoryFile::write(const nlohmann::json& objects) const {
    if (!vrksim::builtinServerOf(VRK::sys::root()).empty()) return;
    const std::string dir = path_.substr(0, path_.rfind('/'));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A copy of its own in the same directory, so that the rename replaces
    // the file in one step.
    std::string next = path_ + ".XXXXXX";
    const int fd = ::mkostemp(&next[0], O_CLOEXEC);
    if (fd < 0)
        throw HostError(CMPI_RC_ERR_FAILED,
                        "cannot keep the repository in " + path_ + ": " + std::strerror(errno));
    std::string text = "[";
    for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? ",\n " : "\n ") + objects[i].dump();
    text += "\n]\n";
    bool ok = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (ok && ::rename(next.c_str(), path_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(next.c_str());
        throw HostError(CMPI_RC_ERR_FAILED,
                        "cannot keep the repository in " + path_ + ": " + std::strerror(err));
    }
    // The rename itself lasts once the directory is on disk.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace vrkcimom
