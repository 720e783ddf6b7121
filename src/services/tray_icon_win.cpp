#include "services/tray_icon_win.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "services/tray_tooltip.h"
#include "state/control_messages.h"
#include "text/ui_text.h"

namespace {
void destroy_icon(AppIcon* icon) { DestroyIcon(reinterpret_cast<HICON>(icon)); }
void keep_shared_icon(AppIcon*) {}

#ifdef TAVOLIN_TEST_HOOKS
std::array<wchar_t, tray_tip_capacity> last_tip{};
#endif
}  // namespace

OwnedOpaque<AppIcon> load_app_icon(int metric) noexcept {
    const int size = GetSystemMetrics(metric);
    if (HANDLE loaded =
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)) {
        return OwnedOpaque<AppIcon>(static_cast<AppIcon*>(loaded), destroy_icon);
    }
    if (HICON shared = LoadIconW(nullptr, IDI_APPLICATION)) {
        return OwnedOpaque<AppIcon>(reinterpret_cast<AppIcon*>(shared), keep_shared_icon);
    }
    return no_owned_opaque<AppIcon>();
}

void update_tray_icon(DWORD operation) noexcept {
    const std::optional<NOTIFYICONDATAW> record = read_app([](AppState& app) {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = static_cast<HWND>(app.control_window);
        data.uID = tray_icon_id;
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = WM_TRAY_CALLBACK;
        data.hIcon = reinterpret_cast<HICON>(app.small_icon.get());
        const auto tip = tray_tip_field(utf8_to_utf16(tray_tooltip_text(app.hotkey_in_effect, current_ui_text())));
        static_assert(sizeof(data.szTip) / sizeof(data.szTip[0]) == tray_tip_capacity);
        for (std::size_t i = 0; i < tip.size(); ++i) data.szTip[i] = static_cast<wchar_t>(tip[i]);
        return data;
    });
    if (!record) return;
    NOTIFYICONDATAW data = *record;
#ifdef TAVOLIN_TEST_HOOKS
    if (operation != NIM_DELETE) std::copy(std::begin(data.szTip), std::end(data.szTip), last_tip.begin());
#endif
    Shell_NotifyIconW(operation, &data);
}

#ifdef TAVOLIN_TEST_HOOKS
wchar_t last_tray_tip_unit(std::size_t index) noexcept { return index < last_tip.size() ? last_tip[index] : 0; }
#endif
