// The panel run inside the test process, with the program's own classes,
// control window and state, so that the state can be read back directly:
// a change of DPI moves the window by presenting a frame, and the window's
// own WM_MOVE and WM_SIZE store the new place and start the delayed save.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <variant>

#include "app/control_window_win.h"
#include "app/window_classes_win.h"
#include "dates/current_day.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "model/data_store.h"
#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"
#include "render/drawing_resources_win.h"
#include "state/app_state.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

// Dispatches this thread's messages for a while (the timers of the control window).
void pump_for(std::chrono::milliseconds period) {
    const auto end = std::chrono::steady_clock::now() + period;
    while (std::chrono::steady_clock::now() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        std::this_thread::sleep_for(10ms);
    }
}

std::optional<Settings> saved_settings(const std::wstring& path) {
    const auto text = read_file(path);
    if (!text) return std::nullopt;
    auto loaded = read_data_text(*text);
    if (auto* data = std::get_if<LoadedData>(&loaded)) return data->settings;
    return std::nullopt;
}

class PanelInProcess : public ::testing::Test {
protected:
    void SetUp() override {
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        pick_language("en");
        HINSTANCE instance = GetModuleHandleW(nullptr);
        auto registered = register_window_classes(instance);
        ASSERT_TRUE(std::holds_alternative<WindowClasses>(registered));
        classes_ = std::make_unique<WindowClasses>(std::move(std::get<WindowClasses>(registered)));
        control_ = create_control_window(instance);
        ASSERT_NE(control_, nullptr);
        DrawingResourcesResult drawing = create_drawing_resources(current_ui_text());
        ASSERT_TRUE(drawing.resources) << drawing.error;

        auto state = std::make_unique<AppState>();
        state->settings.size = {900, 520};
        state->settings.position = PointI{40, 30};
        state->store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
        state->data_path = narrow(data_path());
        state->files = &system_file_system();
        state->window_side = &panel_window_side();
        state->control_window = control_;
        state->today = current_day();
        state->drawing = OwnedOpaque<DrawingResources>(drawing.resources.release(),
                                                       [](DrawingResources* resources) { delete resources; });
        ASSERT_EQ(install_app(std::move(state)), nullptr);
        create_panel();
        panel_ = static_cast<HWND>(read_app([](AppState& app) { return app.panel_window; }).value_or(nullptr));
        ASSERT_NE(panel_, nullptr);
    }

    void TearDown() override {
        // Destroying the control window takes the panel with it and posts
        // WM_QUIT, which is dropped here.
        if (control_) DestroyWindow(control_);
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        take_out_app();
        classes_.reset();
    }

    std::wstring data_path() const { return folder_.file(L"Tavolin-data.txt"); }
    RECT window_rect() const {
        RECT r{};
        GetWindowRect(panel_, &r);
        return r;
    }

    TempFolder folder_;
    std::unique_ptr<WindowClasses> classes_;
    HWND control_ = nullptr;
    HWND panel_ = nullptr;
};

