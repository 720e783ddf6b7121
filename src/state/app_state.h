#pragma once
// The one record of the running program and the UI thread's slot that holds it
// (a UiSlot, see ui_slot.h).
//
// The record is reached only through with_app (or read_app): it runs the
// function when the record exists and nobody up the stack has it, and says
// whether it ran. Give the record back (return from the function) before any
// call that can run a modal loop or send messages: menus, DragDetect, the
// system move loop, DestroyWindow, SendMessageW. A message that arrives while
// the record is out finds it taken and leaves it alone.
//
// No Windows header here: window handles, icons and drawing resources are
// held as opaque values; the _win code casts them back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dates/civil_date.h"
#include "model/data_file_watch.h"
#include "model/file_system.h"
#include "model/geometry.h"
#include "model/settings.h"
#include "model/task_history.h"
#include "model/task_store.h"
#include "state/editor_request.h"
#include "state/panel_state.h"
#include "state/pending_grab.h"
#include "state/tray_icon_state.h"
#include "state/ui_slot.h"

// A window handle (HWND) without the Windows headers; null when there is none.
using WindowHandle = void*;

// An owned system object (an icon, say) kept opaque; the maker supplies the
// function that releases it.
template <class T>
using OwnedOpaque = std::unique_ptr<T, void (*)(T*)>;
template <class T>
OwnedOpaque<T> no_owned_opaque() {
    return OwnedOpaque<T>(nullptr, nullptr);
}

class SaveQueue;          // the saves on their way to the writer (save_queue.h)
class StepWindowSide;     // the paint, present and window actions of every step (step_runner.h)
struct AppIcon;           // an HICON
struct DrawingResources;  // the process-wide factories and text formats
class RenderTargetSlot;   // the cached render target
struct PanelImage;        // the panel's presented image and the drawing that made it

struct EditorWindows;  // the popup, its EDIT and their fonts (services/editor_windows_win.h)
struct EditorBrush;    // the EDIT's background brush

// The one task editor; closed until one is opened. Everything but the request
// is valid only while it is open.
struct EditorState {
    std::optional<EditorRequest> request;  // what it was opened for; none while closed
    RectI rect;                            // the popup as placed, screen pixels; fitting starts from it
    // Its popup, the EDIT whose keys the message loop hands over, and their
    // fonts. Destroying them sends messages: never reset the record with the
    // state taken, take it out (take_editor) and let it go after the loan.
    OwnedOpaque<EditorWindows> windows = no_owned_opaque<EditorWindows>();
    WindowHandle previous_foreground = nullptr;  // quick add gives the foreground back to it
    std::int32_t line_height = 0;                // of the text font, pixels
    std::int32_t bottom_limit = 0;               // the popup keeps clear of this line, pixels
    std::int32_t caption_band = 0;               // pixels; 0 in place
    std::int32_t hint_band = 0;                  // pixels; 0 in place
    float scale = 1.0f;
    bool copied = false;            // the copy button reads "Copied"
    bool key_repeat_guard = false;  // keys held down since the opening are ignored
    bool is_open() const { return request.has_value(); }
    EditorMode mode() const { return editor_mode(request); }
};

struct AppState {
    // The loaded data and where it is saved.
    Settings settings;
    TaskStore store;
    // What the user changed in the store, to undo and redo; see task_changes.h.
    TaskHistory history;
    std::string data_path;  // UTF-8, fixed after start-up
    // What every save and every look at the data file goes through: the
    // system's file system, set at start-up (tests give their own). No save
    // succeeds without one.
    FileSystem* files = nullptr;
    bool save_failed = false;
    // The data file as we last wrote or read it, to tell our own saves from
    // another program's changes; nothing while the file is not watched (then
    // a save never looks at what it replaces).
    std::optional<DataFileStamp> data_file_stamp;
    // The folder's facts of the data file as we last wrote or read it: a file
    // with these facts is that file and is not read again. Unknown until then.
    FileFacts data_file_facts;
    // The writer's line of saves (state/save_queue.h), set at start-up; none
    // (natively, in most tests) and each save is written at once, here.
    SaveQueue* save_queue = nullptr;
    // The numbers of the last save posted to the queue and of the last one
    // whose outcome was taken: the state's idea of the data file waits for
    // the outcomes in between.
    std::uint64_t saves_posted = 0;
    std::uint64_t saves_taken = 0;
    bool save_on_its_way() const { return saves_taken < saves_posted; }
    // Other programs' versions of the data file set aside under a ".conflict"
    // name, waiting for their one message; announce_kept_copy (set at start-up)
    // asks the control window for it, to be shown once the state is given back.
    std::vector<std::string> kept_copies;
    // A save found another program's version in the data file and left it
    // there: the next look merges ours into it. A merge that could not be
    // made has the next save set theirs aside instead (merge_refused).
    bool theirs_to_merge = false;
    bool merge_refused = false;
    // Copies of other programs' versions that a save found it had just
    // replaced: the next look merges each into ours and removes it.
    std::vector<std::string> copies_to_merge;
    // The header says that another computer's changes were merged in, until
    // the next change or a few seconds later.
    bool merged_notice = false;
    void (*announce_kept_copy)(WindowHandle control_window) = nullptr;

