/*
 * Checks the captions made for a single day and for a range of days in seven interface languages.
 * Each test walks through sample dates and compares the complete text, so the order of day and
 * month, the punctuation and the dash are pinned along with the names. The language is passed as
 * an index that ui_text_record turns into the record the caption functions read; the last test
 * hands them a record with templates of its own.
 */
#include "dates/date_caption.h"

#include <gtest/gtest.h>

namespace {

// Unscoped, so that a value converts by itself to the std::size_t that ui_text_record takes. Only
// the position links a name here to its record, so the order must follow the order of the records.
enum Language : std::size_t { En, Es, Pt, De, Fr, Ja, Zh };

DayNumber day(int year, unsigned month, unsigned d) { return days_from_civil(year, month, d); }

struct DayCase {
    std::size_t language;
    DayNumber day;
    std::string_view expected;
};

TEST(DayCaption, MonthAndDayInEachLanguage) {
    const DayNumber march_7 = day(2026, 3, 7);
    const DayCase cases[] = {
        {En, march_7, "Mar 7"},
        {De, march_7, "7. März"},
        {Ja, march_7, "3月7日"},
        {Zh, march_7, "3月7日"},
        {Es, march_7, "7 mar"},
        {Fr, march_7, "7 mars"},
        {Pt, march_7, "7 mar"},
        {En, day(2025, 12, 31), "Dec 31"},
        {Ja, day(2025, 12, 31), "12月31日"},
        {En, day(1970, 1, 1), "Jan 1"},
        {De, day(2024, 2, 29), "29. Feb."},
        {Fr, day(2026, 8, 15), "15 août"},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(day_caption(c.day, ui_text_record(c.language)), c.expected);
    }
}

// Both ends belong to the range: first on Mar 2 and last on Mar 8 read "Mar 2 – 8". The reference
// is never printed; its year decides whether the caption carries one.
struct RangeCase {
    const char* label;
    std::size_t language;
    DayNumber first, last, reference;
    std::string_view expected;
};

// A year appears when the first day's year differs from the reference's: Dec 29, 2025 to Jan 27,
// 2026 has one seen from Jan 2, 2026 and none seen from Dec 31, 2025. The English, German and
// Spanish rows then print the last day's year, the Japanese and Chinese ones the first day's. The
// month is written once only if month and year both agree, so Jan 5, 2025 to Jan 4, 2026 names it
// twice.
TEST(RangeCaption, FollowsMonthYearAndLanguageRules) {
    const DayNumber dec_29 = day(2025, 12, 29), jan_27 = day(2026, 1, 27);
    const DayNumber jan_2 = day(2026, 1, 2), dec_31 = day(2025, 12, 31);
    const DayNumber mar_2 = day(2026, 3, 2), mar_8 = day(2026, 3, 8);
    const RangeCase cases[] = {
        {"across years, reference in the later year", En, dec_29, jan_27, jan_2, "Dec 29 – Jan 27, 2026"},
        {"across years, reference in the first year", En, dec_29, jan_27, dec_31, "Dec 29 – Jan 27"},
        {"week within one month", En, mar_2, mar_8, jan_2, "Mar 2 – 8"},
        {"across a month boundary", En, day(2026, 1, 26), day(2026, 2, 22), jan_2, "Jan 26 – Feb 22"},
        {"one month of another year", En, day(2025, 3, 2), day(2025, 3, 8), jan_2, "Mar 2 – 8, 2025"},
        {"same month number, another year", En, day(2025, 1, 5), day(2026, 1, 4), day(2025, 6, 1), "Jan 5 – Jan 4"},
        {"single day as a range", En, mar_2, mar_2, jan_2, "Mar 2 – 2"},
        {"Japanese shows the first day's year", Ja, dec_29, jan_27, jan_2, "2025年12月29日 – 1月27日"},
        {"Japanese without a year", Ja, dec_29, jan_27, dec_31, "12月29日 – 1月27日"},
        {"Japanese within one month", Ja, mar_2, mar_8, jan_2, "3月2日 – 8日"},
        {"Japanese one month of another year", Ja, day(2025, 3, 2), day(2025, 3, 8), jan_2, "2025年3月2日 – 8日"},
        {"Chinese shows the first day's year", Zh, dec_29, jan_27, jan_2, "2025年12月29日 – 1月27日"},
        {"Chinese across a month boundary", Zh, day(2026, 4, 27), day(2026, 5, 24), jan_2, "4月27日 – 5月24日"},
        {"German across years", De, dec_29, jan_27, jan_2, "29. Dez. – 27. Jan. 2026"},
        {"German within one month", De, mar_2, mar_8, jan_2, "2. – 8. März"},
        {"Spanish across years", Es, dec_29, jan_27, jan_2, "29 dic – 27 ene 2026"},
        {"French within one month", Fr, mar_2, mar_8, jan_2, "2 – 8 mars"},
        {"Portuguese across a month boundary", Pt, day(2026, 1, 26), day(2026, 2, 22), jan_2, "26 jan – 22 fev"},
        {"reference in a later year than both", En, day(2024, 5, 6), day(2024, 6, 2), jan_2, "May 6 – Jun 2, 2024"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(range_caption(c.first, c.last, c.reference, ui_text_record(c.language)), c.expected);
    }
}

// Templates of a made-up language: every occurrence of a placeholder is filled.
TEST(RangeCaption, ReplacesEveryOccurrenceOfAPlaceholder) {
    // Starting from English supplies the month names, which stay as they are: {m} still gives Mar.
    UiText custom = ui_text_record(En);
    custom.set_text(TextId::DayTemplate, "{d}/{m}/{d}");
    // {d} is the first day and {e} the last, so Mar 2 to Mar 8 gives 8, 2, Mar, 8.
    custom.set_text(TextId::MonthRangeTemplate, "{e}{d}{m}{e}");
    // {r} takes the finished range, so this template wraps the text made by the one above.
    custom.set_text(TextId::YearTemplate, "{y}:{r}:{y}");
    EXPECT_EQ(day_caption(day(2026, 3, 7), custom), "7/Mar/7");
    EXPECT_EQ(range_caption(day(2026, 3, 2), day(2026, 3, 8), day(2026, 3, 1), custom), "82Mar8");
    EXPECT_EQ(range_caption(day(2025, 3, 2), day(2025, 3, 8), day(2026, 3, 1), custom), "2025:82Mar8:2025");
}

}  // namespace
