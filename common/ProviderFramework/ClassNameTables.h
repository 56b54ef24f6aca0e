// Tables pairing the public CIM class names of the suite ("QZ_...",
// "QZKA_...") with the implementation classes that serve them ("VRK_...").
//
// Each table is one list: a public name followed by the implementation
// classes behind it, then the next public name, and so on; it ends with a
// null entry.  The *Types table of a names table is parallel to it and gives
// "Instance" or "Association" for each entry.  Constant-initialised, so they
// can be read from any static initialiser.
#pragma once

#include <string>

namespace VRK {

extern const char* const MemoryPhysicalClassNames[];
extern const char* const MemoryClassNames[];
extern const char* const LocationClassNames[];
extern const char* const KelvoArrayClassNames[];
extern const char* const KelvoArrayClassTypes[];

// The collection classes whose status the plug-ins post to the base server
// ("PostStatus"); the base server accepts posts for these classes only.  A
// plug-in that posts a new collection class adds its name here.
extern const char* const PostingClassNames[];

// Number of entries before the terminating null.
unsigned classTableSize(const char* const* table);

// The entry of `table` equal to `name` without regard to case (CIM class
// names compare so), or null when there is none.
const char* findClassName(const char* const* table, const std::string& name);

}  // namespace VRK
