// The simulated controller's encoder: one field table per answer buffer,
// written from the controller's buffer layouts, and the function that lays
// field values out in a buffer.  The tables are the simulator's own: they
// share no constant with the command library or the data layer that read
// the buffers, so a test of both sides checks one against the other.
//
// Multi-byte fields are little-endian (the SCSI page length is the one
// big-endian field).  Texts and tables are byte fields: shorter values are
// zero-padded, longer ones cut to the field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace arraysim {

enum class FieldType { U8, U16, U32, U64, U16BigEndian, Bytes };

struct Field {
    const char* name;
    std::uint32_t offset;
    FieldType type;
    std::uint32_t width;  // bytes of a Bytes field
};

struct BufferLayout {
    const char* command;  // the command's name ("identifyController", ...)
    std::uint32_t size;   // the buffer's size; the largest form of a buffer that grows
    std::vector<Field> fields;
};

// The layout of a command's buffer; null for a name without one.
const BufferLayout* bufferLayout(const std::string& command);
// Every command name that has a layout.
std::vector<std::string> bufferLayoutNames();

struct FieldValue {
    FieldValue() = default;
    FieldValue(std::uint64_t n) : number(n) {}  // NOLINT: numbers read naturally in tables
    static FieldValue of(std::string b) {
        FieldValue v;
        v.isBytes = true;
        v.bytes = std::move(b);
        return v;
    }
    bool isBytes = false;
    std::uint64_t number = 0;
    std::string bytes;
};
// The field values of one answer by field name, in the order they are set:
// `values[name] = value` sets one, and of a name set twice the later value
// is the one laid out.  Names are texts that outlive the values (the
// answers' and the layouts' string literals): none is copied, and an answer
// of fifty fields allocates for its values only.
class FieldValues {
public:
    using Entry = std::pair<const char*, FieldValue>;
    FieldValues() = default;
    FieldValues(std::initializer_list<Entry> entries) : _entries(entries) {}
    FieldValue& operator[](const char* name) {
        if (_entries.empty()) _entries.reserve(32);
        _entries.emplace_back(name, FieldValue());
        return _entries.back().second;
    }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

// The first `size` bytes of the buffer with the given fields set and every
// other byte zero (a controller asked for less than its whole answer sends
// the start of it; beyond the layout's size come zeros).  A name the layout
// does not have is a programming error (std::logic_error).
std::vector<std::uint8_t> encodeBuffer(const BufferLayout& layout, const FieldValues& values,
                                       std::size_t size);

}  // namespace arraysim
