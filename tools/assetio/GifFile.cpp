/*
 * Checks an indexed image and encodes it through giflib as a GIF with one frame. The parts go out
 * in the order the format wants: screen descriptor with the global palette, optional transparency
 * block, image descriptor, pixel rows, and the trailer on closing. Once giflib has its handle, a
 * guard owns it, so a step that throws still closes the file.
 */
#include "AssetIO.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gif_lib.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace assetio {
namespace {

std::runtime_error gifError(const std::string& path, int code) {
    const char* reason = GifErrorString(code);
    return std::runtime_error("cannot write " + path + ": " + (reason ? reason : "unknown error"));
}

// Finds the smallest power of two that holds the palette, since GIF colour tables come only in
// such sizes: 5 colours need 3 bits, 13 need 4, 256 need 8. One bit is the least.
int paletteBits(std::size_t colours) {
    int bits = 1;
    while ((std::size_t{1} << bits) < colours)
        ++bits;
    return bits;
}

} // namespace

void writeGif(const std::string& path, const IndexedImage& image) {
    // This comes before open, whose O_TRUNC would already have emptied an existing file.
    if (image.palette.empty() || image.palette.size() > 256 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        throw std::runtime_error("cannot write " + path + ": malformed image");

    // giflib would create the file readable by its owner alone; assets are for everyone.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(descriptor, &error);
    if (!gif) {
        // No handle exists to take over the descriptor, so it has to be closed here.
        close(descriptor);
        throw gifError(path, error);
    }
    // The deleter writes to error by reference, so error must be declared before the guard and
    // outlive it.
    auto closeGif = [&error](GifFileType* file) { EGifCloseFile(file, &error); };
    std::unique_ptr<GifFileType, decltype(closeGif)> file(gif, closeGif);

    const int bits = paletteBits(image.palette.size());
    // The table is padded to its power of two: 13 colours get 16 entries, and the last three stay
    // black.
    std::vector<GifColorType> colours(std::size_t{1} << bits);
    for (std::size_t i = 0; i < image.palette.size(); ++i)
        colours[i] = {image.palette[i].r, image.palette[i].g, image.palette[i].b};
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(static_cast<int>(colours.size()), colours.data()), GifFreeMapObject);

    // Transparency needs GIF89a. The version goes out with the screen descriptor, so it must be
    // set first.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, image.width, image.height, bits, 0, map.get()) == GIF_ERROR)
        throw gifError(path, gif->Error);

    // The control block applies to the image that follows it, so it has to precede the image
    // descriptor.
    if (image.transparentIndex >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = image.transparentIndex;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
            GIF_ERROR)
            throw gifError(path, gif->Error);
    }

    if (EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_ERROR)
        throw gifError(path, gif->Error);
    // giflib takes a mutable row, so each one is copied out of the const image.
    std::vector<GifPixelType> row(image.width);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            row[x] = image.pixels[static_cast<std::size_t>(y) * image.width + x];
        if (EGifPutLine(gif, row.data(), image.width) == GIF_ERROR)
            throw gifError(path, gif->Error);
    }

    // The guard lets go first, or the file would be closed twice. Closing by hand also lets a
    // failure be thrown.
    GifFileType* finished = file.release();
    if (EGifCloseFile(finished, &error) == GIF_ERROR)
        throw gifError(path, error);
}

} // namespace assetio
