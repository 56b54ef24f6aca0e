// Builds SMBIOS images in memory for tests: structures from raw fields and
// strings, a 2.x entry point in front (the dump layout: table at offset 32).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace smbiostest {

struct Structure {
    std::vector<std::uint8_t> formatted;  // from the type byte on; the length byte is filled in
    std::vector<std::string> strings;

    Structure(std::uint8_t type, std::uint16_t handle) {
        formatted = {type, 0, static_cast<std::uint8_t>(handle), static_cast<std::uint8_t>(handle >> 8)};
    }
    Structure& b(std::uint8_t v) {
        formatted.push_back(v);
        return *this;
    }
    Structure& w(std::uint16_t v) {
        return b(static_cast<std::uint8_t>(v)).b(static_cast<std::uint8_t>(v >> 8));
    }
    Structure& d(std::uint32_t v) {
        return w(static_cast<std::uint16_t>(v)).w(static_cast<std::uint16_t>(v >> 16));
    }
    Structure& q(std::uint64_t v) {
        return d(static_cast<std::uint32_t>(v)).d(static_cast<std::uint32_t>(v >> 32));
    }
    // A string field: appends the text to the string set and writes its number.
    Structure& s(const std::string& text) {
        if (text.empty()) return b(0);
        strings.push_back(text);
        return b(static_cast<std::uint8_t>(strings.size()));
    }
    Structure& pad(std::size_t n, std::uint8_t v = 0) {
        formatted.insert(formatted.end(), n, v);
        return *this;
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out = formatted;
        out[1] = static_cast<std::uint8_t>(formatted.size());
        for (const auto& t : strings) {
            out.insert(out.end(), t.begin(), t.end());
            out.push_back(0);
        }
        if (strings.empty()) out.push_back(0);
        out.push_back(0);
        return out;
    }
};

inline std::vector<std::uint8_t> table(const std::vector<Structure>& structures, bool endOfTable = true) {
    std::vector<std::uint8_t> t;
    for (const auto& s : structures) {
        const auto b = s.bytes();
        t.insert(t.end(), b.begin(), b.end());
    }
    if (endOfTable) {
        const auto b = Structure(127, 0xFEFF).bytes();
        t.insert(t.end(), b.begin(), b.end());
    }
    return t;
}

inline std::uint8_t checksum(const std::vector<std::uint8_t>& v, std::size_t from, std::size_t n) {
    std::uint8_t sum = 0;
    for (std::size_t i = from; i < from + n; ++i) sum = static_cast<std::uint8_t>(sum + v[i]);
    return static_cast<std::uint8_t>(0x100 - sum);
}

// Entry point + table; `count` 0 means the number of structures in the table.
inline std::vector<std::uint8_t> image(const std::vector<std::uint8_t>& tbl, std::uint16_t count,
                                       int major = 2, int minor = 8) {
    std::vector<std::uint8_t> img(32, 0);
    const char sm[] = "_SM_", dmi[] = "_DMI_";
    for (int i = 0; i < 4; ++i) img[i] = static_cast<std::uint8_t>(sm[i]);
    img[5] = 0x1F;
    img[6] = static_cast<std::uint8_t>(major);
    img[7] = static_cast<std::uint8_t>(minor);
    img[8] = 0xFF;
    for (int i = 0; i < 5; ++i) img[0x10 + i] = static_cast<std::uint8_t>(dmi[i]);
    img[0x16] = static_cast<std::uint8_t>(tbl.size());
    img[0x17] = static_cast<std::uint8_t>(tbl.size() >> 8);
    img[0x18] = 32;
    img[0x1C] = static_cast<std::uint8_t>(count);
    img[0x1D] = static_cast<std::uint8_t>(count >> 8);
    img[0x1E] = static_cast<std::uint8_t>((major << 4) | minor);
    img[0x15] = checksum(img, 0x10, 0x0F);
    img[0x04] = checksum(img, 0, 0x1F);
    img.insert(img.end(), tbl.begin(), tbl.end());
    return img;
}

inline std::vector<std::uint8_t> image(const std::vector<Structure>& structures) {
    return image(table(structures), static_cast<std::uint16_t>(structures.size() + 1));
}

// Type 1 with the given family; `length` 27 keeps the family, less cuts it off.
inline Structure systemRecord(const std::string& family, std::uint16_t handle = 0x0100) {
    Structure s(1, handle);
    s.s("QZX").s("Product").s("1").s("SER1");
    for (int i = 0; i < 16; ++i) s.b(static_cast<std::uint8_t>(i + 1));
    s.b(6).s("SKU").s(family);
    return s;
}

// Type 4 with a socket designation and the status byte at 18h.
inline Structure processorRecord(const std::string& socket, bool populated, std::uint16_t handle) {
    Structure s(4, handle);
    s.s(socket).b(3).b(0xB3).s("Intel").q(0x000306F2).s("").b(0).w(100).w(3000).w(2500);
    s.b(populated ? 0x41 : 0x00).b(0x2B).w(0xFFFF).w(0xFFFF).w(0xFFFF).s("").s("").s("");
    s.b(8).b(8).b(16).w(0x00EC).w(0x00B3);
    return s;
}

}  // namespace smbiostest
