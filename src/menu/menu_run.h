#pragma once
// One run of a popup menu, without the windows: the open levels from the root
// to the deepest submenu, their hot items, the pending submenu switch, and
// what the keyboard, the pointer and the 40 ms tick do to them. The window
// side feeds it messages and carries out what it asks of its host: measure,
// create, paint, show and destroy level windows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "menu/menu_item.h"
#include "model/geometry.h"

// A level's window, opaque here (an HWND on Windows).
using MenuWindow = void*;

struct MenuLevel {
    const MenuItems* items = nullptr;  // borrowed from the caller's list
    std::optional<std::size_t> hot;
    MenuWindow window = nullptr;
    RectI rect;  // the window, screen pixels
    // Per item: its submenu opens to the left, so its arrow points there.
    std::vector<bool> submenu_left;
};

class MenuHost {
public:
    virtual ~MenuHost() = default;
    // The widest item text in DIP (0 when nothing could be measured).
    virtual float widest_text(const MenuItems& items) = 0;
    // A new level window with its top-left corner there; null on failure.
    virtual MenuWindow create_level_window(PointI top_left) = 0;
    virtual void destroy_level_window(MenuWindow window) = 0;
    // Draws the level and presents it at its rectangle.
    virtual void paint_level(const MenuLevel& level) = 0;
    virtual void show_level_window(MenuWindow window) = 0;
};

enum class MenuKey { Up, Down, Tab, Home, End, Return, Space, Right, Left, Escape, Alt, Win, F10, Other };

enum class MenuStep { Back, Forward, First, Last };

// The item with text that a step reaches, wrapping around; nothing when no
// item has text. Back from nothing starts as if from the first item; Forward
// from nothing takes the first item with text.
std::optional<std::size_t> step_hot(const MenuItems& items, std::optional<std::size_t> hot, MenuStep step);

// What the tick sees of the system.
struct MenuTick {
    std::uint32_t now = 0;                   // milliseconds, wrapping
    bool foreground = false;                 // the control window is the foreground window
    bool button_down = false;                // the left or the right button
    bool pointer_over_other_thread = false;  // the window under the pointer is not ours
};

struct MenuHit {
    std::size_t level = 0;
    std::optional<std::size_t> item;
    bool operator==(const MenuHit&) const = default;
};

class MenuRun {
public:
    // The submenu switch waits this long after the pointer reached another item.
    static constexpr std::uint32_t switch_delay_ms = 220;

    MenuRun(MenuHost& host, RectI work_area, float scale) : host_(host), work_area_(work_area), scale_(scale) {}
    ~MenuRun() { close_from(0); }
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    // Opens the root level at the position, which is also its flip anchor.
    bool open_root(const MenuItems& items, PointI position);
    // Where the pointer rested when the loop started.
    void start_loop(PointI pointer) { start_pointer_ = pointer; }

    void on_key(MenuKey key);
    void on_tick(const MenuTick& tick);
    void on_mouse_move(PointI point, std::uint32_t now);
    void on_button_up(PointI point);

    // Ends the run with the id (0: dismissed); the first end counts.
    void leave(std::uint64_t id) {
        if (!result_) result_ = id;
    }
    bool finished() const { return result_.has_value(); }
    std::uint64_t result() const { return result_.value_or(0); }

    void close_from(std::size_t level);
    bool owns(MenuWindow window) const;
    std::optional<MenuHit> hit_test(PointI point) const;

    const std::vector<MenuLevel>& levels() const { return levels_; }
    bool switch_pending() const { return pending_.has_value(); }

private:
    struct PendingSwitch {
        std::size_t level = 0;
        std::size_t item = 0;
        std::uint32_t since = 0;
    };

    // A level's visible size in pixels.
    SizeI visible_size(const MenuItems& items);
    bool open_level(const MenuItems& items, PointI preferred, PointI anchor, std::optional<std::size_t> hot);
    void open_submenu(std::size_t level, bool from_keyboard);
    void set_hot(std::size_t level, std::optional<std::size_t> hot);

    MenuHost& host_;
    RectI work_area_;
    float scale_;
    std::vector<MenuLevel> levels_;
    std::optional<PendingSwitch> pending_;
    PointI start_pointer_;
    bool pointer_moved_ = false;
    bool had_foreground_ = false;
    std::optional<std::uint64_t> result_;
};
