#include "KelvoArrayControllerPrivateData.h"

#include <cstring>

#include "QzZorc.h"

namespace {

// Byte offsets of the identify-controller buffer.
namespace idc {
constexpr std::size_t kConfiguredLogicalDrives = 0, kEraseBits = 118, kVolumeTypeBits = 124,
                      kConfiguredLogicalDrivesWide = 154, kEnclosureCount = 160, kFeatureFlags = 184,
                      kCapabilityFlags = 268;
constexpr std::uint32_t kMultipath = 1u << 17, kGasGauge = 1u << 12, kCarrierAuthentication = 1u << 14,
                        kFastPath = 1u << 17;
}  // namespace idc

// A controller step succeeded: the command went through (any other result,
// a positive one from the driver included, is a failed ioctl) and the
// controller accepted it; command status 2 ("data underrun") is accepted
// for some steps.
bool acceptable(int rc, const kelvoarray_error_info_t& err, bool underrunToo) {
    return rc == 0 && (err.command_status == 0 || (underrunToo && err.command_status == 2));
}

// Makes `target` equal to `source` key by key: every source record assigned
// under its key, records whose key the source lacks removed.  One walk over
// both (ordered) maps; records present in both are assigned in place, so
// their buffers are reused.
template <typename Key, typename Record>
void assignMap(std::map<Key, Record>& target, const std::map<Key, Record>& source) {
    auto t = target.begin();
    for (auto s = source.begin(); s != source.end(); ++s) {
        while (t != target.end() && t->first < s->first) t = target.erase(t);
        if (t != target.end() && t->first == s->first)
            (t++)->second = s->second;
        else
            target.emplace_hint(t, s->first, s->second);
    }
    target.erase(t, target.end());
}

}  // namespace

KelvoArrayControllerPrivateData::KelvoArrayControllerPrivateData() = default;

KelvoArrayControllerPrivateData::KelvoArrayControllerPrivateData(const KelvoArrayControllerPrivateData& other)
    : _identify_controller(other._identify_controller),
      _posted_write_status(other._posted_write_status),
      _subsystem_info(other._subsystem_info),
      _controller_parameters(other._controller_parameters),
      _physicalDisks(other._physicalDisks),
      _logicalDisks(other._logicalDisks),
      _enclosures(other._enclosures),
      _pci_info(other._pci_info),
      _erase_progress(other._erase_progress),
      _unauthenticatedDisks(other._unauthenticatedDisks) {
    std::memcpy(_lun, other._lun, sizeof _lun);
    std::memcpy(_inquiry, other._inquiry, sizeof _inquiry);
    repointRecords();
}

KelvoArrayControllerPrivateData& KelvoArrayControllerPrivateData::operator=(
    const KelvoArrayControllerPrivateData& other) {
    if (this == &other) return *this;
    std::memcpy(_lun, other._lun, sizeof _lun);
    std::memcpy(_inquiry, other._inquiry, sizeof _inquiry);
    _identify_controller = other._identify_controller;
    _posted_write_status = other._posted_write_status;
    _subsystem_info = other._subsystem_info;
    _controller_parameters = other._controller_parameters;
    _pci_info = other._pci_info;
    _erase_progress = other._erase_progress;
    assignMap(_physicalDisks, other._physicalDisks);
    assignMap(_logicalDisks, other._logicalDisks);
    assignMap(_enclosures, other._enclosures);
    _unauthenticatedDisks = other._unauthenticatedDisks;
    repointRecords();
    return *this;
}

void KelvoArrayControllerPrivateData::repointRecords() {
    for (auto& entry : _physicalDisks) entry.second.set_host_ctlrptr(this);
    for (auto& entry : _logicalDisks) entry.second.set_host_ctlrptr(this);
    for (auto& entry : _enclosures) entry.second.set_host_ctlrptr(this);
}

