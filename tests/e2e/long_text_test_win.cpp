// A task text far longer than any row can show, as a hand edit, a sync or a
// hostile file can leave it: the program starts on it and shows its panel,
// and a save made by another change keeps the whole text in the data file.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"

using namespace e2e;

namespace {

const AreaKey list = AreaKey::undated();

// One unbroken word, the hardest text to lay out (the system's layout of
// such a word of this length brought the program down), of characters of
// each UTF-8 length, so that a cut could fall inside one; a few words end it.
std::string long_text(std::size_t characters) {
    const std::string piece = "x\u00e9\u65e5\U0001F642";  // 4 characters
    std::string text;
    for (std::size_t n = 0; n + 4 <= characters - 8; n += 4) text += piece;
    text += " the end";
    return text;
}

class LongText : public PanelTest {};

TEST_F(LongText, ATaskOf100000CharactersShowsItsPanelAndKeepsItsWholeTextThroughASave) {
    settings.position = PointI{60, 60};
    const std::string text = long_text(100000);
    // 900 x 520 side by side: list rows from y 54, the first one 26 DIP high,
    // its done mark at x 18-40.
    store.add_task(list, end_of_list, "Water the plants", false, 0);
    store.add_task(list, end_of_list, text, false, 0);
    ASSERT_EQ(store.tasks_of_area(list).back().text, text);
    start();
    const std::optional<std::string> before = read_file(copy->data_path());
    ASSERT_TRUE(before);

    const POINT mark = screen_point(29, 54 + 13);
    move_pointer(mark.x, mark.y);
    std::this_thread::sleep_for(100ms);
    left_down(mark.x, mark.y);
    left_up(mark.x, mark.y);

    std::optional<LoadedData> saved;
    ASSERT_TRUE(within(5s, [&] {
        saved = read_file(copy->data_path()) != before ? saved_data(copy->data_path()) : std::nullopt;
        return saved && !saved->store.tasks_of_area(list).empty() && saved->store.tasks_of_area(list).front().done;
    })) << "the tick was not saved";
    const TaskList& tasks = saved->store.tasks_of_area(list);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].text, "Water the plants");
    EXPECT_EQ(tasks[1].text.size(), text.size());
    EXPECT_TRUE(tasks[1].text == text) << "the long text changed in the data file";
    EXPECT_FALSE(tasks[1].done);
    EXPECT_TRUE(program.running());
    EXPECT_TRUE(IsWindowVisible(panel));
}

}  // namespace
