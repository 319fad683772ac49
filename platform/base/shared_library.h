// A shared library loaded the first time one of its functions is wanted, so that a run that
// never needs it does not load it nor the libraries it pulls in. The forwarders of each such
// library (SDL2, cairo, libcups) are functions with the library's own signatures that call
// through a pointer looked up once.
#pragma once

#include <dlfcn.h>

#include <string>

namespace zintar::platform {

class OnDemandLibrary {
 public:
  // `soname` is tried first, then `fallback`; `label` names the library in the load error.
  OnDemandLibrary(const char* soname, const char* fallback, const char* label)
      : soname_(soname), fallback_(fallback), label_(label) {}

  // The function's address, or nullptr when the library or the function is missing; the
  // first failure to load is kept in error().
  template <typename F>
  F symbol(const char* name) {
    void* h = handle();
    return h ? reinterpret_cast<F>(dlsym(h, name)) : nullptr;
  }
  const std::string& error() {
    handle();
    return error_;
  }

 private:
  void* handle() {
    if (!tried_) {
      tried_ = true;
      handle_ = dlopen(soname_, RTLD_NOW | RTLD_GLOBAL);
      if (!handle_) handle_ = dlopen(fallback_, RTLD_NOW | RTLD_GLOBAL);
      if (!handle_) {
        const char* why = dlerror();
        error_ = std::string(label_) + " not loaded: " + (why ? why : std::string(soname_) + " not found");
      }
    }
    return handle_;
  }

  const char* soname_;
  const char* fallback_;
  const char* label_;
  bool tried_ = false;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace zintar::platform

// One forwarder: the pointer is looked up in `lib` on the first call; a function the library
// lacks (or a library that did not load) gives `fallback`.
#define ZINTAR_FORWARD(lib, ret, name, params, args, fallback) \
  extern "C" ret name params {                                 \
    using Fn = ret (*) params;                                 \
    static Fn fn = (lib).symbol<Fn>(#name);                    \
    if (!fn) return fallback;                                  \
    return fn args;                                            \
  }
