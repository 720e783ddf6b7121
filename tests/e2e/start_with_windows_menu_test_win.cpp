// The settings menu's "Run at startup" check as the real program shows it:
// checked when the Run value holds the program's quoted path, unchecked when
// it holds anything else. The menu's first item is compared with the
// program's own drawing of the menu with and without the check.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "menu/menu_contents.h"
#include "menu/menu_paint.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "render/drawing_resources_win.h"
#include "render/paint_surface_win.h"
#include "render/palettes.h"
#include "screen_support.h"
#include "startup/run_entry_win.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

const wchar_t product_value[] = L"Tavolin";

void set_run_value(const std::wstring& text) {
    RegSetKeyValueW(HKEY_CURRENT_USER, run_key_path, product_value, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}
void remove_run_value() { RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key_path, product_value); }

// A menu level as the program paints it, off-screen: premultiplied pixels.
std::vector<std::uint32_t> painted_level(const DrawingResources& resources, const MenuItems& items, RECT window) {
    RenderTargetSlot slot;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    std::vector<std::uint32_t> pixels;
    std::unique_ptr<Paint> paint = begin_paint(resources, slot, width, height, 1.0f);
    if (!paint) return pixels;
    const SizeF size{static_cast<float>(width), static_cast<float>(height)};
    if (paint_menu_level(*paint, theme_palette(Theme::Dark), items, size, std::nullopt) != draw_ok) return pixels;
    if (FAILED(end_paint_to_pixels(std::move(paint), pixels))) pixels.clear();
    return pixels;
}

class RunAtStartupCheck : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_to_drive_panel();
        remove_run_value();
        copy = make_portable_copy();
        Settings settings = english_panel_settings();
        settings.position = PointI{100, 100};
        ASSERT_TRUE(write_file(copy->data_path(), write_data_text(settings, TaskStore())));
    }
    void TearDown() override { remove_run_value(); }

    // Starts the program, opens the settings menu from its button and tells
    // which drawing of the menu's first item the screen shows: true for the
    // checked one.
    std::optional<bool> shown_checked() {
        HWND panel = nullptr;
        if (!start_to_visible_panel(*copy, program, panel)) return std::nullopt;
        if (!open_settings_menu(panel, program.id())) return std::nullopt;
        const HWND menu = open_menus(program.id()).front();
        pause(400ms);
        const RECT r = rect_of(menu);
        const ScreenShot live = ScreenShot::capture(r);
        press_key(VK_ESCAPE);

        DrawingResourcesResult made = create_drawing_resources(ui_text_record(0));
        if (!made.resources) return std::nullopt;
        const int width = r.right - r.left;
        const int height = r.bottom - r.top;
        ScreenShot drawn[2] = {live, live};
        for (const bool checked : {false, true}) {
            SettingsMenuState state;
            state.starts_with_windows = checked;
            const std::vector<std::uint32_t> pixels =
                painted_level(*made.resources, build_settings_menu(state, ui_text_record(0)), r);
            if (pixels.empty()) return std::nullopt;
            drawn[checked].blend_premultiplied(0, 0, pixels, width, height);
        }
        // Where the two drawings differ (the check mark), which one the screen shows.
        int like_checked = 0, like_unchecked = 0, differing = 0;
        for (int y = 11; y < height - 11; ++y) {
            for (int x = 11; x < width - 11; ++x) {
                if (colour_distance(drawn[0].at(x, y), drawn[1].at(x, y)) <= 24) continue;
                ++differing;
                if (colour_distance(live.at(x, y), drawn[1].at(x, y)) <= 8) ++like_checked;
                if (colour_distance(live.at(x, y), drawn[0].at(x, y)) <= 8) ++like_unchecked;
            }
        }
        if (differing == 0) return std::nullopt;
        if (like_checked * 10 >= differing * 9) return true;
        if (like_unchecked * 10 >= differing * 9) return false;
        ADD_FAILURE() << differing << " pixels differ; " << like_checked << " look checked, " << like_unchecked
                      << " unchecked";
        return std::nullopt;
    }

    std::unique_ptr<PortableCopy> copy;
    Process program;
};

TEST_F(RunAtStartupCheck, CheckedWhenTheValueHoldsTheQuotedPath) {
    set_run_value(L"\"" + copy->exe + L"\"");
    EXPECT_EQ(shown_checked(), std::optional<bool>(true));
}

TEST_F(RunAtStartupCheck, UncheckedWhenTheValueLacksTheQuotes) {
    set_run_value(copy->exe);
    EXPECT_EQ(shown_checked(), std::optional<bool>(false));
}

TEST_F(RunAtStartupCheck, UncheckedWithoutAValue) { EXPECT_EQ(shown_checked(), std::optional<bool>(false)); }

}  // namespace
