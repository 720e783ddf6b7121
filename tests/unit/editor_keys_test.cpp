/*
 * Checks the rule that turns one key press or typed character into an outcome: whether the editor
 * takes it, which action follows, and whether the guard against held keys stays up. The rule is a
 * plain function that gets the key's state, the mode and the guard as arguments, so the tests need
 * no window. It hands the guard back in the outcome, and the caller has to carry it into the next
 * call, as the quick add test does. The last test covers a separate question, which mode goes on
 * to another editor.
 */
#include "services/editor_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// GoogleTest finds this function through the namespace of its argument's type, so it has to stay
// outside the unnamed namespace below. In there it would not be found, and a failed comparison
// would fall back to GoogleTest's generic printing.
void PrintTo(const EditorKeyOutcome& outcome, std::ostream* out) {
    *out << (outcome.consumed ? "consumed" : "passed on") << ", action " << static_cast<int>(outcome.action)
         << ", guard " << outcome.guard;
}

namespace {

// A key for which the rule has no action; it shows what happens to ordinary typing.
constexpr std::uint32_t key_a = 0x41;
using Action = EditorKeyAction;
constexpr EditorInput down = EditorInput::KeyDown;
constexpr EditorInput character = EditorInput::Char;

TEST(EditorKeys, EnterEscapeAndCharactersByMode) {
    // The outcome's braces hold consumed, action and guard, in that order. Consumed with
    // Action::None means that the input is swallowed: it neither acts nor reaches the edit
    // control, as with CR in a one-line editor.
    const struct {
        EditorInput input;
        std::uint32_t code;
        bool ctrl;
        EditorMode mode;
        EditorKeyOutcome outcome;
    } cases[] = {
        // Enter ends a one-line editor; in a prompt only Ctrl + Enter does.
        {down, editor_key_return, false, EditorMode::NewTask, {true, Action::Close, false}},
        {down, editor_key_return, true, EditorMode::NewTask, {true, Action::Close, false}},
        {down, editor_key_return, false, EditorMode::EditText, {true, Action::Close, false}},
        {down, editor_key_return, false, EditorMode::QuickAdd, {true, Action::Close, false}},
        {down, editor_key_return, true, EditorMode::QuickAdd, {true, Action::CloseToToday, false}},
        {down, editor_key_return, false, EditorMode::EditPrompt, {false, Action::None, false}},
        {down, editor_key_return, true, EditorMode::EditPrompt, {true, Action::Close, false}},
        // Escape keeps only a prompt.
        {down, editor_key_escape, false, EditorMode::NewTask, {true, Action::CloseDiscarding, false}},
        {down, editor_key_escape, false, EditorMode::EditText, {true, Action::CloseDiscarding, false}},
        {down, editor_key_escape, false, EditorMode::QuickAdd, {true, Action::CloseDiscarding, false}},
        {down, editor_key_escape, false, EditorMode::EditPrompt, {true, Action::Close, false}},
        {down, editor_key_escape, true, EditorMode::EditPrompt, {true, Action::Close, false}},
        // Other keys reach the EDIT.
        {down, key_a, false, EditorMode::NewTask, {false, Action::None, false}},
        {down, key_a, true, EditorMode::EditPrompt, {false, Action::None, false}},
        // Characters: Ctrl + A selects everything, CR types nothing outside a prompt, ESC never.
        {character, editor_char_select_all, true, EditorMode::NewTask, {true, Action::SelectAll, false}},
        {character, editor_char_select_all, true, EditorMode::EditPrompt, {true, Action::SelectAll, false}},
        {character, editor_char_return, false, EditorMode::NewTask, {true, Action::None, false}},
        {character, editor_char_return, false, EditorMode::QuickAdd, {true, Action::None, false}},
        {character, editor_char_return, false, EditorMode::EditPrompt, {false, Action::None, false}},
        {character, editor_char_escape, false, EditorMode::EditPrompt, {true, Action::None, false}},
        {character, editor_char_escape, false, EditorMode::EditText, {true, Action::None, false}},
        {character, 'a', false, EditorMode::NewTask, {false, Action::None, false}},
        {character, 0x3042, false, EditorMode::QuickAdd, {false, Action::None, false}},  // a Japanese kana
    };
    for (const auto& c : cases) {
        // The rows have no names, so the trace gives the inputs that identify a failing one.
        SCOPED_TRACE(testing::Message() << (c.input == down ? "key " : "char ") << c.code << " ctrl " << c.ctrl
                                        << " mode " << static_cast<int>(c.mode));
        // Neither was_down nor the guard is set here, so the outcome rests on input, code, Ctrl
        // and mode alone, and the guard comes back false in each row.
        EXPECT_EQ(editor_key_rule(c.input, c.code, false, c.ctrl, c.mode, false), c.outcome);
    }
}

// A key press is swallowed only when the guard is up and the key was already down. The third row,
// a fresh Enter, acts at once and lowers the guard; the last row shows that was_down alone holds
// nothing back.
TEST(EditorKeys, TheGuardIgnoresKeysHeldSinceTheOpeningUntilTheFirstFreshPress) {
    const struct {
        const char* name;
        std::uint32_t key;
        bool was_down;
        bool guard;
        EditorKeyOutcome outcome;
    } cases[] = {
        {"a held Enter repeats without effect", editor_key_return, true, true, {true, Action::None, true}},
        {"a held letter too", key_a, true, true, {true, Action::None, true}},
        {"a fresh Enter closes and ends the guard", editor_key_return, false, true, {true, Action::Close, false}},
        {"a fresh letter is typed and ends the guard", key_a, false, true, {false, Action::None, false}},
        {"without the guard a repeated Enter closes", editor_key_return, true, false, {true, Action::Close, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ctrl is not pressed, and in QuickAdd a plain Enter gives Close, so a repeat that slips
        // through shows up as Close in place of None.
        EXPECT_EQ(editor_key_rule(down, c.key, c.was_down, false, EditorMode::QuickAdd, c.guard), c.outcome);
    }
    // Characters leave the guard as it is.
    EXPECT_EQ(editor_key_rule(character, 'x', false, false, EditorMode::QuickAdd, true),
              (EditorKeyOutcome{false, Action::None, true}));
}

TEST(EditorKeys, QuickAddOpenedWithEnterStillHeldCommitsOnlyOnTheNextPress) {
    // Ctrl + Alt + Enter opened the editor; Enter auto-repeats, is released,
    // and is pressed again.
    struct Press {
        std::uint32_t key;
        bool was_down;
    };
    const std::vector<Press> presses{
        {editor_key_return, true}, {editor_key_return, true}, {editor_key_return, true}, {editor_key_return, false}};
    // The guard starts raised, as for an editor opened by a key that is still down.
    bool guard = true;
    std::vector<Action> actions;
    for (const Press& press : presses) {
        const EditorKeyOutcome outcome =
            editor_key_rule(down, press.key, press.was_down, false, EditorMode::QuickAdd, guard);
        EXPECT_TRUE(outcome.consumed);
        // The returned guard is the input of the next call. It stays true through the three
        // repeats and turns false on the fourth press; from then on a repeated Enter would close,
        // as the table above shows for a lowered guard.
        guard = outcome.guard;
        actions.push_back(outcome.action);
    }
    // The whole sequence is compared, so a Close that came too early fails just as one that never
    // came.
    EXPECT_EQ(actions, (std::vector<Action>{Action::None, Action::None, Action::None, Action::Close}));
    EXPECT_FALSE(guard);
}

TEST(EditorKeys, OnlyANewTaskWithTextOpensTheNextEditor) {
    // The modes other than NewTask are tried with text, so that a false can only come from the
    // mode and not from an empty editor.
    const struct {
        EditorMode mode;
        bool had_text;
        bool opens;
    } cases[] = {
        {EditorMode::NewTask, true, true},   {EditorMode::NewTask, false, false},   {EditorMode::EditText, true, false},
        {EditorMode::QuickAdd, true, false}, {EditorMode::EditPrompt, true, false}, {EditorMode::Closed, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.had_text);
        EXPECT_EQ(opens_next_editor(c.mode, c.had_text), c.opens);
    }
}

}  // namespace
