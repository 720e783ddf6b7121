// The tavolin-file tool: its commands, messages and exit codes.
#include "model/file_tool.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "memory_file_system.h"
#include "model/data_file.h"
#include "model/task_export.h"
#include "string_sink.h"

namespace {

// The data file's name in the memory file system. Expected messages and the names of the backup
// and temporary file are built from it.
const std::string path = "data.txt";

// What one run leaves behind. The two outputs are kept apart, because the tests also check which
// of them a message goes to.
struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// Runs the tool in memory. The file system is passed by reference, so a later run sees what an
// earlier one wrote, as when check follows reseal. failing_out makes only the standard output
// fail; messages to the error output are still collected.
ToolRun run(MemoryFileSystem& files, std::vector<std::string> args, bool failing_out = false) {
    StringSink out(failing_out), err;
    const int code = run_file_tool(args, files, out, err);
    return ToolRun{code, out.text, err.text};
}

// Three tasks, two of them linked copies of each other, and one coloured day;
// written once, so that every use holds the same identities.
std::string sample_text() {
    static const std::string text = [] {
        Settings settings;
        TaskStore store;
        store.add_task(AreaKey::undated(), end_of_list, "plain", false, 0);
        // This task and the next share the last argument 1, which makes them the linked pair. With
        // the plain task and the coloured day this gives the counts that check and reseal report:
        // 3 tasks, 2 linked copies, 1 coloured day.
        store.add_task(AreaKey::undated(), end_of_list, "linked", false, 1);
        store.add_task(AreaKey::of_day(20000), end_of_list, "linked", false, 1);
        store.set_day_colour(20001, TaskColour::Yellow);
        return write_data_text(settings, store);
    }();
    return text;
}

// The sample with its check line replaced, as after an edit by hand.
std::string unsealed_text() {
    std::string text = sample_text();
    // rfind takes the last "end" with its tab, so the cut starts at the check line. The new value
    // keeps the form of sixteen digits, and the rest of the text stays as it was.
    text.replace(text.rfind("end\t"), std::string::npos, "end\t0000000000000000\n");
    return text;
}

TEST(FileTool, CheckReportsTheContentsOfAGoodFile) {
    MemoryFileSystem files;
    files.files[path] = sample_text();
    const ToolRun result = run(files, {"check", path});
    EXPECT_EQ(result.code, file_tool_ok);
    // The whole line is compared, including the singular "day" for a count of one.
    EXPECT_EQ(result.out, path + ": loads: 3 tasks, 2 linked copies, 1 coloured day\n");
}

TEST(FileTool, CheckNamesTheBrokenRuleOfADamagedFile) {
    MemoryFileSystem files;
    files.files[path] = unsealed_text();
    const ToolRun result = run(files, {"check", path});
    EXPECT_EQ(result.code, file_tool_damaged);
    // rfind with position 0 looks for the prefix at the start only, so a result of 0 means "starts
    // with". The text after the prefix is left open here.
    EXPECT_EQ(result.out.rfind(path + ": damaged", 0), 0u) << result.out;
}

// Ends a text with its correct check line.
std::string sealed(std::string body) {
    // Sixteen hexadecimal digits and the terminating null. The hash covers the body up to the
    // check line and not the line itself; %016llx pads a small value with zeros, so the field
    // keeps its width.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a_64(body)));
    return body + "end\t" + hash + "\n";
}

// The files carry a correct check line, so the bad line is the only broken rule and its reason
// cannot be hidden behind a wrong checksum.
TEST(FileTool, CheckGivesTheLineNumberAndTheRuleOfABadLine) {
    struct Case {
        std::string third_line;
        std::string reason;
    };
    for (const Case& c : {Case{"what\n", "unknown line kind"}, Case{"\n", "empty line"},
                          Case{"cfg\tperiod\t8\n", "period is not 7, 14, 21 or 30"}}) {
        MemoryFileSystem files;
        files.files[path] = sealed("TAVOLIN 1\ntask\t-\t0\tfine\n" + c.third_line);
        const ToolRun result = run(files, {"check", path});
        EXPECT_EQ(result.code, file_tool_damaged) << c.third_line;
        EXPECT_EQ(result.out.rfind(path + ": damaged at line 3: " + c.reason, 0), 0u) << result.out;
    }
}

TEST(FileTool, MissingAndUnreadableFilesExitWithTwoAndTheSystemsText) {
    MemoryFileSystem files;
    for (const char* command : {"check", "print", "reseal"}) {
        SCOPED_TRACE(command);
        ToolRun result = run(files, {command, path});
        EXPECT_EQ(result.code, file_tool_cannot_read);
        // Both outputs are searched together, because the commands differ in where they report:
        // for damaged files, check writes to standard output, print and reseal to the error
        // output.
        EXPECT_NE((result.out + result.err).find(path + ": missing: No such file."), std::string::npos);

        files.files[path] = sample_text();
        // A failure is requested by the name of the step and its path, here "read data.txt". The
        // file exists this time, so the tool must tell "unreadable" from "missing".
        files.failing.insert("read " + path);
        result = run(files, {command, path});
        EXPECT_EQ(result.code, file_tool_cannot_read);
        EXPECT_NE((result.out + result.err).find(path + ": unreadable: Injected failure."), std::string::npos);
        // Without clearing both, the next command would not start from a missing file.
        files.files.clear();
        files.failing.clear();
    }
}

TEST(FileTool, PrintWritesTheWritersText) {
    MemoryFileSystem files;
    files.files[path] = sample_text();
    ToolRun result = run(files, {"print", path});
    EXPECT_EQ(result.code, file_tool_ok);
    // A file that the program wrote itself comes back byte for byte, its check line included.
    EXPECT_EQ(result.out, sample_text());
    EXPECT_TRUE(result.err.empty());

    // A hand-edited file prints as the program would save it: the task's
    // leading spaces are dropped and the settings lines filled in.
    // The task's identity is the file's, so that the text is known.
    const std::string uid = "cfg\tuid\t0123456789abcdef0123456789abcdef\n";
    // The uid line follows the task that it belongs to. sealed() gives the hand-made text a
    // correct check line, since print refuses a file whose check line is wrong.
    files.files[path] = sealed("TAVOLIN 1\ntask\t-\t0\t  spaced\n" + uid);
    result = run(files, {"print", path});
    EXPECT_EQ(result.code, file_tool_ok);
    // The settings lines, absent from the input, come out before the task, while the uid line
    // stays behind it. The text differs from the input, so its check line has to be computed anew.
    EXPECT_EQ(result.out, sealed("TAVOLIN 1\ncfg\tsize\t1040 460\ncfg\topacity\t70\ncfg\tpin\t0\ncfg\tlock\t0\n"
                                 "cfg\tperiod\t7\ncfg\tview\t0\ncfg\tlist\t230\n"
                                 "cfg\tcols\t100 100 100 100 100 100 100\ntask\t-\t0\tspaced\n" +
                                 uid));
}

// A control character printed raw would act on the terminal; ESC [2J, for instance, clears the
// screen. Each is shown as U+2400 plus its value, so 0x1B becomes U+241B and 0x07 becomes U+2407,
// while DEL, 0x7F, has the picture U+2421.
TEST(FileTool, PrintShowsControlCharactersAsTheirPictures) {
    struct Case {
        const char* name;
        std::string line;   // the task's lines in the file
        std::string shown;  // what print gives for them
    };
    const std::vector<Case> cases{
        {"NUL", std::string("task\t-\t0\ta\0b\n", 12), "task\t-\t0\ta\u2400b\n"},
        {"ESC", "task\t-\t0\t\x1b]0;owned\x07x\n", "task\t-\t0\t\u241b]0;owned\u2407x\n"},
        {"BEL", "task\t-\t0\tring\x07\n", "task\t-\t0\tring\u2407\n"},
        {"DEL", "task\t-\t0\tx\x7Fy\n", "task\t-\t0\tx\u2421y\n"},
        {"in a prompt", "task\t-\t0\tx\ncfg\tnote\t\x1b[2J\n", "task\t-\t0\tx\ncfg\tnote\t\u241b[2J\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        files.files[path] = sealed("TAVOLIN 1\n" + c.line);
        ASSERT_EQ(run(files, {"check", path}).code, file_tool_ok);
        const ToolRun result = run(files, {"print", path});
        EXPECT_EQ(result.code, file_tool_ok) << result.err;
        // The leading line break ties the match to the start of a line.
        EXPECT_NE(result.out.find("\n" + c.shown), std::string::npos) << result.out;
        for (const char byte : result.out) {
            // Where char is signed, the bytes of a UTF-8 picture are negative and would count as
            // below 0x20; the cast prevents that. Tab and line feed are exempt because they
            // separate the fields and lines.
            const auto value = static_cast<unsigned char>(byte);
            EXPECT_FALSE((value < 0x20 && byte != '\t' && byte != '\n') || value == 0x7F) << int{value};
        }
        // What print shows is itself a data file that loads.
        files.files["printed.txt"] = result.out;
        // This holds only if print computes the check line over the text with the pictures and
        // does not copy the one from the file.
        EXPECT_EQ(run(files, {"check", "printed.txt"}).code, file_tool_ok);
    }
}

TEST(FileTool, PrintRefusesADamagedFile) {
    MemoryFileSystem files;
    files.files[path] = unsealed_text();
    const ToolRun result = run(files, {"print", path});
    EXPECT_EQ(result.code, file_tool_damaged);
    // Nothing may reach standard output before the file has proved whole, or a redirected print
    // would leave part of a damaged file behind.
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("damaged"), std::string::npos);
}

TEST(FileTool, ResealRenewsTheCheckLineThroughANormalSave) {
    MemoryFileSystem files;
    files.files[path] = unsealed_text();
    const ToolRun result = run(files, {"reseal", path});
    EXPECT_EQ(result.code, file_tool_ok) << result.err;
    EXPECT_EQ(result.out, path + ": resealed: 3 tasks, 2 linked copies, 1 coloured day\n");
    // Equality with the sample means that reseal changed the check line and nothing else; the
    // tasks keep their identities.
    EXPECT_EQ(files.files.at(path), sample_text());
    // Through the temporary file, with the edited file kept as the backup.
    EXPECT_EQ(files.files.at(path + ".bak"), unsealed_text());
    // The save writes this temporary file first and then puts it in the data file's place, so none
    // may remain after a success.
    EXPECT_EQ(files.files.count(path + ".0.tmp"), 0u);
    EXPECT_EQ(run(files, {"check", path}).code, file_tool_ok);
}

// A leading mark is three bytes before the header, so even the file with a correct checksum is
// refused by check. The cases also cover a wrong check line, and a file with CR LF and no check
// line at all.
TEST(FileTool, ResealDropsALeadingByteOrderMark) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c : {Case{"a sealed file", mark + sample_text()}, Case{"an edited file", mark + unsealed_text()},
                          Case{"with CR LF", mark + "TAVOLIN 1\r\ntask\t-\t0\tplain\r\n"}}) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        files.files[path] = c.text;
        // The program itself still counts such a file as damaged.
        EXPECT_EQ(run(files, {"check", path}).code, file_tool_damaged);
        const ToolRun result = run(files, {"reseal", path});
        EXPECT_EQ(result.code, file_tool_ok) << result.err;
        EXPECT_FALSE(files.files.at(path).starts_with(mark));
        // The line feed directly after the header shows that a CR is gone as well, not only the
        // mark.
        EXPECT_EQ(files.files.at(path).rfind("TAVOLIN 1\n", 0), 0u);
        EXPECT_EQ(run(files, {"check", path}).code, file_tool_ok);
    }
}

