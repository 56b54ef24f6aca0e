// The entry makers for HbaLayoutFields.inc, shared by the two measuring
// translation units.
#pragma once

#include <cstddef>

#include "HbaLayout.h"

#define RECORD(T) {"sizeof " #T, 0, sizeof(T)},
#define FIELD(T, f) {#T "." #f, offsetof(T, f), sizeof(static_cast<T*>(nullptr)->f)},
#define CODE(c) {#c, 0, static_cast<std::size_t>(c)},
