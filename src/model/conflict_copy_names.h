#pragma once
// The names under which the common sync clients keep the losing version of a
// file that two computers changed before the client could sync it, and the
// names of this program's own files beside the data file, which are never such
// a copy. Pure: names only, compared as the system compares them (ASCII
// letters in any case), the data file's stem and extension as they are.
#include <string>
#include <string_view>

// The kept shared version, the base of a merge: the data file's whole name
// and a suffix, as the temporary file, the backup and the set-aside copies
// have, so that one ignore pattern covers them all and no client's conflict
// form can be mistaken for it.
std::string kept_base_name(std::string_view data_file_name);

// True when name is a conflict copy of the data file, in one of the clients'
// forms, for "Tavolin-data.txt":
// - "Tavolin-data.sync-conflict-20270102-101500-ABCDEFG.txt": the date, the
//   time and the first seven characters of the other device's id;
// - "Tavolin-data (Laptop's conflicted copy 2027-01-02).txt", also with a
//   number in brackets after the date;
// - "Tavolin-data (conflicted copy 2027-01-02 101500).txt";
// - "Tavolin-data-LAPTOP.txt": the computer's name, at most 15 capital
//   letters, digits and hyphens with at least one letter, as the system keeps
//   computer names, maybe followed by a hyphen and a count. A suffix with a
//   small letter ("-old", "-copy") is a name a person gave, never taken.
// The data file itself, its temporary file, backup, set-aside ".conflict"
// copies and kept shared version never count.
bool is_conflict_copy_name(std::string_view data_file_name, std::string_view name);
