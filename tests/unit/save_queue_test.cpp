// The line of saves between the user-interface thread and the writer: the
// order, the newer replacing the waiting, what each save knows, the bounded
// wait, and the state taking the outcomes.
#include "state/save_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "model/data_file.h"
#include "state/app_state.h"
#include "state/data_file_sync.h"
#include "state/save_all.h"

namespace {

using namespace std::chrono_literals;

const std::string path = "data/Tavolin-data.txt";

// Every task has an identity of its own, so a file of the same texts is
// composed once and then given again.
const std::string& file_with(const std::vector<std::string>& texts) {
    static std::map<std::vector<std::string>, std::string> composed;
    const auto [at, added] = composed.try_emplace(texts);
    if (added) {
        TaskStore store;
        for (const std::string& text : texts) store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
        at->second = write_data_text(Settings{}, store);
    }
    return at->second;
}

SaveRequest request_of(const std::string& text, std::optional<KnownDataFile> known = std::nullopt) {
    return SaveRequest{path, text, stamp_of_bytes(text), true, std::move(known), {}, false, false};
}

// Writes down the texts the data file is given, in order: the temporary
// file as it is put in place.
void record_texts_written(MemoryFileSystem& files, std::vector<std::string>& seen) {
    files.before_call = [&files, &seen](const std::string& call) {
        if (call.starts_with("replace ") || call.starts_with("rename-new "))
            seen.push_back(files.files[path + ".0.tmp"]);
    };
}

TEST(SaveQueue, WritesInOrderAndANewerSaveReplacesOneThatWaits) {
    struct Case {
        const char* name;
        int posted_while_first_runs;  // saves posted after the first has started
        std::vector<int> written;     // which of the posted texts reach the disk, in order
    };
    const Case cases[] = {
        {"one save", 0, {0}},
        {"one behind the first", 1, {0, 1}},
        {"three behind the first: the last of them", 3, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        std::vector<std::string> seen;
        record_texts_written(files, seen);
        SaveQueue queue;
        std::vector<std::string> texts;
        for (int i = 0; i <= c.posted_while_first_runs; ++i)
            texts.push_back(file_with({"version " + std::to_string(i)}));
        EXPECT_EQ(queue.post(request_of(texts[0], KnownDataFile{})), 1u);
        // The first has started: the writer took it.
        std::optional<SaveRequest> first = queue.next_if_any();
        ASSERT_TRUE(first.has_value());
        for (int i = 1; i <= c.posted_while_first_runs; ++i) {
            EXPECT_EQ(queue.post(request_of(texts[i])), static_cast<std::uint64_t>(i + 1));
        }
        queue.written(carry_out_save(files, *first));
        while (write_next_save(queue, files)) {
        }
        std::vector<std::string> expected;
        for (int i : c.written) expected.push_back(texts[i]);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(files.files.at(path), texts.back());
        // The outcomes name the saves that were written.
        std::vector<std::uint64_t> numbers;
        for (const SaveOutcome& outcome : queue.take_outcomes()) numbers.push_back(outcome.number);
        std::vector<std::uint64_t> expected_numbers;
        for (int i : c.written) expected_numbers.push_back(static_cast<std::uint64_t>(i + 1));
        EXPECT_EQ(numbers, expected_numbers);
        EXPECT_TRUE(queue.take_outcomes().empty());
    }
}

// A save composed while another was on its way knows what that one left; one
// that replaces a waiting save knows what the waiting one knew.
TEST(SaveQueue, EachSaveKnowsWhatTheOneBeforeItLeft) {
    MemoryFileSystem files;
    const std::string first = file_with({"first"});
    const KnownDataFile nothing_yet{no_data_file, files.file_facts(path)};
    SaveQueue queue;
    queue.post(request_of(first, nothing_yet));
    ASSERT_TRUE(write_next_save(queue, files));
    const KnownDataFile after_first{stamp_of_bytes(first), files.file_facts(path)};

    queue.post(request_of(file_with({"second"})));
    const std::optional<SaveRequest> second = queue.next_if_any();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->known, after_first);

    const KnownDataFile reloaded{stamp_of_bytes(file_with({"theirs"})), FileFacts{}};
    queue.post(request_of(file_with({"third"}), reloaded));
    queue.post(request_of(file_with({"fourth"})));
    const std::optional<SaveRequest> fourth = queue.next_if_any();
    ASSERT_TRUE(fourth.has_value());
    EXPECT_EQ(fourth->text, file_with({"fourth"}));
    EXPECT_EQ(fourth->known, reloaded);
}

TEST(SaveQueue, WaitsForTheLastSaveWithinItsBound) {
    MemoryFileSystem files;
    SaveQueue queue;
    EXPECT_TRUE(queue.wait_until_written(0ms));  // nothing posted
    queue.post(request_of(file_with({"one"}), KnownDataFile{}));
    EXPECT_FALSE(queue.wait_until_written(20ms));
    ASSERT_TRUE(write_next_save(queue, files));
    EXPECT_TRUE(queue.wait_until_written(0ms));
    EXPECT_FALSE(write_next_save(queue, files));
}

TEST(SaveQueue, AClosedQueueTakesNothingAndEndsItsWriter) {
    SaveQueue queue;
    queue.close();
    SaveRequest request = request_of(file_with({"one"}));
    EXPECT_EQ(queue.post(std::move(request)), 0u);
    EXPECT_EQ(request.text, file_with({"one"}));  // left to be written elsewhere
    EXPECT_FALSE(queue.next().has_value());
}

// A file system whose temporary file cannot be created until it is let go:
// a save held up by the disk.
class HeldFiles : public MemoryFileSystem {
public:
    std::variant<std::unique_ptr<OutputFile>, IoError> create_file(const std::string& name) override {
        std::unique_lock<std::mutex> lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
        return MemoryFileSystem::create_file(name);
    }
    void wait_until_reached() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return reached_; });
    }
    void release() {
        const std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool released_ = false;
};

