/*
 * Runs steps against an app state installed for each test and checks the order the runner keeps:
 * change, save and paint with the state taken, then present with it given back. The recording side
 * notes at each call whether the state is taken and whether the data file exists in memory, so one
 * list of entries shows the whole order. The installed state points at the test's own file system
 * and side, so it has to be taken out before they go away.
 */
#include "state/step_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "memory_file_system.h"
#include "model/data_file.h"
#include "state/task_changes.h"

namespace {

// A window side that writes down what it was asked to do and what it found:
// whether the state was taken, and whether the data file was already written.
class RecordingSide final : public StepWindowSide {
public:
    struct Seen {
        std::string what;
        bool state_taken = false;
        bool file_written = false;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    MemoryFileSystem* files = nullptr;
    std::string path;
    // Done once the state is given back, as a window action would be.
    std::function<void()> action;

    std::unique_ptr<PaintedStep> paint(AppState&, const PanelEffects& effects) noexcept override {
        seen.push_back({effects.repaint ? "paint" : "no paint", app_in_use(), written()});
        return std::make_unique<PaintedStep>();
    }
    void present_and_act(std::unique_ptr<PaintedStep> painted, const PanelEffects&) noexcept override {
        // A null step is recorded under a different name, so an expected "present" also proves
        // that the result of paint was handed over.
        seen.push_back({painted ? "present" : "nothing to present", app_in_use(), written()});
        // The member is emptied before the call. An action that runs another step comes back into
        // this method, and would otherwise run itself again.
        if (action) std::exchange(action, nullptr)();
    }

private:
    // Looks at the moment of the call, so true in a paint entry means the save came first. The
    // file stays once written, so after an earlier save the flag is true even for a step that
    // saves nothing.
    bool written() const { return files != nullptr && files->files.count(path) == 1; }
};

class StepRunner : public ::testing::Test {
protected:
    MemoryFileSystem files;
    RecordingSide side;
    int panel = 0;  // stands in for the panel window's handle

    void SetUp() override {
        auto state = std::make_unique<AppState>();
        state->data_path = "Tavolin-data.txt";
        state->files = &files;
        state->window_side = &side;
        state->panel_window = &panel;
        side.files = &files;
        // Read here because the state is moved away on the next line.
        side.path = state->data_path;
        ASSERT_EQ(install_app(std::move(state)), nullptr);
    }
    // Runs before the members are destroyed, while the pointers held by the state are still good.
    void TearDown() override { take_out_app(); }

