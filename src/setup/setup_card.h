#pragma once
// The setup window's card: its four controls at fixed places in DIP, which of
// them lies under a point, the size of the program icon it draws, and the
// drawing itself on the Canvas. The window, its icon bitmap and presenting
// are in setup_window_win.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "render/canvas.h"
#include "text/ui_text.h"

// The ids of the card's controls.
enum class SetupControl : std::uint8_t {
    InstallButton = 0,
    StartupCheckbox = 1,
    ShortcutCheckbox = 2,
    CloseButton = 3,
};

// No control: the card itself, the title, the tagline and the footer.
inline constexpr std::uint8_t setup_no_control = 255;

struct SetupControlPlace {
    SetupControl id;
    RectF rect;  // client DIP
};

// In the order in which they are tested and drawn.
inline constexpr std::array<SetupControlPlace, 4> setup_controls{{
    {SetupControl::CloseButton, {356, 12, 388, 40}},
    {SetupControl::StartupCheckbox, {40, 236, 360, 268}},
    {SetupControl::ShortcutCheckbox, {40, 272, 360, 304}},
    {SetupControl::InstallButton, {40, 330, 360, 374}},
}};

// The window's size in DIP at every scale.
inline constexpr SizeF setup_window_size{400, 440};

// The version the footer names.
inline constexpr const char* setup_version = "1.0.0";

// The first control whose rectangle holds the client point (DIP, left and top
// edges inside, right and bottom outside); setup_no_control elsewhere.
std::uint8_t setup_control_at(PointF point);

// The window's size in whole pixels at a scale, each side truncated.
SizeI setup_window_pixels(float scale);

// The square image of the program icon to draw at the render target's DPI:
// the 256-pixel one where the 88-DIP icon would need more than 128 pixels.
int setup_icon_pixels(float dpi);

// The icon's colour pixels (BGRA) made premultiplied: each colour byte
// multiplied by the alpha byte and divided by 255.
void premultiply_bgra(std::vector<std::uint32_t>& pixels);

// What one paint of the card shows.
struct SetupCard {
    SizeF size = setup_window_size;  // DIP
    const UiText* texts = nullptr;
    bool installed = false;  // "Update" rather than "Install"
    bool start_with_windows = true;
    bool desktop_shortcut = false;
    std::uint8_t hovered = setup_no_control;
    std::optional<std::string> status;  // a failed installation's text, in place of the version line
};

// Draws the program icon into its box; the failure of any step fails the paint.
using SetupIconDrawer = std::function<DrawStatus(RectF box)>;

// The whole card in the order it is layered: frame, icon, title, tagline,
// controls, footer. The first failing step ends the paint with its status.
DrawStatus paint_setup_card(Canvas& canvas, const SetupCard& card, const SetupIconDrawer& draw_icon);
