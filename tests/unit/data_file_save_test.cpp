// One save as the writer carries it out: what it reads, what it writes and
// keeps aside, and what it leaves known of the data file.
#include "model/data_file_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "model/data_file.h"

namespace {

const std::string path = "data/Tavolin-data.txt";
const std::string backup = path + ".bak";
const std::string temporary = path + ".0.tmp";

std::string file_with(const std::vector<std::string>& texts) {
    TaskStore store;
    for (const std::string& text : texts) store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
    return write_data_text(Settings{}, store);
}

SaveRequest request_of(const std::string& text, std::optional<KnownDataFile> known, bool followed = true) {
    return SaveRequest{path, text, stamp_of_bytes(text), followed, std::move(known), {}, false, false};
}

bool called(const MemoryFileSystem& files, const std::string& call) {
    return std::find(files.calls.begin(), files.calls.end(), call) != files.calls.end();
}

TEST(CarryOutSave, ReadsWritesAndKeepsByWhatIsOnDisk) {
    const std::string before = file_with({"Buy milk"});
    const std::string ours = file_with({"Buy milk", "Ours"});
    const std::string theirs = file_with({"Buy milk", "Theirs"});
    enum class Disk { AsKnown, Touched, AlreadyOurs, Theirs, TheirsUncopyable, TheirsAfterTheLook, Missing };
    struct Case {
        const char* name;
        Disk disk;
        bool facts_known;      // the request knows the file's facts
        bool reads_data_file;  // the data file is read before the save
        bool writes;           // the temporary file is created
        bool failed;
        std::vector<std::string> kept;  // what the ".conflict" copies hold
        std::string data_file_after;
    };
    // clang-format off
    const Case cases[] = {
        {"the file as we know it", Disk::AsKnown, true, false, true, false, {}, ours},
        {"the known file, its facts not known", Disk::AsKnown, false, true, true, false, {}, ours},
        {"the known bytes under other facts", Disk::Touched, true, true, true, false, {}, ours},
        {"the file already holds our text", Disk::AlreadyOurs, true, true, false, false, {}, ours},
        {"their version on disk", Disk::Theirs, true, true, true, false, {theirs}, ours},
        {"their version that cannot be copied", Disk::TheirsUncopyable, true, true, false, true, {}, theirs},
        {"their version in place after the look", Disk::TheirsAfterTheLook, true, false, true, false, {theirs}, ours},
        {"the file vanished", Disk::Missing, true, true, true, false, {}, ours},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        files.files[path] = before;
        KnownDataFile known{stamp_of_bytes(before), c.facts_known ? files.file_facts(path) : FileFacts{}};
        switch (c.disk) {
            case Disk::AsKnown:
                break;
            case Disk::Touched:
                files.touches[path] = 1;
                break;
            case Disk::AlreadyOurs:
                files.files[path] = ours;
                break;
            case Disk::Theirs:
                files.files[path] = theirs;
                break;
            case Disk::TheirsUncopyable:
                files.files[path] = theirs;
                files.failing.insert("copy-new " + path + " " + path + ".conflict1");
                break;
            case Disk::TheirsAfterTheLook:
                files.before_call = [&](const std::string& call) {
                    if (call.starts_with("replace ")) files.files[path] = theirs;
                };
                break;
            case Disk::Missing:
                files.files.erase(path);
                break;
        }
        const SaveOutcome outcome = carry_out_save(files, request_of(ours, known));
        files.before_call = nullptr;

        EXPECT_EQ(called(files, "read " + path), c.reads_data_file);
        EXPECT_EQ(called(files, "create " + temporary), c.writes);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(files.files.at(path), c.data_file_after);
        std::vector<std::string> kept;
        for (const std::string& name : outcome.kept_copies) kept.push_back(files.files.at(name));
        EXPECT_EQ(kept, c.kept);
        ASSERT_TRUE(outcome.known.has_value());
        if (c.failed) {
            // Nothing changed on disk: what was known stays known.
            EXPECT_EQ(outcome.known->stamp, known.stamp);
        } else {
            // Ours is known by the facts the data file now has: the next save
            // need not read it.
            EXPECT_EQ(outcome.known->stamp, stamp_of_bytes(ours));
            EXPECT_EQ(outcome.known->facts, files.file_facts(path));
            EXPECT_TRUE(outcome.known->facts.known);
        }
    }
}

// The version replaced is recognised in the backup by its facts: the ones
// known, or the ones the look before the save found for the known bytes. The
// backup is then not read.
TEST(CarryOutSave, RecognisesTheReplacedVersionInTheBackupByItsFacts) {
    const std::string before = file_with({"Buy milk"});
    const std::string ours = file_with({"Ours"});
    for (const bool facts_known : {true, false}) {
        SCOPED_TRACE(facts_known ? "facts known" : "facts unknown");
        MemoryFileSystem files;
        files.files[path] = before;
        const KnownDataFile known{stamp_of_bytes(before), facts_known ? files.file_facts(path) : FileFacts{}};
        const SaveOutcome outcome = carry_out_save(files, request_of(ours, known));
        EXPECT_FALSE(outcome.failed);
        EXPECT_TRUE(outcome.kept_copies.empty());
        EXPECT_EQ(files.files.at(backup), before);
        EXPECT_EQ(called(files, "read " + path), !facts_known);
        EXPECT_FALSE(called(files, "read " + backup));
    }
}

TEST(CarryOutSave, AFollowedSaveThatFailsKeepsWhatWasKnown) {
    const std::string before = file_with({"Buy milk"});
    for (const char* failing : {"create ", "flush ", "close "}) {
        SCOPED_TRACE(failing);
        MemoryFileSystem files;
        files.files[path] = before;
        files.failing.insert(failing + temporary);
        const KnownDataFile known{stamp_of_bytes(before), files.file_facts(path)};
        const SaveOutcome outcome = carry_out_save(files, request_of(file_with({"Ours"}), known));
        EXPECT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.known, known);
        EXPECT_EQ(files.files.at(path), before);
    }
}

// A file that is not followed is saved as it is, without a look at what it replaces.
TEST(CarryOutSave, AFileNotFollowedIsSavedWithoutALook) {
    MemoryFileSystem files;
    files.files[path] = file_with({"Theirs"});
    const std::string ours = file_with({"Ours"});
    const SaveOutcome outcome = carry_out_save(files, request_of(ours, std::nullopt, false));
    EXPECT_FALSE(outcome.failed);
    EXPECT_FALSE(outcome.known.has_value());
    EXPECT_FALSE(called(files, "read " + path));
    EXPECT_FALSE(called(files, "read " + backup));
    EXPECT_EQ(files.files.at(path), ours);
}

// The hash the writer works out while it composes is the hash of the text.
TEST(HashedDataText, IsTheHashOfEveryByte) {
    for (const std::vector<std::string>& texts :
         {std::vector<std::string>{}, std::vector<std::string>{"Buy milk"},
          std::vector<std::string>{"caf\xC3\xA9", "tab\there", std::string(5000, 'x')}}) {
        TaskStore store;
        for (const std::string& text : texts) store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
        const DataText made = write_hashed_data_text(Settings{}, store);
        EXPECT_EQ(made.text, write_data_text(Settings{}, store));
        EXPECT_EQ(made.hash, fnv1a_64(made.text));
        EXPECT_EQ(stamp_of_text(made), stamp_of_bytes(made.text));
        const std::size_t half = made.text.size() / 2;
        EXPECT_EQ(fnv1a_64(std::string_view(made.text).substr(half), fnv1a_64(made.text.substr(0, half))), made.hash);
    }
}

}  // namespace
