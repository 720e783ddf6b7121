#include "app/message_loop_win.h"

#include "app/app_state.h"

bool editor_consumes_key(const MSG& message) {
    const bool for_editor =
        read_app([&](AppState& app) {
            return app.editor.is_open() && static_cast<HWND>(app.editor.edit_control) == message.hwnd;
        }).value_or(false);
    if (!for_editor) return false;
    // The editor's rules (the key-repeat guard, Enter, Ctrl + Enter, Escape,
    // Ctrl + A, CR and ESC) go here with the editor; until then nothing is
    // consumed.
    return false;
}

void run_message_loop() {
    MSG message;
    // 0 is WM_QUIT. -1 (an invalid argument, which a null window cannot
    // cause) ends the loop as well rather than spinning on the error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (editor_consumes_key(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
