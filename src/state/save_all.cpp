#include "state/save_all.h"

#include "model/data_store.h"

void save_all(AppState& app, FileSystem& files) {
    app.save_failed = !save_data(files, app.data_path, app.settings, app.store);
}

void save_all(AppState& app) { save_all(app, system_file_system()); }
