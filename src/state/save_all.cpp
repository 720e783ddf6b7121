#include "state/save_all.h"

#include <string>

#include "model/data_file.h"
#include "model/data_store.h"
#include "state/data_file_sync.h"

void save_all(AppState& app) {
    if (app.files == nullptr) {
        app.save_failed = true;
        return;
    }
    FileSystem& files = *app.files;
    const std::string text = write_data_text(app.settings, app.store);
    // Without a stamp the data file is not followed, and not looked at.
    const FileOnDisk disk = app.data_file_stamp ? look_at_file(files, app.data_path) : FileOnDisk{};
    // What is on disk already says what we would write: writing it again
    // would only make the backup lose the previous version.
    if (disk.kind == FileOnDisk::Kind::Read && disk.bytes == text) {
        app.save_failed = false;
        app.data_file_stamp = disk.stamp();
        return;
    }
    if (app.data_file_stamp && must_keep_theirs_before_save(*app.data_file_stamp, disk)) {
        // Another program changed the file since we last wrote or read it:
        // theirs is copied aside before ours replaces it. When it cannot be
        // copied, ours is not written over it.
        if (!keep_their_file(app, files, app.data_path, disk.stamp())) {
            app.save_failed = true;
            return;
        }
    }
    const SavedText saved = save_text_replacing(files, app.data_path, text);
    app.save_failed = saved.failure.has_value();
    if (app.save_failed || !app.data_file_stamp) return;
    // The version we replaced is in the backup. One another program put in
    // place after the look above is not the one we know: it is kept.
    if (saved.replaced) {
        const std::string backup = app.data_path + ".bak";
        const FileOnDisk replaced = look_at_file(files, backup);
        if (must_keep_theirs_before_save(*app.data_file_stamp, replaced)) {
            (void)keep_their_file(app, files, backup, replaced.stamp());
        }
    }
    app.data_file_stamp = stamp_of_bytes(text);
}
