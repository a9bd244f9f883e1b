/*
 * Opens libcurl at run time and fills a table of function pointers from it. The first
 * CurlLibrary::Get builds a static Loaded, which binds the functions and then initialises curl.
 * Later calls reuse that outcome, so a failed load is not tried again in the same process.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

struct Loaded {
    CurlLibrary api{};
    SharedLibrary lib{"libcurl.so.4", "libcurl"};
    bool ok = false;

    Loaded() {
        // The chain stops at the first function that does not bind, and ok then stays false:
        // callers get the full table or none.
        const bool all = lib.Bind(api.global_init, "curl_global_init") &&
                         lib.Bind(api.global_cleanup, "curl_global_cleanup") &&
                         lib.Bind(api.multi_init, "curl_multi_init") &&
                         lib.Bind(api.multi_cleanup, "curl_multi_cleanup") &&
                         lib.Bind(api.multi_add_handle, "curl_multi_add_handle") &&
                         lib.Bind(api.multi_remove_handle, "curl_multi_remove_handle") &&
                         lib.Bind(api.multi_perform, "curl_multi_perform") &&
                         lib.Bind(api.multi_info_read, "curl_multi_info_read") &&
                         lib.Bind(api.multi_poll, "curl_multi_poll") &&
                         lib.Bind(api.easy_init, "curl_easy_init") &&
                         lib.Bind(api.easy_cleanup, "curl_easy_cleanup") &&
                         lib.Bind(api.easy_setopt, "curl_easy_setopt") &&
                         lib.Bind(api.easy_getinfo, "curl_easy_getinfo") &&
                         lib.Bind(api.easy_strerror, "curl_easy_strerror") &&
                         lib.Bind(api.slist_append, "curl_slist_append") &&
                         lib.Bind(api.slist_free_all, "curl_slist_free_all");
        if (!all) return;
        // Has to succeed before other curl functions are used. The failure text goes into lib
        // because Get reads its error from there.
        if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            lib.SetError("libcurl does not start");
            return;
        }
        ok = true;
    }
    ~Loaded() {
        // Pairs only with a global_init that succeeded.
        if (ok) api.global_cleanup();
        // The library stays mapped: handles of it may still be torn down at exit.
    }
};

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
    static Loaded loaded;
    if (!loaded.ok && error) *error = loaded.lib.error();
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
