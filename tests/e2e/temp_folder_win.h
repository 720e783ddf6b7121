#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends; and plain file helpers.
#include <optional>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool made() const { return !path_.empty(); }
    // The folder's path in UTF-8, ending without a separator.
    const std::string& path() const { return path_; }
    // path() + "\\" + name.
    std::string at(const std::string& name) const;

private:
    std::string path_;
};

// The folder holding the running test executable (and Tavolin.exe), in UTF-8
// with a trailing separator.
std::string executable_folder();

bool write_file_bytes(const std::string& path, const std::string& bytes);
std::optional<std::string> read_file_bytes(const std::string& path);
bool path_exists(const std::string& path);
