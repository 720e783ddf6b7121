#include "app/message_loop_win.h"

#include "services/editor_window_win.h"

bool editor_consumes_key(const MSG& message) {
    // The key-repeat guard, Enter, Ctrl + Enter and Escape of a key press;
    // Ctrl + A, CR and ESC of a character. Only for the open editor's EDIT.
    return apply_editor_key_rules(message);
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
