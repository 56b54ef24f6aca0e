// The installer's fixed files and directories, always opened through the
// path mapping and never through a link.
#pragma once

#include <string>

namespace VRK {
namespace wz {

// Work directories, made by every "InstallFromURI" in this order.  All are
// below the service's own "/var/tvx/", where no other user can make a name
// before the service does (a shared directory such as "/tmp" would let any
// user hold a name there and so fail every install).
extern const char* const workDirectories[4];
// The jobs' files: a job's use file, its package and signature, and its
// unpack directory.
extern const char* const jobDirectory;

// Makes one work directory (mode 0770).  True when it is there afterwards as
// a real directory owned by this process's user with no access for others;
// `error` is the errno of a failed mkdir (0 when mkdir worked or the
// directory existed but failed the checks: one another user owns is refused).
bool makeWorkDirectory(const std::string& fixedPath, int& error);

// Creates the file afresh (a leftover, or a link planted under the name, is
// removed first), mode 0600, and writes `content`.  A file that was created
// but could not be written whole (a full file system) is removed again.
enum class NewFile { written, notCreated, notWritten };
NewFile writeNewFile(const std::string& fixedPath, const std::string& content);
// Creates an empty marker file the same way.
void createMarker(const std::string& fixedPath);
// Removes a file (never what a link points at); missing is fine.
void removeFixedFile(const std::string& fixedPath);
// True when the fixed path exists (lstat).
bool fixedFileExists(const std::string& fixedPath);

// Marker files of the job thread: kept as a record of its progress, which
// the job itself keeps in memory.
extern const char* const threadAttachedMarker;
extern const char* const downloadDoneMarker;
extern const char* const executionDoneMarker;
extern const char* const cancelRequestedMarker;

// Where the flash library writes its log.
extern const char* const componentLog;

}  // namespace wz
}  // namespace VRK
