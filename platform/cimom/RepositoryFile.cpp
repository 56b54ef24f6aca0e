#include "RepositoryFile.h"

#include <sys/types.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "BuiltinServers.h"
#include "CimNames.h"
#include "CimValue.h"
#include "FileRead.h"
#include "FileReplace.h"
#include "SystemPaths.h"

namespace vrkcimom {

namespace {

const char kFixedPath[] = "/var/lib/cimhost/root-interop.json";

// Destinations may carry a listener's credentials: the file is the host's own.
constexpr mode_t kFileMode = 0600;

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
    std::string text = "[";
    for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? ",\n " : "\n ") + objects[i].dump();
    text += "\n]\n";
    if (const VRK::sys::ReplaceFailure failed = VRK::sys::replaceFile(path_, text, kFileMode))
        throw HostError(CMPI_RC_ERR_FAILED,
                        "cannot keep the repository in " + path_ + ": " + std::strerror(failed.error));
}

}  // namespace vrkcimom
