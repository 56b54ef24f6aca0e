// Stand-in of the management-log text library: "<class>/<code>: <text>",
// cut to the caller's buffer.
#include "RKLtext.h"

#include <cstdio>
#include <cstring>

extern "C" int RKL_parse_entry(const BMC_RKL_entry* entry, char* text, int size) {
    if (!entry || !text || size < 1) return 1;
    const std::size_t length = strnlen(entry->text, sizeof entry->text);
    std::snprintf(text, static_cast<std::size_t>(size), "%u/%u: %.*s",
                  static_cast<unsigned>(entry->entryClass), static_cast<unsigned>(entry->code),
                  static_cast<int>(length), entry->text);
    return 0;
}
