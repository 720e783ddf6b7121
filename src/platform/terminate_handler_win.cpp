// What an exception that nothing catches prints before the program ends, for
// the GNU runtime that the mingw-w64 build links in statically. The runtime's
// own handler gives the exception's type by its readable name, and for that
// alone links in a demangler of some 40 KiB. This one, linked into the
// executables themselves so that the linker never looks for the runtime's,
// says the same with the type's name as the compiler stores it, then ends the
// program the same way.
#include <exception>  // first: it says which runtime this is

#if defined(__GLIBCXX__)

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    static bool terminating = false;
    if (terminating) {
        std::fputs("terminate called recursively\n", stderr);
        std::abort();
    }
    terminating = true;
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
        std::fputs("terminate called after throwing an instance of '", stderr);
        std::fputs(type->name(), stderr);
        std::fputs("'\n", stderr);
        try {
            throw;
        } catch (const std::exception& thrown) {
            std::fputs("  what():  ", stderr);
            std::fputs(thrown.what(), stderr);
            std::fputs("\n", stderr);
        } catch (...) {
        }
    } else {
        std::fputs("terminate called without an active exception\n", stderr);
    }
    std::abort();
}

}  // namespace __gnu_cxx

#endif
