/*
 * Finds a font file for a wanted family and a text through DirectWrite, in three attempts: the
 * named family, then an installed family that has all the text's characters, then a general
 * default. Each attempt hands back a FontFile, and an empty path in it means "nothing found",
 * which sends control on to the next. Names and text are widened to UTF-16 for the Windows calls,
 * and paths and names come back as UTF-8.
 */
#include "platform/FontLookup.h"

#include "platform/windows/WideTextWindows.h"

#include <dwrite.h>
#include <vector>
#include <windows.h>
#include <wrl/client.h>

namespace {

using Microsoft::WRL::ComPtr;

// HasCharacter wants whole code points, while wchar_t here holds UTF-16 units, so surrogate pairs
// are joined: D840 DC00 gives 0x10000 + (0x40 << 10) + 0 = 0x20000. The `++i` steps over the low
// half; an unpaired surrogate is passed on as it is.
std::vector<UINT32> codePointsOf(const std::string& text) {
    const std::wstring wide = wideOf(text);
    std::vector<UINT32> points;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        UINT32 point = wide[i];
        if (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1]))
            point = 0x10000 + ((point - 0xD800) << 10) + (wide[++i] - 0xDC00);
        points.push_back(point);
    }
    return points;
}

std::string nameOf(IDWriteFontFamily& family) {
    ComPtr<IDWriteLocalizedStrings> names;
    if (FAILED(family.GetFamilyNames(&names)) || names->GetCount() == 0)
        return {};
    UINT32 index = 0;
    BOOL exists = FALSE;
    // FindLocaleName can succeed without a match, so `exists` is tested too, and the index is set
    // back to the first name.
    if (FAILED(names->FindLocaleName(L"en-us", &index, &exists)) || !exists)
        index = 0;
    UINT32 length = 0;
    names->GetStringLength(index, &length);
    // The length leaves out the terminating null, but GetString writes one: room for it is added
    // here and cut off again below.
    std::wstring name(length + 1, L'\0');
    names->GetString(index, name.data(), length + 1);
    name.resize(length);
    return utf8Of(name);
}

bool hasChineseName(IDWriteFontFamily& family) {
    ComPtr<IDWriteLocalizedStrings> names;
    UINT32 index = 0;
    BOOL exists = FALSE;
    return SUCCEEDED(family.GetFamilyNames(&names)) &&
           SUCCEEDED(names->FindLocaleName(L"zh-cn", &index, &exists)) && exists;
}

ComPtr<IDWriteFont> regularFontOf(IDWriteFontFamily& family) {
    ComPtr<IDWriteFont> font;
    family.GetFirstMatchingFont(DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                DWRITE_FONT_STYLE_NORMAL, &font);
    return font;
}

// The file on disk behind a font; fonts that live elsewhere (in memory, or
// fetched on demand) have none and are passed over.
FontFile fileOf(IDWriteFont& font, IDWriteFontFamily& family) {
    ComPtr<IDWriteFontFace> face;
    // Goes in as the room offered to GetFiles: a single file pointer.
    UINT32 count = 1;
    ComPtr<IDWriteFontFile> file;
    if (FAILED(font.CreateFontFace(&face)) || FAILED(face->GetFiles(&count, &file)) || !file)
        return {};
    const void* key = nullptr;
    UINT32 keySize = 0;
    ComPtr<IDWriteFontFileLoader> loader;
    ComPtr<IDWriteLocalFontFileLoader> local;
    // The key means something only to the loader it came from, and belongs to `file`, which must
    // outlive its use. The cast to the local loader is what fails for fonts not on disk.
    if (FAILED(file->GetReferenceKey(&key, &keySize)) || FAILED(file->GetLoader(&loader)) ||
        FAILED(loader.As(&local)))
        return {};
    UINT32 length = 0;
    if (FAILED(local->GetFilePathLengthFromKey(key, keySize, &length)))
        return {};
    std::wstring path(length + 1, L'\0');
    if (FAILED(local->GetFilePathFromKey(key, keySize, path.data(), length + 1)))
        return {};
    path.resize(length);
    // The face index matters for collections, where several faces share one path.
    return {utf8Of(path), static_cast<int>(face->GetIndex()), nameOf(family)};
}

