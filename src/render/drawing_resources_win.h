#pragma once
// The process-wide Direct2D and DirectWrite factories and the six text
// formats. Made at start-up and again, whole, when the language changes.
#include <windows.h>

#include <d2d1.h>
#include <dwrite.h>

#include <array>
#include <memory>
#include <string>

#include "platform/com_ptr_win.h"
#include "render/canvas.h"
#include "text/ui_text.h"

struct DrawingResources {
    ComPtr<ID2D1Factory> d2d_factory;
    ComPtr<IDWriteFactory> dwrite_factory;
    std::array<ComPtr<IDWriteTextFormat>, 6> formats;  // indexed by TextFormatId
    // Round caps and joins for the glyph shapes drawn without an icon font.
    ComPtr<ID2D1StrokeStyle> glyph_stroke;
    std::wstring text_family;
    std::wstring icon_family;
    // Neither icon family is installed: icon glyphs are drawn as shapes.
    bool vector_glyphs = false;

    IDWriteTextFormat* format(TextFormatId id) const { return formats[static_cast<std::size_t>(id)].get(); }
};

struct DrawingResourcesResult {
    std::unique_ptr<DrawingResources> resources;  // null on failure
    HRESULT error = S_OK;
};

// The factories and the formats for a language, in its locale.
[[nodiscard]] DrawingResourcesResult create_drawing_resources(const UiText& text);

// The format's size in DIP and whether it is one of the two icon formats.
float format_size(TextFormatId id);
bool is_icon_format(TextFormatId id);
