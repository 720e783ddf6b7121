#pragma once
// The tasks written for other programs: a calendar file of to-dos and a
// comma-separated table for spreadsheets. Both are pure functions of the
// store, so the same data file always gives the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/task_store.h"

// Every to-do's DTSTAMP. The data file keeps no time of change, and a stamp
// read from the clock would make each export differ from the last, so the
// stamp is the first moment of day 0.
inline constexpr std::string_view calendar_stamp = "19700101T000000Z";

// A task's colour by its English name ("Red"); empty for none.
std::string_view colour_name(TaskColour colour);

// The UID of the to-do of the task with this id: ids are given in file order
// at every load, so the same file gives the same UIDs.
std::string calendar_uid(std::int32_t id);

// A value escaped as calendar TEXT: backslash, semicolon and comma take a
// backslash, every line break (CR LF, CR or LF) becomes "\n", and control
// characters other than TAB, which TEXT cannot hold, become U+FFFD.
std::string escape_calendar_text(std::string_view text);

// One content line (without its line end) folded into physical lines of at
// most 75 octets, each ended by CR LF, continuation lines starting with a
// space. A fold never falls inside a UTF-8 sequence.
std::string fold_calendar_line(std::string_view line);

// The whole calendar: one VTODO per task in store order (the undated list,
// then the days in order), each copy after the first of its group related to
// the first one.
std::string write_calendar_text(const TaskStore& store);

// One field as a comma-separated table holds it: quoted, with quotes doubled,
// when it holds a comma, a quote, a CR or an LF; unchanged otherwise.
std::string csv_field(std::string_view field);

// One field made safe for a spreadsheet: control characters other than TAB,
// CR and LF, which a table cannot show, become U+FFFD; a cell that starts
// with "=", "+", "-", "@", TAB or CR, which a spreadsheet would take for a
// formula, starts with a single quote and is quoted; then as csv_field.
std::string safe_csv_field(std::string_view field);

// How the table's cells are written: made safe by safe_csv_field, or exactly
// as the tasks hold them (only quoted where the table needs it).
enum class CsvCells { Safe, Raw };

// The whole table: a byte-order mark (so spreadsheets read the text as UTF-8
// rather than in the system's code page), the header row "date,done,colour,
// text,prompt", then one row per task in store order; rows end with CR LF.
std::string write_csv_text(const TaskStore& store, CsvCells cells = CsvCells::Safe);
