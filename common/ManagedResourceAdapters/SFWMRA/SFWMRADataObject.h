// One system ROM image (active or redundant); copyable.
#pragma once

#include <string>

#include "Logger.h"

class SFWMRA;

class SFWMRADataObject {
public:
    SFWMRADataObject() = default;
    explicit SFWMRADataObject(Logger&) {}
    virtual ~SFWMRADataObject() = default;

    // "System ROM Firmware-<version> (Active)" or "... (Redundant)".
    int getSFWCaption(std::string& out);
    int getSFWElementName(std::string& out);
    int getSFWIdentityInfo(std::string& out);  // "QZX:" + version
    int getSFWVersion(std::string& out);
    int getSFWActive(bool& out);
    // Local midnight of the ROM date, seconds since 1970 (0 when unknown).
    int getSFWReleaseDate(long& out);
    // 1 when empty.
    int getSFWMajminVersion(std::string& out);
    // 1 (argument left alone) when the indicator is 0.
    int getSFWBootIndicator(int& out);

private:
    friend class SFWMRA;

    std::string _version;
    bool _active = false;
    long _releaseDate = 0;
    std::string _majmin;
    int _bootIndicator = 0;
};
