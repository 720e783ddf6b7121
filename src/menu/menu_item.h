#pragma once
// One entry of a popup menu: an item with text, a separator (empty text), or
// an item that opens a submenu.
#include <cstdint>
#include <string>
#include <vector>

#include "model/task_store.h"

struct MenuItem {
    std::string text;                      // UTF-8; empty: a separator, never hot or chosen
    std::vector<MenuItem> submenu;         // empty for an ordinary item
    std::uint64_t id = 0;                  // returned when chosen; 0 for separators and submenu items
    bool checked = false;                  // draws a check mark
    TaskColour colour = TaskColour::None;  // a task colour drawn as a dot; None: no dot

    bool is_separator() const { return text.empty(); }
    bool has_submenu() const { return !submenu.empty(); }
};

using MenuItems = std::vector<MenuItem>;
