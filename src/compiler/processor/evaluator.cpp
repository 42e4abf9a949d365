// Evaluation of the parsed tree.

#include "compiler/argument_processor.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_date_time.h"
#include "compiler/classes/vyk_future.h"
#include "compiler/classes/vyk_module_classes.h"
#include "compiler/processor/check_only_config.h"
#include "compiler/processor/fiber.h"
#include "compiler/function_model.h"
#include "compiler/function_processor.h"
#include "compiler/processor/vyk_error_boundary.h"
#include "compiler/processor/nodes.h"
#include "compiler/processor/run_control.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include <algorithm>
#include <set>
#include <utility>
#include <charconv>
#include <cmath>
#include <cstring>

namespace brevane::vyk {

int computeDirectArity(FunctionNode &node);
inline int directArity(FunctionNode &node)
{
    return node.directArity != -2 ? node.directArity : computeDirectArity(node);
}
Value callDirect(Ctx &ctx, VykFunction &fn, std::vector<Arg> &args);
Value testMember(Ctx &ctx, const Value &target, const std::string &name, std::vector<Value> *args,
                 const std::vector<std::pair<std::string, Value>> *named = nullptr);

char *g_stackBase = nullptr;
long g_stackBudget = 3 * 1024 * 1024;

namespace {

constexpr size_t kMaxElements = size_t(1) << 22;  // strings and lists beyond this exhaust memory

[[gnu::always_inline]] inline Value &slotRef(Ctx &ctx, const NameRef &r)
{
    Frame *f = ctx.frame.get();
    for (int d = 0; d < r.depth; ++d)
        f = f->parent.get();
    return f->slot(r.slot);
}

VykInstance *selfInstance(Ctx &ctx)
{
    return ctx.self.isInstance() ? ctx.self.as<VykInstance>() : nullptr;
}

} // namespace

std::shared_ptr<VykClass> builtinClass(const std::string &name)
{
    static std::unordered_map<std::string, std::shared_ptr<VykClass>> table;
    static const char *names[] = {"int", "double", "num", "String", "List", "Map", "Set", "bool", "Object",
                                  "Iterable", "Future", "DateTime", "Duration", "Exception", "Error", "identical",
                                  "MapEntry"};
    if (auto module = moduleClass(name))
        return module;
    auto it = table.find(name);
    if (it != table.end())
        return it->second;
    for (const char *n : names) {
        if (name == n) {
            auto cls = std::make_shared<VykClass>();
            cls->name = name;
            // [std8b] Durations reach host code as host durations.
            if (name == "Duration")
                cls->converter = std::make_shared<DurationConverter>();
            table[name] = cls;
            return cls;
        }
    }
    return nullptr;
}

void stackGuard(char *&base, long &budget)
{
    base = g_stackBase;
    budget = g_stackBudget;
}

void setStackGuard(char *base, long budget)
{
    g_stackBase = base;
    g_stackBudget = budget > 0 ? budget : 3 * 1024 * 1024;
}

void nativeStackExhausted(Ctx &ctx)
{
    fail(ctx, VykProcessErrorType::runtimeError, "Stack overflow: the code nests calls or expressions too deeply.");
}

StackBase::StackBase()
{
    char here;
    if (!g_stackBase) {
        g_stackBase = &here;
        owner = true;
    }
}

StackBase::~StackBase()
{
    if (owner)
        g_stackBase = nullptr;
}

void stepsExhausted(Ctx &ctx)
{
    fail(ctx, VykProcessErrorType::runtimeError, "The code ran too long and was stopped.");
}

void checkSize(Ctx &ctx, size_t size)
{
    // Building large values counts as work in bounded runs.
    if (Processor::maxSteps > 0) {
        Processor::steps += static_cast<long>(std::min<size_t>(size, kMaxElements) / 8);
        if (Processor::steps > Processor::maxSteps)
            fail(ctx, VykProcessErrorType::runtimeError, "The code ran too long and was stopped.");
    }
    if (size > kMaxElements)
        fail(ctx, VykProcessErrorType::runtimeError, "Out of memory: a string or list grew too large.");
}

[[noreturn]] void failAt(const std::string &scopeName, VykProcessErrorType type, const std::string &message)
{
    throw VykProcessError(message, scopeName, type);
}

[[noreturn]] void fail(Ctx &ctx, VykProcessErrorType type, const std::string &message)
{
    failAt(ctx.scope ? ctx.scope->name : std::string(), type, message);
}

int Expr::evalCondition(Ctx &ctx, Value &value)
{
    value = eval(ctx);
    return value.isBool() ? value.asBool() : -1;
}

void Expr::assign(Ctx &ctx, const Value &)
{
    fail(ctx, VykProcessErrorType::syntaxError, "Invalid assignment target");
}

// ------------------------------------------------------------ value texts

std::string formatDouble(double d)
{
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0)
        return std::signbit(d) ? "-0.0" : "0.0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    size_t e = sci.find('e');
    std::string mant = sci.substr(0, e);
    int exp = std::stoi(sci.substr(e + 1));
    bool neg = mant[0] == '-';
    if (neg)
        mant.erase(0, 1);
    std::string digits;
    for (char c : mant) {
        if (c != '.')
            digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    if (exp >= 21 || exp < -6) {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "e";
        out += exp >= 0 ? "+" : "-";
        out += std::to_string(std::abs(exp));
    } else if (exp >= 0) {
        if (static_cast<int>(digits.size()) <= exp + 1) {
            out = digits + std::string(static_cast<size_t>(exp + 1) - digits.size(), '0') + ".0";
        } else {
            out = digits.substr(0, static_cast<size_t>(exp + 1)) + "." + digits.substr(static_cast<size_t>(exp + 1));
        }
    } else {
        out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    }
    return neg ? "-" + out : out;
}

namespace {

std::string typeCodeOr(const DataType *type)
{
    return type ? DataType::dataTypeToCode(*type) : std::string("dynamic");
}

} // namespace

std::string typeName(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::null:
        return "Null";
    case Value::Kind::boolean:
        return "bool";
    case Value::Kind::integer:
        return "int";
    case Value::Kind::floating:
        return "double";
    case Value::Kind::string:
        return "String";
    case Value::Kind::list:
        return "List<" + (v.listObj()->elementType ? DataType::dataTypeToCode(*v.listObj()->elementType)
                                                   : std::string("dynamic"))
            + ">";
    case Value::Kind::map:
        return "Map<" + typeCodeOr(v.mapObj()->keyType.get()) + ", " + typeCodeOr(v.mapObj()->valueType.get()) + ">";
    case Value::Kind::set:
        return "Set<" + typeCodeOr(v.mapObj()->keyType.get()) + ">";
    case Value::Kind::function:
        return "Function";
    case Value::Kind::instance:
        return v.as<VykInstance>()->vykClass->name;
    case Value::Kind::klass:
        return "Type";
    case Value::Kind::enumeration:
        return v.as<VykEnum>()->name;
    case Value::Kind::enumValue:
        return v.as<VykEnumValue>()->enumName;
    case Value::Kind::future:
        return "Future<" + DataType::dataTypeToCode(v.as<FutureObj>()->elementType) + ">";
    case Value::Kind::test:
        return DataType::dataTypeToCode(v.as<TestObj>()->type);
    default:
        return "dynamic";
    }
}

DataType valueDataType(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::null:
        return DataType::dynamicType();
    case Value::Kind::boolean:
        return DataType::boolType();
    case Value::Kind::integer:
        return DataType::intType();
    case Value::Kind::floating:
        return DataType::doubleType();
    case Value::Kind::string:
        return DataType::stringType();
    case Value::Kind::list:
        return DataType::list(v.listObj()->elementType ? std::optional<DataType>(*v.listObj()->elementType)
                                                       : std::nullopt);
    case Value::Kind::map:
        if (const MapObj *m = v.mapObj(); m->keyType || m->valueType)
            return DataType::map(std::vector<DataType>{m->keyType ? *m->keyType : DataType::dynamicType(),
                                                       m->valueType ? *m->valueType : DataType::dynamicType()});
        return DataType::map();
    case Value::Kind::set:
        if (const MapObj *m = v.mapObj(); m->keyType)
            return DataType::set(*m->keyType);
        return DataType::set();
    case Value::Kind::function:
        return DataType::vykFunction();
    case Value::Kind::instance:
        return DataType::vykInstance(v.as<VykInstance>()->vykClass->name);
    case Value::Kind::klass:
        return DataType::vykType(v.as<VykClass>()->name);
    case Value::Kind::enumeration:
        return DataType::vykEnum(v.as<VykEnum>()->name);
    case Value::Kind::enumValue:
        return DataType::vykEnumValue(v.as<VykEnumValue>()->enumName);
    case Value::Kind::future:
        return DataType::future(v.as<FutureObj>()->elementType);
    default:
        return DataType::dynamicType();
    }
}

Value testValue(const DataType &type, std::optional<bool> nullable)
{
    auto t = std::make_shared<TestObj>();
    t->type = type;
    t->nullable = nullable.value_or(type.nullable());
    return Value::object(Value::Kind::test, t);
}

DataType staticType(const Value &v)
{
    if (v.isTest())
        return v.as<TestObj>()->type;
    return valueDataType(v);
}

DataType operatorOutputType(const std::string &op, const std::optional<DataType> &left, const DataType &right)
{
    auto named = [](const std::optional<DataType> &t, const char *n) { return t && t->name() == n; };
    if (op == "<" || op == ">" || op == "<=" || op == ">=" || op == "==" || op == "!=" || op == "!" || op == "&&"
        || op == "||")
        return DataType::boolType();
    if ((op == "&" || op == "|" || op == "^") && named(left, "bool") && right.name() == "bool")
        return DataType::boolType();
    if ((op == "+" || op == "+=") && named(left, "String"))
        return DataType::stringType();
    if (op == "/" || op == "/=")
        return DataType::doubleType();
    if (op == "??")
        return left && !left->isDynamic() ? left->withNullable(false) : right;
    if (op == "+" || op == "-" || op == "*" || op == "%" || op == "++" || op == "--" || op == "+=" || op == "-="
        || op == "*=") {
        if (named(left, "double") || right.name() == "double")
            return DataType::doubleType();
        if (named(left, "num") || right.name() == "num")
            return DataType::numType();
    }
    return DataType::intType();
}

namespace {

void appendDisplay(Ctx *ctx, const Value &v, std::u16string &out, int depth);

void appendSeq(Ctx *ctx, const std::vector<Value> &items, std::u16string &out, int depth, char16_t open,
               char16_t close)
{
    out += open;
    bool first = true;
    for (const Value &i : items) {
        if (!first)
            out += u", ";
        first = false;
        appendDisplay(ctx, i, out, depth + 1);
    }
    out += close;
}

// Containers being printed, so a list that holds itself prints "[...]" as in Dart.
std::vector<const void *> g_printing;

struct PrintGuard {
    explicit PrintGuard(const void *id) { g_printing.push_back(id); }
    ~PrintGuard() { g_printing.pop_back(); }
};

void appendDisplay(Ctx *ctx, const Value &v, std::u16string &out, int depth)
{
    if (depth > 64 || out.size() > kMaxElements) {
        out += u"...";
        return;
    }
    if ((v.isList() || v.isMap() || v.isSet())
        && std::find(g_printing.begin(), g_printing.end(), v.identity()) != g_printing.end()) {
        out += v.isList() ? u"[...]" : u"{...}";
        return;
    }
    PrintGuard guard(v.isList() || v.isMap() || v.isSet() ? v.identity() : nullptr);
    switch (v.kind()) {
    case Value::Kind::null:
        out += u"null";
        return;
    case Value::Kind::boolean:
        out += v.asBool() ? u"true" : u"false";
        return;
    case Value::Kind::integer:
        out += toUtf16(std::to_string(v.asInt()));
        return;
    case Value::Kind::floating:
        out += toUtf16(formatDouble(v.asDouble()));
        return;
    case Value::Kind::string:
        out += v.asString();
        return;
    case Value::Kind::list: {
        auto *l = v.listObj();
        appendSeq(ctx, l->items, out, depth, l->iterableView ? u'(' : u'[', l->iterableView ? u')' : u']');
        return;
    }
    case Value::Kind::set: {
        std::vector<Value> keys;
        for (auto &e : v.mapObj()->entries)
            keys.push_back(e.first);
        appendSeq(ctx, keys, out, depth, u'{', u'}');
        return;
    }
    case Value::Kind::map: {
        out += u'{';
        bool first = true;
        for (auto &e : v.mapObj()->entries) {
            if (!first)
                out += u", ";
            first = false;
            appendDisplay(ctx, e.first, out, depth + 1);
            out += u": ";
            appendDisplay(ctx, e.second, out, depth + 1);
        }
        out += u'}';
        return;
    }
    case Value::Kind::function:
        out += u"Closure: " + toUtf16(DataType::dataTypeToCode(v.as<VykFunction>()->dataType()));
        return;
    case Value::Kind::instance: {
        auto *inst = v.as<VykInstance>();
        if (dateDisplay(v, out))
            return;
        if (ctx && inst->vykClass->decl) {
            for (auto &m : inst->vykClass->decl->methods) {
                if (m->name == "toString" && !m->isStatic && m->params.empty()) {
                    std::vector<Value> none;
                    std::vector<std::pair<std::string, Value>> noNamed;
                    auto fn = std::make_shared<VykFunction>();
                    fn->name = "toString";
                    fn->node = m;
                    fn->program = inst->vykClass->program;
                    fn->boundSelf = v;
                    fn->processor = ctx->scope ? ctx->scope->weak_from_this() : std::weak_ptr<Processor>();
                    fn->owner = ctx->scope;
                    Value r = invokeFunction(*ctx, fn, none, noNamed);
                    appendDisplay(ctx, r, out, depth + 1);
                    return;
                }
            }
        }
        if (inst->processor) {
            out += toUtf16(inst->toString());
            return;
        }
        if (!inst->vykClass->decl && inst->vykClass->name == "MapEntry" && inst->fields.size() == 2) {
            out += u"MapEntry(";
            appendDisplay(ctx, inst->fields[0].second, out, depth + 1);
            out += u": ";
            appendDisplay(ctx, inst->fields[1].second, out, depth + 1);
            out += u')';
            return;
        }
        out += u"Instance of '" + toUtf16(inst->vykClass->name) + u"'";
        return;
    }
    case Value::Kind::klass:
        out += toUtf16(v.as<VykClass>()->name);
        return;
    case Value::Kind::enumeration:
        out += toUtf16(v.as<VykEnum>()->name);
        return;
    case Value::Kind::enumValue:
        out += toUtf16(v.as<VykEnumValue>()->toString());
        return;
    case Value::Kind::future:
        out += u"Instance of '" + toUtf16(typeName(v)) + u"'";
        return;
    case Value::Kind::test: {
        // A check shows the sample a value of the type would have.
        const DataType &t = v.as<TestObj>()->type;
        out += t.name() == "int" || t.name() == "num" ? u"0" : t.name() == "double" ? u"0.0"
            : t.name() == "bool" ? u"false" : t.name() == "String" ? u"" : u"null";
        return;
    }
    default:
        out += u"Instance of 'Object'";
        return;
    }
}

} // namespace

std::u16string toDisplay(Ctx *ctx, const Value &v)
{
    if (v.isString())
        return v.asString();
    std::u16string out;
    appendDisplay(ctx, v, out, 0);
    return out;
}

std::string toDisplayUtf8(Ctx *ctx, const Value &v)
{
    return toUtf8(toDisplay(ctx, v));
}

// ------------------------------------------------------------ type checks

bool fitSlot(Value &v, const DataType *type)
{
    if (!type || valueMatchesType(v, *type, type->nullable()))
        return true;
    if (v.isInt() && type->name() == "double") {
        v = Value::floating(static_cast<double>(v.asInt()));
        return true;
    }
    return false;
}

