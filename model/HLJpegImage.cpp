// JPEG reading and writing over libjpeg, and the resampling of pictures.
#include "model/HLJpegImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace hl {

namespace {

// libjpeg reports a fatal error through error_exit; it must not return, so it jumps back to the caller's frame.
struct TErrorManager {
    // Base must stay the first member: info->err points at it, and OnError casts that address back
    // to the whole struct to reach Jump.
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
};

// Works only while the frame that called setjmp is still active, so DecodeInto and EncodeInto each
// fill Jump before their first library call that can fail.
void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<TErrorManager*>(info->err);
    std::longjmp(manager->Jump, 1);
}

// Drops the text that libjpeg would print to stderr. Warnings do not pass through error_exit, so a
// damaged file that libjpeg can still carry on with is decoded and counts as a success.
void OnMessage(j_common_ptr) {}

// The frames below hold only plain data between setjmp and the library calls, so that a jump skips no destructor.
bool DecodeInto(const unsigned char* data, unsigned long size, std::uint8_t** pixels, int* width, int* height) {
    jpeg_decompress_struct info;
    TErrorManager errors;
    // The error manager has to be in place before jpeg_create_decompress, because creating the
    // object can already report an error.
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnError;
    errors.Base.output_message = OnMessage;
    *pixels = nullptr;
    // setjmp answers 0 on the direct call and 1 when OnError jumps back. The buffer pointer lives
    // in the caller, not in a local changed after setjmp, so its value is still defined here;
    // before the allocation it is null and free does nothing.
    if (setjmp(errors.Jump)) {
        jpeg_destroy_decompress(&info);
        std::free(*pixels);
        *pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from the caller's bytes without copying them, so they must stay
    // unchanged until decoding ends.
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // The size comes from the file: a few bytes can announce a picture of many gigabytes.
    if (static_cast<std::uint64_t>(info.image_width) * info.image_height > kHLJpegMaxPixels) {
        // The limit itself still passes: 8192 x 8192 is exactly 67,108,864 pixels, while 8193 x
        // 8192 is refused. No jump happens on this path, so the decoder has to be released by
        // hand.
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Must stand between jpeg_read_header, which sets the default, and jpeg_start_decompress,
    // which fixes the output format. The three bytes per pixel below depend on it; a colour space
    // libjpeg cannot turn into RGB, such as CMYK, ends in OnError.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    *pixels = static_cast<std::uint8_t*>(std::malloc(stride * info.output_height));
    if (!*pixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = *pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The caller must pass positive sizes, at least width * height * 3 bytes and a quality from 1 to
// 100; HLJpegEncode sees to all of these.
bool EncodeInto(const std::uint8_t* pixels, int width, int height, int quality, unsigned char** out,
                unsigned long* size) {
    jpeg_compress_struct info;
    TErrorManager errors;
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnError;
    errors.Base.output_message = OnMessage;
    *out = nullptr;
    *size = 0;
    if (setjmp(errors.Jump)) {
        jpeg_destroy_compress(&info);
        std::free(*out);
        *out = nullptr;
        return false;
    }
    jpeg_create_compress(&info);
    // With a null buffer and size 0 libjpeg allocates the output with malloc and enlarges it as
    // needed. After success it belongs to the caller, who releases it with free.
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space, so the input format must be set before it. It also loads default
    // quantisation tables, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(pixels + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last data and stores the final buffer address and length in out and size;
    // neither may be used before this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

// The picture is reset first, so that each refusal leaves it empty whatever it held before.
bool HLJpegDecode(const std::string& bytes, THLPicture& picture) {
    picture = THLPicture();
    if (bytes.size() < 4) return false;
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    if (!DecodeInto(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                    &pixels, &width, &height))
        return false;
    picture.Width = width;
    picture.Height = height;
    picture.Rgb.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::free(pixels);
    return true;
}

// An empty text also stands for failure, for instance when a side is over kHLJpegMaxSide and
// libjpeg refuses it. Quality is clamped, so 0 becomes 1 and 250 becomes 100.
std::string HLJpegEncode(const THLPicture& picture, int quality) {
    if (picture.Empty() ||
        picture.Rgb.size() < static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 3)
        return std::string();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (!EncodeInto(picture.Rgb.data(), picture.Width, picture.Height,
                    quality < 1 ? 1 : (quality > 100 ? 100 : quality), &out, &size))
        return std::string();
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

// Pixels are addressed by Width and Height alone, so source.Rgb must hold the full Width * Height
// * 3 bytes.
THLPicture HLResizePicture(const THLPicture& source, int width, int height) {
    THLPicture target;
    if (source.Empty() || width <= 0 || height <= 0) return target;
    target.Width = width;
    target.Height = height;
    target.Rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
    const double sx = static_cast<double>(source.Width) / width, sy = static_cast<double>(source.Height) / height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * sy);
        int y1 = static_cast<int>((y + 1) * sy);
        if (y1 <= y0) y1 = y0 + 1;
        for (int x = 0; x < width; ++x) {
            // When shrinking, neighbouring spans meet without overlap: 5 columns scaled to 2 give
            // sx = 2.5, so target 0 averages columns 0 and 1, and target 1 averages 2 to 4.
            const int x0 = static_cast<int>(x * sx);
            int x1 = static_cast<int>((x + 1) * sx);
            // When enlarging, a span can come out empty; it is widened to one pixel, so 2 columns
            // scaled to 4 repeat as 0, 0, 1, 1.
            if (x1 <= x0) x1 = x0 + 1;
            unsigned long sum[3] = {0, 0, 0};
            unsigned long count = 0;
            for (int yy = y0; yy < y1 && yy < source.Height; ++yy)
                for (int xx = x0; xx < x1 && xx < source.Width; ++xx) {
                    const std::size_t at = (static_cast<std::size_t>(yy) * static_cast<std::size_t>(source.Width) +
                                            static_cast<std::size_t>(xx)) *
                                           3;
                    for (int ch = 0; ch < 3; ++ch) sum[ch] += source.Rgb[at + static_cast<std::size_t>(ch)];
                    ++count;
                }
            const std::size_t to =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
            // The mean is cut to a whole number: a sum of 3 over 2 pixels gives 1.
            for (int ch = 0; ch < 3; ++ch)
                target.Rgb[to + static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>(count ? sum[ch] / count : 0);
        }
    }
    return target;
}

// A 4000 x 3000 picture at thumbWidth 200 gives 200 x 150.
void HLThumbnailSize(int width, int height, int thumbWidth, int& outWidth, int& outHeight) {
    outWidth = thumbWidth;
    const double scaled = width > 0 ? static_cast<double>(height) / width * thumbWidth : 0;
    // A narrow, tall picture scaled up to the thumbnail's width would outgrow what JPEG can hold (and the memory
    // its pixels take): the height stops at JPEG's largest side, the width follows the aspect.
    if (scaled > kHLJpegMaxSide) {
        outHeight = kHLJpegMaxSide;
        // For 10 x 10000 at thumbWidth 200 the scaled height would be 200000, so the result is 65
        // x 65500. The product needs long long, as an int overflows once width passes 32786.
        outWidth = std::max(1, static_cast<int>(static_cast<long long>(width) * kHLJpegMaxSide / height));
        return;
    }
    outHeight = static_cast<int>(scaled);
    // A very wide picture, such as 1000 x 1 at thumbWidth 200, scales to 0.2 and would lose its
    // only row.
    if (outHeight < 1 && width > 0 && height > 0) outHeight = 1;
}

} // namespace hl
