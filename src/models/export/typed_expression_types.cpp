#include "models/export/typed_expression_types.h"

#include "common/fifo_cache.h"
#include "common/text_utils.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/processor/processor.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>

namespace brevane {
namespace {

using dart_syntax::DartNode;

// The expression shapes inference looks at, built from the grammar's tree.
// The grammar keeps a primary and its selectors as siblings and nests some
// operator chains to the right; both are normalised here.
struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

struct Expr {
    enum class Kind {
        integer, decimal, boolean, nullLiteral, string, paren, creation, conditional, binary, prefix, identifier,
        member, call, collection, other
    };
    Kind kind = Kind::other;
    std::string text;
    // identifier, member or call name, constructed type, operator.
    std::string name;
    // paren: inner; conditional: condition, then, else; binary: left, right;
    // prefix: operand; member: target; call: target when it has one.
    std::vector<ExprPtr> kids;
    bool nullAware = false;
    bool hasTarget = false;
    int argumentCount = 0;
    // How tightly the expression binds (Dart's scale; 16 for primaries).
    int precedence = 16;
};

constexpr int kPrimary = 16;

int precedenceOf(const std::string &op)
{
    static const std::unordered_map<std::string, int> table = {
        {"??", 4}, {"||", 5}, {"&&", 6}, {"==", 7}, {"!=", 7}, {"<", 8}, {">", 8}, {"<=", 8}, {">=", 8},
        {"|", 9},  {"^", 10}, {"&", 11}, {"<<", 12}, {">>", 12}, {">>>", 12}, {"+", 13}, {"-", 13},
        {"*", 14}, {"/", 14}, {"%", 14}, {"~/", 14}};
    const auto found = table.find(op);
    return found == table.end() ? 1 : found->second;
}

class Builder {
public:
    explicit Builder(const std::string &source) : m_source(source) {}

    ExprPtr sequence(const std::vector<DartNode> &nodes)
    {
        if (nodes.empty())
            return other({}, 0);
        ExprPtr current = node(nodes.front());
        for (size_t i = 1; i < nodes.size(); ++i) {
            const std::string text = span(nodes.front(), nodes[i]);
            current = selector(current, nodes[i], text);
        }
        return current;
    }

private:
    std::string span(const DartNode &from, const DartNode &to) const
    {
        return m_source.substr(from.startByte(), to.endByte() - from.startByte());
    }

    static ExprPtr other(std::string text, int precedence = kPrimary)
    {
        auto e = std::make_shared<Expr>();
        e->text = std::move(text);
        e->precedence = precedence;
        return e;
    }

    static ExprPtr make(Expr::Kind kind, std::string text, std::string name = {}, std::vector<ExprPtr> kids = {},
                        int precedence = kPrimary)
    {
        auto e = std::make_shared<Expr>();
        e->kind = kind;
        e->text = std::move(text);
        e->name = std::move(name);
        e->kids = std::move(kids);
        e->precedence = precedence;
        return e;
    }

    static std::vector<DartNode> namedChildren(const DartNode &n)
    {
        std::vector<DartNode> out;
        for (int i = 0; i < n.namedChildCount(); ++i)
            out.push_back(n.namedChild(i));
        return out;
    }

    static DartNode firstNamedOfType(const DartNode &n, std::string_view type)
    {
        for (int i = 0; i < n.namedChildCount(); ++i)
            if (n.namedChild(i).type() == type)
                return n.namedChild(i);
        return {};
    }

