// Memory, handles, adapter enumeration and the request function of the CSMI
// access layer.
#include "CsmiAccess.h"

#include <fcntl.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <set>
#include <tuple>
#include <utility>

#include "Devices.h"
#include "PCIConfig.h"
#include "PCIInstallFiles.h"
#include "VRKPhysloc.h"

std::vector<SasMapperEntry> mapper;
int mapper_array_cnt = 0;
SasIocNumBlock iocNum{};
int gSasEnumLimit = -1;
int gSasEnumPosition = -1;
std::vector<std::string> gSasNameList;
bool gSasNameListHeld = false;
Logger gSasMRALog("VRKSASHBA");

namespace {

constexpr const char* kControlNodes[] = {"/dev/mptctl_sas", "/dev/mpt2ctl"};
constexpr int kScratchBytes = 16384;

// The "/proc/mpt" entries whose names begin with "ioc", in name order; a
// directory that cannot be read holds none.
std::vector<std::string> scanProcMpt() {
    std::vector<std::string> all;
    std::vector<std::string> names;
    if (!VRK::sys::listDirectory("/proc/mpt", all)) return names;
    for (std::string& name : all)
        if (name.compare(0, 3, "ioc") == 0) names.push_back(std::move(name));
    return names;
}

}  // namespace

int SasGetMemory(int size, void** out) {
    *out = nullptr;
    if (size < 0) return -1;
    void* block = ::operator new(static_cast<std::size_t>(size), std::nothrow);
    if (!block) return -1;
    std::memset(block, 0, static_cast<std::size_t>(size));
    *out = block;
    return 0;
}

void* SasFreeMemory(const void* mem) {
    if (mem) ::operator delete(const_cast<void*>(mem));
    return nullptr;
}

int OpenSasHandle(int kind, SasHandle** out) {
    *out = nullptr;
    void* block = nullptr;
    if (SasGetMemory(sizeof(SasHandle), &block) != 0) return -1;
    SasHandle* handle = static_cast<SasHandle*>(block);
    void* scratch = nullptr;
    if (SasGetMemory(kScratchBytes, &scratch) != 0) {
        SasFreeMemory(handle);
        return -1;
    }
    int result = -1;
    if (kind >= 0 && kind <= 1) {
        handle->iFd = VRK::sys::openDevice(kControlNodes[kind], O_RDONLY);
        if (handle->iFd >= 0) {
            // The request carries the current controller number: the new
            // descriptor is not in the mapper yet.
            std::memset(scratch, 0, sizeof(CsmiControllerConfigBuffer));
            result = CsmiSasGetControllerConfig(handle, static_cast<CsmiControllerConfigBuffer*>(scratch));
            if (result != 0) {
                VRK::sys::closeDevice(handle->iFd);
                handle->iFd = -1;
                result = -1;
            }
        }
    }
    SasFreeMemory(scratch);
    if (result != 0) {
        SasFreeMemory(handle);
        return -1;
    }
    *out = handle;
    return 0;
}

int CloseSasHandle(SasHandle* handle) {
    if (handle) {
        if (handle->iFd >= 0) VRK::sys::closeDevice(handle->iFd);
        SasFreeMemory(handle);
    }
    return 0;
}

void SasResetEnumeration() {
    gSasEnumLimit = -1;
    gSasEnumPosition = -1;
    gSasNameList.clear();
    gSasNameListHeld = false;
}

int SasGetNextHba(SasHandle* /*previous*/, SasHandle** out, int* outIndex, int hostCount) {
    if (gSasEnumLimit < 0) gSasEnumLimit = hostCount;
    *outIndex = 0;
    *out = nullptr;
    if (hostCount <= 0) return 0;
    if (!gSasNameListHeld) {
        gSasNameList = scanProcMpt();
        gSasNameListHeld = true;
    }
    const int names = static_cast<int>(gSasNameList.size());
    int result = 0;
    for (;;) {
        ++gSasEnumPosition;
        if (gSasEnumPosition >= gSasEnumLimit) break;
        int kind = 1;
        if (gSasEnumPosition < names) {
            int controller = 0;
            if (std::sscanf(gSasNameList[static_cast<std::size_t>(gSasEnumPosition)].c_str(), "ioc%d",
                            &controller) == 1)
                iocNum.uControllerNumber = static_cast<uint32_t>(controller);
            kind = 0;
        } else {
            iocNum.uControllerNumber = static_cast<uint32_t>(gSasEnumPosition - names);
        }
        SasHandle* handle = nullptr;
        result = OpenSasHandle(kind, &handle);
        if (result == 0) {
            *outIndex = gSasEnumPosition;
            *out = handle;
            mapper.push_back({handle->iFd, iocNum.uControllerNumber});
            mapper_array_cnt = static_cast<int>(mapper.size());
            return 0;
        }
    }
    gSasNameList.clear();
    gSasNameListHeld = false;
    return result;
}

int GetSasHostCount() {
    // Only the functions' class codes count: the listed functions' own
    // configuration headers, without the names, slots and ports of a whole
    // PCI inventory.  Like the rest of the library it logs nothing; without
    // a PCI list no host is counted.
    std::string text, error;
    if (!VRK::pci::readInstallFile(VRK::pci::PCIListFile, text, error)) return 0;
    std::set<std::tuple<int, int, int>> counted;
    for (const VRK::pci::PCIListEntry& e : VRK::pci::parsePCIList(text)) {
        VRK::pci::PCIConfigHeader h;
        if (!VRK::pci::readPCIConfig(e.where.bus, e.where.device, e.where.function, h, error)) continue;
        if (h.classCode == 0x01 && (h.subClass == 0x07 || h.subClass == 0x00))
            counted.insert({e.where.bus, e.where.device, e.where.function});
    }
    return static_cast<int>(counted.size());
}

int SasDeviceIoControl(SasHandle* handle, unsigned code, void* buffer, int /*size*/, void* /*reserved*/) {
    for (const SasMapperEntry& e : mapper)
        if (e.fd == handle->iFd) iocNum.uControllerNumber = e.controller;
    CsmiHeader header;
    std::memcpy(&header, buffer, sizeof header);
    header.uControllerNumber = iocNum.uControllerNumber;
    header.usDirection = 0;
    std::memcpy(buffer, &header, sizeof header);
    const int rc = VRK::sys::ioctlDevice(handle->iFd, code, buffer);
    if (rc != 0) return rc;
    std::memcpy(&header, buffer, sizeof header);
    return header.uReturnCode != CSMI_STATUS_SUCCESS ? -1 : 0;
}

int GetPciSlotNumber(int segment, int bus, int device, int function) {
    const pcidev_t pci{static_cast<uint32_t>(segment), static_cast<uint32_t>(bus),
                       static_cast<uint32_t>(device), static_cast<uint32_t>(function)};
    return VRK::VRKPhysloc::getPhyslocFromPCITuple(pci).byte[2];
}
