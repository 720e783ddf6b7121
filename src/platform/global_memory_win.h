#pragma once
// Owners for global memory blocks, the form in which the clipboard hands data
// over: the block itself, and a lock on one for as long as its bytes are read
// or written.
#include <windows.h>

#include <cstddef>
#include <span>

#include "platform/unique_owner_win.h"

// Owns a block made with GlobalAlloc and frees it, unless released to a new
// owner (SetClipboardData takes the block over when it succeeds).
struct GlobalBlockTraits {
    using Value = HGLOBAL;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value block) noexcept { GlobalFree(block); }
};
using UniqueGlobal = UniqueOwner<GlobalBlockTraits>;

// A lock on a global block (owned elsewhere: by UniqueGlobal, or by the
// clipboard); unlocked at the end of its scope. Empty when the lock failed.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HANDLE block) noexcept
        : block_(block), data_(block != nullptr ? GlobalLock(block) : nullptr) {}
    ~GlobalLockScope() {
        if (data_ != nullptr) GlobalUnlock(block_);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;

    explicit operator bool() const noexcept { return data_ != nullptr; }
    void* data() const noexcept { return data_; }
    // The whole block, which may be larger than what was asked for.
    std::size_t size() const noexcept { return data_ != nullptr ? GlobalSize(block_) : 0; }
    std::span<const unsigned char> bytes() const noexcept { return {static_cast<const unsigned char*>(data_), size()}; }

private:
    HANDLE block_;
    void* data_;
};
