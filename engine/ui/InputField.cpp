/*
 * Keeps one line of UTF-8 text with a byte caret and mirrors both into the label and caret image.
 * Typed and pasted text goes through Insert, which cleans it and cuts it to the character limit.
 * The editing methods move the caret by whole characters, so it never splits one, and Refresh then
 * updates what is shown. Keys are read only while focused, and Focus and Blur switch the text
 * input on and off with that state.
 */
#include "engine/ui/InputField.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

bool IsContinuation(unsigned char c) {
    // Bytes after the first of a UTF-8 character have the form 10xxxxxx. Counting the other bytes
    // therefore counts characters: C3 A9 is one.
    return (c & 0xC0) == 0x80;
}

// Drops control characters and broken UTF-8 sequences: a name is one line of printable text.
std::string Clean(const std::string& in) {
    std::string out;
    for (size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
        if (len == 0 || i + len > in.size()) {
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k)
            ok = ok && IsContinuation(static_cast<unsigned char>(in[i + k]));
        if (ok && !(len == 1 && (c < 0x20 || c == 0x7F))) out.append(in, i, len);
        // A broken sequence loses only its first byte, so good text after it survives: C3 41 drops
        // C3 and keeps the 41.
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace

size_t InputField::CountChars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

std::string InputField::Truncate(const std::string& s, size_t n) {
    size_t i = 0, count = 0;
    while (i < s.size()) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            // Stops at the first byte of the character after the limit, so the last one kept has
            // all its bytes.
            if (count == n) break;
            ++count;
        }
        ++i;
    }
    return s.substr(0, i);
}

void InputField::Awake() {
    for (Transform* c : gameObject()->transform().children()) {
        if (c->gameObject()->name == "Text") label_ = c->gameObject()->GetComponent<Text>();
        if (c->gameObject()->name == "Caret") caretImg_ = c->gameObject()->GetComponent<Image>();
    }
    // The caret's starting position is the origin for the text width that Refresh adds.
    if (caretImg_)
        caretBase_ = caretImg_->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x;
    Refresh();
}

void InputField::SetText(const std::string& t) {
    // Cleaned first, so dropped bytes do not use up the limit.
    text_ = Truncate(Clean(t), static_cast<size_t>(characterLimit));
    caret_ = text_.size();
    Refresh();
}

void InputField::Focus() {
    if (focused_) return;
    focused_ = true;
    caret_ = text_.size();
    Input::StartTextInput();
    Refresh();
}

void InputField::Blur() {
    // Start and stop of text input stay paired: OnDisable calls this for unfocused fields too,
    // which must not stop another field's input.
    if (!focused_) return;
    focused_ = false;
    Input::StopTextInput();
    Refresh();
}

void InputField::Insert(const std::string& utf8) {
    std::string add = Clean(utf8);
    // The minimum keeps the unsigned subtraction from wrapping when the limit was lowered below
    // the current length: with limit 5 and 7 characters, the room is 0.
    const size_t room = static_cast<size_t>(characterLimit) -
                        std::min(CountChars(text_), static_cast<size_t>(characterLimit));
    add = Truncate(add, room);
    text_.insert(caret_, add);
    caret_ += add.size();
    Refresh();
}

void InputField::Backspace() {
    if (caret_ == 0) return;
    // Steps back from the last byte to the first byte of the character: after C3 A9 the caret goes
    // from 2 to 0 and both bytes go.
    size_t start = caret_ - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(text_[start]))) --start;
    text_.erase(start, caret_ - start);
    caret_ = start;
    Refresh();
}

void InputField::DeleteForward() {
    if (caret_ >= text_.size()) return;
    size_t end = caret_ + 1;
    while (end < text_.size() && IsContinuation(static_cast<unsigned char>(text_[end]))) ++end;
    text_.erase(caret_, end - caret_);
    Refresh();
}

void InputField::MoveCaret(int characters) {
    // Each round moves one whole character; steps beyond either end of the text are ignored.
    for (; characters < 0 && caret_ > 0; ++characters) {
        --caret_;
        while (caret_ > 0 && IsContinuation(static_cast<unsigned char>(text_[caret_]))) --caret_;
    }
    for (; characters > 0 && caret_ < text_.size(); --characters) {
        ++caret_;
        while (caret_ < text_.size() && IsContinuation(static_cast<unsigned char>(text_[caret_])))
            ++caret_;
    }
    Refresh();
}

void InputField::Update() {
    if (!focused_) {
        if (caretImg_) caretImg_->enabledDraw = false;
        return;
    }
    if (!Input::typedText().empty()) Insert(Input::typedText());
    // The count may be above one in a frame, and each one removes a character.
    for (int i = Input::GetKeyTyped(SDLK_BACKSPACE); i > 0; --i) Backspace();
    for (int i = Input::GetKeyTyped(SDLK_DELETE); i > 0; --i) DeleteForward();
    // Left and right presses in the same frame cancel out.
    MoveCaret(Input::GetKeyTyped(SDLK_RIGHT) - Input::GetKeyTyped(SDLK_LEFT));
    if (Input::GetKeyDown(SDLK_HOME)) CaretHome();
    if (Input::GetKeyDown(SDLK_END)) CaretEnd();
    // The SDL clipboard needs the video subsystem, which may not be running headless.
    if (Input::GetKeyDown(SDLK_v) && Input::CtrlHeld() && SDL_WasInit(SDL_INIT_VIDEO) &&
        SDL_HasClipboardText()) {
        char* clip = SDL_GetClipboardText();
        if (clip) {
            // Pasted line breaks are dropped by the cleaning in Insert. The copy from SDL belongs
            // to the caller and must be released with SDL_free.
            Insert(clip);
            SDL_free(clip);
        }
    }
    if ((Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) && onSubmit)
        onSubmit(text_);
    // Real time, so the caret blinks while the game is paused.
    if (caretImg_) caretImg_->enabledDraw = std::fmod(Time::realtime, 1.0) < 0.6;
    // CaretHome and CaretEnd only change the offset, so the caret image is placed here.
    Refresh();
}

void InputField::Refresh() {
    if (label_) {
        label_->richText = false;
        label_->text = text_.empty() && !focused_ ? placeholder : text_;
    }
    if (!caretImg_ || !label_) return;
    // This can only hide the caret; showing it is left to the blink in Update.
    caretImg_->enabledDraw = focused_ && caretImg_->enabledDraw;
    // The caret stands after the text before it, measured in the label's font.
    auto* rt = caretImg_->gameObject()->GetComponent<RectTransform>();
    const float w =
        FontMetrics::Measure(text_.substr(0, caret_), static_cast<int>(label_->fontSize)).x;
    rt->anchoredPosition.x = caretBase_ + w;
}

}  // namespace engine::ui
