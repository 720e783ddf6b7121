// The editor's typed request: its look, the task it edits, where Ctrl + Enter
// sends quick add, and its way through the end-to-end tests' open message.
#include "state/editor_request.h"

#include <gtest/gtest.h>

#include "app/test_messages.h"
#include "services/editor_commit.h"

namespace {

constexpr DayNumber some_day = 20000;

struct Case {
    const char* name;
    EditorRequest request;
    EditorMode mode;
    std::optional<std::int32_t> task;
    EditorRequest sent_to_today;  // after Ctrl + Enter on some_day
};

const Case cases[] = {
    {"a new task in the list", NewTaskRequest{AreaKey::undated()}, EditorMode::NewTask, std::nullopt,
     NewTaskRequest{AreaKey::undated()}},
    {"a new task on a day", NewTaskRequest{AreaKey::of_day(some_day + 3)}, EditorMode::NewTask, std::nullopt,
     NewTaskRequest{AreaKey::of_day(some_day + 3)}},
    {"a new task before 1970", NewTaskRequest{AreaKey::of_day(-40)}, EditorMode::NewTask, std::nullopt,
     NewTaskRequest{AreaKey::of_day(-40)}},
    {"a task's text", TextEditRequest{7}, EditorMode::EditText, 7, TextEditRequest{7}},
    {"a task's prompt", PromptEditRequest{2147483647}, EditorMode::EditPrompt, 2147483647,
     PromptEditRequest{2147483647}},
    {"quick add", QuickAddRequest{}, EditorMode::QuickAdd, std::nullopt, NewTaskRequest{AreaKey::of_day(some_day)}},
};

TEST(EditorRequest, ModeTaskAndCtrlEnter) {
    EXPECT_EQ(editor_mode(std::optional<EditorRequest>{}), EditorMode::Closed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editor_mode(c.request), c.mode);
        EXPECT_EQ(editor_mode(std::optional<EditorRequest>{c.request}), c.mode);
        EXPECT_EQ(edited_task(c.request), c.task);
        EXPECT_EQ(sent_to_day(c.request, some_day), c.sent_to_today);
    }
}

TEST(EditorRequest, CrossesTheTestHooksOpenMessageUnchanged) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<EditorRequest> received =
            test_open_editor_request(test_open_editor_wparam(c.request), test_open_editor_lparam(c.request));
        EXPECT_EQ(received, std::optional<EditorRequest>{c.request});
    }
    // A mode that opens no editor, and one the program does not know.
    EXPECT_EQ(test_open_editor_request(static_cast<std::uint32_t>(EditorMode::Closed), 0), std::nullopt);
    EXPECT_EQ(test_open_editor_request(9, 0), std::nullopt);
}

}  // namespace
