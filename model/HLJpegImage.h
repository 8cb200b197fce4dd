#pragma once
// Pictures as 8-bit RGB pixels, read from and written to JPEG (libjpeg-turbo), and resized with smooth
// resampling: the user photos and their thumbnails.
#include <cstdint>
#include <string>
#include <vector>

namespace hl {

struct THLPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgb; // Width * Height * 3 bytes, rows from the top
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

// More pixels than any photo holds (64 megapixels, about 200 MB as RGB): a JPEG that announces more is refused.
inline constexpr std::uint64_t kHLJpegMaxPixels = std::uint64_t{64} << 20;
// Decodes JPEG bytes (grey or colour); false, with the picture left empty, for bytes that are no JPEG or announce
// more than kHLJpegMaxPixels.
bool HLJpegDecode(const std::string& bytes, THLPicture& picture);
// Encodes the picture as JPEG at the quality (1 to 100); empty for an empty picture.
std::string HLJpegEncode(const THLPicture& picture, int quality = 90);
// The picture scaled to the size by area averaging (each target pixel the mean of the source pixels it covers).
THLPicture HLResizePicture(const THLPicture& picture, int width, int height);
// The largest side of a JPEG picture.
inline constexpr int kHLJpegMaxSide = 65500;
// The size of a thumbnail of the given width: the height is the whole part of height / width * thumbWidth, at most
// kHLJpegMaxSide (the width then follows the picture's aspect).
void HLThumbnailSize(int width, int height, int thumbWidth, int& outWidth, int& outHeight);

} // namespace hl