    // The hidden control window; it lives as long as the program.
    WindowHandle control_window = nullptr;
    float system_scale = 1.0f;  // max(system DPI, 96) / 96
    DayNumber today = 0;

    OwnedOpaque<AppIcon> small_icon = no_owned_opaque<AppIcon>();
    OwnedOpaque<AppIcon> large_icon = no_owned_opaque<AppIcon>();
    OwnedOpaque<DrawingResources> drawing = no_owned_opaque<DrawingResources>();
    // The render target kept between the panel's and the menu's paints.
    OwnedOpaque<RenderTargetSlot> render_target = no_owned_opaque<RenderTargetSlot>();

    EditorState editor;
    // Counts the editor's openings; the saves of one opening's prompt join
    // one step of the history.
    std::uint64_t editor_openings = 0;
    std::optional<PendingGrab> grab;  // the selection grab while it waits for the copied text

    // The quick-add hotkey actually registered (an index of the hotkey table);
    // 0 while none is. Not saved; the settings menu checks it.
    std::uint32_t hotkey_in_effect = 0;
    // The notification icon: wanted, and whether the shell has it.
    TrayIconState tray_icon;

    // The panel; no window until the panel is created.
    WindowHandle panel_window = nullptr;
    // The almost invisible badge over a locked panel's lock button; none
    // while the panel is not locked.
    WindowHandle lock_badge = nullptr;
    RectI panel_rect;          // screen pixels
    float panel_scale = 1.0f;  // the panel window's own DPI / 96
    // The image the panel's window shows and the drawing that made it, so
    // that the next paint draws only what changed; none before the first
    // present, after a failed one, and while a frame is on its way.
    OwnedOpaque<PanelImage> panel_image = no_owned_opaque<PanelImage>();

    // The last paint's hit map, the hover, the gesture and the calendar's scrolling.
    PanelState panel;

    // The grabbed text waiting for the quick-add editor, which takes it out.
    std::string quick_add_text;
    // The editor's background brush in the theme's colour, made again on every theme change.
    OwnedOpaque<EditorBrush> editor_brush = no_owned_opaque<EditorBrush>();
    // The window side of every step (step_runner.h); set at start-up, nothing
    // natively unless a test gives one.
    StepWindowSide* window_side = nullptr;
};

// Closes the editor's record under the loan and hands over what it held; the
// caller lets the returned record go once the state is given back, since its
// windows are destroyed with it.
[[nodiscard]] inline EditorState take_editor(AppState& app) { return std::exchange(app.editor, EditorState{}); }

// The slot of the calling thread.
UiSlot<AppState>& app_slot();

// Installing replaces nothing: it fails (and hands the record back) when the
// slot is already full.
[[nodiscard]] inline std::unique_ptr<AppState> install_app(std::unique_ptr<AppState> state) {
    return app_slot().install(std::move(state));
}
// Takes the record out of the slot; nothing when the slot is empty or the
// record is lent out.
inline std::unique_ptr<AppState> take_out_app() { return app_slot().take_out(); }
inline bool app_present() { return app_slot().present(); }
inline bool app_in_use() { return app_slot().lent(); }

#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
// The loans refused because the record was already lent out (see UiSlot).
inline std::uint64_t refused_loans() { return app_slot().refused(); }
#endif

// Runs fn(AppState&) when the record exists and is free; true when it ran.
template <class Fn>
bool with_app(Fn&& fn) {
    return app_slot().with(std::forward<Fn>(fn));
}

// Like with_app, for a function that returns a value; nothing when it did not run.
template <class Fn>
auto read_app(Fn&& fn) {
    return app_slot().read(std::forward<Fn>(fn));
}
