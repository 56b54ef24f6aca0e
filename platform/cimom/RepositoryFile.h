// The file in which the root/interop repository keeps its clients' objects
// across restarts of the host: /var/lib/cimhost/root-interop.json under the
// server's root, a JSON array of objects in the form of host.json
// "repository" ({"path", "properties"}, and the "principal" that made it).
// It is replaced whole, so a crash leaves the old file or the new one; a
// built-in server's is never written.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "CmpiHandles.h"

namespace vrkcimom {

// An object of host.json "repository" or of the file; ConfigError, naming
// `where`, for one without a path.
Instance objectFromJson(const CMPIBroker* broker, const nlohmann::json& object, const std::string& where);
nlohmann::json objectToJson(const CMPIInstance* inst, const std::string& principal);

class RepositoryFile {
public:
    // The file of the server the path mapping is on now.
    RepositoryFile();

    const std::string& path() const { return path_; }
    // The objects kept, an empty array when there is no file; ConfigError
    // for a file that cannot be read or is no array.
    nlohmann::json read() const;
    // Replaces the file with `objects`; HostError 1 when it cannot, with
    // the old file left as it was.  Nothing is written on a built-in server.
    void write(const nlohmann::json& objects) const;

private:
    std::string path_;
};

}  // namespace vrkcimom
