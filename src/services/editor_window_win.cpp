#include "services/editor_window_win.h"

#include <dwmapi.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/geometry_win.h"
#include "platform/dwm_attributes_win.h"
#include "platform/gdi_owner_win.h"
#include "platform/utf_win.h"
#include "platform/work_area_win.h"
#include "render/palettes.h"
#include "render/shown_text.h"
#include "services/clipboard_win.h"
#include "services/edit_placeholder_win.h"
#include "services/editor_commit.h"
#include "services/editor_font.h"
#include "services/editor_geometry.h"
#include "services/editor_keys.h"
#include "services/editor_windows_win.h"
#include "state/step_runner.h"
#include "text/text_direction.h"
#include "text/ui_text.h"

namespace {

constexpr int edit_control_id = 1;

HWND hwnd_of(WindowHandle window) { return static_cast<HWND>(window); }

// A palette colour (#RRGGBB) as a COLORREF.
COLORREF gdi_colour(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

bool is_open_popup(const AppState& app, HWND window) {
    return window != nullptr && app.editor.is_open() && editor_popup(app.editor) == window;
}

SizeI client_size(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return to_rect_i(client).size();
}

std::wstring text_of(TextId id) { return to_wide(current_text(id)); }

int CALLBACK note_family(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Whether GDI has a family of this name.
bool gdi_family_installed(std::string_view family) {
    const std::wstring name = to_wide(family);
    LOGFONTW probe{};
    probe.lfCharSet = DEFAULT_CHARSET;
    if (name.size() >= LF_FACESIZE) return false;
    name.copy(probe.lfFaceName, name.size());
    WindowDc dc(nullptr);  // the screen's
    if (!dc) return false;
    bool found = false;
    EnumFontFamiliesExW(dc.get(), &probe, note_family, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The rows' text font of the current language at a size in DIP.
HFONT create_ui_font(float size, float scale) {
    const std::wstring face = to_wide(editor_face(current_ui_text().primary_language, gdi_family_installed));
    return CreateFontW(-px_round(size, scale), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, face.c_str());
}

// The EDIT's whole text; unpaired surrogates become U+FFFD.
std::string edit_text(HWND edit) {
    const int length = GetWindowTextLengthW(edit);
    if (length <= 0) return {};
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(edit, buffer.data(), length + 1);
    buffer.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return to_utf8(buffer);
}

// The text height of the font in the EDIT's context.
std::int32_t line_height_of(HWND edit, HFONT font) {
    WindowDc dc(edit);
    if (!dc) return 0;
    GdiSelection selection(dc.get(), font);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc.get(), &metrics)) return 0;
    return metrics.tmHeight;
}

// --- opening ---

struct OpenPlan {
    EditorRequest request;
    EditorLook look;
    std::string text;  // the initial text
    HWND panel = nullptr;
    RectI panel_rect;
    RectI popup;  // screen pixels
    float scale = 1.0f;
    std::int32_t bottom_limit = 0;
    COLORREF border = 0;
    COLORREF hint = 0;  // the bands' hints and the empty quick-add box's placeholder
};

const HitRegion* row_text_region(const PanelHitMap& map, std::int32_t task_id) {
    for (const HitRegion& region : map.regions()) {
        if (region.kind == HitKind::RowText && region.a == static_cast<std::uint32_t>(task_id)) return &region;
    }
    return nullptr;
}

// The target and the initial text; nothing when the target is not shown.
std::optional<OpenPlan> plan_opening(AppState& app, const EditorRequest& request) {
    OpenPlan plan;
    plan.request = request;
    plan.look = editor_look(editor_mode(request));
    plan.panel = hwnd_of(app.panel_window);
    plan.panel_rect = app.panel_rect;
    plan.border = gdi_colour(theme_palette(app.settings.theme).popup_border);
    plan.hint = theme_palette(app.settings.theme).editor_hint;
    if (plan.look.in_place) {
        if (plan.panel == nullptr) return std::nullopt;
        std::optional<RectF> target;
        if (const auto* text = std::get_if<TextEditRequest>(&request)) {
            const Task* task = app.store.find_task(text->task_id);
            const HitRegion* region = row_text_region(app.panel.hit_map, text->task_id);
            if (task == nullptr || region == nullptr) return std::nullopt;
            target = region->rect;
            plan.text = task->text;
        } else if (const auto* added = std::get_if<NewTaskRequest>(&request)) {
            // The area's "+ add" row, where its next task appears.
            target = app.panel.hit_map.add_row_rect(added->area);
            if (!target) return std::nullopt;
        } else {
            return std::nullopt;
        }
        plan.scale = app.panel_scale;
        // A task's text is edited where the row shows it, so that nothing moves.
        plan.popup = std::holds_alternative<TextEditRequest>(request)
                         ? row_edit_rect(app.panel_rect, *target, app.panel_scale)
                         : in_place_rect(app.panel_rect, *target, app.panel_scale);
        plan.bottom_limit = app.panel_rect.bottom;
        return plan;
    }
    if (const auto* prompt = std::get_if<PromptEditRequest>(&request)) {
        const Task* task = app.store.find_task(prompt->task_id);
        if (task == nullptr) return std::nullopt;
        plan.text = prompt_as_edit_text(task->prompt);
    } else {
        plan.text = std::exchange(app.quick_add_text, std::string());
    }
    return plan;
}

// The system's rounded corners and its edge in the popups' colour, where
// Windows 11 has them; elsewhere the calls fail and the popup's own 1-px
// edge stands alone.
void set_dark_frame(HWND popup, COLORREF border) {
    const DWORD corner = dwm_corner_round;
    DwmSetWindowAttribute(popup, dwm_window_corner_preference, &corner, sizeof(corner));
    DwmSetWindowAttribute(popup, dwm_border_color, &border, sizeof(border));
}

// Creates the EDIT with its initial text, font, margins and limit, the caret
// after the last character.
HWND create_edit(HWND popup, const OpenPlan& plan, RectI rect, HFONT font) {
    const bool prompt = std::holds_alternative<PromptEditRequest>(plan.request);
    // A text that starts in a right-to-left script reads from the right, as it does in the row.
    const bool right_to_left = reads_right_to_left(plan.text);
    const DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | (prompt ? WS_VSCROLL : 0) |
                        (right_to_left ? ES_RIGHT : ES_LEFT);
    const DWORD ex_style = right_to_left ? WS_EX_RTLREADING | WS_EX_RIGHT : 0;
    const std::wstring text = to_wide(plan.text);
    HWND edit =
        CreateWindowExW(ex_style, L"EDIT", text.c_str(), style, rect.left, rect.top, rect.width(), rect.height(), popup,
                        reinterpret_cast<HMENU>(edit_control_id), GetModuleHandleW(nullptr), nullptr);
    if (edit == nullptr) return nullptr;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The prompt's scroll bar is drawn dark in every theme.
    if (prompt) SetWindowTheme(edit, L"DarkMode_Explorer", nullptr);
    if (plan.look.zero_margins) SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(plan.look.text_limit), 0);
    const WPARAM end = static_cast<WPARAM>(text.size());
    SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    if (std::holds_alternative<QuickAddRequest>(plan.request)) {
        (void)show_placeholder_when_empty(edit, text_of(TextId::QuickAddPlaceholder), plan.hint);
    }
    return edit;
}

// --- reading the open editor ---

struct OpenEditor {
    HWND popup = nullptr;
    HWND edit = nullptr;
    EditorRequest request;
};

std::optional<OpenEditor> open_editor_windows() {
    return read_app([](AppState& app) -> std::optional<OpenEditor> {
               if (!app.editor.is_open()) return std::nullopt;
               return OpenEditor{editor_popup(app.editor), editor_edit(app.editor), *app.editor.request};
           })
        .value_or(std::nullopt);
}

void update_prompt_scroll_bar(HWND edit, std::int32_t line_height) {
    const auto lines = static_cast<std::int32_t>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    const bool needed = prompt_needs_scroll_bar(line_height, lines, client_size(edit).height);
    const bool shown = (GetWindowLongPtrW(edit, GWL_STYLE) & WS_VSCROLL) != 0;
    if (needed != shown) ShowScrollBar(edit, SB_VERT, needed ? TRUE : FALSE);
}

// --- painting ---

struct PaintLook {
    Palette colours;
    bool bands = false;  // an open popup-mode editor: caption, hint and perhaps the button
    EditorMode mode = EditorMode::Closed;
    EditorBands sizes;
    float scale = 1.0f;
    HFONT caption_font = nullptr;
    std::wstring caption;
    bool caption_right_to_left = false;
    bool caption_gone = false;  // the prompt's task was deleted meanwhile
    bool copied = false;
};

void draw_line(HDC dc, const std::wstring& text, RectI box, COLORREF colour, UINT extra = 0) {
    RECT r = to_rect(box);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | extra);
}

void paint_bands(HDC dc, const PaintLook& look, SizeI client) {
    GdiSelection font(dc, look.caption_font);
    SetBkMode(dc, TRANSPARENT);
    if (look.caption_gone) return;
    draw_line(dc, look.caption, caption_text_rect(client, look.sizes, look.scale), look.colours.editor_caption,
              look.caption_right_to_left ? DT_RTLREADING | DT_RIGHT : 0);
    if (look.mode != EditorMode::EditPrompt) {
        draw_line(dc, text_of(TextId::EditorEnterKeys), hint_text_rect(look.mode, client, look.sizes, look.scale),
                  look.colours.editor_hint);
        return;
    }
    const RectI button = copy_button_rect(client, look.sizes, look.scale);
    {
        OwnedGdiObject<HBRUSH> fill(CreateSolidBrush(look.colours.editor_copy_fill));
        GdiSelection brush(dc, fill.get());
        GdiSelection pen(dc, GetStockObject(NULL_PEN));
        const int corner = copy_button_corner(look.scale);
        // Without an outline the fill stops one pixel short of the right and bottom edges.
        if (fill) RoundRect(dc, button.left, button.top, button.right + 1, button.bottom + 1, corner, corner);
    }
    draw_line(dc, text_of(look.copied ? TextId::Copied : TextId::CopyPrompt), button, look.colours.editor_text,
              DT_CENTER);
    draw_line(dc, text_of(TextId::EscSavesAndCloses), hint_text_rect(look.mode, client, look.sizes, look.scale),
              look.colours.editor_hint);
}

// False when the state was busy: the background stays to be erased later.
bool paint_background(HWND window, HDC dc) {
    const std::optional<PaintLook> look = read_app([&](AppState& app) {
        PaintLook seen;
        seen.colours = theme_palette(app.settings.theme);
        if (!is_open_popup(app, window) || app.editor.caption_band == 0) return seen;
        seen.bands = true;
        seen.mode = app.editor.mode();
        seen.sizes = {app.editor.caption_band, app.editor.hint_band};
        seen.scale = app.editor.scale;
        seen.caption_font = app.editor.windows->caption_font.get();
        seen.copied = app.editor.copied;
        if (const auto* prompt = std::get_if<PromptEditRequest>(&*app.editor.request)) {
            const Task* task = app.store.find_task(prompt->task_id);
            seen.caption_gone = task == nullptr;
            // The caption is one line: only the start of a long text is drawn.
            if (task != nullptr) {
                seen.caption = to_wide(shown_text(task->text));
                seen.caption_right_to_left = reads_right_to_left(task->text);
            }
        } else {
            seen.caption = text_of(TextId::NewTask);
        }
        return seen;
    });
    if (!look) return false;
    const SizeI client = client_size(window);
    const RECT whole{0, 0, client.width, client.height};
    OwnedGdiObject<HBRUSH> background(CreateSolidBrush(look->colours.editor_background));
    if (background) FillRect(dc, &whole, background.get());
    // The 1-px edge on the popup's outermost pixels; the EDIT keeps clear of it.
    OwnedGdiObject<HBRUSH> edge(CreateSolidBrush(gdi_colour(look->colours.popup_border)));
    if (edge) FrameRect(dc, &whole, edge.get());
    if (look->bands) paint_bands(dc, *look, client);
    return true;
}

// --- the popup's messages ---

void on_destroy(HWND window) {
    // A popup destroyed from outside (with its owner panel, say) still keeps
    // what was typed. Marked closed first, so that it is committed once.
    EditorState closing;
    with_app([&](AppState& app) {
        if (is_open_popup(app, window)) closing = take_editor(app);
    });
    if (!closing.request || !closing.windows) return;
    // The popup is already on its way out: its owner lets go of it without
    // destroying it again; the fonts go when this returns.
    (void)closing.windows->popup.release();
    const std::string text = edit_text(closing.windows->edit);
    run_step(StepScope::of_program(), [&](AppState& app) { return commit_editor_step(app, *closing.request, text); });
}

void on_set_focus(HWND window) {
    HWND edit = read_app([&](AppState& app) {
                    return is_open_popup(app, window) ? editor_edit(app.editor) : HWND{};
                }).value_or(nullptr);
    if (edit != nullptr) SetFocus(edit);
}

// The copy button of an open prompt editor, in client pixels; nothing otherwise.
std::optional<RectI> copy_button_of(HWND window) {
    const SizeI client = client_size(window);
    return read_app([&](AppState& app) -> std::optional<RectI> {
               if (!is_open_popup(app, window) || app.editor.mode() != EditorMode::EditPrompt) return std::nullopt;
               return copy_button_rect(client, {app.editor.caption_band, app.editor.hint_band}, app.editor.scale);
           })
        .value_or(std::nullopt);
}

bool on_set_cursor(HWND window, WPARAM wparam) {
    if (reinterpret_cast<HWND>(wparam) != window) return false;
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    const std::optional<RectI> button = copy_button_of(window);
    SetCursor(LoadCursorW(nullptr, button && button->contains({p.x, p.y}) ? IDC_HAND : IDC_ARROW));
    return true;
}

std::optional<LRESULT> on_nc_hit_test(HWND window, LPARAM lparam) {
    POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ScreenToClient(window, &p);
    const bool caption =
        read_app([&](AppState& app) {
            return is_open_popup(app, window) && in_caption_band(p.y, {app.editor.caption_band, app.editor.hint_band});
        }).value_or(false);
    // The popup modes are dragged by their caption.
    if (caption) return HTCAPTION;
    return std::nullopt;
}

void on_exit_size_move(HWND window) {
    RECT r{};
    if (!GetWindowRect(window, &r)) return;
    with_app([&](AppState& app) {
        if (is_open_popup(app, window)) app.editor.rect = moved_editor_rect(app.editor.rect, to_rect_i(r));
    });
}

void on_change(HWND window) {
    struct Seen {
        bool prompt = false;
        bool was_copied = false;
        HWND edit = nullptr;
        std::int32_t line_height = 0;
    };
    // A change of the prompt's text ends its "Copied".
    std::optional<Seen> seen;
    with_app([&](AppState& app) {
        if (!is_open_popup(app, window)) return;
        seen = Seen{app.editor.mode() == EditorMode::EditPrompt, app.editor.copied, editor_edit(app.editor),
                    app.editor.line_height};
        if (seen->prompt) app.editor.copied = false;
    });
    if (!seen) return;
    if (!seen->prompt) {
        placeholder_text_changed(seen->edit);
        fit_editor();
        return;
    }
    // The button reads "Copy prompt" again once the text differs from what was copied.
    if (seen->was_copied) InvalidateRect(window, nullptr, TRUE);
    SetTimer(window, editor_autosave_timer, editor_autosave_ms, nullptr);
    update_prompt_scroll_bar(seen->edit, seen->line_height);
}

void on_kill_focus() {
    // The prompt editor stays open when it loses the focus; the others close.
    if (!save_prompt_now()) close_editor(true);
}

void on_command(HWND window, WPARAM wparam, LPARAM lparam) {
    const bool from_edit =
        read_app([&](AppState& app) {
            return is_open_popup(app, window) && editor_edit(app.editor) == reinterpret_cast<HWND>(lparam);
        }).value_or(false);
    if (!from_edit) return;
    switch (HIWORD(wparam)) {
        case EN_KILLFOCUS:
            on_kill_focus();
            break;
        case EN_CHANGE:
            on_change(window);
            break;
        case EN_MAXTEXT:
            MessageBeep(MB_ICONWARNING);
            break;
        default:
            break;
    }
}

void on_left_button_down(HWND window, LPARAM lparam) {
    const std::optional<RectI> button = copy_button_of(window);
    if (!button || !button->contains({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)})) return;
    const std::optional<OpenEditor> open = open_editor_windows();
    if (!open || open->popup != window) return;
    const std::string text = edit_text(open->edit);
    // An empty prompt copies nothing and shows nothing.
    const bool copied = has_text(text) && write_clipboard_text(window, text);
    with_app([&](AppState& app) {
        if (is_open_popup(app, window)) app.editor.copied = copied;
    });
    InvalidateRect(window, nullptr, TRUE);
}

