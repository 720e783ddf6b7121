#pragma once
// The Windows Runtime interfaces of the package's start-up task and of the
// asynchronous operations that deliver it, declared here from their public
// documentation because the compiler's headers lack them. The order of the
// methods is the interfaces' vtable order; a wrong order would call another
// method without any error from the compiler, so keep it as documented.
// The runtime's own functions live in combase.dll and are looked up there.
// An interface is released, never deleted: its destructor is protected.
#include <windows.h>

#include <inspectable.h>

#include <cstdint>

// A COM interface has no virtual destructor: one would add a slot to the
// vtable the system expects. The compiler's warning about the system's own
// base interfaces is therefore switched off for these declarations.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif

namespace startup_abi {

// IIDs of parameterised interfaces are derived from their type signatures
// (a name-based UUID); the values below are those of the instances used.
inline constexpr GUID iid_startup_task_statics = {
    0xee5b60bd, 0xa148, 0x41a7, {0xb2, 0x6e, 0xe8, 0xb8, 0x8a, 0x1e, 0x62, 0xf8}};
inline constexpr GUID iid_startup_task = {0xf75c23c8, 0xb5f2, 0x4f6c, {0x88, 0xdd, 0x36, 0xcb, 0x1d, 0x59, 0x9d, 0x17}};
inline constexpr GUID iid_async_info = {0x00000036, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID iid_agile_object = {0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};
// IAsyncOperation<StartupTask> and its completion handler.
inline constexpr GUID iid_task_operation = {
    0xcbec7a4e, 0xa046, 0x5330, {0x87, 0x3d, 0x0f, 0xce, 0x22, 0x87, 0x92, 0xfa}};
inline constexpr GUID iid_task_operation_handler = {
    0x741f7697, 0x2452, 0x5c80, {0x83, 0xc6, 0x3b, 0x6f, 0x82, 0x2b, 0x90, 0x4c}};
// IAsyncOperation<StartupTaskState> and its completion handler.
inline constexpr GUID iid_state_operation = {
    0x5239a934, 0x80e2, 0x518f, {0xb8, 0x19, 0x1f, 0x31, 0x6f, 0x37, 0x9a, 0x3f}};
inline constexpr GUID iid_state_operation_handler = {
    0x70a0bf67, 0x19e8, 0x5a86, {0xa3, 0x2e, 0x3c, 0x98, 0x63, 0x82, 0x5a, 0x04}};

inline constexpr wchar_t startup_task_class[] = L"Windows.ApplicationModel.StartupTask";

// Windows.Foundation.AsyncStatus.
enum class AsyncStatus : std::int32_t { Started = 0, Completed = 1, Canceled = 2, Error = 3 };

// IAsyncInfo: every asynchronous operation's status.
struct AsyncInfo : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Status(AsyncStatus* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* error) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;

protected:
    ~AsyncInfo() = default;
};

template <class Result>
struct AsyncOperation;

// AsyncOperationCompletedHandler<T>: called once when the operation ends.
template <class Result>
struct AsyncCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(AsyncOperation<Result>* operation, AsyncStatus status) = 0;

protected:
    ~AsyncCompletedHandler() = default;
};

// IAsyncOperation<T>; Result is what GetResults writes.
template <class Result>
struct AsyncOperation : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE put_Completed(AsyncCompletedHandler<Result>* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Completed(AsyncCompletedHandler<Result>** handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResults(Result* results) = 0;

protected:
    ~AsyncOperation() = default;
};

struct StartupTask;
using TaskOperation = AsyncOperation<StartupTask*>;
// The state travels as its 32-bit value.
using StateOperation = AsyncOperation<std::int32_t>;

// Windows.ApplicationModel.IStartupTask.
struct StartupTask : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE RequestEnableAsync(StateOperation** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE Disable() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_State(std::int32_t* state) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TaskId(HSTRING* id) = 0;

protected:
    ~StartupTask() = default;
};

// Windows.ApplicationModel.IStartupTaskStatics, the class's activation factory.
struct StartupTaskStatics : IInspectable {
    // Yields IVectorView<StartupTask>; not used here.
    virtual HRESULT STDMETHODCALLTYPE GetForCurrentPackageAsync(IInspectable** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAsync(HSTRING task_id, TaskOperation** operation) = 0;

protected:
    ~StartupTaskStatics() = default;
};

// The runtime's functions in combase.dll.
enum class RoInitType : std::int32_t { SingleThreaded = 0, MultiThreaded = 1 };
using RoInitializeFunction = HRESULT(WINAPI*)(RoInitType type);
using RoUninitializeFunction = void(WINAPI*)();
using RoGetActivationFactoryFunction = HRESULT(WINAPI*)(HSTRING class_id, REFIID iid, void** factory);
using WindowsCreateStringFunction = HRESULT(WINAPI*)(LPCWSTR text, UINT32 length, HSTRING* string);
using WindowsDeleteStringFunction = HRESULT(WINAPI*)(HSTRING string);

}  // namespace startup_abi

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
