#include "game/ui/match/UIMatchReport.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

namespace fs = std::filesystem;

void UIMatchReport::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UIMatchReport::OnDestroy() {
    UnregisterInstance();
}

void UIMatchReport::Start() {
    buttonSave.Init();
    buttonClose.Init();
    buttonSave.OnClick([this] { OnSaveButton(); });
    buttonClose.OnClick([] { Hide(); });
    if (!active_) thisObj->SetActive(false);
}

void UIMatchReport::Show(const Zorvat::MatchReport& report) {
    if (!instance) return;
    UIMatchReport& m = *instance;
    m.report_ = report;
    m.Fill();
    m.txtMessage->text = "";
    m.active_ = true;
    m.shownFrame_ = engine::Time::frameCount;
    m.FadeIn(0.2f);
}

void UIMatchReport::Hide() {
    if (!instance || !instance->active_) return;
    instance->active_ = false;
    instance->FadeOut(0.2f);
}

bool UIMatchReport::IsActive() {
    return instance && instance->active_;
}

void UIMatchReport::Update() {
    // The key that opened it (from a menu's hotkey) does not close it in the same frame.
    if (!active_ || engine::Time::frameCount == shownFrame_) return;
    if (engine::Input::GetBackKeyDown())
        Hide();
    else if (engine::Input::GetKeyDown(SDLK_s))
        OnSaveButton();
}

std::string UIMatchReport::SaveFolder() {
    fs::path base;
    if (engine::Store::IsPersistent())
        base = fs::path(engine::Store::FilePath()).parent_path();
    else if (const std::string d = engine::Store::DefaultDataDir(); !d.empty())
        base = d;
    else
        base = ".";
    return (base / "reports").string();
}

void UIMatchReport::OnSaveButton() {
    std::error_code ec;
    const fs::path dir = SaveFolder();
    fs::create_directories(dir, ec);
    // The map's name as letters only (a stored report is data, never a path), then the next
    // free number, so no earlier picture is overwritten.
    std::string map;
    for (char ch : report_.map)
        if (std::isalnum(static_cast<unsigned char>(ch))) map += ch;
    if (map.empty()) map = "match";
    fs::path file;
    for (int n = 1; n < 100000; ++n) {
        file = dir / ("report-" + map + "-" + std::to_string(n) + ".png");
        if (!fs::exists(file, ec)) break;
    }
    if (ec) {
        ShowSaved(false, "Could not save the picture: " + ec.message());
        return;
    }
    // The next frame is the one saved: the report as it stands, without a message over it.
    txtMessage->text = "";
    engine::Renderer::current().SaveNextFrame(file.string(), [file](bool ok) {
        if (!instance) return;
        instance->ShowSaved(ok, ok ? "Saved " + file.string()
                                   : "Could not save the picture (no window to copy from)");
    });
}

void UIMatchReport::ShowSaved(bool ok, const std::string& message) {
    txtMessage->text = message;
    txtMessage->color = ok ? UIStyle::kGood : UIStyle::kBad;
}

}  // namespace ZORVAT_UI
