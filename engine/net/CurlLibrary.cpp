#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

struct Loaded {
    CurlLibrary api{};
    void* handle = nullptr;
    std::string error;
    bool ok = false;

    Loaded() {
        handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            error = std::string("libcurl cannot be opened: ") + (why ? why : "unknown");
            return;
        }
        const bool all = Bind(api.global_init, "curl_global_init") &&
                         Bind(api.global_cleanup, "curl_global_cleanup") &&
                         Bind(api.multi_init, "curl_multi_init") &&
                         Bind(api.multi_cleanup, "curl_multi_cleanup") &&
                         Bind(api.multi_add_handle, "curl_multi_add_handle") &&
                         Bind(api.multi_remove_handle, "curl_multi_remove_handle") &&
                         Bind(api.multi_perform, "curl_multi_perform") &&
                         Bind(api.multi_info_read, "curl_multi_info_read") &&
                         Bind(api.multi_poll, "curl_multi_poll") &&
                         Bind(api.easy_init, "curl_easy_init") &&
                         Bind(api.easy_cleanup, "curl_easy_cleanup") &&
                         Bind(api.easy_setopt, "curl_easy_setopt") &&
                         Bind(api.easy_getinfo, "curl_easy_getinfo") &&
                         Bind(api.easy_strerror, "curl_easy_strerror");
        if (!all) return;
        if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "libcurl does not start";
            return;
        }
        ok = true;
    }
    ~Loaded() {
        if (ok) api.global_cleanup();
        // The library stays mapped: handles of it may still be torn down at exit.
    }

    template <typename F>
    bool Bind(F& fn, const char* name) {
        fn = reinterpret_cast<F>(dlsym(handle, name));
        if (!fn) error = std::string("libcurl lacks ") + name;
        return fn != nullptr;
    }
};

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
    static Loaded loaded;
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
