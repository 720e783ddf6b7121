#include "panel/panel_editor_win.h"

#include "services/editor_window_win.h"

void close_editor_with_saving() noexcept { close_editor(true); }

void open_editor_for(const EditorRequest& request) noexcept { open_editor(request); }
