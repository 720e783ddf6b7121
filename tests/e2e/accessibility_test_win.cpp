// The panel as a screen reader meets it from another process: the client's
// object through the system's accessibility interface, its children, their
// names, roles, states and places, a tick made with the pointer seen in the
// tree, and a task ticked through the tree's own default action.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dates/civil_date.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"

using namespace e2e;

namespace {

// The value in some toolchains' import library is wrong.
constexpr IID iid_accessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

const AreaKey list = AreaKey::undated();

// One element as the test reads it: its object when it is a container, or
// its parent's object and its child id when it is a simple element.
struct Seen {
    // Holds one reference, taken by read. Copying the struct does not take another, so one holder
    // alone may release it.
    IAccessible* object = nullptr;  // owned
    LONG child = CHILDID_SELF;
    std::wstring name;
    LONG role = 0;
    LONG state = 0;
    RECT place{};
};

// The accessibility calls take a child id as a VT_I4 variant; CHILDID_SELF means the object
// itself.
VARIANT child_variant(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Adds a reference of its own to the object, so the caller still releases the one it holds and
// must also release the result's object. A property whose query fails keeps its default: an empty
// name, zero role or state, or an empty rectangle.
Seen read(IAccessible* object, LONG child) {
    Seen seen;
    seen.object = object;
    object->AddRef();
    seen.child = child;
    const VARIANT id = child_variant(child);
    BSTR name = nullptr;
    if (object->get_accName(id, &name) == S_OK && name != nullptr) {
        // The length comes from the BSTR's own prefix, and the text is copied before the string is
        // freed.
        seen.name.assign(name, SysStringLen(name));
        SysFreeString(name);
    }
    VARIANT value;
    VariantInit(&value);
    // A role may also come back as a string; such a role is left at 0 and matches no role constant
    // the tests look for.
    if (SUCCEEDED(object->get_accRole(id, &value)) && value.vt == VT_I4) seen.role = value.lVal;
    VariantInit(&value);
    if (SUCCEEDED(object->get_accState(id, &value)) && value.vt == VT_I4) seen.state = value.lVal;
    long left = 0, top = 0, width = 0, height = 0;
    if (SUCCEEDED(object->accLocation(&left, &top, &width, &height, id))) {
        // The call reports screen coordinates as a corner and a size. Stored as edges, they
        // compare directly with the window rectangle and serve as click targets.
        seen.place = {left, top, left + width, top + height};
    }
    return seen;
}

// The whole tree under the object, depth first, as numbered children 1 to
// the count (how a reader without the enumerator walks it).
void walk(IAccessible* object, std::vector<Seen>& out, int depth = 0) {
    long count = 0;
    // The depth limit ends the walk even if a tree should lead back into itself: objects at depth
    // 0 to 4 are expanded, deeper ones are listed without their children.
    if (FAILED(object->get_accChildCount(&count)) || depth > 4) return;
    for (long i = 1; i <= count; ++i) {
        IDispatch* dispatch = nullptr;
        const HRESULT result = object->get_accChild(child_variant(i), &dispatch);
        // A child with an object of its own is read as itself and then walked. Otherwise it is a
        // simple element, known only by its number, and is read through its parent.
        if (result == S_OK && dispatch != nullptr) {
            IAccessible* child = nullptr;
            const HRESULT asked = dispatch->QueryInterface(iid_accessible, reinterpret_cast<void**>(&child));
            // The query took its own reference, so this one can go whether or not the query
            // succeeded.
            dispatch->Release();
            if (FAILED(asked) || child == nullptr) continue;
            out.push_back(read(child, CHILDID_SELF));
            walk(child, out, depth + 1);
            // Drops only the walk's reference; the entry in the vector keeps the object alive with
            // its own.
            child->Release();
        } else {
            out.push_back(read(object, i));
        }
    }
}

// A snapshot of the panel's tree, read once in the constructor. It does not follow later changes
// of the element list, so a test builds a new Tree after an action. It owns the references in its
// entries and cannot be copied, since two copies would release them twice.
class Tree {
public:
    explicit Tree(HWND panel) {
        IAccessible* root = nullptr;
        const HRESULT found = AccessibleObjectFromWindow(panel, static_cast<DWORD>(OBJID_CLIENT), iid_accessible,
                                                         reinterpret_cast<void**>(&root));
        if (FAILED(found) || root == nullptr) {
            // GoogleTest's fatal assertions return from the function and cannot be used in a
            // constructor. The failure is recorded here and the list stays empty for the test to
            // notice.
            ADD_FAILURE() << "no object for the panel's client: " << std::hex << found;
            return;
        }
        long count = 0;
        const HRESULT counted = root->get_accChildCount(&count);
        if (FAILED(counted) || count == 0) ADD_FAILURE() << "no children: " << std::hex << counted << " " << count;
        walk(root, seen_);
        root->Release();
    }
    ~Tree() {
        for (Seen& s : seen_) s.object->Release();
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    const std::vector<Seen>& seen() const { return seen_; }
    // Gives the first match in depth-first order, or null when there is none. The pointer refers
    // into this Tree and must not outlive it.
    const Seen* named(const std::wstring& name, LONG role) const {
        for (const Seen& s : seen_) {
            if (s.name == name && s.role == role) return &s;
        }
        return nullptr;
    }

private:
    std::vector<Seen> seen_;
};

// A day's full name, spelled out here apart from the program's own formatting.
std::wstring english_day_name(DayNumber day) {
    static const std::array<const wchar_t*, 7> weekdays{L"Monday", L"Tuesday",  L"Wednesday", L"Thursday",
                                                        L"Friday", L"Saturday", L"Sunday"};
    static const std::array<const wchar_t*, 12> months{L"January",   L"February", L"March",    L"April",
                                                       L"May",       L"June",     L"July",     L"August",
                                                       L"September", L"October",  L"November", L"December"};
    const CivilDate date = civil_from_days(day);
    // Weekday index 0 is Monday, while months count from 1. Weekday 0 on day 5 of month 1 gives
    // "Monday, 5 January"; the year is left out.
    return std::wstring(weekdays[static_cast<std::size_t>(weekday_index(day))]) + L", " + std::to_wstring(date.day) +
           L" " + months[date.month - 1];
}

std::wstring german_day_name(DayNumber day) {
    static const std::array<const wchar_t*, 7> weekdays{L"Montag",  L"Dienstag", L"Mittwoch", L"Donnerstag",
                                                        L"Freitag", L"Samstag",  L"Sonntag"};
    // The escape for the umlaut keeps the name independent of the source file's encoding.
    static const std::array<const wchar_t*, 12> months{L"Januar",    L"Februar", L"M\u00e4rz", L"April",
                                                       L"Mai",       L"Juni",    L"Juli",      L"August",
                                                       L"September", L"Oktober", L"November",  L"Dezember"};
    const CivilDate date = civil_from_days(day);
    return std::wstring(weekdays[static_cast<std::size_t>(weekday_index(day))]) + L", " + std::to_wstring(date.day) +
           L" " + months[date.month - 1];
}

// Another day of the week the calendar shows: the day after today when
// today starts the week (first_weekday: 0 Monday ... 6 Sunday), else the day before.
DayNumber neighbour(DayNumber today, int first_weekday) {
    // On the week's first day, yesterday would belong to the week before. With first weekday 6, a
    // Sunday gives the Monday after it and a Saturday gives the Friday before it.
    return weekday_index(today) == first_weekday ? today + 1 : today - 1;
}

// Puts three open tasks in the store, two undated and one for today, and leaves the call to start
// to each test, so that a test can still change the settings first.
class Accessibility : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The accessibility client calls need COM on this thread. The trees are locals of the test
        // bodies, so their objects are released before TearDown closes COM.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        today = local_today();
        store.add_task(list, end_of_list, "Buy milk", false, 0);
        store.add_task(list, end_of_list, "Call Anna", false, 0);
        store.add_task(AreaKey::of_day(today), end_of_list, "Water plants", false, 0);
    }
    void TearDown() override { CoUninitialize(); }

    // Looks in the saved data file, not in the panel, so a true result shows that the tick was
    // stored. It is false while the file cannot be loaded or the text is not found, which lets
    // callers poll it. The first task with the text decides, so the tests' texts must differ.
    bool task_done(const char* text) {
        const std::optional<LoadedData> data = saved_data(copy->data_path());
        if (!data) return false;
        for (const auto& [area, tasks] : data->store.areas()) {
            for (const Task& task : tasks) {
                if (task.text == text) return task.done;
            }
        }
        return false;
    }

    DayNumber today = 0;
};

TEST_F(Accessibility, ReadsTheTreeAndFollowsATickFromThePointer) {
    start();
    RECT panel_rect{};
    ASSERT_TRUE(GetWindowRect(panel, &panel_rect));
    {
        const Tree tree(panel);
        ASSERT_FALSE(tree.seen().empty()) << "the panel's client answers with no tree";

        struct Case {
            std::wstring name;
            LONG role;
        };
        const Case cases[] = {
            {L"Settings", ROLE_SYSTEM_PUSHBUTTON},
            {L"Pin to desktop", ROLE_SYSTEM_PUSHBUTTON},
            {L"Tasks", ROLE_SYSTEM_LIST},
            {L"Buy milk", ROLE_SYSTEM_LISTITEM},
            {L"Call Anna", ROLE_SYSTEM_LISTITEM},
            {L"Water plants", ROLE_SYSTEM_LISTITEM},
            {L"+ add", ROLE_SYSTEM_PUSHBUTTON},
            {english_day_name(today), ROLE_SYSTEM_CELL},
            {english_day_name(neighbour(today, 6)), ROLE_SYSTEM_CELL},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(narrow(c.name));
            const Seen* seen = tree.named(c.name, c.role);
            ASSERT_NE(seen, nullptr);
            EXPECT_EQ(seen->state & STATE_SYSTEM_CHECKED, 0);
            // Its place lies inside the panel's window.
            EXPECT_LT(seen->place.left, seen->place.right);
            EXPECT_LT(seen->place.top, seen->place.bottom);
            EXPECT_GE(seen->place.left, panel_rect.left);
            EXPECT_GE(seen->place.top, panel_rect.top);
            EXPECT_LE(seen->place.right, panel_rect.right);
            EXPECT_LE(seen->place.bottom, panel_rect.bottom);
        }
        // The loop above has already asserted that both day cells exist, so these lookups are used
        // without a null check.
        EXPECT_NE(tree.named(english_day_name(today), ROLE_SYSTEM_CELL)->state & STATE_SYSTEM_SELECTED, 0)
            << "today is not selected";
        EXPECT_EQ(tree.named(english_day_name(neighbour(today, 6)), ROLE_SYSTEM_CELL)->state & STATE_SYSTEM_SELECTED,
                  0);

        // A reader asking what lies under a point gets the task there.
        const RECT other_row = tree.named(L"Call Anna", ROLE_SYSTEM_LISTITEM)->place;
        IAccessible* under = nullptr;
        VARIANT under_child;
        VariantInit(&under_child);
        // The answer is an object plus a child id: a number names a simple element inside the
        // object, anything else is taken as the object itself.
        ASSERT_EQ(AccessibleObjectFromPoint(
                      POINT{(other_row.left + other_row.right) / 2, (other_row.top + other_row.bottom) / 2}, &under,
                      &under_child),
                  S_OK);
        ASSERT_NE(under, nullptr);
        const Seen hit = read(under, under_child.vt == VT_I4 ? under_child.lVal : CHILDID_SELF);
        // Two references end here, the one read added and the one the point query returned. The
        // name and role were copied and stay usable.
        hit.object->Release();
        under->Release();
        EXPECT_EQ(hit.name, L"Call Anna");
        EXPECT_EQ(hit.role, ROLE_SYSTEM_LISTITEM);

        // The pointer ticks "Buy milk" on its done mark, at the row's left.
        const RECT row = tree.named(L"Buy milk", ROLE_SYSTEM_LISTITEM)->place;
        left_click(POINT{row.left + 11, (row.top + row.bottom) / 2});
    }
    // The program handles the click and saves in its own process, so the result is polled for. The
    // tree is read again only after that, as the first snapshot still shows the old state.
    ASSERT_TRUE(within(5s, [&] { return task_done("Buy milk"); })) << "the click did not tick the task";
    const Tree after(panel);
    const Seen* ticked = after.named(L"Buy milk", ROLE_SYSTEM_LISTITEM);
    ASSERT_NE(ticked, nullptr);
    EXPECT_NE(ticked->state & STATE_SYSTEM_CHECKED, 0) << "the tick does not show in the tree";
    const Seen* other = after.named(L"Call Anna", ROLE_SYSTEM_LISTITEM);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->state & STATE_SYSTEM_CHECKED, 0);
}

