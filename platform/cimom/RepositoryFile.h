// The file in which the root/interop repository keeps its clients' objects
// across restarts of the host: /var/lib/cimhost/root-interop.json under the
// server's root, a JSON array of objects in the form of host.json
// "repository" ({"path", "properties"}, and the "principal" that made it).
// It is replaced whole, so a crash leaves the old file or the new one; a
// built-in server's is never written.  Its directory is the host's own
// (mode 0700), and so is the file (0600): one that another user owns or
// may write is refused, as is a symbolic link, anything but a regular
// file, and a file larger or deeper than any the host writes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CmpiHandles.h"

namespace vrkcimom {

// An object of host.json "repository" or of the file; ConfigError, naming
// `where` (and the object's path when it has one), for one the host cannot
// make: no path, or a path, property or principal it cannot read.
Instance objectFromJson(const CMPIBroker* broker, const nlohmann::json& object, const std::string& where);
nlohmann::json objectToJson(const CMPIInstance* inst, const std::string& principal);

class RepositoryFile {
public:
    // The most the file may hold, in bytes and in levels of nesting (an
    // object's deepest value is its fifth: the array of objects, the
    // object, its properties, a property, an array value).
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 8;

    // The file of the server the path mapping is on now.
    RepositoryFile();

    const std::string& path() const { return path_; }
    const std::string& directory() const { return directory_; }
    // The objects kept, an empty array when there is no file; ConfigError,
    // naming the file (and the object a fault is in), for a file that is
    // refused, cannot be read, is too large or too deep, or is no JSON
    // array.
    nlohmann::json read() const;
    // Replaces the file with these objects (each one's JSON text); HostError
    // 1 when it cannot, with the old file left as it was.  Nothing is
    // written on a built-in server.
    void write(const std::vector<const std::string*>& objects) const;
    // Whether it is a built-in server's, which is never written.
    bool builtIn() const;

private:
    std::string path_, directory_;
};

// An exclusive lock on the working copy ("lock" in the file's directory),
// held while this object lives: `cimhost serve` holds it while it serves,
// and every other writer of the file while it writes, so no write is lost
// to another process's.  It holds the number of the process that has it.
class WorkingCopyLock {
public:
    // Another process holds the lock; the message names it.
    struct Held : HostError {
        using HostError::HostError;
    };
    // Takes the lock without waiting, making the directory when it is
    // missing; Held, or HostError 1 when the directory is refused or the
    // lock cannot be taken.
    explicit WorkingCopyLock(const RepositoryFile& file);
    ~WorkingCopyLock();
    WorkingCopyLock(const WorkingCopyLock&) = delete;
    WorkingCopyLock& operator=(const WorkingCopyLock&) = delete;

    // Removes the copies of the file that writers killed before their
    // rename left (no live writer has one while the lock is held).
    void removeLeftCopies(const RepositoryFile& file) const;

private:
    int fd_ = -1;
};

}  // namespace vrkcimom