TEST_F(PanelInProcess, ADpiChangeTakesTheSuggestedPlaceAndSavesItShortlyAfter) {
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    const std::uint64_t refused_before = refused_loans();
#endif
    ASSERT_EQ(window_rect().left, 40);
    ASSERT_EQ(window_rect().right - window_rect().left, 900);

    // To 144 DPI: the system suggests the same DIP size at one and a half times the pixels.
    const RECT suggested{100, 80, 100 + 1350, 80 + 780};
    SendMessageW(panel_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

    const RECT now = window_rect();
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right, suggested.right);
    EXPECT_EQ(now.bottom, suggested.bottom);
    struct Seen {
        float scale;
        RectI rect;
        std::optional<PointI> position;
        SizeI size;
        std::optional<RectI> restore_rect;
    };
    const std::optional<Seen> seen = read_app([](AppState& app) {
        return Seen{app.panel_scale, app.panel_rect, app.settings.position, app.settings.size,
                    app.settings.restore_rect};
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->scale, 1.5f);
    EXPECT_EQ(seen->rect, (RectI{100, 80, 1450, 860}));
    EXPECT_EQ(seen->position, (PointI{100, 80}));
    EXPECT_EQ(seen->size, (SizeI{900, 520}));
    EXPECT_FALSE(seen->restore_rect.has_value());
    // Nothing is saved at once...
    EXPECT_FALSE(file_exists(data_path()));

    // ...but 400 ms after the size change.
    std::optional<Settings> saved;
    for (int i = 0; i < 40 && !saved; ++i) {
        pump_for(50ms);
        saved = saved_settings(data_path());
    }
    ASSERT_TRUE(saved) << "the new place was not saved";
    EXPECT_EQ(saved->position, (PointI{100, 80}));
    EXPECT_EQ(saved->size, (SizeI{900, 520}));
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    EXPECT_EQ(refused_loans(), refused_before);
#endif
}

// Hovering repaints; each frame is presented with the state given back, and
// its hit map (with the hovered row's buttons, or without) is kept.
TEST_F(PanelInProcess, HoverFramesKeepTheirHitMaps) {
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    const std::uint64_t refused_before = refused_loans();
#endif
    const auto shows_delete_button = [] {
        return read_app([](AppState& app) {
                   for (const HitRegion& region : app.panel.hit_map.regions()) {
                       if (region.kind == HitKind::RowDeleteButton) return true;
                   }
                   return false;
               })
            .value_or(false);
    };
    EXPECT_FALSE(shows_delete_button());
    // The first row is 18-224 x 54-80 DIP.
    SendMessageW(panel_, WM_MOUSEMOVE, 0, MAKELPARAM(120, 67));
    EXPECT_TRUE(shows_delete_button());
    SendMessageW(panel_, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(shows_delete_button());
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    EXPECT_EQ(refused_loans(), refused_before);
#endif
}

// A move of the panel ends while another program holds the data file
// without sharing it. A hold of 200 ms is waited out and the place is saved;
// one of 5 s fails the save, the panel says so (the save-failed flag it shows
// as "Could not save!"), and the data file keeps its old text until a later
// save goes through.
TEST_F(PanelInProcess, ASaveWaitsOutABriefHoldOnTheDataFileAndReportsALongOne) {
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    const std::uint64_t refused_before = refused_loans();
#endif
    TaskStore old_store;
    old_store.add_task(AreaKey::undated(), end_of_list, "Old task", false, 0);
    const std::string old_text = write_data_text(Settings{}, old_store);
    const auto save_failed = [] { return read_app([](AppState& app) { return app.save_failed; }); };
    const auto saved_tasks = [this] {
        const auto text = read_file(data_path());
        return text && text->find("Buy milk") != std::string::npos && text->find("Old task") == std::string::npos;
    };

    ASSERT_TRUE(write_file(data_path(), old_text));
    {
        const HeldFile holder(data_path(), 0, 200ms);
        ASSERT_TRUE(holder.held()) << holder.open_error();
        SendMessageW(panel_, WM_EXITSIZEMOVE, 0, 0);
        EXPECT_EQ(save_failed(), std::optional<bool>(false)) << "a hold of 200 ms failed the save";
    }
    EXPECT_TRUE(saved_tasks());
    EXPECT_EQ(read_file(data_path() + L".bak"), std::optional<std::string>(old_text));

    ASSERT_TRUE(write_file(data_path(), old_text));
    {
        const HeldFile holder(data_path(), 0, 5s);
        ASSERT_TRUE(holder.held()) << holder.open_error();
        SendMessageW(panel_, WM_EXITSIZEMOVE, 0, 0);
        EXPECT_EQ(save_failed(), std::optional<bool>(true)) << "a save against a file held for 5 s counted as done";
    }
    EXPECT_EQ(read_file(data_path()), std::optional<std::string>(old_text));

    SendMessageW(panel_, WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(save_failed(), std::optional<bool>(false));
    EXPECT_TRUE(saved_tasks());
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    EXPECT_EQ(refused_loans(), refused_before);
#endif
}

}  // namespace