void MapObj::setTypes(const DataType *key, const DataType *value)
{
    auto slot = [](const DataType *type, std::unique_ptr<DataType> &stored, SlotKind &kind) {
        TypeSpec spec;
        if (type) {
            spec.type = *type;
            spec.written = true;
        }
        switch (spec.quickKind()) {
        case TypeSpec::Kind::unknown:
        case TypeSpec::Kind::any:
            kind = SlotKind::any;
            break;
        case TypeSpec::Kind::integer:
            kind = SlotKind::integer;
            break;
        case TypeSpec::Kind::floating:
            kind = SlotKind::floating;
            break;
        case TypeSpec::Kind::number:
            kind = SlotKind::number;
            break;
        case TypeSpec::Kind::string:
            kind = SlotKind::string;
            break;
        case TypeSpec::Kind::boolean:
            kind = SlotKind::boolean;
            break;
        case TypeSpec::Kind::other:
            kind = SlotKind::other;
            break;
        }
        // A nullable slot also admits null: the name alone does not decide.
        if (kind != SlotKind::any && type->nullable())
            kind = SlotKind::other;
        stored = kind == SlotKind::any ? nullptr : std::make_unique<DataType>(*type);
    };
    slot(key, keyType, keyKind);
    slot(value, valueType, valueKind);
}

void checkMapEntry(Ctx &ctx, const Value &map, Value &key, Value *value)
{
    const MapObj *m = map.mapObj();
    if (!fitSlot(key, m->keyType.get(), m->keyKind))
        fail(ctx, VykProcessErrorType::typeError, "Cannot store a value of type " + typeName(key) + " in " + typeName(map));
    if (value && !fitSlot(*value, m->valueType.get(), m->valueKind))
        fail(ctx, VykProcessErrorType::typeError,
             "Cannot store a value of type " + typeName(*value) + " in " + typeName(map));
}

bool valueMatchesType(const Value &v, const DataType &type, bool nullable)
{
    if (v.isTest()) {
        DataType t = v.as<TestObj>()->type.withNullable(false);
        return t.isDynamic() || t.canAssignedTo(type.withNullable(false))
            || (t.name() == "int" && (type.name() == "double" || type.name() == "num"));
    }
    const std::string &n = type.name();
    if (n == "dynamic" || n == DataType::kUndetermined || n == DataType::kUnknown || n == DataType::kGeneric)
        return true;
    if (v.isNull())
        return nullable || n == "Null" || n == "void";
    if (n == "int")
        return v.isInt();
    if (n == "double")
        return v.isDouble();
    if (n == "num")
        return v.isNum();
    if (n == "String")
        return v.isString();
    if (n == "bool")
        return v.isBool();
    if (n == "void")
        return true;
    if (n == DataType::kVykFunction)
        return v.isFunction();
    if (n == DataType::kFuture)
        return v.kind() == Value::Kind::future;
    if (n == DataType::kEnum || n == DataType::kEnumValue)
        return v.kind() == Value::Kind::enumValue && v.as<VykEnumValue>()->enumName == type.vykName();
    if (n == DataType::kType)
        return v.kind() == Value::Kind::klass;
    if (n == DataType::kVykInstance) {
        const std::string &c = type.vykName().value_or("");
        if (c == "Object")
            return true;
        if (c == "List")
            return v.isList();
        if (c == "Map")
            return v.isMap();
        if (c == "Set")
            return v.isSet();
        if (c == "Iterable")
            return v.isList() || v.isSet();
        if (c == "Future")
            return v.kind() == Value::Kind::future;
        if (v.isInstance()) {
            for (const VykClass *k = v.as<VykInstance>()->vykClass.get(); k; k = k->subClassOf.get()) {
                if (k->name == c)
                    return true;
            }
        }
        return false;
    }
    return true;
}

namespace {

std::string typeCode(const DataType &t)
{
    try {
        return DataType::dataTypeToCode(t.withNullable(false));
    } catch (...) {
        return t.toString();
    }
}

Value convertForStore(const Value &v, const TypeSpec &spec)
{
    if (v.isInt() && spec.type.name() == "double")
        return Value::floating(static_cast<double>(v.asInt()));
    return v;
}

} // namespace

TypeSpec::Kind TypeSpec::computeKind() const
{
    const std::string &n = type.name();
    if (!written || isVar || n == "dynamic" || n == DataType::kUndetermined || n == DataType::kUnknown
        || n == DataType::kGeneric)
        kind = Kind::any;
    else if (n == "int")
        kind = Kind::integer;
    else if (n == "double")
        kind = Kind::floating;
    else if (n == "num")
        kind = Kind::number;
    else if (n == "String")
        kind = Kind::string;
    else if (n == "bool")
        kind = Kind::boolean;
    else
        kind = Kind::other;
    return kind;
}

namespace {

// True when the quick classification decides; `ok` holds the answer.
[[gnu::always_inline]] inline bool quickMatch(const Value &v, const TypeSpec &spec, bool &ok)
{
    if (v.isTest()) {
        ok = true;
        return spec.quickKind() == TypeSpec::Kind::any;
    }
    switch (spec.quickKind()) {
    case TypeSpec::Kind::any:
        ok = true;
        return true;
    case TypeSpec::Kind::integer:
        ok = v.isInt();
        return !v.isNull();
    case TypeSpec::Kind::floating:
    case TypeSpec::Kind::number:
        ok = v.isNum();
        return !v.isNull();
    case TypeSpec::Kind::string:
        ok = v.isString();
        return !v.isNull();
    case TypeSpec::Kind::boolean:
        ok = v.isBool();
        return !v.isNull();
    default:
        return false;
    }
}

} // namespace

void checkStore(Ctx &ctx, const Value &v, const TypeSpec &spec, const std::string &name)
{
    if (v.isTest()) {
        if (!spec.written || spec.isVar || spec.type.isDynamic())
            return;
        const TestObj *t = v.as<TestObj>();
        if (!t->type.withNullable(false).canAssignedTo(spec.type.withNullable(false))
            && !(t->type.name() == "int" && (spec.type.name() == "double" || spec.type.name() == "num")))
            fail(ctx, VykProcessErrorType::typeError,
                 "Can't assign " + typeCode(t->type) + " to " + typeCode(spec.type));
        return;
    }
    bool quick = false;
    if (quickMatch(v, spec, quick) && quick)
        return;
    if (!spec.written || spec.isVar)
        return;
    if (v.isNull()) {
        if (!spec.nullable && !spec.type.isDynamic())
            fail(ctx, VykProcessErrorType::typeError, "value of " + name + " can not be null");
        return;
    }
    if (v.isInt() && (spec.type.name() == "double" || spec.type.name() == "num"))
        return;
    if (!valueMatchesType(v, spec.type, spec.nullable))
        fail(ctx, VykProcessErrorType::typeError,
             "Can't assign " + typeCode(valueDataType(v)) + " to " + typeCode(spec.type));
}

bool truthy(Ctx &ctx, const Value &v, const char *what)
{
    if (v.isTest() && (staticType(v).name() == "bool" || staticType(v).isDynamic()))
        return true;
    if (!v.isBool())
        fail(ctx, VykProcessErrorType::typeError,
             std::string("Invalid operand type for \"") + what + "\". Expected bool, got " + typeName(v) + ".");
    return v.asBool();
}

// ------------------------------------------------------------ names

namespace {

// A host-performed function as a callable value: it receives the evaluated
// arguments and the calling scope, and its result keeps the type of its value.
Value predefinedCall(std::shared_ptr<FunctionModel> model)
{
    std::string name = model->name;
    return makeHostFunction(name, [model = std::move(model)](Ctx &ctx, std::vector<Value> &args) -> Value {
        if (!model->perform)
            fail(ctx, VykProcessErrorType::internalError, "Processor not found.");
        std::exception_ptr failure;
        try {
            return model->perform(args, *ctx.scope);
        } catch (const VykProcessError &) {
            throw;
        } catch (const UserThrow &) {
            throw;
        } catch (const FiberCancelled &) {
            throw;
        } catch (const std::bad_alloc &) {
            throw;
        } catch (const std::exception &) {
            failure = std::current_exception();
        }
        throw VykErrorBoundary::hostCallError(failure, std::string(), true, ctx.scope->name);
    });
}

// A check reads a variable as a placeholder of its declared type.
Value readVariable(Ctx &ctx, VykVariable &v)
{
    if (isCheck() && !v.simulateEveryEnv) {
        bool undetermined = v.dataType.name() == DataType::kUndetermined;
        return testValue(undetermined ? staticType(v.storedValue) : v.dataType, v.nullable);
    }
    return v.getCall ? v.getCall(Value(), ctx.scope) : v.storedValue;
}

// A check reads a local value as a placeholder of the type it was stored with.
Value readLocalValue(const VykCacheValue &local)
{
    if (!isCheck() || local.value.isTest())
        return local.value;
    const DataType &t = local.dataType;
    if (t.name() == DataType::kUndetermined)
        return testValue(staticType(local.value));
    return testValue(t, t.nullable());
}

// A static value or function of the class whose body is running.
bool lookupClassStatic(Ctx &ctx, const std::string &name, Value &out)
{
    if (!ctx.currentClass)
        return false;
    auto sv = ctx.currentClass->staticValues.find(name);
    if (sv != ctx.currentClass->staticValues.end()) {
        out = sv->second;
        return true;
    }
    auto sf = ctx.currentClass->staticFunctions.find(name);
    if (sf != ctx.currentClass->staticFunctions.end()) {
        out = Value::object(Value::Kind::function, sf->second);
        return true;
    }
    return false;
}

// A variable or function of a built-in package ("dart:math" ...), in the
// order the packages were registered.
bool lookupPackages(Ctx &ctx, const std::string &name, Value &out, VykVariable **variable, bool *cacheable)
{
    for (auto &package : Processor::packages()) {
        if (!package.second)
            continue;
        auto var = package.second->variables.find(name);
        if (var != package.second->variables.end()) {
            out = readVariable(ctx, *var->second);
            if (variable && cacheable) {
                *variable = var->second.get();
                *cacheable = true;
            }
            return true;
        }
        auto fn = package.second->functions.find(name);
        if (fn != package.second->functions.end()) {
            out = Value::object(Value::Kind::function, fn->second);
            if (cacheable)
                *cacheable = true;
            return true;
        }
    }
    return false;
}

bool lookupGlobal(Ctx &ctx, const std::string &name, Value &out, VykVariable **variable = nullptr,
                  bool *cacheable = nullptr)
{
    if (cacheable)
        *cacheable = false;
    if (name == "scopeName") {
        // The name of the scope reading it; never cached, scopes differ.
        out = Value::utf8(ctx.scope->name);
        return true;
    }
    const CheckOnlyConfig *checkOnly = CheckOnlyConfig::current();
    for (Processor *p = ctx.scope; p; p = p->parentProcessor.get()) {
        // ---- scopes hidden from a component validation
        if (checkOnly && checkOnly->skips(p->name))
            continue;
        // ---- end
        auto lv = p->localValues.find(name);
        if (lv != p->localValues.end()) {
            out = readLocalValue(lv->second);
            return true;
        }
        auto var = p->variables.find(name);
        if (var != p->variables.end()) {
            VykVariable &v = *var->second;
            out = readVariable(ctx, v);
            if (variable && cacheable) {
                *variable = &v;
                *cacheable = true;
            }
            return true;
        }
        auto fn = p->functions.find(name);
        if (fn != p->functions.end()) {
            out = Value::object(Value::Kind::function, fn->second);
            if (cacheable)
                *cacheable = true;
            return true;
        }
    }
    if (lookupPackages(ctx, name, out, variable, cacheable))
        return true;
    if (lookupClassStatic(ctx, name, out))
        return true;
    auto cls = Processor::classes().find(name);
    if (cls != Processor::classes().end()) {
        out = Value::object(Value::Kind::klass, cls->second);
        return true;
    }
    auto en = Processor::enums().find(name);
    if (en != Processor::enums().end()) {
        out = Value::object(Value::Kind::enumeration, en->second);
        return true;
    }
    if (auto b = builtinClass(name)) {
        out = Value::object(Value::Kind::klass, b);
        return true;
    }
    if (auto e = moduleEnum(name)) {
        out = Value::object(Value::Kind::enumeration, e);
        return true;
    }
    for (FunctionModelTable *table : {&Processor::predefinedFunctions(), &Processor::predefinedSpecificFunctions()}) {
        if (auto model = table->find(name)) {
            out = predefinedCall(std::move(model));
            return true;
        }
    }
    auto &globals = Processor::builtinFunctions();
    auto g = globals.find(name);
    if (g != globals.end()) {
        out = g->second;
        return true;
    }
    auto &common = Processor::commonFunctions();
    auto c = common.find(name);
    if (c != common.end() && c->second) {
        out = Value::object(Value::Kind::function, c->second);
        return true;
    }
    if (Processor::operationType == OperationType::checkOnly) {
        auto co = ctx.scope->checkOnlyValues.find(name);
        if (co != ctx.scope->checkOnlyValues.end()) {
            out = co->second;
            return true;
        }
    }
    return false;
}

// The function a call by name runs, in the order calls resolve names:
// class constructors, named scopes, static and common functions, the scope
// chain, then the host tables. Variables and local values of the chain must
// hold something callable.
bool lookupCall(Ctx &ctx, const std::string &name, Value &out, VykVariable **variable, bool *cacheable)
{
    *cacheable = false;
    *variable = nullptr;
    auto asFunction = [&](const std::shared_ptr<VykFunction> &f) {
        out = Value::object(Value::Kind::function, f);
        *cacheable = true;
        return true;
    };
    if (lookupClassStatic(ctx, name, out))
        return true;
    auto cls = Processor::classes().find(name);
    if (cls != Processor::classes().end()) {
        out = Value::object(Value::Kind::klass, cls->second);
        *cacheable = true;
        return true;
    }
    if (auto b = builtinClass(name)) {
        out = Value::object(Value::Kind::klass, b);
        *cacheable = true;
        return true;
    }
    // ---- scopes hidden from a component validation
    const CheckOnlyConfig *checkOnly = CheckOnlyConfig::current();
    auto hidden = [checkOnly](const Processor *p) { return checkOnly && checkOnly->skips(p->name); };
    // ---- end
    if (!ctx.scope->declarativeOnly) {
        auto named = Processor::processorMap().find(name);
        if (named != Processor::processorMap().end() && named->second && !hidden(named->second.get())) {
            auto f = named->second->functions.find(name);
            if (f == named->second->functions.end() || !f->second)
                fail(ctx, VykProcessErrorType::referenceError,
                     "No constructor \"" + name + "\" found in class \"" + name + "\".");
            return asFunction(f->second);
        }
    }
    auto sf = ctx.scope->staticFunctions.find(name);
    if (sf != ctx.scope->staticFunctions.end() && !hidden(ctx.scope))
        return asFunction(sf->second);
    if (Processor *parent = ctx.scope->parentProcessor.get(); parent && !hidden(parent)) {
        auto psf = parent->staticFunctions.find(name);
        if (psf != parent->staticFunctions.end())
            return asFunction(psf->second);
    }
    auto &common = Processor::commonFunctions();
    auto c = common.find(name);
    if (c != common.end() && c->second)
        return asFunction(c->second);
    for (Processor *p = ctx.scope; p; p = p->parentProcessor.get()) {
        if (hidden(p))
            continue;
        auto fn = p->functions.find(name);
        if (fn != p->functions.end())
            return asFunction(fn->second);
        auto var = p->variables.find(name);
        if (var != p->variables.end()) {
            out = readVariable(ctx, *var->second);
            *variable = var->second.get();
            *cacheable = true;
            return true;
        }
        auto lv = p->localValues.find(name);
        if (lv != p->localValues.end()) {
            out = readLocalValue(lv->second);
            return true;
        }
    }
    if (lookupPackages(ctx, name, out, variable, cacheable))
        return true;
    for (FunctionModelTable *table : {&Processor::predefinedFunctions(), &Processor::predefinedSpecificFunctions()}) {
        if (auto model = table->find(name)) {
            out = predefinedCall(std::move(model));
            return true;
        }
    }
    auto &globals = Processor::builtinFunctions();
    auto g = globals.find(name);
    if (g != globals.end()) {
        out = g->second;
        return true;
    }
    if (Processor::operationType == OperationType::checkOnly) {
        auto co = ctx.scope->checkOnlyValues.find(name);
        if (co != ctx.scope->checkOnlyValues.end()) {
            out = co->second;
            return true;
        }
    }
    fail(ctx, VykProcessErrorType::runtimeError, "Method " + name + " not found");
}

// A variable or local value called by name holds no function.
void checkCallable(Ctx &ctx, const std::string &name, const Value &v)
{
    if (v.isFunction() || v.kind() == Value::Kind::klass)
        return;
    if (v.isTest()) {
        // A placeholder of a core value type is known not to be callable.
        static const std::set<std::string> plain{"int", "double", "num", "bool", "String", "List", "Map", "Set"};
        if (!plain.count(staticType(v).name()))
            return;
    }
    fail(ctx, VykProcessErrorType::runtimeError, name + " is not a Method.");
}

void ensureStatics(Ctx &ctx, const std::shared_ptr<VykClass> &cls);

} // namespace

