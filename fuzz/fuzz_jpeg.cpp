// links: hl_model
// The JPEG photos of the user records (a picture a user or a peer stores): any bytes decoded as the photo is loaded,
// and a picture that decodes written back with its thumbnail as the photo is saved. No input crashes or hangs the
// reader; a picture it takes holds its pixels, and what is written of it reads back.
#include "fuzz/HLFuzzCheck.h"
#include "model/HLFuncsUsers.h"
#include "model/HLJpegImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    THLPicture picture;
    if (!HLJpegDecode(std::string(fuzz::Text(data, size)), picture)) return 0;
    HL_FUZZ_CHECK(!picture.Empty());
    HL_FUZZ_CHECK(picture.Rgb.size() == static_cast<std::size_t>(picture.Width) * picture.Height * 3);
    int width = 0, height = 0;
    HLThumbnailSize(picture.Width, picture.Height, HLUserThumbnailWidth, width, height);
    THLPicture back;
    HL_FUZZ_CHECK(HLJpegDecode(HLJpegEncode(picture), back));
    HL_FUZZ_CHECK(back.Width == picture.Width && back.Height == picture.Height);
    const std::string thumbnail = HLJpegEncode(HLResizePicture(picture, width, height));
    HL_FUZZ_CHECK(thumbnail.empty() == (width <= 0 || height <= 0));
    return 0;
}
