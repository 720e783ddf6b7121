#include "panel/panel_accessible_win.h"

#include <oleacc.h>

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"
#include "platform/utf_win.h"
#include "text/ui_text.h"

namespace {

// Defined here: the value in the import library of some toolchains is wrong.
constexpr IID iid_accessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::atomic<bool> tree_asked{false};
std::optional<AccessibleId> announced_focus;
std::string full_day_name(DayNumber day);
// The tree as assistive technology last saw it, for the changes' events.
std::optional<AccessibleTree> last_tree;

AccessibleTree tree_of(const AppState& app) {
    return build_accessible_tree(
        {&app.panel.hit_map, &app.settings, &app.store, &current_ui_text(), app.panel_scale, app.today, full_day_name});
}

RectI work_area_of(RectI rect) { return monitor_of(rect).work_area; }

// "Thursday, 31 December" in the language the panel shows.
std::string full_day_name(DayNumber day) {
    const CivilDate date = civil_from_days(day);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(date.year);
    time.wMonth = static_cast<WORD>(date.month);
    time.wDay = static_cast<WORD>(date.day);
    const std::wstring locale = to_wide(current_ui_text().text(TextId::Locale));
    wchar_t out[128]{};
    if (GetDateFormatEx(locale.c_str(), 0, &time, L"dddd, d MMMM", out, 128, nullptr) == 0) return {};
    return to_utf8(out);
}

struct Snapshot {
    HWND panel = nullptr;
    AccessibleTree tree;
    std::optional<AccessibleId> focus;
};

BSTR to_bstr(const std::string& text) {
    const std::wstring wide = to_wide(text);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

LONG role_of(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Client:
            return ROLE_SYSTEM_CLIENT;
        case AccessibleRole::PushButton:
            return ROLE_SYSTEM_PUSHBUTTON;
        case AccessibleRole::List:
            return ROLE_SYSTEM_LIST;
        case AccessibleRole::ListItem:
            return ROLE_SYSTEM_LISTITEM;
        case AccessibleRole::Table:
            return ROLE_SYSTEM_TABLE;
        case AccessibleRole::Cell:
            return ROLE_SYSTEM_CELL;
    }
    return ROLE_SYSTEM_CLIENT;
}

bool is_container(const AccessibleElement& element) {
    return element.role == AccessibleRole::Client || element.role == AccessibleRole::List ||
           element.role == AccessibleRole::Table || element.role == AccessibleRole::Cell;
}

// A COM interface has no virtual destructor (one would add a slot to the
// table the system calls through), so the warning about it is off here.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif

// One element of a snapshot as a full object: the root, the list, the
// calendar or a day. Its simple children are named by child id: 1 to the
// count for its own children in order, or any element's stable id.
class AccessibleObject final : public IAccessible {
public:
    AccessibleObject(std::shared_ptr<const Snapshot> snapshot, std::size_t index)
        : snapshot_(std::move(snapshot)), index_(index) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, iid_accessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: not offered; clients call the interface's methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) return E_POINTER;
        *parent = nullptr;
        if (index_ == 0) return S_FALSE;
        return object_of(self().parent, parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (count == nullptr) return E_POINTER;
        *count = static_cast<long>(self().children.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        const std::optional<std::size_t> at = resolve(child);
        if (!at) return E_INVALIDARG;
        if (!is_container(elements()[*at])) return S_FALSE;
        return object_of(*at, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return text_of(child, name, [](const AccessibleElement& e) { return e.name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
        if (value == nullptr) return E_POINTER;
        *value = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return text_of(child, description, [](const AccessibleElement& e) { return e.description; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        VariantInit(role);
        const std::optional<std::size_t> at = resolve(child);
        if (!at) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = role_of(elements()[*at].role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        VariantInit(state);
        const std::optional<std::size_t> at = resolve(child);
        if (!at) return E_INVALIDARG;
        const AccessibleElement& e = elements()[*at];
        LONG bits = 0;
        if (e.role == AccessibleRole::PushButton || e.role == AccessibleRole::ListItem ||
            e.role == AccessibleRole::Cell) {
            bits |= STATE_SYSTEM_FOCUSABLE;
        }
        if (e.checked) bits |= STATE_SYSTEM_CHECKED;
        if (e.toggle && e.pressed) bits |= STATE_SYSTEM_PRESSED;
        if (e.role == AccessibleRole::Cell) bits |= STATE_SYSTEM_SELECTABLE;
        if (e.selected) bits |= STATE_SYSTEM_SELECTED;
        if (snapshot_->focus && *snapshot_->focus == e.id) bits |= STATE_SYSTEM_FOCUSED;
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
        if (help == nullptr) return E_POINTER;
        *help = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        if (shortcut == nullptr) return E_POINTER;
        *shortcut = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) return E_POINTER;
        VariantInit(focus);
        if (!snapshot_->focus || GetFocus() != snapshot_->panel) return S_FALSE;
        return id_or_object(snapshot_->tree.find(*snapshot_->focus), focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) return E_POINTER;
        VariantInit(selection);
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return text_of(child, action, [](const AccessibleElement& e) { return e.default_action; });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        const std::optional<std::size_t> at = resolve(child);
        if (!at) return E_INVALIDARG;
        const RectI rect = elements()[*at].rect;
        POINT origin{rect.left, rect.top};
        ClientToScreen(snapshot_->panel, &origin);
        *left = origin.x;
        *top = origin.y;
        *width = rect.width();
        *height = rect.height();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_POINTER;
        VariantInit(end);
        const std::optional<std::size_t> from = resolve(start);
        if (!from) return E_INVALIDARG;
        const AccessibleElement& e = elements()[*from];
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            if (e.children.empty()) return S_FALSE;
            return id_or_object(direction == NAVDIR_FIRSTCHILD ? e.children.front() : e.children.back(), end);
        }
        if (direction != NAVDIR_NEXT && direction != NAVDIR_PREVIOUS) return E_NOTIMPL;
        if (*from == 0) return S_FALSE;
        const std::vector<std::size_t>& siblings = elements()[e.parent].children;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] != *from) continue;
            if (direction == NAVDIR_NEXT && i + 1 < siblings.size()) return id_or_object(siblings[i + 1], end);
            if (direction == NAVDIR_PREVIOUS && i > 0) return id_or_object(siblings[i - 1], end);
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        VariantInit(out);
        POINT point{x, y};
        ScreenToClient(snapshot_->panel, &point);
        const std::optional<std::size_t> at = snapshot_->tree.element_at({point.x, point.y});
        if (!at) return S_FALSE;
        return id_or_object(*at, out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        const std::optional<std::size_t> at = resolve(child);
        if (!at) return E_INVALIDARG;
        const std::optional<HitRegion> press = elements()[*at].press;
        if (!press) return DISP_E_MEMBERNOTFOUND;
        const HitRegion region = *press;
        const bool ran =
            run_panel_step(snapshot_->panel, [&](AppState& app) { return press_element(app, region, work_area_of); });
        return ran ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~AccessibleObject() = default;

    const std::vector<AccessibleElement>& elements() const { return snapshot_->tree.elements(); }
    const AccessibleElement& self() const { return elements()[index_]; }

    std::optional<std::size_t> resolve(const VARIANT& child) const {
        if (child.vt != VT_I4) return std::nullopt;
        const LONG id = child.lVal;
        if (id == CHILDID_SELF) return index_;
        const std::vector<std::size_t>& children = self().children;
        if (id >= 1 && static_cast<std::size_t>(id) <= children.size())
            return children[static_cast<std::size_t>(id) - 1];
        return snapshot_->tree.find(id);
    }

    HRESULT object_of(std::size_t index, IDispatch** out) const {
        auto* object = new (std::nothrow) AccessibleObject(snapshot_, index);
        if (object == nullptr) return E_OUTOFMEMORY;
        *out = object;
        return S_OK;
    }

    // A container as its object, a simple element as its child id.
    HRESULT id_or_object(std::optional<std::size_t> index, VARIANT* out) const {
        if (!index) return S_FALSE;
        if (*index == index_) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
            return S_OK;
        }
        if (is_container(elements()[*index])) {
            IDispatch* object = nullptr;
            if (const HRESULT result = object_of(*index, &object); FAILED(result)) return result;
            out->vt = VT_DISPATCH;
            out->pdispVal = object;
            return S_OK;
        }
        out->vt = VT_I4;
        out->lVal = elements()[*index].id;
        return S_OK;
    }

    template <class Field>
    HRESULT text_of(const VARIANT& child, BSTR* out, Field field) const {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        const std::optional<std::size_t> at = resolve(child);
        if (!at) return E_INVALIDARG;
        const std::string text = field(elements()[*at]);
        if (text.empty()) return S_FALSE;
        *out = to_bstr(text);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    std::shared_ptr<const Snapshot> snapshot_;
    std::size_t index_ = 0;
    std::atomic<ULONG> refs_{1};
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace

std::optional<LRESULT> answer_panel_get_object(HWND panel, WPARAM wparam, LPARAM lparam) noexcept {
    if (static_cast<LONG>(lparam) != static_cast<LONG>(OBJID_CLIENT)) return std::nullopt;
    tree_asked = true;
    // Handing out an object needs COM on the panel's thread. It is joined at
    // the first question only, so a panel nobody asks about never loads it,
    // and kept for the thread's life: the objects handed out may be called
    // until the program ends.
    static thread_local const bool com_joined = [] {
        const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        return SUCCEEDED(joined) || joined == RPC_E_CHANGED_MODE;
    }();
    if (!com_joined) return std::nullopt;
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->panel = panel;
    with_app([&](AppState& app) {
        snapshot->tree = tree_of(app);
        snapshot->focus = focus_element_id(app.panel.focus, app.panel.ring_shown);
        last_tree = snapshot->tree;
    });
    if (snapshot->tree.elements().empty()) return std::nullopt;
    auto* root = new (std::nothrow) AccessibleObject(std::move(snapshot), 0);
    if (root == nullptr) return std::nullopt;
    const LRESULT result = LresultFromObject(iid_accessible, wparam, root);

    root->Release();
    return result;
}

PanelAnnouncement take_panel_changes(const AppState& app) {
    PanelAnnouncement announcement;
    if (!tree_asked) return announcement;
    announcement.focus = focus_element_id(app.panel.focus, app.panel.ring_shown);
    AccessibleTree now = tree_of(app);
    if (last_tree) announcement.changes = accessible_changes(*last_tree, now);
    last_tree = std::move(now);
    return announcement;
}

void announce_panel_changes(HWND panel, const PanelAnnouncement& announcement) noexcept {
    if (!tree_asked || panel == nullptr) return;
    for (const AccessibleChange& change : announcement.changes) {
        const DWORD event = change.kind == AccessibleChangeKind::Reorder      ? EVENT_OBJECT_REORDER
                            : change.kind == AccessibleChangeKind::NameChange ? EVENT_OBJECT_NAMECHANGE
                                                                              : EVENT_OBJECT_STATECHANGE;
        NotifyWinEvent(event, panel, OBJID_CLIENT, change.id == 0 ? CHILDID_SELF : change.id);
    }
    const std::optional<AccessibleId> focus = announcement.focus;
    if (focus && focus != announced_focus && GetFocus() == panel) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, panel, OBJID_CLIENT, *focus);
    }
    announced_focus = focus;
}