void KelvoArrayControllerPrivateData::set_controller_lunaddrbytes(const unsigned char* lun) {
    if (lun) std::memcpy(_lun, lun, sizeof _lun);
}

// ---- refresh ------------------------------------------------------------------

int KelvoArrayControllerPrivateData::do_get_pci_info(int fd) {
    if (_pci_info) return 0;  // read on the page's first refresh only
    if (!_pci_info.ensure()) return -1;
    return zorc_get_pci_info(fd, _pci_info.get());
}

template <typename Buffer, typename Command, typename CopyOut>
int KelvoArrayControllerPrivateData::controllerStep(kelvoarray::OwnedBuffer<Buffer>& buffer, int fd,
                                                    kelvoarray_error_info_t* err, bool rescan,
                                                    KelvoArrayControllerPrivateData* previous,
                                                    Command command, CopyOut copyOut) {
    if (!buffer.ensure()) return -1;
    if (!rescan && previous && previous != this && (previous->*copyOut)(buffer.get()) == 0) {
        err->command_status = 0;
        return 0;
    }
    return command(fd, _lun, buffer.get(), err);
}

int KelvoArrayControllerPrivateData::do_identify_controller(int fd, kelvoarray_error_info_t* err, bool rescan,
                                                            KelvoArrayControllerPrivateData* previous) {
    return controllerStep(_identify_controller, fd, err, rescan, previous, zorc_identify_controller,
                          &KelvoArrayControllerPrivateData::get_identify_controller_data);
}

int KelvoArrayControllerPrivateData::do_posted_write_status(int fd, kelvoarray_error_info_t* err, bool rescan,
                                                            KelvoArrayControllerPrivateData* previous) {
    return controllerStep(_posted_write_status, fd, err, rescan, previous, zorc_posted_write_status,
                          &KelvoArrayControllerPrivateData::get_posted_write_status_data);
}

int KelvoArrayControllerPrivateData::do_sense_subsystem_info(int fd, kelvoarray_error_info_t* err,
                                                             bool rescan,
                                                             KelvoArrayControllerPrivateData* previous) {
    return controllerStep(_subsystem_info, fd, err, rescan, previous, zorc_sense_subsystem_info,
                          &KelvoArrayControllerPrivateData::get_sense_subsystem_info_data);
}

int KelvoArrayControllerPrivateData::do_sense_controller_parameters(
    int fd, kelvoarray_error_info_t* err, bool rescan, KelvoArrayControllerPrivateData* previous) {
    return controllerStep(_controller_parameters, fd, err, rescan, previous, zorc_sense_controller_parameters,
                          &KelvoArrayControllerPrivateData::get_sense_controller_parameters_data);
}

int KelvoArrayControllerPrivateData::do_inquiry(int fd, kelvoarray_error_info_t* err, bool rescan,
                                                KelvoArrayControllerPrivateData* previous) {
    if (!rescan && previous) {
        if (previous != this) previous->get_inquiry_bytes(_inquiry, kInquiryBytes);
        err->command_status = 0;
        return 0;
    }
    return zorc_inquiry(fd, _lun, 0, _inquiry, kInquiryBytes, err);
}

int KelvoArrayControllerPrivateData::do_sense_erase_progress(int fd, kelvoarray_error_info_t* err) {
    if (!supportsEraseProgress()) return -1;
    if (!_erase_progress.get()) {
        void* block = zorc_sense_erase_progress_allocate();
        if (!block) return -1;
        _erase_progress.adopt(block, zorc_sense_erase_progress_size());
    }
    std::memset(_erase_progress.get(), 0, _erase_progress.size());
    return zorc_sense_erase_progress(fd, _lun, _erase_progress.get(), err);
}

