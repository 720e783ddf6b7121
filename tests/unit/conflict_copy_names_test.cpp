#include "model/conflict_copy_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string data = "Tavolin-data.txt";

struct NameCase {
    const char* name;
    bool conflict_copy;
};

TEST(ConflictCopyNames, TheClientsFormsMatchAndNoOtherName) {
    const NameCase cases[] = {
        // The clients' forms.
        {"Tavolin-data.sync-conflict-20270102-101500-ABCDEFG.txt", true},
        {"Tavolin-data.sync-conflict-20270102-101500-A2B3C4D.txt", true},
        {"Tavolin-data (Laptop's conflicted copy 2027-01-02).txt", true},
        {"Tavolin-data (Anna's Laptop's conflicted copy 2027-01-02).txt", true},
        {"Tavolin-data (Laptop's conflicted copy 2027-01-02 (1)).txt", true},
        {"Tavolin-data (conflicted copy 2027-01-02 101500).txt", true},
        {"Tavolin-data-LAPTOP.txt", true},
        {"Tavolin-data-DESKTOP-AB12CD3.txt", true},
        {"Tavolin-data-LAPTOP-2.txt", true},
        {"Tavolin-data-PC1.txt", true},
        {"tavolin-DATA-LAPTOP.TXT", true},  // the system compares names in any case
        // The data file and this program's own files beside it.
        {"Tavolin-data.txt", false},
        {"Tavolin-data.txt.1234.tmp", false},
        {"Tavolin-data.txt.bak", false},
        {"Tavolin-data.txt.conflict1", false},
        {"Tavolin-data.txt.conflict12", false},
        {"Tavolin-data.txt.base", false},
        // The clients' copies of those files are not the data file's.
        {"Tavolin-data.txt.sync-conflict-20270102-101500-ABCDEFG.bak", false},
        {"Tavolin-data.txt (Laptop's conflicted copy 2027-01-02).bak", false},
        {"Tavolin-data.txt-LAPTOP.bak", false},
        // Names a person gives, or other programs.
        {"Tavolin-data-old.txt", false},
        {"Tavolin-data-Copy.txt", false},
        {"Tavolin-data-2.txt", false},
        {"Tavolin-data (1).txt", false},
        {"Tavolin-data - Copy.txt", false},
        {"Tavolin-data-.txt", false},
        {"Tavolin-data--LAPTOP.txt", false},
        {"Tavolin-data-LAPTOP-.txt", false},
        {"Tavolin-data-ABCDEFGHIJKLMNOP.txt", false},  // longer than a computer name
        {"Tavolin-data-LAPTOP.csv", false},
        {"Tavolin-data-LAPTOP", false},
        {"Other-data-LAPTOP.txt", false},
        {"Tavolin-data.ics", false},
        // Nearly the clients' forms.
        {"Tavolin-data.sync-conflict-2027012-101500-ABCDEFG.txt", false},
        {"Tavolin-data.sync-conflict-20270102-101500-ABCDEF.txt", false},
        {"Tavolin-data.sync-conflict-20270102-101500-abcdefg.txt", false},
        {"Tavolin-data.sync-conflict-20270102-101500-ABCDEFG.txt.tmp", false},
        {"Tavolin-data ('s conflicted copy 2027-01-02).txt", false},
        {"Tavolin-data (Laptop's conflicted copy 2027-1-02).txt", false},
        {"Tavolin-data (Laptop's conflicted copy 2027-01-02.txt", false},
        {"Tavolin-data (Laptop's copy 2027-01-02).txt", false},
        {"Tavolin-data (conflicted copy 2027-01-02).txt", false},
        {"Tavolin-data (conflicted copy 2027-01-02 1015).txt", false},
        {"Tavolin-data (conflicted copy 2027-01-02 101500) x.txt", false},
        {"", false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(is_conflict_copy_name(data, c.name), c.conflict_copy) << c.name;
    }
}

TEST(ConflictCopyNames, FollowTheDataFilesOwnName) {
    EXPECT_TRUE(is_conflict_copy_name("Vellumstack-data.txt", "Vellumstack-data-LAPTOP.txt"));
    EXPECT_FALSE(is_conflict_copy_name("Vellumstack-data.txt", "Tavolin-data-LAPTOP.txt"));
    EXPECT_TRUE(is_conflict_copy_name("plans", "plans (conflicted copy 2027-01-02 101500)"));
    EXPECT_FALSE(is_conflict_copy_name("plans", "plans"));
}

TEST(ConflictCopyNames, TheKeptSharedVersionIsTheDataFilesNameWithASuffix) {
    EXPECT_EQ(kept_base_name(data), "Tavolin-data.txt.base");
    EXPECT_FALSE(is_conflict_copy_name(data, kept_base_name(data)));
    EXPECT_NE(kept_base_name(data), data + ".bak");
}

}  // namespace