Value NameExpr::eval(Ctx &ctx)
{
    switch (ref.where) {
    case NameRef::Where::local:
        return slotRef(ctx, ref);
    case NameRef::Where::member: {
        VykInstance *self = selfInstance(ctx);
        if (!self)
            fail(ctx, VykProcessErrorType::referenceError, "\"this\" is not available in the current scope.");
        if (Value *f = self->field(name))
            return *f;
        Value target = ctx.self;
        Value out;
        MemberExpr tmp;
        (void)tmp;
        if (self->vykClass->decl) {
            for (auto &m : self->vykClass->decl->methods) {
                if (m->name == name && !m->isStatic) {
                    auto fn = std::make_shared<VykFunction>();
                    fn->name = name;
                    fn->node = m;
                    fn->program = self->vykClass->program;
                    fn->boundSelf = target;
                    fn->processor = ctx.scope->weak_from_this();
    fn->owner = ctx.scope;
                    fn->returnType = m->returnType.type;
                    return Value::object(Value::Kind::function, fn);
                }
            }
        }
        fail(ctx, VykProcessErrorType::referenceError, "Variable \"" + name + "\" does not exist in " + ctx.scope->name);
    }
    default:
        break;
    }
    if (cacheVersion == Processor::structureVersion && cacheScope == ctx.scope && !ctx.currentClass) {
        if (cachedVariable) {
            Value v = readVariable(ctx, *cachedVariable);
            if (callee)
                checkCallable(ctx, name, v);
            return v;
        }
        return cachedValue;
    }
    Value out;
    VykVariable *variable = nullptr;
    bool cacheable = false;
    if (callee) {
        lookupCall(ctx, name, out, &variable, &cacheable);
        if (variable || (!cacheable && !out.isFunction()))
            checkCallable(ctx, name, out);
        if (cacheable && !ctx.currentClass) {
            cacheVersion = Processor::structureVersion;
            cacheScope = ctx.scope;
            cachedVariable = variable;
            if (pinned)
                retired.push_back(std::move(cachedValue));
            cachedValue = variable ? Value() : out;
        }
        return out;
    }
    if (lookupGlobal(ctx, name, out, &variable, &cacheable)) {
        if (cacheable && !ctx.currentClass) {
            cacheVersion = Processor::structureVersion;
            cacheScope = ctx.scope;
            cachedVariable = variable;
            if (pinned)
                retired.push_back(std::move(cachedValue));
            cachedValue = variable ? Value() : out;
        }
        return out;
    }
    fail(ctx, VykProcessErrorType::referenceError, "Variable \"" + name + "\" does not exist in " + ctx.scope->name);
}

void NameExpr::assign(Ctx &ctx, const Value &value)
{
    if (ctx.config && ctx.config->readOnly)
        return;
    switch (ref.where) {
    case NameRef::Where::local: {
        if (declaredFinal && (!finalAssignedLater || !slotRef(ctx, ref).isNull()))
            fail(ctx, VykProcessErrorType::typeError, "Cannot change the value of final variable \"" + name + "\".");
        if (declared) {
            TypeSpec::Kind k = declared->quickKind();
            if (k == TypeSpec::Kind::any || (k == TypeSpec::Kind::integer && value.isInt())) {
                slotRef(ctx, ref) = value;
                return;
            }
            checkStore(ctx, value, *declared, name);
            slotRef(ctx, ref) = convertForStore(value, *declared);
        } else {
            slotRef(ctx, ref) = value;
        }
        return;
    }
    case NameRef::Where::member: {
        VykInstance *self = selfInstance(ctx);
        if (!self)
            fail(ctx, VykProcessErrorType::referenceError, "\"this\" is not available in the current scope.");
        MemberExpr::assignField(ctx, *self, name, value);
        return;
    }
    default:
        break;
    }
    if (ctx.currentClass) {
        auto sv = ctx.currentClass->staticValues.find(name);
        if (sv != ctx.currentClass->staticValues.end()) {
            sv->second = value;
            return;
        }
    }
    ctx.scope->setVariable(name, value);
}

Value ThisExpr::eval(Ctx &ctx)
{
    if (!ctx.self.isInstance())
        fail(ctx, VykProcessErrorType::referenceError, "\"this\" is not available in the current scope.");
    return ctx.self;
}

// ------------------------------------------------------------ members

void MemberExpr::assignField(Ctx &ctx, VykInstance &inst, const std::string &name, const Value &value)
{
    // A member kept as a variable with a setter (a live state member) is
    // stored through that setter.
    if (inst.processor && std::none_of(inst.fields.begin(), inst.fields.end(),
                                       [&](const auto &own) { return own.first == name; })) {
        auto member = inst.processor->variables.find(name);
        if (member != inst.processor->variables.end() && member->second && member->second->setCall) {
            member->second->setValue(ctx.scope, value);
            return;
        }
    }
    Value *f = inst.field(name);
    if (!f)
        fail(ctx, VykProcessErrorType::referenceError,
             "Class \"" + inst.vykClass->name + "\" has no field \"" + name + "\".");
    if (inst.vykClass->decl) {
        for (auto &fd : inst.vykClass->decl->fields) {
            if (fd.name == name) {
                if (fd.isFinal && !inst.constructing)
                    fail(ctx, VykProcessErrorType::typeError,
                         "Cannot change the value of final variable \"" + name + "\".");
                checkStore(ctx, value, fd.type, name);
                *f = convertForStore(value, fd.type);
                return;
            }
        }
    }
    *f = value;
}

namespace {

std::shared_ptr<VykFunction> boundMethod(Ctx &ctx, const Value &target, const std::shared_ptr<FunctionNode> &m,
                                         const std::shared_ptr<Program> &program)
{
    auto fn = std::make_shared<VykFunction>();
    fn->name = m->name;
    fn->node = m;
    fn->program = program;
    fn->boundSelf = target;
    fn->processor = ctx.scope->weak_from_this();
    fn->owner = ctx.scope;
    fn->returnType = m->returnType.type;
    fn->canReturnNull = m->returnType.nullable;
    return fn;
}

bool memberOf(Ctx &ctx, const Value &target, const std::string &name, Value &out)
{
    switch (target.kind()) {
    case Value::Kind::instance: {
        auto *inst = target.as<VykInstance>();
        if (inst->processor) {
            if (auto f = inst->fieldValue(name)) {
                out = *f;
                return true;
            }
            if (const auto *fn = inst->vykClass->vykFunctions.find(name)) {
                out = Value::object(Value::Kind::function, *fn);
                return true;
            }
        } else if (Value *f = inst->field(name)) {
            out = *f;
            return true;
        }
        if (inst->vykClass->decl) {
            for (auto &m : inst->vykClass->decl->methods) {
                if (m->name == name && !m->isStatic) {
                    out = Value::object(Value::Kind::function, boundMethod(ctx, target, m, inst->vykClass->program));
                    return true;
                }
            }
        }
        if (name == "runtimeType") {
            out = Value::object(Value::Kind::klass, inst->vykClass);
            return true;
        }
        if (!inst->vykClass->decl && dateInstanceGetter(ctx, target, name, out))
            return true;
        if (name == "hashCode") {
            out = Value::integer(static_cast<int64_t>(reinterpret_cast<uintptr_t>(inst) >> 4));
            return true;
        }
        return false;
    }
    case Value::Kind::klass: {
        auto cls = target.shared<VykClass>();
        if (cls->decl) {
            ensureStatics(ctx, cls);
            auto sv = cls->staticValues.find(name);
            if (sv != cls->staticValues.end()) {
                out = sv->second;
                return true;
            }
            auto sf = cls->staticFunctions.find(name);
            if (sf != cls->staticFunctions.end()) {
                out = Value::object(Value::Kind::function, sf->second);
                return true;
            }
            return false;
        }
        if (cls->isTableClass()) {
            out = cls->getValue(name, ctx.scope).value;
            return true;
        }
        return staticGetter(ctx, cls->name, name, out);
    }
    case Value::Kind::enumeration: {
        auto *en = target.as<VykEnum>();
        if (name == "values") {
            std::vector<Value> items;
            for (auto &v : en->values)
                items.push_back(Value::object(Value::Kind::enumValue, v));
            out = Value::list(std::move(items));
            return true;
        }
        out = en->getValue(name, ctx.scope->name).value;
        return true;
    }
    case Value::Kind::enumValue: {
        out = target.as<VykEnumValue>()->getValue(name, ctx.scope->name).value;
        return true;
    }
    default:
        return coreGetter(ctx, target, name, out);
    }
}

} // namespace

// A member of a placeholder: the member of a sample of its type, as a placeholder.
Value testMember(Ctx &ctx, const Value &target, const std::string &name, std::vector<Value> *args,
                 const std::vector<std::pair<std::string, Value>> *named)
{
    DataType t = staticType(target);
    if (t.isVykInstance() && t.vykName()) {
        auto it = Processor::classes().find(*t.vykName());
        if (it != Processor::classes().end() && it->second->decl) {
            for (auto &f : it->second->decl->fields) {
                if (f.name == name)
                    return testValue(f.type.type, f.type.nullable);
            }
            for (auto &m : it->second->decl->methods) {
                if (m->name == name)
                    return args ? testValue(m->returnType.written ? m->returnType.type : DataType::dynamicType())
                                : testValue(DataType::vykFunction());
            }
            fail(ctx, VykProcessErrorType::referenceError,
                 "Reference error: variable \"" + name + "\" not found in type \"" + t.toString() + "\"");
        }
    }
    if (t.isVykEnumValue()) {
        if (name == "name")
            return testValue(DataType::stringType(), false);
        if (name == "index")
            return testValue(DataType::intType(), false);
        fail(ctx, VykProcessErrorType::referenceError,
             "Enum value type \"" + t.toString() + "\" does not have member \"" + name + "\"");
    }
    Value sample;
    const std::string &n = t.name();
    if (n == "int" || n == "num")
        sample = Value::integer(0);
    else if (n == "double")
        sample = Value::floating(0);
    else if (n == "String")
        sample = Value::string(u"");
    else if (n == "bool")
        sample = Value::boolean(false);
    else if (t.isList())
        sample = Value::list();
    else if (t.isMap())
        sample = Value::map();
    else if (!target.isTest())
        sample = target;
    else
        return testValue(DataType::dynamicType());
    Value out;
    try {
        std::vector<Value> samples;
        if (args) {
            for (auto &a : *args)
                samples.push_back(a.isTest() ? Value() : a);
        }
        // Named arguments are checked by name; their placeholders are not called.
        std::vector<std::pair<std::string, Value>> sampleNamed;
        if (named) {
            for (auto &n : *named)
                sampleNamed.emplace_back(n.first, Value());
        }
        bool found = args ? coreMethod(ctx, sample, name, samples, sampleNamed, out) : coreGetter(ctx, sample, name, out);
        if (!found)
            fail(ctx, VykProcessErrorType::referenceError,
                 "Reference error: variable \"" + name + "\" not found in type \"" + t.toString() + "\"");
    } catch (const VykProcessError &e) {
        if (e.type() == VykProcessErrorType::referenceError || e.type() == VykProcessErrorType::syntaxError)
            throw;
        return testValue(DataType::dynamicType());
    }
    return testValue(staticType(out), false);
}

Value MemberExpr::eval(Ctx &ctx)
{
    Value target = object->eval(ctx);
    if (target.isNull() && nullSafe)
        return Value();
    if (target.isTest())
        return testMember(ctx, target, name, nullptr);
    Value out;
    if (memberOf(ctx, target, name, out))
        return out;
    if (target.isNull())
        fail(ctx, VykProcessErrorType::runtimeError,
             "Cannot read \"" + name + "\" of null. Use \"?.\" when the value may be null.");
    fail(ctx, VykProcessErrorType::referenceError,
         "Reference error: variable \"" + name + "\" not found in type \"" + typeName(target) + "\"");
}

void MemberExpr::assign(Ctx &ctx, const Value &value)
{
    Value target = object->eval(ctx);
    if (target.isTest())
        return;
    if (target.isNull() && nullSafe)
        return;
    if (ctx.config && ctx.config->readOnly)
        return;
    if (target.isInstance()) {
        assignField(ctx, *target.as<VykInstance>(), name, value);
        return;
    }
    if (target.kind() == Value::Kind::klass) {
        auto cls = target.shared<VykClass>();
        ensureStatics(ctx, cls);
        auto sv = cls->staticValues.find(name);
        if (sv != cls->staticValues.end()) {
            sv->second = value;
            return;
        }
    }
    if (target.isList() && name == "length") {
        if (!value.isInt() || value.asInt() < 0)
            fail(ctx, VykProcessErrorType::runtimeError, "Invalid length " + toDisplayUtf8(&ctx, value));
        checkSize(ctx, static_cast<size_t>(value.asInt()));
        target.listObj()->items.resize(static_cast<size_t>(value.asInt()));
        return;
    }
    fail(ctx, VykProcessErrorType::referenceError,
         "Cannot set \"" + name + "\" on a value of type " + typeName(target) + ".");
}

// ------------------------------------------------------------ indexing

namespace {

// Failures of a second or later bracket (grid[1][5]) say so.
const char *nestedWord(const IndexExpr &e)
{
    return dynamic_cast<const IndexExpr *>(e.object.get()) ? "nested " : "";
}

// What a bracket indexes: a name (a[i], a.b[i]) whose type fixes the key
// type, a later bracket of such a chain (a[i][j]), or a computed value (a
// literal, a call, a group). Only failures ask, so the casts cost nothing.
enum class IndexRoot { name, nested, value };

IndexRoot indexRoot(const IndexExpr &e)
{
    auto named = [](const Expr *x) {
        return dynamic_cast<const NameExpr *>(x) || dynamic_cast<const MemberExpr *>(x);
    };
    const Expr *object = e.object.get();
    if (named(object))
        return IndexRoot::name;
    bool nested = false;
    while (auto *ix = dynamic_cast<const IndexExpr *>(object)) {
        object = ix->object.get();
        nested = true;
    }
    return nested && named(object) ? IndexRoot::nested : IndexRoot::value;
}

// A key of the wrong type for the container: a named container rejects it
// by its type before it is touched; a later bracket names the nested value;
// a computed list or text wants an int.
[[noreturn]] void badKey(Ctx &ctx, const IndexExpr &e, const Value &target, const Value &key)
{
    switch (indexRoot(e)) {
    case IndexRoot::name:
        fail(ctx, VykProcessErrorType::runtimeError, "Cannot assign value to non-indexable type: " + typeName(target));
    case IndexRoot::nested:
        fail(ctx, VykProcessErrorType::typeError,
             "Invalid key type \"" + typeName(key) + "\" for accessing nested " + typeName(target));
    case IndexRoot::value:
        break;
    }
    fail(ctx, VykProcessErrorType::typeError, "Invalid type: expected int, got " + typeName(key) + ".");
}

} // namespace

