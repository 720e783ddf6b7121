/*
 * Checks how the clipboard is saved, how copied text is read from it and how the saved contents
 * are put back. FakeClipboard plays the source that take_snapshot and copied_text read, listing
 * its formats in the order a case gives; RecordingSink notes what restore_snapshot puts, in order.
 * The format numbers in formats are shared by the cases and the calls under test. live_metafiles
 * is shared as well, so a test that creates metafile copies must have released them by its end, or
 * a later count is wrong.
 */
#include "services/grab_clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace cf = clipboard_format;

constexpr std::uint32_t locale = 16;  // CF_LOCALE
constexpr std::uint32_t hdrop = 15;   // CF_HDROP
// Lies in the 0xC000 to 0xFFFF range Windows uses for registered formats and differs from the
// numbers in formats, so no special rule applies to it.
constexpr std::uint32_t custom = 0xC123;

// Registered numbers as a session of Windows might hand them out.
const GrabFormats formats{0xC001, 0xC002, 0xC003, 0xC004, 0xC005, 0xC006, 0xC007};

// The metafiles the fake hands out, counted so that the tests see them freed.
int live_metafiles = 0;
// The handle is really a heap int, so it is cast back to int before the delete. The call lowers
// the count that fake_metafile raised.
void delete_fake_metafile(EnhancedMetafile* metafile) {
    delete reinterpret_cast<int*>(metafile);
    --live_metafiles;
}
OwnedMetafile fake_metafile() {
    ++live_metafiles;
    return OwnedMetafile(reinterpret_cast<EnhancedMetafile*>(new int(0)), &delete_fake_metafile);
}

// One format on the fake clipboard: its bytes, or a block of `size` bytes
// taken from one large shared buffer (for the size limit), or unreadable.
struct FakeFormat {
    std::uint32_t format = 0;
    std::vector<unsigned char> bytes{};
    // When false the format is still listed, but reading or copying it fails.
    bool readable = true;
    std::size_t size = 0;  // when not 0: a large block of this size
};

// A large block of memory that the size-limit cases point into; not filled, so
// that only what a snapshot copies costs memory.
const unsigned char* large_buffer() {
    // The extra byte serves the case just over the limit. make_unique would zero the array and so
    // touch the whole block.
    static const std::unique_ptr<unsigned char[]> buffer(new unsigned char[largest_snapshot_bytes + 1]);
    return buffer.get();
}

class FakeClipboard : public ClipboardSource {
public:
    explicit FakeClipboard(std::vector<FakeFormat> contents) : formats_(std::move(contents)) {}

    // Follows the EnumClipboardFormats convention: 0 asks for the first format, and a result of 0
    // ends the walk. The successor is found by number, so a case must list a format only once; A,
    // B, A would walk between A and B without end.
    std::uint32_t next_format(std::uint32_t after) override {
        if (after == 0) return formats_.empty() ? 0 : formats_.front().format;
        for (std::size_t i = 0; i + 1 < formats_.size(); ++i)
            if (formats_[i].format == after) return formats_[i + 1].format;
        return 0;
    }
    bool has_format(std::uint32_t format) override { return find(format) != nullptr; }
    // A format that is absent and one that is unreadable both give false without calling use.
    // Otherwise use runs before the return, on bytes the fake owns, so it has to copy what it
    // wants to keep.
    bool read_block(std::uint32_t format, const std::function<void(std::span<const unsigned char>)>& use) override {
        const FakeFormat* found = find(format);
        if (found == nullptr || !found->readable) return false;
        if (found->size != 0)
            use({large_buffer(), found->size});
        else
            use(found->bytes);
        return true;
    }
    OwnedMetafile copy_metafile() override {
        const FakeFormat* found = find(cf::enh_metafile);
        if (found == nullptr || !found->readable) return OwnedMetafile(nullptr, nullptr);
        return fake_metafile();
    }

private:
    const FakeFormat* find(std::uint32_t format) const {
        const auto it =
            std::find_if(formats_.begin(), formats_.end(), [&](const FakeFormat& f) { return f.format == format; });
        return it == formats_.end() ? nullptr : &*it;
    }
    std::vector<FakeFormat> formats_;
};

// Keeps the order, so comparing the result checks the order of the entries too.
std::vector<std::uint32_t> formats_of(const std::vector<SavedClipboardEntry>& entries) {
    std::vector<std::uint32_t> out;
    for (const SavedClipboardEntry& entry : entries) out.push_back(entry.format);
    return out;
}

