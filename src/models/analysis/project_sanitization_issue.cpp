#include "models/analysis/project_sanitization_issue.h"

#include <re2/re2.h>

namespace brevane {

ComponentAnalysisError ProjectSanitizationIssue::toAnalysisError() const
{
    ComponentAnalysisError::Options o;
    o.issueTitle = place;
    o.issueSubtitle = fatal ? "Fatal code-export issue" : "Export sanitization warning";
    o.issueType = fatal ? IssueType::error : IssueType::warning;
    o.isFatal = fatal;
    return ComponentAnalysisError(nullptr, nullptr, message, AnalysisErrorType::dataSource, std::move(o));
}

bool isExportSafeIdentifier(std::string_view name)
{
    if (name.empty())
        return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name.front()))
        return false;
    for (char c : name.substr(1))
        if (!letter(c) && !(c >= '0' && c <= '9'))
            return false;
    return true;
}

DeclarationReferences::DeclarationReferences(std::function<std::vector<Json>()> provider,
                                             std::vector<std::vector<VariableEntry>> maps)
    : m_provider(std::move(provider)), m_maps(std::move(maps))
{
}

namespace {
void collectTexts(const Json &value, std::string &out, int depth = 0)
{
    if (depth > 4000)
        return;
    if (value.is_string()) {
        out += value.get_ref<const std::string &>();
        out += '\n';
    } else if (value.is_object() || value.is_array()) {
        for (const Json &item : value)
            collectTexts(item, out, depth + 1);
    }
}

bool isIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// A whole-word occurrence: not preceded or followed by a letter, digit, "_"
// or "$".
bool containsWord(std::string_view text, std::string_view word)
{
    if (word.empty())
        return false;
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && isIdentifierChar(text[at - 1]);
        const size_t end = at + word.size();
        const bool after = end < text.size() && isIdentifierChar(text[end]);
        if (!before && !after)
            return true;
    }
    return false;
}
} // namespace

bool DeclarationReferences::reads(const std::string &name, const std::string &key)
{
    if (!m_text) {
        std::string text;
        if (m_provider)
            for (const Json &value : m_provider())
                collectTexts(value, text);
        m_text = std::move(text);
    }
    if (containsWord(*m_text, name))
        return true;
    for (const auto &map : m_maps)
        for (const VariableEntry &entry : map)
            if (entry.key != key && containsWord(entry.initialValue, name))
                return true;
    return false;
}

std::optional<std::string> bridgeOnlyConstructor(std::string_view code,
                                                 const std::function<bool(const std::string &)> &isHostOnlyClass)
{
    static const RE2 pattern(R"((?s)^(?:new\s+|const\s+)?([A-Z][A-Za-z0-9_]*)\s*\(.*\)$)");
    std::string text(code);
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::string className;
    if (!RE2::FullMatch(text, pattern, &className))
        return std::nullopt;
    if (isHostOnlyClass && isHostOnlyClass(className))
        return className;
    return std::nullopt;
}

} // namespace brevane
