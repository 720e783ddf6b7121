/*
 * Checks the 128-bit identity that a task carries besides its id: how it is made, written as text,
 * kept through changes and undo, and stored in the data file. The file tests build a store or a
 * raw text, pass it through the writer or reader, and compare identities separately from the other
 * contents. Hand-made texts have to be sealed with a checksum line before they are loaded. Files
 * without identities, or with unusable ones, must still load, with new identities given to their
 * tasks.
 */
#include "model/task_identity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/data_file.h"
#include "model/task_history.h"
#include "store_contents.h"

namespace {

// Sixteen padded digits and the terminator fill the 17 bytes. The cast matches %llx where uint64_t
// is another type.
std::string hex16(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Closes a hand-made file with its end line, which holds the checksum of all the bytes before it.
// The body must end in a newline, or the end line would run into the last record.
std::string sealed(const std::string& body) { return body + "end\t" + hex16(fnv1a_64(body)) + "\n"; }

// The length is passed explicitly because the buffer has room for the digits only, not for a
// terminator.
std::string uid_text(const TaskUid& uid) {
    char digits[task_uid_digits];
    format_task_uid(uid, digits);
    return std::string(digits, task_uid_digits);
}

// Damage is reported as a non-fatal failure and empty data is returned, so the caller runs on and
// may fail again on its own checks.
LoadedData load(const std::string& bytes) {
    auto result = read_data_text(bytes);
    if (auto* damage = std::get_if<DataDamage>(&result)) {
        ADD_FAILURE() << "damaged: " << damage->reason << " at line " << damage->line;
        return {};
    }
    return std::move(std::get<LoadedData>(result));
}

// Every task's identity, in the store's order.
std::vector<TaskUid> uids_of(const TaskStore& store) {
    std::vector<TaskUid> uids;
    for (const auto& [area, list] : store.areas()) {
        for (const Task& task : list) uids.push_back(task.uid);
    }
    return uids;
}

TEST(TaskUid, NewIdentitiesAreDistinctAndNeverEmpty) {
    std::set<TaskUid> seen;
    for (int i = 0; i < 20000; ++i) {
        const TaskUid uid = new_task_uid();
        EXPECT_NE(uid, TaskUid{});
        EXPECT_TRUE(seen.insert(uid).second) << uid_text(uid);
    }
}

TEST(TaskUid, TextFormsReadAsTheFileHoldsThem) {
    struct Case {
        const char* text;
        std::optional<TaskUid> expected;
    };
    // A valid text is exactly 32 hexadecimal digits in either case; the first 16 give the first
    // half of the identity, the rest the second.
    const Case cases[] = {
        {"0123456789abcdef0fedcba987654321", TaskUid{0x0123456789abcdefull, 0x0fedcba987654321ull}},
        {"0123456789ABCDEF0FEDCBA987654321", TaskUid{0x0123456789abcdefull, 0x0fedcba987654321ull}},
        {"ffffffffffffffffffffffffffffffff", TaskUid{~0ull, ~0ull}},
        {"0123456789abcdef0fedcba98765432", std::nullopt},    // one digit short
        {"0123456789abcdef0fedcba9876543210", std::nullopt},  // one too many
        {"0123456789abcdef0fedcba98765432g", std::nullopt},
        {"+123456789abcdef0fedcba987654321", std::nullopt},
        {"0123456789abcdef 0fedcba98765432", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_task_uid(c.text), c.expected);
        if (c.expected) {
            EXPECT_EQ(parse_task_uid(uid_text(*c.expected)), c.expected);
            // Writing uses lower case, so the upper-case input does not come back as typed. Its
            // character at index 10 is 'A', which picks out that one case.
            EXPECT_EQ(uid_text(*c.expected), std::string(c.text).size() == 32 && c.text[10] == 'A'
                                                 ? "0123456789abcdef0fedcba987654321"
                                                 : std::string(c.text));
        }
    }
}

TEST(TaskUid, DerivedIdentityIsTheSameForTheSameInputsAndDiffersOtherwise) {
    const TaskUid uid{1, 2};
    EXPECT_EQ(derived_task_uid(uid, 7), derived_task_uid(uid, 7));
    EXPECT_NE(derived_task_uid(uid, 7), derived_task_uid(uid, 8));
    EXPECT_NE(derived_task_uid(uid, 7), uid);
    EXPECT_NE(derived_task_uid(TaskUid{1, 3}, 7), derived_task_uid(uid, 7));
}

TEST(TaskUid, EveryNewTaskAndEveryLinkedCopyHasItsOwn) {
    TaskStore store;
    const auto first = *store.add_task(AreaKey::undated(), end_of_list, "a", false, 0);
    const auto copy = *store.add_task(AreaKey::of_day(20000), end_of_list, "a", false, 4);
    const auto other = *store.add_task(AreaKey::of_day(20000), end_of_list, "a", false, 4);
    // Two of the three share both a day and a group, and even they must not share an identity.
    const std::set<TaskUid> uids{store.find_task(first)->uid, store.find_task(copy)->uid, store.find_task(other)->uid};
    EXPECT_EQ(uids.size(), 3u);
    EXPECT_FALSE(uids.count(TaskUid{}));
    // A change keeps the identity; only the task's contents change.
    const TaskUid before = store.find_task(copy)->uid;
    store.set_task_text(copy, "b");
    store.toggle_done(copy);
    store.set_task_prompt(copy, "p");
    EXPECT_EQ(store.find_task(copy)->uid, before);
    // The text spreads through the group to the other copy, while the identities checked above
    // stay apart.
    EXPECT_EQ(store.find_task(other)->text, "b");
}

TEST(TaskUid, UndoAndRedoGiveBackTheRemovedTasksIdentity) {
    TaskStore store;
    TaskHistory history;
    const auto id = *store.add_task(AreaKey::undated(), end_of_list, "keep me", false, 0);
    const TaskUid uid = store.find_task(id)->uid;
    ASSERT_TRUE(history.record(store, [id](TaskStore& s) { s.remove_task(id); }));
    ASSERT_EQ(store.find_task(id), nullptr);
    ASSERT_TRUE(history.undo(store));
    ASSERT_NE(store.find_task(id), nullptr);
    EXPECT_EQ(store.find_task(id)->uid, uid);
    // The second undo works from what the redo left behind, so the identity must survive that trip
    // as well.
    ASSERT_TRUE(history.redo(store));
    ASSERT_TRUE(history.undo(store));
    EXPECT_EQ(store.find_task(id)->uid, uid);
}

// Stores of every kind of task: each identity reads back as written, and the
// text read back writes the same text again.
TEST(DataFileIdentity, RoundTripsEveryKindOfTask) {
    struct Case {
        const char* name;
        std::function<void(TaskStore&)> fill;
    };
    const Case cases[] = {
        {"empty", [](TaskStore&) {}},
        {"one undated", [](TaskStore& s) { s.add_task(AreaKey::undated(), end_of_list, "a", false, 0); }},
        {"ticked, coloured and with a prompt",
         [](TaskStore& s) {
             const auto id = *s.add_task(AreaKey::of_day(20100), end_of_list, "a", true, 0);
             s.set_task_colour(id, TaskColour::Green);
             // Holds a line break, a tab and a backslash followed by the letter t. Fields are
             // split by tabs and records by line breaks, so none of these may be taken for a
             // separator or for each other.
             s.set_task_prompt(id, "line\none\\two\tthree");
         }},
        {"linked copies on several days",
         [](TaskStore& s) {
             for (int day = 0; day < 4; ++day) s.add_task(AreaKey::of_day(20100 + day), end_of_list, "x", false, 2);
             s.set_task_prompt(*s.add_task(AreaKey::undated(), end_of_list, "x", false, 2), "shared");
         }},
        {"many in one list",
         [](TaskStore& s) {
             for (int i = 0; i < 300; ++i)
                 s.add_task(AreaKey::undated(), end_of_list, "t" + std::to_string(i), false, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskStore store;
        c.fill(store);
        const std::string text = write_data_text(Settings{}, store);
        const LoadedData loaded = load(text);
        // The reader gives a new identity to a task that has none in the file, so a lost one shows
        // up here as a difference.
        EXPECT_EQ(uids_of(loaded.store), uids_of(store));
        EXPECT_EQ(contents_of(loaded.store), contents_of(store));
        EXPECT_EQ(write_data_text(loaded.settings, loaded.store), text);
    }
}

// A file from before tasks had identities reads as before, each task with a
// new identity of its own that the next save writes.
TEST(DataFileIdentity, AnOlderFileReadsAndItsTasksGetIdentities) {
    // Task attributes and settings share the cfg key. A color, note or similar line belongs to the
    // task read just before it, so color 2 makes "plain" yellow and the note goes to the first
    // linked copy, while opacity is a setting.
    const std::string text = sealed(
        "TAVOLIN 1\ncfg\topacity\t80\ntask\t-\t0\tplain\ncfg\tcolor\t2\n"
        "copy\t2025-01-02\t1\t5\tlinked\ncfg\tnote\tp\ncopy\t2025-01-03\t1\t5\tlinked\n"
        "task\t2025-01-03\t0\tlast\ncfg\tday\t2025-01-03\t1\n");
    const LoadedData loaded = load(text);
    const std::vector<TaskUid> uids = uids_of(loaded.store);
    ASSERT_EQ(uids.size(), 4u);
    EXPECT_EQ(std::set<TaskUid>(uids.begin(), uids.end()).size(), 4u);
    EXPECT_FALSE(std::set<TaskUid>(uids.begin(), uids.end()).count(TaskUid{}));
    EXPECT_EQ(loaded.store.tasks_of_area(AreaKey::undated()).at(0).colour, TaskColour::Yellow);
    // Day 20090 is 2025-01-02, counted from 1970-01-01.
    EXPECT_EQ(loaded.store.tasks_of_area(AreaKey::of_day(20090)).at(0).prompt, "p");

    // The rewritten text now holds the identities, so a second load must bring back the same ones.
    const std::string rewritten = write_data_text(loaded.settings, loaded.store);
    const LoadedData again = load(rewritten);
    EXPECT_EQ(uids_of(again.store), uids);
    EXPECT_EQ(contents_of(again.store), contents_of(loaded.store));
    EXPECT_EQ(again.settings, loaded.settings);
}

// A reader that does not know the identity's key, as an older one, reads a
// file written with identities as one without them: no task, attribute or
// setting is lost. Here the key is made one this reader does not know.
TEST(DataFileIdentity, AReaderIgnoringTheKeyLosesNothing) {
    Settings settings;
    settings.opacity = 44;
    TaskStore store;
    const auto a = *store.add_task(AreaKey::undated(), end_of_list, "a", true, 0);
    store.set_task_colour(a, TaskColour::Purple);
    const auto b = *store.add_task(AreaKey::of_day(20200), end_of_list, "b", false, 1);
    store.add_task(AreaKey::of_day(20201), end_of_list, "b", false, 1);
    store.set_task_prompt(b, "n");
    store.set_day_colour(20200, TaskColour::Yellow);
    std::string body = write_data_text(settings, store);
    // Renaming the keys changes the bytes under the checksum, so the old end line is cut off here
    // and sealed() adds a new one below.
    body.erase(body.rfind("end\t"));
    std::size_t renamed = 0;
    for (std::size_t at = body.find("\tuid\t"); at != std::string::npos; at = body.find("\tuid\t", at)) {
        // The five characters are the key with its two tabs. The replacement does not contain the
        // searched text, so the loop moves on.
        body.replace(at, 5, "\tunknownkey\t");
        ++renamed;
    }
    ASSERT_EQ(renamed, 3u);
    const LoadedData loaded = load(sealed(body));
    // Contents must match although the identities below must all differ, so contents_of has to
    // leave the identity out.
    EXPECT_EQ(contents_of(loaded.store), contents_of(store));
    EXPECT_EQ(loaded.settings, settings);
    for (const TaskUid& uid : uids_of(loaded.store)) {
        for (const TaskUid& written : uids_of(store)) EXPECT_NE(uid, written);
    }
}

// The identity line's forms: a good one names the task just read; any other
// is ignored, as a line of an unknown key is, and the task keeps a new one.
TEST(DataFileIdentity, TheReadersRulesForTheIdentityLine) {
    // Sixteen digits for 1 and sixteen for 2, which is the identity {1, 2}.
    const std::string good = "00000000000000010000000000000002";
    struct Case {
        const char* name;
        std::string lines;  // after the header
        bool named;         // the task holds {1, 2}
    };
    const Case cases[] = {
        {"after its task", "task\t-\t0\ta\ncfg\tuid\t" + good + "\n", true},
        {"after its colour and note", "task\t-\t0\ta\ncfg\tcolor\t1\ncfg\tnote\tn\ncfg\tuid\t" + good + "\n", true},
        {"upper case", "task\t-\t0\ta\ncfg\tuid\t00000000000000010000000000000002\n", true},
        {"too short", "task\t-\t0\ta\ncfg\tuid\t0000000000000001000000000000002\n", false},
        {"not hexadecimal", "task\t-\t0\ta\ncfg\tuid\t0000000000000001000000000000000x\n", false},
        {"before any task", "cfg\tuid\t" + good + "\ntask\t-\t0\ta\n", false},
        {"with a fourth field", "task\t-\t0\ta\ncfg\tuid\t" + good + "\textra\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedData loaded = load(sealed("TAVOLIN 1\n" + c.lines));
        const TaskList& list = loaded.store.tasks_of_area(AreaKey::undated());
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].text, "a");
        // The parentheses around the braces are needed: the comma inside them would otherwise
        // split the macro's arguments.
        EXPECT_EQ(list[0].uid == (TaskUid{1, 2}), c.named);
        EXPECT_NE(list[0].uid, TaskUid{});
    }
}

}  // namespace
