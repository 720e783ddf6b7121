/*
 * Checks the interface texts in seven languages, the choice among them, and the conversion from
 * UTF-8 to UTF-16. The catalogue tests walk the records by language and entry number and compare
 * placeholders, line breaks and fixed facts, so that a missing or shifted entry is reported with
 * its place. The language tests give stored codes and Windows language ids to choose_language, and
 * then to pick_language_with_display, which changes a current language shared between tests. The
 * conversion tests try broken bytes first and then run through the scalar values of Unicode.
 */
#include "text/ui_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The values are the record numbers, so the order must match that of the records: Ja is 5. The
// enum is unscoped so that its names can be passed directly as a std::size_t.
enum Language : std::size_t { En, Es, Pt, De, Fr, Ja, Zh };

std::string_view entry(std::size_t language, TextId id) { return ui_text_record(language).text(id); }

// For the checks that go over every entry of a record.
std::string_view entry_at(std::size_t language, std::size_t number) { return ui_text_record(language).texts[number]; }

// The "{x}" placeholders of a text, in order of appearance.
std::vector<std::string> placeholders(std::string_view text) {
    std::vector<std::string> found;
    // The search goes on just after the opening brace, not after the closing one, so a nested
    // brace is seen too: "{a{b}" yields "{a{b}" and "{b}", which matches no expected list.
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        const std::size_t end = text.find('}', at);
        // An opening brace that is never closed adds nothing to the list, which is why the caller
        // also compares the numbers of the two braces.
        if (end == std::string_view::npos) break;
        // The + 1 takes in the closing brace: in "{n} more" the braces stand at 0 and 2, so three
        // characters are taken.
        found.emplace_back(text.substr(at, end - at + 1));
    }
    return found;
}

std::size_t line_breaks(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(UiText, EveryRecordHasEveryEntryAsValidUtf8) {
    for (std::size_t language = 0; language < language_count; ++language) {
        for (std::size_t number = 0; number < ui_text_count; ++number) {
            SCOPED_TRACE(testing::Message() << "language " << language << " entry " << number);
            const std::string_view text = entry_at(language, number);
            EXPECT_FALSE(text.empty());
            // The converter writes U+FFFD for broken bytes, so finding one here means that the
            // text is not valid UTF-8.
            EXPECT_EQ(utf8_to_utf16(text).find(u'\uFFFD'), std::u16string::npos);
            // A zero byte inside a text would end it early wherever it is read as a C string.
            EXPECT_EQ(text.find('\0'), std::string_view::npos);
        }
    }
}

// The names and the records are lists that must line up, and each text must
// carry the placeholders its user fills in: the day captions, the footer's
// count, the taken-hotkey warning and the kept-copy message replace these
// and no others. A name out of place, a text missing from a record, or a
// translation that lost or renamed a placeholder shows up here by name.
TEST(UiText, EveryNameHasATextInEveryLanguageWithThePlaceholdersItsUserFills) {
    // Each list is written in sorted order, because the placeholders found are sorted before the
    // comparison.
    const std::pair<TextId, std::vector<std::string>> filled[] = {
        {TextId::DayTemplate, {"{d}", "{m}"}},    {TextId::MonthRangeTemplate, {"{d}", "{e}", "{m}"}},
        {TextId::YearTemplate, {"{r}", "{y}"}},   {TextId::MoreBelow, {"{n}"}},
        {TextId::HotkeyTaken, {"{a}", "{b}"}},    {TextId::KeptOtherCopy, {"{file}"}},
        {TextId::EmptyListHint, {"{k}"}},         {TextId::LinkedOnDays, {"{n}"}},
        {TextId::LinkedInListAndOnDays, {"{n}"}},
    };
    for (std::size_t language = 0; language < language_count; ++language) {
        for (std::size_t number = 0; number < ui_text_count; ++number) {
            // Relies on the ids being numbered from 0 to ui_text_count - 1 without gaps.
            const auto id = static_cast<TextId>(number);
            SCOPED_TRACE(testing::Message() << entry(language, TextId::LanguageCode) << " entry " << number << " \""
                                            << entry(En, id) << "\"");
            const std::string_view text = entry(language, id);
            EXPECT_FALSE(text.empty());
            // Stays empty for an id that the table does not name, so a stray placeholder in a
            // plain text fails as well.
            std::vector<std::string> expected;
            for (const auto& [name, marks] : filled) {
                if (name == id) expected = marks;
            }
            std::vector<std::string> found = placeholders(text);
            // The order differs between languages: the year template is "{r}, {y}" in English but
            // has {y} first in Japanese.
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected);
            // A brace left open or closed alone is a placeholder typed wrong.
            EXPECT_EQ(std::count(text.begin(), text.end(), '{'), std::count(text.begin(), text.end(), '}'));
        }
    }
}

