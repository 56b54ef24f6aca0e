// libFuzzer target: the device-locator readers, the SPD decoders and the
// board and extent builds over BMC data (FRU and cell records) made from
// the input.
//
// Input: byte 0 splits the rest: the first (byte 0 * 2) bytes after it are
// a device locator and its bank locator (divided at the first zero byte);
// 256 bytes after them are an SPD image; what follows describes the BMC's
// records, 12 bytes each (record type, entity, location, FRU kind and
// result, or a cell's DIMM entry).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Hex.h"
#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryMRATables.h"
#include "MemoryOsMemoryMRA.h"
#include "SimState.h"
#include "SmBios.h"
#include "SmBiosImage.h"

namespace {

// The initializer of the static runs once per process, on the first input. Later inputs share the
// same directory and machine file, and only the BMC description is stored anew for each of them.
const std::string& root() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/vrk-memfuzz-XXXXXX";
        std::string d = mkdtemp(tmpl);
        // The root through the environment: this program links no copy of
        // the path seams of its own.
        setenv("VRK_ROOT", d.c_str(), 1);
        vrksim::store("memory", {{"romDriver", false}});
        FILE* f = std::fopen((d + "/sim/server.conf").c_str(), "w");
        if (f) {
            std::fputs("machine=ia64\n", f);
            std::fclose(f);
        }
        return d;
    }();
    return dir;
}

Logger& logger() {
    static Logger l("MemoryMRAFuzz");
    return l;
}

// Wraps the text in a one-device SMBIOS image, so that the locator reaches parseDimmLocator by way
// of the real table scan. Without a zero byte the whole text is the locator and the bank is empty;
// "A", zero, "B" gives locator A and bank B.
void locators(const std::string& text) {
    const std::size_t zero = text.find('\0');
    const std::string locator = text.substr(0, zero),
                      bank = zero == std::string::npos ? "" : text.substr(zero + 1);
    smbiostest::Structure s(17, 0x1100);
    // A memory device structure (type 17) whose two strings alone vary. The rest is a plausible
    // module: widths 72 and 64, 8192 MB, form factor 9 (DIMM), memory type 26 (DDR4).
    s.w(0x1000).w(0xFFFE).w(72).w(64).w(8192).b(9).b(1).s(locator).s(bank).b(26);
    const auto image = smbiostest::image(std::vector<smbiostest::Structure>{s});
    SmBios smbios(logger());
    if (smbios.scanImage(image.data(), image.size()) != 0) return;
    std::vector<DmiMemoryDevice*> devices;
    smbios.getMemoryDevices(devices);
    if (devices.empty()) return;
    physloc_t socket, board;
    parseDimmLocator(1, devices[0], &socket, &board);
    std::vector<long> numbers;
    std::vector<std::string> words;
    for (const char* format : {"%x/%x/%x/%03X", "%x/%x/%x/%x", "%s %d %s %d"})
        memmra::scanText(locator, format, numbers, words);
}

// Expects 256 readable bytes, which the caller ensures by padding with zeros. Both decoders get
// the same record whatever memory type it claims, so each also meets images meant for the other.
// Byte 0 serves twice, as SPD data and as the top byte of the module size: 0x08 gives 0x08000000.
void spd(const uint8_t* image) {
    BMC_FRU fru{};
    std::copy(image, image + 256, fru.spd);
    fru.moduleSize = static_cast<uint32_t>(image[0]) << 24;
    unsigned char type;
    std::string part, serial;
    int access, frequency;
    unsigned long long size;
    unsigned short width;
    memoryMRA_decodeSPD(fru, type, part, serial, access, frequency, size, width);
    memoryMRA_decodeDDR3SPD(fru, type, part, serial, access, frequency, size, width);
}

std::string physloc(const uint8_t* b) { return vrksim::toHex(b, 8); }

