// File-system functions on paths held as byte strings.  Each takes the path
// by value and works on its own copy (withTrailingSlash changes its
// argument).  "Folding" a path replaces "//" by "/" in one pass.  Failures
// show only in the results: false, an empty list or 0.
#pragma once

#include <cstdint>

#include "ByteString.h"
#include "List.h"

namespace Common {

// Appends "/" to `path` itself unless it already ends with one (the empty
// path becomes "/"); returns a copy.
ByteString withTrailingSlash(ByteString& path);

// Creates every missing directory of `path` (backslashes count as slashes),
// mode 0755.  True when every level exists afterwards; false as soon as a
// level cannot be made (mkdir failing other than on an existing directory).
bool makeDirectories(ByteString path);

bool removeDirectory(ByteString path);
bool removeFile(ByteString path);
// A file, or a directory with everything below it, deepest entries first.
// A symbolic link inside the tree is removed itself, never followed.
bool removeTree(ByteString path);

// Names (not paths) of the entries of a directory that are directories, or
// regular files, in the order the directory lists them; "." and ".." never.
List<ByteString> listDirectories(ByteString path);
List<ByteString> listFiles(ByteString path);

// The size stat reports, 0 when stat fails.
std::uint64_t fileSize(ByteString path);
// True for the empty path, otherwise when the directory opens.
bool isDirectory(ByteString path);
// True when the path is not a directory and opens for reading.
bool isFile(ByteString path);
bool isSymbolicLink(ByteString path);

}  // namespace Common
