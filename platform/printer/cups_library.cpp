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

#include "platform/base/shared_library.h"

namespace {

// Made on first use and never destroyed: forwarders may still be called while the process ends.
zintar::platform::OnDemandLibrary& library() {
  static auto* lib = new zintar::platform::OnDemandLibrary("libcups.so.2", "libcups.so", "libcups");
  return *lib;
}

}  // namespace

#define ZINTAR_CUPS_FORWARD(ret, name, params, args, fallback) ZINTAR_FORWARD(library(), ret, name, params, args, fallback)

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
ZINTAR_CUPS_FORWARD(const char*, cupsLastErrorString, (void), (), library().error().c_str())

#undef ZINTAR_CUPS_FORWARD
