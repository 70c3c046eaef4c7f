#pragma once
#include <dlfcn.h>

#include <string>

// A library opened when it is first needed rather than when the program
// starts: the loader would otherwise map it, and everything it needs, on
// every start, whether the run uses it or not. The handle is never closed.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) Fail(file);
  }
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Points `f` at the library's function `name`; false, with the reason kept,
  // when the library or the function is missing.
  template <class F>
  bool Bind(F*& f, const char* name) {
    f = handle_ ? reinterpret_cast<F*>(dlsym(handle_, name)) : nullptr;
    if (!f && error_.empty()) Fail(name);
    return f != nullptr;
  }
  // Empty while everything asked for was found.
  const std::string& Error() const { return error_; }

 private:
  void Fail(const char* what) {
    const char* why = dlerror();
    error_ = std::string(what) + ": " + (why ? why : "not found");
  }

  void* handle_;
  std::string error_;
};
