// The panel run inside the test process with the program's own classes,
// control window and state, so that its kept image can be read back: a
// sequence of hovers, ticks, the focus ring, a tooltip, "Copied" and the
// "Undo" chip is painted in part over the image the window shows, and after
// each step that image must be, pixel for pixel, what a whole paint of the
// same state draws with the real Direct2D drawing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/control_window_win.h"
#include "app/window_classes_win.h"
#include "dates/current_day.h"
#include "e2e_support.h"
#include "model/data_store.h"
#include "panel/panel_frame_win.h"
#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"
#include "render/drawing_resources_win.h"
#include "state/app_state.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

// Each test builds a live panel in SetUp, drives it with window messages and compares two images
// after each step: the one the panel kept and one painted whole from the same AppState. Everything
// passes through the installed state, so helpers reach it by read_app and give a fallback value
// when read_app yields nothing.
class Repaint : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the first window is made. Windows accepts this setting once per
        // process, so the call in a second test fails and the first setting stays; the result is
        // therefore not checked.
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
        // In DIP. The suggested rectangle in the 150 % test is this size times 1.5, so the two
        // have to change together.
        state->settings.size = {900, 520};
        state->settings.position = PointI{40, 30};
        for (const char* text : {"Buy milk", "Call the plumber about the kitchen tap before the weekend",
                                 "Water plants", "Post the letters", "Book the train"}) {
            state->store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
        }
        // Read once, for the tasks and for the state: run_sequence looks for its day task under
        // app.today, and a second reading after midnight could name another day.
        const DayNumber today = current_day();
        for (int day = 0; day < 4; ++day) {
            for (int i = 0; i < 3; ++i) {
                // The middle task of each day starts done, so both looks of a row are painted; the
                // first, which the sequence ticks, starts open.
                state->store.add_task(AreaKey::of_day(today + day), end_of_list, "Day task " + std::to_string(i),
                                      i == 1, 0);
            }
        }
        // Index 3 is "Post the letters", the same index run_sequence uses for its row with a
        // prompt.
        const std::int32_t with_prompt = state->store.tasks_of_area(AreaKey::undated()).at(3).id;
        state->store.set_task_prompt(with_prompt, "Write kindly");
        state->data_path = narrow(data_path());
        state->files = &system_file_system();
        state->window_side = &panel_window_side();
        state->control_window = control_;
        state->today = today;
        // release() hands the resources over to the state, and the lambda is what deletes them
        // from then on.
        state->drawing = OwnedOpaque<DrawingResources>(drawing.resources.release(),
                                                       [](DrawingResources* resources) { delete resources; });
        // The state has to be in place before create_panel, which takes no arguments and leaves
        // its window in app.panel_window, where the next line reads it.
        ASSERT_EQ(install_app(std::move(state)), nullptr);
        create_panel();
        panel_ = static_cast<HWND>(read_app([](AppState& app) { return app.panel_window; }).value_or(nullptr));
        ASSERT_NE(panel_, nullptr);
    }

    void TearDown() override {
        if (control_) DestroyWindow(control_);
        // A WM_QUIT left in this thread's queue would end the message loop of whatever runs next
        // in the process, so it is drained here.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        take_out_app();
        // Released last, after the control window and the state that were made while the classes
        // were registered.
        classes_.reset();
    }

    std::wstring data_path() const { return folder_.file(L"Tavolin-data.txt"); }

    // The fallback of 1.0 cannot be taken for the new scale, as the only caller expects 1.5.
    float scale() const {
        return read_app([](AppState& app) { return app.panel_scale; }).value_or(1.0f);
    }

    // The middle of the first region of a kind (of a task, when given), client pixels.
    std::optional<LPARAM> at(HitKind kind, std::optional<std::int32_t> task = std::nullopt) const {
        // The lookup may find no region and read_app may give no result; the value_or at the end
        // folds both into one empty optional.
        return read_app([&](AppState& app) -> std::optional<LPARAM> {
                   for (const HitRegion& region : app.panel.hit_map.regions()) {
                       if (region.kind != kind || (task && region.a != static_cast<std::uint32_t>(*task))) continue;
                       const float s = app.panel_scale;
                       // Regions are in DIP and mouse messages in pixels: a region from 100 to 140
                       // has its middle at 120, which at scale 1.5 is pixel 180.
                       return MAKELPARAM(static_cast<int>((region.rect.left + region.rect.right) / 2 * s),
                                         static_cast<int>((region.rect.top + region.rect.bottom) / 2 * s));
                   }
                   return std::nullopt;
               })
            .value_or(std::nullopt);
    }

    std::int32_t list_task(std::size_t index) const {
        return read_app([&](AppState& app) { return app.store.tasks_of_area(AreaKey::undated()).at(index).id; })
            .value_or(0);
    }

    // After a step: the kept image is what a whole paint draws now. Counts the
    // steps that painted in part.
    void expect_whole_paint_drawn(const std::string& step) {
        // Adds the step's name to each failure below, since all steps share these checks.
        SCOPED_TRACE(step);
        struct Seen {
            bool kept = false;
            std::optional<std::vector<RectI>> repainted;
            std::vector<std::uint32_t> kept_pixels;
            std::optional<std::vector<std::uint32_t>> whole;
            std::optional<std::vector<std::uint32_t>> again;
            SizeI panel;
        };
        // The kept image and the whole paints are taken within one read_app call, so both show the
        // same state. The pixels are copied out, and the comparison needs no access to the state.
        const std::optional<Seen> seen = read_app([](AppState& app) {
            Seen out;
            const PanelImage* image = kept_panel_image(app);
            out.kept = image != nullptr;
            if (image != nullptr) {
                out.repainted = image->repainted;
                out.kept_pixels = kept_panel_pixels(*image);
                out.panel = image->key.pixels;
            }
            // Painted after the kept pixels were copied, so the copy is what the step left behind.
            out.whole = whole_panel_pixels(app);
            out.again = whole_panel_pixels(app);
            return out;
        });
        // A failed ASSERT leaves only this function; run_sequence still goes on to its next step.
        ASSERT_TRUE(seen);
        ASSERT_TRUE(seen->kept) << "no image is kept";
        ASSERT_TRUE(seen->whole) << "the whole paint failed";
        // The loop below indexes both images with one counter, so they must be equally long.
        ASSERT_EQ(seen->kept_pixels.size(), seen->whole->size());
        // The drawing itself gives the same pixels every time.
        ASSERT_TRUE(seen->again == seen->whole) << "two whole paints differ";
        // Where the pixels differ, and what the paint drew again, to tell a wrong
        // changed region from a wrong drawing.
        const auto width = static_cast<std::int32_t>(seen->panel.width);
        std::size_t differing = 0;
        // Starts inside out, so that the first differing pixel sets all four sides: a pixel at 5,2
        // gives 5,2,6,3, with right and bottom exclusive.
        RectI differ{width, seen->panel.height, 0, 0};
        for (std::size_t i = 0; i < seen->kept_pixels.size(); ++i) {
            if (seen->kept_pixels[i] == (*seen->whole)[i]) continue;
            ++differing;
            // Rows follow each other without gaps: at width 900, index 1805 is x 5, y 2.
            const auto x = static_cast<std::int32_t>(i % static_cast<std::size_t>(width));
            const auto y = static_cast<std::int32_t>(i / static_cast<std::size_t>(width));
            differ = {std::min(differ.left, x), std::min(differ.top, y), std::max(differ.right, x + 1),
                      std::max(differ.bottom, y + 1)};
        }
        std::ostringstream drawn;
        // An empty optional means the last paint drew the whole panel, which is different from a
        // list of rectangles.
        if (!seen->repainted) drawn << " whole";
        for (const RectI& rect : seen->repainted.value_or(std::vector<RectI>{})) {
            drawn << " " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
        }
        EXPECT_EQ(differing, 0u) << "within " << differ.left << "," << differ.top << "," << differ.right << ","
                                 << differ.bottom << "; drawn again:" << drawn.str();
        // A whole paint is allowed for a step, but it neither counts as partial nor has to keep to
        // the area limit.
        if (!seen->repainted) return;
        ++partial_steps_;
        std::int64_t area = 0;
        for (const RectI& rect : *seen->repainted) area += std::int64_t{rect.width()} * rect.height();
        // A partial paint must also be worth it: for 900 by 520 pixels the rectangles together
        // stay under 234000. Overlapping rectangles count twice.
        EXPECT_LT(area, std::int64_t{seen->panel.width} * seen->panel.height / 2);
    }

    // Runs the sequence, checking after each step.
    void run_sequence() {
        // Ids are taken before the first step, as ticks and the delete may change what stands at
        // an index.
        const std::int32_t first = list_task(0);
        const std::int32_t second = list_task(1);
        const std::int32_t third = list_task(2);
        const std::int32_t prompted = list_task(3);
        const std::int32_t day_task = read_app([](AppState& app) {
                                          return app.store.tasks_of_area(AreaKey::of_day(app.today)).at(0).id;
                                      }).value_or(0);
        struct Step {
            std::string name;
            std::function<bool()> act;  // false: the step could not be taken
        };
        const auto move_to = [&](HitKind kind, std::optional<std::int32_t> task) {
            // Kind and task are captured by value, because the step runs after move_to has
            // returned. The point is looked up only then, from the hit map the earlier steps left.
            return [this, kind, task] {
                const std::optional<LPARAM> point = at(kind, task);
                if (!point) return false;
                // SendMessageW returns once the window procedure has handled the message, so the
                // test needs no message loop between step and check.
                SendMessageW(panel_, WM_MOUSEMOVE, 0, *point);
                return true;
            };
        };
        const auto click = [&](HitKind kind, std::optional<std::int32_t> task) {
            return [this, kind, task] {
                const std::optional<LPARAM> point = at(kind, task);
                if (!point) return false;
                // The move comes first, as with a real mouse, so the press lands on a row already
                // hovered. All three messages use the point found before the move.
                SendMessageW(panel_, WM_MOUSEMOVE, 0, *point);
                SendMessageW(panel_, WM_LBUTTONDOWN, MK_LBUTTON, *point);
                SendMessageW(panel_, WM_LBUTTONUP, 0, *point);
                return true;
            };
        };
        const auto key = [&](WPARAM virtual_key) {
            return [this, virtual_key] {
                // Sent straight to the panel, so it does not matter which window has the system's
                // keyboard focus.
                SendMessageW(panel_, WM_KEYDOWN, virtual_key, 0);
                return true;
            };
        };
        // The order is part of the test, as each step starts from what the one before left. The
        // undo chip can be found only after the delete, and no step looks for the third row once
        // it is deleted.
        const Step steps[] = {
            {"hover onto the first row", move_to(HitKind::RowText, first)},
            {"hover onto the second row", move_to(HitKind::RowText, second)},
            {"hover onto the third row", move_to(HitKind::RowText, third)},
            {"hover back onto the first row", move_to(HitKind::RowText, first)},
            {"tick the second row", click(HitKind::RowDoneToggle, second)},
            {"tick the second row again", click(HitKind::RowDoneToggle, second)},
            {"tick a day's task", click(HitKind::RowDoneToggle, day_task)},
            {"a tooltip over the settings button", move_to(HitKind::SettingsButton, std::nullopt)},
            {"a tooltip over the pin button", move_to(HitKind::PinButton, std::nullopt)},
            {"hover onto the row with a prompt", move_to(HitKind::RowText, prompted)},
            {"the copy button's tooltip", move_to(HitKind::RowCopyPromptButton, prompted)},
            {"\"Copied\"", click(HitKind::RowCopyPromptButton, prompted)},
            {"the pointer leaves",
             [this] {
                 // Sent by hand, since the real pointer takes no part in the sequence.
                 SendMessageW(panel_, WM_MOUSELEAVE, 0, 0);
                 return true;
             }},
            {"the focus ring comes", key(VK_DOWN)},
            {"the focus ring moves", key(VK_DOWN)},
            {"a tick from the keyboard", key(VK_SPACE)},
            {"hover onto the third row again", move_to(HitKind::RowText, third)},
            {"a delete shows the undo chip", click(HitKind::RowDeleteButton, third)},
            {"hover onto the undo chip", move_to(HitKind::UndoChip, std::nullopt)},
        };
        for (const Step& step : steps) {
            // Whatever the steps, the image was kept from the start.
            ASSERT_TRUE(step.act()) << step.name << ": nothing to act on";
            expect_whole_paint_drawn(step.name);
        }
        // The hovers and the chips at least were painted in part.
        EXPECT_GE(partial_steps_, 10);
    }

    // Declared first and so destroyed last: the folder with the data file outlives the other
    // members.
    TempFolder folder_;
    std::unique_ptr<WindowClasses> classes_;
    HWND control_ = nullptr;
    HWND panel_ = nullptr;
    // Starts at 0 for each test, as gtest makes a new fixture object every time.
    int partial_steps_ = 0;
};

TEST_F(Repaint, EveryStepPaintedInPartIsTheWholePaintPixelForPixel) {
    // Checked before any step, so that a wrong starting image is not blamed on the first hover.
    expect_whole_paint_drawn("the first paint");
    run_sequence();
}

TEST_F(Repaint, AtOneAndAHalfTimesTheSame) {
    // At 144 DPI: the suggested rectangle keeps the DIP size.
    const RECT suggested{60, 45, 60 + 1350, 45 + 780};
    // Stands in for a move to another monitor. Both words of wParam carry the DPI, 144 / 96 = 1.5,
    // and the pointer to the local rectangle stays valid because the call is synchronous.
    SendMessageW(panel_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(scale(), 1.5f);
    expect_whole_paint_drawn("the paint at the new scale");
    run_sequence();
}

}  // namespace
