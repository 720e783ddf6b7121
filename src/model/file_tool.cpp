#include "model/file_tool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "model/data_file.h"
#include "model/data_store.h"
#include "model/hex_digits.h"
#include "model/task_export.h"

namespace {

constexpr const char* usage =
    "usage: tavolin-file check FILE              tells whether the data file loads\n"
    "       tavolin-file print FILE              prints the text the program would write for it,\n"
    "                                            with control characters shown as their pictures\n"
    "       tavolin-file reseal FILE             renews the check line of a file edited by hand\n"
    "       tavolin-file export ics FILE [OUT]   writes the tasks as calendar to-dos (iCalendar)\n"
    "       tavolin-file export csv [--raw] FILE [OUT]\n"
    "                                            writes the tasks as a table for spreadsheets (CSV)\n"
    "An export goes to OUT, or to standard output without it. The same data file\n"
    "always gives the same export: every to-do's DTSTAMP is 19700101T000000Z.\n"
    "In the table, a cell that starts with =, +, -, @, TAB or CR starts with a\n"
    "single quote, so that a spreadsheet shows it as text and never runs it as a\n"
    "formula, and control characters other than TAB, CR and LF become U+FFFD;\n"
    "--raw writes every cell exactly as the task holds it.\n";

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

void describe_contents(TextSink& out, const TaskStore& store) {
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

void describe_damage(TextSink& out, const std::string& path, const DataDamage& damage) {
    out << path << ": damaged";
    if (damage.line != 0) out << " at line " << damage.line;
    out << ": " << damage.reason << '\n';
}

void describe_error(TextSink& out, const std::string& path, const IoError& error) {
    out << path << ": " << (error.missing ? "missing" : "unreadable") << ": " << error.message << '\n';
}

// Reports an outcome that is not "loaded" and gives its exit code.
int report_not_loaded(TextSink& stream, const std::string& path, const DataFileOutcome& outcome) {
    if (auto* damage = std::get_if<DataDamage>(&outcome)) {
        describe_damage(stream, path, *damage);
        return file_tool_damaged;
    }
    if (auto* missing = std::get_if<DataMissing>(&outcome)) describe_error(stream, path, missing->error);
    if (auto* unreadable = std::get_if<DataUnreadable>(&outcome)) describe_error(stream, path, unreadable->error);
    return file_tool_cannot_read;
}

int check(FileSystem& files, const std::string& path, TextSink& out) {
    const DataFileOutcome outcome = read_data_file(files, path);
    if (auto* loaded = std::get_if<LoadedData>(&outcome)) {
        out << path << ": loads: ";
        describe_contents(out, loaded->store);
        out << '\n';
        return file_tool_ok;
    }
    return report_not_loaded(out, path, outcome);
}

// The check line for a text: "end", a TAB, the hash in 16 hex digits, LF.
std::string check_line(std::string_view body) {
    const std::uint64_t hash = fnv1a_64(body);
    std::string line = "end\t";
    for (int i = 15; i >= 0; --i) line += lower_hex_digits[(hash >> (4 * i)) & 0xF];
    line += '\n';
    return line;
}

// The data text with every control character but TAB and LF (which shape its
// lines) shown as its picture, U+2400 to U+241F and U+2421 for DEL, so that
// what a file holds cannot reach the terminal as a command or a NUL. A text
// that changes is sealed again, so the printed text still loads.
std::string with_visible_controls(std::string text) {
    std::string shown;
    shown.reserve(text.size());
    bool changed = false;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F) {
            const unsigned picture = byte == 0x7F ? 0x2421 : 0x2400 + byte;
            shown += static_cast<char>(0xE0 | (picture >> 12));
            shown += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            shown += static_cast<char>(0x80 | (picture & 0x3F));
            changed = true;
        } else {
            shown += c;
        }
    }
    if (!changed) return text;
    shown.erase(shown.rfind("end\t"));
    return shown + check_line(shown);
}