// The ranges are tested on both sides of their ends: 0x7F is saved and 0x80 skipped, 0x8F skipped
// and 0x90 saved, 0x1FF saved and 0x200 skipped, 0x3FF skipped and 0x400 saved.
TEST(GrabSnapshot, RuleOfEachFormatClass) {
    const struct {
        const char* name;
        std::uint32_t format;
        // Windows makes CF_TEXT and CF_OEMTEXT from Unicode text on demand, so with it present
        // they need no copy.
        bool unicode_text_available;
        // True once one DIB form has been saved; Windows can make the other one from it.
        bool image_saved;
        SnapshotRule rule;
    } cases[] = {
        {"FileContents", formats.file_contents, true, false, SnapshotRule::Abandon},
        {"Ole Private Data", formats.ole_private_data, true, false, SnapshotRule::Skip},
        {"DataObject", formats.data_object, false, false, SnapshotRule::Skip},
        {"CF_TEXT beside Unicode text", cf::text, true, false, SnapshotRule::Skip},
        {"CF_TEXT alone", cf::text, false, false, SnapshotRule::Save},
        {"CF_OEMTEXT beside Unicode text", cf::oem_text, true, false, SnapshotRule::Skip},
        {"CF_OEMTEXT alone", cf::oem_text, false, false, SnapshotRule::Save},
        {"CF_UNICODETEXT", cf::unicode_text, true, false, SnapshotRule::Save},
        {"CF_BITMAP", cf::bitmap, false, false, SnapshotRule::Skip},
        {"CF_METAFILEPICT", cf::metafile_pict, false, false, SnapshotRule::Skip},
        {"CF_PALETTE", cf::palette, false, false, SnapshotRule::Skip},
        {"CF_DIB first", cf::dib, false, false, SnapshotRule::Save},
        {"CF_DIB after an image", cf::dib, false, true, SnapshotRule::Skip},
        {"CF_DIBV5 first", cf::dib_v5, false, false, SnapshotRule::Save},
        {"CF_DIBV5 after an image", cf::dib_v5, false, true, SnapshotRule::Skip},
        {"CF_ENHMETAFILE", cf::enh_metafile, false, false, SnapshotRule::SaveMetafile},
        {"CF_HDROP", hdrop, false, false, SnapshotRule::Save},
        {"CF_LOCALE", locale, true, false, SnapshotRule::Save},
        {"below the owner-display range", 0x7F, false, false, SnapshotRule::Save},
        {"owner display", 0x80, false, false, SnapshotRule::Skip},
        {"display text", 0x81, false, false, SnapshotRule::Skip},
        {"end of the display range", 0x8F, false, false, SnapshotRule::Skip},
        {"above the display range", 0x90, false, false, SnapshotRule::Save},
        {"below the private range", 0x1FF, false, false, SnapshotRule::Save},
        {"first private", 0x200, false, false, SnapshotRule::Skip},
        {"last private", 0x2FF, false, false, SnapshotRule::Skip},
        {"first GDI object", 0x300, false, false, SnapshotRule::Skip},
        {"last GDI object", 0x3FF, false, false, SnapshotRule::Skip},
        {"above the GDI objects", 0x400, false, false, SnapshotRule::Save},
        {"another registered format", custom, true, true, SnapshotRule::Save},
        {"web custom data is saved like any other", formats.web_custom_mime, true, false, SnapshotRule::Save},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(snapshot_rule(c.format, formats, c.unicode_text_available, c.image_saved), c.rule);
    }
}

TEST(GrabSnapshot, RegisteredNumbersThatCouldNotBeHadMatchNothing) {
    // Zero is what Windows returns when a format cannot be registered. With the numbers all zero,
    // a real format such as custom must still fall through to Save.
    const GrabFormats none{};
    EXPECT_EQ(snapshot_rule(custom, none, false, false), SnapshotRule::Save);
}

