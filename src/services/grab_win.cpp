#include "services/grab_win.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf_win.h"
#include "services/clipboard_text.h"
#include "services/clipboard_win.h"
#include "services/copy_keystroke.h"
#include "services/grab_poll.h"
#include "state/app_state.h"
#include "state/control_timers.h"

static_assert(virtual_key::insert == VK_INSERT && virtual_key::left_win == VK_LWIN &&
              virtual_key::right_win == VK_RWIN && virtual_key::left_shift == VK_LSHIFT &&
              virtual_key::right_shift == VK_RSHIFT && virtual_key::left_control == VK_LCONTROL &&
              virtual_key::left_alt == VK_LMENU && virtual_key::right_alt == VK_RMENU);

namespace {

// The grab copies from another program only; with one of this program's own
// windows in front (the panel, an editor) there is nothing to copy from.
bool other_program_in_front() {
    HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    if (foreground != nullptr) GetWindowThreadProcessId(foreground, &process);
    return process != 0 && process != GetCurrentProcessId();
}

// Opening the clipboard would wait on an owner that no longer answers.
bool clipboard_owner_hangs() {
    HWND owner = GetClipboardOwner();
    return owner != nullptr && IsHungAppWindow(owner);
}

bool key_down(int key) { return GetAsyncKeyState(key) < 0; }

// One SendInput call, so that no other input comes between the keys. Its
// result is not examined: keys that do not arrive end like a program that
// copies nothing.
void send_copy_keystroke() {
    const HeldKeys held{key_down(VK_CONTROL), key_down(VK_LMENU), key_down(VK_RMENU), key_down(VK_LSHIFT),
                        key_down(VK_RSHIFT),  key_down(VK_LWIN),  key_down(VK_RWIN)};
    std::vector<INPUT> inputs;
    for (const KeyInput& key : copy_keystroke(held)) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key.key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key.key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = (key.key_up ? KEYEVENTF_KEYUP : 0u) | (key.extended ? KEYEVENTF_EXTENDEDKEY : 0u);
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void open_editor_with(const QuickAddEditor& editor, std::string text) {
    if (editor.open) editor.open(std::move(text));
}

// A text that comes after the editor opened empty goes in only while the
// editor is still empty: what the user typed meanwhile is never overwritten.
// EM_REPLACESEL keeps the insertion undoable.
void fill_empty_editor(const QuickAddEditor& editor, const std::string& text) {
    HWND edit = editor.open_edit ? static_cast<HWND>(editor.open_edit()) : nullptr;
    if (edit == nullptr || text.empty() || GetWindowTextLengthW(edit) != 0) return;
    const std::wstring wide = to_wide(text);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

// The grab goes back into the state between ticks. A grab started meanwhile
// would be newer and stays; this one is then dropped.
void put_back(PendingGrab grab) {
    with_app([&](AppState& app) {
        if (!app.grab) app.grab = std::move(grab);
    });
}

}  // namespace

void start_grab(HWND control_window, QuickAddEditor editor) noexcept {
    if (!other_program_in_front() || clipboard_owner_hangs()) return open_editor_with(editor, {});
    std::optional<Snapshot> snapshot = snapshot_clipboard(control_window);
    if (!snapshot || snapshot->abandoned) return open_editor_with(editor, {});
    // Taken after the snapshot, so that only the copy the keystroke causes
    // counts as new contents.
    const std::uint32_t start_number = GetClipboardSequenceNumber();
    send_copy_keystroke();
    PendingGrab grab{std::move(snapshot->entries), start_number, 0, false, std::move(editor)};
    // A grab still pending is dropped with its entries; nothing of it is restored.
    with_app([&](AppState& app) { app.grab = std::move(grab); });
    SetTimer(control_window, TIMER_GRAB_POLL, grab_poll_interval_ms, nullptr);
}

void poll_grab(HWND control_window) noexcept {
    // The grab leaves the state while the clipboard is worked on: emptying the
    // clipboard sends a message to its previous owner, which may be ours.
    std::optional<PendingGrab> grab;
    const bool ran = with_app([&](AppState& app) { grab = std::exchange(app.grab, std::nullopt); });
    if (!ran) return;
    if (!grab) {
        KillTimer(control_window, TIMER_GRAB_POLL);
        return;
    }
    grab->polls += 1;
    // A new sequence number means the copy has come; a clipboard that another
    // program holds just now gives no text in this tick, and the next one tries again.
    std::optional<std::string> text;
    if (GetClipboardSequenceNumber() != grab->start_number) text = take_copied_text(control_window, grab->entries);

    const GrabPollStep step = decide_grab_poll(grab->polls, text.has_value(), grab->editor_opened);
    switch (step) {
        case GrabPollStep::Wait:
            put_back(std::move(*grab));
            return;
        case GrabPollStep::OpenEmptyEditor: {
            grab->editor_opened = true;
            const QuickAddEditor editor = grab->editor;
            put_back(std::move(*grab));
            open_editor_with(editor, {});
            return;
        }
        case GrabPollStep::GiveUp:
            KillTimer(control_window, TIMER_GRAB_POLL);
            return;
        case GrabPollStep::OpenWithText:
        case GrabPollStep::FillEmptyEditor: {
            const QuickAddEditor editor = std::move(grab->editor);
            grab.reset();  // its saved entries are back on the clipboard
            KillTimer(control_window, TIMER_GRAB_POLL);
            std::string prepared = prepare_grabbed_text(*text);
            if (step == GrabPollStep::FillEmptyEditor)
                fill_empty_editor(editor, prepared);
            else
                open_editor_with(editor, std::move(prepared));
            return;
        }
    }
}