int KelvoArrayControllerPrivateData::update_controller(const char* deviceNode, int fd, bool rescan,
                                                       KelvoArrayControllerPrivateData* previous) {
    kelvoarray_error_info_t err{};
    if (do_get_pci_info(fd) < 0) return -1;
    _unauthenticatedDisks = false;
    if (!acceptable(do_identify_controller(fd, &err, rescan, previous), err, false)) return -1;
    if (!acceptable(do_posted_write_status(fd, &err, rescan, previous), err, true)) return -1;
    if (!acceptable(do_inquiry(fd, &err, rescan, previous), err, true)) return -1;
    if (!acceptable(do_sense_subsystem_info(fd, &err, rescan, previous), err, false)) return -1;
    if (!acceptable(do_sense_controller_parameters(fd, &err, rescan, previous), err, false)) return -1;
    // No erase support, no memory or a failed ioctl is passed over; a
    // failed command is not.
    err.command_status = 0;
    if (do_sense_erase_progress(fd, &err) == 0 && !acceptable(0, err, true)) return -1;
    if (update_logical_disks(deviceNode, fd, rescan, previous) != 0) return -1;
    if (update_physical_disks(fd, rescan, previous) != 0) return -1;
    update_physical_disk_rebuild_status();
    if (update_enclosures(fd, rescan, previous) != 0) return -1;
    return 0;
}

// ---- copy-outs ------------------------------------------------------------------

namespace {

template <typename Buffer>
int copyOut(const kelvoarray::OwnedBuffer<Buffer>& buffer, Buffer* out) {
    if (!buffer || !out) return -1;
    *out = *buffer.get();
    return 0;
}

}  // namespace

int KelvoArrayControllerPrivateData::get_identify_controller_data(zorc_identify_controller_t* out) const {
    return copyOut(_identify_controller, out);
}

int KelvoArrayControllerPrivateData::get_posted_write_status_data(zorc_posted_write_status_t* out) const {
    return copyOut(_posted_write_status, out);
}

int KelvoArrayControllerPrivateData::get_sense_subsystem_info_data(zorc_sense_subsystem_info_t* out) const {
    return copyOut(_subsystem_info, out);
}

int KelvoArrayControllerPrivateData::get_sense_controller_parameters_data(
    zorc_controller_parameters_t* out) const {
    return copyOut(_controller_parameters, out);
}

void KelvoArrayControllerPrivateData::get_inquiry_bytes(unsigned char* out, int length) const {
    if (!out || length <= 0) return;
    std::memcpy(out, _inquiry, static_cast<std::size_t>(length < kInquiryBytes ? length : kInquiryBytes));
}

void KelvoArrayControllerPrivateData::getPCIInfo(KelvoArrayControllerPCIInfo& out) const {
    out = KelvoArrayControllerPCIInfo{};
    if (!_pci_info) return;
    const zorc_pci_info_t& pci = *_pci_info.get();
    out.boardId = pci.board_id;
    out.segment = pci.domain;
    out.bus = pci.bus;
    out.device = pci.device;
    out.function = pci.function;
}

// ---- capabilities ---------------------------------------------------------------

namespace {

std::uint32_t capabilityField(const zorc_identify_controller_t* id, std::size_t at) {
    return id ? kelvoarray::le32(id->bytes, at) : 0;
}

}  // namespace

int KelvoArrayControllerPrivateData::number_of_configured_logical_drives() const {
    const zorc_identify_controller_t* id = _identify_controller.get();
    if (!id) return -1;
    const std::uint8_t count = id->bytes[idc::kConfiguredLogicalDrives];
    return count != 0xFF ? count : kelvoarray::le16(id->bytes, idc::kConfiguredLogicalDrivesWide);
}

bool KelvoArrayControllerPrivateData::multiPathSupported() const {
    return capabilityField(_identify_controller.get(), idc::kFeatureFlags) & idc::kMultipath;
}

bool KelvoArrayControllerPrivateData::supports_gas_gauge() const {
    return capabilityField(_identify_controller.get(), idc::kCapabilityFlags) & idc::kGasGauge;
}

