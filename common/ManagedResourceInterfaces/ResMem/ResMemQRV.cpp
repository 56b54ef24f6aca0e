// The ROM call interface: the driver device and the ten ROM calls.
#include <fcntl.h>

#include <cstring>

#include "Devices.h"
#include "ResMemory.h"

#ifndef O_LARGEFILE
#define O_LARGEFILE 0
#endif

namespace {

_CMN_REGISTERS callBlock(uint16_t ax) {
    _CMN_REGISTERS r;
    std::memset(&r, 0, sizeof r);
    r.eax = ax;
    return r;
}

bool carried(const _CMN_REGISTERS& r) { return (r.eflags & qrv::Carry) != 0; }

}  // namespace

int ResMemory::initQRV() {
    _qrvDescriptor = VRK::sys::openDevice(qrv::DevicePath, O_RDWR | O_LARGEFILE);
    if (_qrvDescriptor < 0) {
        _logger.info("QRV Kernel Module is not loaded");
        _qrvDescriptor = VRK::sys::openDevice(qrv::DevicePath, O_RDWR | O_LARGEFILE);
        if (_qrvDescriptor < 0)
            _logger.info("QRV Kernel Module could not be loaded by MRI");
        else
            _logger.info("QRV Kernel Module is loaded by the MRI");
    }
    if (_qrvDescriptor < 0) _qrvDescriptor = -1;
    return _qrvDescriptor != -1 ? 1 : 0;
}

void ResMemory::closeQRV() {
    if (_qrvDescriptor == -1) return;
    VRK::sys::closeDevice(_qrvDescriptor);
    _qrvDescriptor = -1;
}

int ResMemory::findQRV(long long&, unsigned&, unsigned&) { return 0; }

int ResMemory::oem_messaging_supported() { return 0; }

int ResMemory::QRVRequest(_CMN_REGISTERS* regs) {
    _CMN_REGISTERS local;
    std::memset(&local, 0, sizeof local);
    local.eax = regs->eax;
    local.ebx = regs->ebx;
    local.ecx = regs->ecx;
    local.edx = regs->edx;
    local.esi = regs->esi;
    local.edi = regs->edi;
    local.word0 = regs->word0;
    local.word1 = regs->word1;
    local.eflags = regs->eflags;
    int result = -1;
    if (_qrvDescriptor != -1)
        result = VRK::sys::ioctlDevice(_qrvDescriptor, qrv::IoctlRequest, &local);
    else
        local.eflags |= qrv::Carry;
    regs->eax = local.eax;
    regs->ebx = local.ebx;
    regs->ecx = local.ecx;
    regs->edx = local.edx;
    regs->esi = local.esi;
    regs->edi = local.edi;
    regs->word0 = local.word0;
    regs->word1 = local.word1;
    regs->eflags = local.eflags;
    return result >= 0 ? 1 : 0;
}

int ResMemory::MemoryQRVQuery(unsigned* mode) {
    _CMN_REGISTERS r = callBlock(qrv::QUERY_MODE);
    if (!QRVRequest(&r) || carried(r)) return 0;
    *mode = r.eax;
    return 1;
}

int ResMemory::MemoryQRVGetSubsystemStatus(unsigned* status) {
    _CMN_REGISTERS r = callBlock(qrv::SUBSYSTEM_STATUS);
    if (!QRVRequest(&r) || carried(r)) return 0;
    *status = r.eax;
    return 1;
}

int ResMemory::MemoryQRVGetBoardStatus(_BOARDSTATUS* out, unsigned char board) {
    _CMN_REGISTERS r = callBlock(qrv::BOARD_STATUS);
    r.ebx = board;
    if (!QRVRequest(&r) || carried(r)) return 0;
    out->status = r.eax;
    out->flag0 = static_cast<uint8_t>(r.ebx & 1);
    out->flag1 = static_cast<uint8_t>((r.ebx >> 1) & 1);
    out->flag2 = static_cast<uint8_t>((r.ebx >> 2) & 1);
    out->flag3 = static_cast<uint8_t>((r.ebx >> 3) & 1);
    return 1;
}

int ResMemory::MemoryQRVReadSPDByte(_SPDREADDATA* out, unsigned char board, unsigned char dimm,
                                    unsigned char offset) {
    _CMN_REGISTERS r = callBlock(qrv::READ_SPD_BYTE);
    r.ebx =
        static_cast<uint32_t>(board) | static_cast<uint32_t>(dimm) << 8 | static_cast<uint32_t>(offset) << 16;
    if (!QRVRequest(&r) || carried(r)) return 0;
    out->status = r.eax;
    out->value = qrv::bl(r);
    return 1;
}

int ResMemory::MemoryQRVGetCapabilities(unsigned* caps) {
    _CMN_REGISTERS r = callBlock(qrv::CAPABILITIES);
    if (!QRVRequest(&r) || carried(r)) return 0;
    *caps = r.eax;
    return 1;
}

int ResMemory::MemoryQRVGetBoardResiliencyGroups(_SRESILIENCYGROUPS* out) {
    _CMN_REGISTERS r = callBlock(qrv::RESILIENCY_GROUPS);
    if (!QRVRequest(&r) || carried(r)) {
        _logger.info("QRV 214 failed.");
        return 0;
    }
    for (int i = 0; i < 4; ++i) out->groupMask[i] = static_cast<uint8_t>(r.eax >> (8 * i));
    return 1;
}

int ResMemory::MemoryQRVQosuConfigMode(unsigned* mode) {
    _CMN_REGISTERS r = callBlock(qrv::CONFIGURED_MODE);
    if (!QRVRequest(&r) || carried(r)) return 0;
    *mode = r.eax;
    return 1;
}

int ResMemory::MemoryQRVGetModuleData(_MODULEDATA* out, unsigned char board, unsigned char dimm) {
    _CMN_REGISTERS r = callBlock(qrv::MODULE_DATA);
    r.ebx = static_cast<uint32_t>(board) | static_cast<uint32_t>(dimm) << 8;
    if (!QRVRequest(&r) || carried(r)) return 0;
    out->rawStatus = r.eax;
    out->present = r.eax & 0x01;
    out->state = (r.eax & 0x02) ? 1 : (r.eax & 0x04) ? 2 : 0;
    out->usage = (r.eax >> 3) & 1;
    out->spare = (r.eax >> 4) & 1;
    out->infoLow = qrv::bl(r);
    out->infoHigh = static_cast<uint8_t>(qrv::bh(r) & 0x0F);
    out->infoExtra = static_cast<uint8_t>((r.ebx >> 16) & 0xFF);
    return 1;
}

int ResMemory::MemoryQRVGetBoardResiliencyGroups(_SRESILIENCYGROUPS32* out, unsigned char group) {
    _CMN_REGISTERS r = callBlock(qrv::RESILIENCY_GROUP);
    r.ebx = group;
    if (!QRVRequest(&r) || carried(r)) {
        _logger.info("QRV 218 failed.");
        return 0;
    }
    out->groupMask = r.eax;
    out->group = qrv::bl(r);
    out->maxGroup = qrv::bh(r);
    return 1;
}

int ResMemory::GenQRVGetEvent(_CMN_REGISTERS* out) {
    _CMN_REGISTERS r = callBlock(qrv::GET_EVENT);
    if (!QRVRequest(&r) || carried(r)) return 0;
    *out = r;
    return 1;
}
