// The five window classes of normal mode, registered in this process: a
// refusal names the class and the system's reason, and gives back the classes
// registered before it, so that nothing of a failed start-up stays behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <variant>

#include "app/control_window_win.h"
#include "app/window_classes_win.h"
#include "menu/popup_menu_win.h"
#include "panel/lock_badge_win.h"
#include "panel/panel_window_win.h"
#include "services/editor_window_win.h"

namespace {

const wchar_t* const class_names[] = {control_window_class, panel_window_class, editor_window_class,
                                      lock_badge_window_class, menu_window_class};

bool class_registered(HINSTANCE instance, const wchar_t* name) {
    WNDCLASSEXW found{};
    found.cbSize = sizeof(found);
    return GetClassInfoExW(instance, name, &found) != FALSE;
}

std::string narrow(const wchar_t* text) {
    std::string out;
    for (; *text != L'\0'; ++text) out += static_cast<char>(*text);
    return out;
}

class WindowClassesTest : public testing::TestWithParam<const wchar_t*> {};

// Another class of the same name already exists in the process: the
// registration stops at that class with the system's error, and every class
// it registered before is unregistered again.
TEST_P(WindowClassesTest, ARefusedClassIsNamedAndTheEarlierOnesAreGivenBack) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const wchar_t* const taken = GetParam();
    WNDCLASSW blocker{};
    blocker.lpfnWndProc = DefWindowProcW;
    blocker.hInstance = instance;
    blocker.lpszClassName = taken;
    ASSERT_NE(RegisterClassW(&blocker), 0) << GetLastError();

    {
        const auto result = register_window_classes(instance);
        const auto* failure = std::get_if<WindowClassFailure>(&result);
        ASSERT_NE(failure, nullptr) << "a class of a name already taken was registered";
        ASSERT_NE(failure->name, nullptr);
        EXPECT_STREQ(narrow(failure->name).c_str(), narrow(taken).c_str());
        EXPECT_EQ(failure->error, static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    }
    for (const wchar_t* name : class_names) {
        if (std::wcscmp(name, taken) == 0) continue;
        EXPECT_FALSE(class_registered(instance, name)) << narrow(name) << " stayed registered";
    }

    // Once the name is free again, all five are registered, and given back
    // together when their owner goes.
    ASSERT_TRUE(UnregisterClassW(taken, instance)) << GetLastError();
    {
        const auto result = register_window_classes(instance);
        ASSERT_TRUE(std::holds_alternative<WindowClasses>(result));
        for (const wchar_t* name : class_names) EXPECT_TRUE(class_registered(instance, name)) << narrow(name);
    }
    for (const wchar_t* name : class_names) EXPECT_FALSE(class_registered(instance, name)) << narrow(name);
}

INSTANTIATE_TEST_SUITE_P(EachClass, WindowClassesTest, testing::ValuesIn(class_names),
                         [](const testing::TestParamInfo<const wchar_t*>& param_info) {
                             return narrow(param_info.param);
                         });

}  // namespace
