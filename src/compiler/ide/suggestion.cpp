#include "compiler/ide/suggestion.h"

#include "compiler/argument_processor.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_module_classes.h"
#include "compiler/datatype_processor.h"
#include "compiler/function_processor.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include <algorithm>
#include <cctype>

namespace brevane {

using vyk::Value;

namespace {

char lowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string lowered(std::string text)
{
    for (char &c : text)
        c = lowerChar(c);
    return text;
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

bool inOrder(const std::string &candidate, const std::string &word)
{
    size_t at = 0;
    for (char c : word) {
        bool found = false;
        while (at < candidate.size()) {
            if (lowerChar(candidate[at++]) == lowerChar(c)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// "getValue" -> get, Value; "max_count" -> max, count.
std::vector<std::string> titleParts(const std::string &title)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : title) {
        if (c == '_' || (c >= 'A' && c <= 'Z')) {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
            if (c == '_')
                continue;
        }
        current.push_back(c);
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

SuggestionTile tile(SuggestionTile::Item value, SuggestionType type, std::string result, std::string label = {},
                    bool global = false)
{
    SuggestionTile t;
    t.value = std::move(value);
    t.type = type;
    t.result = std::move(result);
    t.scope = std::move(label);
    t.global = global;
    return t;
}

void sampleInto(SuggestionTile &t, const VykFunction &fn, bool afterDot = false)
{
    VykFunctionSample sample = fn.sampleCode();
    t.result = sample.code;
    if (afterDot) {
        auto dot = t.result.find('.');
        if (dot != std::string::npos)
            t.result = t.result.substr(dot + 1);
    }
    t.resultCaretIndex = sample.selectionEnd;
    t.selectionStart = sample.selectionStart;
}

bool isWordChar(char c)
{
    return CodeOperations::isVariableChar(static_cast<unsigned char>(c)) || c == '@';
}

} // namespace

std::string toString(SuggestionType type)
{
    static const char *names[] = {"variable",   "localVariable", "function", "classes", "staticVar",    "staticFun",
                                  "builtInFun", "builtInVar",    "argument", "keyword", "valueKeyword", "vykEnum"};
    return std::string("SuggestionType.") + names[static_cast<int>(type)];
}

std::string SuggestionTile::title() const
{
    if (auto *ev = std::get_if<std::shared_ptr<VykEnumValue>>(&value))
        return (*ev)->enumName + "." + (*ev)->name;
    if (auto *text = std::get_if<std::string>(&value))
        return *text;
    if (type == SuggestionType::keyword || type == SuggestionType::localVariable)
        return result;
    if (auto *v = std::get_if<std::shared_ptr<VykVariable>>(&value))
        return (*v)->name;
    if (auto *f = std::get_if<std::shared_ptr<VykFunction>>(&value))
        return (*f)->name;
    if (auto *m = std::get_if<std::shared_ptr<FunctionModel>>(&value))
        return (*m)->name;
    if (auto *c = std::get_if<std::shared_ptr<VykClass>>(&value))
        return (*c)->name;
    return result;
}

bool SuggestionTile::operator==(const SuggestionTile &o) const
{
    return value == o.value && scope == o.scope && type == o.type && global == o.global && result == o.result
        && resultCaretIndex == o.resultCaretIndex && selectionStart == o.selectionStart && score == o.score;
}

int CodeSuggestion::calculateScore(const std::string &title, const std::string &query)
{
    if (query.empty())
        return 0;
    if (title == query)
        return 1000;
    const std::string t = lowered(title), q = lowered(query);
    if (t == q)
        return 950;
    if (title.rfind(query, 0) == 0)
        return 800;
    if (t.rfind(q, 0) == 0)
        return 750;
    if (query.size() >= 2) {
        auto parts = titleParts(title);
        bool initials = parts.size() >= query.size();
        for (size_t i = 0; initials && i < query.size(); ++i)
            initials = lowerChar(parts[i][0]) == lowerChar(query[i]);
        if (initials)
            return 550;
    }
    if (contains(t, q))
        return 300;
    if (query.size() == 1)
        return 0;
    return inOrder(title, query) ? 100 : 0;
}

void CodeSuggestion::add(SuggestionTile t)
{
    int score = calculateScore(t.title(), query);
    if (t.type == SuggestionType::localVariable || t.type == SuggestionType::argument)
        score += 200;
    else if (!t.global)
        score += 50;
    t.score = score;
    if (score < 1 && !query.empty())
        return;
    auto at = std::find_if(suggestions.begin(), suggestions.end(), [&](const SuggestionTile &s) { return s.score < score; });
    suggestions.insert(at, std::move(t));
}

void CodeSuggestion::addAll(std::vector<SuggestionTile> tiles)
{
    for (auto &t : tiles)
        add(std::move(t));
}

bool ProcessSuggestionSetting::shouldShow(SuggestionType type) const
{
    return !allowedTypes || std::find(allowedTypes->begin(), allowedTypes->end(), type) != allowedTypes->end();
}

// ------------------------------------------------------------ producers

bool SuggestionProcessor::match(const std::string &candidate, const std::string &word)
{
    if (word.empty())
        return true;
    if (contains(lowered(candidate), lowered(word)))
        return true;
    if (word.size() == 1)
        return false;
    return inOrder(candidate, word);
}

namespace {

template<typename Entries>
std::vector<SuggestionTile> variableTiles(const Entries &entries, const std::string &word, bool global)
{
    std::vector<SuggestionTile> out;
    for (auto &[name, v] : entries) {
        if (!name.empty() && name[0] != '_' && SuggestionProcessor::match(name, word))
            out.push_back(tile(v, SuggestionType::variable, name, {}, global));
    }
    return out;
}

} // namespace

std::vector<SuggestionTile> SuggestionProcessor::processVariables(
    const std::unordered_map<std::string, std::shared_ptr<VykVariable>> &variables, const std::string &word, bool global)
{
    std::vector<std::pair<std::string, std::shared_ptr<VykVariable>>> sorted(variables.begin(), variables.end());
    std::sort(sorted.begin(), sorted.end(), [](auto &a, auto &b) { return a.first < b.first; });
    return variableTiles(sorted, word, global);
}

std::vector<SuggestionTile> SuggestionProcessor::processVariables(const OrderedMap<std::shared_ptr<VykVariable>> &variables,
                                                                  const std::string &word, bool global)
{
    return variableTiles(variables, word, global);
}

std::vector<SuggestionTile> SuggestionProcessor::processFunctions(const std::vector<std::shared_ptr<VykFunction>> &functions,
                                                                  const std::string &word, const std::string &label,
                                                                  const std::string &ownerName, bool global)
{
    std::vector<SuggestionTile> out;
    for (auto &f : functions) {
        if (f->name == ownerName || f->name.rfind(ownerName + ".", 0) == 0 || !match(f->name, word))
            continue;
        SuggestionTile t = tile(f, SuggestionType::function, {}, label, global);
        sampleInto(t, *f);
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<SuggestionTile> SuggestionProcessor::processNamedConstructor(
    const std::vector<std::shared_ptr<VykFunction>> &functions, const std::string &word)
{
    std::vector<SuggestionTile> out;
    for (auto &f : functions) {
        if (!match(f->name, word))
            continue;
        SuggestionTile t = tile(f, SuggestionType::function, {});
        sampleInto(t, *f, true);
        out.push_back(std::move(t));
    }
    return out;
}

void SuggestionProcessor::processClasses(const std::unordered_map<std::string, std::shared_ptr<VykClass>> &classes,
                                         const std::string &word, bool constructorCall, CodeSuggestion &suggestion)
{
    std::vector<std::shared_ptr<VykClass>> sorted;
    for (auto &c : classes)
        sorted.push_back(c.second);
    std::sort(sorted.begin(), sorted.end(), [](auto &a, auto &b) { return a->name < b->name; });
    for (auto &cls : sorted) {
        if (cls->name.empty() || cls->name[0] == '_' || !match(cls->name, word))
            continue;
        if (constructorCall) {
            SuggestionTile ctor = tile(cls, SuggestionType::classes, cls->name + "()");
            if (const auto *f = cls->vykFunctions.find(cls->name))
                sampleInto(ctor, **f);
            suggestion.add(std::move(ctor));
            for (auto &f : cls->getNamedConstructor()) {
                SuggestionTile named = tile(cls, SuggestionType::classes, {});
                sampleInto(named, *f);
                suggestion.add(std::move(named));
            }
        }
        suggestion.add(tile(cls, SuggestionType::classes, cls->name));
    }
}

void SuggestionProcessor::processEnums(const std::unordered_map<std::string, std::shared_ptr<VykEnum>> &enums,
                                       const std::string &word, CodeSuggestion &suggestion)
{
    std::vector<std::shared_ptr<VykEnum>> sorted;
    for (auto &e : enums)
        sorted.push_back(e.second);
    std::sort(sorted.begin(), sorted.end(), [](auto &a, auto &b) { return a->name < b->name; });
    for (auto &en : sorted) {
        if (!match(en->name, word))
            continue;
        for (auto &v : en->values)
            suggestion.add(tile(v, SuggestionType::vykEnum, en->name + "." + v->name));
    }
}

// ------------------------------------------------------------ change index

std::vector<std::string> &SuggestionIndex::lastCodes()
{
    return Processor::lastCodes();
}

int &SuggestionIndex::lastCodeIndex()
{
    return Processor::lastCodeIndex;
}

int SuggestionIndex::initialize(const std::string &code, bool wanted)
{
    if (!wanted)
        return -1;
    auto &codes = lastCodes();
    const size_t n = static_cast<size_t>(lastCodeIndex()++);
    if (n < codes.size()) {
        std::string &old = codes[n];
        if (old == code)
            return -1;
        size_t i = 0;
        while (i < old.size() && i < code.size() && old[i] == code[i])
            ++i;
        int result = i < old.size() && i < code.size() ? static_cast<int>(i) : static_cast<int>(code.size()) - 1;
        old = code;
        return result;
    }
    codes.push_back(code);
    return code.size() == 1 ? 0 : -1;
}

void SuggestionIndex::endRun()
{
    auto &codes = lastCodes();
    if (codes.size() > static_cast<size_t>(lastCodeIndex()))
        codes.resize(static_cast<size_t>(lastCodeIndex()));
}

void SuggestionIndex::reset()
{
    lastCodes().clear();
    lastCodeIndex() = 0;
}

// ------------------------------------------------------------ gathering

const std::vector<std::string> &CodeSuggestions::keywords()
{
    static const std::vector<std::string> list = {"class ", "final ",    "static ", "while(",    "await ",
                                                  "if",     "else",      "else if", "for(",      "switch(",
                                                  "case:",  "default:",  "break;",  "continue;", "return ",
                                                  "void ",  "try",       "catch(",  "throw "};
    return list;
}

std::string CodeSuggestions::nameForType(const std::string &typeName)
{
    std::string out;
    std::string current;
    std::vector<std::string> words;
    for (char c : typeName) {
        if (c == '_' || c == ' ' || c == '-') {
            if (!current.empty())
                words.push_back(current);
            current.clear();
            continue;
        }
        if (c >= 'A' && c <= 'Z' && !current.empty() && (std::islower(static_cast<unsigned char>(current.back()))
                                                          || std::isdigit(static_cast<unsigned char>(current.back())))) {
            words.push_back(current);
            current.clear();
        }
        current.push_back(c);
    }
    if (!current.empty())
        words.push_back(current);
    for (size_t i = 0; i < words.size(); ++i) {
        std::string w = lowered(words[i]);
        if (i > 0 && !w.empty())
            w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
        out += w;
    }
    return out;
}

namespace {

void addMembers(CodeSuggestion &suggestion, const Value &receiver, const std::string &word)
{
    DataType type = vyk::staticType(receiver);
    if (type.isVykEnumValue()) {
        std::unordered_map<std::string, std::shared_ptr<VykVariable>> members;
        for (auto &[n, t] : enumVariables())
            members[n] = std::make_shared<VykVariable>(n, Value(), t);
        suggestion.addAll(SuggestionProcessor::processVariables(members, word, false));
        return;
    }
    std::shared_ptr<VykClass> cls;
    if (receiver.isInstance()) {
        cls = receiver.as<VykInstance>()->vykClass;
    } else if (type.isVykInstance()) {
        const std::string n = type.vykName().value_or("");
        auto it = Processor::classes().find(n);
        cls = it != Processor::classes().end() ? it->second : moduleClass(n);
        if (!cls && n != "List" && n != "Map" && n != "Set" && n != "Iterable" && n != "Future")
            throw VykProcessError("Class \"" + n + "\" not Found ", "suggestion", VykProcessErrorType::referenceError);
    } else {
        auto it = Processor::classes().find(type.name());
        cls = it != Processor::classes().end() ? it->second : nullptr;
    }
    if (!cls)
        return;
    std::vector<std::shared_ptr<VykFunction>> functions;
    for (auto &f : cls->vykFunctions)
        functions.push_back(f.second);
    suggestion.addAll(SuggestionProcessor::processFunctions(functions, word, {}, cls->name, false));
    std::unordered_map<std::string, std::shared_ptr<VykVariable>> variables;
    for (auto &v : cls->vykVariables)
        variables[v.first] = v.second();
    suggestion.addAll(SuggestionProcessor::processVariables(variables, word, false));
}

void addStatics(CodeSuggestion &suggestion, const VykClass &cls, const std::string &word)
{
    std::vector<std::shared_ptr<VykFunction>> statics;
    for (auto &f : cls.vykStaticFunctions)
        statics.push_back(f.second);
    std::sort(statics.begin(), statics.end(), [](auto &a, auto &b) { return a->name < b->name; });
    suggestion.addAll(SuggestionProcessor::processFunctions(statics, word, {}, cls.name, false));
    suggestion.addAll(SuggestionProcessor::processNamedConstructor(cls.getNamedConstructor(), word));
    suggestion.addAll(SuggestionProcessor::processVariables(cls.vykStaticVariables, word, false));
}

// A scope's functions in the order they were declared.
std::vector<std::shared_ptr<VykFunction>> orderedFunctions(const OrderedMap<std::shared_ptr<VykFunction>> &functions)
{
    std::vector<std::shared_ptr<VykFunction>> out;
    for (auto &f : functions)
        out.push_back(f.second);
    return out;
}

template<typename Map>
std::vector<std::string> sortedKeys(const Map &map)
{
    std::vector<std::string> out;
    for (auto &e : map)
        out.push_back(e.first);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::optional<CodeSuggestion> CodeSuggestions::gather(Processor &scope, const std::string &rawWord, int index,
                                                      const SuggestionContext &context)
{
    const ProcessSuggestionSetting &setting = context.setting;
    CodeSuggestion suggestion{rawWord, {}, index};
    if (context.receiver) {
        const Value &receiver = *context.receiver;
        addMembers(suggestion, receiver, rawWord);
        if (receiver.kind() == Value::Kind::klass)
            addStatics(suggestion, *receiver.as<VykClass>(), rawWord);
        else if (receiver.kind() == Value::Kind::enumeration) {
            for (auto &v : receiver.as<VykEnum>()->values) {
                if (contains(v->name, rawWord))
                    suggestion.add(tile(v, SuggestionType::vykEnum, v->name, {}, true));
            }
        }
    } else if (scope.suggestionConfig && scope.suggestionConfig->namedParameterSuggestion) {
        for (auto &n : scope.suggestionConfig->namedParameterSuggestion->names) {
            if (contains(n, rawWord))
                suggestion.add(tile(n, SuggestionType::keyword, n));
        }
    } else {
        std::vector<std::string> parts;
        for (auto &p : CodeOperations::splitBy(rawWord, '@'))
            parts.push_back(p);
        for (const char *skip : {"final", "var"}) {
            auto it = std::find(parts.begin(), parts.end(), skip);
            if (it != parts.end())
                parts.erase(it);
        }
        if (parts.empty())
            return std::nullopt;
        const std::string word = parts.back();
        suggestion = CodeSuggestion{word, {}, index};
        if (parts.size() == 1) {
            if (setting.shouldShow(SuggestionType::keyword)) {
                for (auto &k : keywords()) {
                    if (k.rfind(word, 0) == 0 && k != word)
                        suggestion.add(tile(k, SuggestionType::keyword, k, context.projectName, true));
                }
            }
            if (setting.shouldShow(SuggestionType::valueKeyword)) {
                for (const char *k : {"true", "false", "null"}) {
                    std::string s = k;
                    if (s.rfind(word, 0) == 0 && s != word)
                        suggestion.add(tile(s, SuggestionType::valueKeyword, s, context.projectName, true));
                }
            }
            if (setting.shouldShow(SuggestionType::builtInFun)) {
                for (FunctionModelTable *table :
                     {&Processor::predefinedFunctions(), &Processor::predefinedSpecificFunctions()}) {
                    for (auto &[name, model] : *table) {
                        if (!model || !contains(name, word))
                            continue;
                        SuggestionTile t = tile(model, SuggestionType::builtInFun, model->name + "()");
                        t.resultCaretIndex = 1;
                        suggestion.add(std::move(t));
                    }
                }
                auto &common = Processor::commonFunctions();
                for (auto &name : sortedKeys(common)) {
                    const auto &fn = common.at(name);
                    if (!fn || !contains(name, word))
                        continue;
                    SuggestionTile t = tile(fn, SuggestionType::builtInFun, fn->name + "()");
                    t.resultCaretIndex = 1;
                    suggestion.add(std::move(t));
                }
                auto &builtins = Processor::builtinFunctions();
                for (auto &name : sortedKeys(builtins)) {
                    const Value &v = builtins.at(name);
                    if (!v.isFunction() || !contains(name, word))
                        continue;
                    SuggestionTile t = tile(v.shared<VykFunction>(), SuggestionType::builtInFun, name + "()");
                    t.resultCaretIndex = 1;
                    suggestion.add(std::move(t));
                }
            }
            if (setting.shouldShow(SuggestionType::classes)) {
                auto all = Processor::classes();
                for (auto &c : vykModuleClasses().vykClasses)
                    all.emplace(c.first, c.second);
                SuggestionProcessor::processClasses(all, word, false, suggestion);
            }
            if (setting.shouldShow(SuggestionType::vykEnum)) {
                auto all = Processor::enums();
                for (auto &e : vykModuleClasses().vykEnums)
                    all.emplace(e.first, e.second);
                SuggestionProcessor::processEnums(all, word, suggestion);
            }
            if (setting.shouldShow(SuggestionType::localVariable)) {
                for (auto &n : sortedKeys(scope.localValues)) {
                    if (contains(n, word))
                        suggestion.add(tile(n, SuggestionType::localVariable, n, scope.name));
                }
                for (auto &n : sortedKeys(scope.checkOnlyValues)) {
                    if (contains(n, word))
                        suggestion.add(tile(n, SuggestionType::localVariable, n, scope.name));
                }
            }
            bool functions = setting.shouldShow(SuggestionType::function);
            bool variables = setting.shouldShow(SuggestionType::variable);
            if (functions || variables) {
                for (Processor *p = &scope; p; p = p->parentProcessor.get()) {
                    bool global = !context.projectName.empty() && p->name == context.projectName;
                    if (functions)
                        suggestion.addAll(
                            SuggestionProcessor::processFunctions(orderedFunctions(p->functions), word, p->name, p->name, global));
                    if (variables)
                        suggestion.addAll(SuggestionProcessor::processVariables(p->variables, word, global));
                }
            }
        } else if (parts.size() == 2) {
            if (contains(parts[0], word))
                suggestion.add(tile(nameForType(parts[0]), SuggestionType::keyword, nameForType(parts[0])));
        }
    }
    if (suggestion.suggestions.empty())
        return std::nullopt;
    return suggestion;
}

namespace {

// The start of the expression that ends just before `end` ("a.b(c)[1]").
size_t receiverStart(const std::string &code, size_t end)
{
    size_t i = end;
    int depth = 0;
    while (i > 0) {
        char c = code[i - 1];
        if (c == ')' || c == ']') {
            ++depth;
        } else if (c == '(' || c == '[') {
            if (depth == 0)
                break;
            --depth;
        } else if (depth == 0 && !(CodeOperations::isVariableChar(static_cast<unsigned char>(c)) || c == '.')) {
            break;
        }
        --i;
    }
    return i;
}

// The call whose argument list the position is in: its callee text and the
// argument texts before and after.
std::optional<std::pair<std::string, std::vector<std::string>>> enclosingCall(const std::string &code, size_t at)
{
    int depth = 0;
    for (size_t i = at; i > 0; --i) {
        char c = code[i - 1];
        if (c == ')' || c == ']' || c == '}')
            ++depth;
        else if (c == '[' || c == '{') {
            if (depth == 0)
                return std::nullopt;
            --depth;
        } else if (c == '(') {
            if (depth > 0) {
                --depth;
                continue;
            }
            size_t start = receiverStart(code, i - 1);
            std::string callee = code.substr(start, i - 1 - start);
            if (callee.empty())
                return std::nullopt;
            auto close = CodeOperations::findCloseBracket(code, i - 1, '(', ')');
            size_t end = close ? *close : code.size();
            return std::make_pair(callee, CodeOperations::splitBy(code.substr(i, end - i), ','));
        } else if (c == ';' && depth == 0) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// True when the word starting at `start` is the name of a "$name" inside a
// text literal (not an escaped "\$").
bool shortInterpolationAt(const std::string &code, size_t start)
{
    if (start == 0 || code[start - 1] != '$')
        return false;
    char quote = 0;
    for (size_t i = 0; i + 1 < start; ++i) {
        char c = code[i];
        if (!quote) {
            if (c == '\'' || c == '"')
                quote = c;
        } else if (c == '\\') {
            if (i + 2 == start)
                return false;
            ++i;
        } else if (c == quote) {
            quote = 0;
        }
    }
    return quote != 0;
}

} // namespace

void CodeSuggestions::suggestAt(Processor &scope, const std::string &cleaned, int index, const std::string &projectName)
{
    if (!scope.onSuggestions || index < 0 || static_cast<size_t>(index) > cleaned.size())
        return;
    size_t end = static_cast<size_t>(index);
    while (end < cleaned.size() && isWordChar(cleaned[end]))
        ++end;
    size_t start = std::min(end, static_cast<size_t>(index));
    while (start > 0 && isWordChar(cleaned[start - 1]))
        --start;
    std::string word = cleaned.substr(start, end - start);
    SuggestionContext context;
    context.projectName = projectName;
    if (shortInterpolationAt(cleaned, start)) {
        // "$name" takes a name only: no keywords, classes or calls.
        while (!word.empty() && (word.back() == '\'' || word.back() == '"'))
            word.pop_back();
        context.setting.allowedTypes = std::vector<SuggestionType>{
            SuggestionType::variable, SuggestionType::localVariable, SuggestionType::staticVar,
            SuggestionType::argument, SuggestionType::valueKeyword, SuggestionType::builtInVar};
        if (auto result = gather(scope, word, index, context))
            scope.onSuggestions(*result);
        return;
    }
    ProcessorConfig config;
    if (start > 0 && cleaned[start - 1] == '.') {
        size_t from = receiverStart(cleaned, start - 1);
        if (from == start - 1)
            return;
        try {
            context.receiver = scope.process(cleaned.substr(from, start - 1 - from), config).value;
        } catch (const VykProcessError &) {
            return;
        }
    } else if (auto call = enclosingCall(cleaned, start); call && word.find(':') == std::string::npos) {
        // Inside a call: the named parameters not given yet.
        try {
            Value callee = scope.process(call->first, config).value;
            if (callee.isFunction()) {
                const VykFunction &fn = *callee.as<VykFunction>();
                auto pending = std::make_shared<NamedParameterSuggestion>();
                for (auto &a : fn.arguments) {
                    if (a.argumentType != VykArgumentType::optionalNamed)
                        continue;
                    bool given = false;
                    for (auto &text : call->second)
                        given = given || text.rfind(a.argName() + ":", 0) == 0;
                    if (!given)
                        pending->names.push_back(a.argName() + ":");
                }
                if (!pending->names.empty()) {
                    auto saved = scope.suggestionConfig;
                    scope.suggestionConfig = std::make_shared<SuggestionConfig>(SuggestionConfig{pending});
                    auto result = gather(scope, word, index, context);
                    scope.suggestionConfig = saved;
                    if (result)
                        scope.onSuggestions(*result);
                    return;
                }
            }
        } catch (const VykProcessError &) {
        }
    }
    if (auto result = gather(scope, word, index, context))
        scope.onSuggestions(*result);
}

} // namespace brevane
