#pragma once
// Owners of GDI objects: a memory device context, a screen device context,
// an object that DeleteObject frees (a bitmap), and an object selected into
// a context, whose previous object goes back in when the selection ends.
#include <windows.h>

#include <utility>

#include "platform/unique_owner_win.h"

// A context made with CreateCompatibleDC.
struct MemoryDcTraits {
    using Value = HDC;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value dc) noexcept { DeleteDC(dc); }
};
using UniqueMemoryDc = UniqueOwner<MemoryDcTraits>;

// The whole screen's context, from GetDC(NULL).
struct ScreenDcTraits {
    using Value = HDC;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value dc) noexcept { ReleaseDC(nullptr, dc); }
};
using UniqueScreenDc = UniqueOwner<ScreenDcTraits>;

template <class T>
struct GdiObjectTraits {
    using Value = T;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value object) noexcept { DeleteObject(object); }
};
template <class T>
using UniqueGdiObject = UniqueOwner<GdiObjectTraits<T>>;

// Selects an object into a context for as long as this lives. An object must
// not be deleted while it is selected, so declare the selection after the
// owners of the context and the object: it ends first.
class ObjectSelection {
public:
    ObjectSelection() noexcept = default;
    ObjectSelection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {
        if (previous_ == HGDI_ERROR) previous_ = nullptr;
    }
    ~ObjectSelection() { end(); }
    ObjectSelection(const ObjectSelection&) = delete;
    ObjectSelection& operator=(const ObjectSelection&) = delete;
    ObjectSelection(ObjectSelection&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), previous_(std::exchange(other.previous_, nullptr)) {}
    ObjectSelection& operator=(ObjectSelection&& other) noexcept {
        if (this != &other) {
            end();
            dc_ = std::exchange(other.dc_, nullptr);
            previous_ = std::exchange(other.previous_, nullptr);
        }
        return *this;
    }

    // False when SelectObject failed.
    bool selected() const noexcept { return previous_ != nullptr; }
    void end() noexcept {
        if (previous_) SelectObject(dc_, previous_);
        previous_ = nullptr;
        dc_ = nullptr;
    }

private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};
