#pragma once
// The panel's share of AppState: the last paint's hit map, the hover, the
// gesture and the calendar's scroll state, all read by the next paint.
#include <cstdint>
#include <map>
#include <optional>

#include "model/task_store.h"
#include "panel/hit_test.h"
#include "render/hit_map.h"

enum class PanelGesture { None, Resizing, Splitter, Columns, TaskDrag };

struct PanelState {
    PanelHitMap hit_map;  // of the last successful paint
    PanelHover hover;
    PanelGesture gesture = PanelGesture::None;
    std::int32_t week_offset = 0;
    std::map<AreaKey, std::uint64_t> first_rows;  // per-area first shown row
    std::optional<std::int32_t> copied_task;      // the "Copied" feedback
};