FontFile fileOfFamily(IDWriteFontCollection& fonts, const std::wstring& name) {
    UINT32 index = 0;
    BOOL exists = FALSE;
    ComPtr<IDWriteFontFamily> family;
    if (FAILED(fonts.FindFamilyName(name.c_str(), &index, &exists)) || !exists ||
        FAILED(fonts.GetFontFamily(index, &family)))
        return {};
    const ComPtr<IDWriteFont> font = regularFontOf(*family.Get());
    return font ? fileOf(*font.Get(), *family.Get()) : FontFile{};
}

// With no points it is true, so an empty text is covered by every font.
bool covers(IDWriteFont& font, const std::vector<UINT32>& points) {
    for (const UINT32 point : points) {
        BOOL has = FALSE;
        if (FAILED(font.HasCharacter(point, &has)) || !has)
            return false;
    }
    return true;
}

// A font made for Chinese (one with a Chinese name, as Microsoft YaHei, SimSun
// and KaiTi have) before one that only happens to cover the line.
FontFile coveringFile(IDWriteFontCollection& fonts, const std::string& text) {
    const std::vector<UINT32> points = codePointsOf(text);
    FontFile fallback;
    for (UINT32 i = 0; i < fonts.GetFontFamilyCount(); ++i) {
        ComPtr<IDWriteFontFamily> family;
        if (FAILED(fonts.GetFontFamily(i, &family)))
            continue;
        const ComPtr<IDWriteFont> font = regularFontOf(*family.Get());
        if (!font || !covers(*font.Get(), points))
            continue;
        const bool chinese = hasChineseName(*family.Get());
        // Once a fallback is held, only a Chinese family can still change the result.
        if (!chinese && !fallback.path.empty())
            continue;
        FontFile file = fileOf(*font.Get(), *family.Get());
        if (chinese && !file.path.empty())
            return file;
        if (fallback.path.empty())
            fallback = file;
    }
    return fallback;
}

// The font Windows draws its own messages in; failing that (Wine's may be a
// GDI-only font), the first installed one that lives in a file.
FontFile defaultFile(IDWriteFontCollection& fonts) {
    NONCLIENTMETRICSW metrics{};
    // Windows reads the structure's size from here, so it must be set before the call.
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        FontFile file = fileOfFamily(fonts, metrics.lfMessageFont.lfFaceName);
        if (!file.path.empty())
            return file;
    }
    for (UINT32 i = 0; i < fonts.GetFontFamilyCount(); ++i) {
        ComPtr<IDWriteFontFamily> family;
        if (FAILED(fonts.GetFontFamily(i, &family)))
            continue;
        const ComPtr<IDWriteFont> font = regularFontOf(*family.Get());
        FontFile file = font ? fileOf(*font.Get(), *family.Get()) : FontFile{};
        if (!file.path.empty())
            return file;
    }
    return {};
}

} // namespace

// `family` must not be null, as it becomes a std::string. A named family that is found wins
// without a check that it covers `text`; only the second attempt looks at the characters.
FontFile findFont(const char* family, const std::string& text) {
    ComPtr<IDWriteFactory> factory;
    ComPtr<IDWriteFontCollection> fonts;
    if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                   reinterpret_cast<IUnknown**>(factory.GetAddressOf()))) ||
        FAILED(factory->GetSystemFontCollection(&fonts, FALSE)))
        return {};
    // DirectWrite matches family names in any case.
    FontFile file = fileOfFamily(*fonts.Get(), wideOf(family));
    if (file.path.empty())
        file = coveringFile(*fonts.Get(), text);
    return file.path.empty() ? defaultFile(*fonts.Get()) : file;
}