TEST_F(Accessibility, TheDefaultActionTicksATask) {
    start();
    {
        const Tree tree(panel);
        const Seen* task = tree.named(L"Water plants", ROLE_SYSTEM_LISTITEM);
        ASSERT_NE(task, nullptr);
        BSTR action = nullptr;
        // Object and child id go together, so the call works whether the task has its own object
        // or is a simple element of its list. An open task offers "Check".
        ASSERT_EQ(task->object->get_accDefaultAction(child_variant(task->child), &action), S_OK);
        EXPECT_EQ(std::wstring(action, SysStringLen(action)), L"Check");
        SysFreeString(action);
        ASSERT_EQ(task->object->accDoDefaultAction(child_variant(task->child)), S_OK);
    }
    EXPECT_TRUE(within(5s, [&] { return task_done("Water plants"); })) << "the default action did not tick the task";
    const Tree after(panel);
    const Seen* task = after.named(L"Water plants", ROLE_SYSTEM_LISTITEM);
    ASSERT_NE(task, nullptr);
    EXPECT_NE(task->state & STATE_SYSTEM_CHECKED, 0);
}

// The events another process's hook receives from the panel, resolved to the
// element's name and role as a reader resolves them.
struct EventSeen {
    DWORD event = 0;
    std::wstring name;
    LONG role = 0;
};
// The hook's callback has no parameter for user data, so its target and the window it listens for
// are kept here. While the pointer is null, events are ignored.
std::vector<EventSeen>* events_seen = nullptr;
HWND events_window = nullptr;

