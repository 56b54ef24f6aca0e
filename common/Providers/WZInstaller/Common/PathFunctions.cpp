/*
 * Builds directory creation, listing and removal from POSIX calls on cleaned-up path strings. The
 * recursive functions rest on the small queries at the end: makeDirectories climbs until
 * isDirectory accepts a parent, and removeTree descends through the two listings. Nothing is
 * cached, so each answer holds only for the moment of the call.
 */
#include "PathFunctions.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Common {
namespace {

const ByteString slash("/");
const ByteString doubleSlash("//");
const ByteString backslash("\\");

void fold(ByteString& path) { path.replaceAll(doubleSlash, slash); }

// Backslashes are turned first, so that a pair such as "\/" becomes "//" and is then folded too.
void normalise(ByteString& path) {
    path.replaceAll(backslash, slash);
    fold(path);
}

enum class EntryKind { directory, regularFile };

// stat follows links, so a link to a directory is listed as a directory, and an entry whose stat
// fails is left out. An empty path becomes "/" and lists the root.
List<ByteString> listEntries(ByteString path, EntryKind kind) {
    withTrailingSlash(path);
    fold(path);
    List<ByteString> names;
    DIR* dir = ::opendir(path.data());
    if (!dir) return names;
    while (const struct dirent* entry = ::readdir(dir)) {
        const ByteString name(entry->d_name);
        if (name == "." || name == "..") continue;
        struct stat st;
        if (::stat((path + name).data(), &st) != 0) continue;
        if ((kind == EntryKind::directory && S_ISDIR(st.st_mode)) ||
            (kind == EntryKind::regularFile && S_ISREG(st.st_mode)))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace

ByteString withTrailingSlash(ByteString& path) {
    if (path.isEmpty() || path.data()[path.size() - 1] != '/') path.append(slash);
    return path;
}

// For "a/b/c" the parent is "a/b/", whose own parent is "a/". The parent of "a/" is the empty
// path, which isDirectory accepts, and that ends the recursion.
bool makeDirectories(ByteString path) {
    withTrailingSlash(path);
    normalise(path);
    if (path == "/") return true;

    List<ByteString> pieces = path.split(slash);
    pieces.pop_back();  // the empty piece after the final "/"
    pieces.pop_back();  // the last directory's own name
    ByteString parent;
    for (List<ByteString>::iterator i = pieces.begin(); i != pieces.end(); ++i) parent += *i + slash;

    // The parent is made first; once that worked, only this level is left.
    if (!isDirectory(parent) && !makeDirectories(parent)) return false;
    if (::mkdir(path.data(), 0755) == 0) return true;
    struct stat st;
    // An existing directory counts as success, also when another process has just made it; an
    // existing file does not. errno is tested before stat can change it.
    return errno == EEXIST && ::stat(path.data(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool removeDirectory(ByteString path) {
    withTrailingSlash(path);
    fold(path);
    return ::rmdir(path.data()) == 0;
}

// std::remove takes away a symbolic link itself, not its target, and removeTree relies on that.
bool removeFile(ByteString path) {
    fold(path);
    return std::remove(path.data()) == 0;
}

// Results for single entries are ignored, because the closing rmdir fails if anything is left.
// Each listing is complete before the first removal, so deleting does not disturb a directory
// being read.
bool removeTree(ByteString path) {
    normalise(path);
    if (isFile(path)) return removeFile(path);
    List<ByteString> directories = listDirectories(path);
    for (List<ByteString>::iterator i = directories.begin(); i != directories.end(); ++i) {
        // No slash is added here: with one at the end, readlink would look at the link's target
        // instead of the link.
        const ByteString entry = path + slash + *i;
        // A link to a directory goes as a link: what it points to is not
        // part of this tree.
        if (isSymbolicLink(entry))
            removeFile(entry);
        else
            removeTree(entry + slash);
    }
    List<ByteString> files = listFiles(path);
    for (List<ByteString>::iterator i = files.begin(); i != files.end(); ++i) removeFile(path + slash + *i);
    return removeDirectory(path);
}

List<ByteString> listDirectories(ByteString path) { return listEntries(path, EntryKind::directory); }

List<ByteString> listFiles(ByteString path) { return listEntries(path, EntryKind::regularFile); }

// A result of 0 can mean an empty file as well as a failure.
std::uint64_t fileSize(ByteString path) {
    struct stat st;
    if (::stat(path.data(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

bool isDirectory(ByteString path) {
    // The empty path stands for the current directory, the starting point of relative paths.
    if (path.isEmpty()) return true;
    DIR* dir = ::opendir(path.data());
    if (!dir) return false;
    ::closedir(dir);
    return true;
}

bool isFile(ByteString path) {
    // Asked first, because opening a directory for reading can succeed on Linux.
    if (isDirectory(path)) return false;
    std::FILE* f = std::fopen(path.data(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool isSymbolicLink(ByteString path) {
    char target[1023];
    // readlink fails on anything but a link. Only its success matters, so a target cut off at the
    // buffer's size does no harm.
    return ::readlink(path.data(), target, sizeof target) >= 0;
}

}  // namespace Common
