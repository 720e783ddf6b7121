#include "services/grab_clipboard.h"

#include <algorithm>
#include <array>
#include <new>

#include "services/clipboard_text.h"

namespace {

bool in_range(std::uint32_t format, std::uint32_t first, std::uint32_t last) {
    return format >= first && format <= last;
}

bool is_registered(std::uint32_t format, std::uint32_t registered) { return registered != 0 && format == registered; }

bool is_image(std::uint32_t format) { return format == clipboard_format::dib || format == clipboard_format::dib_v5; }

// "isFromEmptySelection":true as UTF-16LE.
constexpr std::string_view empty_selection_marker = "\"isFromEmptySelection\":true";
constexpr auto marker_bytes = [] {
    std::array<unsigned char, 2 * empty_selection_marker.size()> bytes{};
    for (std::size_t i = 0; i < empty_selection_marker.size(); ++i) {
        bytes[2 * i] = static_cast<unsigned char>(empty_selection_marker[i]);
        bytes[2 * i + 1] = 0;
    }
    return bytes;
}();

}  // namespace

SnapshotRule snapshot_rule(std::uint32_t format, const GrabFormats& formats, bool unicode_text_available,
                           bool image_saved) {
    using namespace clipboard_format;
    // A file being dragged or copied out of a shell view: its contents are
    // made on demand and cannot be saved and put back faithfully.
    if (is_registered(format, formats.file_contents)) return SnapshotRule::Abandon;
    // The source program's OLE data object, which is gone once the clipboard is emptied.
    if (is_registered(format, formats.ole_private_data) || is_registered(format, formats.data_object))
        return SnapshotRule::Skip;
    // The system makes the 8-bit texts from the Unicode text again.
    if (format == text || format == oem_text) return unicode_text_available ? SnapshotRule::Skip : SnapshotRule::Save;
    // GDI handles, not global memory blocks; and the owner-display, display,
    // private and GDI-object ranges, which only their owner can read.
    if (format == bitmap || format == metafile_pict || format == palette) return SnapshotRule::Skip;
    if (in_range(format, 0x80, 0x8F) || in_range(format, 0x200, 0x3FF)) return SnapshotRule::Skip;
    // The system makes either image form from the other one.
    if (is_image(format)) return image_saved ? SnapshotRule::Skip : SnapshotRule::Save;
    if (format == enh_metafile) return SnapshotRule::SaveMetafile;
    return SnapshotRule::Save;
}

Snapshot take_snapshot(ClipboardSource& clipboard, const GrabFormats& formats) {
    Snapshot snapshot;
    const auto abandon = [&] {
        snapshot.entries.clear();
        snapshot.abandoned = true;
        return std::move(snapshot);
    };
    const bool unicode_text_available = clipboard.has_format(clipboard_format::unicode_text);
    bool image_saved = false;
    std::uint64_t total = 0;
    for (std::uint32_t format = clipboard.next_format(0); format != 0; format = clipboard.next_format(format)) {
        switch (snapshot_rule(format, formats, unicode_text_available, image_saved)) {
            case SnapshotRule::Abandon:
                return abandon();
            case SnapshotRule::Skip:
                break;
            case SnapshotRule::SaveMetafile:
                // Metafiles do not count towards the size limit.
                if (OwnedMetafile copy = clipboard.copy_metafile())
                    snapshot.entries.push_back({format, {}, std::move(copy)});
                break;
            case SnapshotRule::Save: {
                bool too_large = false;
                bool out_of_memory = false;
                SavedClipboardEntry entry{format, {}, {nullptr, nullptr}};
                const bool read = clipboard.read_block(format, [&](std::span<const unsigned char> bytes) {
                    // Measured before the copy, so a block too large is never copied.
                    if (bytes.size() > largest_snapshot_bytes - total) {
                        too_large = true;
                        return;
                    }
                    try {
                        entry.bytes.assign(bytes.begin(), bytes.end());
                    } catch (const std::bad_alloc&) {
                        out_of_memory = true;
                    }
                });
                if (too_large || out_of_memory) return abandon();
                if (!read) break;
                total += entry.bytes.size();
                image_saved = image_saved || is_image(format);
                snapshot.entries.push_back(std::move(entry));
                break;
            }
        }
    }
    return snapshot;
}

bool has_empty_selection_marker(std::span<const unsigned char> bytes) {
    return std::search(bytes.begin(), bytes.end(), marker_bytes.begin(), marker_bytes.end()) != bytes.end();
}

std::string copied_text(ClipboardSource& clipboard, const GrabFormats& formats) {
    std::string text;
    clipboard.read_block(clipboard_format::unicode_text,
                         [&](std::span<const unsigned char> bytes) { text = text_of_unicode_block(bytes); });
    for (const std::uint32_t format : {formats.web_custom_mime, formats.web_custom_data}) {
        if (format == 0) continue;
        bool marked = false;
        clipboard.read_block(format,
                             [&](std::span<const unsigned char> bytes) { marked = has_empty_selection_marker(bytes); });
        if (marked) return {};
    }
    return text;
}

void restore_snapshot(ClipboardSink& clipboard, const std::vector<SavedClipboardEntry>& entries,
                      const GrabFormats& formats) {
    if (!clipboard.empty() || entries.empty()) return;
    for (const SavedClipboardEntry& entry : entries) {
        if (entry.metafile)
            clipboard.put_metafile(entry.metafile.get());
        else
            clipboard.put_block(entry.format, entry.bytes);
    }
    // A 32-bit zero in each: the history and the cloud clipboard leave these
    // contents out, which they already hold from before the grab.
    constexpr std::array<unsigned char, 4> zero{};
    for (const std::uint32_t marker : {formats.include_in_history, formats.upload_to_cloud})
        if (marker != 0) clipboard.put_block(marker, zero);
}