TEST(UiText, TranslationsKeepThePlaceholdersAndLineBreaksOfEnglish) {
    // Starts at 1 because record 0, English, is the reference.
    for (std::size_t language = 1; language < language_count; ++language) {
        for (std::size_t number = 0; number < ui_text_count; ++number) {
            SCOPED_TRACE(testing::Message() << "language " << language << " entry " << number);
            std::vector<std::string> english = placeholders(entry_at(En, number));
            std::vector<std::string> translated = placeholders(entry_at(language, number));
            // Word order may differ; the set of placeholders and their count may not.
            std::sort(english.begin(), english.end());
            std::sort(translated.begin(), translated.end());
            EXPECT_EQ(translated, english);
            // Compares the number of breaks, not their places: the English uninstall question has
            // two, so its translations need two.
            EXPECT_EQ(line_breaks(entry_at(language, number)), line_breaks(entry_at(En, number)));
        }
    }
}

TEST(UiText, EnglishPlaceholdersAreWhereTheirUsersLookForThem) {
    EXPECT_EQ(placeholders(entry(En, TextId::MoreBelow)), (std::vector<std::string>{"{n}"}));
    EXPECT_EQ(placeholders(entry(En, TextId::HotkeyTaken)), (std::vector<std::string>{"{a}", "{b}"}));
    EXPECT_EQ(entry(En, TextId::HotkeyTaken), "{a} is already used by another program.\nQuick add now: {b}.");
    EXPECT_EQ(entry(En, TextId::UninstallQuestion),
              "Uninstall Tavolin?\n\nYour tasks stay on this computer and will be back if you reinstall.");
}

struct LanguageFacts {
    std::string_view code, name, locale, editor_font;
    // The primary part of a Windows language id, such as 0x16 in 0x0416.
    std::uint16_t primary_language;
    std::uint8_t week_starts_sunday, year_of_first_day;
    std::string_view day_template, month_range_template, year_template;
};

