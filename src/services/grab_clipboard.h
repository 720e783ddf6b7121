#pragma once
// What the selection grab does with the clipboard, decided without the system:
// which formats the snapshot keeps, the text it takes from the copy, and how
// the saved contents go back. The clipboard itself is reached through the two
// small interfaces below; the Windows side implements them on the real one.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "state/pending_grab.h"

// The largest snapshot: the sum of the saved byte contents. More abandons the grab.
inline constexpr std::uint64_t largest_snapshot_bytes = 104'857'600;  // 100 MiB

// The standard clipboard formats the rules name (the system's numbers).
namespace clipboard_format {
inline constexpr std::uint32_t text = 1;           // CF_TEXT
inline constexpr std::uint32_t bitmap = 2;         // CF_BITMAP
inline constexpr std::uint32_t metafile_pict = 3;  // CF_METAFILEPICT
inline constexpr std::uint32_t oem_text = 7;       // CF_OEMTEXT
inline constexpr std::uint32_t dib = 8;            // CF_DIB
inline constexpr std::uint32_t palette = 9;        // CF_PALETTE
inline constexpr std::uint32_t unicode_text = 13;  // CF_UNICODETEXT
inline constexpr std::uint32_t enh_metafile = 14;  // CF_ENHMETAFILE
inline constexpr std::uint32_t dib_v5 = 17;        // CF_DIBV5
}  // namespace clipboard_format

// The registered formats the grab looks for, by the numbers this session of
// Windows gave them (0 for one that could not be registered).
struct GrabFormats {
    std::uint32_t file_contents = 0;       // "FileContents"
    std::uint32_t ole_private_data = 0;    // "Ole Private Data"
    std::uint32_t data_object = 0;         // "DataObject"
    std::uint32_t web_custom_mime = 0;     // "Chromium Web Custom MIME Data Format"
    std::uint32_t web_custom_data = 0;     // "chromium/x-web-custom-data"
    std::uint32_t include_in_history = 0;  // "CanIncludeInClipboardHistory"
    std::uint32_t upload_to_cloud = 0;     // "CanUploadToCloudClipboard"
};

// What the snapshot does with one enumerated format.
enum class SnapshotRule { Save, SaveMetafile, Skip, Abandon };

// image_saved: an entry of CF_DIB or CF_DIBV5 is already saved.
SnapshotRule snapshot_rule(std::uint32_t format, const GrabFormats& formats, bool unicode_text_available,
                           bool image_saved);

// The open clipboard as the grab reads it.
class ClipboardSource {
public:
    virtual ~ClipboardSource() = default;
    // The format listed after `after` (0 starts the list); 0 at the end.
    virtual std::uint32_t next_format(std::uint32_t after) = 0;
    virtual bool has_format(std::uint32_t format) = 0;
    // Hands the bytes of the format's whole global block to `use` while the
    // block is locked; false (and `use` not called) when it cannot be read.
    virtual bool read_block(std::uint32_t format, const std::function<void(std::span<const unsigned char>)>& use) = 0;
    // A copy of the enhanced metafile on the clipboard; null when there is none.
    virtual OwnedMetafile copy_metafile() = 0;
};

// The open clipboard as the grab writes it back.
class ClipboardSink {
public:
    virtual ~ClipboardSink() = default;
    virtual bool empty() = 0;
    // Failures of single formats are not reported: a format that cannot be put
    // back is simply missing afterwards.
    virtual void put_block(std::uint32_t format, std::span<const unsigned char> bytes) = 0;
    virtual void put_metafile(const EnhancedMetafile* metafile) = 0;
};

struct Snapshot {
    bool abandoned = false;  // "FileContents" was offered, or the contents were too large
    std::vector<SavedClipboardEntry> entries;
};

// Walks the clipboard's formats and keeps a copy of those that the system
// cannot make again from another one. An abandoned snapshot keeps nothing.
Snapshot take_snapshot(ClipboardSource& clipboard, const GrabFormats& formats);

// The UTF-16LE form of "isFromEmptySelection":true inside a web custom data
// block, which marks a copy made without a selection.
bool has_empty_selection_marker(std::span<const unsigned char> bytes);

// The copied text: the Unicode text (empty when there is none), made empty when
// either web custom data format carries the empty-selection marker.
std::string copied_text(ClipboardSource& clipboard, const GrabFormats& formats);

// Empties the clipboard and puts the saved entries back in their order, then
// marks them so that the clipboard history and the cloud clipboard leave them
// out. Nothing saved leaves the clipboard empty; a clipboard that cannot be
// emptied is left as it is.
void restore_snapshot(ClipboardSink& clipboard, const std::vector<SavedClipboardEntry>& entries,
                      const GrabFormats& formats);
