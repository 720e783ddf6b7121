#include "services/tray_icon_win.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "services/tray_tooltip.h"
#include "state/control_messages.h"
#include "state/control_timers.h"
#include "text/ui_text.h"

namespace {
void destroy_icon(AppIcon* icon) { DestroyIcon(reinterpret_cast<HICON>(icon)); }
void keep_shared_icon(AppIcon*) {}

#ifdef TAVOLIN_TEST_HOOKS
std::array<wchar_t, tray_tip_capacity> last_tip{};
std::size_t adds_to_refuse = 0;
std::size_t adds_refused = 0;
#endif

NOTIFYICONDATAW icon_record(const AppState& app) {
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
}

DWORD operation_of(TrayCall call) {
    switch (call) {
        case TrayCall::Add:
            return NIM_ADD;
        case TrayCall::Modify:
            return NIM_MODIFY;
        case TrayCall::Delete:
        case TrayCall::None:
            break;
    }
    return NIM_DELETE;
}

// The one call to the shell; true when it took it.
bool hand_to_shell(TrayCall call, NOTIFYICONDATAW& data) {
#ifdef TAVOLIN_TEST_HOOKS
    if (call == TrayCall::Add && adds_to_refuse > 0) {
        --adds_to_refuse;
        ++adds_refused;
        return false;
    }
    if (call != TrayCall::Delete) std::copy(std::begin(data.szTip), std::end(data.szTip), last_tip.begin());
#endif
    return Shell_NotifyIconW(operation_of(call), &data) != FALSE;
}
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

void update_tray_icon(TrayOccasion occasion) noexcept {
    TrayCall call = TrayCall::None;
    NOTIFYICONDATAW data{};
    if (!with_app([&](AppState& app) {
            const TrayPlan plan = plan_tray_call(app.tray_icon, occasion);
            app.tray_icon = plan.state;
            call = plan.call;
            data = icon_record(app);
        })) {
        return;
    }
    // The shell's answers, taken in once the calls are made: they send
    // messages to the shell's window, so the state is given back meanwhile.
    struct Answer {
        TrayCall call = TrayCall::None;
        bool taken = false;
    };
    std::array<Answer, 2> answers{};
    if (call != TrayCall::None) {
        answers[0] = {call, hand_to_shell(call, data)};
        if (!answers[0].taken) {
            const TrayCall second = tray_second_call(call);
            if (second != TrayCall::None) answers[1] = {second, hand_to_shell(second, data)};
        }
    }
    std::optional<std::uint32_t> retry;
    with_app([&](AppState& app) {
        for (const Answer& answer : answers) app.tray_icon = after_tray_call(app.tray_icon, answer.call, answer.taken);
        retry = tray_retry_delay_ms(app.tray_icon);
    });
    if (retry) {
        SetTimer(data.hWnd, TIMER_TRAY_RETRY, *retry, nullptr);
    } else {
        KillTimer(data.hWnd, TIMER_TRAY_RETRY);
    }
}

#ifdef TAVOLIN_TEST_HOOKS
wchar_t last_tray_tip_unit(std::size_t index) noexcept { return index < last_tip.size() ? last_tip[index] : 0; }
void refuse_tray_adds(std::size_t count) noexcept { adds_to_refuse = count; }
std::size_t refused_tray_adds() noexcept { return adds_refused; }
#endif
