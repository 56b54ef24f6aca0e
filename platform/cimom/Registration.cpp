#include "Registration.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CimNames.h"

namespace fs = std::filesystem;

namespace vrkcimom {
namespace {

std::string key(const std::string& ns, const std::string& cls) { return lowerName(ns) + ":" + lowerName(cls); }

}  // namespace

unsigned parseFaces(const std::string& text) {
    unsigned faces = 0;
    std::stringstream in(text);
    std::string f;
    while (std::getline(in, f, ',')) {
        if (f == "I") faces |= FaceInstance;
        else if (f == "A") faces |= FaceAssociation;
        else if (f == "M") faces |= FaceMethod;
        else if (f == "Ind") faces |= FaceIndication;
        else throw ConfigError("unknown face \"" + f + "\" (expected I, A, M or Ind)");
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

std::vector<std::string> splitConfigLine(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::vector<std::string> words;
    std::stringstream in(text);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ConfigError("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void forEachConfigLine(const std::string& text, const std::string& origin,
                       const std::function<void(const std::vector<std::string>&, const std::string&)>& fn) {
    std::stringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto words = splitConfigLine(line);
        if (!words.empty()) fn(words, origin + ":" + std::to_string(lineNo));
    }
}

void RegistrationTable::parse(const std::string& text, const std::string& origin) {
    forEachConfigLine(text, origin, [&](const std::vector<std::string>& words, const std::string& where) {
        if (words.size() != 5)
            throw ConfigError(where + ": expected \"namespace class library provider faces\"");
        Registration r;
        r.ns = words[0];
        r.cls = words[1];
        r.library = words[2];
        r.provider = words[3];
        r.origin = where;
        try {
            r.faces = parseFaces(words[4]);
        } catch (const ConfigError& e) {
            throw ConfigError(where + ": " + e.what());
        }
        std::string k = key(r.ns, r.cls);
        auto it = index_.find(k);
        if (it != index_.end())
            throw ConfigError(where + ": " + r.ns + ":" + r.cls + " is already registered at " +
                              entries_[it->second].origin);
        index_.emplace(k, entries_.size());
        entries_.push_back(std::move(r));
    });
}

void RegistrationTable::loadFile(const std::string& path) {
    std::size_t first = entries_.size();
    parse(readTextFile(path), path);
    fs::path libDir = fs::path(path).parent_path().parent_path();
    for (std::size_t i = first; i < entries_.size(); ++i) {
        Registration& r = entries_[i];
        if (r.library == "host") continue;
        r.libraryPath = fs::path(r.library).is_absolute() ? r.library : (libDir / r.library).string();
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
