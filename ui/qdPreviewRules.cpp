/*
 * Chooses a file's preview from its name alone and computes the crop rectangle and the crop
 * dialog's size. The functions are independent, keep no state and never open the file.
 */
#include "ui/qdPreviewRules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace hl {

TqdPreviewKind HLPreviewKind(const std::string& fileName, const std::vector<std::string>& imageFormats) {
    std::string ext = std::filesystem::path(fileName).extension().string();
    // A name such as ".pdf" counts as having no extension.
    if (ext.empty()) return pkNone;
    ext.erase(0, 1);
    // The lambda takes unsigned char because tolower is undefined for negative char values. The
    // entries of imageFormats must be lower case to match.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // Tested first, so a format listed by the caller wins over the pdf and text rules.
    if (std::find(imageFormats.begin(), imageFormats.end(), ext) != imageFormats.end()) return pkImage;
    if (ext == "pdf") return pkPdf;
    static const char* const texts[] = {"txt", "log", "csv", "ini", "xml", "json", "md", "sql", "vcf", "ics"};
    for (const char* t : texts)
        if (ext == t) return pkText;
    return pkNone;
}

TqdCropRect HLCropRect(int x1, int y1, int x2, int y2, int pictureWidth, int pictureHeight) {
    // Ordering the corners allows a drag in any direction. In a 40 x 60 picture, (50, 80) to (-10,
    // 20) gives left 0, top 20, width 40, height 40.
    const int left = std::clamp(std::min(x1, x2), 0, pictureWidth),
              right = std::clamp(std::max(x1, x2), 0, pictureWidth);
    const int top = std::clamp(std::min(y1, y2), 0, pictureHeight),
              bottom = std::clamp(std::max(y1, y2), 0, pictureHeight);
    return {left, top, right - left, bottom - top};
}

void HLCropClientSize(int pictureWidth, int pictureHeight, int scrollTop, int workWidth, int workHeight, int& width,
                      int& height) {
    // A 2000 x 500 picture with scrollTop 40 on a 1000 x 800 work area gives 960 x 548.
    width = std::min(pictureWidth, workWidth - 40);
    height = std::min(pictureHeight + scrollTop + 8, workHeight - 80);
}

} // namespace hl
