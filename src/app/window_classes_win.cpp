/*
 * Registers the program's window classes from one table and returns them as a single object that
 * owns the registrations. The loop ends at the first refusal with that class's name and error
 * code, and the classes already registered go with the local result.
 */
#include "app/window_classes_win.h"

#include <cstddef>
#include <utility>

#include "app/control_window_win.h"
#include "menu/popup_menu_win.h"
#include "panel/lock_badge_win.h"
#include "panel/panel_window_win.h"
#include "services/editor_window_win.h"

std::variant<WindowClasses, WindowClassFailure> register_window_classes(HINSTANCE instance) {
    struct ClassEntry {
        const wchar_t* name;
        WNDPROC procedure;
        UINT extra_style = 0;
    };
    const ClassEntry entries[] = {
        {control_window_class, control_window_proc},
        {panel_window_class, panel_window_proc},
        // The editor's popup casts the class shadow, which Windows 11 rounds
        // with the corners the editor asks for.
        {editor_window_class, editor_window_proc, CS_DROPSHADOW},
        {lock_badge_window_class, lock_badge_window_proc},
        {menu_window_class, menu_window_proc},
    };
    // The loop indexes the table and the result with one counter, so their lengths must agree.
    static_assert(std::size(entries) == std::tuple_size_v<decltype(WindowClasses::classes)>);
    WindowClasses registered;
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        WNDCLASSW window_class{};
        window_class.style = CS_DBLCLKS | entries[i].extra_style;
        window_class.lpfnWndProc = entries[i].procedure;
        window_class.hInstance = instance;
        window_class.lpszClassName = entries[i].name;
        registered.classes[i] = RegisteredClass::register_class(window_class);
        // The error code is read before the local classes are destroyed, since unregistering them
        // could overwrite it.
        if (!registered.classes[i]) return WindowClassFailure{entries[i].name, GetLastError()};
    }
    return registered;
}
