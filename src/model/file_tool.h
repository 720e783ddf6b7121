#pragma once
// The tavolin-file tool for people who edit the data file by hand (check,
// print and reseal) or take their tasks to other programs (export).
#include <string>
#include <vector>

#include "model/file_system.h"
#include "model/text_sink.h"

// Exit codes of the tool.
inline constexpr int file_tool_ok = 0;           // loaded, printed, resealed or exported
inline constexpr int file_tool_damaged = 1;      // the file breaks a rule
inline constexpr int file_tool_cannot_read = 2;  // missing, unreadable, not saved, or bad usage

// args are the arguments after the program's name, in UTF-8.
int run_file_tool(const std::vector<std::string>& args, FileSystem& files, TextSink& out, TextSink& err);