Value IndexExpr::eval(Ctx &ctx)
{
    Value target = object->eval(ctx);
    if (nullSafe && target.isNull())
        return Value();
    Value key = index->eval(ctx);
    if (target.isTest() || key.isTest()) {
        DataType t = staticType(target);
        if (t.isList() && t.hasGenerics())
            return testValue(t.generics()[0]);
        if (t.isMap() && t.generics().size() == 2)
            return testValue(t.generics()[1].withNullable(true));
        if (t.name() == "String")
            return testValue(DataType::stringType(), false);
        return testValue(DataType::dynamicType());
    }
    switch (target.kind()) {
    case Value::Kind::list: {
        if (!key.isInt())
            badKey(ctx, *this, target, key);
        int64_t i = key.asInt();
        auto &items = target.listObj()->items;
        if (i < 0 || static_cast<size_t>(i) >= items.size())
            fail(ctx, VykProcessErrorType::runtimeError,
                 "List index " + std::to_string(i) + " out of bounds for " + nestedWord(*this) + "list of length "
                     + std::to_string(items.size()));
        return items[static_cast<size_t>(i)];
    }
    case Value::Kind::map: {
        Value *v = target.mapObj()->find(key);
        return v ? *v : Value();
    }
    case Value::Kind::string: {
        if (!key.isInt())
            badKey(ctx, *this, target, key);
        int64_t i = key.asInt();
        const auto &s = target.asString();
        if (i < 0 || static_cast<size_t>(i) >= s.size())
            fail(ctx, VykProcessErrorType::runtimeError,
                 "String index " + std::to_string(i) + " out of bounds for " + nestedWord(*this) + "string of length "
                     + std::to_string(s.size()));
        return Value::string(std::u16string(1, s[static_cast<size_t>(i)]));
    }
    default:
        break;
    }
    if (target.isNull())
        fail(ctx, VykProcessErrorType::runtimeError, "Cannot index null. Use \"?[\" or check for null first.");
    fail(ctx, VykProcessErrorType::typeError,
         "Invalid key type \"" + typeName(key) + "\" for accessing " + nestedWord(*this) + typeName(target));
}

void IndexExpr::assign(Ctx &ctx, const Value &value)
{
    Value target = object->eval(ctx);
    if (nullSafe && target.isNull())
        return;
    Value key = index->eval(ctx);
    if (target.isTest() || key.isTest())
        return;
    if (ctx.config && ctx.config->readOnly)
        return;
    // A key the container's type rejects fails before anything is touched:
    // on a named container by the container's type, otherwise as a bad store.
    auto rejectKey = [&] {
        fail(ctx, indexRoot(*this) == IndexRoot::name ? VykProcessErrorType::runtimeError : VykProcessErrorType::typeError,
             "Cannot assign value to non-indexable type: " + typeName(target));
    };
    if (target.isList()) {
        auto *l = target.listObj();
        if (!key.isInt())
            rejectKey();
        if (l->readOnly)
            fail(ctx, VykProcessErrorType::runtimeError, "Cannot modify " + typeName(target) + ": it is read-only");
        int64_t i = key.asInt();
        if (i < 0 || static_cast<size_t>(i) >= l->items.size())
            fail(ctx, VykProcessErrorType::runtimeError,
                 "List index " + std::to_string(i) + " out of bounds for list of length " + std::to_string(l->items.size()));
        if (!l->elementType) {
            l->items[static_cast<size_t>(i)] = value;
            return;
        }
        Value stored = value;
        if (!fitSlot(stored, l->elementType.get()))
            fail(ctx, VykProcessErrorType::typeError,
                 "Cannot store a value of type " + typeName(value) + " in " + typeName(target));
        l->items[static_cast<size_t>(i)] = std::move(stored);
        return;
    }
    if (target.isMap()) {
        MapObj *m = target.mapObj();
        if (!m->typed()) [[likely]] {
            if (m->readOnly)
                fail(ctx, VykProcessErrorType::runtimeError, "Cannot modify " + typeName(target) + ": it is read-only");
            m->put(key, value);
            return;
        }
        Value k = key, stored = value;
        if (!fitSlot(k, m->keyType.get(), m->keyKind))
            rejectKey();
        if (m->readOnly)
            fail(ctx, VykProcessErrorType::runtimeError, "Cannot modify " + typeName(target) + ": it is read-only");
        if (!fitSlot(stored, m->valueType.get(), m->valueKind))
            fail(ctx, VykProcessErrorType::typeError,
                 "Cannot store a value of type " + typeName(value) + " in " + typeName(target));
        m->put(k, std::move(stored));
        return;
    }
    fail(ctx, VykProcessErrorType::typeError, "Cannot assign value to non-indexable type: " + typeName(target));
}

// ------------------------------------------------------------ literals

Value StringInterp::eval(Ctx &ctx)
{
    std::u16string out;
    for (auto &p : parts) {
        if (p.index() == 0) {
            out += std::get<0>(p);
        } else {
            Expr &e = *std::get<1>(p);
            Value v;
            try {
                v = e.eval(ctx);
            } catch (const VykProcessError &error) {
                // A run that collects its errors goes on: the failed part reads "null".
                if (!ctx.config || !ctx.config->onError || Processor::insideTryBody())
                    throw;
                VykProcessError reported = error;
                if (!reported.location())
                    reported.setLocation(VykProcessError::Location{e.pos, e.len});
                ctx.config->onError(reported);
                out += u"null";
                continue;
            }
            if (v.isTest()) {
                // A check shows a sample of the type; a nullable type has none.
                if (!v.as<TestObj>()->nullable) {
                    std::u16string sample = toDisplay(&ctx, v);
                    if (sample != u"null")
                        out += sample;
                }
            } else {
                out += toDisplay(&ctx, v);
            }
        }
        checkSize(ctx, out.size());
    }
    return Value::string(std::move(out));
}

Value ListLit::eval(Ctx &ctx)
{
    std::vector<Value> values;
    values.reserve(items.size());
    for (auto &i : items)
        values.push_back(i->eval(ctx));
    Value v = Value::list(std::move(values));
    if (elementType) {
        for (auto &i : v.listObj()->items) {
            if (!fitSlot(i, &*elementType))
                fail(ctx, VykProcessErrorType::typeError,
                     "Cannot store a value of type " + typeName(i) + " in List<" + typeCode(*elementType) + ">");
        }
        v.listObj()->elementType = std::make_unique<DataType>(*elementType);
    }
    return v;
}

Value MapLit::eval(Ctx &ctx)
{
    if (isSet) {
        Value s = Value::set();
        if (typeArgs && typeArgs->size() == 1)
            s.mapObj()->setTypes(&(*typeArgs)[0], nullptr);
        for (auto &k : keys) {
            Value e = k->eval(ctx);
            if (s.mapObj()->typed())
                checkMapEntry(ctx, s, e, nullptr);
            s.mapObj()->put(e, Value());
        }
        return s;
    }
    Value m = Value::map();
    if (typeArgs && typeArgs->size() == 2)
        m.mapObj()->setTypes(&(*typeArgs)[0], &(*typeArgs)[1]);
    bool typed = m.mapObj()->typed();
    for (size_t i = 0; i < keys.size(); ++i) {
        Value k = keys[i]->eval(ctx);
        Value v = values[i]->eval(ctx);
        if (typed)
            checkMapEntry(ctx, m, k, &v);
        m.mapObj()->put(k, std::move(v));
    }
    return m;
}

Value FunctionExpr::eval(Ctx &ctx)
{
    return makeClosure(ctx, fn);
}

Value makeClosure(Ctx &ctx, const std::shared_ptr<FunctionNode> &node)
{
    auto fn = std::make_shared<VykFunction>();
    fn->name = node->name;
    fn->node = node;
    fn->program = *ctx.program;
    fn->closure = ctx.frame;
    fn->processor = ctx.scope->weak_from_this();
    fn->owner = ctx.scope;
    fn->boundSelf = ctx.self;
    fn->returnType = node->returnType.type;
    fn->canReturnNull = node->returnType.nullable || node->isLambda;
    fn->isLambda = node->isLambda;
    fn->isAsync = node->isAsync;
    for (auto &p : node->params) {
        VykArgument a;
        a.name = p.isThis ? "this." + p.name : p.name;
        a.dataType = p.type.type;
        a.nullable = p.type.nullable;
        a.required = p.required;
        a.argumentType = p.kind == Param::Kind::placed ? VykArgumentType::placed
            : p.kind == Param::Kind::optionalPlaced   ? VykArgumentType::optionalPlaced
                                                      : VykArgumentType::optionalNamed;
        fn->arguments.push_back(std::move(a));
    }
    return Value::object(Value::Kind::function, fn);
}

// ------------------------------------------------------------ operators

namespace {

[[noreturn]] void numberError(Ctx &ctx, const std::string &op, const Value &v)
{
    fail(ctx, VykProcessErrorType::typeError,
         "Invalid operand type for \"" + op + "\". Expected number, got " + typeName(v) + ".");
}

[[noreturn]] void intError(Ctx &ctx, const std::string &op, const Value &v)
{
    fail(ctx, VykProcessErrorType::typeError,
         "Invalid operand type for \"" + op + "\". Expected int, got " + typeName(v) + ".");
}

int64_t wrapAdd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t wrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t wrapMul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

Value arithmetic(Ctx &ctx, const std::string &op, const Value &l, const Value &r)
{
    char c = op[0];
    if (op.size() == 1) {
        if (c == '+' && (l.isString() || r.isString())) {
            // Text joins any value (a null side counts as empty).
            std::u16string s = l.isNull() ? std::u16string() : toDisplay(&ctx, l);
            s += r.isNull() ? std::u16string() : toDisplay(&ctx, r);
            checkSize(ctx, s.size());
            return Value::string(std::move(s));
        }
        if (c == '+' && l.isList() && r.isList()) {
            checkSize(ctx, l.listObj()->items.size() + r.listObj()->items.size());
            std::vector<Value> items = l.listObj()->items;
            items.insert(items.end(), r.listObj()->items.begin(), r.listObj()->items.end());
            checkSize(ctx, items.size());
            return Value::list(std::move(items));
        }
        if (c == '*' && l.isString() && r.isInt()) {
            if (r.asInt() < 0)
                return Value::string(u"");
            size_t n = static_cast<size_t>(r.asInt());
            if (n != 0 && l.asString().size() > kMaxElements / n)
                checkSize(ctx, kMaxElements + 1);
            std::u16string s;
            s.reserve(l.asString().size() * n);
            for (size_t i = 0; i < n; ++i)
                s += l.asString();
            return Value::string(std::move(s));
        }
        if (c == '&' || c == '|' || c == '^') {
            if (l.isBool() && r.isBool()) {
                bool a = l.asBool(), b = r.asBool();
                return Value::boolean(c == '&' ? (a && b) : c == '|' ? (a || b) : (a != b));
            }
            if (!l.isInt())
                intError(ctx, op, l);
            if (!r.isInt())
                intError(ctx, op, r);
            int64_t a = l.asInt(), b = r.asInt();
            return Value::integer(c == '&' ? (a & b) : c == '|' ? (a | b) : (a ^ b));
        }
    }
    if (op == "<<" || op == ">>" || op == ">>>") {
        if (!l.isInt())
            intError(ctx, op, l);
        if (!r.isInt())
            intError(ctx, op, r);
        int64_t a = l.asInt(), b = r.asInt();
        if (b < 0)
            fail(ctx, VykProcessErrorType::runtimeError, "Invalid argument(s): " + std::to_string(b));
        if (op == "<<")
            return Value::integer(b >= 64 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(a) << b));
        if (op == ">>")
            return Value::integer(b >= 64 ? (a < 0 ? -1 : 0) : (a >> b));
        return Value::integer(b >= 64 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(a) >> b));
    }
    if (!l.isNum())
        numberError(ctx, op, l);
    if (!r.isNum())
        numberError(ctx, op, r);
    bool ints = l.isInt() && r.isInt();
    if (op == "~/") {
        if (ints) {
            if (r.asInt() == 0)
                fail(ctx, VykProcessErrorType::runtimeError, "IntegerDivisionByZeroException");
            if (l.asInt() == INT64_MIN && r.asInt() == -1)
                return Value::integer(INT64_MIN);
            return Value::integer(l.asInt() / r.asInt());
        }
        double q = std::trunc(l.asNum() / r.asNum());
        if (!std::isfinite(q))
            fail(ctx, VykProcessErrorType::runtimeError, "Unsupported operation: Infinity or NaN toInt");
        return Value::integer(q >= 9.2233720368547758e18 ? INT64_MAX : q <= -9.2233720368547758e18 ? INT64_MIN : static_cast<int64_t>(q));
    }
    switch (c) {
    case '+':
        return ints ? Value::integer(wrapAdd(l.asInt(), r.asInt())) : Value::floating(l.asNum() + r.asNum());
    case '-':
        return ints ? Value::integer(wrapSub(l.asInt(), r.asInt())) : Value::floating(l.asNum() - r.asNum());
    case '*':
        return ints ? Value::integer(wrapMul(l.asInt(), r.asInt())) : Value::floating(l.asNum() * r.asNum());
    case '/':
        return Value::floating(l.asNum() / r.asNum());
    case '%': {
        if (ints) {
            int64_t b = r.asInt();
            if (b == 0)
                fail(ctx, VykProcessErrorType::runtimeError, "IntegerDivisionByZeroException");
            if (b == -1)
                return Value::integer(0);
            int64_t m = l.asInt() % b;
            if (m < 0)
                m += b < 0 ? -b : b;
            return Value::integer(m);
        }
        double b = r.asNum();
        double m = std::fmod(l.asNum(), b);
        if (m < 0)
            m += std::fabs(b);
        return Value::floating(m);
    }
    case '<':
        return Value::boolean(ints ? l.asInt() < r.asInt() : l.asNum() < r.asNum());
    case '>':
        return Value::boolean(ints ? l.asInt() > r.asInt() : l.asNum() > r.asNum());
    default:
        break;
    }
    if (op == "<=")
        return Value::boolean(ints ? l.asInt() <= r.asInt() : l.asNum() <= r.asNum());
    if (op == ">=")
        return Value::boolean(ints ? l.asInt() >= r.asInt() : l.asNum() >= r.asNum());
    fail(ctx, VykProcessErrorType::syntaxError, "Unknown operator \"" + op + "\".");
}

} // namespace

BinOp binOpOf(const std::string &op)
{
    static const std::pair<const char *, BinOp> table[] = {
        {"+", BinOp::add}, {"-", BinOp::sub}, {"*", BinOp::mul}, {"/", BinOp::div}, {"~/", BinOp::idiv},
        {"%", BinOp::mod}, {"<", BinOp::lt}, {">", BinOp::gt}, {"<=", BinOp::le}, {">=", BinOp::ge},
        {"==", BinOp::eq}, {"!=", BinOp::ne}, {"&&", BinOp::andAnd}, {"||", BinOp::orOr}, {"??", BinOp::ifNull},
        {"&", BinOp::bitAnd}, {"|", BinOp::bitOr}, {"^", BinOp::bitXor}, {"<<", BinOp::shl}, {">>", BinOp::shr},
        {">>>", BinOp::ushr}};
    for (auto &e : table) {
        if (op == e.first)
            return e.second;
    }
    return BinOp::add;
}

