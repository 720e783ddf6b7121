#pragma once
// The one record of the running program and the UI thread's slot that holds it.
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
#include <type_traits>
#include <utility>

#include "dates/civil_date.h"
#include "model/settings.h"
#include "model/task_store.h"
#include "panel/panel_state.h"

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

struct AppIcon;           // an HICON
struct DrawingResources;  // the process-wide factories and text formats
class RenderTargetSlot;   // the cached render target

// The one task editor; closed until one is opened.
struct EditorState {
    std::int32_t mode = -1;               // -1: closed
    WindowHandle window = nullptr;        // the editor window
    WindowHandle edit_control = nullptr;  // its EDIT child, whose keys the message loop hands over
    bool is_open() const { return mode != -1; }
};

struct AppState {
    // The loaded data and where it is saved.
    Settings settings;
    TaskStore store;
    std::string data_path;  // UTF-8, fixed after start-up
    bool save_failed = false;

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

    // The panel; no window until the panel is created.
    WindowHandle panel_window = nullptr;
    RectI panel_rect;          // screen pixels
    float panel_scale = 1.0f;  // the panel window's own DPI / 96

    // The last paint's hit map, the hover, the gesture and the calendar's scrolling.
    PanelState panel;
};

// The slot of the calling thread. Installing replaces nothing: it fails (and
// hands the record back) when the slot is already full.
std::unique_ptr<AppState> install_app(std::unique_ptr<AppState> state);
// Takes the record out of the slot; nothing when the slot is empty or the
// record is lent out.
std::unique_ptr<AppState> take_out_app();
bool app_present();
bool app_in_use();

namespace app_slot_detail {
// Lends the record out: null when absent or already lent.
AppState* borrow();
void give_back();

class Loan {
public:
    Loan() : state_(borrow()) {}
    ~Loan() {
        if (state_) give_back();
    }
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    AppState* get() const { return state_; }

private:
    AppState* state_;
};
}  // namespace app_slot_detail

// Runs fn(AppState&) when the record exists and is free; true when it ran.
template <class Fn>
bool with_app(Fn&& fn) {
    app_slot_detail::Loan loan;
    if (!loan.get()) return false;
    std::forward<Fn>(fn)(*loan.get());
    return true;
}

// Like with_app, for a function that returns a value; nothing when it did not run.
template <class Fn>
auto read_app(Fn&& fn) -> std::optional<std::invoke_result_t<Fn, AppState&>> {
    app_slot_detail::Loan loan;
    if (!loan.get()) return std::nullopt;
    return std::forward<Fn>(fn)(*loan.get());
}
