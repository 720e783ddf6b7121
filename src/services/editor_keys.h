#pragma once
// The editor's key rules: which keys and characters sent to its EDIT child
// the editor takes for itself before they are translated and dispatched.
// Pure: the message loop reads the message and the Ctrl key and does what
// the outcome says.
#include <cstdint>

#include "state/app_state.h"

enum class EditorInput { KeyDown, Char };

// The codes the rules look at: virtual keys for KeyDown, characters for Char.
inline constexpr std::uint32_t editor_key_return = 0x0D;
inline constexpr std::uint32_t editor_key_escape = 0x1B;
inline constexpr std::uint32_t editor_char_select_all = 0x01;  // Ctrl + A
inline constexpr std::uint32_t editor_char_return = 0x0D;
inline constexpr std::uint32_t editor_char_escape = 0x1B;

enum class EditorKeyAction {
    None,
    SelectAll,        // select the whole text
    Close,            // close and commit
    CloseToToday,     // quick add: the task goes to today, then close and commit
    CloseDiscarding,  // close and keep nothing
};

struct EditorKeyOutcome {
    bool consumed = false;  // neither translated nor dispatched
    EditorKeyAction action = EditorKeyAction::None;
    bool guard = false;  // the key-repeat guard from now on
    bool operator==(const EditorKeyOutcome&) const = default;
};

// was_down: the key was already down before this message (bit 30 of a key
// message's lParam); ctrl: the Ctrl key is down. The guard stays set only
// while keys arrive that were held since the opening.
EditorKeyOutcome editor_key_rule(EditorInput input, std::uint32_t code, bool was_down, bool ctrl, EditorMode mode,
                                 bool guard);

// After Enter closed an editor: a new-task editor that held text opens the
// next one over the same area.
bool opens_next_editor(EditorMode closed_mode, bool had_text);
