#pragma once
// Scanning a page: the scanners present and one page from one of them, as 8-bit grey or RGB pixels. The Linux
// implementation goes through the system's scanner access library (SANE) and scans with the scanner's own settings;
// tests install a fake.
#include <string>
#include <vector>

namespace hl {

// A scanner: the name the access library knows it by, and what it is for the user.
struct THLScannerSource {
    std::string Name;
    std::string Description; // maker and model
};

// A scanned page: rows of Width pixels one after the other, each pixel one byte of grey (Channels 1) or three bytes
// red, green, blue (Channels 3); 0 is dark.
struct THLScannedPage {
    int Width = 0, Height = 0, Channels = 1;
    std::string Pixels;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

class IHLScanner {
public:
    virtual ~IHLScanner() = default;
    // The scanners present; empty when there is none or scanner access is not available.
    virtual std::vector<THLScannerSource> Sources() = 0;
    // One page from the scanner; false with what failed in error.
    virtual bool Scan(const std::string& sourceName, THLScannedPage& page, std::string& error) = 0;
};

// The scanners of the system's scanner access library (network scanners included). Calls are serialised.
class THLSaneScanner : public IHLScanner {
public:
    std::vector<THLScannerSource> Sources() override;
    bool Scan(const std::string& sourceName, THLScannedPage& page, std::string& error) override;
};

// Scanners of a test: the sources given, each scan answers the page (or the error when it is not empty).
class THLFakeScanner : public IHLScanner {
public:
    std::vector<THLScannerSource> FSources;
    THLScannedPage FPage;
    std::string FError;
    std::vector<std::string> FScanned; // the sources scanned from, in order
    std::vector<THLScannerSource> Sources() override { return FSources; }
    bool Scan(const std::string& sourceName, THLScannedPage& page, std::string& error) override {
        FScanned.push_back(sourceName);
        if (!FError.empty()) {
            error = FError;
            return false;
        }
        page = FPage;
        return true;
    }
};

// The process-wide scanner access: the system's unless a test installed another (none: back to it).
IHLScanner& HLScanner();
void HLSetScanner(IHLScanner* scanner);

class THLScopedScanner {
public:
    explicit THLScopedScanner(IHLScanner& scanner) { HLSetScanner(&scanner); }
    ~THLScopedScanner() { HLSetScanner(nullptr); }
    THLScopedScanner(const THLScopedScanner&) = delete;
    THLScopedScanner& operator=(const THLScopedScanner&) = delete;
};

} // namespace hl
