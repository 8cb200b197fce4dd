/*
 * Turns one page from a scanner into a new document. The source is taken from the user's stored
 * index or from the dialog, the page is scanned and written as a temporary JPEG, and that path is
 * handed to the document dialog. Each step that fails or is cancelled ends the run with an empty
 * string, and the temporary file is gone by the time the run returns.
 */
#include "screens/documents/HLDocumentsScan.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "model/HLJpegImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace hl {

namespace {
const char* const kSection = "TWAIN";
const char* const kSelectedSource = "SelectedSource";
} // namespace

std::string HLWriteScannedPage(const THLScannedPage& page) {
    // The pixel buffer has to match the dimensions exactly: 100 by 50 pixels in 3 channels need
    // 15000 bytes. The product is computed in size_t, so it does not overflow an int.
    if (page.Empty() || (page.Channels != 1 && page.Channels != 3) ||
        page.Pixels.size() != static_cast<std::size_t>(page.Width) * page.Height * page.Channels)
        return std::string();
    THLPicture picture;
    picture.Width = page.Width;
    picture.Height = page.Height;
    if (page.Channels == 3) {
        picture.Rgb.assign(page.Pixels.begin(), page.Pixels.end());
    } else {
        picture.Rgb.reserve(page.Pixels.size() * 3);
        // A grey value becomes three equal colour bytes. The cast keeps values above 127 right
        // where char is signed.
        for (const char grey : page.Pixels) picture.Rgb.insert(picture.Rgb.end(), 3, static_cast<std::uint8_t>(grey));
    }
    const std::string jpeg = HLJpegEncode(picture, 80);
    if (jpeg.empty()) return std::string();
    std::error_code ec;
    std::string guid = CreateGUIDString();
    guid.erase(std::remove_if(guid.begin(), guid.end(), [](char c) { return c == '{' || c == '}'; }), guid.end());
    const std::filesystem::path file = std::filesystem::temp_directory_path(ec) / ("hl" + guid + "_hlscanner.jpg");
    // On an error the directory path is empty and file would be a relative name, so this test has
    // to come before the open.
    if (ec) return std::string();
    // A new file that only the user can read.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::string();
    std::size_t done = 0;
    while (done < jpeg.size()) {
        // write may take fewer bytes than asked for, so the loop goes on from done.
        const ssize_t n = ::write(fd, jpeg.data() + done, jpeg.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Some write errors show up only on close, so its result counts as well.
    const bool closed = ::close(fd) == 0;
    if (done != jpeg.size() || !closed) {
        std::filesystem::remove(file, ec);
        return std::string();
    }
    return file.string();
}

std::string HLScanDocument(IHLScanner& scanner, const THLDocumentScanServices& services,
                           const THLDocumentPresets& presets) {
    // Looking for scanners may take a while too (network scanners).
    std::vector<THLScannerSource> sources;
    const auto find = [&] {
        sources = scanner.Sources();
        return true;
    };
    services.Waiting(find);
    if (sources.empty()) {
        HLShowErrorMessageOnForm(services.Owner, kHLNoScannerMessage);
        return std::string();
    }
    const int count = static_cast<int>(sources.size());
    int index = static_cast<int>(HLReadUserParam(kSection, kSelectedSource, Variant(std::int64_t{0})).AsInteger());
    // A stored index can be out of range when scanners have gone: with 2 sources a stored 2
    // becomes -1, which opens the dialog.
    if (index < 0 || index >= count) index = -1;
    if (services.ShiftPressed() || index < 0) {
        if (!services.ChooseSource(sources, index)) return std::string();
        // The dialog's index is tested again because it is stored and then used as a subscript.
        if (index < 0 || index >= count) return std::string();
    }
    // Stored before the scan, so the choice is kept even when the scan fails.
    HLWriteUserParam(kSection, kSelectedSource, Variant(static_cast<std::int64_t>(index)));
    THLScannedPage page;
    std::string error;
    const auto scan = [&] { return scanner.Scan(sources[static_cast<std::size_t>(index)].Name, page, error); };
    if (!services.Waiting(scan)) {
        HLShowErrorMessageOnForm(services.Owner, error);
        return std::string();
    }
    const std::string file = HLWriteScannedPage(page);
    // The file goes in every case, also when the dialog fails.
    struct TRemove {
        const std::string& File;
        ~TRemove() {
            if (!File.empty()) std::remove(File.c_str());
        }
    } remove{file};
    if (file.empty()) {
        HLShowErrorMessageOnForm(services.Owner, kHLScanNotSavedMessage);
        return std::string();
    }
    THLDocumentPresets p;
    p.Client_Nr = presets.Client_Nr;
    p.Project_Nr = presets.Project_Nr;
    p.DocumentType = dtDatabase;
    p.TypeFixed = false;
    p.LinksAllowed = false;
    // The file is deleted when this function returns, so Add has to be finished with it by then.
    return services.Add(file, p);
}

} // namespace hl