// Stores a BMC description made from the input, then builds the board list and the memory extent
// over it. The first bytes choose the machine and are also fields of the first record, so the two
// are not independent: on a cellular machine data[0] is odd, and the first record therefore names
// an odd cell.
void bmcBuilds(const uint8_t* data, std::size_t size, const std::vector<uint8_t>& spdImage) {
    using vrksim::json;
    json sdrs = json::array(), frus = json::object(), cells = json::object();
    std::vector<uint8_t> group(3072, 0);
    const bool cellular = size > 0 && (data[0] & 1);
    // Takes whole 12-byte records only, 64 at most; a shorter tail is ignored.
    for (std::size_t at = 0, i = 0; at + 12 <= size && i < 64; at += 12, ++i) {
        const uint8_t* r = data + at;
        if (cellular) {
            // Several records may name the same cell. The last one sets its partition byte, at 80
            // to 95 in the group, the first one sets its location, and each adds a DIMM.
            const int cell = r[0] % 16;
            group[80 + static_cast<std::size_t>(cell)] = r[1];
            json& c = cells[std::to_string(cell)];
            if (!c.contains("physloc")) c["physloc"] = physloc(r + 2);
            c["dimms"].push_back({r[10], r[11], r[2], r[3]});
            continue;
        }
        // Steers many records to the values the board tests use: an odd r[0] becomes type 0x11, an
        // odd r[1] entity 0x20, and an even r[1] with bit 1 set entity 0x08. So r[1] = 6 gives
        // 0x08, while 4 stays 4.
        sdrs.push_back({{"name", "FRU " + std::to_string(i)},
                        {"recordType", r[0] & 1 ? 0x11 : r[0]},
                        {"entityId", r[1] & 1   ? 0x20
                                     : r[1] & 2 ? 0x08
                                                : r[1]},
                        {"physloc", physloc(r + 2)}});
        // Keyed by the record's position, which ties this FRU to the SDR just added. Any low bit
        // in r[10] means success, 4 means 0x601, and other values pass through, so 8 is result 8.
        // The largest size, 255 << 22, still fits in 32 bits.
        frus[std::to_string(i)] = {{"rc", r[10] & 3    ? 0
                                          : r[10] == 4 ? 0x601
                                                       : r[10]},
                                   {"spdKind", r[11] % 5},
                                   {"spd", vrksim::toHex(spdImage)},
                                   {"moduleSize", static_cast<uint32_t>(r[11]) << 22},
                                   {"productName", std::string(r[10] & 0x3F, 'R')}};
    }
    // The size tests keep the reads of data[1] to data[3] inside a short or empty remainder.
    const uint16_t product = cellular ? 0x1000 : size > 1 && (data[1] & 1) ? 0x8202 : 0x1202;
    vrksim::store("bmc", {{"interfaceType", 11},
                          {"productId", product},
                          {"blade", size > 2 && (data[2] & 1)},
                          {"partitionNumber", size > 3 ? data[3] & 0x3F : 0},
                          {"groupA", vrksim::toHex(group)},
                          {"sdrs", sdrs},
                          {"fru", frus},
                          {"cells", cells}});
    {
        // The scope destroys the board adapter before the extent is built, so the two are not
        // alive together.
        MemoryBoardSlotMRA boards(logger());
        for (unsigned i = 0; i < boards.GetCount(); ++i) {
            unsigned short number;
            boards[i].getNumber(number);
        }
    }
    MemoryOsMemoryMRA extent(logger());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs before the size test, so the environment is set up even when the first input is empty.
    root();
    if (size < 1) return 0;
    // The length is cut to what is there: byte 0 = 10 asks for 20 bytes, but an input of 15 gives
    // 14. The SPD image is then all zeros and the BMC part is empty.
    const std::size_t textLength = std::min<std::size_t>(static_cast<std::size_t>(data[0]) * 2, size - 1);
    locators(std::string(reinterpret_cast<const char*>(data + 1), textLength));
    std::size_t at = 1 + textLength;
    std::vector<uint8_t> image(256, 0);
    for (std::size_t i = 0; i < 256 && at + i < size; ++i) image[i] = data[at + i];
    spd(image.data());
    // Without this clamp, size - at would wrap to a huge length whenever the input ends inside the
    // SPD image.
    at = std::min(size, at + 256);
    bmcBuilds(data + at, size - at, image);
    return 0;
}
