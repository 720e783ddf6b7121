#include "app/single_instance_win.h"

#include <utility>

SingleInstance take_single_instance() {
    UniqueHandle mutex(CreateMutexW(nullptr, FALSE, L"Local\\Tavolin.SingleInstance"));
    if (!mutex) return {InstanceCheck::Failed, {}};
    // Another instance made it: this handle is only a second one on its mutex.
    if (GetLastError() == ERROR_ALREADY_EXISTS) return {InstanceCheck::AlreadyRunning, {}};
    return {InstanceCheck::First, std::move(mutex)};
}
