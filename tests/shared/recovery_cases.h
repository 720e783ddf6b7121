#pragma once
// The cases of loading with recovery, written once and run over every
// file-system back-end: the in-memory one, the POSIX one and the Win32 one.
// Each case puts a data file, a backup and a temporary file in a given state,
// loads, and checks the outcome and every file left in the folder.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/data_store.h"

enum class FileState { Missing, Loaded, Damaged, Unreadable };

enum class Expect { DataContent, BackupContent, Defaults, FirstStart, Stops };

struct RecoveryCase {
    const char* name;
    FileState data;
    FileState backup;
    // A temporary file left by a save that stopped part way: loading never
    // reads it and never changes it.
    FileState temporary;
    bool setting_aside_fails;
    Expect result;
    LoadMessage message;
    bool set_aside;  // the data file ends up as ".corrupt1"
    bool backup_read;
};

const std::vector<RecoveryCase>& recovery_cases();

void PrintTo(const RecoveryCase& row, std::ostream* out);
std::string recovery_case_name(const testing::TestParamInfo<RecoveryCase>& info);

// How a back-end brings each state about on its own files.
class RecoveryBackEnd {
public:
    virtual ~RecoveryBackEnd() = default;
    virtual FileSystem& files() = 0;
    // The data path for one case, in a folder of its own where the back-end
    // needs one. A back-end may need a particular name to make setting aside fail.
    virtual std::string data_path(bool setting_aside_fails) = 0;
    virtual void put(const std::string& path, const std::string& bytes) = 0;
    // Makes the file just put at path exist but fail to read. Gives what the
    // listing shows at path once release has run.
    virtual std::string make_unreadable(const std::string& path) = 0;
    // Makes renaming the data file fail while it can still be read.
    virtual void block_setting_aside(const std::string& data_path) = 0;
    // Ends what make_unreadable and block_setting_aside hold (a lock, say).
    virtual void release() {}
    // Every entry beside the data file, by path, with its bytes; a folder
    // shows as folder_entry.
    virtual std::map<std::string, std::string> listing() = 0;
    // Checks the error of a file made unreadable, and of the blocked rename.
    virtual void expect_unreadable_error(const IoError& error) = 0;
    virtual void expect_setting_aside_error(const IoError& error) = 0;
};

inline const std::string folder_entry = "<folder>";

void run_recovery_case(RecoveryBackEnd& back_end, const RecoveryCase& row);
