// libcurl is opened at start-up on a thread of its own, not by the loader
// before main.
//
// Linked in, libcurl brings some 25 shared libraries of its own (Kerberos,
// LDAP, GnuTLS, SSH, RTMP, ...) that the loader would map and relocate
// before main runs, while the main thread could be building the first
// screen. The program therefore does not link it: the functions the
// network layer calls are defined here, each forwarding to libcurl's own,
// found with dlsym in the library opened by openCurlInBackground() (called
// by main at start-up) or else by the first call. A call made while the
// library is being opened waits for it. The definitions are checked against
// curl's header, so a changed signature fails to compile.
//
// Where libcurl cannot be opened every function answers as curl does on a
// failure (no handle, CURLE_FAILED_INIT), and the reason is logged.

#define CURL_DISABLE_TYPECHECK  // plain declarations of the variadic functions
#include <curl/curl.h>

#include <cstdarg>
#include <string>
#include <thread>
#include <type_traits>

#include "platform/core/LazyLibrary.h"
#include "platform/net/CurlLibrary.h"

namespace {

constexpr const char* kSoname = "libcurl.so.4";

// Opened once; other callers wait for the first.
const platform::LazyLibrary& library() {
    static const platform::LazyLibrary opened(kSoname, platform::LogLevel::Error,
                                              "; nothing can be loaded from the network");
    return opened;
}

void* symbol(const char* name) { return library().symbol(name); }

// What a function answers when libcurl is missing: curl's failure values.
template <typename R>
R unavailable() {
    if constexpr (std::is_void_v<R>) return;
    else if constexpr (std::is_pointer_v<R>) return nullptr;
    else if constexpr (std::is_same_v<R, CURLcode>) return CURLE_FAILED_INIT;
    else if constexpr (std::is_same_v<R, CURLMcode>) return CURLM_INTERNAL_ERROR;
    else if constexpr (std::is_same_v<R, CURLUcode>) return CURLUE_OUT_OF_MEMORY;
    else return R{};
}

// An option's one argument, read as its kind says (curl's own rule): a long
// below CURLOPTTYPE_OBJECTPOINT, a pointer (object or function) below
// CURLOPTTYPE_OFF_T, a curl_off_t below CURLOPTTYPE_BLOB, else a pointer.
template <typename Real, typename Handle, typename Option>
auto forwardOption(Real real, Handle handle, Option option, va_list ap) {
    const long kind = static_cast<long>(option);
    if (kind < CURLOPTTYPE_OBJECTPOINT) return real(handle, option, va_arg(ap, long));
    if (kind < CURLOPTTYPE_OFF_T) return real(handle, option, va_arg(ap, void*));
    if (kind < CURLOPTTYPE_BLOB) return real(handle, option, va_arg(ap, curl_off_t));
    return real(handle, option, va_arg(ap, void*));
}

}  // namespace

namespace platform {

void openCurlInBackground() {
    std::thread([] { library(); }).detach();
}

}  // namespace platform

extern "C" {

KQ_LAZY_FORWARD(CURLcode, curl_global_init, (long flags), (flags))
KQ_LAZY_FORWARD(void, curl_free, (void* p), (p))
KQ_LAZY_FORWARD(struct curl_slist*, curl_slist_append, (struct curl_slist * list, const char* text), (list, text))
KQ_LAZY_FORWARD(void, curl_slist_free_all, (struct curl_slist * list), (list))

// Single transfers.
KQ_LAZY_FORWARD(CURL*, curl_easy_init, (void), ())
KQ_LAZY_FORWARD(void, curl_easy_cleanup, (CURL * handle), (handle))
KQ_LAZY_FORWARD(void, curl_easy_reset, (CURL * handle), (handle))
KQ_LAZY_FORWARD(const char*, curl_easy_strerror, (CURLcode code), (code))
KQ_LAZY_FORWARD(CURLcode, curl_easy_pause, (CURL * handle, int bitmask), (handle, bitmask))

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    static const auto real = reinterpret_cast<decltype(&::curl_easy_setopt)>(symbol("curl_easy_setopt"));
    if (!real) return unavailable<CURLcode>();
    va_list ap;
    va_start(ap, option);
    CURLcode result = forwardOption(real, handle, option, ap);
    va_end(ap);
    return result;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    static const auto real = reinterpret_cast<decltype(&::curl_easy_getinfo)>(symbol("curl_easy_getinfo"));
    if (!real) return unavailable<CURLcode>();
    va_list ap;
    va_start(ap, info);
    void* out = va_arg(ap, void*);  // every kind of information is written through a pointer
    va_end(ap);
    return real(handle, info, out);
}

// Many transfers at once.
KQ_LAZY_FORWARD(CURLM*, curl_multi_init, (void), ())
KQ_LAZY_FORWARD(CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))
KQ_LAZY_FORWARD(CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* easy), (multi, easy))
KQ_LAZY_FORWARD(CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* easy), (multi, easy))
KQ_LAZY_FORWARD(CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running))
KQ_LAZY_FORWARD(CURLMcode, curl_multi_poll,
                (CURLM * multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready),
                (multi, extra, count, timeoutMs, ready))
KQ_LAZY_FORWARD(CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi))
KQ_LAZY_FORWARD(CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left))

CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
    static const auto real = reinterpret_cast<decltype(&::curl_multi_setopt)>(symbol("curl_multi_setopt"));
    if (!real) return unavailable<CURLMcode>();
    va_list ap;
    va_start(ap, option);
    CURLMcode result = forwardOption(real, multi, option, ap);
    va_end(ap);
    return result;
}

// Addresses.
KQ_LAZY_FORWARD(CURLU*, curl_url, (void), ())
KQ_LAZY_FORWARD(void, curl_url_cleanup, (CURLU * url), (url))
KQ_LAZY_FORWARD(CURLUcode, curl_url_get, (CURLU * url, CURLUPart what, char** part, unsigned int flags),
                (url, what, part, flags))
KQ_LAZY_FORWARD(CURLUcode, curl_url_set, (CURLU * url, CURLUPart what, const char* part, unsigned int flags),
                (url, what, part, flags))

}  // extern "C"
