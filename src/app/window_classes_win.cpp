#include "app/window_classes_win.h"

#include "panel/panel_window_win.h"
#include "services/control_window_win.h"

void register_window_classes(HINSTANCE instance) {
    struct ClassEntry {
        const wchar_t* name;
        WNDPROC procedure;
    };
    // The panel, editor, lock badge and menu procedures replace DefWindowProcW
    // here as those windows arrive.
    const ClassEntry classes[] = {
        {control_window_class, control_window_proc},
        {panel_window_class, panel_window_proc},
        {L"TavolinEdit", DefWindowProcW},
        {L"TavolinLock", DefWindowProcW},
        {L"TavolinMenu", DefWindowProcW},
    };
    for (const ClassEntry& entry : classes) {
        WNDCLASSW window_class{};
        window_class.style = CS_DBLCLKS;
        window_class.lpfnWndProc = entry.procedure;
        window_class.hInstance = instance;
        window_class.lpszClassName = entry.name;
        RegisterClassW(&window_class);
    }
}