void CALLBACK on_event(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (events_seen == nullptr || window != events_window || object != OBJID_CLIENT) return;
    IAccessible* found = nullptr;
    VARIANT id;
    VariantInit(&id);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &found, &id)) ||
        found == nullptr) {
        // An event whose element cannot be found is still recorded, so it shows up as a wrong name
        // in a comparison instead of vanishing.
        events_seen->push_back({event, L"(unresolved)", 0});
        return;
    }
    const Seen seen = read(found, id.vt == VT_I4 ? id.lVal : CHILDID_SELF);
    seen.object->Release();
    found->Release();
    events_seen->push_back({event, seen.name, seen.role});
}

// Hands the hook's messages on until the condition holds.
bool pumped_until(const std::function<bool()>& condition) {
    // Out-of-context hook events reach the thread that set the hook through its message queue.
    // Without this pumping, on_event would not run and the condition would wait in vain.
    return within(5s, [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        return condition();
    });
}

TEST_F(Accessibility, FocusAndTicksRaiseEventsForTheirElements) {
    start();
    std::vector<EventSeen> events;
    // Set before the hooks are installed, so that no event arrives without a target.
    events_seen = &events;
    events_window = panel;
    // Limited to the panel's process, all threads. Two separate hooks are used because one range
    // from focus to state change would also deliver the selection events numbered between them.
    HWINEVENTHOOK focus_hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, on_event, program.id(),
                                               0, WINEVENT_OUTOFCONTEXT);
    HWINEVENTHOOK state_hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr, on_event,
                                               program.id(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(focus_hook, nullptr);
    ASSERT_NE(state_hook, nullptr);
    RECT list_place{};
    {
        // A reader looks at the tree first; the events follow from then on.
        const Tree tree(panel);
        const Seen* tasks = tree.named(L"Tasks", ROLE_SYSTEM_LIST);
        ASSERT_NE(tasks, nullptr);
        // The rectangle is copied out because the pointer ends with the tree.
        list_place = tasks->place;
    }
    // A click on the list's empty space gives the panel the focus.
    left_click(POINT{(list_place.left + list_place.right) / 2, list_place.bottom - 20});
    // Keyboard input goes to the foreground window, so the keys below must wait for this.
    ASSERT_TRUE(pumped_until([&] { return GetForegroundWindow() == panel; })) << "the panel did not take the focus";

    const auto focus_names = [&] {
        std::vector<std::wstring> names;
        for (const EventSeen& e : events) {
            if (e.event == EVENT_OBJECT_FOCUS) names.push_back(e.name);
        }
        return names;
    };
    // The first key shows the ring on the list's first task, the next moves it on.
    press_key(VK_DOWN);
    // Waiting for the first event before the second key keeps the two moves apart and their order
    // certain.
    ASSERT_TRUE(pumped_until([&] { return focus_names().size() >= 1; })) << "no focus event for the ring";
    press_key(VK_DOWN);
    ASSERT_TRUE(pumped_until([&] { return focus_names().size() >= 2; })) << "no focus event for the ring's move";
    // The whole list is compared, so an extra focus event recorded by now, such as one from the
    // click, fails the test too.
    EXPECT_EQ(focus_names(), (std::vector<std::wstring>{L"Buy milk", L"Call Anna"}));

    // Space ticks the focused task: its state changes.
    press_key(VK_SPACE);
    // Matches by name as well, so a state change of some other element does not count.
    const auto state_changed = [&] {
        for (const EventSeen& e : events) {
            if (e.event == EVENT_OBJECT_STATECHANGE && e.name == L"Call Anna") return true;
        }
        return false;
    };
    EXPECT_TRUE(pumped_until(state_changed)) << "no state change for the ticked task";
    EXPECT_TRUE(within(5s, [&] { return task_done("Call Anna"); }));

    // The hooks go before the pointer is cleared, and both before the local vector they fill is
    // destroyed.
    UnhookWinEvent(focus_hook);
    UnhookWinEvent(state_hook);
    events_seen = nullptr;
}

TEST_F(Accessibility, DaysAreNamedInTheLanguageShown) {
    // The language has to be set before start for the panel to come up in German.
    settings.language = "de";
    start();
    const Tree tree(panel);
    // The German week starts on Monday, hence 0 here where the English test passes 6. Both days
    // then lie in the week shown.
    for (const DayNumber day : {today, neighbour(today, 0)}) {
        SCOPED_TRACE(day);
        EXPECT_NE(tree.named(german_day_name(day), ROLE_SYSTEM_CELL), nullptr);
    }
}

}  // namespace
