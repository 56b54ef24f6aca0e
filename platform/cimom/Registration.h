// The registration table: which plug-in serves a (namespace, class), through
// which faces.  One line per class:
//
//   namespace  class  library  provider  faces
//
// faces is a comma list of I (instance), A (association), M (method) and
// Ind (indication).  Library "host" names the host's own canned providers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "PositionIndex.h"

namespace vrkcimom {

enum Face : unsigned {
    FaceInstance = 1u,
    FaceAssociation = 2u,
    FaceMethod = 4u,
    FaceIndication = 8u,
};

// "I,A,M" and back.
unsigned parseFaces(const std::string& text);  // throws ConfigError
std::string facesText(unsigned faces);

struct Registration {
    std::string ns;
    std::string cls;
    std::string library;      // file name, or "host"
    std::string libraryPath;  // the file to open (set by loadFile)
    std::string provider;
    unsigned faces = 0;
    std::string origin;  // "file:line" for messages
};

class RegistrationTable {
public:
    // Adds the lines of one registration file; `origin` names it in errors.
    // A (namespace, class) registered twice is an error.
    void parse(const std::string& text, const std::string& origin);
    // Loads one file; library names resolve in the parent of its directory.
    void loadFile(const std::string& path);
    // Loads every *.reg of a directory in file-name order.
    void loadDirectory(const std::string& dir);

    const Registration* find(const std::string& ns, const std::string& cls) const;
    // Every registration, in load order.
    const std::vector<Registration>& all() const { return entries_; }

private:
    // The slot of (ns, cls) in index_: the one holding its entry, or the
    // empty one where it would go.
    std::size_t slotOf(std::string_view ns, std::string_view cls) const;
    std::vector<Registration> entries_;
    // (namespace, class) -> entry, hashed without regard to case.
    PositionIndex index_;
};

// The files of `dir` whose names end in `suffix`, sorted by name.
std::vector<std::string> filesWithSuffix(const std::string& dir, const std::string& suffix);
// Reads a whole text file; throws ConfigError when it cannot be read.
std::string readTextFile(const std::string& path);
// Splits a line into blank-separated words, dropping a "#" comment.
std::vector<std::string> splitConfigLine(const std::string& line);
// The same for one line without its line feed, into `words` as views of
// `line`'s characters (the vector's room is used again from line to line).
void configLineWords(std::string_view line, std::vector<std::string_view>& words);
// "file:line", for messages.
std::string fileAndLine(const std::string& file, int line);
// One line of a registration or schema file that holds words; the words
// are views of the file's text.
struct ConfigLine {
    const std::vector<std::string_view>& words;
    const std::string& origin;
    int number;
    // "origin:line", for messages and the entries that keep it (made only
    // when asked for: most lines need none).
    std::string where() const;
};
// Calls fn(const ConfigLine&) for every line of `text` that holds words.
// Startup reads every registration and schema line through here.
template <class Fn>
void forEachConfigLine(std::string_view text, const std::string& origin, Fn&& fn) {
    std::vector<std::string_view> words;
    words.reserve(8);  // a line has five words or a few more
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        configLineWords(text.substr(start, end - start), words);
        if (!words.empty()) fn(ConfigLine{words, origin, number});
        start = end + 1;
    }
}

}  // namespace vrkcimom