namespace {

// Operators that need more than two evaluated operands.
[[gnu::noinline]] Value logicalBinary(Ctx &ctx, BinaryExpr &e)
{
    if (e.code == BinOp::ifNull) {
        Value l = e.left->eval(ctx);
        if (l.isTest()) {
            Value r = e.right->eval(ctx);
            return testValue(operatorOutputType(e.op, staticType(l), staticType(r)), false);
        }
        return l.isNull() ? e.right->eval(ctx) : l;
    }
    // Dart evaluates the right operand only when needed.
    Value l = e.left->eval(ctx);
    if (isCheck()) {
        // A check looks at both operands.
        Value r = e.right->eval(ctx);
        if (l.isTest() || r.isTest()) {
            truthy(ctx, l, e.op.c_str());
            truthy(ctx, r, e.op.c_str());
            return testValue(DataType::boolType(), false);
        }
    }
    bool a = truthy(ctx, l, e.op.c_str());
    if (e.code == BinOp::andAnd ? !a : a)
        return Value::boolean(a);
    Value r = e.right->eval(ctx);
    return Value::boolean(truthy(ctx, r, e.op.c_str()));
}

[[gnu::noinline]] Value generalBinary(Ctx &ctx, const BinaryExpr &e, const Value &l, const Value &r)
{
    const std::string &op = e.op;
    BinOp code = e.code;
    if ((l.isTest() || r.isTest()) && isCheck())
        return testValue(operatorOutputType(op, staticType(l), staticType(r)), false);
    if (l.isInstance()) {
        Value out;
        if (dateBinary(ctx, op, l, r, out))
            return out;
    }
    if (code == BinOp::eq || code == BinOp::ne) {
        bool eq = l.equals(r);
        return Value::boolean(code == BinOp::eq ? eq : !eq);
    }
    if ((code == BinOp::lt || code == BinOp::gt || code == BinOp::le || code == BinOp::ge) && l.isString()
        && r.isString())
        fail(ctx, VykProcessErrorType::typeError,
             "Invalid operand type for \"" + op + "\". Expected number, got String.");
    return arithmetic(ctx, op, l, r);
}

} // namespace

Value BinaryExpr::eval(Ctx &ctx)
{
    if (code == BinOp::andAnd || code == BinOp::orOr || code == BinOp::ifNull) [[unlikely]]
        return logicalBinary(ctx, *this);
    Value lTemp, rTemp;
    // A local is read in place only when the right side cannot change it.
    bool rightPure = rightLocal || rightLiteral;
    const Value &l = leftLiteral ? leftLiteral->value
        : leftLocal                ? (rightPure ? slotRef(ctx, leftLocal->ref) : (lTemp = slotRef(ctx, leftLocal->ref)))
                                   : (lTemp = left->eval(ctx));
    const Value &r = rightLocal ? slotRef(ctx, rightLocal->ref)
        : rightLiteral          ? rightLiteral->value
                                : (rTemp = right->eval(ctx));
    if (l.isInt() && r.isInt()) {
        int64_t a = l.asInt(), b = r.asInt();
        switch (code) {
        case BinOp::add: return Value::integer(wrapAdd(a, b));
        case BinOp::sub: return Value::integer(wrapSub(a, b));
        case BinOp::mul: return Value::integer(wrapMul(a, b));
        case BinOp::lt: return Value::boolean(a < b);
        case BinOp::gt: return Value::boolean(a > b);
        case BinOp::le: return Value::boolean(a <= b);
        case BinOp::ge: return Value::boolean(a >= b);
        case BinOp::eq: return Value::boolean(a == b);
        case BinOp::ne: return Value::boolean(a != b);
        case BinOp::mod:
            if (b > 0 && a >= 0)
                return Value::integer(a % b);
            break;
        default: break;
        }
    }
    return generalBinary(ctx, *this, l, r);
}

int BinaryExpr::evalCondition(Ctx &ctx, Value &value)
{
    // Comparing int locals and literals needs no value at all.
    if ((leftLocal || leftLiteral) && (rightLocal || rightLiteral)) {
        const Value &l = leftLiteral ? leftLiteral->value : slotRef(ctx, leftLocal->ref);
        const Value &r = rightLiteral ? rightLiteral->value : slotRef(ctx, rightLocal->ref);
        if (l.isInt() && r.isInt()) {
            int64_t a = l.asInt(), b = r.asInt();
            switch (code) {
            case BinOp::lt: return a < b;
            case BinOp::gt: return a > b;
            case BinOp::le: return a <= b;
            case BinOp::ge: return a >= b;
            case BinOp::eq: return a == b;
            case BinOp::ne: return a != b;
            default: break;
            }
        }
    }
    value = eval(ctx);
    return value.isBool() ? value.asBool() : -1;
}

Value UnaryExpr::eval(Ctx &ctx)
{
    Value v = operand->eval(ctx);
    if (v.isTest())
        return testValue(op == "!" ? DataType::boolType() : staticType(v).withNullable(false), false);
    if (op == "!") {
        if (!v.isBool())
            fail(ctx, VykProcessErrorType::typeError,
                 "Invalid operand type for \"logical not\". Expected bool, got " + typeName(v) + ".");
        return Value::boolean(!v.asBool());
    }
    if (op == "~") {
        if (!v.isInt())
            intError(ctx, "~", v);
        return Value::integer(~v.asInt());
    }
    if (v.isInt())
        return Value::integer(wrapSub(0, v.asInt()));
    if (v.isDouble())
        return Value::floating(-v.asDouble());
    if (isDuration(v))
        return fromDurationToInstance(static_cast<int64_t>(0 - static_cast<uint64_t>(durationMicros(v))), ctx.scope);
    numberError(ctx, "-", v);
}

Value ConditionalExpr::eval(Ctx &ctx)
{
    Value c;
    if (!isCheck()) {
        int truth = cond->evalCondition(ctx, c);
        if (truth >= 0)
            return truth ? a->eval(ctx) : b->eval(ctx);
    } else {
        c = cond->eval(ctx);
    }
    if (c.isTest() || isCheck()) {
        truthy(ctx, c, "?");
        Value x = a->eval(ctx), y = b->eval(ctx);
        DataType tx = staticType(x), ty = staticType(y);
        return testValue(tx == ty ? tx : DataType::dynamicType(), false);
    }
    if (!c.isBool())
        fail(ctx, VykProcessErrorType::typeError,
             "Invalid operand type for \"?\". Expected bool, got " + typeName(c) + ".");
    return c.asBool() ? a->eval(ctx) : b->eval(ctx);
}

Value AssignExpr::eval(Ctx &ctx)
{
    if (plain) {
        Value v = value->eval(ctx);
        if (NameExpr *n = localTarget; n && !n->declaredFinal && !(ctx.config && ctx.config->readOnly)) {
            // A local that takes the value as it is: stored in place.
            TypeSpec::Kind k = n->declared ? n->declared->quickKind() : TypeSpec::Kind::any;
            if (k == TypeSpec::Kind::any || (k == TypeSpec::Kind::integer && v.isInt())) {
                slotRef(ctx, n->ref) = v;
                return v;
            }
        }
        target->assign(ctx, v);
        return v;
    }
    Value current = target->eval(ctx);
    Value r = value->eval(ctx);
    if (baseCode == BinOp::add && current.isInt() && r.isInt()) {
        Value sum = Value::integer(wrapAdd(current.asInt(), r.asInt()));
        target->assign(ctx, sum);
        return sum;
    }
    const std::string &base = baseOp;
    Value result;
    if (current.isTest() || r.isTest()) {
        result = testValue(operatorOutputType(op, staticType(current), staticType(r)), false);
        target->assign(ctx, result);
        return result;
    }
    if (base == "+" && (current.isString() || r.isString())) {
        if (!(current.isString() || current.isNull()))
            fail(ctx, VykProcessErrorType::typeError,
                 "Invalid operand type for +=. Expected String?, got " + typeName(current) + ".");
        if (!(r.isString() || r.isNull()))
            fail(ctx, VykProcessErrorType::typeError,
                 "Invalid operand type for +=. Expected String?, got " + typeName(r) + ".");
        std::u16string s = current.isNull() ? std::u16string() : current.asString();
        if (r.isString())
            s += r.asString();
        checkSize(ctx, s.size());
        result = Value::string(std::move(s));
    } else if (base == "+" && current.isInt() && r.isInt()) {
        result = Value::integer(wrapAdd(current.asInt(), r.asInt()));
    } else {
        result = arithmetic(ctx, base, current, r);
    }
    target->assign(ctx, result);
    return result;
}

void IncDecExpr::evalDiscarded(Ctx &ctx)
{
    if (auto *n = localTarget) {
        Value &slot = slotRef(ctx, n->ref);
        if (slot.isInt() && !n->declaredFinal && !(ctx.config && ctx.config->readOnly)) {
            slot = Value::integer(increment ? wrapAdd(slot.asInt(), 1) : wrapSub(slot.asInt(), 1));
            return;
        }
    }
    eval(ctx);
}

void AssignExpr::evalDiscarded(Ctx &ctx)
{
    if (NameExpr *n = localTarget; n && plain && !n->declaredFinal && !(ctx.config && ctx.config->readOnly)) {
        TypeSpec::Kind k = n->declared ? n->declared->quickKind() : TypeSpec::Kind::any;
        if (k == TypeSpec::Kind::any) {
            Value v = value->eval(ctx);
            slotRef(ctx, n->ref) = std::move(v);
            return;
        }
    }
    eval(ctx);
}

Value IncDecExpr::eval(Ctx &ctx)
{
    if (auto *n = localTarget) {
        // A local int counter changes in place.
        Value &slot = slotRef(ctx, n->ref);
        if (slot.isInt() && !n->declaredFinal && !(ctx.config && ctx.config->readOnly)) {
            int64_t before = slot.asInt();
            int64_t after = increment ? wrapAdd(before, 1) : wrapSub(before, 1);
            slot = Value::integer(after);
            return Value::integer(prefix ? after : before);
        }
    }
    Value current = target->eval(ctx);
    Value next;
    if (current.isTest())
        return current;
    if (current.isInt())
        next = Value::integer(increment ? wrapAdd(current.asInt(), 1) : wrapSub(current.asInt(), 1));
    else if (current.isDouble())
        next = Value::floating(current.asDouble() + (increment ? 1 : -1));
    else
        numberError(ctx, increment ? "++" : "--", current);
    target->assign(ctx, next);
    return prefix ? next : current;
}

Value IsExpr::eval(Ctx &ctx)
{
    Value v = value->eval(ctx);
    if (v.isTest())
        return isCast ? testValue(type.type, type.nullable) : testValue(DataType::boolType(), false);
    bool match = valueMatchesType(v, type.type, type.nullable);
    if (type.type.isDynamic() && type.written)
        match = true;
    if (isCast) {
        if (!match)
            fail(ctx, VykProcessErrorType::typeError,
                 "type '" + typeName(v) + "' is not a subtype of type '" + typeCode(type.type)
                     + (type.nullable ? "?" : "") + "' in type cast");
        return v.isInt() && type.type.name() == "double" ? v : v;
    }
    return Value::boolean(negate ? !match : match);
}

Value NullAssertExpr::eval(Ctx &ctx)
{
    Value v = value->eval(ctx);
    if (v.isTest())
        return testValue(staticType(v).withNullable(false), false);
    if (v.isNull()) {
        std::string name = "value";
        if (auto *n = dynamic_cast<NameExpr *>(value.get()))
            name = n->name;
        else if (auto *m = dynamic_cast<MemberExpr *>(value.get()))
            name = m->name;
        fail(ctx, VykProcessErrorType::runtimeError, "Value of '" + name + "' can't be null");
    }
    return v;
}

Value ThrowExpr::eval(Ctx &ctx)
{
    Value v = value->eval(ctx);
    if (isCheck())
        return Value();  // a check does not raise what user code throws
    if (v.isNull())
        fail(ctx, VykProcessErrorType::runtimeError, "Throw of null.");
    throw UserThrow{v, {}};
}

Value AwaitExpr::eval(Ctx &ctx)
{
    Value v = value->eval(ctx);
    if (v.isTest()) {
        DataType t = staticType(v);
        if (!t.isFuture())
            return v;
        return testValue(t.hasGenerics() ? t.generics()[0] : DataType::dynamicType());
    }
    if (isCheck()) {
        // A check never waits: a settled future gives its value, any other a placeholder.
        if (v.kind() != Value::Kind::future)
            return v;
        auto *f = v.as<FutureObj>();
        if (f->state == FutureObj::State::completed)
            return f->value;
        return testValue(f->elementType);
    }
    return awaitValue(ctx, std::move(v), value->pos);
}

// ------------------------------------------------------------ calls

namespace {

void evalArgs(Ctx &ctx, std::vector<Arg> &args, std::vector<Value> &positional,
              std::vector<std::pair<std::string, Value>> &named)
{
    positional.reserve(args.size());
    for (auto &a : args) {
        if (a.name.empty())
            positional.push_back(a.value->eval(ctx));
        else
            named.emplace_back(a.name, a.value->eval(ctx));
    }
}

} // namespace

bool CallExpr::containsAwait() const
{
    if (callee->containsAwait())
        return true;
    for (auto &a : args) {
        if (a.value->containsAwait())
            return true;
    }
    return false;
}

namespace {

[[gnu::noinline]] void releaseRetired(NameExpr &name)
{
    name.retired.clear();
}

} // namespace

Value CallExpr::eval(Ctx &ctx)
{
    checkNativeStack(ctx);
    if (NameExpr *n = globalCallee; n && allPositional && !isCheck() && n->cacheVersion == Processor::structureVersion
        && n->cacheScope == ctx.scope && !ctx.currentClass && !n->cachedVariable && n->cachedValue.isFunction()) {
        // A global function called by name: run it from the name's cache
        // without copying the function value.
        VykFunction *f = n->cachedValue.as<VykFunction>();
        if (f->node && !f->nativeCall && !f->dartCall && directArity(*f->node) == static_cast<int>(args.size())) {
            struct Pin {
                explicit Pin(NameExpr *n) : name(n) { ++name->pinned; }
                ~Pin()
                {
                    if (--name->pinned == 0 && !name->retired.empty()) [[unlikely]]
                        releaseRetired(*name);
                }
                NameExpr *name;
            } pin(n);
            return callDirect(ctx, *f, args);
        }
    }
    if (!method && allPositional && !isCheck()) {
        // The common case: a user function called with positional arguments.
        Value fn = callee->eval(ctx);
        if (fn.isFunction()) {
            VykFunction *f = fn.as<VykFunction>();
            if (f->node && !f->nativeCall && !f->dartCall && directArity(*f->node) == static_cast<int>(args.size()))
                return callDirect(ctx, *f, args);
        }
        return callEvaluated(ctx, fn);
    }
    std::vector<Value> positional;
    std::vector<std::pair<std::string, Value>> named;
    if (MemberExpr *m = method) {
        Value target = m->object->eval(ctx);
        if (target.isNull() && m->nullSafe)
            return Value();
        evalArgs(ctx, args, positional, named);
        if (isCheck()) {
            bool anyTest = target.isTest();
            for (auto &p : positional)
                anyTest = anyTest || p.isTest();
            for (auto &n : named)
                anyTest = anyTest || n.second.isTest();
            if (anyTest && !target.isInstance() && target.kind() != Value::Kind::klass)
                return testMember(ctx, target, m->name, &positional, &named);
        }
        switch (target.kind()) {
        case Value::Kind::instance: {
            auto *inst = target.as<VykInstance>();
            if (inst->vykClass->decl) {
                for (auto &method : inst->vykClass->decl->methods) {
                    if (method->name == m->name && !method->isStatic) {
                        auto fn = boundMethod(ctx, target, method, inst->vykClass->program);
                        return invokeFunction(ctx, fn, positional, named);
                    }
                }
            }
            if (!inst->vykClass->decl && inst->vykClass->vykFunctions.contains(m->name))
                return invokeFunction(ctx, inst->getFunction(m->name), positional, named, inst);
            if (auto f = inst->fieldValue(m->name))
                return callFunction(ctx, *f, positional, named, pos);
            Value builtin;
            if (!inst->vykClass->decl && dateInstanceMethod(ctx, target, m->name, positional, builtin))
                return builtin;
            if (m->name == "toString" && positional.empty())
                return Value::string(toDisplay(&ctx, target));
            fail(ctx, VykProcessErrorType::referenceError,
                 "Class \"" + inst->vykClass->name + "\" has no method \"" + m->name + "\".");
        }
        case Value::Kind::klass: {
            auto cls = target.shared<VykClass>();
            if (cls->decl) {
                for (auto &c : cls->decl->constructors) {
                    if (c->constructorName == m->name)
                        return instantiate(ctx, cls, m->name, positional, named);
                }
                ensureStatics(ctx, cls);
                auto sf = cls->staticFunctions.find(m->name);
                if (sf != cls->staticFunctions.end())
                    return invokeFunction(ctx, sf->second, positional, named);
                auto sv = cls->staticValues.find(m->name);
                if (sv != cls->staticValues.end())
                    return callFunction(ctx, sv->second, positional, named, pos);
                fail(ctx, VykProcessErrorType::referenceError,
                     "Class \"" + cls->name + "\" has no static member \"" + m->name + "\".");
            }
            if (cls->isTableClass()) {
                const std::string joined = cls->name + "." + m->name;
                if (cls->vykFunctions.contains(joined))
                    return constructTable(ctx, cls, joined, positional, named);
                return invokeFunction(ctx, cls->getFunction(m->name), positional, named);
            }
            Value out;
            if (staticCall(ctx, cls->name, m->name, positional, named, out))
                return out;
            fail(ctx, VykProcessErrorType::referenceError,
                 "Class \"" + cls->name + "\" has no static member \"" + m->name + "\".");
        }
        case Value::Kind::future: {
            Value out;
            if (futureMethod(ctx, target, m->name, positional, named, out))
                return out;
            break;
        }
        default:
            break;
        }
        Value out;
        if (coreMethod(ctx, target, m->name, positional, named, out))
            return out;
        Value member;
        if (memberOf(ctx, target, m->name, member) && member.isFunction())
            return callFunction(ctx, member, positional, named, pos);
        if (target.isNull())
            fail(ctx, VykProcessErrorType::runtimeError,
                 "Cannot call \"" + m->name + "\" on null. Use \"?.\" when the value may be null.");
        fail(ctx, VykProcessErrorType::referenceError,
             "The method \"" + m->name + "\" isn't defined for the type \"" + typeName(target) + "\".");
    }
    return callEvaluated(ctx, callee->eval(ctx));
}