TEST(SaveWriter, WritesOnItsThreadAndTellsEachOutcome) {
    HeldFiles files;
    std::atomic<int> told{0};
    {
        SaveWriter writer(files, [&] { ++told; });
        writer.queue().post(request_of(file_with({"one"}), KnownDataFile{}));
        files.wait_until_reached();
        // Held by the disk: the bounded wait gives up, the save goes on.
        EXPECT_FALSE(writer.queue().wait_until_written(20ms));
        writer.queue().post(request_of(file_with({"two"})));
        writer.queue().post(request_of(file_with({"three"})));
        files.release();
        EXPECT_TRUE(writer.queue().wait_until_written(10s));
        EXPECT_EQ(writer.queue().take_outcomes().size(), 2u);
    }
    EXPECT_EQ(told.load(), 2);
    EXPECT_EQ(files.files.at(path), file_with({"three"}));
}

// The end of the program ends the writer: what is still in line reaches
// the disk first; a writer held up longer than its bound is left behind
// rather than waited for without end.
TEST(SaveWriter, EndsOnlyOnceTheLastSaveIsWritten) {
    MemoryFileSystem files;
    {
        SaveWriter writer(files, nullptr);
        writer.queue().post(request_of(file_with({"one"}), KnownDataFile{}));
        writer.queue().post(request_of(file_with({"two"})));
    }
    EXPECT_EQ(files.files.at(path), file_with({"two"}));
}

