/*
 * Opens fonts on first request and caches the outcome by styled file name and size, including a
 * null or a substitute face. Callers borrow the pointers, which are closed when the library is
 * destroyed.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hx {

FontLibrary::FontLibrary() : folder_("/usr/share/fonts/truetype/dejavu") {
    if (const char* env = std::getenv("HEXPOP_FONT_DIR"); env && *env) folder_ = env;
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("Fonts unavailable: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // A missing style shares the regular face: close each font once.
    std::vector<TTF_Font*> open;
    for (auto& [key, font] : fonts_)
        if (font && std::find(open.begin(), open.end(), font) == open.end()) open.push_back(font);
    for (TTF_Font* f : open) TTF_CloseFont(f);
    // Comes after the fonts are closed, because SDL_ttf must still be running for that.
    if (ready_) TTF_Quit();
}

FontLibrary& FontLibrary::Current() {
    return Service<FontLibrary>();
}

TTF_Font* FontLibrary::Get(const std::string& face, int pixelSize, bool bold, bool italic) {
    if (!ready_) return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    std::string file = face;
    if (bold && italic)
        file += "-BoldOblique";
    else if (bold)
        file += "-Bold";
    else if (italic)
        file += "-Oblique";
    auto key = std::make_tuple(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = folder_ + "/" + file + ".ttf";
    TTF_Font* font = failed_.count(path) ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !failed_.count(path)) {
        // Recorded by path without the size, so a file that failed at 12 is not tried or logged
        // again at 20.
        failed_[path] = true;
        Log::Error("Font not found: " + path + " (" + TTF_GetError() + ")");
    }
    // A missing style falls back to the regular face.
    if (!font && (bold || italic)) font = Get(face, pixelSize, false, false);
    fonts_[key] = font;
    return font;
}

}  // namespace hx