Value CallExpr::callEvaluated(Ctx &ctx, const Value &fn)
{
    std::vector<Value> positional;
    std::vector<std::pair<std::string, Value>> named;
    if (fn.isTest()) {
        if (auto *n = dynamic_cast<NameExpr *>(callee.get()))
            checkCallable(ctx, n->name, fn);
        evalArgs(ctx, args, positional, named);
        DataType t = staticType(fn);
        return testValue(t.isFunction() && t.hasGenerics() ? t.generics()[0] : DataType::dynamicType());
    }
    if (fn.isFunction() && allPositional && !isCheck()) {
        VykFunction *f = fn.as<VykFunction>();
        if (f->node && !f->nativeCall && !f->dartCall && directArity(*f->node) == static_cast<int>(args.size()))
            return callDirect(ctx, *f, args);
    }
    if (!fn.isFunction() && fn.kind() != Value::Kind::klass) {
        // A called value: a local names its variable, any other expression
        // shows the value itself.
        if (auto *n = dynamic_cast<NameExpr *>(callee.get()))
            checkCallable(ctx, n->name, fn);
        else
            fail(ctx, VykProcessErrorType::runtimeError, toDisplayUtf8(&ctx, fn) + " is Not a function");
    }
    evalArgs(ctx, args, positional, named);
    return callFunction(ctx, fn, positional, named, pos);
}

Value callFunction(Ctx &ctx, const Value &callee, std::vector<Value> &positional,
                   std::vector<std::pair<std::string, Value>> &named, int)
{
    if (callee.isFunction())
        return invokeFunction(ctx, callee.shared<VykFunction>(), positional, named);
    if (callee.kind() == Value::Kind::klass) {
        auto cls = callee.shared<VykClass>();
        if (cls->decl)
            return instantiate(ctx, cls, "", positional, named);
        if (cls->isTableClass())
            return constructTable(ctx, cls, cls->name, positional, named);
        Value out;
        if (staticCall(ctx, cls->name, "", positional, named, out))
            return out;
        fail(ctx, VykProcessErrorType::referenceError, "Class \"" + cls->name + "\" cannot be called.");
    }
    if (callee.isNull())
        fail(ctx, VykProcessErrorType::runtimeError, "Cannot call null as a function.");
    fail(ctx, VykProcessErrorType::typeError, "A value of type " + typeName(callee) + " is not a function.");
}

namespace {

struct DepthGuard {
    DepthGuard() { ++Processor::callDepth; }
    ~DepthGuard() { --Processor::callDepth; }
};

std::vector<const FunctionNode *> g_checkingBodies;

struct CheckingBody {
    explicit CheckingBody(const FunctionNode *node)
    {
        if (!isCheck())
            return;
        if (std::find(g_checkingBodies.begin(), g_checkingBodies.end(), node) != g_checkingBodies.end())
            return;
        g_checkingBodies.push_back(node);
        entered = true;
        pushed = true;
    }
    ~CheckingBody()
    {
        if (pushed)
            g_checkingBodies.pop_back();
    }
    bool entered = !isCheck();
    bool pushed = false;
};

// Binds the arguments of a call into the new frame.
void bindArguments(Ctx &callCtx, Ctx &caller, VykFunction &fn, FunctionNode &node, std::vector<Value> &positional,
                   std::vector<std::pair<std::string, Value>> &named)
{
    size_t pi = 0;
    for (auto &p : node.params) {
        Value v;
        bool given = false;
        if (p.kind == Param::Kind::optionalNamed) {
            for (auto &n : named) {
                if (n.first == p.name) {
                    v = n.second;
                    given = true;
                    break;
                }
            }
            if (!given && p.required)
                throw ArgumentProcessor::missingArgument(fn.name, p.name);
        } else if (pi < positional.size()) {
            v = positional[pi++];
            given = true;
        } else if (p.kind == Param::Kind::placed) {
            throw ArgumentProcessor::missingArgument(fn.name, p.name);
        }
        if (!given && p.defaultValue) {
            Ctx defCtx = caller;
            defCtx.frame = fn.closure;
            for (const std::string &name : p.defaultGlobals) {
                // Dart requires constant defaults: a variable must be final.
                const VykVariable *var = defCtx.scope ? defCtx.scope->findVariable(name) : nullptr;
                if (var && !var->isFinal)
                    failAt(fn.name, VykProcessErrorType::syntaxError,
                           "The default value of an optional parameter must be constant.");
            }
            v = p.defaultValue->eval(defCtx);
        }
        if (p.isThis) {
            VykInstance *self = selfInstance(callCtx);
            if (!self || !self->field(p.name))
                failAt(fn.name, VykProcessErrorType::referenceError, "No variable named \"" + p.name + "\" found");
            MemberExpr::assignField(callCtx, *self, p.name, v);
            callCtx.frame->slot(p.slot) = v;
            continue;
        }
        bool quick = false;
        if (quickMatch(v, p.type, quick) && quick) {
            if (v.isInt() && p.type.quickKind() == TypeSpec::Kind::floating)
                v = Value::floating(static_cast<double>(v.asInt()));
        } else if (p.type.written && !p.type.isVar) {
            bool ok = v.isNull() ? (p.type.nullable || p.type.type.isDynamic() || (!given && p.kind == Param::Kind::optionalNamed))
                                 : (valueMatchesType(v, p.type.type, p.type.nullable)
                                    || (v.isInt() && (p.type.type.name() == "double" || p.type.type.name() == "num")));
            if (!ok)
                throw ArgumentProcessor::mismatch(fn.name, p.name, p.type.type,
                                                  v.isNull() ? std::string("Null") : typeCode(valueDataType(v)));
            v = convertForStore(v, p.type);
        }
        callCtx.frame->slot(p.slot) = std::move(v);
    }
    // As in Dart, a call may not pass more than the function takes.
    if (pi < positional.size())
        failAt(fn.name, VykProcessErrorType::syntaxError,
               "Too many positional arguments in function " + fn.name + ": expected " + std::to_string(pi) + ", got "
                   + std::to_string(positional.size()));
    for (auto &n : named) {
        bool known = false;
        for (auto &p : node.params)
            known = known || (p.kind == Param::Kind::optionalNamed && p.name == n.first);
        if (!known)
            throw ArgumentProcessor::unknownNamedArgument(fn.name, n.first);
    }
}

inline Value runBody(Ctx &callCtx, FunctionNode &node)
{
    if (node.arrow)
        return node.arrow->eval(callCtx);
    for (auto &s : node.body) {
        Flow f = s->exec(callCtx);
        if (f == Flow::returned)
            return callCtx.returnValue;
        if (f != Flow::normal)
            break;
    }
    // A block body without return yields null, also for lambdas (as in Dart).
    return Value();
}

void checkReturnSlow(Ctx &ctx, VykFunction &fn, FunctionNode &node, Value &result);

inline void checkReturn(Ctx &ctx, VykFunction &fn, FunctionNode &node, Value &result)
{
    const TypeSpec &rt = node.returnType;
    bool quick = false;
    if (quickMatch(result, rt, quick) && quick && !(result.isInt() && rt.quickKind() == TypeSpec::Kind::floating))
        return;
    checkReturnSlow(ctx, fn, node, result);
}

[[gnu::noinline]] void checkReturnSlow(Ctx &ctx, VykFunction &fn, FunctionNode &node, Value &result)
{
    const TypeSpec &rt = node.returnType;
    if (!rt.written || node.isConstructor)
        return;
    const std::string &n = rt.type.name();
    if (n == "void" || n == "dynamic")
        return;
    if (node.isAsync) {
        return;
    }
    if (result.isNull()) {
        // A check runs every branch of a block body, so reaching its end
        // says nothing about what a run would return.
        if (isCheck() && !node.arrow)
            return;
        if (!rt.nullable)
            failAt(fn.name, VykProcessErrorType::typeError,
                   "Function " + fn.name + " has return type of " + typeCode(rt.type) + " but returned value is null");
        return;
    }
    if (result.isInt() && n == "double") {
        result = Value::floating(static_cast<double>(result.asInt()));
        return;
    }
    if (!valueMatchesType(result, rt.type, rt.nullable) && !(result.isInt() && n == "num"))
        failAt(fn.name, VykProcessErrorType::typeError,
               "Function " + fn.name + " has return type of " + typeCode(rt.type) + " but returned value is of type "
                   + typeName(result));
}

} // namespace

int computeDirectArity(FunctionNode &node)
{
    bool plain = !node.isAsync && !node.isConstructor;
    for (auto &p : node.params)
        plain = plain && p.kind == Param::Kind::placed && !p.isThis;
    node.directArity = plain ? static_cast<int>(node.params.size()) : -1;
    return node.directArity;
}

// A call whose arguments bind straight into the new frame.
Value callDirect(Ctx &ctx, VykFunction &fn, std::vector<Arg> &args)
{
    FunctionNode &node = *fn.node;
    countStep(ctx);
    if (Processor::callDepth >= Processor::kMaxCallDepth)
        failAt(ctx.scope->name, VykProcessErrorType::runtimeError,
               "Function \"" + fn.name + "\" was called more than " + std::to_string(Processor::kMaxCallDepth)
                   + " levels deep. Check that its recursion reaches a case that stops calling it.");
    // A frame nothing can capture lives on the native stack: no allocation
    // and no reference counting per call.
    LocalFrame stackFrame;
    Ctx call;
    call.frame = node.capturesFrame ? newFrame(node.frameSize, fn.closure)
                                    : stackFrame.make(node.frameSize, fn.closure.get());
    Frame *frame = call.frame.get();
    for (size_t i = 0; i < args.size(); ++i) {
        Param &p = node.params[i];
        Value v = args[i].value->eval(ctx);
        bool quick = false;
        if (quickMatch(v, p.type, quick) && quick) {
            if (v.isInt() && p.type.quickKind() == TypeSpec::Kind::floating)
                v = Value::floating(static_cast<double>(v.asInt()));
        } else if (p.type.written && !p.type.isVar) {
            bool ok = v.isNull() ? (p.type.nullable || p.type.type.isDynamic())
                                 : (valueMatchesType(v, p.type.type, p.type.nullable)
                                    || (v.isInt() && (p.type.type.name() == "double" || p.type.type.name() == "num")));
            if (!ok)
                throw ArgumentProcessor::mismatch(fn.name, p.name, p.type.type,
                                                  v.isNull() ? std::string("Null") : typeCode(valueDataType(v)));
            v = convertForStore(v, p.type);
        }
        frame->slot(p.slot) = std::move(v);
    }
    DepthGuard depth;
    call.scope = fn.owner && !fn.processor.expired() ? fn.owner : ctx.scope;
    call.config = ctx.config;
    call.program = fn.program ? &fn.program : ctx.program;
    if (!fn.boundSelf.isNull())
        call.self = fn.boundSelf;
    call.currentClass = ctx.currentClass;
    if (node.owner) {
        if (call.self.isInstance())
            call.currentClass = call.self.as<VykInstance>()->vykClass.get();
        auto it = Processor::classes().find(node.owner->name);
        if (!call.self.isInstance() && it != Processor::classes().end() && it->second->decl == node.owner)
            call.currentClass = it->second.get();
    }
    try {
        Value result = runBody(call, node);
        checkReturn(ctx, fn, node, result);
        return result;
    } catch (const VykProcessError &e) {
        fn.reportLeavingError(e, nullptr, ctx.scope);
        throw;
    }
}

// What an async body returns must fit the element type of its future (a
// future it returns is awaited by whoever awaits the call).
static void checkAsyncResult(VykFunction &fn, FunctionNode &node, const DataType &element, Value &result)
{
    if (result.isNull() || result.kind() == Value::Kind::future || element.isDynamic() || element.name() == "void")
        return;
    if (result.isTest() && staticType(result).isFuture())
        return;
    if (result.isInt() && (element.name() == "double" || element.name() == "num")) {
        if (element.name() == "double")
            result = Value::floating(static_cast<double>(result.asInt()));
        return;
    }
    if (!valueMatchesType(result, element, true))
        failAt(fn.name, VykProcessErrorType::typeError,
               "Function " + fn.name + " has return type of " + typeCode(node.returnType.type)
                   + " but returned value is of type " + typeName(result));
}

Value invokeFunction(Ctx &ctx, const std::shared_ptr<VykFunction> &fnPtr, std::vector<Value> &positional,
                     std::vector<std::pair<std::string, Value>> &named, VykInstance *receiver)
{
    VykFunction &fn = *fnPtr;
    countStep(ctx);
    if (fn.nativeCall) {
        if (isCheck()) {
            for (auto &p : positional) {
                if (p.isTest())
                    return testValue(DataType::dynamicType());
            }
        }
        return fn.nativeCall(ctx, positional);
    }
    // Host functions and bodies kept as text run through the function itself.
    if (fn.dartCall || (!fn.node && fn.code)) {
        std::vector<Value> values = ArgumentProcessor::bind(fn, positional, named);
        VykFunction::ExecuteOptions options;
        options.config = ctx.config;
        return fn.execute(ctx.scope, receiver, std::move(values), options);
    }
    if (!fn.node)
        fail(ctx, VykProcessErrorType::internalError, "Processor not found.");
    if (Processor::callDepth >= Processor::kMaxCallDepth)
        failAt(ctx.scope->name, VykProcessErrorType::runtimeError,
               "Function \"" + fn.name + "\" was called more than " + std::to_string(Processor::kMaxCallDepth)
                   + " levels deep. Check that its recursion reaches a case that stops calling it.");
    checkNativeStack(ctx);
    FunctionNode &node = *fn.node;
    // A check runs each body once: a recursive call yields a placeholder.
    CheckingBody checking(&node);
    if (isCheck() && !checking.entered)
        return testValue(node.returnType.written ? node.returnType.type : DataType::dynamicType());
    DepthGuard depth;
    Ctx call;
    call.scope = fn.owner && !fn.processor.expired() ? fn.owner : ctx.scope;
    call.config = ctx.config;
    call.program = fn.program ? &fn.program : ctx.program;
    call.self = fn.boundSelf;
    call.currentClass = node.owner && call.self.isInstance() ? call.self.as<VykInstance>()->vykClass.get() : ctx.currentClass;
    if (node.owner && !call.self.isInstance()) {
        auto it = Processor::classes().find(node.owner->name);
        if (it != Processor::classes().end() && it->second->decl == node.owner)
            call.currentClass = it->second.get();
    }
    LocalFrame stackFrame;
    call.frame = node.capturesFrame || node.isAsync ? newFrame(node.frameSize, fn.closure)
                                                    : stackFrame.make(node.frameSize, fn.closure.get());
    bindArguments(call, ctx, fn, node, positional, named);
    if (node.isAsync) {
        const TypeSpec &rt = node.returnType;
        DataType element = rt.written && rt.type.isFuture() && rt.type.hasGenerics() ? rt.type.generics()[0]
                                                                                     : DataType::dynamicType();
        if (!isCheck())
            return startAsyncBody(call, fnPtr, element);
        // A check runs the body at once like any other: awaits inside give
        // placeholders, and what the body does wrong is the check's error,
        // not a failed future nobody looks at.
        Value result;
        try {
            result = runBody(call, node);
            checkAsyncResult(fn, node, element, result);
        } catch (const VykProcessError &e) {
            fn.reportLeavingError(e, receiver, ctx.scope);
            throw;
        }
        auto future = newFuture(element, call.scope);
        const bool typed = rt.written && !element.isDynamic() && element.name() != "void";
        future->complete(typed ? testValue(element) : result);
        return futureValue(future);
    }
    Value result;
    try {
        result = runBody(call, node);
        checkReturn(ctx, fn, node, result);
    } catch (const VykProcessError &e) {
        fn.reportLeavingError(e, receiver, ctx.scope);
        throw;
    }
    if (isCheck() && node.returnType.written && !node.returnType.type.isDynamic() && node.returnType.type.name() != "void")
        return testValue(node.returnType.type);
    return result;
}

