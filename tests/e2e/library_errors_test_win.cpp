// The program's throwers of the standard library's errors, linked into this
// test as into Tavolin.exe: each error the library's templates throw still
// reaches a catch of std::exception, with the standard kind's name before the
// library's message, and running out of memory is still std::bad_alloc.
#include <gtest/gtest.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// What a catch of std::exception finds, or "none" when nothing was thrown.
std::string caught_text(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "none";
}

TEST(LibraryErrors, EachReachesACatchOfAnyErrorWithItsKindAndMessage) {
#if !defined(__GLIBCXX__)
    GTEST_SKIP() << "the runtime's own throwers are in use";
#else
    struct Case {
        const char* name;
        std::function<void()> work;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"vector::at past the end",
         [] {
             (void)std::vector<int>{1, 2}.at(2);
         },
         "out_of_range: vector::_M_range_check: __n (which is %zu) >= this->size() (which is %zu)"},
        {"string::substr past the end", [] { (void)std::string("abc").substr(4); },
         "out_of_range: %s: __pos (which is %zu) > this->size() (which is %zu)"},
        {"vector::reserve beyond its maximum",
         [] {
             std::vector<std::int64_t> numbers;
             numbers.reserve(numbers.max_size() + 1);
         },
         "length_error: vector::reserve"},
        {"string::append beyond its maximum",
         [] {
             std::string text("a");
             text.append(text.max_size(), 'b');
         },
         "length_error: basic_string::_M_replace_aux"},
        {"bitset from a text that is not binary", [] { (void)std::bitset<4>(std::string("12")); },
         "invalid_argument: bitset::_M_copy_from_ptr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(caught_text(c.work), c.expected);
    }
#endif
}

TEST(LibraryErrors, TooLargeAnAllocationIsStillTheStandardType) {
    std::allocator<std::int64_t> allocator;
    const std::size_t beyond_memory = PTRDIFF_MAX / sizeof(std::int64_t) + 1;
    EXPECT_THROW((void)allocator.allocate(beyond_memory), std::bad_alloc);
    EXPECT_THROW((void)allocator.allocate(SIZE_MAX / sizeof(std::int64_t) + 1), std::bad_array_new_length);
}

}  // namespace
