// Where the standard library throws for a thread, mutex or condition variable
// that the system refused, for the GNU runtime that the mingw-w64 build links
// in statically. The runtime's thrower comes with its error categories and
// the string library their messages are made in. The program's one thread
// of the library, the start-up task's worker, is made inside a catch of
// everything, which takes a refusal as "no answer"; a lock refused anywhere
// else ends the program through the terminate handler, with this message.
// Linked into the executables themselves, beside library_errors_win.cpp;
// not into a program with streams, which need the runtime's categories (the
// linker then stops at the thrower's second definition).
#include <exception>  // first: it says which runtime this is

#if defined(__GLIBCXX__)

#include <bits/functexcept.h>

#include "platform/library_error.h"

namespace std {

void __throw_system_error(int) { throw library::Error("system_error", "a thread or lock could not be made or used"); }

}  // namespace std

#endif
