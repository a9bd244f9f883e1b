#include "game/meta/ZorLeaderBoard.h"

namespace Zorvat {

void ZorLeaderBoard::LoadLocalList() { ++loadCount; }
void ZorLeaderBoard::GameOver() { ++gameOverCount; }

}  // namespace Zorvat
