#include "startup/start_with_windows_win.h"

#include "startup/package_path_win.h"
#include "startup/run_entry.h"
#include "startup/run_entry_win.h"
#include "startup/startup_task_win.h"

bool query_startup() noexcept {
    if (is_packaged()) return query_packaged_startup();
    return run_entry_matches(run_value_name, startup_command_line());
}

bool toggle_startup(bool was_on) noexcept {
    if (is_packaged()) {
        if (toggle_packaged_startup(was_on)) return true;
        open_startup_apps_page();
        return false;
    }
    if (was_on) return write_run_entry(run_value_name, std::nullopt);
    return write_run_entry(run_value_name, startup_command_line());
}
