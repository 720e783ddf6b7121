#pragma once
// The fixed catalogue of interface texts, one record per language, and the
// process-wide current language.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The catalogue's entries, in the catalogue's order; each is named after what
// it shows (the English text in the comment).
enum class TextId : std::uint8_t {
    MonthJan,  // "Jan"; the months run on to MonthDec
    MonthFeb,
    MonthMar,
    MonthApr,
    MonthMay,
    MonthJun,
    MonthJul,
    MonthAug,
    MonthSep,
    MonthOct,
    MonthNov,
    MonthDec,
    WeekdayMon,  // "Mon"; the weekdays run on to WeekdaySun
    WeekdayTue,
    WeekdayWed,
    WeekdayThu,
    WeekdayFri,
    WeekdaySat,
    WeekdaySun,
    ColourNone,                   // "No color"
    ColourRed,                    // "Red"
    ColourYellow,                 // "Yellow"
    ColourGreen,                  // "Green"
    ColourPurple,                 // "Purple"
    LayoutAuto,                   // "Auto"
    LayoutListLeft,               // "List on the left"
    LayoutListTop,                // "List on top"
    ThemeDark,                    // "Dark"
    ThemeBlue,                    // "Blue"
    ThemeLight,                   // "Light"
    LanguageCode,                 // "en": the value of the stored language setting
    LanguageName,                 // "English": the language menu's item
    Locale,                       // "en-US": the locale of the panel's text formats
    DayTemplate,                  // "{m} {d}"
    MonthRangeTemplate,           // "{m} {d} – {e}"
    YearTemplate,                 // "{r}, {y}"
    PanelTitle,                   // "Planner"
    Tasks,                        // "Tasks"
    Today,                        // "Today"
    AddTask,                      // "+ add"
    MoreBelow,                    // "{n} more ↓"
    ToTop,                        // "↑ to top"
    CouldNotSave,                 // "Could not save!"
    Edit,                         // "Edit"
    Delete,                       // "Delete"
    RunAtStartup,                 // "Run at startup"
    BackgroundOpacity,            // "Background opacity"
    LanguageMenu,                 // "Language"
    PinToDesktop,                 // "Pin to desktop"
    UnpinToWindow,                // "Unpin: use as a separate window"
    Lock,                         // "Lock"
    LockIgnoringClicks,           // "Lock: ignore clicks"
    Unlock,                       // "Unlock"
    Exit,                         // "Exit"
    TaskListView,                 // "Task list"
    CalendarView,                 // "Calendar"
    CouldNotTurnOnStartup,        // "Could not turn on startup."
    CouldNotReadTaskFile,         // "Could not read the task file. ..."
    TaskFileDamagedBackupLoaded,  // "The task file was damaged. The previous saved version was loaded; ..."
    TaskFileDamagedNewList,       // "The task file and its backup are damaged. A new list was started; ..."
    SettingsMenu,                 // "Settings"
    LayoutMenu,                   // "Layout"
    ThemeMenu,                    // "Theme"
    ColourMenu,                   // "Color"
    EditorFont,                   // "Segoe UI": the language's own interface face
    Prompt,                       // "Prompt"
    CopyPrompt,                   // "Copy prompt"
    Copied,                       // "Copied"
    EscSavesAndCloses,            // "Esc: save and close"
    NewTask,                      // "New task"
    EditorEnterKeys,              // "Enter: to the list   ·   Ctrl + Enter: today"
    QuickAddMenu,                 // "Quick add"
    Off,                          // "Off"
    HotkeyTaken,                  // "{a} is already used by another program.\nQuick add now: {b}."
    SetupTagline,                 // "Your tasks, always in sight"
    Install,                      // "Install"
    Update,                       // "Update"
    StartWithWindows,             // "Start with Windows"
    DesktopShortcut,              // "Desktop shortcut"
    SetupFootnote,                // "No account, works offline · version"
    UninstallQuestion,            // "Uninstall Tavolin?\n\nYour tasks stay on this computer ..."
    AppDisabledDeleteFile,        // "The app is disabled. Please delete this file manually:"
    AppRemoved,                   // "The app has been removed."
    Undo,                         // "Undo": the header's chip after a delete or a drop
    KeptOtherCopy,            // "Tavolin found a copy of your tasks changed by another program and kept it as {file}."
    AppStillInstalled,        // "Tavolin is still installed: this file could not be removed. ..."
    LanguageOfWindows,        // "Same as Windows": the language menu's item that follows the display language
    EmptyListHint,            // "or press {k} anywhere": under the empty list's "+ add", {k} the quick-add hotkey
    EmptyListHintNoHotkey,    // "Click “+ add” to add a task": the same while quick add has no hotkey
    QuickAddPlaceholder,      // "Type a task…": the empty quick-add box
    LinkedOnDays,             // "Linked copies: on {n} days": a linked task's tooltip
    LinkedInListAndOnDays,    // "Linked copies: in the list and on {n} days"
    LinkedInListAndOnOneDay,  // "Linked copies: in the list and on one day"
    MergedFromAnotherComputer,  // "Merged changes from another computer": the header after a merge
};

inline constexpr std::size_t ui_text_count = static_cast<std::size_t>(TextId::MergedFromAnotherComputer) + 1;
inline constexpr std::size_t language_count = 7;

// The short name of a month 1-12 and of a weekday 0 (Monday) - 6 (Sunday).
constexpr TextId month_short(unsigned month) {
    return static_cast<TextId>(static_cast<unsigned>(TextId::MonthJan) + month - 1);
}
constexpr TextId weekday_short(unsigned weekday) {
    return static_cast<TextId>(static_cast<unsigned>(TextId::WeekdayMon) + weekday);
}

struct UiText {
    std::array<std::string_view, ui_text_count> texts;  // UTF-8, not NUL-terminated; in TextId order
    std::uint16_t primary_language;                     // Windows primary language id
    std::uint8_t week_starts_sunday;                    // 1: weeks start on Sunday
    std::uint8_t year_of_first_day;                     // 1: a range caption shows its first day's year
    std::string_view text(TextId id) const { return texts[static_cast<std::size_t>(id)]; }
    void set_text(TextId id, std::string_view text) { texts[static_cast<std::size_t>(id)] = text; }
};

// Records in the fixed order: en, es, pt, de, fr, ja, zh.
const UiText& ui_text_record(std::size_t language_index);

// The choice of language from a stored code and the display language's
// primary language id (low 10 bits of the UI language). Pure.
std::size_t choose_language(std::optional<std::string_view> stored_code, std::uint16_t display_primary_language);

// Sets the current language; reads the user's display language (Windows side).
void pick_language(std::optional<std::string_view> stored_code);
// Sets the current language from a known display language (used by pick_language and tests).
void pick_language_with_display(std::optional<std::string_view> stored_code, std::uint16_t display_primary_language);

std::size_t current_language();
const UiText& current_ui_text();
std::string_view current_text(TextId id);

// UTF-8 to UTF-16 (invalid UTF-8 becomes U+FFFD); the Windows side's to_wide
// adds the terminating NUL as a std::wstring.
std::u16string utf8_to_utf16(std::string_view text);
