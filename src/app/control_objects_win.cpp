#include "app/control_objects_win.h"

#include <memory>
#include <new>

bool attach_control_objects(HWND control) noexcept {
    auto* objects = new (std::nothrow) ControlObjects;
    if (objects == nullptr) return false;
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(objects));
    return true;
}

void detach_control_objects(HWND control) noexcept {
    const std::unique_ptr<ControlObjects> objects(control_objects(control));
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
}

ControlObjects* control_objects(HWND control) noexcept {
    return reinterpret_cast<ControlObjects*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}
