/*
 * Lays out each text item with DirectWrite and keeps the largest width, starting from 0 for a list
 * without text.
 */
#include "menu/menu_measure_win.h"

#include <dwrite.h>

#include <algorithm>
#include <string>

#include "menu/menu_geometry.h"
#include "platform/com_ptr_win.h"
#include "platform/utf_win.h"

float widest_menu_text(const DrawingResources& resources, const MenuItems& items) {
    float widest = 0;
    for (const MenuItem& item : items) {
        if (item.is_separator()) continue;
        const std::wstring text = to_wide(item.text);
        ComPtr<IDWriteTextLayout> layout;
        // The 2000 DIP layout is far wider than max_width, so a text long enough to wrap here has
        // its level capped at 420 anyway.
        if (FAILED(resources.dwrite_factory->CreateTextLayout(
                text.c_str(), static_cast<UINT32>(text.size()), resources.format(TextFormatId::Regular),
                menu_metrics::measure_width, menu_metrics::measure_height, layout.put())))
            continue;
        DWRITE_TEXT_METRICS metrics{};
        if (SUCCEEDED(layout->GetMetrics(&metrics))) widest = std::max(widest, metrics.width);
    }
    return widest;
}