TEST(GrabSnapshot, KeepsWhatTheSystemCannotMakeAgain) {
    const struct {
        const char* name;
        std::vector<FakeFormat> clipboard;
        bool abandoned;
        std::vector<std::uint32_t> saved;
    } cases[] = {
        {"an empty clipboard", {}, false, {}},
        {"Unicode text: its 8-bit forms are made again",
         {{cf::unicode_text, {'a', 0, 0, 0}}, {locale, {9, 4, 0, 0}}, {cf::text, {'a', 0}}, {cf::oem_text, {'a', 0}}},
         false,
         {cf::unicode_text, locale}},
        {"8-bit text without Unicode text is kept",
         {{cf::text, {'a', 0}}, {cf::oem_text, {'a', 0}}},
         false,
         {cf::text, cf::oem_text}},
        {"CF_DIB listed first: only it", {{cf::dib, {1, 2}}, {cf::dib_v5, {3, 4}}, {cf::bitmap, {}}}, false, {cf::dib}},
        {"CF_DIBV5 listed first: only it",
         {{cf::dib_v5, {3, 4}}, {cf::dib, {1, 2}}, {cf::bitmap, {}}},
         false,
         {cf::dib_v5}},
        {"an image that cannot be read lets the other form be kept",
         {{cf::dib, {1}, false}, {cf::dib_v5, {3, 4}}},
         false,
         {cf::dib_v5}},
        {"unreadable formats are left out", {{custom, {1}, false}, {hdrop, {2}}}, false, {hdrop}},
        {"OLE data objects are left out",
         {{formats.ole_private_data, {1}}, {formats.data_object, {2}}, {custom, {3}}},
         false,
         {custom}},
        {"handles and private ranges are left out",
         {{cf::bitmap, {}},
          {cf::metafile_pict, {}},
          {cf::palette, {}},
          {0x82, {}},
          {0x250, {}},
          {0x3FF, {}},
          {custom, {5}}},
         false,
         {custom}},
        {"an empty block is kept", {{custom, {}}}, false, {custom}},
        {"the metafile is copied",
         {{cf::enh_metafile, {}}, {cf::unicode_text, {'x', 0}}},
         false,
         {cf::enh_metafile, cf::unicode_text}},
        {"a metafile that cannot be had is left out", {{cf::enh_metafile, {}, false}, {hdrop, {1}}}, false, {hdrop}},
        {"FileContents abandons everything saved so far",
         {{cf::unicode_text, {'a', 0}}, {cf::enh_metafile, {}}, {formats.file_contents, {1}}, {hdrop, {2}}},
         true,
         {}},
        {"FileContents first", {{formats.file_contents, {1}}}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClipboard clipboard(c.clipboard);
        // The unreadable CF_DIB case shows that the image flag depends on a successful read: were
        // it set on sight of CF_DIB, CF_DIBV5 would be skipped too and no image kept. FileContents
        // in third place drops the two entries already taken, among them a metafile copy.
        const Snapshot snapshot = take_snapshot(clipboard, formats);
        EXPECT_EQ(snapshot.abandoned, c.abandoned);
        EXPECT_EQ(formats_of(snapshot.entries), c.saved);
    }
    // A snapshot dies at the end of its loop pass, so a copy still counted here has lost its
    // owner. The abandoned case is covered as well.
    EXPECT_EQ(live_metafiles, 0) << "every metafile copy is deleted with its entry";
}

TEST(GrabSnapshot, EntriesHoldTheWholeBlockAndTheMetafileCopy) {
    FakeClipboard clipboard({{custom, {1, 2, 3, 4, 5}}, {cf::enh_metafile, {}}});
    Snapshot snapshot = take_snapshot(clipboard, formats);
    ASSERT_EQ(snapshot.entries.size(), 2u);
    EXPECT_EQ(snapshot.entries[0].bytes, (std::vector<unsigned char>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(snapshot.entries[0].metafile);
    EXPECT_TRUE(snapshot.entries[1].metafile);
    EXPECT_EQ(live_metafiles, 1);
    // Clearing the entries is the only thing done between the two counts, so the entry must own
    // the metafile.
    snapshot.entries.clear();
    EXPECT_EQ(live_metafiles, 0);
}

TEST(GrabSnapshot, AbandonsAboveOneHundredMebibytes) {
    constexpr std::size_t mib = 1024 * 1024;
    const struct {
        const char* name;
        std::vector<FakeFormat> clipboard;
        bool abandoned;
    } cases[] = {
        {"one block of exactly the limit", {{custom, {}, true, largest_snapshot_bytes}}, false},
        {"one block a byte over the limit", {{custom, {}, true, largest_snapshot_bytes + 1}}, true},
        {"two blocks that reach the limit together",
         {{custom, {}, true, 60 * mib}, {hdrop, {}, true, largest_snapshot_bytes - 60 * mib}},
         false},
        {"a third block of one byte over it",
         {{custom, {}, true, 60 * mib}, {hdrop, {}, true, largest_snapshot_bytes - 60 * mib}, {0xC200, {7}}},
         true},
        {"unreadable blocks do not count",
         {{custom, {}, false, 60 * mib}, {hdrop, {}, true, largest_snapshot_bytes}},
         false},
        {"skipped formats do not count",
         {{cf::unicode_text, {'a', 0}},
          {cf::text, {}, true, largest_snapshot_bytes},
          {hdrop, {}, true, largest_snapshot_bytes - 4}},
         false},
        {"the metafile does not count", {{cf::enh_metafile, {}}, {custom, {}, true, largest_snapshot_bytes}}, false},
    };
    // The limit applies to the sum of what is copied: 60 MiB plus the limit less 60 MiB is kept,
    // and one more byte abandons it. With the skipped CF_TEXT, 2 bytes of Unicode text plus the
    // limit less 4 stay 2 bytes under; counting CF_TEXT would go far over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClipboard clipboard(c.clipboard);
        const Snapshot snapshot = take_snapshot(clipboard, formats);
        EXPECT_EQ(snapshot.abandoned, c.abandoned);
        if (c.abandoned) {
            EXPECT_TRUE(snapshot.entries.empty());
        }
    }
    EXPECT_EQ(live_metafiles, 0);
}

// ASCII only: the high byte is fixed at zero, so "ab" becomes 61 00 62 00.
std::vector<unsigned char> utf16le(std::string_view ascii) {
    std::vector<unsigned char> bytes;
    for (const char c : ascii) {
        bytes.push_back(static_cast<unsigned char>(c));
        bytes.push_back(0);
    }
    return bytes;
}

std::vector<unsigned char> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(GrabTake, EmptySelectionMarkerIsFoundInUtf16Only) {
    // The quotes and the colon are part of the marker, and the match is on exact bytes, not on
    // parsed JSON: a space after the colon is enough to miss it.
    const std::string marker = "\"isFromEmptySelection\":true";
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        bool marked;
    } cases[] = {
        {"the marker alone", utf16le(marker), true},
        {"inside other data", utf16le("{\"a\":1," + marker + ",\"b\":2}"), true},
        {"at an odd offset",
         [&] {
             // One byte in front puts the marker at offset 1, so a search that steps by 16-bit
             // units would miss it.
             std::vector<unsigned char> b{0x7B};
             const auto m = utf16le(marker);
             b.insert(b.end(), m.begin(), m.end());
             return b;
         }(),
         true},
        {"false instead of true", utf16le("\"isFromEmptySelection\":false"), false},
        {"cut short", utf16le(marker.substr(0, marker.size() - 1)), false},
        {"with a space after the colon", utf16le("\"isFromEmptySelection\": true"), false},
        {"as 8-bit text", bytes_of(marker), false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(has_empty_selection_marker(c.bytes), c.marked);
    }
}

TEST(GrabTake, TheCopiedTextUnlessMarkedAsAnEmptySelection) {
    // The terminator is added by hand because a std::string made from a literal stops before it;
    // the expected text comes back without it.
    const auto text = utf16le(std::string("word") + '\0');
    const auto marked = utf16le("{\"isFromEmptySelection\":true}");
    const auto unmarked = utf16le("{\"isFromEmptySelection\":false}");
    const struct {
        const char* name;
        std::vector<FakeFormat> clipboard;
        // Empty stands for no text, unreadable text and marked text alike, so a caller cannot tell
        // them apart.
        std::string expected;
    } cases[] = {
        {"Unicode text", {{cf::unicode_text, text}}, "word"},
        {"no Unicode text", {{cf::text, {'w', 0}}}, ""},
        {"unreadable Unicode text", {{cf::unicode_text, text, false}}, ""},
        {"marked in the MIME data format", {{cf::unicode_text, text}, {formats.web_custom_mime, marked}}, ""},
        {"marked in the custom data format", {{cf::unicode_text, text}, {formats.web_custom_data, marked}}, ""},
        {"web data without the marker", {{cf::unicode_text, text}, {formats.web_custom_mime, unmarked}}, "word"},
        {"a marker that cannot be read", {{cf::unicode_text, text}, {formats.web_custom_data, marked, false}}, "word"},
        {"the marker in another format counts for nothing", {{cf::unicode_text, text}, {custom, marked}}, "word"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClipboard clipboard(c.clipboard);
        // A marker that cannot be read counts as absent, so the text is still returned; of the
        // formats tried, only the two web custom ones are searched for it.
        EXPECT_EQ(copied_text(clipboard, formats), c.expected);
    }
}

// What was put on the fake clipboard, in order.
class RecordingSink : public ClipboardSink {
public:
    explicit RecordingSink(bool can_empty) : can_empty_(can_empty) {}
    bool empty() override {
        ++emptied;
        return can_empty_;
    }
    void put_block(std::uint32_t format, std::span<const unsigned char> bytes) override {
        // Copied, since the span is only a view of the caller's bytes.
        puts.push_back({format, {bytes.begin(), bytes.end()}, false});
    }
    void put_metafile(const EnhancedMetafile* metafile) override {
        // Notes only whether a metafile was passed; the pointer stays the caller's.
        puts.push_back({cf::enh_metafile, {}, metafile != nullptr});
    }

    struct Put {
        std::uint32_t format;
        std::vector<unsigned char> bytes;
        bool metafile;
        bool operator==(const Put&) const = default;
    };
    std::vector<Put> puts;
    int emptied = 0;

private:
    bool can_empty_;
};

// One entry of each shape: a block, a metafile without bytes, a second block and an empty one. The
// null pairs mean no metafile. The fake metafile counts as live until the returned vector is
// destroyed.
std::vector<SavedClipboardEntry> saved_text_image_and_metafile() {
    std::vector<SavedClipboardEntry> entries;
    entries.push_back({cf::unicode_text, {'a', 0, 0, 0}, {nullptr, nullptr}});
    entries.push_back({cf::enh_metafile, {}, fake_metafile()});
    entries.push_back({cf::dib_v5, {9, 8, 7}, {nullptr, nullptr}});
    entries.push_back({custom, {}, {nullptr, nullptr}});
    return entries;
}

TEST(GrabRestore, PutsEverythingBackInOrderAndKeepsItOutOfTheHistory) {
    const std::vector<SavedClipboardEntry> entries = saved_text_image_and_metafile();
    RecordingSink sink(true);
    restore_snapshot(sink, entries, formats);
    // A four-byte zero is how Windows is told not to keep the contents in the clipboard history or
    // upload them.
    const std::vector<unsigned char> zero{0, 0, 0, 0};
    // The two marker formats follow the saved entries, and the empty custom block is put as well
    // instead of being dropped.
    const std::vector<RecordingSink::Put> expected{
        {cf::unicode_text, {'a', 0, 0, 0}, false},
        {cf::enh_metafile, {}, true},
        {cf::dib_v5, {9, 8, 7}, false},
        {custom, {}, false},
        {formats.include_in_history, zero, false},
        {formats.upload_to_cloud, zero, false},
    };
    EXPECT_EQ(sink.emptied, 1);
    EXPECT_EQ(sink.puts, expected);
}

TEST(GrabRestore, NothingSavedLeavesTheClipboardEmpty) {
    RecordingSink sink(true);
    restore_snapshot(sink, {}, formats);
    // The clipboard is emptied all the same, but no marker is put when there is nothing to keep
    // out of the history.
    EXPECT_EQ(sink.emptied, 1);
    EXPECT_TRUE(sink.puts.empty());
}

TEST(GrabRestore, AClipboardThatCannotBeEmptiedIsLeftAlone) {
    const std::vector<SavedClipboardEntry> entries = saved_text_image_and_metafile();
    RecordingSink sink(false);
    restore_snapshot(sink, entries, formats);
    // Putting blocks now would mix the saved contents with what the clipboard still holds.
    EXPECT_TRUE(sink.puts.empty());
}

TEST(GrabRestore, AMarkerFormatThatCouldNotBeRegisteredIsNotPut) {
    std::vector<SavedClipboardEntry> entries;
    entries.push_back({custom, {1}, {nullptr, nullptr}});
    GrabFormats partly = formats;
    // Zero marks the format as not registered; the other marker must still be put.
    partly.upload_to_cloud = 0;
    RecordingSink sink(true);
    restore_snapshot(sink, entries, partly);
    ASSERT_EQ(sink.puts.size(), 2u);
    EXPECT_EQ(sink.puts[1].format, formats.include_in_history);
}

}  // namespace
