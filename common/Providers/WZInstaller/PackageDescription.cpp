#include "PackageDescription.h"

#include <cctype>
#include <vector>

namespace VRK {
namespace wz {
namespace {

constexpr int pieceSize = 127;

// `name="digits"` at `at`; the digits go to `value`.
bool quotedNumber(const std::string& piece, std::size_t at, const std::string& name, std::string& value,
                  std::size_t& end) {
    const std::string head = name + "=\"";
    if (piece.compare(at, head.size(), head) != 0) return false;
    std::size_t i = at + head.size();
    const std::size_t first = i;
    while (i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i]))) ++i;
    if (i == first) return false;
    value = piece.substr(first, i - first);
    end = i;
    return true;
}

std::string withoutWhiteSpace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// Tokens separated by runs of "=", a leading "=" skipped.
std::vector<std::string> tokens(const std::string& piece) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < piece.size()) {
        while (i < piece.size() && piece[i] == '=') ++i;
        if (i >= piece.size()) break;
        const std::size_t end = piece.find('=', i);
        out.push_back(piece.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end == std::string::npos ? piece.size() : end;
    }
    return out;
}

template <typename Fn>
bool readPieces(std::FILE* file, Fn&& piece) {
    char buffer[pieceSize + 1];
    while (std::fgets(buffer, sizeof buffer, file))
        if (piece(std::string(buffer))) return true;
    return false;
}

}  // namespace

bool descriptionPieceMatches(Logger& logger, const std::string& piece, const std::string& release,
                             bool& ended) {
    if (piece.find("<supported_operating_system ") != std::string::npos) {
        logger.info("Found supported OS key in line %s", piece.c_str());
        if (piece.find("platform=\"vmware_esx_server\"") == std::string::npos) return false;
        logger.info("Found ESXi OS line %s", piece.c_str());
        std::string major, minor;
        std::size_t end = 0;
        const std::size_t majorAt = piece.find(" major=");
        if (majorAt == std::string::npos || !quotedNumber(piece, majorAt + 1, "major", major, end))
            return false;
        logger.info("Found major version %s", major.c_str());
        const std::size_t minorAt = piece.find(" minor=", end);
        if (minorAt == std::string::npos || !quotedNumber(piece, minorAt + 1, "minor", minor, end))
            return false;
        logger.info("Found minor version %s", minor.c_str());
        const std::string version = major + "." + minor;
        logger.info("Read OS version %s", version.c_str());
        if (version != release) return false;
        logger.info("matched osVersion %s to OS in xml %s", release.c_str(), version.c_str());
        return true;
    }
    if (piece.find("</supported_operating_systems>") != std::string::npos) {
        logger.info("found end of supported OS list %s", piece.c_str());
        ended = true;
    }
    return false;
}

bool descriptionListsRelease(Logger& logger, std::FILE* file, const std::string& release) {
    bool ended = false;
    return readPieces(file, [&](const std::string& piece) {
        if (ended) return false;
        return descriptionPieceMatches(logger, piece, release, ended);
    });
}

bool mapPieceSelects(Logger& logger, const std::string& piece, const std::string& release,
                     std::string& osDir) {
    logger.info("Line read: %s", piece.c_str());
    const std::vector<std::string> parts = tokens(piece);
    if (parts.empty()) {
        logger.error("Invalid OS version line");
        return false;
    }
    logger.info("first token %s", parts[0].c_str());
    const std::string first = withoutWhiteSpace(parts[0]);
    logger.info("first token modified %s", first.c_str());
    if (first != release) return false;
    logger.info("Found matching OS version %s", first.c_str());
    if (parts.size() < 2) {
        logger.error("Invalid OS version line");
        return false;
    }
    logger.info("second token %s", parts[1].c_str());
    const std::string value = withoutWhiteSpace(parts[1]);
    logger.info("second token modified %s", value.c_str());
    logger.info("Found OS version directory %s", value.c_str());
    const int length = static_cast<int>(value.size());
    logger.info("tokenString size %d, length %d", length, length);
    if (value.size() <= 1 || value.find("..") != std::string::npos || value.compare(0, 2, "./") != 0) {
        logger.error("Invalid OS version directory %s", value.c_str());
        return false;
    }
    logger.info("tokenString size %d, length %d", length, length);
    osDir = value.size() > 2 ? value.substr(1) : "";
    if (osDir.empty())
        logger.info("OS version directory is matched and set to empty");
    else
        logger.info("OS version directory %s", osDir.c_str());
    return true;
}

bool mapSelectsDirectory(Logger& logger, std::FILE* file, const std::string& release, std::string& osDir) {
    return readPieces(
        file, [&](const std::string& piece) { return mapPieceSelects(logger, piece, release, osDir); });
}

}  // namespace wz
}  // namespace VRK
