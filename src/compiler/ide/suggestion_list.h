#pragma once

#include "compiler/ide/suggestion.h"

#include <optional>
#include <string>

namespace brevane {

// How the suggestion pop-up presents its rows; the view in the editor draws
// what these answer.
namespace suggestion_list {

struct Badge {
    char letter;
    unsigned colour;  // ARGB
};
// The round badge before a title; none for local variables, arguments and keywords.
std::optional<Badge> badgeFor(SuggestionType type);

enum class RowColour { selected, staticMember, surface, surfaceContainer };
RowColour rowColour(SuggestionType type, bool secondary, bool selected);

// The title cut around the first case-sensitive occurrence of the word.
struct TitleRuns {
    std::string before, match, after;
    bool emphasised = false;
};
TitleRuns titleRuns(const std::string &title, const std::string &word);

// The offset the list scrolls to when row `index` is selected, if any.
std::optional<double> scrollOffsetFor(int index, double rowHeight = 32);

// The text beside the title: a variable's type, a function's parameters,
// a class's constructor parameters.
std::string previewText(const SuggestionTile &tile);

} // namespace suggestion_list
} // namespace brevane
