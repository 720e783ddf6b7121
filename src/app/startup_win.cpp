#include "app/startup_win.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "app/command_line.h"
#include "app/control_window_win.h"
#include "app/data_file_events_win.h"
#include "app/message_loop_win.h"
#include "app/run_modes_win.h"
#include "app/save_events_win.h"
#include "app/single_instance_win.h"
#include "app/window_classes_win.h"
#include "dates/current_day.h"
#include "model/data_file_watch.h"
#include "model/data_folder_win.h"
#include "model/data_location.h"
#include "model/data_store.h"
#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"
#include "platform/module_path_win.h"
#include "platform/running_instance_win.h"
#include "platform/system_error_win.h"
#include "platform/utf_win.h"
#include "render/drawing_resources_win.h"
#include "services/day_timer_win.h"
#include "services/editor_window_win.h"
#include "services/hotkey_win.h"
#include "services/tray_icon_win.h"
#include "setup/removed_exe_win.h"
#include "state/app_state.h"
#include "state/save_all.h"
#include "state/save_queue.h"
#include "text/ui_text.h"
#include "text/ui_text_win.h"

namespace {
// Windows 10 before 1703 lacks the per-monitor v2 call; look it up.
void prepare_process() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
        auto set_context = reinterpret_cast<SetContext>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
        if (set_context) set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    }
}

float system_scale() { return scale_from_dpi(GetDpiForSystem()); }

// Start-up's failures that end it without a message still say what failed,
// to a debugger.
void report_to_debugger(const std::wstring& text) { OutputDebugStringW((L"Tavolin: " + text + L"\n").c_str()); }

int run_normal_mode(HINSTANCE instance, const std::optional<std::wstring>& exe_path, DWORD exe_error) {
    // Held until the very end: the mutex keeps a second instance out while this one runs.
    const SingleInstance single = take_single_instance();
    switch (single.check) {
        case InstanceCheck::Failed:
            return 1;
        case InstanceCheck::AlreadyRunning:
            return 0;
        case InstanceCheck::First:
            break;
    }
    close_running_instance(L"VellumstackCtl");

    // The could-not-read message: without a stored language yet, it is in
    // the display language.
    const auto could_not_read = [](std::string_view path, std::string_view error_text) {
        show_warning(could_not_read_message(current_text(TextId::CouldNotReadTaskFile), path, error_text));
        return 0;
    };

    std::variant<std::wstring, DataPathError> chosen =
        exe_path ? choose_data_path(*exe_path) : std::variant<std::wstring, DataPathError>(DataPathError{exe_error});
    if (const auto* error = std::get_if<DataPathError>(&chosen)) {
        return could_not_read("", error_category_text(error->code));
    }
    const std::wstring& data_path_wide = std::get<std::wstring>(chosen);
    const std::string data_path = utf16_to_utf8(std::u16string(data_path_wide.begin(), data_path_wide.end()));

    // The file's stamp is taken before it is loaded: a change made in between
    // then shows as a change, never as what we loaded.
    const FileOnDisk before_loading = look_at_file(system_file_system(), data_path);
    RecoveryOutcome outcome = load_with_recovery(system_file_system(), data_path);
    if (const auto* failed = std::get_if<CouldNotRead>(&outcome)) {
        return could_not_read(data_path, read_error_text(failed->error));
    }
    LoadedWithRecovery& loaded = std::get<LoadedWithRecovery>(outcome);

    pick_language(loaded.settings.language);
    switch (loaded.message) {
        case LoadMessage::BackupLoaded:
            show_warning(current_text(TextId::TaskFileDamagedBackupLoaded));
            break;
        case LoadMessage::NewListStarted:
            show_warning(current_text(TextId::TaskFileDamagedNewList));
            break;
        case LoadMessage::None:
            break;
    }

    // The classes outlive every window of the program.
    const std::variant<WindowClasses, WindowClassFailure> classes = register_window_classes(instance);
    if (const auto* failure = std::get_if<WindowClassFailure>(&classes)) {
        report_to_debugger(std::wstring(L"the window class ") + failure->name + L" could not be registered: " +
                           to_wide(system_error_text(failure->error)));
        return 1;
    }
    HWND control = create_control_window(instance);
    if (!control) return 1;
    DrawingResourcesResult drawing = create_drawing_resources(current_ui_text());
    if (!drawing.resources) return 1;

    auto state = std::make_unique<AppState>();
    state->settings = std::move(loaded.settings);
    state->store = std::move(loaded.store);
    state->data_path = data_path;
    state->files = &system_file_system();
    // After a recovery or on a first start no data file is ours yet.
    const bool data_file_loaded = loaded.message == LoadMessage::None && !loaded.first_start;
    state->data_file_stamp = data_file_loaded ? before_loading.stamp() : no_data_file;
    if (data_file_loaded) state->data_file_facts = before_loading.facts;
    state->control_window = control;
    state->system_scale = system_scale();
    // Until the panel exists its scale is the system's: the first panel is
    // placed (and so finds its monitor) with it.
    state->panel_scale = state->system_scale;
    state->today = current_day();
    state->small_icon = load_app_icon(SM_CXSMICON);
    state->large_icon = load_app_icon(SM_CXICON);
    state->drawing = OwnedOpaque<DrawingResources>(drawing.resources.release(),
                                                   [](DrawingResources* resources) { delete resources; });
    // Every step's paint, present and window actions.
    state->window_side = &panel_window_side();
    // The saves' file work runs on the writer's thread, which outlives the
    // state; without a thread each save is written at once.
    std::optional<SaveWriter> writer;
    try {
        writer.emplace(system_file_system(), post_save_written_to(control));
        state->save_queue = &writer->queue();
    } catch (const std::system_error&) {
    }
    if (install_app(std::move(state))) return 1;  // the slot is full: cannot happen at start-up
    // The version just read is the one both sides share now: the writer
    // keeps it beside the data file, unless the kept one already is it.
    if (data_file_loaded && before_loading.kind == FileOnDisk::Kind::Read) {
        with_app([&](AppState& app) { keep_shared_version(app, before_loading.bytes); });
    }

    // Then, in this order: the system theme, the hotkey, the tray icon (its
    // tooltip names the hotkey in effect), the panel, and the day timer.
    apply_system_theme();
    register_hotkey();
    update_tray_icon(TrayOccasion::Start);
    create_panel();
    arm_day_timer(control);
    start_watching_data_file(control);

    run_message_loop();
    take_out_app();
    // The writer waits for the last save, within its bound, as it ends.
    return 0;
}
}  // namespace

int run_program() {
    prepare_process();
    // Whatever this start is for, an executable that an earlier uninstall
    // moved out of its way is deleted now that it no longer runs.
    remove_leftover_executables();
    pick_language(std::nullopt);
    const std::optional<std::wstring> exe = executable_path();
    const DWORD exe_error = exe ? 0 : GetLastError();
    const std::u16string exe_path = exe ? as_u16(*exe) : std::u16string();
    const std::vector<std::u16string> arguments = split_command_line(as_u16(GetCommandLineW()), exe_path);
    switch (decide_run_mode(arguments, exe_path)) {
        case RunMode::Uninstall:
            return run_uninstall_mode();
        case RunMode::Setup:
            return run_setup_mode();
        case RunMode::Normal:
            break;
    }
    return run_normal_mode(GetModuleHandleW(nullptr), exe, exe_error);
}
