/*
 * Decides whether a dragged row fades; without a drop area it does.
 */
#include "render/panel_view.h"

bool drag_row_faded(bool task_in_list, std::optional<AreaKey> drop_area) {
    const bool copies = task_in_list && drop_area.has_value() && !drop_area->is_undated();
    return !copies;
}
