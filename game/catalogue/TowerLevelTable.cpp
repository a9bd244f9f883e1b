// Level values of every tower type, from level 1 upwards.
#include "game/catalogue/TowerTable.h"

namespace Assets::TowerDefinitions {

namespace {

using T = _TowerType;
using B = _BuffPriority;

}  // namespace

// Supplies BuildLevels with the values of each level. The names set the number of levels: Vapor
// has three, so it gets records 1 to 3, and a value beyond the last name would never be read.
// LevelRowOf takes the first row of a type, so a second row for the same type would be ignored,
// while the order of rows does not matter to it. It also hands out pointers into this table, which
// therefore has to stay static and unchanged. The number of names must agree with the levels field
// of the same type in TowerTexts.cpp.
const std::vector<TowerLevelRow>& TowerLevelTable() {
    // The buff tiers of each family, level 1 upwards.
    static const std::vector<B> kSingle = {B::Tier1Single, B::Tier2Single, B::Tier3Single,
                                           B::Tier4Special};
    // Read by position, so level 2 of Vapor, "Mist", gets Tier2Dual. Twelve of the fifteen rows
    // with three names use this list; Well, Blacksmith and Trickery take kNonBuffable3 instead.
    // The list must be as long as the names: BuildLevels gives a level past its end a default
    // _BuffPriority{} without complaint. In the rows with three names the damage grows fivefold
    // with each level, as in 55, 275, 1375 for Vapor, whereas the rows with four names grow
    // sevenfold twice and then fourfold, as in 50, 350, 2450, 9800 for Water.
    static const std::vector<B> kDual = {B::Tier1Dual, B::Tier2Dual, B::Tier3Dual};
    // Twelve of the twenty rows with two names use this list, and the other eight use kSupport, so
    // the number of levels alone does not tell which one a new row needs. A row's damage does not
    // tell either: Flooding stands here with 0 damage at both levels and carries its values, 240
    // and 1200, as ability damage. Where damage is not 0, level 2 has five times that of level 1,
    // such as 5000 and 25000 for Impulse.
    static const std::vector<B> kTriple = {B::Tier1Triple, B::Tier2Triple};
    // Used by Windstorm, Corrosion, Polar, Muck, Nova, Jinx, Incantation and Roots. Three of
    // these, Windstorm, Corrosion and Roots, have 0 damage and put their values in the ability
    // column, while Polar has 1800 and 9000 damage and an ability multiplier instead. Their zeros
    // are written out as {0, 0}, which At would also give for {}. A zero is a valid value here and
    // does not make a level count as missing; an empty name would, because SetTowerProperties goes
    // by the name.
    static const std::vector<B> kSupport = {B::Tier1Support, B::Tier2Support};
    // Used by Well, Blacksmith and Trickery. The value is repeated for each level because
    // BuildLevels reads by position: with a single element, levels 2 and 3 would fall back to
    // _BuffPriority{}, which need not be NonBuffable. Well and Blacksmith also fill the buff
    // multiplier column, 0.15, 0.3 and 1 for Blacksmith, while Trickery leaves it at {} and so
    // gets 0. These lists stand above the table because its rows copy them while it is being
    // built.
    static const std::vector<B> kNonBuffable3 = {B::NonBuffable, B::NonBuffable, B::NonBuffable};

    // Columns: type, level names, damage, buff priority, ability damage, ability multiplier,
    // buff multiplier; {} is 0 at every level.
    // clang-format off
    static const std::vector<TowerLevelRow> table = {
        {T::Arrow,        {"Arrow"},                                                       {60},                      {B::None},         {},                        {},           {}},
        {T::Cannon,       {"Cannon"},                                                      {70},                      {B::None},         {},                        {},           {}},
        {T::Water,        {"Water", "Focused Water", "Refined Water", "Pure Water"},       {50, 350, 2450, 9800},     kSingle,           {},                        {},           {}},
        {T::Fire,         {"Fire", "Focused Fire", "Refined Fire", "Pure Fire"},           {22, 154, 1078, 4312},     kSingle,           {11, 77, 539, 2156},       {},           {}},
        {T::Nature,       {"Nature", "Focused Nature", "Refined Nature", "Pure Nature"},   {75, 525, 3675, 14700},    kSingle,           {},                        {},           {}},
        {T::Earth,        {"Earth", "Focused Earth", "Refined Earth", "Pure Earth"},       {50, 350, 2450, 9800},     kSingle,           {},                        {},           {}},
        {T::Light,        {"Light", "Focused Light", "Refined Light", "Pure Light"},       {120, 840, 5880, 23520},   kSingle,           {6, 42, 294, 1176},        {},           {}},
        {T::Darkness,     {"Darkness", "Focused Darkness", "Refined Darkness", "Pure Darkness"},
                                                                                           {330, 2310, 16170, 64680}, kSingle,           {},                        {},           {}},
        {T::Periodic,     {"Periodic"},                                                    {18000},                   {B::Tier4Special}, {},                        {},           {}},
        {T::Vapor,        {"Vapor", "Mist", "Steam"},                                      {55, 275, 1375},           kDual,             {55, 275, 1375},           {},           {}},
        {T::Well,         {"Well", "Spring", "Waterfall"},                                 {700, 3500, 17500},        kNonBuffable3,     {},                        {},           {0.13f, 0.26f, 0.5f}},
        {T::Geyser,       {"Geyser", "Spout", "Geyser"},                                   {750, 3750, 18750},        kDual,             {500, 2500, 12500},        {},           {}},
        {T::Ice,          {"Ice", "Freezing", "Sub-Zero"},                                 {220, 1100, 5500},         kDual,             {},                        {},           {}},
        {T::Poison,       {"Poison", "Pollution", "Pestilence"},                           {250, 1250, 6250},         kDual,             {},                        {},           {}},
        {T::Flame,        {"Flame", "Solar", "Sun"},                                       {70, 350, 1750},           kDual,             {},                        {},           {}},
        {T::Blacksmith,   {"Blacksmith", "Forge", "Foundry"},                              {700, 3500, 17500},        kNonBuffable3,     {},                        {},           {0.15f, 0.3f, 1}},
        {T::Electricity,  {"Electricity", "Lightning", "Energy"},                          {220, 1100, 5500},         kDual,             {},                        {},           {}},
        {T::Magic,        {"Magic", "Sorcery", "Wizardry"},                                {600, 3000, 15000},        kDual,             {},                        {},           {}},
        {T::Mushroom,     {"Mushroom", "Toadstool", "Fungus"},                             {200, 1000, 5000},         kDual,             {},                        {},           {}},
        {T::Life,         {"Life", "Eternal", "Soul Catcher"},                             {600, 3000, 15000},        kDual,             {},                        {},           {}},
        {T::Disease,      {"Disease", "Decay", "Death"},                                   {120, 600, 3000},          kDual,             {},                        {},           {}},
        {T::Atom,         {"Atom", "Electron", "Atom"},                                    {300, 1500, 7500},         kDual,             {},                        {},           {}},
        {T::Gunpowder,    {"Gunpowder", "Mortar", "Vulcan"},                               {40, 200, 1000},           kDual,             {},                        {},           {}},
        {T::Trickery,     {"Trickery", "Mirage", "Eidolon"},                               {700, 3500, 17500},        kNonBuffable3,     {},                        {},           {}},
        {T::Impulse,      {"Impulse", "Velocity"},                                         {5000, 25000},             kTriple,           {},                        {},           {}},
        {T::Haste,        {"Haste", "Blitz"},                                              {1800, 9000},              kTriple,           {},                        {},           {}},
        {T::Windstorm,    {"Windstorm", "Monsoon"},                                        {0, 0},                    kSupport,          {600, 3000},               {},           {}},
        {T::Corrosion,    {"Corrosion", "Erosion"},                                        {0, 0},                    kSupport,          {140, 700},                {},           {}},
        {T::Ephemeral,    {"Ephemeral", "Temporal"},                                       {2400, 12000},             kTriple,           {},                        {},           {}},
        {T::Tidal,        {"Tidal", "Tsunami"},                                            {600, 3000},               kTriple,           {60, 300},                 {},           {}},
        {T::Flooding,     {"Flooding", "Drowning"},                                        {0, 0},                    kTriple,           {240, 1200},               {},           {}},
        {T::Polar,        {"Polar", "Ice Age"},                                            {1800, 9000},              kSupport,          {},                        {0.1f, 0.3f}, {}},
        {T::Muck,         {"Muck", "Mire"},                                                {1000, 5000},              kSupport,          {},                        {},           {}},
        {T::Hail,         {"Hail", "Comet"},                                               {800, 4000},               kTriple,           {},                        {},           {}},
        {T::Quake,        {"Quake", "Seism"},                                              {1500, 7500},              kTriple,           {750, 3750},               {},           {}},
        {T::Nova,         {"Nova", "Supernova"},                                           {300, 1500},               kSupport,          {},                        {},           {}},
        {T::Jinx,         {"Jinx", "Voodoo"},                                              {3500, 17500},             kSupport,          {},                        {0.06f, 0.18f}, {}},
        {T::Money,        {"Money", "Wealth"},                                             {7000, 35000},             kTriple,           {},                        {},           {}},
        {T::FlameThrower, {"Flamethrower", "Flamespewer"},                                 {450, 2250},               kTriple,           {150, 750},                {},           {}},
        {T::Runic,        {"Runic", "Occult"},                                             {1200, 6000},              kTriple,           {1200, 6000},              {},           {}},
        {T::Incantation,  {"Incantation", "Invocation"},                                   {550, 2750},               kSupport,          {},                        {},           {0.1f, 0.3f}},
        {T::Roots,        {"Root", "Thorn"},                                               {0, 0},                    kSupport,          {120, 600},                {},           {}},
        {T::Obliteration, {"Obliteration", "Annihilation"},                                {1400, 7000},              kTriple,           {},                        {},           {}},
        {T::Laser,        {"Laser", "Phasor"},                                             {6000, 30000},             kTriple,           {},                        {},           {}},
    };
    // clang-format on
    return table;
}

}  // namespace Assets::TowerDefinitions