// Reseal forgives a wrong check line, but no other broken rule.
TEST(FileTool, ResealRefusesAFileThatBreaksAnotherRule) {
    MemoryFileSystem files;
    std::string text = unsealed_text();
    text.insert(text.find('\n') + 1, "task\t-\t0\n");  // three fields
    files.files[path] = text;
    const ToolRun result = run(files, {"reseal", path});
    EXPECT_EQ(result.code, file_tool_damaged);
    EXPECT_NE(result.err.find("not resealed"), std::string::npos);
    EXPECT_EQ(files.files.at(path), text);
    EXPECT_EQ(files.files.size(), 1u);  // no temporary file, no backup
}

TEST(FileTool, ResealReportsAFailedSave) {
    MemoryFileSystem files;
    files.files[path] = unsealed_text();
    // The step's name lists the new file, the file to be replaced and the backup, in that order.
    // Only this last step fails, so the temporary file has already been written when the error
    // comes.
    files.failing.insert("replace " + path + ".0.tmp " + path + " " + path + ".bak");
    const ToolRun result = run(files, {"reseal", path});
    EXPECT_EQ(result.code, file_tool_cannot_read);
    EXPECT_NE(result.err.find("replacing the data file: Injected failure."), std::string::npos) << result.err;
    // A failed replacement must leave the user's edited text in place.
    EXPECT_EQ(files.files.at(path), unsealed_text());
}

