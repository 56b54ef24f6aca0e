#include "Registration.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "CimNames.h"
#include "FileRead.h"

namespace fs = std::filesystem;

namespace vrkcimom {

unsigned parseFaces(const std::string& text) {
    unsigned faces = 0;
    // Comma-separated; nothing after a last comma is no face of its own.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t comma = text.find(',', start);
        const std::string_view f = std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        if (f == "I")
            faces |= FaceInstance;
        else if (f == "A")
            faces |= FaceAssociation;
        else if (f == "M")
            faces |= FaceMethod;
        else if (f == "Ind")
            faces |= FaceIndication;
        else
            throw ConfigError("unknown face \"" + std::string(f) + "\" (expected I, A, M or Ind)");
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (faces == 0) throw ConfigError("no face given");
    return faces;
}

std::string facesText(unsigned faces) {
    std::string out;
    auto add = [&](unsigned bit, const char* name) {
        if (!(faces & bit)) return;
        if (!out.empty()) out += ",";
        out += name;
    };
    add(FaceInstance, "I");
    add(FaceAssociation, "A");
    add(FaceMethod, "M");
    add(FaceIndication, "Ind");
    return out;
}

namespace {

// The blanks that separate words: those of the "C" locale (all below "!",
// so a printable character is ruled out by one comparison).
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ' &&
           (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r');
}

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

std::uint64_t eightBytes(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}

// Where the run of spaces from `i` ends: the columns of the files are
// padded with spaces, skipped eight at a time.
std::size_t afterSpaces(std::string_view line, std::size_t i) {
    while (i + 8 <= line.size() && eightBytes(line.data() + i) == kEachByte * ' ') i += 8;
    while (i < line.size() && isBlank(line[i])) ++i;
    return i;
}

// Where the word from `i` ends: eight bytes at a time while none of them
// is below "!" (no blank among them) and none is 0x80 or above.
std::size_t afterWord(std::string_view line, std::size_t i) {
    while (i + 8 <= line.size()) {
        const std::uint64_t x = eightBytes(line.data() + i);
        if (((x - kEachByte * 0x21) | x) & (kEachByte * 0x80)) break;
        i += 8;
    }
    while (i < line.size() && !isBlank(line[i])) ++i;
    return i;
}

}  // namespace

void configLineWords(std::string_view line, std::vector<std::string_view>& words) {
    line = line.substr(0, line.find('#'));
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        i = afterSpaces(line, i);
        std::size_t start = i;
        i = afterWord(line, i);
        if (i != start) words.push_back(line.substr(start, i - start));
    }
}

std::vector<std::string> splitConfigLine(const std::string& line) {
    std::vector<std::string_view> words;
    configLineWords(line, words);
    return std::vector<std::string>(words.begin(), words.end());
}

std::string readTextFile(const std::string& path) {
    std::string text;
    if (!VRK::sys::readWholeText(path, text)) throw ConfigError("cannot read " + path);
    return text;
}

std::string fileAndLine(const std::string& origin, int number) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string text;
    text.reserve(origin.size() + 1 + static_cast<std::size_t>(end - digits));
    text += origin;
    text += ':';
    text.append(digits, static_cast<std::size_t>(end - digits));
    return text;
}

std::string ConfigLine::where() const { return fileAndLine(origin, number); }

namespace {

// Names equal without regard to case as lower(ns) + ":" + lower(cls),
// the text the table keys a class by.
bool sameKey(std::string_view ns, std::string_view cls, const Registration& r) {
    if (ns.size() == r.ns.size()) return compareNames(ns, r.ns) == 0 && compareNames(cls, r.cls) == 0;
    if (ns.size() + cls.size() != r.ns.size() + r.cls.size()) return false;
    std::string a, b;
    appendLowerName(a, ns);
    a += ':';
    appendLowerName(a, cls);
    appendLowerName(b, r.ns);
    b += ':';
    appendLowerName(b, r.cls);
    return a == b;
}

// The hash of what follows the last ":" of lower(ns) + ":" + lower(cls),
// so that keys equal as that text hash alike.
std::uint64_t keyHash(std::string_view cls) { return nameHash({}, cls.substr(cls.rfind(':') + 1)); }

}  // namespace

