#include "services/editor_keys.h"

namespace {

EditorKeyOutcome key_down(std::uint32_t key, bool ctrl, EditorMode mode) {
    const bool prompt = mode == EditorMode::EditPrompt;
    if (key == editor_key_return) {
        // Enter types a line break into a prompt; Ctrl + Enter ends it.
        if (prompt && !ctrl) return {};
        const bool to_today = ctrl && mode == EditorMode::QuickAdd;
        return {true, to_today ? EditorKeyAction::CloseToToday : EditorKeyAction::Close, false};
    }
    if (key == editor_key_escape) {
        // The prompt editor keeps what was typed; the others drop it.
        return {true, prompt ? EditorKeyAction::Close : EditorKeyAction::CloseDiscarding, false};
    }
    return {};
}

EditorKeyOutcome character(std::uint32_t code, EditorMode mode, bool guard) {
    if (code == editor_char_select_all) return {true, EditorKeyAction::SelectAll, guard};
    // Only a prompt takes a typed line break; the others close on Enter instead.
    if (code == editor_char_return && mode != EditorMode::EditPrompt) return {true, EditorKeyAction::None, guard};
    if (code == editor_char_escape) return {true, EditorKeyAction::None, guard};
    return {false, EditorKeyAction::None, guard};
}

}  // namespace

EditorKeyOutcome editor_key_rule(EditorInput input, std::uint32_t code, bool was_down, bool ctrl, EditorMode mode,
                                 bool guard) {
    if (input == EditorInput::Char) return character(code, mode, guard);
    // A key held down since a quick add opened (the hotkey's own Enter, say)
    // repeats without effect; the first fresh press ends the guard for good.
    if (guard && was_down) return {true, EditorKeyAction::None, true};
    return key_down(code, ctrl, mode);
}

bool opens_next_editor(EditorMode closed_mode, bool had_text) { return closed_mode == EditorMode::NewTask && had_text; }
