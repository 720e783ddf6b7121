#pragma once
// The owner of a registered window class: unregistered when the owner goes.
// Unregistering fails, harmlessly, while a window of the class still exists.
#include <windows.h>

#include <utility>

class RegisteredClass {
public:
    RegisteredClass() noexcept = default;
    ~RegisteredClass() { reset(); }
    RegisteredClass(const RegisteredClass&) = delete;
    RegisteredClass& operator=(const RegisteredClass&) = delete;
    RegisteredClass(RegisteredClass&& other) noexcept
        : atom_(std::exchange(other.atom_, ATOM{0})), instance_(std::exchange(other.instance_, nullptr)) {}
    RegisteredClass& operator=(RegisteredClass&& other) noexcept {
        if (this != &other) {
            reset();
            atom_ = std::exchange(other.atom_, ATOM{0});
            instance_ = std::exchange(other.instance_, nullptr);
        }
        return *this;
    }

    // RegisterClassW; an empty owner when it failed, with GetLastError saying why.
    [[nodiscard]] static RegisteredClass register_class(const WNDCLASSW& window_class) noexcept {
        RegisteredClass owner;
        owner.atom_ = RegisterClassW(&window_class);
        if (owner.atom_ != 0) owner.instance_ = window_class.hInstance;
        return owner;
    }

    explicit operator bool() const noexcept { return atom_ != 0; }
    ATOM atom() const noexcept { return atom_; }
    void reset() noexcept {
        if (atom_ != 0) UnregisterClassW(MAKEINTATOM(atom_), instance_);
        atom_ = 0;
        instance_ = nullptr;
    }

private:
    ATOM atom_ = 0;
    HINSTANCE instance_ = nullptr;
};
