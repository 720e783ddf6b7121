// tavolin-file: check, print, reseal or export a data file (see README.md).
#include <cstdio>

#include "model/data_store.h"
#include "model/file_tool.h"
#include "platform/console.h"

namespace {

// Standard output or standard error, through the C library's buffer.
class StandardStream final : public TextSink {
public:
    explicit StandardStream(std::FILE* stream) : stream_(stream) {}

    void write(std::string_view text) override {
        if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) failed_ = true;
    }

    bool flush() override {
        if (std::fflush(stream_) != 0 || std::ferror(stream_)) failed_ = true;
        return !failed_;
    }

private:
    std::FILE* stream_;
    bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    use_binary_standard_output();
    std::vector<std::string> args = utf8_command_line_arguments(argc, argv);
    if (!args.empty()) args.erase(args.begin());
    StandardStream out(stdout);
    StandardStream err(stderr);
    return run_file_tool(args, system_file_system(), out, err);
}
