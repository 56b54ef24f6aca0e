// The registration table: which plug-in serves a (namespace, class), through
// which faces.  One line per class:
//
//   namespace  class  library  provider  faces
//
// faces is a comma list of I (instance), A (association), M (method) and
// Ind (indication).  Library "host" names the host's own canned providers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vrkcimom {

enum Face : unsigned {
    FaceInstance = 1u,
    FaceAssociation = 2u,
    FaceMethod = 4u,
    FaceIndication = 8u,
};

// "I,A,M" and back.
unsigned parseFaces(const std::string& text);   // throws ConfigError
std::string facesText(unsigned faces);

struct Registration {
    std::string ns;
    std::string cls;
    std::string library;    // file name, or "host"
    std::string libraryPath;   // the file to open (set by loadFile)
    std::string provider;
    unsigned faces = 0;
    std::string origin;     // "file:line" for messages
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
    std::vector<Registration> entries_;
    std::map<std::string, std::size_t> index_;   // lower(ns) + ":" + lower(class)
};

// The files of `dir` whose names end in `suffix`, sorted by name.
std::vector<std::string> filesWithSuffix(const std::string& dir, const std::string& suffix);
// Reads a whole text file; throws ConfigError when it cannot be read.
std::string readTextFile(const std::string& path);
// Splits a line into blank-separated words, dropping a "#" comment.
std::vector<std::string> splitConfigLine(const std::string& line);
// One line of a registration or schema file that holds words.
struct ConfigLine {
    const std::vector<std::string>& words;
    const std::string& origin;
    int number;
    // "origin:line", for messages and the entries that keep it (made only
    // when asked for: most lines need none).
    std::string where() const;
};
// Calls fn for every line of `text` that holds words.
void forEachConfigLine(const std::string& text, const std::string& origin,
                       const std::function<void(const ConfigLine&)>& fn);

}  // namespace vrkcimom
