#include "model/file_tool.h"

#include <cstddef>
#include <variant>

#include "model/data_file.h"
#include "model/data_store.h"

namespace {

constexpr const char* usage =
    "usage: tavolin-file check FILE    tells whether the data file loads\n"
    "       tavolin-file print FILE    prints the text the program would write for it\n"
    "       tavolin-file reseal FILE   renews the check line of a file edited by hand\n";

void describe_contents(std::ostream& out, const TaskStore& store) {
    std::size_t tasks = 0;
    std::size_t linked = 0;
    for (const auto& [area, list] : store.areas()) {
        for (const Task& task : list) {
            ++tasks;
            if (task.group != 0) ++linked;
        }
    }
    out << tasks << (tasks == 1 ? " task, " : " tasks, ") << linked
        << (linked == 1 ? " linked copy, " : " linked copies, ") << store.day_colours().size()
        << (store.day_colours().size() == 1 ? " coloured day" : " coloured days");
}

void describe_damage(std::ostream& out, const std::string& path, const DataDamage& damage) {
    out << path << ": damaged";
    if (damage.line != 0) out << " at line " << damage.line;
    out << ": " << damage.reason << '\n';
}

void describe_error(std::ostream& out, const std::string& path, const IoError& error) {
    out << path << ": " << (error.missing ? "missing" : "unreadable") << ": " << error.message << '\n';
}

// Reports an outcome that is not "loaded" and gives its exit code.
int report_not_loaded(std::ostream& stream, const std::string& path, const DataFileOutcome& outcome) {
    if (auto* damage = std::get_if<DataDamage>(&outcome)) {
        describe_damage(stream, path, *damage);
        return file_tool_damaged;
    }
    if (auto* missing = std::get_if<DataMissing>(&outcome)) describe_error(stream, path, missing->error);
    if (auto* unreadable = std::get_if<DataUnreadable>(&outcome)) describe_error(stream, path, unreadable->error);
    return file_tool_cannot_read;
}

int check(FileSystem& files, const std::string& path, std::ostream& out) {
    const DataFileOutcome outcome = read_data_file(files, path);
    if (auto* loaded = std::get_if<LoadedData>(&outcome)) {
        out << path << ": loads: ";
        describe_contents(out, loaded->store);
        out << '\n';
        return file_tool_ok;
    }
    return report_not_loaded(out, path, outcome);
}

int print(FileSystem& files, const std::string& path, std::ostream& out, std::ostream& err) {
    const DataFileOutcome outcome = read_data_file(files, path);
    if (auto* loaded = std::get_if<LoadedData>(&outcome)) {
        out << write_data_text(loaded->settings, loaded->store);
        return file_tool_ok;
    }
    return report_not_loaded(err, path, outcome);
}

// Only the check line may be wrong; anything else the reader would reject is
// refused, so resealing never makes a damaged file look sound.
int reseal(FileSystem& files, const std::string& path, std::ostream& out, std::ostream& err) {
    auto bytes = files.read_whole_file(path);
    if (auto* error = std::get_if<IoError>(&bytes)) {
        describe_error(err, path, *error);
        return file_tool_cannot_read;
    }
    auto read = read_data_text(std::get<std::string>(bytes), false);
    if (auto* damage = std::get_if<DataDamage>(&read)) {
        describe_damage(err, path, *damage);
        err << path << ": not resealed\n";
        return file_tool_damaged;
    }
    const LoadedData& loaded = std::get<LoadedData>(read);
    if (auto failure = save_data_file(files, path, loaded.settings, loaded.store)) {
        err << path << ": not resealed: failed " << save_step_name(failure->step) << ": " << failure->error.message
            << '\n';
        return file_tool_cannot_read;
    }
    out << path << ": resealed: ";
    describe_contents(out, loaded.store);
    out << '\n';
    return file_tool_ok;
}

}  // namespace

int run_file_tool(const std::vector<std::string>& args, FileSystem& files, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << usage;
        return file_tool_cannot_read;
    }
    const std::string& command = args[0];
    const std::string& path = args[1];
    if (command == "check") return check(files, path, out);
    if (command == "print") return print(files, path, out, err);
    if (command == "reseal") return reseal(files, path, out, err);
    err << "unknown command \"" << command << "\"\n" << usage;
    return file_tool_cannot_read;
}
