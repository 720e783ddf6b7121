/*
 * Checks how text typed into an editor reaches the tasks. commit_editor_text normalises the text,
 * changes the store as the request says and returns whether anything changed; the earlier tests
 * call it on a bare store. The step functions work on the whole program state: their changes can
 * be undone, and they answer with effects, a save and a repaint, which the fixture below carries
 * out against files kept in memory.
 */
#include "services/editor_commit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_file_system.h"
#include "model/data_file.h"
#include "state/save_all.h"
#include "store_contents.h"

namespace {

// Repeats a whole piece, so a multi-byte character stays intact and times counts characters, not
// bytes.
std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// U+2026 in UTF-8: three bytes, one character. It is added to the 120 characters kept, so a cut
// title is 121 characters long.
const std::string ellipsis = "\xE2\x80\xA6";
constexpr DayNumber some_day = 20000;

EditorRequest new_task_in_list() { return NewTaskRequest{AreaKey::undated()}; }

// One line of up to 500 characters becomes the title alone, with an empty prompt. Several lines,
// or a longer single line, are kept whole as the prompt, and the title is then the first line that
// is not blank, trimmed and cut after 120 characters. That is why 500 characters stay an uncut
// title while 501 give a title of 120 and the ellipsis.
TEST(EditorCommit, NewTaskTextBecomesATitleAndKeepsLongOrMultiLineTextAsItsPrompt) {
    const struct {
        const char* name;
        std::string typed;
        std::vector<TaskContents> added;  // the list afterwards
    } cases[] = {
        {"one line", "Buy milk", {{"Buy milk", ""}}},
        {"white space and a trailing line break go", "  Buy milk \r\n", {{"Buy milk", ""}}},
        {"a tab becomes a space", "Call\tAnna", {{"Call Anna", ""}}},
        {"only white space adds nothing", " \t \r\n \n", {}},
        {"empty adds nothing", "", {}},
        {"two lines: the first is the title", "Line one\nLine two", {{"Line one", "Line one\nLine two"}}},
        {"CR LF, leading empty lines and trailing spaces",
         "\r\n\r\n  First\r\nSecond  \r\n",
         {{"First", "  First\nSecond"}}},
        {"a blank first line is skipped for the title", "   \nSecond", {{"Second", "   \nSecond"}}},
        {"a long first line is cut to 120 characters",
         repeated("b", 130) + "\nrest",
         {{repeated("b", 120) + ellipsis, repeated("b", 130) + "\nrest"}}},
        {"a first line of exactly 120 characters is not cut",
         repeated("c", 120) + "\nrest",
         {{repeated("c", 120), repeated("c", 120) + "\nrest"}}},
        {"a single line of 600 characters", repeated("a", 600), {{repeated("a", 120) + ellipsis, repeated("a", 600)}}},
        {"a single line of 501 characters", repeated("a", 501), {{repeated("a", 120) + ellipsis, repeated("a", 501)}}},
        {"a single line of 500 characters stays one task text", repeated("a", 500), {{repeated("a", 500), ""}}},
        // Characters, not bytes: 500 two-byte letters are 1000 bytes.
        {"500 two-byte characters stay one task text", repeated("\xC3\xA9", 500), {{repeated("\xC3\xA9", 500), ""}}},
        {"the cut counts characters",
         repeated("\xE6\x97\xA5", 121) + "\nx",
         {{repeated("\xE6\x97\xA5", 120) + ellipsis, repeated("\xE6\x97\xA5", 121) + "\nx"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskStore store;
        store.add_task(AreaKey::undated(), end_of_list, "Existing", false, 0);
        std::map<AreaKey, std::uint64_t> first_rows;
        const bool changed = commit_editor_text(store, first_rows, new_task_in_list(), c.typed);
        // The return value has to agree with the list: true just when the row expects a task to be
        // added.
        EXPECT_EQ(changed, !c.added.empty());
        // The task that was there before must stay in front, unchanged; the row's tasks are
        // expected behind it.
        std::vector<TaskContents> expected{{"Existing", ""}};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(contents_of(store).areas[AreaKey::undated()], expected);
    }
}

TEST(EditorCommit, NewTaskGoesToTheEndOfTheRequestedArea) {
    const struct {
        const char* name;
        EditorRequest request;
        AreaKey area;
    } cases[] = {
        {"the list", NewTaskRequest{AreaKey::undated()}, AreaKey::undated()},
        {"a day", NewTaskRequest{AreaKey::of_day(some_day)}, AreaKey::of_day(some_day)},
        {"quick add", QuickAddRequest{}, AreaKey::undated()},
        // Ctrl + Enter in quick add sends the task to today's day.
        {"quick add sent to today", sent_to_day(QuickAddRequest{}, some_day), AreaKey::of_day(some_day)},
        {"a day before 1970", NewTaskRequest{AreaKey::of_day(-3)}, AreaKey::of_day(-3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskStore store;
        // With a task already in the area, the order First, Second shows that the new one went to
        // the end.
        store.add_task(c.area, end_of_list, "First", false, 0);
        std::map<AreaKey, std::uint64_t> first_rows;
        EXPECT_TRUE(commit_editor_text(store, first_rows, c.request, "Second"));
        StoreContents expected;
        expected.areas[c.area] = {{"First", ""}, {"Second", ""}};
        // Comparing the whole store also catches a task that landed in some other area.
        EXPECT_EQ(contents_of(store), expected);
    }
}

TEST(EditorCommit, AScrolledAreaScrollsToTheNewTaskAndOthersStayAsTheyWere) {
    TaskStore store;
    const AreaKey day = AreaKey::of_day(some_day);
    for (const char* text : {"a", "b", "c", "d"}) store.add_task(day, end_of_list, text, false, 0);
    store.add_task(AreaKey::undated(), end_of_list, "listed", false, 0);

    // The values are the first shown rows, counted from 0: the day starts at its second task. The
    // following day has a stored row but no tasks, which must not matter to a commit elsewhere.
    std::map<AreaKey, std::uint64_t> first_rows{{day, 1}, {AreaKey::of_day(some_day + 1), 2}};
    EXPECT_TRUE(commit_editor_text(store, first_rows, NewTaskRequest{AreaKey::of_day(some_day)}, "e"));
    // Five tasks: the last one, the new one, is the first shown.
    EXPECT_EQ(first_rows[day], 4u);
    EXPECT_EQ(first_rows[AreaKey::of_day(some_day + 1)], 2u);

    // An area that was never scrolled gets no stored row.
    EXPECT_TRUE(commit_editor_text(store, first_rows, new_task_in_list(), "more"));
    // Looked up with count, because operator[] would itself insert the entry whose absence is
    // checked.
    EXPECT_EQ(first_rows.count(AreaKey::undated()), 0u);

    // Nothing added, nothing scrolled.
    first_rows[day] = 0;
    // Row 0 makes an unwanted scroll visible: the day has five tasks, so scrolling to the end
    // would put 4 here.
    EXPECT_FALSE(commit_editor_text(store, first_rows, NewTaskRequest{AreaKey::of_day(some_day)}, "  "));
    EXPECT_EQ(first_rows[day], 0u);
}

// A task's text can't be emptied through the editor: a text that is blank after normalising is
// dropped and the old one stays. The comparison with the old text also comes after normalising, so
// " Buy milk " counts as no change and asks for no save.
TEST(EditorCommit, EditedTextChangesEveryCopyUnlessItIsEmptyOrTheSame) {
    const struct {
        const char* name;
        std::string typed;
        bool changed;
        const char* text_after;
    } cases[] = {
        {"a new text", "Buy oat milk", true, "Buy oat milk"},
        {"normalised first", "  Buy\toat milk \r\n", true, "Buy oat milk"},
        {"only spaces leave the task as it was", "    ", false, "Buy milk"},
        {"emptying never deletes", "", false, "Buy milk"},
        {"the same text after normalising saves nothing", " Buy milk ", false, "Buy milk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskStore store;
        const std::int32_t id = *store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 3);
        // The second copy has the same text and the same last argument, 3, but lies in another
        // area. The request names only the first one's id, and the loop below expects the same
        // text in both.
        store.add_task(AreaKey::of_day(some_day), end_of_list, "Buy milk", false, 3);
        std::map<AreaKey, std::uint64_t> first_rows;
        EXPECT_EQ(commit_editor_text(store, first_rows, TextEditRequest{id}, c.typed), c.changed);
        for (const auto& [area, list] : store.areas()) {
            // Asserted so that list[0] is not read from an empty list. It also shows that emptying
            // the text removed no task.
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].text, c.text_after);
        }
    }
}

// An editor can outlive its task. The store holds one task and 7 is not its id, so both kinds of
// edit must return false, and the contents taken beforehand show that neither of them created a
// task instead.
TEST(EditorCommit, EditsOfATaskThatIsGoneChangeNothing) {
    TaskStore store;
    store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
    const StoreContents before = contents_of(store);
    std::map<AreaKey, std::uint64_t> first_rows;
    EXPECT_FALSE(commit_editor_text(store, first_rows, TextEditRequest{7}, "Other"));
    EXPECT_FALSE(commit_editor_text(store, first_rows, PromptEditRequest{7}, "Other"));
    EXPECT_EQ(contents_of(store), before);
}

// Unlike a task's text, a prompt may be emptied: the last row returns true and leaves nothing.
// Line breaks are stored as a bare LF, and empty lines around the text and spaces at its end go
// before the comparison, so "\r\nOld  \r\n" equals the stored "Old".
TEST(EditorCommit, APromptIsSetOnTheGroupWhenItChanged) {
    const struct {
        const char* name;
        std::string typed;
        bool changed;
        const char* prompt_after;
    } cases[] = {
        {"new lines with CR LF", "Step one\r\nStep two\r\n", true, "Step one\nStep two"},
        {"the same prompt", "Old", false, "Old"},
        {"the same after normalising", "\r\nOld  \r\n", false, "Old"},
        {"emptied", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskStore store;
        const std::int32_t id = *store.add_task(AreaKey::undated(), end_of_list, "Report", false, 2);
        store.add_task(AreaKey::of_day(some_day), end_of_list, "Report", false, 2);
        store.set_task_prompt(id, "Old");
        // Relies on ids being handed out in sequence: id + 1 is the copy on the day. Both copies
        // start from the same prompt, so one that the commit missed would still read "Old".
        store.set_task_prompt(id + 1, "Old");
        std::map<AreaKey, std::uint64_t> first_rows;
        EXPECT_EQ(commit_editor_text(store, first_rows, PromptEditRequest{id}, c.typed), c.changed);
        for (const auto& [area, list] : store.areas()) EXPECT_EQ(list[0].prompt, c.prompt_after);
    }
}

// The program's state with a data path; the commits' effects carried out as
// the step runner does: the save through the state's file system, and the
// repaints counted.
struct CommitFixture {
    AppState app;
    MemoryFileSystem files;
    int repainted = 0;
    CommitFixture() {
        app.data_path = "Tavolin-data.txt";
        // The state points at this object's own member, so a fixture must not be copied or moved:
        // the pointer would stay with the old one.
        app.files = &files;
    }
    // Closes an editor: the step changes the state and says what is due, and carry_out then does
    // it.
    bool commit(const EditorRequest& request, std::string_view text) {
        return carry_out(commit_editor_step(app, request, text));
    }
    // Takes the other way in, the saves made while the prompt is still open; it needs the task's
    // id instead of a request.
    bool save_prompt(std::int32_t task_id, std::string_view text) {
        return carry_out(save_prompt_step(app, task_id, text));
    }
    // Looks for the data path itself, so a temporary file left under a longer name does not count
    // as saved.
    bool saved() const { return files.files.count(app.data_path) == 1; }
    int repaints() const { return repainted; }

private:
    // Returns whether a save was asked for, not whether it worked: with a failing file system the
    // result is still true, and app.save_failed tells the difference.
    bool carry_out(const PanelEffects& effects) {
        // The save comes first because it settles save_failed, which the repaint is to show.
        if (effects.save) save_all(app);
        if (effects.repaint) ++repainted;
        return effects.save;
    }
};

TEST(EditorCommit, SavesAndRepaintsOnlyWhenSomethingChanged) {
    {
        CommitFixture f;
        EXPECT_TRUE(f.commit(new_task_in_list(), "Buy milk"));
        ASSERT_TRUE(f.saved());
        // The file must equal the text of the store as it is now, which proves that the task was
        // added before the save ran.
        EXPECT_EQ(f.files.files[f.app.data_path], write_data_text(f.app.settings, f.app.store));
        EXPECT_EQ(f.repaints(), 1);
    }
    {
        CommitFixture f;
        EXPECT_FALSE(f.commit(new_task_in_list(), " \r\n "));
        // The file system records its calls, so an empty record means that no save was even
        // attempted.
        EXPECT_TRUE(f.files.calls.empty());
        EXPECT_EQ(f.repaints(), 0);
    }
    {
        // A failed save shows as the flag, and the panel still repaints to show it.
        CommitFixture f;
        // An entry names the operation and the path; here the creation of the save's temporary
        // file fails.
        f.files.failing.insert("create Tavolin-data.txt.0.tmp");
        EXPECT_TRUE(f.commit(new_task_in_list(), "Buy milk"));
        EXPECT_TRUE(f.app.save_failed);
        EXPECT_EQ(f.repaints(), 1);
        // The failed save does not take the task back: it stays in memory for a later save to
        // write.
        EXPECT_EQ(f.app.store.tasks_of_area(AreaKey::undated()).size(), 1u);
    }
}

TEST(EditorCommit, ThePromptSaveWritesOnlyAChangedPrompt) {
    CommitFixture f;
    const std::int32_t id = *f.app.store.add_task(AreaKey::undated(), end_of_list, "Report", false, 0);
    EXPECT_TRUE(f.save_prompt(id, "Draft\r\nSend"));
    EXPECT_TRUE(f.saved());
    EXPECT_EQ(f.app.store.find_task(id)->prompt, "Draft\nSend");
    // If this count stays the same, the calls below did not touch the file system at all.
    const std::size_t calls = f.files.calls.size();
    // The next pause with nothing typed meanwhile saves nothing.
    EXPECT_FALSE(f.save_prompt(id, "Draft\r\nSend"));
    EXPECT_EQ(f.files.calls.size(), calls);
    // The store holds a single task, so id + 1 names none: the save is refused as for an unchanged
    // prompt.
    EXPECT_FALSE(f.save_prompt(id + 1, "Other"));
    EXPECT_EQ(f.files.calls.size(), calls);
    // The one repaint belongs to the first save; the two refused ones ask for none.
    EXPECT_EQ(f.repaints(), 1);
}

// Blankness is judged by character, not by byte: E3 80 80 is a space and E6 97 A5 is text, though
// both take three bytes.
TEST(EditorCommit, HadTextMeansMoreThanWhiteSpace) {
    const struct {
        std::string text;
        bool has;
    } cases[] = {
        {"", false},   {" \t\r\n", false},     {"\xE3\x80\x80\xC2\xA0", false},  // ideographic and no-break spaces
        {" x ", true}, {"\xE6\x97\xA5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(has_text(c.text), c.has);
    }
}

// The store keeps a bare LF, while a Windows edit control breaks lines at CR LF. Each LF gets its
// CR, also at the start and the end of the text, and a commit turns the pairs back into LF.
TEST(EditorCommit, APromptIsShownWithCrLfLineBreaks) {
    const struct {
        std::string stored, shown;
    } cases[] = {
        {"", ""},
        {"one", "one"},
        {"one\ntwo", "one\r\ntwo"},
        {"\n\nthree\n", "\r\n\r\nthree\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(prompt_as_edit_text(c.stored), c.shown);
}

TEST(EditorCommit, EachCommitIsOneStepAndOneOpeningsPromptSavesAreOne) {
    CommitFixture f;
    // A chain of new-task editors: one step per task.
    for (const char* text : {"One", "Two", "Three"}) {
        // The opening number tells the history what belongs together: prompt saves under one
        // number join into one step, and a new number starts another.
        ++f.app.editor_openings;
        EXPECT_TRUE(f.commit(new_task_in_list(), text));
    }
    EXPECT_EQ(f.app.history.undo_count(), 3u);
    const std::int32_t id = f.app.store.tasks_of_area(AreaKey::undated()).front().id;
    ++f.app.editor_openings;
    // The pauses while the prompt is typed, then its close.
    EXPECT_TRUE(f.save_prompt(id, "Dr"));
    EXPECT_TRUE(f.save_prompt(id, "Draft"));
    // The closing commit has the same opening number as the two pauses before it, so the three add
    // a single step and the count goes from 3 to 4.
    EXPECT_TRUE(f.commit(PromptEditRequest{id}, "Draft sent"));
    EXPECT_EQ(f.app.history.undo_count(), 4u);
    // The next opening of the same prompt is a step of its own.
    ++f.app.editor_openings;
    EXPECT_TRUE(f.save_prompt(id, "Other"));
    EXPECT_EQ(f.app.history.undo_count(), 5u);

    // Each undo takes back a whole opening: first "Other", then "Dr", "Draft" and "Draft sent" in
    // one go, down to the empty prompt, and last the task "Three", which leaves two tasks.
    ASSERT_TRUE(f.app.history.undo(f.app.store));
    EXPECT_EQ(f.app.store.find_task(id)->prompt, "Draft sent");
    ASSERT_TRUE(f.app.history.undo(f.app.store));
    EXPECT_EQ(f.app.store.find_task(id)->prompt, "");
    ASSERT_TRUE(f.app.history.undo(f.app.store));
    EXPECT_EQ(f.app.store.tasks_of_area(AreaKey::undated()).size(), 2u);
}

TEST(EditorCommit, ACommitThatChangesNothingIsNoStep) {
    CommitFixture f;
    EXPECT_FALSE(f.commit(new_task_in_list(), " "));
    // Added to the store directly, past the history, so the task itself is no step and can_undo
    // must stay false to the end.
    const std::int32_t id = *f.app.store.add_task(AreaKey::undated(), end_of_list, "Same", false, 0);
    EXPECT_FALSE(f.commit(TextEditRequest{id}, "Same"));
    // The task was added without a prompt, so an empty one changes nothing.
    EXPECT_FALSE(f.save_prompt(id, ""));
    EXPECT_FALSE(f.app.history.can_undo());
}

}  // namespace
