/*
 * Tells from a name alone whether a file is a sync client's conflict copy of the data file. The
 * data file's stem comes off the front and its extension off the back, and what is left between
 * them must match one of four forms to its last character. Each form works on its own view of that
 * middle part, so a failed try doesn't disturb the next. Within a form, the take helpers consume
 * the text from the left, so their order is the order of the pieces in the name.
 */
#include "model/conflict_copy_names.h"

#include <cstddef>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// Bytes outside A to Z pass unchanged, those of UTF-8 sequences included, so accented letters must
// match in case.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Takes prefix off text when text starts with it (ASCII letters in any case).
bool take(std::string_view& text, std::string_view prefix) {
    if (text.size() < prefix.size() || !same_name(text.substr(0, prefix.size()), prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool take_digits(std::string_view& text, std::size_t count) {
    if (text.size() < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!is_digit(text[i])) return false;
    }
    text.remove_prefix(count);
    return true;
}

// "2027-01-02"
bool take_date(std::string_view& text) {
    // A failure part way leaves the earlier pieces already taken off, so a caller must then give
    // up on the text.
    return take_digits(text, 4) && take(text, "-") && take_digits(text, 2) && take(text, "-") && take_digits(text, 2);
}

// " (3)", the count some clients add when the name is taken already.
void take_count(std::string_view& text) {
    // Works on a copy, so an unfinished or overlong count such as " (12345)" stays in text and
    // fails the caller's test for emptiness.
    std::string_view rest = text;
    if (!take(rest, " (")) return;
    std::size_t digits = 0;
    while (digits < rest.size() && is_digit(rest[digits])) ++digits;
    if (digits == 0 || digits > 4) return;
    rest.remove_prefix(digits);
    if (take(rest, ")")) text = rest;
}

// ".sync-conflict-20270102-101500-ABCDEFG"
bool is_device_form(std::string_view text) {
    if (!take(text, ".sync-conflict-") || !take_digits(text, 8) || !take(text, "-") || !take_digits(text, 6) ||
        !take(text, "-") || text.size() != 7) {
        return false;
    }
    for (const char c : text) {
        if (!is_capital(c) && !is_digit(c)) return false;
    }
    return true;
}

// " (Laptop's conflicted copy 2027-01-02)", maybe " (1)" before the bracket.
bool is_owner_form(std::string_view text) {
    if (!take(text, " (") || text.empty() || text.back() != ')') return false;
    text.remove_suffix(1);
    constexpr std::string_view marker = "'s conflicted copy ";
    // The last marker counts, as the owner's name may hold the same words.
    const std::size_t at = text.rfind(marker);
    if (at == std::string_view::npos || at == 0) return false;
    text.remove_prefix(at + marker.size());
    if (!take_date(text)) return false;
    // For "2027-01-02 (1)" the date leaves " (1)", and the count leaves nothing.
    take_count(text);
    return text.empty();
}

// " (conflicted copy 2027-01-02 101500)"
bool is_dated_form(std::string_view text) {
    return take(text, " (conflicted copy ") && take_date(text) && take(text, " ") && take_digits(text, 6) &&
           take(text, ")") && text.empty();
}

// "-LAPTOP", maybe "-LAPTOP-2".
bool is_computer_form(std::string_view text) {
    if (!take(text, "-")) return false;
    // A count the client adds when the name is taken.
    std::size_t end = text.size();
    while (end > 0 && is_digit(text[end - 1])) --end;
    // The count goes before the length is tested, so a 15-character name still fits with "-2"
    // after it. "LAPTOP-2" becomes "LAPTOP"; four or more digits stay part of the name.
    if (end > 1 && end < text.size() && text.size() - end <= 3 && text[end - 1] == '-') {
        bool letter_before = false;
        for (std::size_t i = 0; i + 1 < end; ++i) letter_before = letter_before || is_capital(text[i]);
        if (letter_before) text = text.substr(0, end - 1);
    }
    if (text.empty() || text.size() > 15 || text.front() == '-' || text.back() == '-') return false;
    bool letter = false;
    for (const char c : text) {
        if (!is_capital(c) && !is_digit(c) && c != '-') return false;
        letter = letter || is_capital(c);
    }
    // Digits and hyphens alone, as in "-2027-01-02", are no computer name.
    return letter;
}

}  // namespace

std::string kept_base_name(std::string_view data_file_name) { return std::string(data_file_name) + ".base"; }

bool is_conflict_copy_name(std::string_view data_file_name, std::string_view name) {
    const std::size_t dot = data_file_name.rfind('.');
    const std::string_view stem = dot == std::string_view::npos ? data_file_name : data_file_name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : data_file_name.substr(dot);
    // A copy adds to the name, so an equal or shorter one, the data file's own included, is
    // refused here.
    if (stem.empty() || name.size() <= data_file_name.size()) return false;
    std::string_view middle = name;
    if (!take(middle, stem) || middle.size() < extension.size() ||
        !same_name(middle.substr(middle.size() - extension.size()), extension)) {
        return false;
    }
    // "Tavolin-data-LAPTOP.txt" leaves "-LAPTOP" for the forms.
    middle.remove_suffix(extension.size());
    return is_device_form(middle) || is_owner_form(middle) || is_dated_form(middle) || is_computer_form(middle);
}
