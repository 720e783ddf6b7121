#pragma once
// The one error type of the program's throwers of the standard library's
// errors (library_errors_win.cpp, thread_errors_win.cpp).
#include <cstddef>
#include <exception>

namespace library {

// The error's kind and the library's message, kept in the error itself.
class Error : public std::exception {
public:
    Error(const char* kind, const char* message) noexcept {
        append(kind);
        append(": ");
        append(message);
    }
    const char* what() const noexcept override { return text_; }

private:
    void append(const char* part) noexcept {
        while (*part != '\0' && length_ + 1 < sizeof text_) {
            text_[length_++] = *part++;
        }
        text_[length_] = '\0';
    }

    char text_[160] = {};
    std::size_t length_ = 0;
};

}  // namespace library
