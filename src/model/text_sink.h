#pragma once
// Where a command-line tool writes its text: standard output or standard
// error in the tool, a string in the tests. The tool needs no more of an
// output stream than this, and a stream would bring the whole stream and
// locale library into its executable.
#include <charconv>
#include <concepts>
#include <string_view>

class TextSink {
public:
    virtual void write(std::string_view text) = 0;
    // Pushes out what waits; false when anything written so far did not
    // reach its place.
    virtual bool flush() = 0;

protected:
    ~TextSink() = default;
};

inline TextSink& operator<<(TextSink& sink, std::string_view text) {
    sink.write(text);
    return sink;
}

inline TextSink& operator<<(TextSink& sink, char c) {
    sink.write(std::string_view(&c, 1));
    return sink;
}

// A number in decimal digits.
template <std::integral Number>
requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextSink& operator<<(TextSink& sink,
                                                                                          Number number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    sink.write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return sink;
}
