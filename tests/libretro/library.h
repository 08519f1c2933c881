// A shared library opened at run time: dlopen, or LoadLibrary on Windows.
#pragma once

#include <string>

namespace retro_test {

class Library {
public:
    // Opens the library at `path`; check with `open()` and `error()`.
    explicit Library(const std::string& path);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool open() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }
    // The function `name`, or null.
    void* symbol(const char* name) const;

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace retro_test
