#include "compiler/ide/suggestion_list.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/function_processor.h"
#include "compiler/vyk_variable.h"

namespace brevane::suggestion_list {

std::optional<Badge> badgeFor(SuggestionType type)
{
    switch (type) {
    case SuggestionType::variable:
        return Badge{'v', 0xFF64B5F6};
    case SuggestionType::function:
        return Badge{'f', 0xFF8E24AA};
    case SuggestionType::classes:
        return Badge{'c', 0xFF1E88E5};
    case SuggestionType::staticVar:
        return Badge{'f', 0xFF43A047};
    case SuggestionType::staticFun:
        return Badge{'f', 0xFF81C784};
    case SuggestionType::builtInFun:
    case SuggestionType::builtInVar:
        return Badge{'o', 0xFFFFC107};
    case SuggestionType::vykEnum:
        return Badge{'e', 0xFF00ACC1};
    default:
        return std::nullopt;
    }
}

RowColour rowColour(SuggestionType type, bool secondary, bool selected)
{
    if (selected)
        return RowColour::selected;
    if (type == SuggestionType::staticVar || type == SuggestionType::staticFun)
        return RowColour::staticMember;
    return secondary ? RowColour::surfaceContainer : RowColour::surface;
}

TitleRuns titleRuns(const std::string &title, const std::string &word)
{
    size_t at = word.empty() ? std::string::npos : title.find(word);
    if (at == std::string::npos)
        return TitleRuns{title, {}, {}, false};
    return TitleRuns{title.substr(0, at), word, title.substr(at + word.size()), true};
}

std::optional<double> scrollOffsetFor(int index, double rowHeight)
{
    double t = (index + 2) * rowHeight - 250;
    if (t > 0)
        return t;
    return std::nullopt;
}

std::string previewText(const SuggestionTile &tile)
{
    if (auto *v = std::get_if<std::shared_ptr<VykVariable>>(&tile.value)) {
        try {
            return DataType::dataTypeToCode((*v)->dataType);
        } catch (...) {
            return (*v)->dataType.toString();
        }
    }
    if (auto *f = std::get_if<std::shared_ptr<VykFunction>>(&tile.value))
        return (*f)->suggestionPreviewCode();
    if (auto *m = std::get_if<std::shared_ptr<FunctionModel>>(&tile.value))
        return (*m)->description;
    if (auto *c = std::get_if<std::shared_ptr<VykClass>>(&tile.value)) {
        const auto *ctor = (*c)->vykFunctions.find((*c)->name);
        return ctor ? (*ctor)->suggestionPreviewCode() : std::string();
    }
    return {};
}

} // namespace brevane::suggestion_list