Value startAsyncBody(Ctx &call, std::shared_ptr<VykFunction> fn, const DataType &elementType)
{
    if (Fiber::liveCount() >= maxPendingAsyncBodies)
        fail(call, VykProcessErrorType::runtimeError,
             "Too many asynchronous calls are waiting at once (more than " + std::to_string(maxPendingAsyncBodies)
                 + ").");
    auto future = newFuture(elementType, call.scope);
    // The body outlives the caller's run: it owns what its context points to.
    struct Body {
        std::shared_ptr<VykFunction> fn;
        std::shared_ptr<Program> program;
        ProcessorConfig config;
        std::shared_ptr<Processor> scope;
        Ctx ctx;
    };
    auto body = std::make_shared<Body>();
    body->fn = std::move(fn);
    body->program = call.program ? *call.program : nullptr;
    body->config = call.config ? *call.config : ProcessorConfig{};
    body->scope = call.scope ? call.scope->weak_from_this().lock() : nullptr;
    body->ctx = std::move(call);
    body->ctx.program = &body->program;
    body->ctx.config = &body->config;
    auto fiber = std::make_shared<Fiber>([body, future] {
        Value result;
        std::optional<FutureFailure> failure;
        try {
            DepthGuard depth;
            FunctionNode &node = *body->fn->node;
            result = runBody(body->ctx, node);
            checkAsyncResult(*body->fn, node, future->elementType, result);
        } catch (const FiberCancelled &) {
            throw;
        } catch (...) {
            failure = FutureFailure::current(future->scopeName);
        }
        if (failure)
            future->fail(std::move(*failure));
        else
            future->complete(std::move(result));
    });
    fiber->resume();
    return futureValue(future);
}

Value makeHostFunction(const std::string &name, std::function<Value(Ctx &, std::vector<Value> &)> native)
{
    auto fn = std::make_shared<VykFunction>();
    fn->name = name;
    fn->nativeCall = std::move(native);
    return Value::object(Value::Kind::function, fn);
}

// ------------------------------------------------------------ classes

namespace {

void ensureStatics(Ctx &ctx, const std::shared_ptr<VykClass> &cls)
{
    if (cls->staticsReady || !cls->decl)
        return;
    cls->staticsReady = true;
    for (auto &m : cls->decl->methods) {
        if (!m->isStatic)
            continue;
        auto fn = std::make_shared<VykFunction>();
        fn->name = m->name;
        fn->node = m;
        fn->program = cls->program;
        fn->processor = ctx.scope->weak_from_this();
    fn->owner = ctx.scope;
        fn->returnType = m->returnType.type;
        cls->staticFunctions[m->name] = fn;
    }
    Ctx init = ctx;
    init.self = Value();
    init.currentClass = cls.get();
    init.frame = std::make_shared<Frame>(cls->decl->initFrameSize);
    for (auto &f : cls->decl->fields) {
        if (!f.isStatic)
            continue;
        Value v = f.init ? f.init->eval(init) : Value();
        checkStore(init, v, f.type, f.name);
        cls->staticValues[f.name] = convertForStore(v, f.type);
    }
}

} // namespace

Value instantiate(Ctx &ctx, const std::shared_ptr<VykClass> &cls, const std::string &ctorName,
                  std::vector<Value> &positional, std::vector<std::pair<std::string, Value>> &named)
{
    ensureStatics(ctx, cls);
    const ClassDecl &decl = *cls->decl;
    std::shared_ptr<FunctionNode> ctor;
    for (auto &c : decl.constructors) {
        if (c->constructorName == ctorName)
            ctor = c;
    }
    if (!ctor && (!ctorName.empty() || !decl.constructors.empty()))
        fail(ctx, VykProcessErrorType::referenceError,
             "Class \"" + cls->name + "\" has no constructor \"" + (ctorName.empty() ? cls->name : cls->name + "." + ctorName)
                 + "\".");
    if (ctor && ctor->isFactory) {
        auto fn = std::make_shared<VykFunction>();
        fn->name = cls->name;
        fn->node = ctor;
        fn->program = cls->program;
        fn->processor = ctx.scope->weak_from_this();
    fn->owner = ctx.scope;
        Ctx inner = ctx;
        inner.currentClass = cls.get();
        return invokeFunction(inner, fn, positional, named);
    }
    auto inst = std::make_shared<VykInstance>();
    inst->vykClass = cls;
    Value self = Value::object(Value::Kind::instance, inst);
    inst->constructing = true;
    // Each instance evaluates its field initialisers afresh.
    Ctx init = ctx;
    init.self = self;
    init.currentClass = cls.get();
    init.program = &cls->program;
    init.frame = std::make_shared<Frame>(decl.initFrameSize);
    for (auto &f : decl.fields) {
        if (f.isStatic)
            continue;
        inst->fields.emplace_back(f.name, Value());
    }
    for (auto &f : decl.fields) {
        if (f.isStatic || !f.init)
            continue;
        Value v = f.init->eval(init);
        checkStore(init, v, f.type, f.name);
        *inst->field(f.name) = convertForStore(v, f.type);
    }
    if (ctor) {
        auto fn = std::make_shared<VykFunction>();
        fn->name = cls->name;
        fn->node = ctor;
        fn->program = cls->program;
        fn->boundSelf = self;
        fn->processor = ctx.scope->weak_from_this();
    fn->owner = ctx.scope;
        // Initialiser list runs after the parameters are bound.
        if (Processor::callDepth >= Processor::kMaxCallDepth)
            fail(ctx, VykProcessErrorType::runtimeError,
                 "Function \"" + cls->name + "\" was called more than " + std::to_string(Processor::kMaxCallDepth)
                     + " levels deep. Check that its recursion reaches a case that stops calling it.");
        DepthGuard depth;
        Ctx call = init;
        call.frame = std::make_shared<Frame>(ctor->frameSize);
        bindArguments(call, ctx, *fn, *ctor, positional, named);
        for (auto &i : ctor->initializers) {
            Value v = i.second->eval(call);
            MemberExpr::assignField(call, *inst, i.first, v);
        }
        runBody(call, *ctor);
    } else if (!positional.empty()) {
        fail(ctx, VykProcessErrorType::syntaxError, "Too many arguments for the constructor of " + cls->name);
    }
    for (auto &f : decl.fields) {
        if (!f.isStatic && !f.isLate && !f.type.nullable && f.type.written && !f.type.isVar && !f.type.type.isDynamic()
            && inst->field(f.name)->isNull())
            fail(ctx, VykProcessErrorType::typeError, "value of " + f.name + " can not be null");
    }
    inst->constructing = false;
    return self;
}

Value constructTable(Ctx &ctx, const std::shared_ptr<VykClass> &cls, const std::string &ctorName,
                     std::vector<Value> &positional, std::vector<std::pair<std::string, Value>> &named)
{
    std::vector<Value> values;
    if (const auto *ctor = cls->vykFunctions.find(ctorName))
        values = ArgumentProcessor::bind(**ctor, positional, named);
    else if (!positional.empty() || !named.empty())
        fail(ctx, VykProcessErrorType::syntaxError, "Too many arguments for the constructor of " + cls->name);
    std::optional<std::string> name;
    if (ctorName != cls->name)
        name = ctorName;
    return cls->createInstance(ctx.scope, std::move(values), name, {}, ctx.config);
}

// ------------------------------------------------------------ statements

Flow ExprStmt::exec(Ctx &ctx)
{
    expr->evalDiscarded(ctx);
    return Flow::normal;
}

Flow VarDeclStmt::exec(Ctx &ctx)
{
    for (auto &item : items) {
        // A run declares a name once; a new run of code in the same scope
        // replaces what the earlier runs declared. Names the host put there
        // are never declared over.
        if (item.ref.where != NameRef::Where::local) {
            if (ctx.scope->currentRun == 0)  // code evaluated outside a run of executeCode
                ctx.scope->currentRun = Processor::nextRunMark();
            auto existing = ctx.scope->variables.find(item.name);
            if (existing != ctx.scope->variables.end()
                && (existing->second->declaringRun == 0 || existing->second->declaringRun == ctx.scope->currentRun))
                fail(ctx, VykProcessErrorType::referenceError, "Variable \"" + item.name + "\" already exists.");
        }
        Value v = item.init ? item.init->eval(ctx) : Value();
        if (item.init)  // a bare declaration is assigned before it is read
            checkStore(ctx, v, type, item.name);
        v = convertForStore(v, type);
        if (item.ref.where == NameRef::Where::local) {
            // A check runs branches that a null test or a type test would
            // skip: an empty local stands for any value of its type there.
            if (v.isNull() && isCheck() && !isFinal) {
                const bool typed = type.written && !type.isVar;
                v = testValue(typed ? type.type : DataType::dynamicType(), type.nullable || !typed);
            }
            ctx.frame->slot(item.ref.slot) = std::move(v);
        } else {
            if (isStatic)
                fail(ctx, VykProcessErrorType::syntaxError, "Cannot create a static variable in the global scope.");
            // Without a written type the first assignment decides it.
            bool typed = type.written && !type.isVar;
            // `var x;` holds anything, as Dart's dynamic does.
            DataType declared = typed ? type.type : item.init ? DataType::undetermined() : DataType::dynamicType();
            ctx.scope->declareVariable(item.name, v, declared, isFinal, type.nullable || !typed);
            ctx.scope->variables[item.name]->declaringRun = ctx.scope->currentRun;
            // `final int n;` takes its value at its first assignment.
            if ((!typed && item.init) || (isFinal && !item.init))
                ctx.scope->variables[item.name]->initialized = false;
        }
    }
    return Flow::normal;
}

Flow BlockStmt::exec(Ctx &ctx)
{
    for (auto &s : body) {
        Flow f = s->exec(ctx);
        if (f != Flow::normal)
            return f;
    }
    return Flow::normal;
}

Flow IfStmt::exec(Ctx &ctx)
{
    Value c;
    if (!isCheck()) {
        int truth = cond->evalCondition(ctx, c);
        if (truth > 0)
            return then->exec(ctx);
        if (truth == 0)
            return otherwise ? otherwise->exec(ctx) : Flow::normal;
    } else {
        c = cond->eval(ctx);
    }
    if (isCheck()) {
        // A check runs every branch.
        if (!c.isTest() && !c.isBool())
            fail(ctx, VykProcessErrorType::typeError,
                 "Conditions must have a static type of 'bool', got " + typeName(c) + ".");
        if (c.isTest() && !truthy(ctx, c, "if"))
            return Flow::normal;
        then->exec(ctx);
        if (otherwise)
            otherwise->exec(ctx);
        return Flow::normal;
    }
    if (!c.isBool())
        fail(ctx, VykProcessErrorType::typeError,
             "Conditions must have a static type of 'bool', got " + typeName(c) + ".");
    if (c.asBool())
        return then->exec(ctx);
    if (otherwise)
        return otherwise->exec(ctx);
    return Flow::normal;
}

namespace {

bool loopCondition(Ctx &ctx, Expr *cond)
{
    if (!cond)
        return true;
    Value c;
    int truth = cond->evalCondition(ctx, c);
    if (truth >= 0)
        return truth;
    if (!c.isBool())
        fail(ctx, VykProcessErrorType::typeError,
             "Conditions must have a static type of 'bool', got " + typeName(c) + ".");
    return c.asBool();
}

} // namespace

Flow ForStmt::exec(Ctx &ctx)
{
    Ctx *run = &ctx;
    Ctx inner;
    if (ownFrame) {
        inner = ctx;
        inner.frame = std::make_shared<Frame>(frameSize, ctx.frame);
        run = &inner;
    }
    if (init) {
        Flow f = init->exec(*run);
        (void)f;
    }
    long passes = 0;
    if (isCheck()) {
        // A check runs one pass.
        if (cond)
            truthy(*run, cond->eval(*run), "for");
        body->exec(*run);
        for (auto &u : updates)
            u->eval(*run);
        return Flow::normal;
    }
    // A block body runs its statements here, one dispatch fewer per pass.
    auto *block = dynamic_cast<BlockStmt *>(body.get());
    while (!isHalted(run->scope) && loopCondition(*run, cond.get())) {
        if (++passes > Processor::kMaxForPasses)
            fail(ctx, VykProcessErrorType::runtimeError, "For-loop results in an infinite loop.");
        countStep(ctx);
        Flow f = Flow::normal;
        if (block) {
            for (auto &st : block->body) {
                f = st->exec(*run);
                if (f != Flow::normal)
                    break;
            }
        } else {
            f = body->exec(*run);
        }
        if (f == Flow::broke)
            break;
        if (f == Flow::returned) {
            ctx.returnValue = run->returnValue;
            return f;
        }
        if (ownFrame) {
            // Each pass has its own copy of the loop's variables, as in Dart.
            auto next = std::make_shared<Frame>(*run->frame);
            run->frame = std::move(next);
        }
        for (auto &u : updates)
            u->evalDiscarded(*run);
    }
    return Flow::normal;
}

namespace {

std::vector<Value> iterate(Ctx &ctx, const Value &v)
{
    if (v.isList())
        return v.listObj()->items;
    if (v.isSet()) {
        std::vector<Value> out;
        for (auto &e : v.mapObj()->entries)
            out.push_back(e.first);
        return out;
    }
    if (v.isString()) {
        std::vector<Value> out;
        for (char16_t c : v.asString())
            out.push_back(Value::string(std::u16string(1, c)));
        return out;
    }
    fail(ctx, VykProcessErrorType::syntaxError, "Invalid for-each loop syntax.");
}

} // namespace

