/*
 * Implements the identity, copying, text and search of controller paths. A search by port compares
 * names alone, while operator== also needs the box number, and findNewKAPhysicalPaths rests on it
 * through isPathInPaths. Neither kind of match looks at the status, so a path that merely changes
 * from active to error is not reported as new.
 */
#include "KelvoArrayPhysicalPath.h"

#include <utility>

#include "KelvoArrayTexts.h"

KelvoArrayPhysicalPath::KelvoArrayPhysicalPath() = default;

KelvoArrayPhysicalPath::KelvoArrayPhysicalPath(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("KelvoArrayPhysicalPath");
    _logger.info("cxtor()");
}

KelvoArrayPhysicalPath::KelvoArrayPhysicalPath(const KelvoArrayPhysicalPath& other)
    : _status(other._status), _port(other._port), _boxNumber(other._boxNumber) {}

// The target keeps the logger it was built with, so its later dxtor() line still goes out under
// its own source.
KelvoArrayPhysicalPath& KelvoArrayPhysicalPath::operator=(const KelvoArrayPhysicalPath& other) {
    _status = other._status;
    _port = other._port;
    _boxNumber = other._boxNumber;
    return *this;
}

KelvoArrayPhysicalPath::~KelvoArrayPhysicalPath() { _logger.info("dxtor()"); }

bool KelvoArrayPhysicalPath::operator==(const KelvoArrayPhysicalPath& other) const {
    return _port == other._port && _boxNumber == other._boxNumber;
}

const char* KelvoArrayPhysicalPath::statusToStr(KelvoArrayPhysicalPathStatusEnum status) {
    // The codes have gaps, so the row is found by code and not by index: 4 has no row and gives
    // "Unknown".
    static const kelvoarray::CodeText t[] = {
        {2, "Active"}, {3, "Passive"}, {5, "Error"}, {6, "Not Configured"}};
    return kelvoarray::codedText(t, status, "Unknown");
}

std::string pathsToPortStr(const std::vector<KelvoArrayPhysicalPath>& paths) {
    std::string text;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i) text += ",";
        text += paths[i].getPort();
    }
    return text;
}

std::string pathsToUserStr(const std::vector<KelvoArrayPhysicalPath>& paths, int bay) {
    std::string text;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i) text += ",";
        text += "Port: " + paths[i].getPort() + " Box: " + std::to_string(paths[i].getBoxNumber());
        // Bay 0 is a real bay and is printed; -1 drops the bay. Port 1I, box 1, bay 4 gives "Port:
        // 1I Box: 1 Bay: 4".
        if (bay >= 0) text += " Bay: " + std::to_string(bay);
    }
    return text;
}

// Paths with one port name but different boxes all match here, and the first in list order wins.
int findPortInPathsList(std::string port, const std::vector<KelvoArrayPhysicalPath>& paths) {
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (paths[i].getPort() == port) return static_cast<int>(i);
    return -1;
}

bool isPortInPaths(std::string port, const std::vector<KelvoArrayPhysicalPath>& paths) {
    return findPortInPathsList(std::move(port), paths) >= 0;
}

bool isPathInPaths(KelvoArrayPhysicalPath path, const std::vector<KelvoArrayPhysicalPath>& paths) {
    for (const KelvoArrayPhysicalPath& p : paths)
        if (p == path) return true;
    return false;
}

void findNewKAPhysicalPaths(const std::vector<KelvoArrayPhysicalPath>& old,
                            const std::vector<KelvoArrayPhysicalPath>& current,
                            std::vector<KelvoArrayPhysicalPath>& out) {
    // Cleared before anything is read, so `out` must be a different vector from `old` and
    // `current`.
    out.clear();
    for (const KelvoArrayPhysicalPath& p : current)
        if (!isPathInPaths(p, old)) out.push_back(p);
}
