#include "startup/startup_task_win.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <atomic>
#include <new>
#include <optional>
#include <string>

#include "platform/com_ptr_win.h"
#include "platform/unique_handle_win.h"
#include "startup/startup_task_abi_win.h"

namespace {
using namespace startup_abi;

// The runtime on this thread, from combase.dll: initialised on creation (a
// worker thread joins the multithreaded apartment) and uninitialised when it goes.
class ThreadRuntime {
public:
    ThreadRuntime() noexcept {
        module_ = LoadLibraryExW(L"combase.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module_ == nullptr) return;
        initialize_ = lookup<RoInitializeFunction>("RoInitialize");
        uninitialize_ = lookup<RoUninitializeFunction>("RoUninitialize");
        factory_ = lookup<RoGetActivationFactoryFunction>("RoGetActivationFactory");
        create_string_ = lookup<WindowsCreateStringFunction>("WindowsCreateString");
        delete_string_ = lookup<WindowsDeleteStringFunction>("WindowsDeleteString");
        if (!initialize_ || !uninitialize_ || !factory_ || !create_string_ || !delete_string_) return;
        initialised_ = SUCCEEDED(initialize_(RoInitType::MultiThreaded));
    }
    ~ThreadRuntime() {
        if (initialised_) uninitialize_();
        if (module_ != nullptr) FreeLibrary(module_);
    }
    ThreadRuntime(const ThreadRuntime&) = delete;
    ThreadRuntime& operator=(const ThreadRuntime&) = delete;

    bool ready() const noexcept { return initialised_; }

    // A runtime string that is deleted when the owner goes.
    class String {
    public:
        String(const ThreadRuntime& runtime, const wchar_t* text, UINT32 length) noexcept : runtime_(runtime) {
            if (FAILED(runtime_.create_string_(text, length, &string_))) string_ = nullptr;
        }
        ~String() {
            if (string_ != nullptr) runtime_.delete_string_(string_);
        }
        String(const String&) = delete;
        String& operator=(const String&) = delete;
        HSTRING get() const noexcept { return string_; }
        explicit operator bool() const noexcept { return string_ != nullptr; }

    private:
        const ThreadRuntime& runtime_;
        HSTRING string_ = nullptr;
    };

    ComPtr<StartupTaskStatics> startup_task_statics() const noexcept {
        const String name(*this, startup_task_class, static_cast<UINT32>(std::size(startup_task_class) - 1));
        ComPtr<StartupTaskStatics> statics;
        if (!name || FAILED(factory_(name.get(), iid_startup_task_statics, reinterpret_cast<void**>(statics.put()))))
            return {};
        return statics;
    }

private:
    template <class Function>
    Function lookup(const char* name) const noexcept {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    HMODULE module_ = nullptr;
    RoInitializeFunction initialize_ = nullptr;
    RoUninitializeFunction uninitialize_ = nullptr;
    RoGetActivationFactoryFunction factory_ = nullptr;
    WindowsCreateStringFunction create_string_ = nullptr;
    WindowsDeleteStringFunction delete_string_ = nullptr;
    bool initialised_ = false;
};

// The completion handler handed to an operation: it sets an event that the
// worker waits on. Agile, since the operation may call it from any thread.
template <class Result>
class CompletionEvent final : public AsyncCompletedHandler<Result> {
public:
    explicit CompletionEvent(const GUID& handler_iid) noexcept
        : iid_(handler_iid), event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    HANDLE event() const noexcept { return event_.get(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, iid_agile_object) || IsEqualGUID(iid, iid_)) {
            *object = static_cast<AsyncCompletedHandler<Result>*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Invoke(AsyncOperation<Result>*, AsyncStatus) override {
        SetEvent(event_.get());
        return S_OK;
    }

private:
    ~CompletionEvent() = default;

    GUID iid_;
    UniqueHandle event_;
    std::atomic<ULONG> references_{1};
};

// Waits for the operation to end, without a time limit (the user-interface
// thread has its own), and takes its result; nothing unless it completed.
template <class Result>
std::optional<Result> await_result(AsyncOperation<Result>* operation, const GUID& handler_iid) noexcept {
    ComPtr<AsyncInfo> info;
    if (FAILED(operation->QueryInterface(iid_async_info, reinterpret_cast<void**>(info.put())))) return std::nullopt;
    AsyncStatus status = AsyncStatus::Error;
    if (FAILED(info->get_Status(&status))) return std::nullopt;
    if (status == AsyncStatus::Started) {
        // An operation that ends between the two calls calls the handler at once.
        ComPtr<CompletionEvent<Result>> handler(new (std::nothrow) CompletionEvent<Result>(handler_iid));
        if (!handler || handler->event() == nullptr) return std::nullopt;
        if (FAILED(operation->put_Completed(handler.get()))) return std::nullopt;
        WaitForSingleObject(handler->event(), INFINITE);
        if (FAILED(info->get_Status(&status))) return std::nullopt;
    }
    if (status != AsyncStatus::Completed) return std::nullopt;
    Result result{};
    if (FAILED(operation->GetResults(&result))) return std::nullopt;
    return result;
}

// The package's task with the program's id.
ComPtr<StartupTask> get_startup_task(const ThreadRuntime& runtime) noexcept {
    const ComPtr<StartupTaskStatics> statics = runtime.startup_task_statics();
    if (!statics) return {};
    const std::wstring id(startup_task_id.begin(), startup_task_id.end());
    const ThreadRuntime::String task_id(runtime, id.data(), static_cast<UINT32>(id.size()));
    if (!task_id) return {};
    ComPtr<TaskOperation> operation;
    if (FAILED(statics->GetAsync(task_id.get(), operation.put())) || !operation) return {};
    const std::optional<StartupTask*> task = await_result(operation.get(), iid_task_operation_handler);
    return ComPtr<StartupTask>(task ? *task : nullptr);
}
}  // namespace

TaskStateAnswer read_startup_task_state() noexcept {
    const ThreadRuntime runtime;
    if (!runtime.ready()) return std::nullopt;
    const ComPtr<StartupTask> task = get_startup_task(runtime);
    if (!task) return std::nullopt;
    std::int32_t state = 0;
    if (FAILED(task->get_State(&state))) return std::nullopt;
    return state;
}

TaskChangeAnswer change_startup_task_state(bool turn_on) noexcept {
    const ThreadRuntime runtime;
    if (!runtime.ready()) return std::nullopt;
    const ComPtr<StartupTask> task = get_startup_task(runtime);
    if (!task) return std::nullopt;
    if (!turn_on) {
        if (FAILED(task->Disable())) return std::nullopt;
        return true;
    }
    ComPtr<StateOperation> operation;
    if (FAILED(task->RequestEnableAsync(operation.put())) || !operation) return std::nullopt;
    return enable_answer(await_result(operation.get(), iid_state_operation_handler));
}

bool query_packaged_startup() noexcept { return query_startup_task(read_startup_task_state); }

bool toggle_packaged_startup(bool was_on) noexcept {
    const bool turn_on = !was_on;
    return change_startup_task([turn_on] { return change_startup_task_state(turn_on); });
}

void open_startup_apps_page() noexcept {
    // The page's handler may be reached through COM; the shell wants it ready
    // on the calling thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ShellExecuteW(nullptr, L"open", L"ms-settings:startupapps", nullptr, nullptr, SW_SHOWNORMAL);
    if (SUCCEEDED(com)) CoUninitialize();
}
