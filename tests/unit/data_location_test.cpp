/*
 * Checks how the data file's place is worked out, which existing file is migrated to it, which
 * copies that takes and how a failed read is worded. The functions tested take paths, times and
 * existence flags as plain values, so the cases need no files on disk. A location lists candidate
 * paths, facts about such paths decide which candidate wins, and the winner becomes a list of copy
 * steps. The path comparison has its own table because the choice between equally recent
 * candidates depends on it.
 */
#include "model/data_location.h"

#include <gtest/gtest.h>

TEST(DataLocation, PortableKeepsEverythingBesideTheExecutable) {
    const DataLocation location = portable_data_location(u"D:\\Tools\\Tavolin");
    EXPECT_EQ(location.data_path, u"D:\\Tools\\Tavolin\\Tavolin-data.txt");
    // Empty means no folder has to be made: the data file goes into the folder that was passed in.
    EXPECT_TRUE(location.folder_to_create.empty());
    EXPECT_EQ(location.candidates, std::vector<std::u16string>{u"D:\\Tools\\Tavolin\\Vellumstack-data.txt"});
}

TEST(DataLocation, PerUserUsesTheRoamingFolderAndThreeCandidatesInOrder) {
    const DataLocation location = per_user_data_location(u"C:\\P\\T", u"C:\\Users\\u\\AppData\\Roaming");
    EXPECT_EQ(location.data_path, u"C:\\Users\\u\\AppData\\Roaming\\Tavolin\\Tavolin-data.txt");
    EXPECT_EQ(location.folder_to_create, u"C:\\Users\\u\\AppData\\Roaming\\Tavolin");
    // Vector equality compares positions too, so the same three paths in another order fail.
    const std::vector<std::u16string> expected{u"C:\\P\\T\\Tavolin-data.txt", u"C:\\P\\T\\Vellumstack-data.txt",
                                               u"C:\\Users\\u\\AppData\\Roaming\\Vellumstack\\Vellumstack-data.txt"};
    EXPECT_EQ(location.candidates, expected);
}

TEST(DataLocation, FolderAndJoin) {
    EXPECT_EQ(folder_of(u"C:\\T\\a.exe"), u"C:\\T");
    EXPECT_EQ(folder_of(u"C:/T/a.exe"), u"C:/T");
    // With no separator there is no folder part, so the result is empty and not the name itself.
    EXPECT_EQ(folder_of(u"a.exe"), u"");
    EXPECT_EQ(join_path(u"C:\\", u"x"), u"C:\\x");  // a drive root keeps its one separator
    EXPECT_EQ(join_path(u"C:\\T", u"x"), u"C:\\T\\x");
}

namespace {
// The expected value is compared exactly, so the function must return -1, 0 or 1 and not just a
// number of the right sign.
struct CompareCase {
    std::u16string_view a, b;
    int expected;
};
const CompareCase compare_cases[] = {
    {u"C:\\a\\b", u"C:\\a\\b", 0},     {u"C:\\a\\b", u"C:/a/b", 0},  // either separator
    {u"C:\\a\\\\b\\", u"C:\\a\\b", 0},  // doubled and trailing separators are no components
    {u"C:\\a\\c", u"C:\\a\\b", 1},     {u"C:\\a", u"C:\\a\\b", -1},  // a prefix is less
    {u"C:\\ab\\x", u"C:\\a\\y", 1},                                  // component first: "ab" > "a" although 'x' < 'y'
    {u"C:\\a b\\x", u"C:\\a\\x", 1},                                 // not plain text order, where ' ' < '\'
    {u"C:\\A\\x", u"C:\\a\\x", -1},                                  // case counts
};
class ComparePaths : public ::testing::TestWithParam<CompareCase> {};
}  // namespace

TEST_P(ComparePaths, ComponentByComponent) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(compare_paths_by_component(c.a, c.b), c.expected);
    // Swapping the arguments must flip the sign: the prefix case gives -1 one way and 1 the other,
    // while equal paths stay 0.
    EXPECT_EQ(compare_paths_by_component(c.b, c.a), -c.expected);
}
INSTANTIATE_TEST_SUITE_P(Table, ComparePaths, ::testing::ValuesIn(compare_cases));

namespace {
struct ChoiceCase {
    const char* name;
    std::vector<CandidateFacts> candidates;
    // An index into candidates, or nullopt when none of them exists.
    std::optional<std::size_t> expected;
};
// Starts without a backup; a test that needs one sets backup_exists afterwards.
CandidateFacts present(std::u16string path, std::uint64_t time) { return {std::move(path), true, time, false}; }
// Still carries a time, so a case can show that a missing file loses however new it is: time 99
// loses to a present file's 1.
CandidateFacts absent(std::u16string path, std::uint64_t time) { return {std::move(path), false, time, false}; }

class ChooseCandidate : public ::testing::TestWithParam<ChoiceCase> {};
}  // namespace

