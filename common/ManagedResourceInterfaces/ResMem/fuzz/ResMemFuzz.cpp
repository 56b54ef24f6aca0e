// libFuzzer target: an SMBIOS image and a stream of ROM call replies through
// the start-up of ResMemory, its record operations and one drain of the ROM's
// event queue.
//
// Input: the SMBIOS image, then the reply stream, then the stream's length
// as two little-endian bytes (an SMBIOS image alone ends in two zero bytes:
// no replies).  Each ROM call takes 16 bytes of the stream: EAX, EBX, ECX
// and EFLAGS; past its end every call fails.
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "Devices.h"
#include "ResMemory.h"

namespace {

struct Script {
    std::mutex mutex;
    std::vector<uint8_t> replies;
    std::size_t at = 0;
};

Script& script() {
    static Script* s = new Script;
    return *s;
}

class ScriptedRom : public VRK::sys::SimulatedDevice {
public:
    int ioctl(unsigned long, void* arg) override {
        Script& s = script();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.at + 16 > s.replies.size()) return -1;
        _CMN_REGISTERS r;
        std::memcpy(&r, arg, sizeof r);
        std::memcpy(&r.eax, &s.replies[s.at], 4);
        std::memcpy(&r.ebx, &s.replies[s.at + 4], 4);
        std::memcpy(&r.ecx, &s.replies[s.at + 8], 4);
        std::memcpy(&r.eflags, &s.replies[s.at + 12], 4);
        s.at += 16;
        std::memcpy(arg, &r, sizeof r);
        return 0;
    }
};

const bool registered = [] {
    VRK::sys::registerSimulatedDevice(qrv::DevicePath, [] { return std::make_unique<ScriptedRom>(); });
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    std::size_t replies = data[size - 2] | static_cast<std::size_t>(data[size - 1]) << 8;
    if (replies > size - 2) replies = size - 2;
    const std::size_t imageSize = size - 2 - replies;
    {
        Script& s = script();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.replies.assign(data + imageSize, data + imageSize + replies);
        s.at = 0;
    }
    static Logger logger("ResMemFuzz");
    ResMemory m(logger, std::vector<uint8_t>(data, data + imageSize));
    _RESMEM_CONFIG config;
    _RESMEM_STATUS status;
    m.MemoryGeneric(config);
    m.MemoryGeneric(status);
    for (int board = -1; board <= 34; ++board) {
        _RESMEM_CARTRIDGE_CONFIG cc;
        _RESMEM_CART_STATUS cs;
        m.MemoryGeneric(cc, board);
        m.MemoryGeneric(cs, board);
        for (int dimm = 0; dimm <= 34; ++dimm) {
            _RESMEM_DIMM_STATUS ds;
            _RESMEM_DIMM_CONFIG dc;
            m.MemoryGeneric(ds, board, dimm);
            m.MemoryGeneric(dc, board, dimm);
        }
    }
    m.MemoryProcessEvents();
    for (unsigned short type : {3, 9, 12}) m.processSingleMk6MemoryEvent(type, nullptr);
    for (unsigned char type = 0; type < 40; ++type) {
        void* out = nullptr;
        for (unsigned short i = 0; i < 4; ++i) m.GetSMBIOSRecordByType(type, i, &out);
        m.GetSMBIOSRecordByHandle(0x1100, &out, type);
    }
    return 0;
}