int print(FileSystem& files, const std::string& path, TextSink& out, TextSink& err) {
    const DataFileOutcome outcome = read_data_file(files, path);
    if (auto* loaded = std::get_if<LoadedData>(&outcome)) {
        out << with_visible_controls(write_data_text(loaded->settings, loaded->store));
        return file_tool_ok;
    }
    return report_not_loaded(err, path, outcome);
}

// Only the check line may be wrong; anything else the reader would reject is
// refused, so resealing never makes a damaged file look sound.
int reseal(FileSystem& files, const std::string& path, TextSink& out, TextSink& err) {
    auto bytes = files.read_whole_file(path);
    if (auto* error = std::get_if<IoError>(&bytes)) {
        describe_error(err, path, *error);
        return file_tool_cannot_read;
    }
    std::string_view text = std::get<std::string>(bytes);
    // An editor may put a byte-order mark before the header; the program
    // never writes one, so the resealed file goes without it.
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    auto read = read_data_text(text, false);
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

std::size_t task_count(const TaskStore& store) {
    std::size_t count = 0;
    for (const auto& [area, list] : store.areas()) count += list.size();
    return count;
}

// An export written over the data file by a slip of the hand would lose every
// task, so a target that starts like a data file is never written.
bool holds_data_file(FileSystem& files, const std::string& path) {
    auto bytes = files.read_whole_file(path);
    const std::string* text = std::get_if<std::string>(&bytes);
    if (!text) return false;
    std::string_view first = std::string_view(*text).substr(0, text->find('\n'));
    // A data file saved by an editor that adds a byte-order mark is one too.
    if (first.starts_with(byte_order_mark)) first.remove_prefix(byte_order_mark.size());
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    return is_data_file_header(first);
}

// args: the format, the data file and, optionally, where to write; for the
// table, "--raw" before the data file.
int export_tasks(FileSystem& files, std::vector<std::string> args, TextSink& out, TextSink& err) {
    const std::string format = args[0];
    if (format != "ics" && format != "csv") {
        err << "unknown export format \"" << format << "\"\n" << usage;
        return file_tool_cannot_read;
    }
    const bool raw = args.size() > 1 && args[1] == "--raw";
    if (raw) args.erase(args.begin() + 1);
    const bool misplaced = std::find(args.begin() + 1, args.end(), "--raw") != args.end();
    if ((raw && format != "csv") || misplaced || args.size() < 2 || args.size() > 3) {
        err << usage;
        return file_tool_cannot_read;
    }
    const std::string& path = args[1];
    const DataFileOutcome outcome = read_data_file(files, path);
    const auto* loaded = std::get_if<LoadedData>(&outcome);
    if (!loaded) {
        const int code = report_not_loaded(err, path, outcome);
        err << path << ": not exported\n";
        return code;
    }
    const std::string text = format == "ics" ? write_calendar_text(loaded->store)
                                             : write_csv_text(loaded->store, raw ? CsvCells::Raw : CsvCells::Safe);
    if (args.size() < 3) {
        out << text;
        if (!out.flush()) {
            err << path << ": not exported: standard output could not be written\n";
            return file_tool_cannot_read;
        }
        return file_tool_ok;
    }
    const std::string& target = args[2];
    if (holds_data_file(files, target)) {
        err << target << ": holds a data file; not overwritten\n";
        return file_tool_cannot_read;
    }
    if (auto error = write_whole_file(files, target, text)) {
        err << target << ": not written: " << error->message << '\n';
        return file_tool_cannot_read;
    }
    const std::size_t tasks = task_count(loaded->store);
    out << path << ": exported " << tasks << (tasks == 1 ? " task" : " tasks") << " to " << target << '\n';
    return file_tool_ok;
}

}  // namespace

int run_file_tool(const std::vector<std::string>& args, FileSystem& files, TextSink& out, TextSink& err) {
    if (!args.empty() && args[0] == "export") {
        if (args.size() < 3 || args.size() > 5) {
            err << usage;
            return file_tool_cannot_read;
        }
        return export_tasks(files, std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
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
