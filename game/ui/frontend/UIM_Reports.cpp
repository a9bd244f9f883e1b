/*
 * Lists the stored match reports as a page of buttons and opens the chosen one on the report
 * screen. Refresh loads the reports into reports_ and writes one row for each; row i stands for
 * reports_[i], and Open relies on that pairing. Create also builds the report screen on the same
 * canvas, and Hide closes it along with the page.
 */
#include "game/ui/frontend/UIM_Reports.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/meta/MatchReport.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/kit/UIChart.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMatchReport.h"

namespace ZORVAT_UI {

namespace {
// Indexed by the report's difficulty, which RowText limits to 0 to 4.
constexpr const char* kDifficulties[] = {"Easy", "Normal", "Hard", "Very Hard", "Insane"};
}

UIM_Reports* UIM_Reports::Create(engine::GameObject* canvas) {
    engine::GameObject* p = MenuLayout::ContentPanel("ReportsPanel", canvas);
    MenuLayout::Title(p, "Match Reports");
    auto* m = p->AddComponent<UIM_Reports>();
    // Two columns of ten, newest first down the left.
    for (int i = 0; i < kRows; ++i) {
        // The first half of the rows goes left, the rest right. With ten to a column, row 13 is at
        // x = 492 and y = 62 + 44 * 3 = 194.
        const float x = i < kRows / 2 ? 24.f : 492.f;
        const float y = 62.f + 44.f * static_cast<float>(i % (kRows / 2));
        m->rows.push_back(MenuLayout::Button("Report" + std::to_string(i), p, {x, y}, {444.f, 38.f},
                                             "", "Open this match's report"));
    }
    m->txtEmpty = UIStyle::Label(
        "EmptyText", p, {60.f, 200.f}, {840.f, 90.f},
        "No finished matches yet.\nThe report of each of your last 20 matches is kept here.", 20.f,
        UIStyle::kDim);
    m->txtEmpty->hAlign = engine::ui::HAlign::Center;
    // Over the page, on the canvas: the report screen itself.
    UIMatchReport::Create(canvas);
    return m;
}

void UIM_Reports::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UIM_Reports::OnDestroy() {
    UnregisterInstance();
}

void UIM_Reports::Start() {
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].Init();
        // The handler holds the row number, not a report, so it opens whatever the latest Refresh
        // put in that row.
        const int row = static_cast<int>(i);
        rows[i].OnClick([this, row] { Open(row); });
    }
    Refresh();
    if (!shown_) thisObj->SetActive(false);
}

std::string UIM_Reports::RowText(const nlohmann::json& j) {
    const Zorvat::MatchReport r = Zorvat::MatchReport::FromJson(j);
    // A stored difficulty out of range is pulled to the nearest end, so 7 reads as Insane and -1
    // as Easy.
    const int d = std::clamp(r.difficulty, 0, 4);
    return r.map + " " + r.mode + " " + kDifficulties[d] + " - " + (r.won ? "won" : "lost") + ", " +
           std::to_string(r.wavesCleared) + " waves, " + GroupedNumber(r.finalScore);
}

void UIM_Reports::Refresh() {
    reports_ = Zorvat::MatchReportRecorder::StoredReports();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows without a report are hidden, and reports beyond the last row are not listed.
        const bool used = i < reports_.size();
        rows[i].SetActive(used);
        if (!used || !rows[i].label) continue;
        rows[i].label->text = RowText(reports_[i]);
        rows[i].label->fontSize = 16.f;
    }
    txtEmpty->gameObject()->SetActive(reports_.empty());
}

void UIM_Reports::Open(int i) {
    // The list may be shorter than the rows, so the index is checked against the reports.
    if (i < 0 || i >= static_cast<int>(reports_.size())) return;
    UIMatchReport::Show(Zorvat::MatchReport::FromJson(reports_[static_cast<size_t>(i)]));
}

void UIM_Reports::Show() {
    if (!instance) return;
    instance->shown_ = true;
    // Matches finished since the last visit are picked up here.
    instance->Refresh();
    instance->FadeIn(0.25f);
}

void UIM_Reports::Hide() {
    // There is no shown_ check, so the report screen is told to close even if this page is not
    // showing.
    if (!instance) return;
    instance->shown_ = false;
    UIMatchReport::Hide();
    instance->FadeOut(0.25f);
}

}  // namespace ZORVAT_UI