    // A primary followed by one selector (member, call, index, "!").
    ExprPtr selector(const ExprPtr &target, const DartNode &n, const std::string &text)
    {
        const std::string type = n.type();
        if (type == "cascade_section")
            return other(text, 2);
        if (type != "selector")
            return other(text);
        if (DartNode arguments = firstNamedOfType(n, "argument_part"); !arguments.isNull()) {
            DartNode list = firstNamedOfType(arguments, "arguments");
            auto call = std::make_shared<Expr>();
            call->kind = Expr::Kind::call;
            call->text = text;
            call->argumentCount = list.isNull() ? 0 : list.namedChildCount();
            if (target->kind == Expr::Kind::member) {
                call->name = target->name;
                call->hasTarget = true;
                call->nullAware = target->nullAware;
                call->kids = target->kids;
            } else if (target->kind == Expr::Kind::identifier) {
                call->name = target->name;
            } else {
                return other(text);
            }
            return call;
        }
        for (const char *access : {"unconditional_assignable_selector", "conditional_assignable_selector"}) {
            DartNode part = firstNamedOfType(n, access);
            if (part.isNull())
                continue;
            DartNode name = firstNamedOfType(part, "identifier");
            if (name.isNull() || !firstNamedOfType(part, "index_selector").isNull())
                return other(text);
            auto member = std::make_shared<Expr>();
            member->kind = Expr::Kind::member;
            member->text = text;
            member->name = std::string(name.text());
            member->kids = {target};
            member->nullAware = std::string_view(access) == "conditional_assignable_selector";
            return member;
        }
        return other(text);
    }

    // Operands of an operator chain split at its operators, left to right;
    // a right operand that is the same chain is opened up so the chain folds
    // to the left as Dart reads it.
    void chain(const DartNode &n, std::vector<std::vector<DartNode>> &operands, std::vector<std::string> &ops)
    {
        const std::string type = n.type();
        std::vector<DartNode> current;
        const auto flush = [&] {
            if (current.size() == 1 && current.front().type() == type && !operands.empty()) {
                chain(current.front(), operands, ops);
            } else {
                operands.push_back(current);
            }
            current.clear();
        };
        for (int i = 0; i < n.childCount(); ++i) {
            DartNode c = n.child(i);
            const std::string childType = c.type();
            const bool isOperator = !c.isNamed() || (childType.size() > 9 &&
                                                     childType.compare(childType.size() - 9, 9, "_operator") == 0);
            if (isOperator) {
                flush();
                ops.emplace_back(c.text());
            } else {
                current.push_back(c);
            }
        }
        flush();
    }

    ExprPtr binary(const DartNode &n)
    {
        std::vector<std::vector<DartNode>> operands;
        std::vector<std::string> ops;
        chain(n, operands, ops);
        if (operands.size() != ops.size() + 1 || operands.size() < 2 ||
            std::any_of(operands.begin(), operands.end(), [](const auto &o) { return o.empty(); }))
            return other(std::string(n.text()), 1);
        ExprPtr left = sequence(operands.front());
        const size_t start = operands.front().front().startByte();
        for (size_t i = 0; i < ops.size(); ++i) {
            ExprPtr right = sequence(operands[i + 1]);
            const std::string text = m_source.substr(start, operands[i + 1].back().endByte() - start);
            left = make(Expr::Kind::binary, text, ops[i], {left, right}, precedenceOf(ops[i]));
        }
        return left;
    }

