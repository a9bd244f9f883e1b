#include "game/ui/frontend/WebPage.h"

#include <SDL2/SDL.h>

#include "engine/log/Log.h"
#include "game/core/ZorBuildSetting.h"

namespace ZORVAT_UI {

bool WebPage::Open() {
    const std::string& url = Zorvat::ZorBuildSetting::GetWebPageAddress();
    // Only a web address of our own build goes to the browser.
    if (url.rfind("https://", 0) != 0) {
        engine::Log::Warning("the web page address is not an https address: " + url);
        return false;
    }
    if (opener) return opener(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Warning(std::string("cannot open the web page: ") + SDL_GetError());
        return false;
    }
    engine::Log::Info("Opened " + url);
    return true;
}

}  // namespace ZORVAT_UI
