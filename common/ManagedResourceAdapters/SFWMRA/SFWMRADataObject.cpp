#include "SFWMRADataObject.h"

int SFWMRADataObject::getSFWCaption(std::string& out) {
    out = "System ROM Firmware-" + _version + (_active ? " (Active)" : " (Redundant)");
    return 0;
}

int SFWMRADataObject::getSFWElementName(std::string& out) { return getSFWCaption(out); }

int SFWMRADataObject::getSFWIdentityInfo(std::string& out) {
    out = "QZX:" + _version;
    return 0;
}

int SFWMRADataObject::getSFWVersion(std::string& out) {
    out = _version;
    return 0;
}

int SFWMRADataObject::getSFWActive(bool& out) {
    out = _active;
    return 0;
}

int SFWMRADataObject::getSFWReleaseDate(long& out) {
    out = _releaseDate;
    return 0;
}

int SFWMRADataObject::getSFWMajminVersion(std::string& out) {
    out = _majmin;
    return _majmin.empty() ? 1 : 0;
}

int SFWMRADataObject::getSFWBootIndicator(int& out) {
    if (_bootIndicator == 0) return 1;
    out = _bootIndicator;
    return 0;
}