// The sample's store, as loading the sample gives it.
TaskStore sample_store() {
    auto read = read_data_text(sample_text());
    // std::get throws if the text did not load, which fails the calling test instead of handing it
    // an empty store.
    return std::get<LoadedData>(read).store;
}

TEST(FileTool, ExportWritesEachFormatToStandardOutputOrToAFile) {
    struct Case {
        const char* format;
        std::string expected;
    };
    // The expected text comes from the export writers themselves, so this test covers which writer
    // the tool picks and where the result goes, not the formats. It can match exactly because the
    // sample's identities stay the same between calls.
    for (const Case& c :
         {Case{"ics", write_calendar_text(sample_store())}, Case{"csv", write_csv_text(sample_store())}}) {
        SCOPED_TRACE(c.format);
        MemoryFileSystem files;
        files.files[path] = sample_text();
        ToolRun result = run(files, {"export", c.format, path});
        EXPECT_EQ(result.code, file_tool_ok) << result.err;
        EXPECT_EQ(result.out, c.expected);
        EXPECT_TRUE(result.err.empty());

        const std::string target = std::string("tasks.") + c.format;
        // An existing target that is not a data file may be overwritten; the refusals are tested
        // further down.
        files.files[target] = "an older export";
        result = run(files, {"export", c.format, path, target});
        EXPECT_EQ(result.code, file_tool_ok) << result.err;
        EXPECT_EQ(files.files.at(target), c.expected);
        // With a target, standard output carries this report. Without one it carries only the
        // export itself, so that it can be redirected.
        EXPECT_EQ(result.out, path + ": exported 3 tasks to " + target + "\n");
        EXPECT_EQ(files.files.at(path), sample_text());
    }
}

