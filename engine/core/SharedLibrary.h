// A shared library opened at run time, for the libraries only some runs need (the online
// client, the window's sound, fonts and saved pictures), so the others do not load them. It
// stays mapped to the end of the run: threads or handles of it may outlive its users.
#pragma once
#include <dlfcn.h>

#include <string>
#include <utility>

namespace engine {

class SharedLibrary {
  public:
    // `label` names the library in the errors.
    SharedLibrary(const char* soname, std::string label) : label_(std::move(label)) {
        handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            error_ = label_ + " cannot be opened: " + (why ? why : "unknown");
        }
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points `fn` at the library's `symbol`; false (with the error kept) when it is missing or
    // the library did not open.
    template <typename F>
    bool Bind(F& fn, const char* symbol) {
        if (!handle_) return false;
        fn = reinterpret_cast<F>(dlsym(handle_, symbol));
        if (!fn) error_ = label_ + " lacks " + symbol;
        return fn != nullptr;
    }
    const std::string& error() const { return error_; }
    void SetError(std::string e) { error_ = std::move(e); }

  private:
    std::string label_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
