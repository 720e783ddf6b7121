/*
 * Checks the task store by calling it and comparing what it then reports. Text and prompt
 * normalising run from tables of input and expected output; hand-made cases cover order, groups,
 * colours, copies and limits. GroupFixture gives its tests a store with one group spread over
 * three areas, built afresh for each test. The last test sends the same random operations to the
 * store and to PlainStore, a model without an index, and compares both after each step, so a
 * lookup that disagrees with the lists shows up at the step that caused it.
 */
#include "model/task_store.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

// Writes the id counter directly, so that a test reaches the end of the id range without adding
// billions of tasks. It stays outside the unnamed namespace below, where it would be a different
// type from the global one.
struct TaskStoreTestAccess {
    static void set_last_id(TaskStore& store, std::int32_t id) { store.last_id_ = id; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Task
// and not in the unnamed one. Two fields of Task are not printed: tasks that differ only there
// look alike in a failure message.
void PrintTo(const Task& task, std::ostream* out) {
    *out << "{" << task.text << "|" << task.prompt << "|id " << task.id << "|g " << task.group << "|d "
         << int{task.done} << "|c " << static_cast<int>(task.colour) << "}";
}

namespace {

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
const AreaKey undated = AreaKey::undated();
const AreaKey day5 = AreaKey::of_day(5);
const AreaKey day9 = AreaKey::of_day(9);

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique within its table. The strings are std::string so that a case can carry a NUL
// byte.
struct NormaliseCase {
    const char* name;
    std::string input;
    std::string expected;
};

std::string case_name(const testing::TestParamInfo<NormaliseCase>& param_info) { return param_info.param.name; }

class TaskTextNormalising : public testing::TestWithParam<NormaliseCase> {};

TEST_P(TaskTextNormalising, GivesExpectedText) {
    EXPECT_EQ(normalise_task_text(GetParam().input), GetParam().expected);
}

// Tab, LF, a lone CR and a CrLf pair inside a text become one space apiece and runs are not
// merged, so "a\r\rb" gives two spaces. Unicode spaces go at the ends but stay inside. Ill-formed
// UTF-8 gives one U+FFFD per byte in these cases: two for C0 AF, three for the surrogate. Some
// literals are split because a following "a" or "b" would be read as another hex digit of the
// escape. The NUL case passes its length, 5, since a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskTextNormalising,
    testing::Values(NormaliseCase{"LeadingSpacesTrailingCrLf", "  buy milk\r\n", "buy milk"},
                    NormaliseCase{"OnlyBlanks", " \t\r\n \n", ""},
                    NormaliseCase{"TabAndLfInside", "one\ttwo three\nfour", "one two three four"},
                    NormaliseCase{"CrLfInsideIsOneSpace", "a\r\nb", "a b"},
                    NormaliseCase{"LoneCrsInside", "a\r\rb", "a  b"},
                    NormaliseCase{"InnerSpacesKept", "a   b", "a   b"},
                    NormaliseCase{
                        "UnicodeSpacesAtEnds",
                        "\xC2\xA0\xC2\x85\xE1\x9A\x80\xE2\x80\x80x y\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF"
                        "\xE2\x81\x9F\xE3\x80\x80\x0B\x0C",
                        "x y"},
                    NormaliseCase{"UnicodeSpaceInsideKept",
                                  "a\xE3\x80\x80"
                                  "b",
                                  "a\xE3\x80\x80"
                                  "b"},
                    NormaliseCase{"NearMissesAreNotSpace",
                                  "\xE2\x80\x8B"
                                  "a\xC2\xA1\xE2\x81\xA0",
                                  "\xE2\x80\x8B"
                                  "a\xC2\xA1\xE2\x81\xA0"},
                    NormaliseCase{"NulIsText", std::string(" a\0b ", 5), std::string("a\0b", 3)},
                    NormaliseCase{"InvalidUtf8Replaced",
                                  "a\xFF"
                                  "b\xC0\xAF",
                                  "a\xEF\xBF\xBD"
                                  "b\xEF\xBF\xBD\xEF\xBF\xBD"},
                    NormaliseCase{"SurrogateReplaced", "x\xED\xA0\x80", "x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                    NormaliseCase{"CutSequenceAtEnd", "x\xE3\x80", "x\xEF\xBF\xBD\xEF\xBF\xBD"}),
    case_name);

class PromptNormalising : public testing::TestWithParam<NormaliseCase> {};

TEST_P(PromptNormalising, GivesExpectedPrompt) { EXPECT_EQ(normalise_prompt(GetParam().input), GetParam().expected); }

// Unlike a task's text, a prompt keeps its inner line breaks and tabs, and the indentation of its
// first line with text. Empty lines before that line and white space at the end go. CrLf and a
// lone CR both become LF, so equal prompts compare equal whatever their line ends were.
INSTANTIATE_TEST_SUITE_P(
    Cases, PromptNormalising,
    testing::Values(NormaliseCase{"EmptyLinesCrLfTrailingSpace", "\r\n\r\nfirst\r\nsecond  \n", "first\nsecond"},
                    NormaliseCase{"LeadingSpacesOfFirstLineStay", "\n  indented\n", "  indented"},
                    NormaliseCase{"LoneCrBecomesLf", "a\rb", "a\nb"}, NormaliseCase{"TabsInsideStay", "a\tb", "a\tb"},
                    NormaliseCase{"OnlyBlank", "\n \t\n\xE3\x80\x80", ""},
                    NormaliseCase{"LeadingTabIsNotDropped", "\tx", "\tx"},
                    NormaliseCase{"InnerEmptyLinesStay", "a\n\n\nb", "a\n\n\nb"}),
    case_name);

// Gives the ids in list order, so that one comparison checks both membership and order.
std::vector<std::int32_t> ids_of(const TaskList& list) {
    std::vector<std::int32_t> ids;
    for (const Task& task : list) ids.push_back(task.id);
    return ids;
}

// The text is blank once normalised, so the refusal must come before the counter moves and before
// a list is made for the area. The next good task therefore still gets id 1.
TEST(TaskStore, AddingAnEmptyTextFailsWithoutUsingAnId) {
    TaskStore store;
    EXPECT_FALSE(store.add_task(undated, end_of_list, " \t\r\n", false, 0));
    EXPECT_EQ(store.last_id(), 0);
    EXPECT_TRUE(store.areas().empty());
    EXPECT_EQ(store.add_task(undated, end_of_list, "x", false, 0), 1);
}

TEST(TaskStore, InsertsAtIndexOrAppendsBeyondTheEnd) {
    TaskStore store;
    const auto a = *store.add_task(day5, end_of_list, "a", false, 0);
    const auto b = *store.add_task(day5, 99, "b", true, 0);
    const auto c = *store.add_task(day5, 0, "c", false, 0);
    const auto d = *store.add_task(day5, 2, "d", false, 0);
    // Step by step: a; then a b, as 99 is past the end; then c a b; then c a d b, as index 2
    // counts in the list as it stood before the insert.
    EXPECT_EQ(ids_of(store.tasks_of_area(day5)), (std::vector<std::int32_t>{c, a, d, b}));
    EXPECT_TRUE(store.find_task(b)->done);
    EXPECT_EQ(store.find_task(d)->text, "d");
    EXPECT_EQ(store.area_of_task(d), day5);
    // Asking for an area without tasks gives an empty list and is not an error.
    EXPECT_TRUE(store.tasks_of_area(day9).empty());
}

TEST(TaskStore, NewTaskHasEmptyPromptAndNoColourAndRaisesHighestGroup) {
    TaskStore store;
    const auto id = *store.add_task(undated, end_of_list, "a", true, 7);
    store.add_task(undated, end_of_list, "b", false, 3);
    // Looked up after the second add, because inserting into the same list can move the tasks
    // already in it.
    const Task& task = *store.find_task(id);
    EXPECT_EQ(task, (Task{"a", "", id, 7, true, TaskColour::None, {}, {}}));
    // The later task with the lower group 3 does not pull the maximum down from 7.
    EXPECT_EQ(store.highest_group(), 7);
    EXPECT_EQ(store.next_group(), 8);
}

TEST(TaskStore, RemovingTheLastTaskOfADayRemovesItsList) {
    TaskStore store;
    const auto a = *store.add_task(day5, end_of_list, "a", false, 0);
    const auto b = *store.add_task(undated, end_of_list, "b", false, 0);
    store.remove_task(a);
    // The entry itself must go, not just its task: areas() lists only areas that hold tasks, and
    // the random test below compares it entry by entry.
    EXPECT_FALSE(store.areas().contains(day5));
    EXPECT_EQ(store.find_task(a), nullptr);
    EXPECT_EQ(store.area_of_task(a), std::nullopt);
    // Removing an unknown id is a no-op.
    store.remove_task(12345);
    EXPECT_EQ(store.find_task(b)->text, "b");
}

// Group 5 has one task in each of three areas. Day 5 also holds a task without a group and day 9
// one of group 6, so a change that spread by area instead of by group would be seen. Members are
// initialised in the order they are declared, so the store must stay first.
struct GroupFixture : testing::Test {
    TaskStore store;
    std::int32_t in_list = *store.add_task(undated, end_of_list, "shared", false, 5);
    std::int32_t on_day5 = *store.add_task(day5, end_of_list, "shared", false, 5);
    std::int32_t on_day9 = *store.add_task(day9, end_of_list, "shared", false, 5);
    std::int32_t alone = *store.add_task(day5, end_of_list, "alone", false, 0);
    std::int32_t other_group = *store.add_task(day9, end_of_list, "other", false, 6);

    // Looks the tasks up again at each call, because adding or removing tasks may leave older
    // pointers dangling.
    std::vector<const Task*> group5() const {
        return {store.find_task(in_list), store.find_task(on_day5), store.find_task(on_day9)};
    }
};

TEST_F(GroupFixture, ToggleDoneReachesEveryMemberInEveryArea) {
    store.toggle_done(on_day9);
    for (const Task* task : group5()) EXPECT_TRUE(task->done);
    EXPECT_FALSE(store.find_task(alone)->done);
    EXPECT_FALSE(store.find_task(other_group)->done);
    // Group 0 means no group, so this toggle reaches only the task itself and group 5 keeps its
    // mark.
    store.toggle_done(alone);
    EXPECT_TRUE(store.find_task(alone)->done);
    EXPECT_TRUE(store.find_task(in_list)->done);
}

TEST_F(GroupFixture, ToggleTakesTheOppositeOfTheTouchedTask) {
    store.toggle_done(in_list);  // all 1
    store.toggle_done(alone);
    EXPECT_TRUE(store.find_task(alone)->done);
    // A member added later with its own mark: toggling it sets its opposite on all.
    const auto late = *store.add_task(AreaKey::of_day(11), end_of_list, "shared", false, 5);
    // late is not done while the three others are, so its opposite, done, goes to all four.
    // Flipping every member on its own would have cleared the other three.
    store.toggle_done(late);
    for (const Task* task : group5()) EXPECT_TRUE(task->done);
    EXPECT_TRUE(store.find_task(late)->done);
}

TEST_F(GroupFixture, ColourIsCappedAndGroupWide) {
    // A value past the last colour, Purple, is lowered to Purple instead of being stored or
    // refused.
    store.set_task_colour(on_day5, static_cast<TaskColour>(9));
    for (const Task* task : group5()) EXPECT_EQ(task->colour, TaskColour::Purple);
    store.set_task_colour(alone, TaskColour::Yellow);
    EXPECT_EQ(store.find_task(alone)->colour, TaskColour::Yellow);
    EXPECT_EQ(store.find_task(other_group)->colour, TaskColour::None);
    store.set_task_colour(999, TaskColour::Green);  // unknown: nothing
    EXPECT_EQ(store.find_task(alone)->colour, TaskColour::Yellow);
}

TEST_F(GroupFixture, PromptReportsChangeAndIsGroupWide) {
    // The result is true only if the stored prompt changed, and the comparison is made after
    // normalising: this input is stored as "note".
    EXPECT_TRUE(store.set_task_prompt(in_list, "\n\nnote \n"));
    for (const Task* task : group5()) EXPECT_EQ(task->prompt, "note");
    EXPECT_FALSE(store.set_task_prompt(on_day9, "note\n"));  // equal after normalising
    EXPECT_FALSE(store.set_task_prompt(999, "x"));
    EXPECT_TRUE(store.set_task_prompt(alone, "own"));
    EXPECT_EQ(store.find_task(other_group)->prompt, "");
    // An empty prompt is a valid value and clears the old one, whereas an empty text is refused.
    EXPECT_TRUE(store.set_task_prompt(in_list, ""));
    for (const Task* task : group5()) EXPECT_EQ(task->prompt, "");
}

TEST_F(GroupFixture, TextChangeIsGroupWideAndRefusesEmpty) {
    store.set_task_text(on_day5, "  renamed\t task \n");
    // The tab turns into a space next to the one already there, which makes the two spaces in the
    // expected text.
    for (const Task* task : group5()) EXPECT_EQ(task->text, "renamed  task");
    // A text that is blank after normalising leaves the old one in place, for the whole group.
    store.set_task_text(on_day5, " \n ");
    EXPECT_EQ(store.find_task(on_day5)->text, "renamed  task");
    store.set_task_text(alone, "solo");
    EXPECT_EQ(store.find_task(alone)->text, "solo");
    EXPECT_EQ(store.find_task(other_group)->text, "other");
}

TEST_F(GroupFixture, RemovedMemberLeavesTheOthersInTheGroup) {
    store.remove_task(in_list);
    EXPECT_EQ(store.find_task(on_day5)->group, 5);
    store.toggle_done(on_day5);
    EXPECT_TRUE(store.find_task(on_day9)->done);
    // This takes away the only task of group 6, the highest number. The maximum must not sink with
    // it, or a later group could get a number that was already used.
    store.remove_task(other_group);
    EXPECT_EQ(store.next_group(), 7);  // highest ever inserted + 1
}

TEST_F(GroupFixture, AreaHasGroupMemberIgnoresTheTaskItselfAndGroupZero) {
    // The arguments are the area to search, the task to leave out and the group. Here on_day5 is
    // the match; in the next line it is the one left out, and day 5 has no other member of group
    // 5.
    EXPECT_TRUE(store.area_has_group_member(day5, in_list, 5));
    EXPECT_FALSE(store.area_has_group_member(day5, on_day5, 5));
    EXPECT_FALSE(store.area_has_group_member(AreaKey::of_day(11), in_list, 5));
    // Day 5 does hold a task with group 0, but tasks without a group do not count as members of
    // one.
    EXPECT_FALSE(store.area_has_group_member(day5, other_group, 0));
    EXPECT_TRUE(store.area_has_group_member(day9, alone, 6));
}

TEST_F(GroupFixture, AssignGroupMovesMembershipAndRaisesHighestGroup) {
    const std::int32_t fresh = *store.next_group();
    // fresh is 7 here, one above group 6. Asking for a number reserves nothing; using it in
    // assign_group is what moves next_group on to 8.
    store.assign_group(alone, fresh);
    EXPECT_EQ(store.find_task(alone)->group, fresh);
    EXPECT_EQ(store.next_group(), fresh + 1);  // never handed out twice
    store.assign_group(on_day5, fresh);
    store.toggle_done(alone);
    EXPECT_TRUE(store.find_task(on_day5)->done);
    EXPECT_FALSE(store.find_task(in_list)->done);  // left group 5
    // A negative group is refused and the task keeps the group it had.
    store.assign_group(alone, -1);
    EXPECT_EQ(store.find_task(alone)->group, fresh);
}

TEST(TaskStore, ACopiedStoreIsIndependent) {
    TaskStore original;
    original.add_task(day5, end_of_list, "a", false, 2);
    TaskStore copy = original;
    const auto added = *copy.add_task(day5, end_of_list, "b", false, 2);
    // Both tasks of the copy are in group 2, so the change must reach the copy's first task and
    // not the original's. A copied index that still led into the original's lists would fail here.
    copy.set_task_prompt(added, "shared");
    EXPECT_EQ(original.tasks_of_area(day5).size(), 1u);
    EXPECT_EQ(original.tasks_of_area(day5)[0].prompt, "");
    EXPECT_EQ(copy.tasks_of_area(day5)[0].prompt, "shared");
    TaskStore moved = std::move(copy);
    // The moved-to store must be fully usable, so it takes one more task on top of the two it
    // received.
    moved.add_task(day5, end_of_list, "c", false, 0);
    EXPECT_EQ(moved.tasks_of_area(day5).size(), 3u);
}

TEST(TaskStore, DayColoursCapAndRemove) {
    TaskStore store;
    store.set_day_colour(3, static_cast<TaskColour>(9));
    store.set_day_colour(4, TaskColour::Yellow);
    EXPECT_EQ(store.day_colour(3), TaskColour::Purple);
    EXPECT_EQ(store.day_colour(4), TaskColour::Yellow);
    // Setting None erases the entry instead of storing it, and a day without an entry reads as
    // None.
    store.set_day_colour(3, TaskColour::None);
    EXPECT_FALSE(store.day_colours().contains(3));
    EXPECT_EQ(store.day_colour(3), TaskColour::None);
}

// Writable groups run from 0 to max_group. A refused group uses up no id, and once max_group is
// taken next_group has no number left and gives nullopt instead of one that add_task would refuse.
TEST(TaskStoreLimits, GroupsOutsideTheWritableRangeAreRefused) {
    TaskStore store;
    EXPECT_FALSE(store.add_task(undated, end_of_list, "a", false, int32_max));
    EXPECT_FALSE(store.add_task(undated, end_of_list, "a", false, -4));
    EXPECT_EQ(store.last_id(), 0);
    EXPECT_TRUE(store.add_task(undated, end_of_list, "a", false, max_group));
    EXPECT_EQ(store.highest_group(), max_group);
    EXPECT_EQ(store.next_group(), std::nullopt);
}

TEST(TaskStoreLimits, LastIdAtTheLimitRefusesNewTasks) {
    TaskStore store;
    // One below the limit, so the next task gets the last possible id. The add after it must be
    // refused before the counter is raised, as going past the limit would overflow a signed
    // integer.
    TaskStoreTestAccess::set_last_id(store, int32_max - 1);
    const auto last = store.add_task(day5, end_of_list, "last", false, 0);
    ASSERT_EQ(last, int32_max);
    EXPECT_FALSE(store.add_task(day5, end_of_list, "one more", false, 0));
    EXPECT_EQ(store.last_id(), int32_max);
    EXPECT_EQ(store.tasks_of_area(day5).size(), 1u);
    EXPECT_EQ(store.find_task(int32_max)->text, "last");
}

// The operations checked against a plain model that searches everything, over
// random sequences, to catch a stale index.
class PlainStore {
public:
    // Kept sorted by AreaKey, the order in which the store is expected to list its areas.
    std::map<AreaKey, TaskList> areas;
    std::int32_t last_id = 0, highest_group = 0;

    // Searches each list from the start. The pointer holds only until the next add or remove.
    Task* find(std::int32_t id) {
        for (auto& [area, list] : areas)
            for (Task& task : list)
                if (task.id == id) return &task;
        return nullptr;
    }
    template <typename F>
    void each_of_group(Task& task, F f) {
        // Without a group the change applies to this task alone; searching for group 0 would reach
        // every ungrouped task.
        if (task.group == 0) return f(task);
        const std::int32_t group = task.group;
        for (auto& [area, list] : areas)
            for (Task& entry : list)
                if (entry.group == group) f(entry);
    }
    std::optional<std::int32_t> add(AreaKey area, std::size_t index, const std::string& text, bool done,
                                    std::int32_t group) {
        std::string normalised = normalise_task_text(text);
        if (normalised.empty()) return std::nullopt;
        // operator[] creates the list, so it may run only after the empty text was turned away;
        // otherwise an empty area would stay behind that the store does not have.
        TaskList& list = areas[area];
        highest_group = std::max(highest_group, group);
        // The index is capped at the size, so end_of_list and any index past the end append.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())),
                    Task{normalised, "", ++last_id, group, done, TaskColour::None, {}, {}});
        return last_id;
    }
    void remove(std::int32_t id) {
        for (auto it = areas.begin(); it != areas.end();) {
            std::erase_if(it->second, [id](const Task& task) { return task.id == id; });
            // erase returns the next entry, so the iterator moves on exactly once whether or not
            // the list is dropped.
            it = it->second.empty() ? areas.erase(it) : std::next(it);
        }
    }
};

TEST(TaskStore, AgreesWithAPlainModelOverRandomOperations) {
    // The seed is fixed so that a failing step can be repeated. Numbers are drawn with % because
    // the output of mt19937 is the same everywhere, while the standard distributions differ
    // between libraries.
    std::mt19937 random(20260101);
    TaskStore store;
    PlainStore plain;
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Draws from 1 to last_id + 1, so ids of removed tasks and one not yet given out come up as
    // well. With last_id 3 that is 1 to 4.
    const auto any_id = [&] { return plain.last_id == 0 ? 1 : 1 + pick(plain.last_id + 1); };
    for (int step = 0; step < 4000; ++step) {
        // Few areas, texts and groups are in play, so that tasks often share an area or a group
        // and values are often set again unchanged.
        const AreaKey area = pick(4) == 0 ? undated : AreaKey::of_day(pick(6));
        const std::int32_t id = any_id();
        const std::string text = pick(10) == 0 ? std::string(" \n") : std::string("t").append(std::to_string(pick(5)));
        switch (pick(9)) {
            case 0:
            case 1: {
                const std::size_t index = pick(3) == 0 ? end_of_list : static_cast<std::size_t>(pick(5));
                const std::int32_t group = pick(2) ? 0 : 1 + pick(8);
                const bool done = pick(2) == 1;
                ASSERT_EQ(store.add_task(area, index, text, done, group), plain.add(area, index, text, done, group))
                    << step;
                break;
            }
            case 2:
                store.remove_task(id);
                plain.remove(id);
                break;
            case 3:
                store.toggle_done(id);
                if (Task* t = plain.find(id)) {
                    // Taken before the loop, since the loop also changes t itself: reading t->done
                    // inside would give a different answer from there on.
                    const bool mark = !t->done;
                    plain.each_of_group(*t, [mark](Task& e) { e.done = mark; });
                }
                break;
            case 4: {
                const auto colour = static_cast<TaskColour>(pick(7));
                store.set_task_colour(id, colour);
                if (Task* t = plain.find(id))
                    plain.each_of_group(*t, [&](Task& e) { e.colour = std::min(colour, TaskColour::Purple); });
                break;
            }
            case 5: {
                // These prompts are already in normalised form, so the model can compare and store
                // them as they are.
                const std::string prompt = std::string("p").append(std::to_string(pick(3)));
                Task* t = plain.find(id);
                // Only the touched task decides. Members can differ after assign_group; if the
                // touched one already has this prompt, the call returns false and the others keep
                // theirs.
                const bool changes = t != nullptr && t->prompt != prompt;
                EXPECT_EQ(store.set_task_prompt(id, prompt), changes);
                if (changes) plain.each_of_group(*t, [&](Task& e) { e.prompt = prompt; });
                break;
            }
            case 6:
                store.set_task_text(id, text);
                // As with prompts, a blank text or one the touched task already has changes
                // nothing, even where other members of the group differ.
                if (Task* t = plain.find(id);
                    t && normalise_task_text(text) != "" && t->text != normalise_task_text(text))
                    plain.each_of_group(*t, [&](Task& e) { e.text = normalise_task_text(text); });
                break;
            case 7: {
                // Goes up to 10 while new tasks get at most 8, so that assigning also raises the
                // highest group.
                const std::int32_t group = pick(3) == 0 ? 0 : 1 + pick(10);
                store.assign_group(id, group);
                if (Task* t = plain.find(id)) {
                    // Only the group number changes: the task takes over no mark, colour, prompt
                    // or text from its new group.
                    t->group = group;
                    plain.highest_group = std::max(plain.highest_group, group);
                }
                break;
            }
            default: {
                const std::int32_t group = pick(10);
                const bool expected = [&] {
                    if (group == 0) return false;
                    for (const Task& e : plain.areas[area])
                        if (e.id != id && e.group == group) return true;
                    return false;
                }();
                // operator[] may have just created an empty list for this area, here or in the
                // search above. It has to go again, or the comparison below would see an area the
                // store lacks.
                if (plain.areas[area].empty()) plain.areas.erase(area);
                EXPECT_EQ(store.area_has_group_member(area, id, group), expected) << step;
            }
        }
        // Compared as sequences, so that the store's order of areas counts too.
        using Entries = std::vector<std::pair<AreaKey, TaskList>>;
        // ASSERT ends the run at the first difference, since later steps would only repeat it.
        ASSERT_EQ(Entries(store.areas().begin(), store.areas().end()), Entries(plain.areas.begin(), plain.areas.end()))
            << "after step " << step;
        ASSERT_EQ(store.last_id(), plain.last_id);
        ASSERT_EQ(store.highest_group(), plain.highest_group);
        // The id was drawn before the step, so it may have just been added, moved to another group
        // or removed, which is when an index is most easily out of date.
        const Task* found = store.find_task(id);
        const Task* expected = plain.find(id);
        // Must be an ASSERT: the lines below dereference both pointers after testing only one.
        ASSERT_EQ(found == nullptr, expected == nullptr);
        if (found) {
            EXPECT_EQ(*found, *expected);
            EXPECT_EQ(store.tasks_of_area(*store.area_of_task(id)).size(), plain.areas[*store.area_of_task(id)].size());
        }
    }
}

}  // namespace
