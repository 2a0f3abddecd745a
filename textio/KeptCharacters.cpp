// The lines read lately with kept characters, most recently used first: a line is looked up just
// after it is read, a title or a date line again and again, so a short list serves.
#include "textio/KeptCharacters.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

namespace orvex {
namespace {

struct RememberedLine {
    std::string Line;
    LineCharacters Characters;
};

// Enough for a screenful and a printed page of such lines, with the title and date line kept
// in front by their use.
constexpr std::size_t RememberedLines = 128;

std::deque<RememberedLine> Remembered;

}  // namespace

void RememberLineCharacters(std::string_view Line, LineCharacters Characters) {
    Remembered.push_front({std::string(Line), std::move(Characters)});
    if (Remembered.size() > RememberedLines) Remembered.pop_back();
}

LineCharacters CharactersOfText(std::string_view Text) {
    if (Remembered.empty() || Text.empty() || !std::memchr(Text.data(), StandInByte, Text.size())) return {};
    for (auto Each = Remembered.begin(); Each != Remembered.end(); ++Each) {
        const std::size_t At = std::string_view(Each->Line).find(Text);
        if (At == std::string_view::npos) continue;
        LineCharacters Characters = Each->Characters.substr(At, Text.size());
        if (Each != Remembered.begin()) std::rotate(Remembered.begin(), Each, std::next(Each));
        if (std::all_of(Characters.begin(), Characters.end(), [](char32_t Character) { return Character == 0; }))
            return {};
        return Characters;
    }
    return {};
}

void ForgetLineCharacters() { Remembered.clear(); }

}  // namespace orvex
