// A fresh simulated-server root for one test: a temporary directory made the
// root of the fixed-path mapping, removed again afterwards.
#pragma once

#include <string>

class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::string& path() const { return _path; }
    // The mapped form of a fixed path ("/etc/cim/x.txt" -> <root>/etc/cim/x.txt).
    std::string at(const std::string& fixedPath) const { return _path + fixedPath; }
    // Creates the directories of a fixed path's parent.
    void makeParent(const std::string& fixedPath) const;
    void write(const std::string& fixedPath, const std::string& content) const;
    std::string read(const std::string& fixedPath) const;

private:
    std::string _path;
};
