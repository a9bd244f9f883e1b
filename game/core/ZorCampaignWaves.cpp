// The campaign's own waves: one small sub-wave per wave, numbered by the wave index itself.
#include "game/core/ModeTemplate.h"
#include "game/core/ZorCampaign.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/Wave.h"

namespace Zorvat {

// Speed and interval are shared, while count, hit points and value depend on the current level. In
// levels 1 to 3 the value grows by 2 per wave from 2, so index 4 gives 4 * 2 + 2 = 10.
SubWave ZorCampaign::GetSubWave(int waveID) {
    SubWave s;
    s.spd = 4.5f;
    s.interval = 0.5f;
    switch (level) {
        case 1:
            s.count = 10;
            s.HP = 30;
            s.SetValue(waveID * 2 + 2);
            break;
        case 2:
            s.count = 15;
            s.HP = 40;
            s.SetValue(waveID * 2 + 2);
            break;
        case 3:
            s.count = 15;
            s.HP = 50;
            s.SetValue(waveID * 2 + 2);
            break;
        default:
            s.count = 15;
            s.HP = 50;
            // Without the extra 2, index 0 has a value of 0 here.
            s.SetValue(waveID * 2);
            break;
    }
    _CreepSpriteManager::SetupSprite(0, s);
    return s;
}

Wave ZorCampaign::GetWave(int waveID) {
    // The template is created on demand, because mode is null until SetupCampaign has run and
    // again after ResetState.
    if (!mode)
        mode = std::make_shared<Assets::GameModes::ModeTemplate>(Assets::GameModes::kClassicMode);
    return mode->SetMana(Wave(waveID, GetSubWave(waveID)));
}

}  // namespace Zorvat
