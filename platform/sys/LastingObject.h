// Objects made once and kept until the process ends, so that they outlive
// every static destructor that may still call into them.  Such an object is
// no leak, also once the library that made it has been unloaded with a
// plug-in: the leak checker is told so.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VRK_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VRK_LEAK_CHECKER 1
#endif
#endif

#ifdef VRK_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace VRK {
namespace sys {

template <typename T>
T* lasting(T* object) {
#ifdef VRK_LEAK_CHECKER
    __lsan_ignore_object(object);
#endif
    return object;
}

}  // namespace sys
}  // namespace VRK
