// The sections of the match save, in the order they are written and read.
#pragma once
#include "engine/storage/KeyValueStore.h"
#include "game/persistence/SaveReader.h"

namespace Zorvat::SaveParts {

void WriteMatch(engine::KeyValueStore& store);
void WriteTowers(engine::KeyValueStore& store);
void WriteChaos(engine::KeyValueStore& store);
void WriteBoss(engine::KeyValueStore& store);

void LoadMatch(SaveReader& in);
// The highest wave index a save of the current mode can hold.
int LastWaveIndex();
void LoadTowers(SaveReader& in);
void LoadChaos(SaveReader& in);
void LoadBoss(SaveReader& in);

}  // namespace Zorvat::SaveParts
