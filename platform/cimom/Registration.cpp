#include "Registration.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "CimNames.h"

namespace fs = std::filesystem;

namespace vrkcimom {
namespace {

// lower(ns) + ":" + lower(cls), made in one string.
std::string key(const std::string& ns, const std::string& cls) {
    std::string k;
    k.reserve(ns.size() + 1 + cls.size());
    k += ns;
    k += ':';
    k += cls;
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return k;
}

}  // namespace

unsigned parseFaces(const std::string& text) {
    unsigned faces = 0;
    // Comma-separated; nothing after a last comma is no face of its own.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t comma = text.find(',', start);
        const std::string_view f =
            std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (f == "I") faces |= FaceInstance;
        else if (f == "A") faces |= FaceAssociation;
        else if (f == "M") faces |= FaceMethod;
        else if (f == "Ind") faces |= FaceIndication;
        else throw ConfigError("unknown face \"" + std::string(f) + "\" (expected I, A, M or Ind)");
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

// The words of one line (without its line feed) up to a "#", into `words`
// (whose strings are reused from line to line).  Startup reads every
// registration and schema line through here: no stream is made for a line.
void lineWords(std::string_view line, std::vector<std::string>& words) {
    line = line.substr(0, line.find('#'));
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        i = afterSpaces(line, i);
        std::size_t start = i;
        i = afterWord(line, i);
        if (i == start) continue;
        if (count == words.size()) words.emplace_back();
        words[count++].assign(line.substr(start, i - start));
    }
    words.resize(count);
}

}  // namespace

std::vector<std::string> splitConfigLine(const std::string& line) {
    std::vector<std::string> words;
    lineWords(line, words);
    return words;
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError("cannot read " + path);
    std::string text;
    char block[16384];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string ConfigLine::where() const {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string text;
    text.reserve(origin.size() + 1 + static_cast<std::size_t>(end - digits));
    text += origin;
    text += ':';
    text.append(digits, static_cast<std::size_t>(end - digits));
    return text;
}

void forEachConfigLine(const std::string& text, const std::string& origin,
                       const std::function<void(const ConfigLine&)>& fn) {
    const std::string_view all(text);
    std::vector<std::string> words;
    words.reserve(8);  // a line has five words or a few more
    int lineNo = 0;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        ++lineNo;
        lineWords(all.substr(start, end - start), words);
        if (!words.empty()) fn(ConfigLine{words, origin, lineNo});
        start = end + 1;
    }
}

void RegistrationTable::parse(const std::string& text, const std::string& origin) {
    // Room for a registration per line, growing as a vector does.
    const std::size_t room = entries_.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (room > entries_.capacity()) entries_.reserve(std::max(room, 2 * entries_.capacity()));
    forEachConfigLine(text, origin, [&](const ConfigLine& line) {
        const std::vector<std::string>& words = line.words;
        std::string where = line.where();
        if (words.size() != 5)
            throw ConfigError(where + ": expected \"namespace class library provider faces\"");
        Registration r;
        r.ns = words[0];
        r.cls = words[1];
        r.library = words[2];
        r.provider = words[3];
        try {
            r.faces = parseFaces(words[4]);
        } catch (const ConfigError& e) {
            throw ConfigError(where + ": " + e.what());
        }
        std::string k = key(r.ns, r.cls);
        auto it = index_.lower_bound(k);
        if (it != index_.end() && it->first == k)
            throw ConfigError(where + ": " + r.ns + ":" + r.cls + " is already registered at " +
                              entries_[it->second].origin);
        index_.emplace_hint(it, std::move(k), entries_.size());
        r.origin = std::move(where);
        entries_.push_back(std::move(r));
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
        if (previous && previous->library == r.library) r.libraryPath = previous->libraryPath;
        else r.libraryPath = fs::path(r.library).is_absolute() ? r.library : (libDir / r.library).string();
        previous = &r;
    }
}

std::vector<std::string> filesWithSuffix(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string name = e.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e.path().string());
    }
    if (ec) throw ConfigError("cannot read the registration directory " + dir + ": " + ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

void RegistrationTable::loadDirectory(const std::string& dir) {
    for (const std::string& f : filesWithSuffix(dir, ".reg")) loadFile(f);
}

const Registration* RegistrationTable::find(const std::string& ns, const std::string& cls) const {
    auto it = index_.find(key(ns, cls));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

}  // namespace vrkcimom