std::optional<LRESULT> on_ctl_colour_edit(HDC dc) {
    return read_app([&](AppState& app) -> std::optional<LRESULT> {
               if (!app.editor_brush) return std::nullopt;
               const Palette& colours = theme_palette(app.settings.theme);
               SetTextColor(dc, colours.editor_text);
               SetBkColor(dc, colours.editor_background);
               return reinterpret_cast<LRESULT>(app.editor_brush->brush.get());
           })
        .value_or(std::nullopt);
}

// How an open editor closes: its text dropped, committed, or (quick add's
// Ctrl + Enter) committed to today.
enum class Closing { Discard, Commit, CommitToToday };

ClosedEditor close_open_editor(Closing closing) {
    const std::optional<OpenEditor> open = open_editor_windows();
    if (!open) return {};
    const std::string text = edit_text(open->edit);

    // Closed before anything happens to the windows: the popup's destruction
    // and the EDIT's loss of focus then find no editor to commit again.
    EditorState closed;
    with_app([&](AppState& app) { closed = take_editor(app); });
    if (!closed.request) return {};
    const std::optional<EditorRequest> request = closed.request;

    // Quick add gives the foreground back to the program it came from.
    HWND previous_foreground = hwnd_of(closed.previous_foreground);
    if (previous_foreground != nullptr && GetForegroundWindow() == open->popup)
        SetForegroundWindow(previous_foreground);
    // The popup and its EDIT go, then their fonts, with the state given back.
    closed = EditorState{};

    if (closing != Closing::Discard) {
        run_step(StepScope::of_program(), [&](AppState& app) {
            const EditorRequest committed =
                closing == Closing::CommitToToday ? sent_to_day(*request, app.today) : *request;
            return commit_editor_step(app, committed, text);
        });
    }
    return {request, has_text(text)};
}

}  // namespace