TEST(UiText, RecordsCarryTheirFixedFactsInOrder) {
    // The loop pairs row and record by index, so the rows must keep the order of the records. A
    // row left out would still compile, as an empty row at the end, and then fail on its language
    // code.
    const LanguageFacts facts[language_count] = {
        {"en", "English", "en-US", "Segoe UI", 0x09, 1, 0, "{m} {d}", "{m} {d} – {e}", "{r}, {y}"},
        {"es", "Español", "es-ES", "Segoe UI", 0x0A, 0, 0, "{d} {m}", "{d} – {e} {m}", "{r} {y}"},
        {"pt", "Português (Brasil)", "pt-BR", "Segoe UI", 0x16, 1, 0, "{d} {m}", "{d} – {e} {m}", "{r} {y}"},
        {"de", "Deutsch", "de-DE", "Segoe UI", 0x07, 0, 0, "{d}. {m}", "{d}. – {e}. {m}", "{r} {y}"},
        {"fr", "Français", "fr-FR", "Segoe UI", 0x0C, 0, 0, "{d} {m}", "{d} – {e} {m}", "{r} {y}"},
        {"ja", "日本語", "ja-JP", "Yu Gothic UI", 0x11, 1, 1, "{m}月{d}日", "{m}月{d}日 – {e}日", "{y}年{r}"},
        {"zh", "简体中文", "zh-CN", "Microsoft YaHei UI", 0x04, 0, 1, "{m}月{d}日", "{m}月{d}日 – {e}日", "{y}年{r}"},
    };
    for (std::size_t language = 0; language < language_count; ++language) {
        const LanguageFacts& f = facts[language];
        const UiText& record = ui_text_record(language);
        SCOPED_TRACE(f.code);
        EXPECT_EQ(record.text(TextId::LanguageCode), f.code);
        EXPECT_EQ(record.text(TextId::LanguageName), f.name);
        EXPECT_EQ(record.text(TextId::Locale), f.locale);
        EXPECT_EQ(record.text(TextId::EditorFont), f.editor_font);
        EXPECT_EQ(record.primary_language, f.primary_language);
        EXPECT_EQ(record.week_starts_sunday, f.week_starts_sunday);
        EXPECT_EQ(record.year_of_first_day, f.year_of_first_day);
        EXPECT_EQ(record.text(TextId::DayTemplate), f.day_template);
        EXPECT_EQ(record.text(TextId::MonthRangeTemplate), f.month_range_template);
        EXPECT_EQ(record.text(TextId::YearTemplate), f.year_template);
        // The program's name must survive translation unchanged.
        EXPECT_NE(record.text(TextId::UninstallQuestion).find("Tavolin"), std::string_view::npos);
    }
}

TEST(UiText, TheUndoChipIsTranslatedInEveryLanguage) {
    const std::string_view undo[language_count] = {
        "Undo", "Deshacer", "Desfazer", "R\u00FCckg\u00E4ngig", "Annuler", "\u5143\u306B\u623B\u3059", "\u64A4\u9500"};
    for (std::size_t language = 0; language < language_count; ++language) {
        EXPECT_EQ(ui_text_record(language).text(TextId::Undo), undo[language]) << language;
    }
}

