// Tavolin.exe carries its icon group 1 in every size, its manifest and its version.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "e2e_support.h"
#include "platform/gdi_objects_win.h"

namespace {

// An icon that LoadImageW made without LR_SHARED, freed with DestroyIcon.
struct IconTraits {
    using Value = HICON;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value icon) noexcept { DestroyIcon(icon); }
};

// Maps the built program as data for each test and reads its resources as raw bytes, which the
// tests then take apart by their offsets.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With these flags nothing in the program runs and its imports are not loaded, yet the
        // handle works with the resource functions.
        module = LoadLibraryExW((e2e::bin_folder() + L"\\Tavolin.exe").c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_TRUE(module) << GetLastError();
    }
    void TearDown() override {
        // gtest calls TearDown even when the ASSERT in SetUp failed, so the handle may be null
        // here.
        if (module) FreeLibrary(module);
    }

    // The raw bytes of a resource.
    std::string resource(LPCWSTR type, LPCWSTR name) const {
        HRSRC found = FindResourceW(module, name, type);
        // A resource that cannot be found or loaded gives an empty string, which callers must
        // check before they index into it.
        if (!found) return {};
        HGLOBAL loaded = LoadResource(module, found);
        const void* data = loaded ? LockResource(loaded) : nullptr;
        if (!data) return {};
        // A copy with its length given, so zero bytes inside are kept and the string does not
        // depend on the module staying loaded.
        return std::string(static_cast<const char*>(data), SizeofResource(module, found));
    }

    HMODULE module = nullptr;
};

TEST_F(ResourcesTest, IconGroupOneHoldsEverySizeAs32BitImages) {
    const std::string group = resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6u);
    // char may be signed: without the cast a width of 128 would read as -128.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(group[i]); };
    // The count is a little-endian word at offset 4: bytes 9 and 0 give 9 entries, so 6 + 14 * 9 =
    // 132 bytes in all.
    const unsigned count = byte(4) | (byte(5) << 8);
    ASSERT_EQ(group.size(), 6u + 14u * count);  // the group's entries are 14 bytes each
    std::vector<int> sizes;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 14 * i;
        // The width is one byte and cannot hold 256, so the format writes that size as 0.
        sizes.push_back(byte(entry) == 0 ? 256 : byte(entry));
        // The bits per pixel are the word at offset 6 of an entry.
        EXPECT_EQ(byte(entry + 6) | (byte(entry + 7) << 8), 32) << sizes.back();
    }
    // Compares the order as well, largest first.
    EXPECT_EQ(sizes, (std::vector<int>{256, 128, 64, 48, 40, 32, 24, 20, 16}));

    // Each size loads as itself, as the tray and the setup window load them.
    for (const int size : sizes) {
        const UniqueOwner<IconTraits> icon(
            static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0)));
        ASSERT_TRUE(icon) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        // GetIconInfo makes copies of the two bitmaps for its caller.
        const UniqueGdiObject<HBITMAP> colour(info.hbmColor);
        const UniqueGdiObject<HBITMAP> mask(info.hbmMask);
        BITMAP bitmap{};
        GetObjectW(colour.get(), sizeof(bitmap), &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        EXPECT_EQ(bitmap.bmBitsPixel, 32);
    }
}

TEST_F(ResourcesTest, ManifestAsksForPerMonitorV2CommonControlsAndNoElevation) {
    // Id 1 is where Windows looks for a program's manifest.
    const std::string manifest = resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());
    for (const char* part : {"PerMonitorV2, PerMonitor", "true/pm", "Microsoft.Windows.Common-Controls",
                             "version=\"6.0.0.0\"", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "asInvoker"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

TEST_F(ResourcesTest, VersionIsOnePointZeroPointZeroOfTavolin) {
    const std::string version = resource(RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO));
    ASSERT_FALSE(version.empty());
    // The signature 0xFEEF04BD as it lies in memory, lowest byte first.
    const std::size_t fixed = version.find("\xBD\x04\xEF\xFE");  // VS_FIXEDFILEINFO's signature
    ASSERT_NE(fixed, std::string::npos);
    ASSERT_GE(version.size(), fixed + sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO info;
    // Copied out because the bytes in the string need not be aligned for the structure.
    std::memcpy(&info, version.data() + fixed, sizeof(info));
    // Major version in the high word, minor in the low: 0x00010000 is 1.0.
    EXPECT_EQ(info.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(info.dwFileVersionLS, 0u);
    EXPECT_EQ(info.dwProductVersionMS, 0x00010000u);
    // The strings are UTF-16: the product name's key, then its value after padding.
    const auto wide = [](std::wstring_view text) {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    };
    const std::size_t key = version.find(wide(L"ProductName"));
    ASSERT_NE(key, std::string::npos);
    // The search starts behind the key, whose 11 characters take 22 bytes.
    const std::size_t value = version.find(wide(L"Tavolin"), key + 22);
    ASSERT_NE(value, std::string::npos);
    // Key and terminator take 24 bytes, and 4 more are left for padding. A "Tavolin" farther on
    // would belong to another string.
    EXPECT_LE(value - key, 28u);
    EXPECT_NE(version.find(wide(L"1.0.0")), std::string::npos);
}

}  // namespace