// The state with a queue: the save is composed and posted, and its outcome
// taken later; meanwhile a look at the data file waits for it.
TEST(SaveAllWithAQueue, PostsTheSaveAndTakesItsOutcomeLater) {
    MemoryFileSystem files;
    SaveQueue queue;
    AppState app;
    app.data_path = path;
    app.files = &files;
    app.save_queue = &queue;
    app.data_file_stamp = no_data_file;
    int announced = 0;
    static int* counter = nullptr;
    counter = &announced;
    app.announce_kept_copy = [](WindowHandle) { ++*counter; };

    app.store.add_task(AreaKey::undated(), end_of_list, "Ours", false, 0);
    save_all(app);
    EXPECT_TRUE(files.calls.empty());
    EXPECT_TRUE(app.save_on_its_way());
    // Another program's version arrives while ours is on its way: the look
    // waits, without reading, for the save's outcome.
    const std::string theirs = file_with({"Theirs"});
    files.files[path] = theirs;
    files.calls.clear();
    DataFileLook look = look_at_data_file(app, false);
    EXPECT_TRUE(look.look_again);
    EXPECT_FALSE(look.reloaded);
    EXPECT_TRUE(files.calls.empty());

    ASSERT_TRUE(write_next_save(queue, files));
    for (SaveOutcome& outcome : queue.take_outcomes()) EXPECT_FALSE(take_save_outcome(app, std::move(outcome)));
    EXPECT_FALSE(app.save_on_its_way());
    EXPECT_FALSE(app.save_failed);
    // Theirs was left in place for the state to merge ours into it.
    EXPECT_TRUE(app.theirs_to_merge);
    EXPECT_EQ(files.files.at(path), theirs);
    look = look_at_data_file(app, false);
    EXPECT_TRUE(look.merged);
    ASSERT_TRUE(look.effects.save);
    save_all(app);
    ASSERT_TRUE(write_next_save(queue, files));
    for (SaveOutcome& outcome : queue.take_outcomes()) EXPECT_FALSE(take_save_outcome(app, std::move(outcome)));
    EXPECT_FALSE(app.theirs_to_merge);
    EXPECT_TRUE(app.kept_copies.empty());
    EXPECT_EQ(announced, 0);
    const std::string ours = write_data_text(app.settings, app.store);
    EXPECT_EQ(app.store.tasks_of_area(AreaKey::undated()).size(), 2u);
    EXPECT_EQ(files.files.at(path), ours);
    EXPECT_EQ(app.data_file_stamp, stamp_of_bytes(ours));

    // The look now finds our own save by its facts: nothing read.
    files.calls.clear();
    look = look_at_data_file(app, false);
    EXPECT_FALSE(look.look_again);
    EXPECT_FALSE(look.reloaded);
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "read " + path), 0);
}

// A save after the queue was closed (the program is ending) is written at
// once, after the outcome of the one before it, and knows what that one left.
TEST(SaveAllWithAQueue, AfterTheQueueClosedSavesAtOnceAfterTheLastOutcome) {
    MemoryFileSystem files;
    SaveQueue queue;
    AppState app;
    app.data_path = path;
    app.files = &files;
    app.save_queue = &queue;
    app.data_file_stamp = no_data_file;
    app.store.add_task(AreaKey::undated(), end_of_list, "One", false, 0);
    save_all(app);
    ASSERT_TRUE(app.save_on_its_way());
    ASSERT_TRUE(write_next_save(queue, files));
    queue.close();
    app.store.add_task(AreaKey::undated(), end_of_list, "Two", false, 0);
    save_all(app);
    EXPECT_FALSE(app.save_on_its_way());
    EXPECT_FALSE(app.save_failed);
    const std::string ours = write_data_text(app.settings, app.store);
    EXPECT_EQ(files.files.at(path), ours);
    EXPECT_EQ(app.data_file_stamp, stamp_of_bytes(ours));
    // The first save was ours: it is not kept aside as another program's.
    EXPECT_TRUE(app.kept_copies.empty());
    EXPECT_EQ(files.files.count(path + ".conflict1"), 0u);
}

TEST(SaveAllWithAQueue, AFailedSaveTurnsTheFlagOnWhenItsOutcomeIsTaken) {
    MemoryFileSystem files;
    SaveQueue queue;
    AppState app;
    app.data_path = path;
    app.files = &files;
    app.save_queue = &queue;
    files.failing.insert("create " + path + ".0.tmp");
    save_all(app);
    EXPECT_FALSE(app.save_failed);  // not known yet
    ASSERT_TRUE(write_next_save(queue, files));
    std::vector<SaveOutcome> outcomes = queue.take_outcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(take_save_outcome(app, std::move(outcomes[0])));
    EXPECT_TRUE(app.save_failed);
    files.failing.clear();
    save_all(app);
    ASSERT_TRUE(write_next_save(queue, files));
    outcomes = queue.take_outcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(take_save_outcome(app, std::move(outcomes[0])));
    EXPECT_FALSE(app.save_failed);
}

}  // namespace
