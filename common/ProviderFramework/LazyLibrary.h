// A shared library opened at the first request that needs it instead of
// linked.  A linked library is loaded and initialised, with every library
// under it, each time a plug-in that names it is loaded, even when no
// request of that process ever calls it; libcurl and libcrypto cost more
// than a whole plug-in's start.  The library's headers are used as usual;
// its run-time name comes from the build (vrk_load_on_first_use in
// cmake/VrkHelpers.cmake defines it for the sources of a target).
//
// A user keeps a table of the functions it calls, filled once:
//
//   struct Curl {
//       decltype(&curl_easy_init) easyInit = nullptr;
//       bool loaded = false;
//   };
//   const Curl& curl() {
//       static const Curl table = [] {
//           Curl t;
//           LazyLibrary lib(VRK_CURL_LIBRARY);
//           lib.bind(t.easyInit, "curl_easy_init");
//           t.loaded = lib.complete();
//           return t;
//       }();
//       return table;
//   }
//
// The library stays loaded for the life of the process (a function table
// may be copied anywhere).
#pragma once

#include <dlfcn.h>

#include <string>

namespace VRK {

class LazyLibrary {
public:
    explicit LazyLibrary(const char* runtimeName)
        : _name(runtimeName), _handle(::dlopen(runtimeName, RTLD_NOW | RTLD_LOCAL)) {
        if (!_handle) {
            const char* error = ::dlerror();
            _error = error ? error : "cannot open " + _name;
        }
    }

    // Sets the function pointer `fn` to the library's symbol `name`, null
    // when the library did not open or lacks it (complete() is then false).
    template <class Fn>
    void bind(Fn& fn, const char* name) {
        fn = _handle ? reinterpret_cast<Fn>(::dlsym(_handle, name)) : nullptr;
        if (!fn && _handle) {
            _complete = false;
            if (_error.empty()) _error = _name + " lacks " + name;
        }
    }

    // True when the library opened and every bound symbol was found.
    bool complete() const { return _handle && _complete; }
    // Why not, for a log line; empty when complete.
    const std::string& error() const { return _error; }

private:
    std::string _name;
    void* _handle;
    bool _complete = true;
    std::string _error;
};

}  // namespace VRK
