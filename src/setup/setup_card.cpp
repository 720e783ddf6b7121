#include "setup/setup_card.h"

#include "model/saturate.h"
#include "render/glyphs.h"
#include "render/palettes.h"

namespace {

constexpr std::uint32_t frame_border = 0x3D3D3D;
constexpr std::uint32_t card_body = 0x151515;
constexpr std::uint32_t bright_text = 0xF2F3F5;
constexpr std::uint32_t soft_text = 0xC4C8D0;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t failure_text = 0xFF8A80;

// The 88-DIP icon is drawn from an image of this many pixels at most before
// the larger one is taken.
constexpr float icon_dip = 88;
constexpr float small_icon_limit = 128;

// The card is dark: its accent, and what is drawn on it, are the dark panel's.
const Palette& card_palette() { return theme_palette(Theme::Dark); }

// A hovered accent fill is lightened by a sheen over it.
constexpr Colour accent_sheen{0xFFFFFF, 0.15f};

bool is_hovered(const SetupCard& card, SetupControl id) { return card.hovered == static_cast<std::uint8_t>(id); }

DrawStatus paint_checkbox(Canvas& canvas, const SetupCard& card, const SetupControlPlace& control, bool checked,
                          TextId label) {
    const RectF r = control.rect;
    if (is_hovered(card, control.id)) canvas.fill_rounded_rect(r, 8, 8, {white, 0.05f});
    const RectF box{r.left + 10, r.top + 7, r.left + 28, r.top + 25};
    canvas.fill_rounded_rect(box, 5, 5, checked ? card_palette().accent : Colour{white, 0.14f});
    if (checked) {
        if (const DrawStatus s =
                canvas.draw_text(glyph::check_mark, TextFormatId::IconRegular, box, card_palette().on_accent, true);
            s != draw_ok)
            return s;
    }
    return canvas.draw_text(card.texts->text(label), TextFormatId::Regular, {r.left + 40, r.top, r.right, r.bottom},
                            {bright_text, 1.0f}, false);
}

DrawStatus paint_control(Canvas& canvas, const SetupCard& card, const SetupControlPlace& control) {
    const RectF r = control.rect;
    switch (control.id) {
        case SetupControl::CloseButton:
            if (is_hovered(card, control.id)) canvas.fill_rounded_rect(r, 7, 7, {white, 0.10f});
            return canvas.draw_text(glyph::close, TextFormatId::IconRegular, r, {soft_text, 0.85f}, true);
        case SetupControl::StartupCheckbox:
            return paint_checkbox(canvas, card, control, card.start_with_windows, TextId::StartWithWindows);
        case SetupControl::ShortcutCheckbox:
            return paint_checkbox(canvas, card, control, card.desktop_shortcut, TextId::DesktopShortcut);
        case SetupControl::InstallButton:
            canvas.fill_rounded_rect(r, 10, 10, card_palette().accent);
            if (is_hovered(card, control.id)) canvas.fill_rounded_rect(r, 10, 10, accent_sheen);
            return canvas.draw_text(card.texts->text(card.installed ? TextId::Update : TextId::Install),
                                    TextFormatId::Semibold, r, card_palette().on_accent, true);
    }
    return draw_ok;
}

}  // namespace

std::uint8_t setup_control_at(PointF point) {
    for (const SetupControlPlace& control : setup_controls) {
        if (control.rect.contains(point)) return static_cast<std::uint8_t>(control.id);
    }
    return setup_no_control;
}

SizeI setup_window_pixels(float scale) {
    return {truncate_to_i32(setup_window_size.width * scale), truncate_to_i32(setup_window_size.height * scale)};
}

int setup_icon_pixels(float dpi) { return dpi * icon_dip / 96.0f > small_icon_limit ? 256 : 128; }

void premultiply_bgra(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        const auto channel = [&](int shift) { return (((pixel >> shift) & 0xFFu) * alpha / 255u) << shift; };
        pixel = (alpha << 24) | channel(16) | channel(8) | channel(0);
    }
}

DrawStatus paint_setup_card(Canvas& canvas, const SetupCard& card, const SetupIconDrawer& draw_icon) {
    if (!card.texts) return -1;
    const float w = card.size.width;
    const float h = card.size.height;

    // A 1-DIP lighter rim around the nearly black card; the corners outside stay clear.
    canvas.fill_rounded_rect({0, 0, w, h}, 16, 16, {frame_border, 1.0f});
    canvas.fill_rounded_rect({1, 1, w - 1, h - 1}, 15, 15, {card_body, 1.0f});

    if (draw_icon) {
        if (const DrawStatus s = draw_icon({w / 2 - icon_dip / 2, 40, w / 2 + icon_dip / 2, 128}); s != draw_ok)
            return s;
    }
    if (const DrawStatus s =
            canvas.draw_text("Tavolin", TextFormatId::Large, {20, 142, w - 20, 174}, {bright_text, 1.0f}, true);
        s != draw_ok)
        return s;
    if (const DrawStatus s = canvas.draw_text(card.texts->text(TextId::SetupTagline), TextFormatId::Regular,
                                              {20, 178, w - 20, 200}, {soft_text, 0.85f}, true);
        s != draw_ok)
        return s;

    for (const SetupControlPlace& control : setup_controls) {
        if (const DrawStatus s = paint_control(canvas, card, control); s != draw_ok) return s;
    }

    const RectF footer{20, 388, w - 20, 420};
    if (card.status) return canvas.draw_text(*card.status, TextFormatId::Small, footer, {failure_text, 1.0f}, true);
    const std::string version_line = std::string(card.texts->text(TextId::SetupFootnote)) + " " + setup_version;
    return canvas.draw_text(version_line, TextFormatId::Small, footer, {soft_text, 0.55f}, true);
}
