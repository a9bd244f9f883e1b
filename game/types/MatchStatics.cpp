#include "game/types/MatchStatics.h"

namespace Zorvat {

// Built on first use, so registrations from any translation unit's static initialisers find it.
std::vector<MatchStatic>& MatchStatics::Entries() {
    static std::vector<MatchStatic> entries;
    return entries;
}

const std::vector<MatchStatic>& MatchStatics::All() {
    return Entries();
}

void MatchStatics::Add(MatchStatic entry) {
    Entries().push_back(std::move(entry));
}

void MatchStatics::ResetAll() {
    for (const MatchStatic& s : Entries())
        if (s.kind != MatchStatic::Kind::Values) s.reset();
    for (const MatchStatic& s : Entries())
        if (s.kind == MatchStatic::Kind::Values) s.reset();
}

}  // namespace Zorvat