    ExprPtr node(const DartNode &n)
    {
        const std::string type = n.type();
        const std::string text(n.text());
        if (type == "parenthesized_expression")
            return make(Expr::Kind::paren, text, {}, {sequence(namedChildren(n))});
        if (type == "decimal_integer_literal" || type == "hex_integer_literal")
            return make(Expr::Kind::integer, text);
        if (type == "decimal_floating_point_literal")
            return make(Expr::Kind::decimal, text);
        if (type == "true" || type == "false")
            return make(Expr::Kind::boolean, text);
        if (type == "null_literal")
            return make(Expr::Kind::nullLiteral, text);
        if (type == "string_literal")
            return make(Expr::Kind::string, text);
        if (type == "identifier")
            return make(Expr::Kind::identifier, text, text);
        if (type == "list_literal" || type == "set_or_map_literal")
            return make(Expr::Kind::collection, text);
        if (type == "new_expression" || type == "const_object_expression") {
            DartNode name = firstNamedOfType(n, "type_identifier");
            return make(Expr::Kind::creation, text, name.isNull() ? std::string() : std::string(name.text()));
        }
        if (type == "conditional_expression") {
            std::vector<std::vector<DartNode>> parts(1);
            for (int i = 0; i < n.childCount(); ++i) {
                DartNode c = n.child(i);
                if (!c.isNamed() && (c.text() == "?" || c.text() == ":"))
                    parts.emplace_back();
                else if (c.isNamed())
                    parts.back().push_back(c);
            }
            if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || parts[2].empty())
                return other(text, 3);
            return make(Expr::Kind::conditional, text, {}, {sequence(parts[0]), sequence(parts[1]), sequence(parts[2])},
                        3);
        }
        static const std::set<std::string> chains = {
            "logical_or_expression",  "logical_and_expression", "if_null_expression",     "equality_expression",
            "relational_expression",  "additive_expression",    "multiplicative_expression", "bitwise_or_expression",
            "bitwise_xor_expression", "bitwise_and_expression", "shift_expression"};
        if (chains.count(type))
            return binary(n);
        if (type == "unary_expression") {
            if (n.namedChildCount() == 0)
                return other(text, 15);
            DartNode op = n.namedChild(0);
            const std::string opType = op.type();
            if (opType != "prefix_operator" && opType != "increment_operator")
                return other(text, 15);
            std::vector<DartNode> operand = namedChildren(n);
            operand.erase(operand.begin());
            if (operand.empty())
                return other(text, 15);
            return make(Expr::Kind::prefix, text, std::string(op.text()), {sequence(operand)}, 15);
        }
        if (type == "type_test_expression" || type == "type_cast_expression")
            return other(text, 8);
        if (type == "assignment_expression" || type == "throw_expression" || type == "function_expression")
            return other(text, 1);
        return other(text);
    }

    const std::string &m_source;
};

// The parse cache: text -> expression (none when the text is no single
// expression).
FifoCache<ExprPtr> &parseCache()
{
    static FifoCache<ExprPtr> cache(TypedExpressionTypes::kParseCacheLimit);
    return cache;
}

ExprPtr parseUncached(const std::string &text)
{
    const std::string prefix = "Object? _bvValue() => (\n";
    dart_syntax::DartTree tree(prefix + text + "\n);");
    const DartNode root = tree.root();
    if (root.isNull() || root.hasError() || !tree.errors().empty())
        return nullptr;
    // One function declaration with an expression body.
    if (root.namedChildCount() != 2 || root.namedChild(0).type() != "function_signature" ||
        root.namedChild(1).type() != "function_body")
        return nullptr;
    const DartNode body = root.namedChild(1);
    if (body.namedChildCount() != 1 || body.namedChild(0).type() != "parenthesized_expression")
        return nullptr;
    const DartNode wrapper = body.namedChild(0);
    std::vector<DartNode> inner;
    for (int i = 0; i < wrapper.namedChildCount(); ++i)
        inner.push_back(wrapper.namedChild(i));
    if (inner.empty())
        return nullptr;
    return Builder(tree.source()).sequence(inner);
}

ExprPtr parse(const std::string &trimmed)
{
    FifoCache<ExprPtr> &cache = parseCache();
    if (const ExprPtr *found = cache.find(trimmed))
        return *found;
    return cache.insert(trimmed, parseUncached(trimmed));
}

int loosestBinding(const Expr &e)
{
    int least = e.precedence;
    if (e.kind == Expr::Kind::binary || e.kind == Expr::Kind::conditional || e.kind == Expr::Kind::prefix)
        for (const ExprPtr &kid : e.kids)
            least = std::min(least, loosestBinding(*kid));
    return least;
}

// ---- inference

const DataType &colorType()
{
    static const DataType color = DataType::vykInstance("Color");
    return color;
}

bool isNullType(const ExportValueType &t) { return t.dataType && t.dataType->name() == "Null"; }

class Inference {
public:
    explicit Inference(const TypedValueScope &scope) : m_scope(scope) {}

    static ExportValueType known(const DataType &type, ExportNullability nullability = ExportNullability::nonNull)
    {
        return {type, nullability, TypeProvenance::expression};
    }

