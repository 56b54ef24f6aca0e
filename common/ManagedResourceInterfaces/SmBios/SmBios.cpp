/*
 * Loads the table image, has it decoded into structures and hands out typed elements on request.
 * scan() passes the bytes to scanImage(), which fills _structures and an equally long _elements of
 * null pointers. The getters then filter by type and let element() decode a slot on its first use.
 * Both vectors share one index, so they must change together.
 */
#include "SmBios.h"

#include <utility>

#include "FileRead.h"
#include "SmBiosTable.h"
#include "SystemPaths.h"

const char* const SmBios::TablePath = "/vmfs/devices/char/mem/smbios";

namespace {

// An entry point and a table of at most 64 KB; anything beyond is not read.
constexpr std::size_t kMaxImage = 0x20 + 0x10000 + 0x1000;

}  // namespace

SmBios::SmBios(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":SmBiosMRI");
    _logger.info("cxtor()");
}

SmBios::~SmBios() {
    clear();
    _logger.info("dxtor()");
}

void SmBios::clear() {
    _elements.clear();
    _structures.clear();
    _major = 0;
    _minor = 0;
}

int SmBios::scan() {
    // Needed here although scanImage() clears too: a failed read returns before that call and must
    // not leave earlier elements behind.
    clear();
    std::vector<std::uint8_t> image;
    std::string error;
    if (!VRK::sys::readFileBounded(VRK::sys::mapPath(TablePath), kMaxImage, image, error)) {
        _logger.error("scan() failed: %s", error.c_str());
        return SCAN_READ_FAILED;
    }
    return scanImage(image.data(), image.size());
}

int SmBios::scanImage(const std::uint8_t* data, std::size_t size) {
    clear();
    VRK::smbios::DecodedTable table;
    const int rc = VRK::smbios::decodeImage(data, size, table);
    // No member has been set since clear(), so after a failure the reader stays empty with version
    // 0.0.
    if (rc != SCAN_OK) {
        _logger.error("scan() failed (%d): %s", rc, table.error.c_str());
        return rc;
    }
    _major = table.major;
    _minor = table.minor;
    _structures = std::move(table.structures);
    // Makes one null slot per structure. element() indexes both vectors with the same number and
    // relies on this.
    _elements.resize(_structures.size());
    return SCAN_OK;
}

DmiElement* SmBios::element(std::size_t index) const {
    // The reference lets the new element be stored in its slot, so a later call returns the same
    // pointer. _elements is mutable for this reason. The index must be below _structures.size().
    std::unique_ptr<DmiElement>& e = _elements[index];
    if (!e) e = VRK::smbios::makeElement(_structures[index]);
    return e.get();
}

template <class T>
void SmBios::collect(std::uint8_t type, std::vector<T*>& out) const {
    out.clear();
    // The type is compared first so that only matching structures get decoded. The cast then drops
    // records that makeElement() kept as a plain DmiElement, such as a DIMMLocation structure
    // shorter than 7 bytes.
    for (std::size_t i = 0; i < _structures.size(); ++i)
        if (_structures[i].type() == type)
            if (T* t = dynamic_cast<T*>(element(i))) out.push_back(t);
}

template <class T>
T* SmBios::last(std::uint8_t type) const {
    T* found = nullptr;
    // Runs through the whole table, so a later match replaces an earlier one, while a match of the
    // wrong class leaves the earlier one in place.
    for (std::size_t i = 0; i < _structures.size(); ++i)
        if (_structures[i].type() == type)
            if (T* t = dynamic_cast<T*>(element(i))) found = t;
    return found;
}

DmiSystem* SmBios::getDmiSystem() const { return last<DmiSystem>(1); }
DmiBios* SmBios::getDmiBios() const { return last<DmiBios>(0); }

void SmBios::getProcessors(std::vector<DmiProcessor*>& out) const { collect(4, out); }
void SmBios::getCaches(std::vector<DmiCache*>& out) const { collect(7, out); }
void SmBios::getPhysMemoryArrays(std::vector<DmiPhysMemoryArray*>& out) const { collect(16, out); }
void SmBios::getMemoryDevices(std::vector<DmiMemoryDevice*>& out) const { collect(17, out); }
void SmBios::getMemoryDeviceMappedAddresses(std::vector<DmiMemoryDeviceMappedAddress*>& out) const {
    collect(20, out);
}
void SmBios::getQZCPUInfo(std::vector<DmiQZXCPUInfo*>& out) const { collect(QZXType::CPUInfo, out); }
void SmBios::getQZXDIMMLocations(std::vector<DmiQZXDIMMLocation*>& out) const {
    collect(QZXType::DIMMLocation, out);
}
void SmBios::getQZXQRV64Info(std::vector<DmiQZXQRV64Info*>& out) const { collect(QZXType::QRV64Info, out); }
void SmBios::getQZXVersionIndicator(std::vector<DmiQZXVersionIndicator*>& out) const {
    collect(QZXType::VersionIndicator, out);
}
void SmBios::getQZXFeatureSupport(std::vector<DmiQZXFeatureSupport*>& out) const {
    collect(QZXType::FeatureSupport, out);
}
void SmBios::getQZXDIMMAttributes(std::vector<DmiQZXDIMMAttributes*>& out) const {
    collect(QZXType::DIMMAttributes, out);
}
void SmBios::getChassis(std::vector<DmiChassis*>& out) const { collect(3, out); }
void SmBios::getSystemSlots(std::vector<DmiSystemSlot*>& out) const { collect(9, out); }
void SmBios::getOEMStrings(std::vector<DmiOEMStrings*>& out) const { collect(11, out); }
void SmBios::getQZXRedundantROM(std::vector<DmiQZXRedundantROM*>& out) const {
    collect(QZXType::RedundantROM, out);
}
void SmBios::getQZXServerSystemId(std::vector<DmiQZXServerSystemId*>& out) const {
    collect(QZXType::ServerSystemId, out);
}
void SmBios::getQZXSystemInfo(std::vector<DmiQZXSystemInfo*>& out) const {
    collect(QZXType::SystemInfo, out);
}
void SmBios::getQZXTPMInfo(std::vector<DmiQZXTPMInfo*>& out) const { collect(QZXType::TPMInfo, out); }
void SmBios::getQZXVirtualId(std::vector<DmiQZXVirtualId*>& out) const { collect(QZXType::VirtualId, out); }

std::vector<const DmiElement*> SmBios::elements() const {
    std::vector<const DmiElement*> out;
    out.reserve(_structures.size());
    // Decodes whatever no getter has asked for yet, so this call can cost much more the first time
    // than later.
    for (std::size_t i = 0; i < _structures.size(); ++i) out.push_back(element(i));
    return out;
}
