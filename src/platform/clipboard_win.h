#pragma once
// Owners for the clipboard: the clipboard while this thread has it open, and
// an enhanced metafile (the one clipboard format that is not a memory block).
#include <windows.h>

// The clipboard, opened for a window and closed at the end of the scope.
// Empty when another window has it open.
class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) noexcept : open_(OpenClipboard(owner) != FALSE) {}
    ~ClipboardSession() {
        if (open_) CloseClipboard();
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ClipboardSession(ClipboardSession&& other) noexcept : open_(other.open_) { other.open_ = false; }
    ClipboardSession& operator=(ClipboardSession&&) = delete;

    explicit operator bool() const noexcept { return open_; }

private:
    bool open_;
};

// Owns an enhanced metafile and deletes it, unless released to a new owner.
class UniqueEnhMetafile {
public:
    UniqueEnhMetafile() noexcept = default;
    explicit UniqueEnhMetafile(HENHMETAFILE metafile) noexcept : metafile_(metafile) {}
    ~UniqueEnhMetafile() { reset(); }
    UniqueEnhMetafile(const UniqueEnhMetafile&) = delete;
    UniqueEnhMetafile& operator=(const UniqueEnhMetafile&) = delete;
    UniqueEnhMetafile(UniqueEnhMetafile&& other) noexcept : metafile_(other.release()) {}
    UniqueEnhMetafile& operator=(UniqueEnhMetafile&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    explicit operator bool() const noexcept { return metafile_ != nullptr; }
    HENHMETAFILE get() const noexcept { return metafile_; }
    HENHMETAFILE release() noexcept {
        HENHMETAFILE metafile = metafile_;
        metafile_ = nullptr;
        return metafile;
    }
    void reset(HENHMETAFILE metafile = nullptr) noexcept {
        if (metafile_ != nullptr) DeleteEnhMetaFile(metafile_);
        metafile_ = metafile;
    }

private:
    HENHMETAFILE metafile_ = nullptr;
};