    ExportValueType type(const Expr &e) const
    {
        if (auto literal = TypedExportBoundary::typeOfLiteral(e.text))
            return *literal;
        switch (e.kind) {
        case Expr::Kind::paren: return type(*e.kids.front());
        case Expr::Kind::string: return known(DataType::stringType());
        case Expr::Kind::creation: return construct(e.name);
        case Expr::Kind::conditional: return unite(type(*e.kids[1]), type(*e.kids[2]));
        case Expr::Kind::binary: return binary(e);
        case Expr::Kind::integer: return known(DataType::intType());
        case Expr::Kind::decimal: return known(DataType::doubleType());
        case Expr::Kind::boolean: return known(DataType::boolType());
        case Expr::Kind::identifier: return bareName(e.name);
        case Expr::Kind::member: {
            const Expr &target = *e.kids.front();
            if (!e.nullAware && target.kind == Expr::Kind::identifier)
                return member(target.name, e.name, target);
            return propertyAccess(e);
        }
        case Expr::Kind::call: return invocation(e);
        case Expr::Kind::prefix: return prefix(e);
        default: return ExportValueType::unresolved();
        }
    }

private:
    static ExportValueType construct(const std::string &name)
    {
        if (name == "Color")
            return known(colorType());
        if (name == "DateTime")
            return known(DataType::vykInstance("DateTime"));
        return ExportValueType::unresolved();
    }

    static bool numeric(const ExportValueType &t)
    {
        return t.isKnown() && t.nullability == ExportNullability::nonNull &&
               BindingNumericTypes::kindOf(t.dataType->withNullable(false)).has_value();
    }

    static bool text(const ExportValueType &t)
    {
        if (!t.isKnown() || t.nullability != ExportNullability::nonNull)
            return false;
        const DataType plain = t.dataType->withNullable(false);
        return plain.name() == "String" && !plain.vykName() && !plain.hasGenerics();
    }

    static ExportValueType nullable(const ExportValueType &t)
    {
        return {t.dataType->withNullable(true), ExportNullability::nullable, TypeProvenance::expression};
    }

    static ExportValueType unite(const ExportValueType &a, const ExportValueType &b)
    {
        if (isNullType(a) && b.isKnown())
            return isNullType(b) ? b : nullable(b);
        if (isNullType(b) && a.isKnown())
            return nullable(a);
        if (!a.isKnown() || !b.isKnown())
            return ExportValueType::unresolved();
        ExportNullability nullability = ExportNullability::unknown;
        if (a.nullability == ExportNullability::nonNull && b.nullability == ExportNullability::nonNull)
            nullability = ExportNullability::nonNull;
        else if (a.nullability == ExportNullability::nullable || b.nullability == ExportNullability::nullable)
            nullability = ExportNullability::nullable;
        const DataType left = a.dataType->withNullable(false);
        const DataType right = b.dataType->withNullable(false);
        std::optional<DataType> common;
        if (left == right)
            common = left;
        else if (auto number = BindingNumericTypes::numericUnion({left, right}))
            common = number->withNullable(false);
        if (!common)
            return ExportValueType::unresolved();
        const bool isNullable = nullability == ExportNullability::nullable;
        return {common->withNullable(isNullable), nullability, TypeProvenance::expression};
    }

    ExportValueType binary(const Expr &e) const
    {
        const std::string &op = e.name;
        static const std::set<std::string> comparisons = {"&&", "||", "==", "!=", "<", ">", "<=", ">="};
        if (comparisons.count(op))
            return known(DataType::boolType());
        const ExportValueType left = type(*e.kids[0]);
        const ExportValueType right = type(*e.kids[1]);
        if (op == "??") {
            if (!left.dataType)
                return ExportValueType::unresolved();
            return unite({left.dataType->withNullable(false), ExportNullability::nonNull, TypeProvenance::expression},
                         right);
        }
        if (op == "+" && text(left) && text(right))
            return known(DataType::stringType());
        if (op == "~/" && numeric(left) && numeric(right))
            return known(DataType::intType());
        if ((op == "+" || op == "-" || op == "*" || op == "/" || op == "%") && numeric(left) && numeric(right))
            return known(BindingNumericTypes::binary(op, *left.dataType, *right.dataType));
        return ExportValueType::unresolved();
    }

