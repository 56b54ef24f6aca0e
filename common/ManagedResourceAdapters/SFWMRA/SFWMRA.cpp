#include "SFWMRA.h"

#include <ctime>
#include <new>

#include "PartitionablePlatform.h"
#include "SmBios.h"
#include "SmBiosDate.h"

namespace {

// Local midnight of an SMBIOS date, 0 when the text is not a date.
long localMidnight(const std::string& text) {
    VRK::SmBiosDate d;
    if (!VRK::parseSmBiosDate(text, d)) return 0;
    std::tm tm{};
    tm.tm_year = std::stoi(d.year) - 1900;
    tm.tm_mon = std::stoi(d.month) - 1;
    tm.tm_mday = std::stoi(d.day);
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    return t == static_cast<std::time_t>(-1) ? 0 : static_cast<long>(t);
}

// "major.minor"; empty when SMBIOS does not give the release (0xFF).
std::string majmin(uint8_t major, uint8_t minor) {
    if (major == 0xFF || minor == 0xFF) return "";
    return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace

SFWMRA::SFWMRA(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":SFWMRA");
    SmBios smbios(_logger);
    if (smbios.scan() != 0) return;
    DmiBios* bios = smbios.getDmiBios();
    if (!bios) return;
    DmiSystem* system = smbios.getDmiSystem();
    bool partitionable = system && VRK::smbios::isPartitionableFamily(system->Family);
    int bootIndicator = 0;
    std::vector<DmiQZXSystemInfo*> info;
    smbios.getQZXSystemInfo(info);
    if (!info.empty() && !partitionable) bootIndicator = info.front()->bootIndicator;

    SFWMRADataObject active;
    active._version = bios->version;
    active._active = true;
    active._releaseDate = localMidnight(bios->releaseDate);
    active._majmin = majmin(bios->majorRelease, bios->minorRelease);
    active._bootIndicator = bootIndicator;
    _images.push_back(active);

    std::vector<DmiQZXRedundantROM*> redundant;
    smbios.getQZXRedundantROM(redundant);
    if (!redundant.empty() && redundant.front()->present) {
        const DmiQZXRedundantROM* r = redundant.front();
        SFWMRADataObject image;
        image._version = r->version;
        image._releaseDate = localMidnight(r->releaseDate);
        image._majmin = majmin(r->majorRelease, r->minorRelease);
        image._bootIndicator = bootIndicator;
        _images.push_back(image);
    }
}

int SFWMRA::getFirstData(SFWMRADataObject* data) {
    if (!data) return 3;
    if (_images.empty()) {
        _logger.info("Array of SFWs is empty");
        return 2;
    }
    _next = 0;
    return getNextData(data);
}

int SFWMRA::getNextData(SFWMRADataObject* data) {
    if (!data) return 3;
    if (_next >= _images.size()) return 2;
    *data = _images[_next++];
    return 0;
}

SFWMRA* sfwMRAFactory(Logger& logger) { return new (std::nothrow) SFWMRA(logger); }
