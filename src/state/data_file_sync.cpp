#include "state/data_file_sync.h"

#include <utility>

#include "model/conflict_copy_names.h"
#include "model/data_file.h"
#include "model/task_merge.h"
#include "state/save_all.h"
#include "state/task_changes.h"

namespace {
bool editing_a_task(const EditorState& editor) { return editor.request && edited_task(*editor.request); }

// The panel's state that names tasks by id or by place belongs to the old list.
void forget_old_rows(PanelState& panel) {
    panel.hover = PanelHover{};
    panel.copied_task.reset();
    panel.first_rows.clear();
}
// The version both sides last shared, when it is kept and whole.
std::optional<LoadedData> read_kept_base(FileSystem& files, const std::string& data_path) {
    auto bytes = files.read_whole_file(kept_base_name(data_path));
    auto* text = std::get_if<std::string>(&bytes);
    if (text == nullptr) return std::nullopt;
    auto read = read_data_text(*text);
    auto* loaded = std::get_if<LoadedData>(&read);
    if (loaded == nullptr) return std::nullopt;
    return std::move(*loaded);
}
}  // namespace

void merge_their_version(AppState& app, const LoadedData& theirs, const KnownDataFile& their_file) {
    const std::optional<LoadedData> base = read_kept_base(*app.files, app.data_path);
    const LoadedData ours{app.settings, app.store};
    MergedData merged = merge_data(base ? &*base : nullptr, ours, theirs);
    // The tasks' ids are the merge's now.
    forget_old_rows(app.panel);
    (void)record_change(app, [&](TaskStore& store) { store.replace_with(merged.data.store); });
    app.settings = merged.data.settings;
    app.data_file_stamp = their_file.stamp;
    app.data_file_facts = their_file.facts;
    app.theirs_to_merge = false;
    app.merged_notice = true;
}

namespace {
// Merges the copies a save kept of versions it had just replaced, each then
// removed; one that cannot be read or removed stays, announced as any kept
// copy.
void merge_kept_copies(AppState& app) {
    for (std::string& name : std::exchange(app.copies_to_merge, {})) {
        auto bytes = app.files->read_whole_file(name);
        std::optional<LoadedData> theirs;
        if (auto* text = std::get_if<std::string>(&bytes)) {
            auto read = read_data_text(*text);
            if (auto* loaded = std::get_if<LoadedData>(&read)) theirs = std::move(*loaded);
        }
        if (theirs) {
            merge_their_version(app, *theirs, KnownDataFile{*app.data_file_stamp, app.data_file_facts});
            if (!app.files->remove_file(name)) continue;
        }
        app.kept_copies.push_back(std::move(name));
        if (app.announce_kept_copy) app.announce_kept_copy(app.control_window);
    }
}
}  // namespace

bool keep_their_file(AppState& app, FileSystem& files, const std::string& path, const KnownDataFile& theirs) {
    std::string name = conflict_name(files, app.data_path);
    // A copy, so the data file never goes missing (a sync client would pass
    // that on as a delete), and never over an existing file: the copy refuses
    // a name taken meanwhile.
    if (files.copy_to_new_name(path, name)) return false;
    app.data_file_stamp = theirs.stamp;
    app.data_file_facts = theirs.facts;
    app.kept_copies.push_back(std::move(name));
    if (app.announce_kept_copy) app.announce_kept_copy(app.control_window);
    return true;
}

DataFileLook look_at_data_file(AppState& app, bool menu_open, bool wait_for_writer) {
    DataFileLook look;
    if (!app.data_file_stamp || app.files == nullptr) return look;
    // The state's idea of the data file is the one the save on its way
    // leaves: the look waits for its outcome.
    if (app.save_on_its_way()) {
        look.look_again = true;
        return look;
    }
    if (!app.copies_to_merge.empty()) {
        // The merge renumbers tasks: it waits while something holds their ids.
        if (editing_a_task(app.editor) || gesture_running(app.panel) || menu_open) {
            look.look_again = true;
            return look;
        }
        const Theme before = app.settings.theme;
        merge_kept_copies(app);
        look.effects = save_and_repaint();
        look.effects.start_timers.push_back({TIMER_MERGED_NOTICE, merged_notice_ms});
        look.merged = app.merged_notice;
        look.theme_changed = app.settings.theme != before;
        return look;
    }
    FileSystem& files = *app.files;
    // The file as we last wrote or read it: our own save, or another file
    // of the folder changed.
    // A merge that waits has ours still to save, whatever the file is now.
    const bool to_merge = std::exchange(app.theirs_to_merge, false);
    if (app.data_file_facts.known && same_file_facts(files.file_facts(app.data_path), app.data_file_facts)) {
        if (to_merge) look.effects = save_and_repaint();
        return look;
    }
    FileOnDisk disk = look_at_file(files, app.data_path);
    const DataFileStamp on_disk = disk.stamp();
    if (disk.kind == FileOnDisk::Kind::Read && on_disk == *app.data_file_stamp) {
        // The same bytes under other facts (copied back, touched): known
        // now by these.
        app.data_file_facts = disk.facts;
        if (to_merge) look.effects = save_and_repaint();
        return look;
    }
    std::optional<LoadedData> theirs;
    if (disk.kind == FileOnDisk::Kind::Read) {
        auto read = read_data_text(disk.bytes);
        if (auto* loaded = std::get_if<LoadedData>(&read)) theirs = std::move(*loaded);
    }
    // Changes of ours that the disk lacks: a failed save, or one that left
    // their version to merge.
    const OursUnsaved ours{app.save_failed || to_merge, editing_a_task(app.editor),
                           gesture_running(app.panel) || menu_open};
    switch (decide_on_change(*app.data_file_stamp, disk, theirs.has_value(), ours, wait_for_writer)) {
        case ChangeAction::Nothing:
            if (to_merge) look.effects = save_and_repaint();
            break;
        case ChangeAction::LookAgainLater:
            app.theirs_to_merge = to_merge;
            look.look_again = true;
            break;
        case ChangeAction::Reload: {
            const Theme before = app.settings.theme;
            app.store = std::move(theirs->store);
            app.settings = settings_after_reload(app.settings, theirs->settings);
            app.data_file_stamp = on_disk;
            app.data_file_facts = disk.facts;
            forget_old_rows(app.panel);
            // The history's steps name tasks of the old list: undoing one
            // would change the new list at random.
            clear_history(app);
            // Theirs is now what both sides share.
            keep_shared_version(app, std::move(disk.bytes));
            look.effects = repaint_only();
            look.reloaded = true;
            look.theme_changed = app.settings.theme != before;
            break;
        }
        case ChangeAction::KeepTheirsAside:
            if (theirs) {
                // A data file we can read: ours is merged into it, not set beside it.
                const Theme before = app.settings.theme;
                merge_their_version(app, *theirs, KnownDataFile{on_disk, disk.facts});
                look.effects = save_and_repaint();
                look.effects.start_timers.push_back({TIMER_MERGED_NOTICE, merged_notice_ms});
                look.merged = true;
                look.theme_changed = app.settings.theme != before;
                break;
            }
            if (!keep_their_file(app, files, app.data_path, KnownDataFile{on_disk, disk.facts})) {
                look.look_again = true;
                break;
            }
            look.effects = save_and_repaint();
            break;
        case ChangeAction::SaveOurs:
            look.effects = save_and_repaint();
            break;
    }
    return look;
}
