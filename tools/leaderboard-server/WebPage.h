// The top lists as a plain HTML page (no scripts, nothing fetched from elsewhere) and as
// JSON for other tools.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/leaderboard-server/ScoreStore.h"

namespace Leaderboard {

// Text made safe inside HTML element content and quoted attributes.
std::string EscapeHtml(const std::string& text);

// The filters of a list as the page's and the API's query names them: map grove, lava,
// ruins, spiral, ice; difficulty Easy ... Insane. Nothing (with the reason) for a value we
// do not know.
std::optional<PageQuery> ParsePageQuery(int mode, const std::string& map,
                                        const std::string& difficulty, std::string* error);

std::string RenderPage(const PageQuery& q, const std::vector<PageRow>& rows);
std::string RenderJson(const PageQuery& q, const std::vector<PageRow>& rows);

}  // namespace Leaderboard
