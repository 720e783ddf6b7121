#include "services/copy_keystroke.h"

std::vector<KeyInput> copy_keystroke(const HeldKeys& held) {
    using namespace virtual_key;
    std::vector<KeyInput> inputs;
    if (held.left_alt || held.right_alt || held.left_win || held.right_win) {
        inputs.push_back({mask, false, false});
        inputs.push_back({mask, true, false});
    }
    if (!held.control) inputs.push_back({left_control, false, false});
    // A held Alt would make Alt + Ctrl + Insert, a held Shift Shift + Insert
    // (paste); a held Win key reaches the shell instead of the program.
    const struct {
        bool down;
        std::uint16_t key;
        bool extended;
    } modifiers[] = {
        {held.left_alt, left_alt, false},       {held.right_alt, right_alt, true}, {held.left_shift, left_shift, false},
        {held.right_shift, right_shift, false}, {held.left_win, left_win, true},   {held.right_win, right_win, true},
    };
    for (const auto& modifier : modifiers)
        if (modifier.down) inputs.push_back({modifier.key, true, modifier.extended});
    inputs.push_back({insert, false, true});
    inputs.push_back({insert, true, true});
    if (!held.control) inputs.push_back({left_control, true, false});
    return inputs;
}
