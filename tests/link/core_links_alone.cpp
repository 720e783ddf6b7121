// Linked with the core alone: it reaches the full save, the step runner, the
// undo history, the look at the data file and the load, so that the core
// needing anything of the Windows glue (its file system, a window call)
// fails the build here.
#include <memory>
#include <string>

#include "model/data_store.h"
#include "state/data_file_sync.h"
#include "state/save_all.h"
#include "state/step_runner.h"
#include "state/task_changes.h"

namespace {

// Stands in for a file system, so that nothing of a platform's is needed.
class NoFiles final : public FileSystem {
public:
    std::variant<std::unique_ptr<OutputFile>, IoError> create_file(const std::string&) override { return refused(); }
    std::variant<std::string, IoError> read_whole_file(const std::string&) override { return refused(); }
    Existence exists(const std::string&) override { return Existence::Absent; }
    std::optional<IoError> copy_file(const std::string&, const std::string&) override { return refused(); }
    std::optional<IoError> rename_file(const std::string&, const std::string&) override { return refused(); }

private:
    static IoError refused() { return {false, 1, "no files here", false}; }
};

}  // namespace

int main() {
    NoFiles files;
    if (install_app(std::make_unique<AppState>())) return 1;
    bool saved_failed = false;
    run_step(StepScope::of_program(), [&](AppState& app) {
        app.files = &files;
        app.data_path = "Tavolin-data.txt";
        record_change(app, [](TaskStore& store) {
            static_cast<void>(store.add_task(AreaKey::undated(), end_of_list, "A task", false, 0));
        });
        return save_and_repaint();
    });
    with_app([&](AppState& app) {
        look_at_data_file(app, false);
        saved_failed = app.save_failed;
    });
    take_out_app();
    static_cast<void>(load_with_recovery(files, "Tavolin-data.txt"));
    // Nothing can be written here: a save that said otherwise would be wrong.
    return saved_failed ? 0 : 1;
}