TEST(FileTool, ExportToAStandardOutputThatFailsSaysSoAndExitsWithTwo) {
    for (const char* format : {"ics", "csv"}) {
        SCOPED_TRACE(format);
        MemoryFileSystem files;
        files.files[path] = sample_text();
        // The last argument makes standard output fail. The message therefore has to come through
        // the error output, and it names the data file because there is no target.
        const ToolRun result = run(files, {"export", format, path}, true);
        EXPECT_EQ(result.code, file_tool_cannot_read);
        EXPECT_EQ(result.err, path + ": not exported: standard output could not be written\n");
        EXPECT_EQ(files.files.at(path), sample_text());
    }
}

TEST(FileTool, ExportRefusesADamagedFileAndWritesNothing) {
    for (const char* format : {"ics", "csv"}) {
        SCOPED_TRACE(format);
        MemoryFileSystem files;
        files.files[path] = unsealed_text();
        ToolRun result = run(files, {"export", format, path});
        EXPECT_EQ(result.code, file_tool_damaged);
        EXPECT_TRUE(result.out.empty());
        EXPECT_NE(result.err.find(path + ": damaged"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(path + ": not exported"), std::string::npos) << result.err;

        // The target does not exist beforehand, so a count of 0 shows that the tool did not even
        // create it.
        result = run(files, {"export", format, path, "out"});
        EXPECT_EQ(result.code, file_tool_damaged);
        EXPECT_EQ(files.files.count("out"), 0u);
    }
}

TEST(FileTool, ExportOfAMissingOrUnreadableFileExitsWithTwo) {
    MemoryFileSystem files;
    ToolRun result = run(files, {"export", "ics", path});
    EXPECT_EQ(result.code, file_tool_cannot_read);
    EXPECT_NE(result.err.find(path + ": missing: No such file."), std::string::npos) << result.err;

    files.files[path] = sample_text();
    files.failing.insert("read " + path);
    // A target is given here as well, to show that the failed read comes before the target is
    // created.
    result = run(files, {"export", "csv", path, "out"});
    EXPECT_EQ(result.code, file_tool_cannot_read);
    EXPECT_NE(result.err.find(path + ": unreadable: Injected failure."), std::string::npos) << result.err;
    EXPECT_EQ(files.files.count("out"), 0u);
}

TEST(FileTool, ExportNeverWritesOverADataFile) {
    struct Case {
        const char* name;
        std::string target;
        std::string content;
    };
    // The content decides, not the name or whether the file would load: a wrong check line, the
    // earlier header, a byte-order mark and CR LF are all still recognised as a data file.
    const std::vector<Case> cases{
        {"the file itself", path, sample_text()},
        {"another data file", "backup.txt", sample_text()},
        {"a damaged data file", "broken.txt", unsealed_text()},
        {"one of the earlier name", "old.txt", "VELLUMSTACK 1\r\ntask\t-\t0\tx\r\n"},
        {"one with a byte-order mark", "marked.txt", "\xEF\xBB\xBF" + sample_text()},
        {"a marked one with CR LF", "marked2.txt", "\xEF\xBB\xBFTAVOLIN 1\r\ntask\t-\t0\tx\r\n"},
    };
    for (const Case& c : cases) {
        MemoryFileSystem files;
        files.files[path] = sample_text();
        // In the first case the target is the data file itself, so this puts the same text under
        // the same name again.
        files.files[c.target] = c.content;
        const ToolRun result = run(files, {"export", "ics", path, c.target});
        EXPECT_EQ(result.code, file_tool_cannot_read) << c.name;
        EXPECT_NE(result.err.find(c.target + ": holds a data file; not overwritten"), std::string::npos) << c.name;
        EXPECT_EQ(files.files.at(c.target), c.content) << c.name;
    }
}

TEST(FileTool, ExportCsvWritesFormulaCellsSafelyUnlessRaw) {
    TaskStore store;
    // A cell that begins with "=" is taken as a formula by spreadsheet programs. The quotes and
    // the comma also need quoting in CSV.
    store.add_task(AreaKey::undated(), end_of_list, "=HYPERLINK(\"http://example.invalid\",\"x\")", false, 0);
    const std::string data = write_data_text(Settings{}, store);
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const std::vector<Case> cases{
        {{"export", "csv", path}, write_csv_text(store, CsvCells::Safe)},
        {{"export", "csv", "--raw", path}, write_csv_text(store, CsvCells::Raw)},
        {{"export", "csv", path, "out.csv"}, write_csv_text(store, CsvCells::Safe)},
        {{"export", "csv", "--raw", path, "out.csv"}, write_csv_text(store, CsvCells::Raw)},
    };
    // If both forms were equal for this task, the cases below would pass whatever the tool did
    // with --raw.
    ASSERT_NE(write_csv_text(store, CsvCells::Safe), write_csv_text(store, CsvCells::Raw));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size());
        MemoryFileSystem files;
        files.files[path] = data;
        const ToolRun result = run(files, c.args);
        EXPECT_EQ(result.code, file_tool_ok) << result.err;
        // The last argument tells where the export went. If the file was not written, operator[]
        // gives an empty text, and the comparison below fails instead of an exception ending the
        // test.
        const std::string written = c.args.back() == "out.csv" ? files.files["out.csv"] : result.out;
        EXPECT_EQ(written, c.expected);
    }
}

