// Display-text tables and list helpers of the data layer's value objects
// (internal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvoarray {

// The text of `value` in a table indexed from 0, or `other` outside it.
template <std::size_t N>
const char* indexedText(const char* const (&table)[N], std::int32_t value, const char* other) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? table[value] : other;
}

struct CodeText {
    std::int32_t code;
    const char* text;
};

// The text of the row whose code is `value`, or `other`.
template <std::size_t N>
const char* codedText(const CodeText (&table)[N], std::int32_t value, const char* other) {
    for (const CodeText& row : table)
        if (row.code == value) return row.text;
    return other;
}

// Copies of the entries of `from` that `other` does not hold, by `holds`
// (other, entry), in the order of `from`: the new and removed lists.
template <typename T, typename Holds>
std::vector<T> missingFrom(const std::vector<T>& from, std::vector<T>& other, Holds holds) {
    std::vector<T> missing;
    for (const T& entry : from)
        if (!holds(other, entry)) missing.push_back(entry);
    return missing;
}

}  // namespace kelvoarray
