// tavolin-file: check, print, reseal or export a data file (see README.md).
#include <iostream>

#include "model/data_store.h"
#include "model/file_tool.h"
#include "platform/console.h"

int main(int argc, char** argv) {
    use_binary_standard_output();
    std::vector<std::string> args = utf8_command_line_arguments(argc, argv);
    if (!args.empty()) args.erase(args.begin());
    return run_file_tool(args, system_file_system(), std::cout, std::cerr);
}
