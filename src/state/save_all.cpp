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
    if (app.data_file_stamp && must_keep_theirs_before_save(*app.data_file_stamp, look_at_file(files, app.data_path))) {
        // Another program changed the file since we last wrote or read it:
        // theirs is kept beside before ours replaces it. When it cannot be
        // moved, ours is not written over it.
        if (!keep_their_file(app, files)) {
            app.save_failed = true;
            return;
        }
    }
    const std::string text = write_data_text(app.settings, app.store);
    app.save_failed = save_data_text(files, app.data_path, text).has_value();
    if (!app.save_failed && app.data_file_stamp) app.data_file_stamp = stamp_of_bytes(text);
}