TEST(FileTool, ExportReportsATargetThatCannotBeWritten) {
    // Each step of writing the target fails once. Flush and close count too, because data accepted
    // by write can still be lost there.
    for (const char* step : {"create", "write", "flush", "close"}) {
        SCOPED_TRACE(step);
        MemoryFileSystem files;
        files.files[path] = sample_text();
        files.failing.insert(std::string(step) + " out");
        const ToolRun result = run(files, {"export", "csv", path, "out"});
        EXPECT_EQ(result.code, file_tool_cannot_read);
        // The message is the same for each step and names the target, not the data file that was
        // read.
        EXPECT_EQ(result.err, "out: not written: Injected failure.\n");
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(FileTool, BadUsageExitsWithTwo) {
    MemoryFileSystem files;
    files.files[path] = sample_text();
    // Covers too few and too many arguments, unknown commands and formats, and wrong letter case.
    // --raw is accepted only directly after csv and with a path behind it. The data file exists,
    // so the exit code cannot come from a missing file.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"check"},
                                               {"check", path, path},
                                               {"verify", path},
                                               {"CHECK", path},
                                               {"export"},
                                               {"export", "ics"},
                                               {"export", "ics", path, "out", "more"},
                                               {"export", "xml", path},
                                               {"export", "ICS", path, "out"},
                                               {"export", path, "ics"},
                                               {"export", "ics", "--raw", path},
                                               {"export", "csv", "--raw"},
                                               {"export", "csv", "--raw", path, "out", "more"},
                                               {"export", "csv", path, "--raw"},
                                               {"export", "--raw", "csv", path}}) {
        const ToolRun result = run(files, args);
        EXPECT_EQ(result.code, file_tool_cannot_read);
        EXPECT_NE(result.err.find("usage: tavolin-file"), std::string::npos);
        EXPECT_TRUE(result.out.empty());
    }
}

}  // namespace
