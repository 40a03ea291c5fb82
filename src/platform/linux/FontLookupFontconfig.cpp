/*
 * Finds a font file through fontconfig in up to three steps. The family asked for is matched
 * first, and the match is kept only if it really carries that name. Failing that, the installed
 * fonts are ranked and the first one holding the whole text wins. findFont alone goes on to a last
 * resort, whatever font the family matched.
 */
#include "platform/linux/FontconfigLookup.h"

#include "shared/FreeWith.h"

#include <memory>
#include <strings.h>

namespace {

using PatternPtr = std::unique_ptr<FcPattern, FreeWith<FcPatternDestroy>>;
using FontSetPtr = std::unique_ptr<FcFontSet, FreeWith<FcFontSetDestroy>>;
using CharSetPtr = std::unique_ptr<FcCharSet, FreeWith<FcCharSetDestroy>>;

// A font can list several family names, so each is tried until the index runs out; case is
// ignored.
bool hasFamily(const FcPattern* font, const char* wanted) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(family), wanted) == 0)
            return true;
    return false;
}

// A property the font lacks leaves its initial value: an empty path or family, index 0. The
// strings read here belong to the pattern.
FontFile fileOf(const FcPattern* font) {
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    FcPatternGetString(font, FC_FILE, 0, &path);
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return {path ? reinterpret_cast<const char*>(path) : "", index,
            family ? reinterpret_cast<const char*>(family) : ""};
}

// Decodes one character at a time: "A中" is 4 bytes, so `left` goes 4, 3, 0. Malformed UTF-8 ends
// the loop, and only the characters before it count.
CharSetPtr charactersOf(const std::string& text) {
    CharSetPtr characters(FcCharSetCreate());
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 character = 0;
        const int length = FcUtf8ToUcs4(bytes, &character, left);
        if (length <= 0)
            break;
        FcCharSetAddChar(characters.get(), character);
        bytes += length;
        left -= length;
    }
    return characters;
}

// Fills in fontconfig's defaults so that matching ranks fonts as it would for
// any program asking the same.
PatternPtr prepared(FcPattern* pattern, FcConfig* config) {
    // The configuration's rules go first, since the defaults fill only what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return PatternPtr(pattern);
}

// fontconfig always answers a family with some font, the system's default
// when it has none of that name.
PatternPtr matchFamily(const char* family, FcConfig* config) {
    FcResult result = FcResultNoMatch;
    const auto byName =
        prepared(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr), config);
    return PatternPtr(FcFontMatch(config, byName.get(), &result));
}

} // namespace

std::optional<FontFile> findInstalledFont(const char* family, const std::string& text,
                                          FcConfig* config) {
    const PatternPtr named = matchFamily(family, config);
    if (named && hasFamily(named.get(), family))
        return fileOf(named.get());

    FcResult result = FcResultNoMatch;
    const auto characters = charactersOf(text);
    PatternPtr byCoverage(FcPatternCreate());
    FcPatternAddCharSet(byCoverage.get(), FC_CHARSET, characters.get());
    FcPatternAddString(byCoverage.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    // release() gives the pattern up first; otherwise the assignment would free the very pattern
    // it takes back.
    byCoverage = prepared(byCoverage.release(), config);
    // FcFalse keeps fonts that add no new characters to those ranked above them.
    const FontSetPtr ranked(FcFontSort(config, byCoverage.get(), FcFalse, nullptr, &result));
    for (int i = 0; ranked && i < ranked->nfont; ++i) {
        FcCharSet* covered = nullptr;
        // One font must cover everything; empty text is covered by the first font with a character
        // set.
        if (FcPatternGetCharSet(ranked->fonts[i], FC_CHARSET, 0, &covered) == FcResultMatch &&
            FcCharSetIsSubset(characters.get(), covered)) {
            const PatternPtr font(FcFontRenderPrepare(config, byCoverage.get(), ranked->fonts[i]));
            return fileOf(font.get());
        }
    }
    return std::nullopt;
}

FontFile findFont(const char* family, const std::string& text, FcConfig* config) {
    if (auto installed = findInstalledFont(family, text, config))
        return *installed;
    // This font may lack some of the text's characters.
    const PatternPtr fallback = matchFamily(family, config);
    return fallback ? fileOf(fallback.get()) : FontFile{};
}
