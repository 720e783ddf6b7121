#include "state/save_all.h"

#include <utility>

#include "model/conflict_copy_names.h"
#include "model/data_file.h"
#include "state/data_file_sync.h"
#include "state/save_queue.h"

namespace {
void carry_out_at_once(AppState& app, SaveRequest& request);
}  // namespace

void save_all(AppState& app) {
    if (app.files == nullptr) {
        app.save_failed = true;
        return;
    }
    DataText composed = write_hashed_data_text(app.settings, app.store);
    SaveRequest request;
    request.data_path = app.data_path;
    request.stamp = stamp_of_text(composed);
    request.text = std::move(composed.text);
    // Without a stamp the data file is not followed, and not looked at.
    request.followed = app.data_file_stamp.has_value();
    if (request.followed) request.base_path = kept_base_name(app.data_path);
    // Another program's version is merged with ours, unless a merge of it
    // could not be made: then it is set aside as before.
    request.merge_theirs = !std::exchange(app.merge_refused, false);
    // While an earlier save is on its way, what it leaves is what this one
    // knows: the writer fills it in.
    if (request.followed && !app.save_on_its_way()) {
        request.known = KnownDataFile{*app.data_file_stamp, app.data_file_facts};
    }
    if (app.save_queue != nullptr) {
        if (const std::uint64_t number = app.save_queue->post(std::move(request))) {
            app.saves_posted = number;
            return;
        }
        // A closed queue (the program is ending): written here, once the
        // writer is done with what it had; a writer still held up by the
        // disk is not met on the same files, the save counts as failed.
        if (!app.save_queue->wait_until_written(SaveWriter::last_save_wait)) {
            app.save_failed = true;
            return;
        }
        for (SaveOutcome& outcome : app.save_queue->take_outcomes()) (void)take_save_outcome(app, std::move(outcome));
        if (request.followed && !request.known) {
            request.known = KnownDataFile{*app.data_file_stamp, app.data_file_facts};
        }
    }
    carry_out_at_once(app, request);
}

bool settle_merge_now(AppState& app) {
    if (!app.theirs_to_merge && app.copies_to_merge.empty()) return false;
    const DataFileLook look = look_at_data_file(app, false);
    // A merge that has to wait (an editor open on a task, a save still on
    // its way) does not keep ours off the disk: theirs is then set aside.
    if (app.theirs_to_merge) {
        app.theirs_to_merge = false;
        app.merge_refused = true;
    }
    if (!look.effects.save && !app.merge_refused) return false;
    save_all(app);
    return true;
}

void keep_shared_version(AppState& app, std::string bytes) {
    if (app.files == nullptr || !app.data_file_stamp) return;
    SaveRequest request;
    request.data_path = app.data_path;
    request.base_path = kept_base_name(app.data_path);
    request.text = std::move(bytes);
    request.followed = true;
    request.base_only = true;
    if (!app.save_on_its_way()) request.known = KnownDataFile{*app.data_file_stamp, app.data_file_facts};
    if (app.save_queue != nullptr) {
        if (const std::uint64_t number = app.save_queue->post(std::move(request))) app.saves_posted = number;
        return;
    }
    (void)take_save_outcome(app, carry_out_save(*app.files, request));
}

bool take_save_outcome(AppState& app, SaveOutcome outcome) {
    const bool was_failed = app.save_failed;
    app.save_failed = outcome.failed;
    if (app.data_file_stamp && outcome.known) {
        app.data_file_stamp = outcome.known->stamp;
        app.data_file_facts = outcome.known->facts;
    }
    for (std::string& name : outcome.kept_copies) {
        app.kept_copies.push_back(std::move(name));
        if (app.announce_kept_copy) app.announce_kept_copy(app.control_window);
    }
    if (outcome.theirs_to_merge) app.theirs_to_merge = true;
    for (std::string& name : outcome.copies_to_merge) app.copies_to_merge.push_back(std::move(name));
    if (outcome.number > app.saves_taken) app.saves_taken = outcome.number;
    return app.save_failed != was_failed;
}

namespace {
// A save without the writer: one that left their version to merge merges it
// here and saves the result.
void carry_out_at_once(AppState& app, SaveRequest& request) {
    (void)take_save_outcome(app, carry_out_save(*app.files, request));
    (void)settle_merge_now(app);
}
}  // namespace