    ExportValueType prefix(const Expr &e) const
    {
        if (e.name == "!")
            return known(DataType::boolType());
        if (e.name == "-") {
            const ExportValueType operand = type(*e.kids.front());
            if (numeric(operand))
                return known(operand.dataType->withNullable(false));
        }
        return ExportValueType::unresolved();
    }

    ExportValueType bareName(const std::string &name) const
    {
        for (Processor *scope = m_scope.processor; scope; scope = scope->parentProcessor.get()) {
            const auto found = scope->variables.find(name);
            if (found == scope->variables.end())
                continue;
            const VykVariable *variable = found->second.get();
            if (!variable)
                return ExportValueType::unresolved();
            const auto *stored = variable->isVariableModel() ? dynamic_cast<const VariableModel *>(variable) : nullptr;
            if (stored && stored->isDynamic)
                return ExportValueType::unresolved();
            const bool makeNullable =
                variable->nullable || variable->dataType.nullable() || (stored && stored->hasNullInitialValue());
            return {variable->dataType.withNullable(makeNullable),
                    makeNullable ? ExportNullability::nullable : ExportNullability::unknown,
                    TypeProvenance::declaration};
        }
        if (m_scope.project)
            if (const auto *state = m_scope.project->appState.find(name); state && *state)
                return TypedValueScope::declaredVariable(**state);
        return ExportValueType::unresolved();
    }

    static ExportValueType authField(const std::string &field)
    {
        if (field == "isLoggedIn" || field == "isLoading")
            return {DataType::boolType(), ExportNullability::nonNull, TypeProvenance::declaration};
        if (field == "user.emailVerified")
            return {DataType::boolType().withNullable(true), ExportNullability::nullable, TypeProvenance::declaration};
        if (field == "user.id" || field == "user.email" || field == "user.displayName")
            return {DataType::stringType().withNullable(true), ExportNullability::nullable,
                    TypeProvenance::declaration};
        return ExportValueType::unresolved();
    }

    ExportValueType member(const std::string &prefix, const std::string &name, const Expr &prefixNode) const
    {
        if (prefix == "appState") {
            if (m_scope.project)
                if (const auto *state = m_scope.project->appState.find(name); state && *state)
                    return TypedValueScope::declaredVariable(**state);
            return ExportValueType::unresolved();
        }
        if (prefix == "pageState") {
            if (m_scope.page)
                if (const auto *state = m_scope.page->pageState.find(name); state && *state)
                    return TypedValueScope::declaredVariable(**state);
            return ExportValueType::unresolved();
        }
        if (prefix == "state") {
            if (m_scope.component)
                if (const auto *state = m_scope.component->componentState.find(name); state && *state)
                    return TypedValueScope::declaredVariable(**state);
            return ExportValueType::unresolved();
        }
        if (prefix == "params" || prefix == "widget") {
            if (m_scope.page)
                if (const auto *parameter = m_scope.page->pageParameters.find(name)) {
                    const DataType type = parameter->exportType();
                    return {type, type.nullable() ? ExportNullability::nullable : ExportNullability::nonNull,
                            TypeProvenance::declaration};
                }
            return ExportValueType::unresolved();
        }
        if (prefix == "actionOutputs")
            return m_scope.actionOutput(name);
        if (prefix == "Auth")
            return authField(name);
        if (prefix == "Colors")
            return known(colorType());
        return property(type(prefixNode), name);
    }

    ExportValueType propertyAccess(const Expr &e) const
    {
        if (e.nullAware || e.kids.empty())
            return ExportValueType::unresolved();
        const Expr &target = *e.kids.front();
        if (target.text == "AppState.instance")
            return member("appState", e.name, target);
        if (target.text == "Auth.user")
            return authField("user." + e.name);
        if (target.kind == Expr::Kind::member && !target.nullAware && target.kids.front()->kind == Expr::Kind::identifier &&
            target.kids.front()->name == "triggerInputs")
            return m_scope.triggerInput(target.name, e.name);
        return property(type(target), e.name);
    }

