#include "panel/panel_editor_win.h"

#include "services/editor_window_win.h"

void close_editor_with_saving() noexcept { close_editor(true); }

void open_editor_for(const EditorOpening& opening) noexcept {
    switch (opening.mode) {
        case EditorOpening::Mode::NewTask: {
            // The list is a = 0; a day is a = 1 with its day number in b.
            const bool list = opening.area.is_undated();
            open_editor({EditorMode::NewTask, list ? 0 : 1, list ? 0 : static_cast<std::int32_t>(opening.area.day())});
            break;
        }
        case EditorOpening::Mode::EditText:
            open_editor({EditorMode::EditText, opening.task_id, 0});
            break;
        case EditorOpening::Mode::EditPrompt:
            open_editor({EditorMode::EditPrompt, opening.task_id, 0});
            break;
    }
}