TEST(UiText, MonthAndWeekdayNames) {
    const std::string_view months_en[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string_view weekdays_en[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Months count from 1 and weekdays from 0, which is Monday; hence the month - 1 here and the
    // plain index for weekdays.
    for (unsigned month = 1; month <= 12; ++month) EXPECT_EQ(entry(En, month_short(month)), months_en[month - 1]);
    for (unsigned weekday = 0; weekday < 7; ++weekday)
        EXPECT_EQ(entry(En, weekday_short(weekday)), weekdays_en[weekday]);

    // Japanese and Chinese captions write the month as its number before 月.
    for (std::size_t language : {Ja, Zh})
        for (unsigned month = 1; month <= 12; ++month)
            EXPECT_EQ(entry(language, month_short(month)), std::to_string(month));

    EXPECT_EQ(entry(De, TextId::MonthMar), "März");
    EXPECT_EQ(entry(De, TextId::WeekdayMon), "Mo");
    EXPECT_EQ(entry(Ja, TextId::WeekdayMon), "月");
    EXPECT_EQ(entry(Zh, TextId::WeekdayMon), "周一");

    // A name copied into the wrong slot shows up as a repeat.
    for (std::size_t language = 0; language < language_count; ++language) {
        SCOPED_TRACE(language);
        std::set<std::string_view> months, weekdays;
        for (unsigned month = 1; month <= 12; ++month) months.insert(entry(language, month_short(month)));
        for (unsigned weekday = 0; weekday < 7; ++weekday) weekdays.insert(entry(language, weekday_short(weekday)));
        // A set keeps equal texts once, so a single repeated month would leave 11.
        EXPECT_EQ(months.size(), 12u);
        EXPECT_EQ(weekdays.size(), 7u);
    }
}

TEST(UiText, LanguageMenuCaptionNamesEnglishInBrackets) {
    EXPECT_EQ(entry(En, TextId::LanguageMenu), "Language");
    EXPECT_EQ(entry(Es, TextId::LanguageMenu), "Idioma (Language)");
    EXPECT_EQ(entry(Ja, TextId::LanguageMenu), "言語 (Language)");
    // English is left out because its caption is the bare word, with nothing to explain in
    // brackets.
    for (std::size_t language = 1; language < language_count; ++language) {
        const std::string_view caption = entry(language, TextId::LanguageMenu);
        SCOPED_TRACE(caption);
        // Must be strictly longer: a caption made of the bracketed part alone would pass the
        // ends_with check.
        ASSERT_GT(caption.size(), std::string_view(" (Language)").size());
        EXPECT_TRUE(caption.ends_with(" (Language)"));
    }
    // The Japanese settings menu as a user sees it.
    EXPECT_EQ(entry(Ja, TextId::RunAtStartup), "Windows と同時に起動");
    EXPECT_EQ(entry(Ja, TextId::BackgroundOpacity), "背景の不透明度");
}

struct Choice {
    const char* label;
    // Empty means that no code was stored. An empty string is a stored code that matches nothing;
    // in both cases the display language decides.
    std::optional<std::string_view> stored;
    // Either a bare primary language or a full Windows language id; both forms must work.
    std::uint16_t display;
    std::size_t expected;
};

// A stored code counts only when it matches exactly, byte for byte; otherwise the display language
// decides, and English is the last resort. A Windows language id holds its primary language in the
// low ten bits, so 0x0416 and 0x0816 both reduce to 0x16, Portuguese, and 0x0C0A to 0x0A, Spanish.
TEST(ChooseLanguage, StoredCodeFirstThenDisplayLanguageThenEnglish) {
    const Choice choices[] = {
        {"stored de on English Windows", "de", 0x09, De},
        {"stored ja on German Windows", "ja", 0x07, Ja},
        {"stored en on Chinese Windows", "en", 0x04, En},
        {"no code, Brazilian Portuguese", std::nullopt, 0x16, Pt},
        {"no code, pt-BR language id", std::nullopt, 0x0416, Pt},
        {"no code, pt-PT language id", std::nullopt, 0x0816, Pt},
        {"no code, zh-TW language id", std::nullopt, 0x0404, Zh},
        {"no code, zh-CN language id", std::nullopt, 0x0804, Zh},
        {"no code, French", std::nullopt, 0x0C, Fr},
        {"no code, Spanish", std::nullopt, 0x0C0A, Es},
        {"no code, Japanese", std::nullopt, 0x0411, Ja},
        {"no code, Italian", std::nullopt, 0x10, En},
        {"no code, neutral", std::nullopt, 0x00, En},
        {"upper-case DE is no code", "DE", 0x09, En},
        {"upper-case DE on French Windows", "DE", 0x0C, Fr},
        {"unknown code, display decides", "it", 0x11, Ja},
        {"empty code, display decides", "", 0x07, De},
        {"code with a trailing byte", "de ", 0x09, En},
        {"prefix of a code", "d", 0x0A, Es},
        {"locale is not a code", "de-DE", 0x09, En},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(choose_language(c.stored, c.display), c.expected);
    }
}

class CurrentLanguage : public testing::Test {
protected:
    // The current language outlives a test, so it is set back to English (0x09) here. TearDown
    // runs even after a failed assertion, which keeps later tests independent of the order.
    void TearDown() override { pick_language_with_display(std::nullopt, 0x09); }
};

TEST_F(CurrentLanguage, PickSetsTheRecordThatTextsComeFrom) {
    // The stored code wins over the display language, which is German here.
    pick_language_with_display("fr", 0x07);
    EXPECT_EQ(current_language(), std::size_t{Fr});
    // Compares addresses: the current texts are the record itself and not a copy.
    EXPECT_EQ(&current_ui_text(), &ui_text_record(Fr));
    EXPECT_EQ(current_text(TextId::LanguageName), "Français");

    // A code that matches nothing does not keep the previous language.
    pick_language_with_display("xx", 0x11);
    EXPECT_EQ(current_language(), std::size_t{Ja});
    EXPECT_EQ(current_text(TextId::LanguageCode), "ja");
    EXPECT_EQ(current_ui_text().year_of_first_day, 1);

    // Neither the code nor the display language has a record, so the result is English and not the
    // Japanese picked before.
    pick_language_with_display("xx", 0x10);
    EXPECT_EQ(current_language(), std::size_t{En});
    EXPECT_EQ(current_text(TextId::Today), "Today");
}

TEST_F(CurrentLanguage, EntryPastTheCatalogueIsEmpty) {
    pick_language_with_display("de", 0x09);
    // The number just past the last entry is the nearest bad id. It must give an empty view, so
    // the lookup has to check the number before it indexes.
    EXPECT_EQ(current_text(static_cast<TextId>(ui_text_count)), std::string_view{});
    EXPECT_EQ(current_text(static_cast<TextId>(0xFF)), std::string_view{});
    // A language number out of range falls back to the English record.
    EXPECT_EQ(&ui_text_record(language_count), &ui_text_record(En));
}

struct Conversion {
    const char* label;
    std::string_view utf8;
    std::u16string utf16;
};

// One U+FFFD replaces the longest run of bytes that could still begin a character, and conversion
// resumes at the byte that broke it. E2 82 before z is such a run and gives one mark, then z. In
// E0 80 AF the 80 may not follow E0, so each of the three bytes gets its own mark.
TEST(Utf8ToUtf16, ConvertsAndReplacesBrokenBytes) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the literal's full length. Without it, "a\0b" would end at its zero
    // byte; the expected string is given its length of 3 for the same reason.
    const Conversion conversions[] = {
        {"empty", ""sv, u""},
        {"ascii", "+ add"sv, u"+ add"},
        {"two-byte", "Español"sv, u"Español"},
        {"three-byte", "– ↓ 日本語"sv, u"– ↓ 日本語"},
        {"emoji becomes a surrogate pair", "a\xF0\x9F\x98\x80z"sv, u"a\xD83D\xDE00z"},
        {"highest code point", "\xF4\x8F\xBF\xBF"sv, u"\xDBFF\xDFFF"},
        {"embedded NUL kept", "a\0b"sv, std::u16string(u"a\0b", 3)},
        {"invalid byte", "a\xFFz"sv, u"a\uFFFDz"},
        {"stray continuation", "\x80"sv, u"\uFFFD"},
        {"truncated three-byte before text", "a\xE2\x82z"sv, u"a\uFFFDz"},
        {"truncated at the end", "ok\xF0\x9F\x98"sv, u"ok\uFFFD"},
        {"overlong two-byte", "\xC0\xAF"sv, u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF"sv, u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80"sv, u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead byte F5", "\xF5\x80"sv, u"\uFFFD\uFFFD"},
        {"lead followed by a lead", "\xC3\xC3\xA9"sv, u"\uFFFD\u00E9"},
    };
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(utf8_to_utf16(c.utf8), c.utf16);
    }
}

// Every scalar value, encoded by hand, comes back as itself.
TEST(Utf8ToUtf16, EveryScalarValueRoundTrips) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not scalar values; encoded as UTF-8 they are broken input, as the table
        // above shows.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string utf8;
        if (c < 0x80) {
            // For c = 0 this appends a real zero byte, so the text has length 1 and must convert
            // to one zero unit.
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // The top four bits go into the lead byte and two groups of six follow: U+20AC becomes
            // E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bits in the lead byte, then three groups of six: U+1F600 becomes F0 9F 98 80,
            // the emoji of the table above.
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        std::u16string expected;
        if (c < 0x10000) {
            expected += static_cast<char16_t>(c);
        } else {
            // Less 0x10000, twenty bits remain, ten for each half. U+1F600 leaves 0xF600, whose
            // upper ten bits are 0x3D and lower ten 0x200, which gives D83D DE00.
            expected += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            expected += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        // ASSERT stops at the first wrong value; with EXPECT one mistake could print a message for
        // each of over a million values.
        ASSERT_EQ(utf8_to_utf16(utf8), expected) << std::hex << static_cast<std::uint32_t>(c);
    }
}

}  // namespace
