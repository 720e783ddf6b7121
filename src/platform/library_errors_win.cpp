// Where the standard library's templates throw, for the GNU runtime that the
// mingw-w64 build links in statically. The runtime's own throwers build each
// error's message in its old reference-counted string type, and for that
// alone link in a second copy of the string library and the whole of the
// standard error classes (some 50 KiB with what they pull in). The program
// catches none of these errors by their type: each one is a fault that ends
// the program through the terminate handler, which prints the error's type
// and message, or a failure that a catch of everything turns into "no
// answer". These throwers, linked into the executables themselves so that the
// linker never looks for the runtime's, throw one error type of their own
// whose message starts with the standard kind's name ("length_error: ...");
// running out of memory and the bad casts still throw the standard types,
// which cost nothing more.
#include <exception>  // first: it says which runtime this is

#if defined(__GLIBCXX__)

#include <bits/functexcept.h>

#include <new>
#include <typeinfo>

#include "platform/library_error.h"

namespace std {

void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_logic_error(const char* message) { throw library::Error("logic_error", message); }
void __throw_domain_error(const char* message) { throw library::Error("domain_error", message); }
void __throw_invalid_argument(const char* message) { throw library::Error("invalid_argument", message); }
void __throw_length_error(const char* message) { throw library::Error("length_error", message); }
void __throw_out_of_range(const char* message) { throw library::Error("out_of_range", message); }
// The message keeps its placeholders: the numbers are of no use to a user.
void __throw_out_of_range_fmt(const char* format, ...) { throw library::Error("out_of_range", format); }
void __throw_runtime_error(const char* message) { throw library::Error("runtime_error", message); }
void __throw_range_error(const char* message) { throw library::Error("range_error", message); }
void __throw_overflow_error(const char* message) { throw library::Error("overflow_error", message); }
void __throw_underflow_error(const char* message) { throw library::Error("underflow_error", message); }

}  // namespace std

#endif