    // Writes the current settings and store out afresh, so that a test can compare the file with
    // the state as it stands now.
    std::string saved_text() {
        return read_app([](AppState& app) { return write_data_text(app.settings, app.store); }).value_or("");
    }
};

using Seen = RecordingSide::Seen;

TEST_F(StepRunner, SavesAndPaintsWithTheStateTakenThenPresentsWithItGivenBack) {
    bool step_ran_with_state_taken = false;
    EXPECT_TRUE(run_step(StepScope::of_program(), [&](AppState& app) {
        step_ran_with_state_taken = app_in_use();
        app.store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
        return save_and_repaint();
    }));
    EXPECT_TRUE(step_ran_with_state_taken);
    EXPECT_EQ(side.seen, (std::vector<Seen>{{"paint", true, true}, {"present", false, true}}));
    EXPECT_EQ(files.files.at("Tavolin-data.txt"), saved_text());
}

TEST_F(StepRunner, AStepThatAsksForNoSaveWritesNothing) {
    run_step(StepScope::of_program(), [](AppState& app) {
        app.panel.week_offset = 3;
        return repaint_only();
    });
    EXPECT_TRUE(files.calls.empty());
    EXPECT_EQ(side.seen, (std::vector<Seen>{{"paint", true, false}, {"present", false, false}}));
}

TEST_F(StepRunner, AStepForAPanelThatIsNoLongerCurrentDoesNothing) {
    // Holds the same value as the fixture's panel but has another address, so the scope has to
    // tell the two apart by handle.
    int old_panel = 0;
    bool ran = false;
    const auto step = [&](AppState&) {
        ran = true;
        return save_and_repaint();
    };
    EXPECT_FALSE(run_step(StepScope::of_panel(&old_panel), step));
    EXPECT_FALSE(run_step(StepScope::of_panel(nullptr), step));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(side.seen.empty());
    EXPECT_TRUE(files.calls.empty());
    // The same step runs with the current handle, which shows that the scope caused the two
    // refusals and not the step.
    EXPECT_TRUE(run_step(StepScope::of_panel(&panel), step));
    EXPECT_TRUE(ran);
}

TEST_F(StepRunner, AStepWhileTheStateIsLentOutIsRefusedWhole) {
    bool inner_ran = false;
    with_app([&](AppState&) {
        EXPECT_FALSE(run_step(StepScope::of_program(), [&](AppState&) {
            inner_ran = true;
            return save_and_repaint();
        }));
    });
    // Checked after with_app has returned: the refused step was not kept back to run once the
    // state was free.
    EXPECT_FALSE(inner_ran);
    EXPECT_TRUE(side.seen.empty());
}

TEST_F(StepRunner, AWindowActionMayRunTheNextStepOnceTheStateIsBack) {
    side.action = [&] { EXPECT_TRUE(run_step(StepScope::of_program(), [](AppState&) { return repaint_only(); })); };
    run_step(StepScope::of_program(), [](AppState&) { return repaint_only(); });
    // The second pair comes from the step run inside the first one's action. It follows the first
    // "present" because that entry is recorded before the action starts.
    EXPECT_EQ(
        side.seen,
        (std::vector<Seen>{
            {"paint", true, false}, {"present", false, false}, {"paint", true, false}, {"present", false, false}}));
}

TEST_F(StepRunner, AnUndoIsSavedAsTheStoreStandsAfterIt) {
    run_step(StepScope::of_program(), [](AppState& app) {
        // Two recorded changes within one run step stay two steps of history, so the single undo
        // below takes away B and leaves A.
        record_change(app, [](TaskStore& store) { store.add_task(AreaKey::undated(), end_of_list, "A", false, 0); });
        record_change(app, [](TaskStore& store) { store.add_task(AreaKey::undated(), end_of_list, "B", false, 0); });
        return save_and_repaint();
    });
    run_step(StepScope::of_program(), [](AppState& app) { return undo_change(app); });
    EXPECT_EQ(files.files.at("Tavolin-data.txt"), saved_text());
    EXPECT_EQ(read_app([](AppState& app) { return app.store.tasks_of_area(AreaKey::undated()).size(); }), 1u);
    // Nothing left to redo past the end: no save, no paint.
    const std::size_t calls = files.calls.size();
    side.seen.clear();
    // The first redo brings B back, saves and paints; the second finds nothing to redo.
    run_step(StepScope::of_program(), [](AppState& app) { return redo_change(app); });
    run_step(StepScope::of_program(), [](AppState& app) { return redo_change(app); });
    EXPECT_EQ(read_app([](AppState& app) { return app.store.tasks_of_area(AreaKey::undated()).size(); }), 2u);
    EXPECT_GT(files.calls.size(), calls);
    // A step reaches the side twice even when it asks for nothing, so two redos give four entries
    // and the second redo starts at index 2. Its file flag is true because of the earlier saves.
    ASSERT_EQ(side.seen.size(), 4u);
    EXPECT_EQ(side.seen[2], (Seen{"no paint", true, true}));
}

// A plain test, since the fixture would install a state with a side. The state is taken out by
// hand while the local file system it points to still exists.
TEST(StepRunnerWithoutAWindowSide, StillRunsAndSaves) {
    MemoryFileSystem files;
    auto state = std::make_unique<AppState>();
    state->data_path = "Tavolin-data.txt";
    state->files = &files;
    ASSERT_EQ(install_app(std::move(state)), nullptr);
    EXPECT_TRUE(run_step(StepScope::of_program(), [](AppState&) { return save_and_repaint(); }));
    EXPECT_EQ(files.files.count("Tavolin-data.txt"), 1u);
    take_out_app();
}

}  // namespace

namespace {

// Every step passes by the tooltip's rules: one that opens a menu over a
// showing tooltip is painted without it before the menu opens, even when the
// step itself asked for no paint.
TEST_F(StepRunner, AStepThatOpensAMenuClosesTheTooltipAndPaintsWithoutIt) {
    const HitRegion button{{736, 11, 762, 37}, HitKind::SettingsButton, 0, 0};
    with_app([&](AppState& app) { app.panel.hover.button = button; });
    // Starts as the button, and a failed read gives the button too, so the final nullopt proves
    // that the action ran and found no tooltip.
    std::optional<HitRegion> painted_tooltip = button;
    side.action = [&] {
        painted_tooltip = read_app([](AppState& app) { return tooltip_button(app.panel); }).value_or(button);
    };
    EXPECT_TRUE(run_step(StepScope::of_program(), [](AppState&) {
        PanelEffects effects;
        effects.menu = MenuOpening{};
        return effects;
    }));
    EXPECT_EQ(side.seen, (std::vector<Seen>{{"paint", true, false}, {"present", false, false}}));
    EXPECT_EQ(painted_tooltip, std::nullopt);
}

}  // namespace
