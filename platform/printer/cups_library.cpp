// The libcups functions the "CUPS" driver uses, loaded from the shared library the first time
// one is called. The runtime is not linked against libcups: a run that never prints to a queue
// does not load it, nor the libraries it pulls in. Each function below has the signature the
// library's header declares and calls the library's own through a pointer looked up once.
//
// When the library cannot be loaded, httpConnect2 gives no connection and cupsPrintFile2 no
// job, so the printer cannot be opened (or the job fails) as with a scheduler that does not
// answer, and cupsLastErrorString says why. A libcups function used under platform/printer/
// needs its forwarder here, or the runtime does not link.
#include <cups/cups.h>
#include <dlfcn.h>

#include <string>

namespace {

void* library() {
  static void* handle = [] {
    void* h = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!h) h = dlopen("libcups.so", RTLD_NOW | RTLD_GLOBAL);
    return h;
  }();
  return handle;
}

std::string& load_error() {
  static std::string e;
  return e;
}

template <typename F>
F symbol(const char* name) {
  void* h = library();
  if (!h) {
    const char* why = dlerror();
    if (load_error().empty())
      load_error() = std::string("libcups not loaded: ") + (why ? why : "libcups.so.2 not found");
    return nullptr;
  }
  return reinterpret_cast<F>(dlsym(h, name));
}

}  // namespace

// One forwarder per function: the pointer is looked up on the first call. A function the
// library lacks (or a library that did not load) gives `fallback`.
#define ZINTAR_CUPS_FORWARD(ret, name, params, args, fallback) \
  extern "C" ret name params {                                 \
    using Fn = ret (*) params;                                 \
    static Fn fn = symbol<Fn>(#name);                          \
    if (!fn) return fallback;                                  \
    return fn args;                                            \
  }

ZINTAR_CUPS_FORWARD(const char*, cupsServer, (void), (), nullptr)
ZINTAR_CUPS_FORWARD(int, ippPort, (void), (), 631)
ZINTAR_CUPS_FORWARD(http_encryption_t, cupsEncryption, (void), (), HTTP_ENCRYPTION_IF_REQUESTED)
ZINTAR_CUPS_FORWARD(http_t*, httpConnect2,
                    (const char* host, int port, http_addrlist_t* addrlist, int family, http_encryption_t encryption,
                     int blocking, int msec, int* cancel),
                    (host, port, addrlist, family, encryption, blocking, msec, cancel), nullptr)
ZINTAR_CUPS_FORWARD(void, httpSetTimeout, (http_t * http, double timeout, http_timeout_cb_t cb, void* user_data),
                    (http, timeout, cb, user_data), void())
ZINTAR_CUPS_FORWARD(void, httpClose, (http_t * http), (http), void())
ZINTAR_CUPS_FORWARD(int, cupsAddOption, (const char* name, const char* value, int num_options, cups_option_t** options),
                    (name, value, num_options, options), num_options)
ZINTAR_CUPS_FORWARD(void, cupsFreeOptions, (int num_options, cups_option_t* options), (num_options, options), void())
ZINTAR_CUPS_FORWARD(int, cupsPrintFile2,
                    (http_t * http, const char* name, const char* filename, const char* title, int num_options,
                     cups_option_t* options),
                    (http, name, filename, title, num_options, options), 0)
ZINTAR_CUPS_FORWARD(cups_dest_t*, cupsGetNamedDest, (http_t * http, const char* name, const char* instance),
                    (http, name, instance), nullptr)
ZINTAR_CUPS_FORWARD(void, cupsFreeDests, (int num_dests, cups_dest_t* dests), (num_dests, dests), void())
ZINTAR_CUPS_FORWARD(const char*, cupsLastErrorString, (void), (), load_error().c_str())

#undef ZINTAR_CUPS_FORWARD
