/*
 * Builds the factories, text formats and glyph stroke style that drawing needs, for one language.
 * The installed font families decide the text and icon family, and one table gives each format its
 * weight and size. A failed factory, format or stroke style ends the build with its HRESULT and no
 * resources, while a missing font collection or fallback is tolerated. Fallback fonts are attached
 * only after the formats exist.
 */
#include "render/drawing_resources_win.h"

#include <dwrite_2.h>

#include <span>
#include <string_view>
#include <vector>

#include "platform/utf_win.h"
#include "render/font_choice.h"
#include "render/paint_record.h"

namespace {

struct FormatSpec {
    TextFormatId id;
    bool icon;
    DWRITE_FONT_WEIGHT weight;
    float size;
};

// The rows must stay in the order of TextFormatId, because format_size and is_icon_format use the
// id as an index: IconSmall is 5 and has to find the sixth row, size 11.
constexpr FormatSpec format_specs[] = {
    {TextFormatId::Regular, false, DWRITE_FONT_WEIGHT_NORMAL, 13.0f},
    {TextFormatId::Small, false, DWRITE_FONT_WEIGHT_NORMAL, 11.5f},
    {TextFormatId::Semibold, false, DWRITE_FONT_WEIGHT_SEMI_BOLD, 13.5f},
    {TextFormatId::Large, false, DWRITE_FONT_WEIGHT_SEMI_BOLD, 22.0f},
    {TextFormatId::IconRegular, true, DWRITE_FONT_WEIGHT_NORMAL, 13.0f},
    {TextFormatId::IconSmall, true, DWRITE_FONT_WEIGHT_NORMAL, 11.0f},
};

// A recorded paint counts on no icon glyph being larger than this.
static_assert([] {
    for (const FormatSpec& spec : format_specs) {
        if (spec.icon && spec.size > largest_icon_em) return false;
    }
    return true;
}());

// Family and locale names are ASCII.

FamilyInstalled family_lookup(IDWriteFontCollection* collection) {
    // The function keeps the bare pointer and takes no reference, so the collection must outlive
    // it. With a null collection it answers false for every family.
    return [collection](std::string_view family) {
        if (!collection) return false;
        UINT32 index = 0;
        BOOL exists = FALSE;
        const std::wstring name = to_wide(family);
        // FindFamilyName succeeds for an absent family too and reports that through exists, so
        // both results are checked.
        return SUCCEEDED(collection->FindFamilyName(name.c_str(), &index, &exists)) && exists;
    };
}

HRESULT make_format(IDWriteFactory* factory, const std::wstring& family, const FormatSpec& spec,
                    const std::wstring& locale, ComPtr<IDWriteTextFormat>& out) {
    HRESULT hr = factory->CreateTextFormat(family.c_str(), nullptr, spec.weight, DWRITE_FONT_STYLE_NORMAL,
                                           DWRITE_FONT_STRETCH_NORMAL, spec.size, locale.c_str(), out.put());
    if (FAILED(hr)) return hr;
    ComPtr<IDWriteInlineObject> sign;
    // The sign is created from the format, so the ellipsis takes its font and size. Setting a
    // trimming without a sign would cut the text with no ellipsis.
    hr = factory->CreateEllipsisTrimmingSign(out.get(), sign.put());
    if (FAILED(hr)) return hr;
    const DWRITE_TRIMMING trimming{DWRITE_TRIMMING_GRANULARITY_CHARACTER, 0, 0};
    return out->SetTrimming(&trimming, sign.get());
}

// The font fallback of the substitute families, ahead of the system's own
// mappings; null where the system offers no fallback builder.
ComPtr<IDWriteFontFallback> make_fallback(IDWriteFactory* factory, const std::vector<FallbackMapping>& mappings) {
    ComPtr<IDWriteFactory2> factory2;
    // Font fallback builders come from IDWriteFactory2; where the factory does not offer that
    // interface, the null result leaves the formats unchanged.
    if (FAILED(factory->QueryInterface(__uuidof(IDWriteFactory2), reinterpret_cast<void**>(factory2.put())))) return {};
    ComPtr<IDWriteFontFallbackBuilder> builder;
    if (FAILED(factory2->CreateFontFallbackBuilder(builder.put()))) return {};
    for (const FallbackMapping& mapping : mappings) {
        std::vector<DWRITE_UNICODE_RANGE> ranges;
        for (const CodeRange& range : mapping.ranges) {
            ranges.push_back({static_cast<UINT32>(range.first), static_cast<UINT32>(range.last)});
        }
        std::vector<std::wstring> names;
        for (const std::string_view family : mapping.families) names.push_back(to_wide(family));
        // Pointers are taken only once names is complete: a push_back that reallocates moves the
        // strings, and a short string's characters lie inside the string object, so earlier
        // pointers would dangle.
        std::vector<const WCHAR*> name_pointers;
        for (const std::wstring& name : names) name_pointers.push_back(name.c_str());
        if (FAILED(builder->AddMapping(ranges.data(), static_cast<UINT32>(ranges.size()), name_pointers.data(),
                                       static_cast<UINT32>(name_pointers.size()), nullptr, nullptr, nullptr, 1.0f)))
            return {};
    }
    // Everything else goes where the system would send it.
    ComPtr<IDWriteFontFallback> system;
    // Mappings are consulted in the order they were added, so the system's must come last to leave
    // the substitutes their precedence. If they cannot be had, the fallback is built from the
    // substitutes alone.
    if (SUCCEEDED(factory2->GetSystemFontFallback(system.put())) && system) builder->AddMappings(system.get());
    ComPtr<IDWriteFontFallback> fallback;
    if (FAILED(builder->CreateFontFallback(fallback.put()))) return {};
    return fallback;
}

void set_fallback(IDWriteTextFormat* format, IDWriteFontFallback* fallback) {
    ComPtr<IDWriteTextFormat1> format1;
    // SetFontFallback belongs to IDWriteTextFormat1; a format without that interface keeps its
    // default fallback.
    if (SUCCEEDED(format->QueryInterface(__uuidof(IDWriteTextFormat1), reinterpret_cast<void**>(format1.put())))) {
        format1->SetFontFallback(fallback);
    }
}

}  // namespace

