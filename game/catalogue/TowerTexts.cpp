/*
 * Stores the tip and level texts of the towers in one static table and answers lookups by type
 * number. Find reaches an entry through an index built once from the table; TowerTip returns the
 * entry's tip, and TowerLevelDescription chooses the text for a level. Both return a reference,
 * either to a string inside the table or to one shared empty string, so a failed lookup shows as
 * empty text and not as an error. The table is in catalogue order, which is not the order of the
 * type numbers: Cannon stands second but has type 7. That is why a type must never be used as a
 * position in the table.
 */
#include "game/catalogue/TowerTexts.h"

#include <array>
#include <vector>

namespace Assets::TowerDefinitions {

namespace {

// The texts of one tower type, the same for every tower of that type. The entries below are
// written with designated initialisers, which C++ accepts only in the order of declaration, so
// moving a field here means reordering it in each entry too. The number of levels is kept apart
// from the list of texts because the two often differ.
struct TowerTextEntry {
    // A plain int because the lookups take one: BuildEntry and BuildLevels cast the enum before
    // they call. The number also serves as the slot in Find's index, so it has to be unique and
    // lie from 0 to 43. Of two entries with the same number only the later one could be found, and
    // a number outside the range would be written beyond the array. Renumbering _TowerType means
    // renumbering these values as well.
    int type;    // _TowerType value
    // The highest level that has a text, which the list itself cannot tell: Water has 4 levels but
    // a single text. It has to equal the number of names in the type's row of TowerLevelTable,
    // because BuildLevels asks for one text per name and a lower number here would leave the top
    // levels blank. Where an entry has several texts, it must also equal their number, since
    // TowerLevelDescription checks the level against this field and then uses it as an index.
    int levels;  // number of levels in the catalogue
    // One tip covers all levels, and BuildEntry stores it on the entry itself, not in the level
    // records. Tips mention other towers by name in plain text, so renaming a tower in the type or
    // level table leaves the old name standing here.
    std::string tip;
    // One text per level, a single text shared by every level, or none.
    std::vector<std::string> descriptions;
};

// Both the size of Find's index and the first type number it refuses. The entries use each number
// from 0 to 43 exactly once, so no slot is left null. A new type numbered 44 needs an entry and a
// raised count together: with the entry alone, building the index would write past its end; with
// the count alone, slot 44 would be null and the type's texts would come out empty.
constexpr int kTowerTypeCount = 44;

// In catalogue order. Tips use typographic apostrophes (\u2019); a few descriptions keep
// non-breaking spaces (\u00a0) where the text must not wrap.
const std::vector<TowerTextEntry>& Table() {
    static const std::vector<TowerTextEntry> table = {
        // Arrow
        {.type = 0,
         .levels = 1,
         .tip = "Early game tower that\u2019s good for finishing creeps off and taking out "
                "Elemental Bosses. Can be upgraded once with an Element, but it should be sold "
                "early as you transition to Elemental & Combination Towers.",
         .descriptions = {}},
        // Cannon
        {.type = 7,
         .levels = 1,
         .tip = "Early game tower that\u2019s good for weakening creeps and knocking out Undead & "
                "Temporal Creeps. Can be upgraded once with an Element, but it should be sold "
                "early as you transition to Elemental & Combination Towers.",
         .descriptions = {}},
        // Water
        {.type = 1,
         .levels = 4,
         .tip = "A good splash tower that can focus down clumps of creeps. Great vs. Undead & "
                "Temporal Creeps, and pair it with slowing towers like Muck & Windstorm.",
         .descriptions = {"Each attack will bounce once to a nearby target, dealing 25% damage."}},
        // Fire
        {.type = 2,
         .levels = 4,
         .tip = "A splash tower that hits a lot of creeps and deals extra damage to the primary "
                "target. It weakens creeps well, letting your single-target towers finish creeps "
                "out. Pair it with slowing towers like Nova & Windstorm.",
         .descriptions = {"Each attack causes a stacking effect to the target, dealing 11 damage "
                          "per second for 3 seconds.",
                          "Each attack causes a stacking effect to the target, dealing 77 damage "
                          "per second for 3 seconds.",
                          "Each attack causes a stacking effect to the target, dealing 539 damage "
                          "per second for 3 seconds.",
                          "Each attack causes a stacking effect to the target, dealing 2156 damage "
                          "per second for 3 seconds."}},
        // Nature
        {.type = 3,
         .levels = 4,
         .tip = "A good finisher tower that deals more damage to creeps that are clumped together. "
                "Pair it with slowing towers like Nova & Root.",
         .descriptions = {"For each creep within a small area of the target, this tower deals 12% "
                          "more damage."}},
        // Earth
        {.type = 4,
         .levels = 4,
         .tip = "A splash tower that hits a lot of creeps with its attack and its effect. It "
                "demolishes Undead & Temporal Creeps, and it should be paired with slowing towers "
                "like Muck & Root.",
         .descriptions =
             {"After a half-second delay, an aftershock hits the same area for half damage."}},
        // Light
        {.type = 5,
         .levels = 4,
         .tip = "Place it in the middle of the map where it can focus a creep down over time, "
                "allowing its effect to stack up. It also acts as a decent finisher tower.",
         .descriptions = {"Each consecutive attack against the same target gains\u00a06 damage. "
                          "Damage resets when it switches targets.",
                          "Each consecutive attack against the same target gains\u00a042 damage. "
                          "Damage resets when it switches targets.",
                          "Each consecutive attack against the same target gains\u00a0294 damage. "
                          "Damage resets when it switches targets.",
                          "Each consecutive attack against the same target gains\u00a01176 damage. "
                          "Damage resets when it switches targets."}},
        // Darkness
        {.type = 6,
         .levels = 4,
         .tip = "Place it so the edge of its range can just barely reach a second path within its "
                "range, allowing it to focus down close-range creeps and finish off creeps at the "
                "edge.",
         .descriptions =
             {"If this tower kills a creep, any excess damage transfers to a nearby creep."}},
        // Periodic
        {.type = 8,
         .levels = 1,
         .tip = "An all-around tower that has good range, decent damage, and some splash. Use it "
                "to help cover your Elemental Weaknesses and pair with single-target towers like "
                "Laser & Ephemeral.",
         .descriptions = {}},
        // Vapor
        {.type = 9,
         .levels = 3,
         .tip = "The more creeps around it and the more clumped they are, the more damage this "
                "will do exponentially. Pair it with Nova & Windstorm, slowing creeps down and "
                "clumping them up a lot, and then place this tower on peninsulas.",
         .descriptions = {"Hits all creeps around this tower, causing an aftershock from each "
                          "creep hit that deals 55 damage in a medium area.",
                          "Hits all creeps around this tower, causing an aftershock from each "
                          "creep hit that deals 275 damage in a medium area.",
                          "Hits all creeps around this tower, causing an aftershock from each "
                          "creep hit that deals 1375 damage in a medium area."}},
        // Well
        {.type = 10,
         .levels = 3,
         .tip = "For every 4 other towers you have (except Blacksmith, Well, & Trickery), build a "
                "Well Tower in range of all 4 of them. Its actual damage isn\u2019t high, but its "
                "effect can drastically increase the power of your defense.",
         .descriptions = {"This is a Support Tower that increases a Non-Support Tower's attack "
                          "rate by\u00a015%. Can have up to 4 towers buffed.",
                          "This is a Support Tower that increases a Non-Support Tower's attack "
                          "rate by\u00a030%. Can have up to 4 towers buffed.",
                          "This is a Support Tower that increases a Non-Support Tower's attack "
                          "rate by\u00a0100%. Can have up to 4 towers buffed."}},
        // Geyser
        {.type = 11,
         .levels = 3,
         .tip = "A good splash tower that pairs well with slowing towers like Root & Muck. Also "
                "serves as good elemental coverage for the Mushroom & Ephemeral combo.",
         .descriptions = {"Every attack has a 50% chance to cause a delayed explosion, dealing 500 "
                          "damage in a medium area.",
                          "Every attack has a 50% chance to cause a delayed explosion, dealing "
                          "2500 damage in a medium area.",
                          "Every attack has a 50% chance to cause a delayed explosion, dealing "
                          "12500 damage in a medium area."}},
        // Ice
        {.type = 12,
         .levels = 3,
         .tip = "Place it near the corner of a path, so that it can fire in a line down both ends "
                "of that path. Ideally, the path will wrap around and the tower can shoot the "
                "other direction for both ends of the path as well.",
         .descriptions = {"Fires a slow wave of frost, hitting a wider area towards the end."}},
        // Poison
        {.type = 13,
         .levels = 3,
         .tip = "Group packs of these with Root & Muck, which slow creeps down and really help "
                "clump up the creeps.",
         .descriptions = {"Every fourth attack deals x3 damage in a medium area."}},
        // Flame
        {.type = 14,
         .levels = 3,
         .tip =
             "As long as it can kill even one creep, its effect will deal insane damage to creeps "
             "coming in behind it. Pair with slowing towers like Nova & Windstorm as well as "
             "single-target towers like Impulse & Nature to help kill off the main target.",
         .descriptions = {"Sets the target ablaze, dealing 70 damage per second in a small area. "
                          "Stacks and lasts 5 seconds.",
                          "Sets the target ablaze, dealing 350 damage per second in a small area. "
                          "Stacks and lasts 5 seconds.",
                          "Sets the target ablaze, dealing 1750 damage per second in a small area. "
                          "Stacks and lasts 5 seconds."}},
        // Blacksmith
        {.type = 15,
         .levels = 3,
         .tip = "For every 4 other towers you have (except Blacksmith, Well, & Trickery), build a "
                "Blacksmith Tower in range of all 4 of them. Its actual damage isn\u2019t high, "
                "but its effect can drastically increase the power of your defense.",
         .descriptions = {"This is a Support Tower that increases a Non-Support Tower's attack and "
                          "ability damage by\u00a015%. Can have up to 4 towers buffed at once.",
                          "This is a Support Tower that increases a Non-Support Tower's attack and "
                          "ability damage by\u00a030%. Can have up to 4 towers buffed at once.",
                          "This is a Support Tower that increases a Non-Support Tower's attack and "
                          "ability damage by\u00a0100%. Can have up to 4 towers buffed at once."}},
        // Electricity
        {.type = 16,
         .levels = 3,
         .tip = "While it\u2019s technically not splash, its chain lightning hits more creeps the "
                "closer they\u2019re clumped together, so pair with slowing towers like Nova and "
                "single-target towers like Money.",
         .descriptions = {"Hurls a bolt of lightning that bounces to nearby targets, dealing 15% "
                          "less damage with each bounce."}},
        // Magic
        {.type = 17,
         .levels = 3,
         .tip = "Its ability lets you place it just about anywhere, and it works well as a "
                "finisher, especially when paired with Gunpowder & Flamethrower Towers.",
         .descriptions = {"Each attack reduces its range, down to a minimum of 600. Resets after 2 "
                          "seconds of not attacking."}},
        // Mushroom
        {.type = 18,
         .levels = 3,
         .tip =
             "A good splash tower that does insane damage to high health creeps, doing a great job "
             "of softening them while you use something like Ephemeral or Disease to mop them up.",
         .descriptions = {"For every 1% HP the target has, this tower deals 1% more damage."}},
        // Life
        {.type = 19,
         .levels = 3,
         .tip = "Serves as a good single-target tower to help cover Electricity or Ice, depending "
                "on your build, and if you\u2019re down on lives, it targets the lowest HP creeps "
                "so it can maximize its effect to get you your lives back.",
         .descriptions = {"Every 6 creeps this tower kills, you gain 1 life. If you're at 50 "
                          "lives, this tower instead deals 40% more damage.",
                          "Every 4 creeps this tower kills, you gain 1 life. If you're at 50 "
                          "lives, this tower instead deals 40% more damage.",
                          "Every 2 creeps this tower kills, you gain 1 life. If you're at 50 "
                          "lives, this tower instead deals 40% more damage."}},
        // Disease
        {.type = 20,
         .levels = 3,
         .tip = "If creeps are down to a tenth of their health, this tower will deal ten times its "
                "damage, and it only scales higher from there. Pair with towers that deal lots of "
                "splash damage like Poison & Flooding, so it can finish creeps off.",
         .descriptions =
             {"The lower the creep's HP, the more damage this tower deals exponentially."}},
        // Atom
        {.type = 21,
         .levels = 3,
         .tip = "Place it on peninsulas, allowing it to gain lots of stacks as it kills creeps. "
                "It\u2019s also a fantastic boss killer. Works great with Nova, which slows creeps "
                "down so it can stack its effect better.",
         .descriptions = {"Each consecutive attack against the same target gains\u00a015% damage. "
                          "Damage partially resets when it switches targets."}},
        // Gunpowder
        {.type = 22,
         .levels = 3,
         .tip = "Place a few of these in the middle of the map, and they have great coverage, "
                "weakening creeps so you can use good single-target towers like Magic and Laser to "
                "finish creeps off.",
         .descriptions =
             {"Each attack explodes into 4 more bombs, each dealing 40 damage in a small area.",
              "Each attack explodes into 4 more bombs, each dealing 200 damage in a small area.",
              "Each attack explodes into 4 more bombs, each dealing 1000 damage in a small area."}},
        // Trickery
        {.type = 23,
         .levels = 3,
         .tip = "For every 4 other towers you have (except Blacksmith, Well, & Trickery), build a "
                "Trickery Tower in range of all 4 of them. Its actual damage isn\u2019t high, but "
                "its effect can drastically increase the power of your defense.",
         .descriptions = {"This is a Support Tower, which clones a Non-Support Tower for 10 "
                          "seconds. Clones sell for 0 gold and can't be upgraded.",
                          "This is a Support Tower, which clones a Non-Support Tower for 20 "
                          "seconds. Clones sell for 0 gold and can't be upgraded.",
                          "This is a Support Tower, which clones a Non-Support Tower for 70 "
                          "seconds. Clones sell for 0 gold and can't be upgraded."}},
        // Impulse
        {.type = 24,
         .levels = 2,
         .tip = "Place it in the middle of the map, allowing it to deal high damage to creeps that "
                "come in and finish off creeps at the edge of its range. If you spread a few Jinx "
                "& Corrosion Towers at the edges of its range, it can deal insane damage.",
         .descriptions = {"The further the distance, the greater the damage, dealing up to 7500 "
                          "damage at max range.",
                          "The further the distance, the greater the damage, dealing up to 37500 "
                          "damage at max range."}},
        // Haste
        {.type = 25,
         .levels = 2,
         .tip = "Once it goes rapid-fire, its single-target damage is insane, but its slow "
                "projectile speed causes some shots to miss. You can use one as a finisher or "
                "several as your primary damage, just spread them out a bit.",
         .descriptions = {"Each attack increases its attack speed, capping out at 320% attack "
                          "speed. Resets after 4 seconds of not attacking."}},
        // Windstorm
        {.type = 26,
         .levels = 2,
         .tip = "A long-range slowing tower that deals mediocre damage but can slow creeps within "
                "a wide reach. Pair it with Vapor & Runic as well as Nova, if possible, to help "
                "slow creeps down as much as possible.",
         .descriptions = {"Summons a fierce tornado that slows down creeps by 12% and deals 600 "
                          "per second in a large area for 5 seconds.",
                          "Summons a fierce tornado that slows down creeps by 28% and deals 3000 "
                          "per second in a large area for 5 seconds."}},
        // Corrosion
        {.type = 27,
         .levels = 2,
         .tip = "Its damage is mediocre, and while it\u2019s amped by its own effect, it should be "
                "used in conjunction with high damage towers, like Magic, Poison, or Haste. Using "
                "multiple will only refresh its amplification effect, not stack it, so spread them "
                "out.",
         .descriptions = {"Spews acid, dealing 140 per second, and causing damage taken to be "
                          "increased by 15% for 7 seconds.",
                          "Spews acid, dealing 700 per second, and causing damage taken to be "
                          "increased by 40% for 7 seconds."}},
        // Ephemeral
        {.type = 28,
         .levels = 2,
         .tip = "Use it as a finisher and a boss killer. Its burst damage is almost as high as a "
                "maxed out Haste, but it only lasts for a few seconds. Pair it with Incantation & "
                "Disease to really demolish the outlier creeps.",
         .descriptions = {"Every second, this tower's damage decreases, down to a minimum of 30%. "
                          "Then, after 2 seconds, the tower's damage resets to maximum."}},
        // Tidal
        {.type = 29,
         .levels = 2,
         .tip = "Serves as a hybrid. Initially, it hits a wide area, softening creeps, but "
                "eventually, it becomes a finisher tower. Can be paired with just about anything, "
                "serving as the perfect all-around tower.",
         .descriptions = {"Each attack decreases its splash but increases its damage, up to a max "
                          "of 3000 damage. Resets after 2 seconds of not attacking.",
                          "Each attack decreases its splash but increases its damage, up to a max "
                          "of 15000 damage. Resets after 2 seconds of not attacking."}},
        // Flooding
        {.type = 30,
         .levels = 2,
         .tip = "Hits a very wide area with its attacks, making it great as softening creeps up. "
                "Pair it with slowing towers like Root & Muck, and you can use Disease & Ephemeral "
                "Towers to finish off creeps.",
         .descriptions = {"Each attack causes a stackable flood in a large area, dealing 240 "
                          "damage per second for 4 seconds.",
                          "Each attack causes a stackable flood in a large area, dealing 1200 "
                          "damage per second for 4 seconds."}},
        // Polar
        {.type = 31,
         .levels = 2,
         .tip =
             "Place a pair of two of these at the front of your defense to shave off as much HP as "
             "possible with its effect. Works best with bursty towers, designed to kill creeps as "
             "fast as possible before Polar\u2019s effect wears off, like Runic & Ephemeral.",
         .descriptions = {"Bites creeps with frost, temporarily taking away\u00a010%\u00a0of "
                          "current HP for 15 seconds.",
                          "Bites creeps with frost, temporarily taking away\u00a030%\u00a0of "
                          "current HP for 15 seconds."}},
        // Muck
        {.type = 32,
         .levels = 2,
         .tip = "Spread one or two of these throughout your defense, and pair them with Root to "
                "really slow creeps down and maximize its own damage. Works good with splash "
                "damage towers like Flooding, Gunpowder, Geyser, & Poison.",
         .descriptions = {"Flings a volatile liquid that slows creeps by 12% for 5 seconds.",
                          "Flings a volatile liquid that slows creeps by 28% for 5 seconds."}},
        // Hail
        {.type = 33,
         .levels = 2,
         .tip = "Place it in the middle of the map. Its effect actually hits a wider area than its "
                "range, allowing it to potentially hit every creep on the map at once multiple "
                "times. Use it with Trickery to get even more shockwaves.",
         .descriptions = {"Has a 15% chance to deal x5 damage. Additionally, every 14 attacks, it "
                          "fires a shockwave that hits a massive area."}},
        // Quake
        {.type = 34,
         .levels = 2,
         .tip = "Place some of these on peninsulas, maximizing the number of creeps they can hit "
                "per attack. Pair it with Nova to help slow creeps down, and use Money or Nature "
                "Towers to help finish any that leak through.",
         .descriptions = {"Every attack has a 50% chance to deal 750 damage\u00a0to all creeps in "
                          "this tower's range.",
                          "Every attack has a 50% chance to 3750 damage\u00a0to all creeps in this "
                          "tower's range."}},
        // Nova
        {.type = 35,
         .levels = 2,
         .tip = "Place it on peninsulas to maximize its slowing effect. Its damage isn\u2019t that "
                "high, but it can seriously amplify the damage of splash towers, like Electricity, "
                "Flame, Vapor, Atom, and Runic towers.",
         .descriptions = {"All creeps within its range are slowed by 12% for 3 seconds.",
                          "All creeps within its range are slowed by 28% for 3 seconds."}},
        // Jinx
        {.type = 36,
         .levels = 2,
         .tip = "Pair this with as many damage towers as you can. Good placement is essential, and "
                "stacking them in one area is pointless, because the curses don\u2019t stack or "
                "refresh themselves. Spread two or three out among your defense, and creeps will "
                "take lots more damage.",
         .descriptions = {"Curses creeps in 300 AoE, causing them to take 6% of the HP they lost "
                          "since being cursed. Lasts 7.5 seconds and applies every 2.5 seconds.",
                          "Curses creeps in 300 AoE, causing them to take 18% of the HP they lost "
                          "since being cursed. Lasts 7.5 seconds and applies every 2.5 seconds."}},
        // Money
        {.type = 37,
         .levels = 2,
         .tip = "Once you have a decent set-up with Electricity, Atom, Quake, Incantation, and/or "
                "Nova, build one or two of these to serve as finishers. They always shoot the "
                "lowest HP creep and deal very high damage, but they attack slow, making them "
                "unreliable as a primary tower.",
         .descriptions = {"Every kill caused by this tower gives\u00a020%\u00a0more bounty.",
                          "Every kill caused by this tower gives\u00a030%\u00a0more bounty."}},
        // Flamethrower
        {.type = 38,
         .levels = 2,
         .tip = "Most of its damage is caused by its effect, requiring creeps to die. If you clump "
                "the creeps up with Root or Muck, and then pair it with single-target towers like "
                "Magic or Haste, the explosion from its effect will cause massive damage.",
         .descriptions = {"All targets hit receive a stack of napalm. When the target dies, all "
                          "napalm stacks explode, dealing 150 damage in a medium area.",
                          "All targets hit receive a stack of napalm. When the target dies, all "
                          "napalm stacks explode, dealing 750 damage in a medium area."}},
        // Runic
        {.type = 39,
         .levels = 2,
         .tip = "The more clumped creeps are, the more damage this tower deals exponentially. Pair "
                "with as many slowing towers as you can, like Nova, Windstorm, Root, & Muck Towers",
         .descriptions = {"For 3 seconds, this tower's attacks hit all creeps within a small area "
                          "around the target. Cooldown of 9 seconds."}},
        // Incantation
        {.type = 40,
         .levels = 2,
         .tip = "As creeps die and the remaining ones become isolated, its effect becomes "
                "incredibly powerful, especially when paired with single-target towers like "
                "Ephemeral & Laser. Spread two or three throughout your defense.",
         .descriptions = {"Causes creeps to take 18% increased damage if there are a couple of "
                          "creeps nearby, but only 10% if there's more. Lasts 15 seconds.",
                          "Causes creeps to take 48% increased damage if there are a couple of "
                          "creeps nearby, but only 23% if there's more. Lasts 15 seconds."}},
        // Root
        {.type = 41,
         .levels = 2,
         .tip = "Its damage-over-time doesn\u2019t do much, but its slowing effect can hit a large "
                "amount of creeps if placed right. Set it up like Ice, capable of hitting long "
                "sections of the path with its line-drive attacks, and pair it with Muck for even "
                "greater slowing.",
         .descriptions = {"Causes all creeps hit in a line to be slowed by 12% and take 120 damage "
                          "per second for 5 seconds.",
                          "Causes all creeps hit in a line to be slowed by 28% and take 600 damage "
                          "per second for 5 seconds."}},
        // Obliteration
        {.type = 42,
         .levels = 2,
         .tip = "Place it so the edge of its range can just barely reach a second path within its "
                "range, allowing its attacks to reach the maximum splash possible. It works as a "
                "fantastic bruiser tower, softening creeps so your single-target towers like Life "
                "& Disease can finish them off.",
         .descriptions = {"The further the attack travels, the greater splash area it hits."}},
        // Laser
        {.type = 43,
         .levels = 2,
         .tip = "If this tower is shooting a creep with no other creeps nearby, it does insane "
                "single-target damage. It\u2019s on par with Disease as a finisher tower, and "
                "having both at once is glorious overkill.",
         .descriptions = {"For each creep in a medium area around the primary target, its damage "
                          "is reduced by 10%, down to a minimum of 50%."}},
    };
    // Handed out by const reference, never as a copy: Find stores the addresses of these entries,
    // and the addresses of a copy's entries would dangle as soon as the copy was gone. The vector
    // is also never changed after its construction, so it does not reallocate and move its
    // elements.
    return table;
}

// Finds the entry of a type with one array read instead of a scan through the table. Find(7) gives
// the second entry, Cannon, and Find(1) the third, Water. The result is null for a number outside
// the index, and would be null for a slot that no entry claims, so both getters test it before
// use. The entry belongs to the static table; nobody has to free it, and it can be read for as
// long as the program runs.
const TowerTextEntry* Find(int towerType) {
    // The lambda runs on the first call only, and the language makes other threads that arrive in
    // the meantime wait until it is done. After that the array is const, so it can be read from
    // several threads without a lock. Because the lambda calls Table(), the table is complete
    // before the first pointer to it is taken, whichever getter happens to be called first.
    static const std::array<const TowerTextEntry*, kTowerTypeCount> byType = [] {
        // The empty braces set each slot to null. Without them the pointers would start out
        // indeterminate, and a type number that no entry claims would yield a wild pointer that
        // passes the null tests of the getters. The present entries fill all the slots, so this
        // counts when the number of types is raised before its entry is written.
        std::array<const TowerTextEntry*, kTowerTypeCount> index{};
        // The loop variable has to be a reference: with a copy, &entry would be the address of a
        // local that ends with each turn. The slot comes from the entry's type and not from its
        // place in the table, so the first three entries go to slots 0, 7 and 1. The index
        // operator checks no range here, so the type numbers in the table have to be right.
        for (const TowerTextEntry& entry : Table()) index[entry.type] = &entry;
        // Only the pointers are returned and stored; the strings stay in the table and exist once.
        return index;
    }();
    // Stands before the array read because std::array's index operator does not check its
    // argument. Both ends need a test since the parameter is a signed int that callers cast from
    // an enum: -1 and 44 give null, while 0 and 43 are the outermost numbers accepted.
    if (towerType < 0 || towerType >= kTowerTypeCount) return nullptr;
    return byType[towerType];
}

// A single empty string for both getters, living as long as the program, so that a lookup without
// a result can still return a reference. It is const because all such lookups share it: text
// written into it would appear for each unknown type and level. Callers cannot tell an unknown
// type from a level that merely has no text; both read as empty.
const std::string kEmpty;

}  // namespace

// The tip of a type, or the empty string for a number outside 0 to 43. BuildEntry passes the
// result to SetTip, whose parameter is a value, so the catalogue entry owns a copy and changing
// that entry leaves the table as it was. Nothing is built per call except the index on the first
// one.
const std::string& TowerTip(int towerType) {
    const TowerTextEntry* entry = Find(towerType);
    // Both branches are const strings that already exist, so the expression names one of them and
    // copies nothing. Putting std::string() or "" in place of kEmpty would make the result a
    // temporary, and the returned reference would dangle as soon as the function ended.
    return entry ? entry->tip : kEmpty;
}

// The text of one level, counted from 1. An entry takes one of three shapes: Arrow, Cannon and
// Periodic have no texts and give the empty string; Poison has one text, which serves levels 1 to
// 3; Windstorm has one per level, so level 2 gives the text with 28%. The level limit holds for
// shared texts too: Poison at level 4 gives the empty string, not the shared text. BuildLevels
// calls this once for each level and keeps a copy in the record's Description.
const std::string& TowerLevelDescription(int towerType, int level) {
    const TowerTextEntry* entry = Find(towerType);
    // The order of the tests matters. The null test comes first, and the short circuit then keeps
    // the others from reading through a null pointer. The lower bound turns away level 0, the
    // level of an entry on which none has been set, and keeps level - 1 from going negative
    // further down. The test for an empty list has to come before front(), which is undefined on
    // an empty vector.
    if (!entry || level < 1 || level > entry->levels || entry->descriptions.empty()) return kEmpty;
    // A single text stands for all levels, so the level is ignored once it has passed the range
    // test. This has to come before the indexed return: Water at level 3 would otherwise ask for
    // element 2 of a list that holds only one.
    if (entry->descriptions.size() == 1) return entry->descriptions.front();
    // Reached only with two or more texts, and such entries hold exactly as many texts as levels,
    // so the index stays inside the list. Fire at level 4 passes the test 4 <= 4, has four texts
    // and reads element 3, the one with 2156 damage. The vector does not check the index, so
    // raising levels without adding a text would read past the end here.
    return entry->descriptions[level - 1];
}

}  // namespace Assets::TowerDefinitions
