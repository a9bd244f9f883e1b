/*
 * Shows short texts as a stack that grows upwards. DisplayMessage is the way in, called directly
 * or through the GameControl message event while the component is enabled. Each new message trims
 * msgList, sends the older ones up with Glide, copies the look of an inactive template and starts
 * its own Lifetime, which later shrinks and destroys it. The list and the routines hold Refs,
 * because a message can be destroyed while a routine is still waiting on it.
 */
#include "game/ui/match/UIGameMessage.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameControl.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

UIGameMessage* UIGameMessage::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("GameMessages", canvas);
    RectOf(root)->Stretch();
    engine::ui::Text* t =
        engine::ui::CreateText("MessageTemplate", root, "", 20.f, UIStyle::kAccent);
    t->hAlign = engine::ui::HAlign::Center;
    t->wrap = false;
    // The newest message sits here and older ones rise by a line each: with at most
    // kMaxShown on screen the stack stays below the HUD, the wave countdown and the
    // wave-cleared panel, and above the build panel.
    RectOf(t->gameObject())->SetAnchor({0.5f, 0.f}, {0.f, kNewestY}, {700.f, 26.f});
    auto* m = root->AddComponent<UIGameMessage>();
    // Both pointers refer to the one template object, which is never displayed itself: new
    // messages copy its rect, scale and text style.
    m->txtGameMessage = t->gameObject();
    m->txtGameMessageT = &t->gameObject()->transform();
    t->gameObject()->SetActive(false);
    return m;
}

void UIGameMessage::Awake() {
    RegisterInstance();
}

void UIGameMessage::OnDestroy() {
    UnregisterInstance();
}

void UIGameMessage::OnEnable() {
    // The token is kept so that OnDisable can remove exactly this subscription; otherwise enabling
    // again would show each message twice.
    token_ =
        Tessik::GameControl::onGameMessageE.Subscribe([](std::string msg) { DisplayMessage(msg); });
}

void UIGameMessage::OnDisable() {
    Tessik::GameControl::onGameMessageE.Unsubscribe(token_);
}

void UIGameMessage::DisplayMessage(const std::string& msg) {
    engine::Log::Info("UIGameMessage " + (instance ? instance->gameObject()->name : std::string()));
    if (instance) instance->_DisplayMessage(msg);
}

std::vector<std::string> UIGameMessage::Messages() {
    std::vector<std::string> out;
    if (instance)
        for (auto& m : instance->msgList)
            if (m) out.push_back(engine::ui::ReadText(m.Get()));
    return out;
}

void UIGameMessage::_DisplayMessage(const std::string& msg) {
    if (!txtGameMessage) return;
    // Dead entries go first, so that the count below covers live messages only and Destroy gets a
    // real object.
    std::erase_if(msgList, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    // A burst (six element gains at once) must not climb over the HUD: the oldest gives way.
    while (msgList.size() >= kMaxShown) {
        // With six on screen one is dropped, leaving five, and the new message makes six again.
        // Its routines stop by themselves once their Ref is empty.
        engine::GameObject::Destroy(msgList.front().Get());
        msgList.erase(msgList.begin());
    }
    // Older messages move up: the oldest to 25 x n above the template, the newest to 25.
    const float baseY = RectOf(txtGameMessage)->anchoredPosition.y;
    // With the template at 450 and two older messages, the oldest goes to 400 and the other to
    // 425. Targets are counted from the template and not from where a message is now, so one
    // caught in mid-glide is still sent to its proper line.
    const size_t n = msgList.size();
    for (size_t i = 0; i < n; ++i)
        StartRoutine(Glide(msgList[i], baseY - 25.f * static_cast<float>(n - i), 0.15f));

    engine::GameObject* g = engine::ui::CreateWidget("GameMessage", gameObject());
    auto* src = RectOf(txtGameMessage);
    auto* dst = RectOf(g);
    dst->anchorMin = src->anchorMin;
    dst->anchorMax = src->anchorMax;
    dst->pivot = src->pivot;
    dst->sizeDelta = src->sizeDelta;
    dst->anchoredPosition = src->anchoredPosition;
    g->transform().SetLocalScale(txtGameMessageT->localScale);
    const auto* tpl = txtGameMessage->GetComponent<engine::ui::Text>();
    auto* t = g->AddComponent<engine::ui::Text>();
    t->text = msg;
    t->fontSize = tpl->fontSize;
    t->color = tpl->color;
    t->hAlign = tpl->hAlign;
    t->wrap = tpl->wrap;
    engine::Ref<engine::GameObject> ref(g);
    msgList.push_back(ref);
    StartRoutine(Lifetime(ref));
}

// Moves in a straight line over real time and writes the final position before it stops. The
// duration divides, so it must be above zero.
engine::Routine UIGameMessage::Glide(engine::Ref<engine::GameObject> obj, float targetY,
                                     float duration) {
    if (!obj) co_return;
    const float startY = RectOf(obj.Get())->anchoredPosition.y;
    const double start = engine::Time::realtime;
    while (obj) {
        const float k =
            static_cast<float>(std::min((engine::Time::realtime - start) / duration, 1.0));
        RectOf(obj.Get())->anchoredPosition.y = startY + (targetY - startY) * k;
        if (k >= 1.f) break;
        co_await engine::NextFrame();
    }
}

// The shrink takes 0.5 seconds but the loop lasts 0.75, so the text stays at its smallest for the
// last quarter second, and the whole life is about 3.25 seconds.
engine::Routine UIGameMessage::Lifetime(engine::Ref<engine::GameObject> obj) {
    co_await engine::RealSeconds(2.5);
    const double start = engine::Time::realtime;
    // The object may have been destroyed during the wait, so the scale is read only if it still
    // exists.
    const glm::vec3 from = obj ? obj->transform().localScale : glm::vec3(1.f);
    const glm::vec3 to(0.01f);
    while (obj && engine::Time::realtime < start + 0.75) {
        const float k = static_cast<float>(std::min((engine::Time::realtime - start) / 0.5, 1.0));
        obj->transform().SetLocalScale(from + (to - from) * k);
        co_await engine::NextFrame();
    }
    // The message may already have given way to a burst.
    std::erase_if(msgList,
                  [&](const engine::Ref<engine::GameObject>& r) { return !r || r == obj; });
    if (obj) engine::GameObject::Destroy(obj.Get());
}

}  // namespace ZORVAT_UI
