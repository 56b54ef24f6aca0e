/*
 * Makes a uniquely named directory under /tmp the root of the path mapping; the destructor
 * replaces that root before it deletes the tree.
 */
#include "TempRoot.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "SystemPaths.h"

TempRoot::TempRoot() {
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char tmpl[] = "/tmp/vrkfw-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    _path = tmpl;
    VRK::sys::setRoot(_path);
}

TempRoot::~TempRoot() {
    VRK::sys::setRoot("");
    std::error_code ec;
    // With an error_code, a file-system error during removal does not throw out of the destructor.
    std::filesystem::remove_all(_path, ec);
}

void TempRoot::makeParent(const std::string& fixedPath) const {
    std::filesystem::create_directories(std::filesystem::path(at(fixedPath)).parent_path());
}

void TempRoot::write(const std::string& fixedPath, const std::string& content) const {
    makeParent(fixedPath);
    std::ofstream(at(fixedPath), std::ios::binary) << content;
}

std::string TempRoot::read(const std::string& fixedPath) const {
    std::ifstream in(at(fixedPath), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
