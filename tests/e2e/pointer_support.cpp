/*
 * Drives the real pointer and keyboard for the end-to-end tests by queuing input with SendInput,
 * and turns window positions into screen points to aim at. Pointer actions build on one absolute
 * mouse event; clicks and drags string such events together with blocking sleeps. Key combinations
 * take two steps: one function lists the keys in press order, another presses them and lets go.
 */
#include "pointer_support.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace e2e {

namespace {

// Every event also carries an absolute move, so a button or wheel event lands on its own point
// wherever the pointer was. Coordinates are pixels of the primary screen.
INPUT mouse_input(int x, int y, DWORD flags, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Half a pixel is added before dividing so that rounding down cannot slip to the neighbouring
    // pixel: on a 1920 wide screen x 100 gives 3430, which maps back to 100.49, while 3413 without
    // it would map back to 99.99.
    input.mi.dx = static_cast<LONG>((x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = static_cast<LONG>((y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
    input.mi.mouseData = data;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

void send(INPUT input) { SendInput(1, &input, sizeof(INPUT)); }

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

void move_pointer(int x, int y) { send(mouse_input(x, y, 0)); }
void left_down(int x, int y) { send(mouse_input(x, y, MOUSEEVENTF_LEFTDOWN)); }
void left_up(int x, int y) { send(mouse_input(x, y, MOUSEEVENTF_LEFTUP)); }
void right_down(int x, int y) { send(mouse_input(x, y, MOUSEEVENTF_RIGHTDOWN)); }
void right_up(int x, int y) { send(mouse_input(x, y, MOUSEEVENTF_RIGHTUP)); }

void left_click(POINT p, std::chrono::milliseconds held, std::chrono::milliseconds hover) {
    move_pointer(p.x, p.y);
    std::this_thread::sleep_for(hover);
    left_down(p.x, p.y);
    std::this_thread::sleep_for(held);
    left_up(p.x, p.y);
}

void right_click(POINT p, std::chrono::milliseconds held) {
    move_pointer(p.x, p.y);
    pause_ms(150);
    right_down(p.x, p.y);
    std::this_thread::sleep_for(held);
    right_up(p.x, p.y);
}

void drag(POINT from, POINT to) {
    move_pointer(from.x, from.y);
    pause_ms(150);
    left_down(from.x, from.y);
    pause_ms(100);
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // About 8 pixels a step along the longer axis, at least one: 80 across and 20 down takes 10
    // steps. Multiplying before dividing below makes the last step land exactly on the end point.
    const int steps = std::max(1, std::max(std::abs(dx), std::abs(dy)) / 8);
    for (int i = 1; i <= steps; ++i) {
        move_pointer(from.x + dx * i / steps, from.y + dy * i / steps);
        pause_ms(15);
    }
    pause_ms(150);
    left_up(to.x, to.y);
}

// A negative delta keeps its bit pattern through the cast.
void wheel(int x, int y, int delta) { send(mouse_input(x, y, MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta))); }

void press_key(WORD key) {
    INPUT keys[2]{};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = key;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

void press_together(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    // Released in reverse, so modifiers listed first stay down around the main key.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::vector<WORD> combination_keys(const HotkeyKeys& keys, ModifierKeys modifiers) {
    const bool left = modifiers == ModifierKeys::Left;
    std::vector<WORD> held;
    if (keys.modifiers & hotkey_mod_win) held.push_back(VK_LWIN);
    if (keys.modifiers & hotkey_mod_control) held.push_back(left ? VK_LCONTROL : VK_CONTROL);
    if (keys.modifiers & hotkey_mod_alt) held.push_back(left ? VK_LMENU : VK_MENU);
    if (keys.modifiers & hotkey_mod_shift) held.push_back(left ? VK_LSHIFT : VK_SHIFT);
    held.push_back(static_cast<WORD>(keys.key));
    return held;
}

void type_text(std::wstring_view text) {
    for (wchar_t c : text) {
        INPUT inputs[2]{};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            // The virtual key stays 0, as KEYEVENTF_UNICODE requires; the character travels in the
            // scan code.
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

RECT rect_of(HWND window) {
    // Stays all zeros if the call fails.
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Offsets are scaled, then cut to whole pixels: 91 at 1.5 gives 136.
POINT window_point(HWND window, float x, float y, float scale) {
    const RECT r = rect_of(window);
    return {r.left + static_cast<LONG>(x * scale), r.top + static_cast<LONG>(y * scale)};
}

}  // namespace e2e