Flow ForInStmt::exec(Ctx &ctx)
{
    // One pass's scope (a fresh frame when the loop declares names, so
    // closures keep their own item) with the item stored in it.
    auto bindPass = [this](Ctx &ctx, Ctx &inner, const Value &item, bool convert) {
        Ctx *run = &ctx;
        if (ownFrame) {
            inner = ctx;
            inner.frame = std::make_shared<Frame>(frameSize, ctx.frame);
            run = &inner;
        }
        if (declares) {
            checkStore(*run, item, type, varName);
            run->frame->slot(ref.slot) = convert ? convertForStore(item, type) : item;
        } else {
            target->assign(*run, item);
        }
        return run;
    };
    Value source = iterable->eval(ctx);
    if (isCheck()) {
        Value item = testValue(DataType::dynamicType());
        DataType t = staticType(source);
        if ((t.isList() || t.vykName() == "Set" || t.vykName() == "Iterable") && t.hasGenerics())
            item = testValue(t.generics()[0]);
        else if (!source.isTest() && !source.isList() && !source.isSet())
            fail(ctx, VykProcessErrorType::syntaxError, "Invalid for-each loop syntax.");
        Ctx inner;
        Ctx *run = bindPass(ctx, inner, item, /*convert=*/false);
        body->exec(*run);
        return Flow::normal;
    }
    std::vector<Value> items = iterate(ctx, source);
    if (source.isString())
        fail(ctx, VykProcessErrorType::syntaxError, "Invalid for-each loop syntax.");
    for (auto &item : items) {
        if (isHalted(ctx.scope)) [[unlikely]]
            break;
        countStep(ctx);
        Ctx inner;
        Ctx *run = bindPass(ctx, inner, item, /*convert=*/true);
        Flow f = body->exec(*run);
        if (f == Flow::broke)
            break;
        if (f == Flow::returned) {
            ctx.returnValue = run->returnValue;
            return f;
        }
    }
    return Flow::normal;
}

Flow WhileStmt::exec(Ctx &ctx)
{
    long passes = 0;
    if (isCheck()) {
        truthy(ctx, cond->eval(ctx), "while");
        body->exec(ctx);
        return Flow::normal;
    }
    // A do-while runs its first pass before the condition is read.
    bool first = doWhile;
    while (!isHalted(ctx.scope) && (std::exchange(first, false) || loopCondition(ctx, cond.get()))) {
        if (++passes > Processor::kMaxWhilePasses)
            fail(ctx, VykProcessErrorType::runtimeError, "While-loop results in an infinite loop.");
        countStep(ctx);
        Flow f = body->exec(ctx);
        if (f == Flow::broke)
            break;
        if (f == Flow::returned)
            return f;
    }
    return Flow::normal;
}

Flow SwitchStmt::exec(Ctx &ctx)
{
    Value v = subject->eval(ctx);
    if (isCheck()) {
        for (auto &c : cases) {
            for (auto &value : c.values) {
                if (value)
                    value->eval(ctx);
            }
            for (auto &st : c.body)
                st->exec(ctx);
        }
        return Flow::normal;
    }
    size_t start = cases.size();
    for (size_t i = 0; i < cases.size() && start == cases.size(); ++i) {
        for (auto &c : cases[i].values) {
            if (!c)
                continue;
            if (c->eval(ctx).equals(v)) {
                start = i;
                break;
            }
        }
    }
    if (start == cases.size()) {
        for (size_t i = 0; i < cases.size(); ++i) {
            for (auto &c : cases[i].values) {
                if (!c)
                    start = i;
            }
        }
    }
    // Dart: an empty case falls through to the next; a non-empty one ends the switch.
    for (size_t i = start; i < cases.size(); ++i) {
        if (cases[i].body.empty())
            continue;
        for (auto &s : cases[i].body) {
            Flow f = s->exec(ctx);
            if (f == Flow::broke)
                return Flow::normal;
            if (f != Flow::normal)
                return f;
        }
        break;
    }
    return Flow::normal;
}

Flow ReturnStmt::exec(Ctx &ctx)
{
    ctx.returnValue = value ? value->eval(ctx) : Value();
    return Flow::returned;
}

namespace {

bool catchMatches(const std::string &onType, const Value *thrown)
{
    if (onType.empty() || onType == "Object" || onType == "dynamic")
        return true;
    if (!thrown)
        return onType == "Error" || (onType.size() > 5 && onType.compare(onType.size() - 5, 5, "Error") == 0)
            || onType == "Exception" || onType == "FormatException";
    if (thrown->isInstance())
        return valueMatchesType(*thrown, DataType::vykInstance(onType), false);
    return typeName(*thrown) == onType || (onType == "num" && thrown->isNum());
}

void bindCatch(Ctx &ctx, const NameRef &ref, const std::string &name, const Value &v)
{
    if (name.empty())
        return;
    if (ref.where == NameRef::Where::local)
        ctx.frame->slot(ref.slot) = v;
    else
    {
        ctx.scope->localValues[name] = VykCacheValue{v, valueDataType(v)};
        Processor::structureChanged();
    }
}

struct TryScope {
    TryScope() : outer(Processor::tryZone) { Processor::tryZone = std::make_shared<VykTryBody>(); }
    ~TryScope()
    {
        Processor::tryZone->active = false;
        Processor::tryZone = outer;
    }
    std::shared_ptr<VykTryBody> outer;
};

} // namespace

Flow TryStmt::exec(Ctx &ctx)
{
    Flow result = Flow::normal;
    if (isCheck()) {
        body->exec(ctx);
        for (auto &c : catches) {
            bindCatch(ctx, c.exceptionRef, c.exceptionVar, testValue(DataType::dynamicType(), false));
            bindCatch(ctx, c.traceRef, c.traceVar, testValue(DataType::dynamicType(), false));
            c.body->exec(ctx);
        }
        if (finallyBody)
            finallyBody->exec(ctx);
        return Flow::normal;
    }
    // Handlers run after the C++ catch clause has ended: an async body may
    // suspend inside them, and a suspended catch clause would tangle the
    // runtime's record of exceptions being handled.
    std::optional<UserThrow> userThrow;
    std::optional<VykProcessError> processError;
    std::exception_ptr rethrow;
    try {
        TryScope guard;
        result = body->exec(ctx);
    } catch (const UserThrow &t) {
        userThrow = t;
        rethrow = std::current_exception();
    } catch (const VykProcessError &e) {
        processError = e;
        rethrow = std::current_exception();
    } catch (const FiberCancelled &) {
        throw;
    } catch (...) {
        rethrow = std::current_exception();
    }
    // A catch takes what user code threw and the failures of running code
    // (type and runtime errors); a reference, syntax or internal error is a
    // fault in the code itself and passes every handler.
    const Catch *handler = nullptr;
    if (userThrow
        || (processError
            && (processError->type() == VykProcessErrorType::runtimeError
                || processError->type() == VykProcessErrorType::typeError))) {
        for (auto &c : catches) {
            if (catchMatches(c.onType, userThrow ? &userThrow->value : nullptr)) {
                handler = &c;
                break;
            }
        }
    }
    if (handler) {
        rethrow = nullptr;
        if (userThrow) {
            bindCatch(ctx, handler->exceptionRef, handler->exceptionVar, userThrow->value);
            bindCatch(ctx, handler->traceRef, handler->traceVar, Value::utf8(userThrow->trace));
        } else {
            bindCatch(ctx, handler->exceptionRef, handler->exceptionVar, Value::utf8(processError->message()));
            bindCatch(ctx, handler->traceRef, handler->traceVar, Value::utf8(processError->trace().value_or("")));
        }
        userThrow.reset();
        processError.reset();
        try {
            result = handler->body->exec(ctx);
        } catch (const FiberCancelled &) {
            throw;
        } catch (...) {
            rethrow = std::current_exception();
        }
    }
    bool pending = static_cast<bool>(rethrow);
    if (pending && !finallyBody)
        std::rethrow_exception(rethrow);
    if (finallyBody) {
        Value saved = ctx.returnValue;
        Flow f = finallyBody->exec(ctx);
        if (f != Flow::normal)
            return f;  // a jump out of finally wins, as in Dart
        ctx.returnValue = saved;
        if (pending)
            std::rethrow_exception(rethrow);
    }
    return result;
}

namespace {

// A check runs each declared function once with placeholder arguments.
void checkDeclared(Ctx &ctx, const Value &closure)
{
    auto fn = closure.shared<VykFunction>();
    std::vector<Value> positional;
    std::vector<std::pair<std::string, Value>> named;
    for (auto &p : fn->node->params) {
        Value v = testValue(p.type.written ? p.type.type : DataType::dynamicType(), p.type.nullable);
        if (p.kind == Param::Kind::optionalNamed)
            named.emplace_back(p.name, v);
        else if (!p.isThis)
            positional.push_back(v);
    }
    if (fn->node->params.end() != std::find_if(fn->node->params.begin(), fn->node->params.end(),
                                               [](const Param &p) { return p.isThis; }))
        return;
    invokeFunction(ctx, fn, positional, named);
}

// A check runs every constructor and method of a declared class once, with
// placeholders for the arguments and for the fields of the instance.
void checkClassMembers(Ctx &ctx, const std::shared_ptr<VykClass> &cls)
{
    const ClassDecl &decl = *cls->decl;
    ensureStatics(ctx, cls);
    auto inst = std::make_shared<VykInstance>();
    inst->vykClass = cls;
    for (auto &f : decl.fields) {
        if (!f.isStatic)
            inst->fields.emplace_back(f.name, testValue(f.type.written && !f.type.isVar ? f.type.type
                                                                                       : DataType::dynamicType(),
                                                        f.type.nullable));
    }
    Value self = Value::object(Value::Kind::instance, inst);
    auto run = [&](const std::shared_ptr<FunctionNode> &node, bool bound) {
        std::vector<Value> positional;
        std::vector<std::pair<std::string, Value>> named;
        for (auto &p : node->params) {
            TypeSpec type = p.type;
            if (p.isThis && !type.written) {
                for (auto &f : decl.fields) {
                    if (f.name == p.name)
                        type = f.type;
                }
            }
            Value v = testValue(type.written && !type.isVar ? type.type : DataType::dynamicType(), type.nullable);
            if (p.kind == Param::Kind::optionalNamed)
                named.emplace_back(p.name, v);
            else
                positional.push_back(v);
        }
        auto fn = std::make_shared<VykFunction>();
        fn->name = node->name.empty() ? cls->name : node->name;
        fn->node = node;
        fn->program = cls->program;
        if (bound)
            fn->boundSelf = self;
        fn->processor = ctx.scope->weak_from_this();
        fn->owner = ctx.scope;
        fn->returnType = node->isConstructor ? DataType::vykInstance(cls->name) : node->returnType.type;
        Ctx inner = ctx;
        inner.currentClass = cls.get();
        invokeFunction(inner, fn, positional, named);
    };
    for (auto &c : decl.constructors)
        run(c, !c->isFactory);
    for (auto &m : decl.methods)
        run(m, !m->isStatic);
}

} // namespace

Flow FunctionDeclStmt::exec(Ctx &ctx)
{
    Value closure = makeClosure(ctx, fn);
    if (ref.where == NameRef::Where::local) {
        ctx.frame->slot(ref.slot) = closure;
        if (isCheck())
            checkDeclared(ctx, closure);
        return Flow::normal;
    }
    auto f = closure.shared<VykFunction>();
    f->closure = nullptr;  // top-level functions close over the scope only
    if (fn->isStatic)
        ctx.scope->staticFunctions[fn->name] = f;
    else
        ctx.scope->functions[fn->name] = f;
    Processor::structureChanged();
    if (ctx.config && ctx.config->functions)
        ctx.config->functions->push_back(f);
    return Flow::normal;
}

void FunctionDeclStmt::checkAfterRun(Ctx &ctx)
{
    auto &table = fn->isStatic ? ctx.scope->staticFunctions : ctx.scope->functions;
    auto it = table.find(fn->name);
    if (it == table.end() || it->second->node != fn)
        return;  // declared over by a later statement
    checkDeclared(ctx, Value::object(Value::Kind::function, it->second));
}

Flow ClassDeclStmt::exec(Ctx &ctx)
{
    auto cls = std::make_shared<VykClass>();
    cls->name = decl->name;
    cls->decl = decl;
    cls->program = *ctx.program;
    // The member tables describe the class to code that reads classes by
    // their tables (completions, type lookups); the evaluator runs `decl`.
    for (auto &f : decl->fields) {
        DataType type = f.type.written && !f.type.isVar ? f.type.type : DataType::dynamicType();
        bool nullable = f.type.nullable || !f.type.written || f.type.isVar;
        if (f.isStatic) {
            cls->vykStaticVariables[f.name] = std::make_shared<VykVariable>(f.name, Value(), type, f.isFinal, nullable);
            continue;
        }
        cls->vykVariables.set(f.name, [name = f.name, type, isFinal = f.isFinal, nullable] {
            return std::make_shared<VykVariable>(name, Value(), type, isFinal, nullable);
        });
    }
    auto tableFunction = [&](const std::shared_ptr<FunctionNode> &node, const std::string &name) {
        auto fn = makeClosure(ctx, node).shared<VykFunction>();
        fn->name = name;
        fn->closure = nullptr;
        fn->boundSelf = Value();
        return fn;
    };
    for (auto &m : decl->methods) {
        if (m->isStatic)
            cls->vykStaticFunctions[m->name] = tableFunction(m, m->name);
        else
            cls->vykFunctions.set(m->name, tableFunction(m, m->name));
    }
    for (auto &c : decl->constructors) {
        std::string name = c->constructorName.empty() ? decl->name : decl->name + "." + c->constructorName;
        auto fn = tableFunction(c, name);
        fn->returnType = DataType::vykInstance(decl->name);
        cls->vykFunctions.set(name, fn);
    }
    Processor::classes()[decl->name] = cls;
    Processor::structureChanged();
    if (isCheck())
        checkClassMembers(ctx, cls);
    if (ctx.config && ctx.config->classes)
        ctx.config->classes->push_back(cls);
    return Flow::normal;
}

Flow EnumDeclStmt::exec(Ctx &ctx)
{
    Processor::enums()[name] = VykEnum::declare(name, values, ctx.scope->name);
    Processor::structureChanged();
    return Flow::normal;
}

// Compares for sorting: numbers and strings as Dart's compareTo.
int compareValues(Ctx &ctx, const Value &a, const Value &b)
{
    if (a.isNum() && b.isNum()) {
        if (a.isInt() && b.isInt())
            return a.asInt() < b.asInt() ? -1 : a.asInt() > b.asInt() ? 1 : 0;
        double x = a.asNum(), y = b.asNum();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.isString() && b.isString())
        return a.asString().compare(b.asString()) < 0 ? -1 : a.asString() == b.asString() ? 0 : 1;
    if (a.isBool() && b.isBool())
        fail(ctx, VykProcessErrorType::typeError, "type 'bool' is not a subtype of type 'Comparable<dynamic>'");
    fail(ctx, VykProcessErrorType::typeError,
         "type '" + typeName(a) + "' is not a subtype of type 'Comparable<dynamic>'");
}

// Merge sort: stays in bounds whatever the comparator answers.
void sortValues(Ctx &ctx, std::vector<Value> &items, const Value *comparator)
{
    if (!comparator && std::all_of(items.begin(), items.end(), [](const Value &v) { return v.isInt(); })) {
        std::vector<int64_t> ints;
        ints.reserve(items.size());
        for (auto &v : items)
            ints.push_back(v.asInt());
        std::sort(ints.begin(), ints.end());
        for (size_t i = 0; i < ints.size(); ++i)
            items[i] = Value::integer(ints[i]);
        return;
    }
    auto less = [&](const Value &a, const Value &b) -> bool {
        if (!comparator)
            return compareValues(ctx, a, b) < 0;
        std::vector<Value> args{a, b};
        std::vector<std::pair<std::string, Value>> none;
        Value r = callFunction(ctx, *comparator, args, none, 0);
        if (!r.isInt())
            fail(ctx, VykProcessErrorType::typeError, "The comparator must return an int, got " + typeName(r) + ".");
        return r.asInt() < 0;
    };
    std::vector<Value> buffer(items.size());
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t lo = 0; lo < items.size(); lo += 2 * width) {
            size_t mid = std::min(lo + width, items.size()), hi = std::min(lo + 2 * width, items.size());
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                buffer[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
            while (i < mid)
                buffer[k++] = items[i++];
            while (j < hi)
                buffer[k++] = items[j++];
        }
        items.swap(buffer);
    }
}

} // namespace brevane::vyk