TEST_P(ChooseCandidate, Table) {
    EXPECT_EQ(choose_migration_candidate(GetParam().candidates), GetParam().expected) << GetParam().name;
}
// The latest time wins among existing files, then the greater path by component, then the later
// position. With both times 5, C:\ab\x beats C:\a\y because "ab" is greater than "a", giving index
// 0. C:\a\f and C:/a/f compare equal, so the second is taken, giving index 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseCandidate,
    ::testing::Values(
        ChoiceCase{"none", {}, std::nullopt},
        ChoiceCase{"none exists", {absent(u"C:\\a", 5), absent(u"C:\\b", 9)}, std::nullopt},
        ChoiceCase{"only one exists", {absent(u"C:\\a", 9), present(u"C:\\b", 1)}, 1},
        ChoiceCase{"latest wins", {present(u"C:\\b", 7), present(u"C:\\a", 9), present(u"C:\\c", 8)}, 1},
        ChoiceCase{"an absent newer one is ignored", {present(u"C:\\a", 1), absent(u"C:\\z", 99)}, 0},
        ChoiceCase{"tie to the greater path, first", {present(u"C:\\z\\f", 5), present(u"C:\\a\\f", 5)}, 0},
        ChoiceCase{"tie to the greater path, last", {present(u"C:\\a\\f", 5), present(u"C:\\z\\f", 5)}, 1},
        ChoiceCase{"tie by components", {present(u"C:\\ab\\x", 5), present(u"C:\\a\\y", 5)}, 0},
        ChoiceCase{"complete tie to the later", {present(u"C:\\a\\f", 5), present(u"C:/a/f", 5)}, 1}));

TEST(PlanMigration, NothingWhenTheDataFileOrItsBackupIsThere) {
    const std::vector<CandidateFacts> newer{present(u"C:\\old.txt", 100)};
    EXPECT_TRUE(plan_migration(u"C:\\d.txt", true, false, newer).empty());
    // A backup alone also stops the migration: load_with_recovery can load it when the data file
    // is missing, and a migrated data file would be read in its place.
    EXPECT_TRUE(plan_migration(u"C:\\d.txt", false, true, newer).empty());
    EXPECT_TRUE(plan_migration(u"C:\\d.txt", false, false, {absent(u"C:\\old.txt", 1)}).empty());
}

// The order of the steps is part of the result: the data file appears only after its backup has
// been copied.
TEST(PlanMigration, CopiesTheBackupFirstThenTheFile) {
    // The second file has the later time, 2 against 1, so a.txt appears in no step.
    std::vector<CandidateFacts> candidates{present(u"C:\\a.txt", 1), present(u"C:\\b.txt", 2)};
    candidates[1].backup_exists = true;
    const std::vector<CopyStep> expected{{u"C:\\b.txt.bak", u"C:\\d.txt.bak"}, {u"C:\\b.txt", u"C:\\d.txt"}};
    EXPECT_EQ(plan_migration(u"C:\\d.txt", false, false, candidates), expected);
    // Without a backup at the source the plan shrinks to one step, so no copy is tried from a
    // missing file.
    candidates[1].backup_exists = false;
    EXPECT_EQ(plan_migration(u"C:\\d.txt", false, false, candidates),
              (std::vector<CopyStep>{{u"C:\\b.txt", u"C:\\d.txt"}}));
}

TEST(CouldNotRead, MessageLayoutAndErrorText) {
    const IoError locked{false, 32,
                         "The process cannot access the file because it is being used by another process.\r\n"};
    // The line break that ends the system's text is dropped before the error number is added.
    EXPECT_EQ(read_error_text(locked),
              "The process cannot access the file because it is being used by another process. (os error 32)");
    // Inside the text each of \r and \n becomes a space, hence the two spaces before "More."; only
    // the break at the end is removed.
    EXPECT_EQ(read_error_text(IoError{false, 5, "Access is denied.\r\nMore.\r\n"}),
              "Access is denied.  More. (os error 5)");
    // An empty text still leaves the space before the bracket.
    EXPECT_EQ(read_error_text(IoError{false, 1117, ""}), " (os error 1117)");
    EXPECT_EQ(could_not_read_message("Could not read.", "C:\\d.txt", "Busy (os error 32)"),
              "Could not read.\n\nC:\\d.txt\nBusy (os error 32)");
    // An empty path keeps its line, so three line breaks stand before the error text.
    EXPECT_EQ(could_not_read_message("Could not read.", "", "entity not found"),
              "Could not read.\n\n\nentity not found");
}

// Codes 2 and 3 share one text, and a code without its own, such as 12345, falls back to "other
// error".
TEST(CouldNotRead, ErrorCategories) {
    EXPECT_EQ(error_category_text(2), "entity not found");
    EXPECT_EQ(error_category_text(3), "entity not found");
    EXPECT_EQ(error_category_text(5), "permission denied");
    EXPECT_EQ(error_category_text(183), "entity already exists");
    EXPECT_EQ(error_category_text(12345), "other error");
}
