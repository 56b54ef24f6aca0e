// libFuzzer target: whole refreshes of a snapshot page through a controller
// whose every answer is cut from the input (ioctl failures, command
// statuses, and bytes laid over each answer buffer at offsets the input
// chooses), then the conversions, the drive arrays, blinking, a page copy
// and the controller record derivation over what the refresh stored.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Devices.h"
#include "KelvoArrayControllerDerivation.h"
#include "KelvoArrayControllerPrivateData.h"
#include "QzZorc.h"
#include "VRKPhysloc.h"

namespace {

const char* const kNode = "/dev/tvxss/c0d0";

// Reading past the end yields 0, so a short input acts as if padded with zeros: the remaining
// ioctls succeed and their answers carry no patches.
struct Input {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0, at = 0;
    std::uint8_t next() { return at < size ? data[at++] : 0; }
};
// Global because the device is built by a factory that takes no arguments; LLVMFuzzerTestOneInput
// resets it for each run.
Input input;

class FuzzedController : public VRK::sys::SimulatedDevice {
public:
    int ioctl(unsigned long request, void* arg) override {
        // One byte steers each ioctl: the top bit makes it fail, and for a passthrough the low
        // three bits pick the command status.
        const std::uint8_t control = input.next();
        if (control & 0x80) return -1;  // the ioctl fails
        switch (request) {
            case ZORC_PASSTHRU_IOCTL: {
                auto* wide = static_cast<zorc_passthru_wide_request_t*>(arg);
                // Five of the eight entries are 0, so most control values let a refresh go on to
                // later commands. Control 0x05 gives status 2.
                static const std::uint16_t kStatuses[8] = {0, 0, 0, 0, 0, 2, 3, 1};
                wide->request.command_status = kStatuses[control & 7];
                auto* buffer = static_cast<std::uint8_t*>(wide->buffer);
                const std::size_t size = wide->request.buffer_size;
                // The transfer direction sits in the top two bits of the type. Without a read into
                // a real buffer no patch bytes are consumed.
                if (!buffer || size == 0 || (wide->request.type >> 6) != ZORC_XFER_READ) return 0;
                // Zeroed first, so the answer depends on the input alone and not on what the
                // buffer held before.
                std::memset(buffer, 0, size);
                // Patches: a count, then (offset, value) pairs anywhere in the buffer.
                for (unsigned patches = input.next(); patches; --patches) {
                    // The remainder keeps the offset inside the buffer, whose size was checked to
                    // be nonzero: bytes 1 and 1 make 257, which lands at offset 1 in a 64-byte
                    // buffer.
                    const std::size_t offset =
                        static_cast<std::size_t>(input.next() << 8 | input.next()) % size;
                    buffer[offset] = input.next();
                }
                return 0;
            }
            case ZORC_GET_PCI_INFO_IOCTL:
            case ZORC_GET_LUN_INFO_IOCTL: {
                const std::size_t size = request == ZORC_GET_PCI_INFO_IOCTL ? 8 : 12;
                auto* bytes = static_cast<std::uint8_t*>(arg);
                for (std::size_t i = 0; i < size; ++i) bytes[i] = input.next();
                return 0;
            }
            default:
                return -1;
        }
    }
};

void exercise(KelvoArrayControllerPrivateData& page, int fd) {
    std::vector<KelvoArrayPhysicalDisk> drives;
    std::vector<KelvoArrayLogicalDisk> volumes;
    std::vector<KelvoArrayEnclosure> enclosures;
    std::vector<KelvoArrayOXUArray> arrays;
    page.get_physical_disks(drives);
    page.get_logical_disks(volumes);
    page.get_enclosures(enclosures);
    page.get_oxu_arrays(arrays);
    // The group numbers come from the volumes themselves, so values the input made up are looked
    // up among the drives.
    for (const KelvoArrayLogicalDisk& v : volumes)
        for (std::uint16_t group : v.getParityGroupIDs()) v.getPhysicalDisksInParityGroup(group, drives);
    page.blink_physical_disks(fd, volumes, 1);
    page.blink_all_physical_disks(fd, 1);

    // The derivation needs all four pages; the chain stops at the first one that does not return
    // 0, and no record is then derived.
    KelvoArrayControllerSources sources{};
    if (page.get_identify_controller_data(&sources.identify) == 0 &&
        page.get_posted_write_status_data(&sources.cacheStatus) == 0 &&
        page.get_sense_subsystem_info_data(&sources.subsystem) == 0 &&
        page.get_sense_controller_parameters_data(&sources.parameters) == 0) {
        page.get_inquiry_bytes(sources.inquiry, 64);
        page.getPCIInfo(sources.pci);
        KelvoArrayControllerData record;
        deriveKelvoArrayControllerData(sources, record);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Done once per process; each input then just opens and closes the registered node.
    VRK::VRKPhysloc::init(VRK::VRKPhysloc::PHYSLOC_PCI);
    VRK::sys::registerSimulatedDevice(kNode, [] { return std::make_unique<FuzzedController>(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // Reading starts at 1 because byte 0 is the rescan flag, which also is why an empty input is
    // turned away above.
    input = Input{data, size, 1};
    const bool rescan = data[0] & 1;
    const int fd = VRK::sys::openDevice(kNode, 2 /* O_RDWR */);
    if (fd < 0) return 0;
    static const unsigned char kLun[8] = {};
    KelvoArrayControllerPrivateData foreground;
    foreground.set_controller_lunaddrbytes(kLun);
    foreground.update_controller(kNode, fd, true, nullptr);
    // The second page starts as a copy and is refreshed with the first as its predecessor, which
    // must therefore outlive the call.
    KelvoArrayControllerPrivateData background(foreground);
    background.update_controller(kNode, fd, rescan, &foreground);
    exercise(foreground, fd);
    exercise(background, fd);
    // Assigning over an already filled page tests replacement of old contents, and the exercise
    // that follows reads what was assigned.
    foreground = background;
    exercise(foreground, fd);
    VRK::sys::closeDevice(fd);
    return 0;
}