float format_size(TextFormatId id) { return format_specs[static_cast<std::size_t>(id)].size; }
bool is_icon_format(TextFormatId id) { return format_specs[static_cast<std::size_t>(id)].icon; }

DrawingResourcesResult create_drawing_resources(const UiText& text) {
    auto resources = std::make_unique<DrawingResources>();
    // A single-threaded factory does no locking, so it and the objects made from it must not be
    // used by several threads at once.
    HRESULT hr = D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                                   reinterpret_cast<void**>(resources->d2d_factory.put()));
    if (FAILED(hr)) return {nullptr, hr};
    hr = DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                             reinterpret_cast<IUnknown**>(resources->dwrite_factory.put()));
    if (FAILED(hr)) return {nullptr, hr};

    // Without the collection every family counts as missing and the named
    // ones are used as they are.
    ComPtr<IDWriteFontCollection> collection;
    if (FAILED(resources->dwrite_factory->GetSystemFontCollection(collection.put(), FALSE))) collection.reset();
    const FamilyInstalled installed = family_lookup(collection.get());
    const std::vector<std::string_view> candidates = text_family_candidates(text.primary_language);
    const std::string_view text_family = choose_family(candidates, installed);
    const IconFamilyChoice icon = choose_icon_family(installed, text_family);
    // The chosen names are views; converting them here gives the resources strings of their own.
    resources->text_family = to_wide(text_family);
    resources->icon_family = to_wide(icon.family);
    resources->vector_glyphs = icon.vector_glyphs;

    const std::wstring locale = to_wide(text.text(TextId::Locale));
    for (const FormatSpec& spec : format_specs) {
        const std::wstring& family = spec.icon ? resources->icon_family : resources->text_family;
        // Each format is stored under its spec's id, the same index that DrawingResources::format
        // reads. An early return destroys the formats made so far along with the resources.
        hr = make_format(resources->dwrite_factory.get(), family, spec, locale,
                         resources->formats[static_cast<std::size_t>(spec.id)]);
        if (FAILED(hr)) return {nullptr, hr};
    }
    // A substitute for the named family lacks whole scripts, and not every
    // system finds them in other families by itself; without a fallback
    // builder the formats go on as they are.
    const std::vector<FallbackMapping> mappings = substitute_fallback(text.primary_language, installed);
    // No mappings means no custom fallback, and the formats keep DirectWrite's default.
    if (!mappings.empty()) {
        if (const ComPtr<IDWriteFontFallback> fallback = make_fallback(resources->dwrite_factory.get(), mappings)) {
            // All formats share the one fallback object, the icon formats included. It is set
            // before the resources are handed out, since a text layout takes its settings from the
            // format when it is created.
            for (const ComPtr<IDWriteTextFormat>& format : resources->formats)
                set_fallback(format.get(), fallback.get());
        }
    }

    // The 10 is the miter limit and the last 0 the dash offset; neither has an effect with round
    // joins and a solid line.
    const D2D1_STROKE_STYLE_PROPERTIES round{D2D1_CAP_STYLE_ROUND,
                                             D2D1_CAP_STYLE_ROUND,
                                             D2D1_CAP_STYLE_ROUND,
                                             D2D1_LINE_JOIN_ROUND,
                                             10.0f,
                                             D2D1_DASH_STYLE_SOLID,
                                             0.0f};
    // The style is created even when an icon font was found, so glyph_stroke is set in every
    // successful result, whatever vector_glyphs says.
    hr = resources->d2d_factory->CreateStrokeStyle(round, nullptr, 0, resources->glyph_stroke.put());
    if (FAILED(hr)) return {nullptr, hr};
    return {std::move(resources), S_OK};
}