    static ExportValueType property(const ExportValueType &v, const std::string &name)
    {
        if (!v.isKnown() || v.nullability != ExportNullability::nonNull)
            return ExportValueType::unresolved();
        const DataType plain = v.dataType->withNullable(false);
        const bool sized = plain.name() == "String" || plain.isList() || plain.isMap();
        if (name == "length" && sized)
            return known(DataType::intType());
        if ((name == "isEmpty" || name == "isNotEmpty") && sized)
            return known(DataType::boolType());
        if ((name == "isNegative" || name == "isFinite" || name == "isNaN") && BindingNumericTypes::kindOf(plain))
            return known(DataType::boolType());
        return ExportValueType::unresolved();
    }

    ExportValueType invocation(const Expr &e) const
    {
        if (!e.hasTarget)
            return construct(e.name);
        const Expr &target = *e.kids.front();
        if (target.kind == Expr::Kind::identifier && (target.name == "Color" || target.name == "DateTime"))
            return construct(target.name);
        if (e.nullAware)
            return ExportValueType::unresolved();
        if (e.name == "toString" && e.argumentCount == 0)
            return known(DataType::stringType());
        const ExportValueType receiver = type(target);
        if (!receiver.isKnown() || receiver.nullability != ExportNullability::nonNull)
            return ExportValueType::unresolved();
        const DataType plain = receiver.dataType->withNullable(false);
        const bool number = BindingNumericTypes::kindOf(plain).has_value();
        const bool string = plain.name() == "String" && !plain.vykName();
        const std::string &m = e.name;
        if (number) {
            if (m == "toDouble")
                return known(DataType::doubleType());
            if (m == "toInt" || m == "round" || m == "floor" || m == "ceil" || m == "truncate")
                return known(DataType::intType());
            if (m == "abs")
                return known(plain);
        }
        if (string) {
            if (m == "trim" || m == "toUpperCase" || m == "toLowerCase" || m == "trimLeft" || m == "trimRight")
                return known(DataType::stringType());
            if (m == "contains" || m == "startsWith" || m == "endsWith")
                return known(DataType::boolType());
        }
        if (m == "contains" && plain.isList())
            return known(DataType::boolType());
        if (m == "containsKey" && plain.isMap())
            return known(DataType::boolType());
        return ExportValueType::unresolved();
    }

    const TypedValueScope &m_scope;
};

} // namespace

ExportValueType TypedExpressionTypes::infer(const std::string &code, const TypedValueScope &scope)
{
    const std::string text = trimmedText(code);
    if (text.empty())
        return ExportValueType::unresolved();
    if (auto literal = TypedExportBoundary::typeOfLiteral(text))
        return *literal;
    const ExprPtr parsed = parse(text);
    if (!parsed)
        return ExportValueType::unresolved();
    return Inference(scope).type(*parsed);
}

bool TypedExpressionTypes::isExpression(const std::string &code)
{
    const std::string text = trimmedText(code);
    return !text.empty() && parse(text) != nullptr;
}

bool TypedExpressionTypes::isCollectionLiteral(const std::string &code)
{
    const std::string text = trimmedText(code);
    if (text.empty())
        return false;
    const ExprPtr parsed = parse(text);
    return parsed && parsed->kind == Expr::Kind::collection;
}

std::string TypedExpressionTypes::asLogicalAndOperand(const std::string &code)
{
    const std::string text = trimmedText(code);
    const ExprPtr parsed = text.empty() ? nullptr : parse(text);
    if (parsed && loosestBinding(*parsed) >= 6)
        return text;
    return "(" + text + ")";
}

bool TypedExpressionTypes::parseCacheHolds(const std::string &trimmedCode)
{
    return parseCache().contains(trimmedCode);
}

} // namespace brevane
