#include "app/data_file_events_win.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/control_objects_win.h"
#include "menu/popup_menu_win.h"
#include "model/data_store.h"
#include "panel/panel_step_win.h"
#include "platform/utf_win.h"
#include "services/editor_window_win.h"
#include "state/app_state.h"
#include "state/control_messages.h"
#include "state/control_timers.h"
#include "state/data_file_sync.h"
#include "text/ui_text.h"
#include "text/ui_text_win.h"

namespace {
// While the file is held or the program is in the middle of something.
constexpr UINT look_again_ms = 500;
// A file that stays unreadable is not looked at for ever: after two minutes
// of tries the next change in the folder starts them again.
constexpr int most_looks_again = 240;
// A damaged file is looked at this many times more (a second and a half)
// before it is set aside: a writer that writes in place may still be at work.
constexpr int looks_at_damage = 3;

DataFileEvents* events_of(HWND control) {
    ControlObjects* objects = control_objects(control);
    return objects != nullptr ? &objects->data_file : nullptr;
}

std::wstring folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return to_wide(slash == std::string::npos ? std::string(".") : path.substr(0, slash));
}

// The directory's facts of the data file: no open, so no cost and no share
// with a writer at work.
DataFileFacts facts_of(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) == FALSE) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return {missing, false, 0, 0};
    }
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | static_cast<std::uint64_t>(low);
    };
    return {true, true, join(data.nFileSizeHigh, data.nFileSizeLow),
            join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)};
}

// Called with the state taken: only posts.
void announce_kept_copy(WindowHandle control) {
    if (control != nullptr) PostMessageW(static_cast<HWND>(control), WM_DATA_FILE_KEPT, 0, 0);
}
}  // namespace

void start_watching_data_file(HWND control) noexcept {
    DataFileEvents* events = events_of(control);
    if (events == nullptr) return;
    std::optional<std::string> path;
    with_app([&](AppState& app) {
        app.announce_kept_copy = announce_kept_copy;
        path = app.data_path;
    });
    if (!path) return;
    events->data_path = to_wide(*path);
    data_file_looked_at(events->timing, facts_of(events->data_path));
    events->watch.start(folder_of(*path), control, WM_DATA_FILE_CHANGED);
}

void stop_watching_data_file(HWND control) noexcept {
    if (DataFileEvents* events = events_of(control)) events->watch.stop();
    with_app([](AppState& app) { app.announce_kept_copy = nullptr; });
}

void on_data_folder_changed(HWND control) noexcept {
    DataFileEvents* events = events_of(control);
    if (events == nullptr) return;
    const std::optional<std::uint64_t> wait =
        look_delay_after_change(events->timing, GetTickCount64(), facts_of(events->data_path));
    if (!wait) return;
    events->looks_again = 0;
    SetTimer(control, TIMER_DATA_FILE_LOOK, static_cast<UINT>(*wait), nullptr);
}

void on_data_file_look_timer(HWND control) noexcept {
    KillTimer(control, TIMER_DATA_FILE_LOOK);
    DataFileEvents* events = events_of(control);
    if (events == nullptr) return;
    data_file_looked_at(events->timing, facts_of(events->data_path));
    int& looks_again = events->looks_again;
    const bool menu_open = popup_menu_showing();
    DataFileLook look;
    const bool ran = run_step(StepScope::of_program(), [&](AppState& app) {
        look = look_at_data_file(app, menu_open, looks_again < looks_at_damage);
        return look.effects;
    });
    if (look.theme_changed) apply_system_theme();
    // A state lent out up the stack is one more reason to look again.
    if ((look.look_again || !ran) && looks_again < most_looks_again) {
        ++looks_again;
        SetTimer(control, TIMER_DATA_FILE_LOOK, look_again_ms, nullptr);
    }
}

void on_merged_notice_timer() noexcept {
    // While the state is lent out the timer stays, and the next expiry tries again.
    run_step(StepScope::of_program(), [](AppState& app) {
        PanelEffects effects;
        effects.stop_timers.push_back(TIMER_MERGED_NOTICE);
        effects.repaint = std::exchange(app.merged_notice, false);
        return effects;
    });
}

void show_kept_copies(HWND control) noexcept {
    DataFileEvents* events = events_of(control);
    // One box at a time: names kept while it is open wait for the next.
    if (events == nullptr || events->showing_kept_copy) return;
    events->showing_kept_copy = true;
    for (;;) {
        std::vector<std::string> kept;
        with_app([&](AppState& app) { kept.swap(app.kept_copies); });
        if (kept.empty()) break;
        for (const std::string& name : kept) show_warning(kept_copy_text(current_text(TextId::KeptOtherCopy), name));
    }
    // The boxes' loops may have ended the control window, and what it owned.
    events = events_of(control);
    if (events != nullptr) events->showing_kept_copy = false;
}
