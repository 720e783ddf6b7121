#pragma once
// The one owner of a COM interface pointer: released when the owner goes,
// movable, never copied (a copy would release the interface twice).
#include <unknwn.h>

#include <utility>

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    explicit ComPtr(T* owned) noexcept : p_(owned) {}
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) reset(std::exchange(other.p_, nullptr));
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    // For the out parameter of a creating call: drops what was held first.
    T** put() noexcept {
        reset();
        return &p_;
    }
    void reset(T* owned = nullptr) noexcept {
        T* old = std::exchange(p_, owned);
        if (old) old->Release();
    }
    // Hands the reference to the caller.
    [[nodiscard]] T* detach() noexcept { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};
