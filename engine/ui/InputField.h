// A one-line text entry: a click focuses it, typed text (SDL text input, UTF-8) goes in at the
// caret, Backspace and Delete remove one character, the arrows, Home and End move the caret,
// Ctrl+V pastes, Enter submits. Shows its text (or a placeholder) in its child "Text" and a
// blinking caret in its child "Caret".
#pragma once
#include <functional>
#include <string>

#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Text;
class Image;

class InputField : public PointerHandler {
  public:
    int characterLimit = 24;  // characters (code points), not bytes
    std::string placeholder;
    std::function<void(const std::string&)> onSubmit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    size_t caret() const { return caret_; }  // byte offset, always on a character boundary
    bool focused() const { return focused_; }
    void Focus();
    void Blur();

    // Edits as the keys would (tests and the key handling below).
    void Insert(const std::string& utf8);
    void Backspace();
    void DeleteForward();
    void MoveCaret(int characters);
    void CaretHome() { caret_ = 0; }
    void CaretEnd() { caret_ = text_.size(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override { Blur(); }
    void OnPointerClick(const PointerEvent&) override { Focus(); }

    // Whole characters of `s` (code points), and `s` cut to its first `n` characters.
    static size_t CountChars(const std::string& s);
    static std::string Truncate(const std::string& s, size_t n);

  private:
    void Refresh();
    std::string text_;
    size_t caret_ = 0;
    bool focused_ = false;
    Text* label_ = nullptr;
    Image* caretImg_ = nullptr;
    float caretBase_ = 0.f;  // where the caret stands before the first character
};

}  // namespace engine::ui
