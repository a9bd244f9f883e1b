// What a match leaves in the static state of catalogue/, back to how a fresh process starts.
#include "game/catalogue/CatalogueQueries.h"
#include "game/catalogue/DamageTable.h"
#include "game/types/MatchStatics.h"

namespace Zorvat {
namespace {

const bool registered = MatchStatics::Folder("catalogue").Values([] {
    Assets::TowerDefinitions::CatalogueQueries::Reset();
    // Empty as at process start: only a match scene's damage table object fills them.
    Assets::TowerDefinitions::DamageTable::armorTypeList.clear();
    Assets::TowerDefinitions::DamageTable::damageTypeList.clear();
});

}  // namespace
}  // namespace Zorvat
