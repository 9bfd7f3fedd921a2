#pragma once

#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace hx {

// TrueType fonts by face name and pixel size, opened on first use from the font folder
// (DejaVu from the system by default). One per engine; closes its fonts and SDL_ttf with it.
// SDL_ttf needs no video driver, so headless runs render text too.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;

    // The library of the current engine (created on first use).
    static FontLibrary& Current();

    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& folder() const { return folder_; }

    // Face "DejaVuSans" with bold picks "DejaVuSans-Bold.ttf", italic "-Oblique", both
    // "-BoldOblique". Null (logged once per file) when it cannot be opened.
    _TTF_Font* Get(const std::string& face, int pixelSize, bool bold, bool italic);
    bool ready() const { return ready_; }

private:
    std::string folder_;
    bool ready_ = false;
    std::map<std::tuple<std::string, int>, _TTF_Font*> fonts_;
    std::map<std::string, bool> failed_;
};

}  // namespace hx