bool KelvoArrayControllerPrivateData::getSupportsKelvoCarrierAuthentication() const {
    return capabilityField(_identify_controller.get(), idc::kCapabilityFlags) & idc::kCarrierAuthentication;
}

bool KelvoArrayControllerPrivateData::supportsSSDFastPath() const {
    return capabilityField(_identify_controller.get(), idc::kCapabilityFlags) & idc::kFastPath;
}

bool KelvoArrayControllerPrivateData::volumeTypeOtherSupported() const {
    return _identify_controller && (_identify_controller.get()->bytes[idc::kVolumeTypeBits] & 0x80);
}

bool KelvoArrayControllerPrivateData::supportsEraseProgress() const {
    return _identify_controller && (_identify_controller.get()->bytes[idc::kEraseBits] & 0x02);
}

int KelvoArrayControllerPrivateData::enclosureCount() const {
    return _identify_controller ? _identify_controller.get()->bytes[idc::kEnclosureCount] : 0;
}

// ---- lookups ----------------------------------------------------------------------

KelvoArrayAcceleratorStatusEnum KelvoArrayControllerPrivateData::getAcceleratorStatus(
    int logicalDrive) const {
    if (!_posted_write_status) return KA_ACCELERATOR_UNKNOWN;
    const int enabled = zorc_logical_drive_cache_enabled(_posted_write_status.get(), logicalDrive);
    if (enabled < 0) return KA_ACCELERATOR_UNKNOWN;
    return enabled ? KA_ACCELERATOR_ENABLED : KA_ACCELERATOR_DISABLED;
}

int KelvoArrayControllerPrivateData::get_physical_drive_erase_status(int driveNumber) const {
    if (!_erase_progress.get()) return 0;
    return zorc_physical_drive_erase_status(_erase_progress.get(), driveNumber);
}

int KelvoArrayControllerPrivateData::get_logical_drive_erase_status(int logicalDrive) const {
    if (!_erase_progress.get()) return 0;
    return zorc_logical_drive_erase_status(_erase_progress.get(), logicalDrive);
}

int KelvoArrayControllerPrivateData::get_KA_physical_disk(unsigned short driveNumber, KA_physical_disk* out) {
    auto it = _physicalDisks.find(driveNumber);
    if (it == _physicalDisks.end() || !out) return -1;
    *out = it->second;
    out->set_host_ctlrptr(this);
    return 0;
}

int KelvoArrayControllerPrivateData::get_KA_logical_disk(int logicalDrive, KA_logical_disk* out) {
    auto it = _logicalDisks.find(logicalDrive);
    if (it == _logicalDisks.end() || !out) return -1;
    *out = it->second;
    out->set_host_ctlrptr(this);
    return 0;
}

int KelvoArrayControllerPrivateData::get_KA_enclosure(int boxIndex, KA_enclosure* out) {
    auto it = _enclosures.find(boxIndex);
    if (it == _enclosures.end() || !out) return -1;
    *out = it->second;
    out->set_host_ctlrptr(this);
    return 0;
}

const KA_physical_disk* KelvoArrayControllerPrivateData::physicalDiskRecord(int driveNumber) const {
    if (driveNumber < 0 || driveNumber > 0xFFFF) return nullptr;
    auto it = _physicalDisks.find(static_cast<std::uint16_t>(driveNumber));
    return it == _physicalDisks.end() ? nullptr : &it->second;
}

void KelvoArrayControllerPrivateData::updatedriverinfo(unsigned int boardId, std::string& name,
                                                       std::string& version) const {
    char nameBuffer[ZORC_DRIVER_TEXT_SIZE] = {}, versionBuffer[ZORC_DRIVER_TEXT_SIZE] = {};
    zorc_identify_driver_info(boardId, nameBuffer, versionBuffer);
    nameBuffer[sizeof nameBuffer - 1] = versionBuffer[sizeof versionBuffer - 1] = '\0';
    name = nameBuffer;
    version = versionBuffer;
}