void open_editor(const EditorRequest& request) noexcept {
    if (open_editor_windows()) close_editor(true);
    std::optional<OpenPlan> plan;
    with_app([&](AppState& app) { plan = plan_opening(app, request); });
    if (!plan) return;

    const EditorMode mode = editor_mode(request);
    HWND previous_foreground = nullptr;
    RectI panel_window = plan->panel_rect;
    RectI work{};
    if (!plan->look.in_place) {
        if (mode == EditorMode::QuickAdd) previous_foreground = GetForegroundWindow();
        POINT reference{};
        RECT panel{};
        if (mode == EditorMode::EditPrompt && plan->panel != nullptr && GetWindowRect(plan->panel, &panel)) {
            panel_window = to_rect_i(panel);
            reference = {(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2};
        } else {
            GetCursorPos(&reference);
        }
        work = to_rect_i(work_area_at(reference));
        plan->bottom_limit = work.bottom;
        plan->popup = {work.left, work.top, work.left + 10, work.top + 10};
    }

    // Owned from their creation: every way out before the state holds them
    // destroys them here, with the state given back.
    std::unique_ptr<EditorWindows> windows(new (std::nothrow) EditorWindows);
    if (!windows) return;
    const DWORD ex_style = WS_EX_TOOLWINDOW | (plan->look.topmost ? WS_EX_TOPMOST : 0);
    HWND owner = mode == EditorMode::QuickAdd ? nullptr : plan->panel;
    const SizeI first = plan->popup.size();
    windows->popup.reset(CreateWindowExW(ex_style, editor_window_class, L"", WS_POPUP | WS_CLIPCHILDREN,
                                         plan->popup.left, plan->popup.top, first.width, first.height, owner, nullptr,
                                         GetModuleHandleW(nullptr), nullptr));
    HWND popup = windows->popup.get();
    if (popup == nullptr) return;

    if (!plan->look.in_place) {
        // The popup's own monitor decides its scale.
        plan->scale = scale_from_dpi(GetDpiForWindow(popup));
        work = to_rect_i(work_area_at({work.left, work.top}));
        plan->popup = mode == EditorMode::EditPrompt ? prompt_rect(work, panel_window, plan->scale)
                                                     : quick_add_rect(work, plan->scale);
    }
    const EditorBands bands = editor_bands(mode, plan->scale);
    set_dark_frame(popup, plan->border);

    windows->text_font.reset(create_ui_font(plan->look.text_font, plan->scale));
    windows->caption_font.reset(create_ui_font(editor_caption_font, plan->scale));
    const RectI edit_rect = edit_child_rect(mode, plan->popup.size(), bands, plan->scale);
    HWND edit = create_edit(popup, *plan, edit_rect, windows->text_font.get());
    if (edit == nullptr) return;
    windows->edit = edit;
    const std::int32_t line_height = line_height_of(edit, windows->text_font.get());

    // An editor still open here (its close found the state taken) is taken
    // out with the state and goes after it is given back.
    EditorState replaced;
    const bool stored = with_app([&](AppState& app) {
        replaced = take_editor(app);
        EditorState& editor = app.editor;
        ++app.editor_openings;
        editor.request = request;
        editor.rect = plan->popup;
        editor.windows = own_editor_windows(std::move(windows));
        editor.previous_foreground = previous_foreground;
        editor.line_height = line_height;
        editor.bottom_limit = plan->bottom_limit;
        editor.caption_band = bands.caption;
        editor.hint_band = bands.hint;
        editor.scale = plan->scale;
        editor.copied = false;
        editor.key_repeat_guard = mode == EditorMode::QuickAdd;
    });
    replaced = EditorState{};
    if (!stored) return;
    fit_editor();
    ShowWindow(popup, SW_SHOW);
    SetForegroundWindow(popup);
    SetFocus(edit);
}

ClosedEditor close_editor(bool commit) noexcept {
    return close_open_editor(commit ? Closing::Commit : Closing::Discard);
}

void fit_editor() noexcept {
    struct Fit {
        HWND popup = nullptr;
        HWND edit = nullptr;
        EditorMode mode = EditorMode::Closed;
        RectI rect;
        std::int32_t line_height = 0;
        EditorBands bands;
        std::int32_t bottom_limit = 0;
        float scale = 1.0f;
    };
    const std::optional<Fit> fit =
        read_app([](AppState& app) -> std::optional<Fit> {
            const EditorState& e = app.editor;
            if (!e.is_open()) return std::nullopt;
            return Fit{editor_popup(e), editor_edit(e), e.mode(), e.rect, e.line_height, {e.caption_band, e.hint_band},
                       e.bottom_limit,  e.scale};
        }).value_or(std::nullopt);
    if (!fit) return;
    constexpr UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
    if (fit->mode == EditorMode::EditPrompt) {
        // The prompt editor keeps its size; the EDIT scrolls inside it.
        const SizeI size = fit->rect.size();
        SetWindowPos(fit->popup, nullptr, fit->rect.left, fit->rect.top, size.width, size.height, flags);
        update_prompt_scroll_bar(fit->edit, fit->line_height);
        return;
    }
    const auto lines = static_cast<std::int32_t>(SendMessageW(fit->edit, EM_GETLINECOUNT, 0, 0));
    // A task's text stays where the row showed it; the others are centred.
    const std::optional<PointI> origin =
        fit->mode == EditorMode::EditText ? std::optional<PointI>(row_edit_inset(fit->scale)) : std::nullopt;
    const EditorFit fitted = fit_growing_editor(fit->rect, fit->line_height, fit->bands, fit->bottom_limit, lines,
                                                client_size(fit->edit).width, origin);
    const SizeI popup = fitted.popup.size();
    SetWindowPos(fit->popup, nullptr, fitted.popup.left, fitted.popup.top, popup.width, popup.height, flags);
    const SizeI edit = fitted.edit.size();
    MoveWindow(fit->edit, fitted.edit.left, fitted.edit.top, edit.width, edit.height, TRUE);
    if (fitted.scroll_to_top) SendMessageW(fit->edit, WM_VSCROLL, SB_TOP, 0);
    InvalidateRect(fit->popup, nullptr, TRUE);
}

bool save_prompt_now() noexcept {
    const std::optional<OpenEditor> open = open_editor_windows();
    const auto* prompt = open ? std::get_if<PromptEditRequest>(&open->request) : nullptr;
    if (prompt == nullptr) return false;
    const std::string text = edit_text(open->edit);
    run_step(StepScope::of_program(), [&](AppState& app) {
        if (app.editor.request != open->request) return PanelEffects{};
        return save_prompt_step(app, prompt->task_id, text);
    });
    return true;
}

LRESULT CALLBACK editor_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            on_destroy(window);
            break;
        case WM_SETFOCUS:
            on_set_focus(window);
            return 0;
        case WM_CLOSE:
            close_editor(true);
            return 0;
        case WM_ERASEBKGND:
            return paint_background(window, reinterpret_cast<HDC>(wparam)) ? 1 : 0;
        case WM_SETCURSOR:
            if (on_set_cursor(window, wparam)) return TRUE;
            break;
        case WM_NCHITTEST:
            if (const std::optional<LRESULT> hit = on_nc_hit_test(window, lparam)) return *hit;
            break;
        case WM_EXITSIZEMOVE:
            on_exit_size_move(window);
            break;
        case WM_COMMAND:
            on_command(window, wparam, lparam);
            break;
        case WM_SYSCOMMAND:
            // Alt alone does not enter a menu loop: the popup has no menu.
            if ((wparam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        case WM_TIMER:
            if (wparam == editor_autosave_timer) {
                KillTimer(window, editor_autosave_timer);
                save_prompt_now();
                return 0;
            }
            break;
        case WM_CTLCOLOREDIT:
            if (const std::optional<LRESULT> brush = on_ctl_colour_edit(reinterpret_cast<HDC>(wparam))) return *brush;
            break;
        case WM_LBUTTONDOWN:
            on_left_button_down(window, lparam);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool apply_editor_key_rules(const MSG& message) noexcept {
    EditorInput input = EditorInput::KeyDown;
    if (message.message == WM_CHAR) {
        input = EditorInput::Char;
    } else if (message.message != WM_KEYDOWN) {
        return false;
    }
    struct Seen {
        EditorMode mode;
        bool guard;
    };
    const std::optional<Seen> seen = read_app([&](AppState& app) -> std::optional<Seen> {
                                         if (!app.editor.is_open() || editor_edit(app.editor) != message.hwnd) {
                                             return std::nullopt;
                                         }
                                         return Seen{app.editor.mode(), app.editor.key_repeat_guard};
                                     }).value_or(std::nullopt);
    if (!seen) return false;
    const bool was_down = (message.lParam & (LPARAM{1} << 30)) != 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const EditorKeyOutcome outcome =
        editor_key_rule(input, static_cast<std::uint32_t>(message.wParam), was_down, ctrl, seen->mode, seen->guard);
    with_app([&](AppState& app) { app.editor.key_repeat_guard = outcome.guard; });

    switch (outcome.action) {
        case EditorKeyAction::SelectAll:
            SendMessageW(message.hwnd, EM_SETSEL, 0, -1);
            break;
        case EditorKeyAction::CloseToToday:
            close_open_editor(Closing::CommitToToday);
            break;
        case EditorKeyAction::Close: {
            const ClosedEditor closed = close_editor(true);
            // The next task of the same area, in a fresh editor over its new "+ add" row.
            if (closed.request && opens_next_editor(closed.mode(), closed.had_text)) open_editor(*closed.request);
            break;
        }
        case EditorKeyAction::CloseDiscarding:
            close_editor(false);
            break;
        case EditorKeyAction::None:
            break;
    }
    return outcome.consumed;
}

void apply_system_theme() noexcept {
    bool light = false;
    with_app([&](AppState& app) {
        app.editor_brush = own_editor_brush(CreateSolidBrush(theme_palette(app.settings.theme).editor_background));
        light = app.settings.theme == Theme::Light;
    });
    // The process's preferred theme for what the system draws (the EDIT's
    // context menu among it) has no name in the SDK: it is exported from
    // uxtheme.dll by ordinal only. Where it is missing nothing happens. The
    // library stays loaded.
    HMODULE uxtheme = LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (uxtheme == nullptr) return;
    using SetPreferredMode = int(WINAPI*)(int);
    using FlushMenuThemes = void(WINAPI*)();
    auto set_mode =
        reinterpret_cast<SetPreferredMode>(reinterpret_cast<void*>(GetProcAddress(uxtheme, MAKEINTRESOURCEA(135))));
    auto flush =
        reinterpret_cast<FlushMenuThemes>(reinterpret_cast<void*>(GetProcAddress(uxtheme, MAKEINTRESOURCEA(136))));
    if (set_mode == nullptr || flush == nullptr) return;
    set_mode(light ? 3 : 2);
    flush();
}