std::size_t RegistrationTable::slotOf(std::string_view ns, std::string_view cls) const {
    return index_.slotOf(keyHash(cls), [&](std::size_t i) { return sameKey(ns, cls, entries_[i]); });
}

void RegistrationTable::parse(const std::string& text, const std::string& origin) {
    // Room for a registration per line, growing as a vector does.
    std::size_t lines = 1;
    for (const char *p = text.data(), *end = p + text.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr;
         ++p)
        ++lines;
    const std::size_t room = entries_.size() + lines;
    if (room > entries_.capacity()) entries_.reserve(std::max(room, 2 * entries_.capacity()));
    if (index_.makeRoom(room))
        for (std::size_t i = 0; i < entries_.size(); ++i)
            index_.put(slotOf(entries_[i].ns, entries_[i].cls), i);
    forEachConfigLine(text, origin, [&](const ConfigLine& line) {
        const std::vector<std::string_view>& words = line.words;
        std::string where = line.where();
        if (words.size() != 5)
            throw ConfigError(where + ": expected \"namespace class library provider faces\"");
        unsigned faces;
        try {
            faces = parseFaces(std::string(words[4]));
        } catch (const ConfigError& e) {
            throw ConfigError(where + ": " + e.what());
        }
        const std::size_t slot = slotOf(words[0], words[1]);
        if (index_.at(slot) != PositionIndex::kNone)
            throw ConfigError(where + ": " + std::string(words[0]) + ":" + std::string(words[1]) +
                              " is already registered at " + entries_[index_.at(slot)].origin);
        index_.put(slot, entries_.size());
        Registration& r = entries_.emplace_back();
        r.ns = words[0];
        r.cls = words[1];
        r.library = words[2];
        r.provider = words[3];
        r.faces = faces;
        r.origin = std::move(where);
    });
}

void RegistrationTable::loadFile(const std::string& path) {
    std::size_t first = entries_.size();
    parse(readTextFile(path), path);
    fs::path libDir = fs::path(path).parent_path().parent_path();
    // The classes of one library follow one another: its path is made once.
    const Registration* previous = nullptr;
    for (std::size_t i = first; i < entries_.size(); ++i) {
        Registration& r = entries_[i];
        if (r.library == "host") continue;
        if (previous && previous->library == r.library)
            r.libraryPath = previous->libraryPath;
        else
            r.libraryPath = fs::path(r.library).is_absolute() ? r.library : (libDir / r.library).string();
        previous = &r;
    }
}

std::vector<std::string> filesWithSuffix(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        throw ConfigError("cannot read the registration directory " + dir + ": " +
                          std::generic_category().message(errno));
    // A file's path is the directory's and its name, one "/" between.
    const std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    errno = 0;
    while (const struct dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            std::string& path = out.emplace_back(prefix);
            path += name;
        }
        errno = 0;
    }
    const int error = errno;
    ::closedir(d);
    if (error != 0)
        throw ConfigError("cannot read the registration directory " + dir + ": " +
                          std::generic_category().message(error));
    std::sort(out.begin(), out.end());
    return out;
}

void RegistrationTable::loadDirectory(const std::string& dir) {
    for (const std::string& f : filesWithSuffix(dir, ".reg")) loadFile(f);
}

const Registration* RegistrationTable::find(const std::string& ns, const std::string& cls) const {
    if (index_.empty()) return nullptr;
    const std::size_t at = index_.at(slotOf(ns, cls));
    return at == PositionIndex::kNone ? nullptr : &entries_[at];
}

}  // namespace vrkcimom
