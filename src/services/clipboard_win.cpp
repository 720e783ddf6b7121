#include "services/clipboard_win.h"

#include <algorithm>
#include <cstring>

#include "platform/clipboard_win.h"
#include "platform/global_memory_win.h"
#include "platform/utf_win.h"
#include "services/clipboard_text.h"

static_assert(clipboard_format::text == CF_TEXT && clipboard_format::bitmap == CF_BITMAP &&
              clipboard_format::metafile_pict == CF_METAFILEPICT && clipboard_format::oem_text == CF_OEMTEXT &&
              clipboard_format::dib == CF_DIB && clipboard_format::palette == CF_PALETTE &&
              clipboard_format::unicode_text == CF_UNICODETEXT && clipboard_format::enh_metafile == CF_ENHMETAFILE &&
              clipboard_format::dib_v5 == CF_DIBV5);

namespace {

constexpr int open_attempts = 10;
constexpr DWORD open_retry_ms = 10;

void delete_metafile(EnhancedMetafile* metafile) { DeleteEnhMetaFile(reinterpret_cast<HENHMETAFILE>(metafile)); }

OwnedMetafile own_metafile(UniqueEnhMetafile metafile) {
    return OwnedMetafile(reinterpret_cast<EnhancedMetafile*>(metafile.release()), &delete_metafile);
}

// A global block holding a copy of the bytes (at least one byte, as a block
// of none cannot be made); empty when it cannot be made.
UniqueGlobal block_with(const void* bytes, std::size_t size) {
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, std::max<std::size_t>(size, 1)));
    if (!block) return block;
    GlobalLockScope lock(block.get());
    if (!lock) return UniqueGlobal();
    if (size > 0) std::memcpy(lock.data(), bytes, size);
    return block;
}

// The clipboard while it is open for this thread.
class OpenClipboardSource final : public ClipboardSource {
public:
    std::uint32_t next_format(std::uint32_t after) override { return EnumClipboardFormats(after); }
    bool has_format(std::uint32_t format) override { return IsClipboardFormatAvailable(format) != FALSE; }
    bool read_block(std::uint32_t format, const std::function<void(std::span<const unsigned char>)>& use) override {
        HANDLE data = GetClipboardData(format);
        if (data == nullptr) return false;
        GlobalLockScope lock(data);
        if (!lock) return false;
        use(lock.bytes());
        return true;
    }
    OwnedMetafile copy_metafile() override {
        HANDLE data = GetClipboardData(CF_ENHMETAFILE);
        if (data == nullptr) return OwnedMetafile(nullptr, nullptr);
        UniqueEnhMetafile copy(CopyEnhMetaFileW(static_cast<HENHMETAFILE>(data), nullptr));
        if (!copy) return OwnedMetafile(nullptr, nullptr);
        return own_metafile(std::move(copy));
    }
};

class OpenClipboardSink final : public ClipboardSink {
public:
    bool empty() override { return EmptyClipboard() != FALSE; }
    void put_block(std::uint32_t format, std::span<const unsigned char> bytes) override {
        UniqueGlobal block = block_with(bytes.data(), bytes.size());
        // The clipboard owns the block once it took it; otherwise it is freed here.
        if (block && SetClipboardData(format, block.get()) != nullptr) (void)block.release();
    }
    void put_metafile(const EnhancedMetafile* metafile) override {
        UniqueEnhMetafile copy(
            CopyEnhMetaFileW(reinterpret_cast<HENHMETAFILE>(const_cast<EnhancedMetafile*>(metafile)), nullptr));
        if (copy && SetClipboardData(CF_ENHMETAFILE, copy.get()) != nullptr) (void)copy.release();
    }
};

UINT registered(const wchar_t* name) { return RegisterClipboardFormatW(name); }

}  // namespace

bool write_clipboard_text(HWND owner, std::string_view text) noexcept {
    const std::wstring wide = to_wide(with_crlf_line_breaks(text));
    for (int attempt = 0; attempt < open_attempts; ++attempt) {
        if (attempt > 0) Sleep(open_retry_ms);
        ClipboardSession clipboard(owner);
        if (!clipboard) continue;
        if (!EmptyClipboard()) return false;
        UniqueGlobal block = block_with(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        if (!block || SetClipboardData(CF_UNICODETEXT, block.get()) == nullptr) return false;
        (void)block.release();  // the clipboard's now
        return true;
    }
    return false;
}

const GrabFormats& grab_formats() noexcept {
    static const GrabFormats formats{
        registered(L"FileContents"),
        registered(L"Ole Private Data"),
        registered(L"DataObject"),
        registered(L"Chromium Web Custom MIME Data Format"),
        registered(L"chromium/x-web-custom-data"),
        registered(L"CanIncludeInClipboardHistory"),
        registered(L"CanUploadToCloudClipboard"),
    };
    return formats;
}

std::optional<Snapshot> snapshot_clipboard(HWND owner) noexcept {
    ClipboardSession clipboard(owner);
    if (!clipboard) return std::nullopt;
    OpenClipboardSource source;
    return take_snapshot(source, grab_formats());
}

std::optional<std::string> take_copied_text(HWND owner, const std::vector<SavedClipboardEntry>& saved) noexcept {
    ClipboardSession clipboard(owner);
    if (!clipboard) return std::nullopt;
    OpenClipboardSource source;
    std::string text = copied_text(source, grab_formats());
    OpenClipboardSink sink;
    restore_snapshot(sink, saved, grab_formats());
    return text;
}
