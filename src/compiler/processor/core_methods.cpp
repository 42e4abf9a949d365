// Properties and methods of the core value types (numbers, strings, lists,
// maps, sets) and the static members of the built-in classes.

#include "common/text_utils.h"
#include "compiler/classes/vyk_date_time.h"
#include "compiler/classes/vyk_future.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/runtime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace brevane::vyk {

namespace {

using Named = std::vector<std::pair<std::string, Value>>;

const Value *namedArg(const Named &named, const char *key)
{
    for (auto &n : named) {
        if (n.first == key)
            return &n.second;
    }
    return nullptr;
}

bool namedFlag(const Named &named, const char *key, bool fallback)
{
    const Value *v = namedArg(named, key);
    return v && v->isBool() ? v->asBool() : fallback;
}

// Refuses the named arguments the member does not declare, before it runs.
void refuseNamed(Ctx &ctx, const std::string &owner, const std::string &member, const Named &named,
                 std::initializer_list<const char *> declared)
{
    for (auto &n : named) {
        if (std::none_of(declared.begin(), declared.end(), [&](const char *d) { return n.first == d; }))
            fail(ctx, VykProcessErrorType::syntaxError,
                 "No named parameter \"" + n.first + "\" in function " + owner + "." + member);
    }
}

[[noreturn]] void argError(Ctx &ctx, const std::string &method, const std::string &expected, const Value &got)
{
    fail(ctx, VykProcessErrorType::typeError,
         "Invalid Argument for " + method + ". expected \"" + expected + "\" but got \"" + typeName(got) + "\"");
}

const Value &arg(Ctx &ctx, std::vector<Value> &args, size_t i, const std::string &method)
{
    if (i >= args.size())
        fail(ctx, VykProcessErrorType::syntaxError, "Missing argument in function " + method);
    return args[i];
}

int64_t intArg(Ctx &ctx, std::vector<Value> &args, size_t i, const std::string &method)
{
    const Value &v = arg(ctx, args, i, method);
    if (!v.isInt())
        argError(ctx, method, "int", v);
    return v.asInt();
}

const std::u16string &stringArg(Ctx &ctx, std::vector<Value> &args, size_t i, const std::string &method)
{
    const Value &v = arg(ctx, args, i, method);
    if (!v.isString())
        argError(ctx, method, "String", v);
    return v.asString();
}

Value call1(Ctx &ctx, const Value &fn, const Value &a)
{
    std::vector<Value> args{a};
    Named named;
    return callFunction(ctx, fn, args, named, 0);
}

Value call2(Ctx &ctx, const Value &fn, const Value &a, const Value &b)
{
    std::vector<Value> args{a, b};
    Named named;
    return callFunction(ctx, fn, args, named, 0);
}

bool predicate(Ctx &ctx, const Value &fn, const Value &a)
{
    Value r = call1(ctx, fn, a);
    if (!r.isBool())
        fail(ctx, VykProcessErrorType::typeError, "The test must return a bool, got " + typeName(r) + ".");
    return r.asBool();
}

Value lazyList(std::vector<Value> items)
{
    // Results of map, where and the like print as Dart's iterables do.
    Value v = Value::list(std::move(items));
    v.listObj()->growable = false;
    v.listObj()->readOnly = true;
    v.listObj()->iterableView = true;
    return v;
}

std::vector<Value> elements(const Value &v)
{
    if (v.isList())
        return v.listObj()->items;
    std::vector<Value> out;
    if (v.isSet() || v.isMap()) {
        for (auto &e : v.mapObj()->entries)
            out.push_back(e.first);
    }
    return out;
}

int64_t toIntChecked(Ctx &ctx, double d)
{
    if (!std::isfinite(d))
        fail(ctx, VykProcessErrorType::runtimeError, "Unsupported operation: Infinity or NaN toInt");
    if (d >= 9.2233720368547758e18)
        return INT64_MAX;
    if (d <= -9.2233720368547758e18)
        return INT64_MIN;
    return static_cast<int64_t>(d);
}

std::optional<Value> parseNumber(const std::u16string &text, bool wantInt, bool wantDouble)
{
    std::string s = trimmedText(toUtf8(text));
    if (s.empty())
        return std::nullopt;
    if (wantInt) {
        bool neg = false;
        std::string body = s;
        if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
            neg = body[0] == '-';
            body = body.substr(1);
        }
        int base = 10;
        if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
            base = 16;
            body = body.substr(2);
        }
        uint64_t v = 0;
        auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), v, base);
        if (ec == std::errc() && ptr == body.data() + body.size() && !body.empty()
            && v <= uint64_t(INT64_MAX) + (neg ? 1 : 0))
            return Value::integer(neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v));
        if (!wantDouble)
            return std::nullopt;
    }
    if (wantDouble) {
        if (s == "NaN")
            return Value::floating(NAN);
        if (s == "Infinity" || s == "+Infinity")
            return Value::floating(INFINITY);
        if (s == "-Infinity")
            return Value::floating(-INFINITY);
        for (char c : s) {
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
                return std::nullopt;
        }
        char *end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (end != s.c_str() + s.size())
            return std::nullopt;
        return Value::floating(d);
    }
    return std::nullopt;
}

// int.parse with an explicit radix: digits and letters of that base only, no "0x".
std::optional<Value> parseRadix(const std::u16string &text, int radix)
{
    std::string s = trimmedText(toUtf8(text));
    if (s.empty())
        return std::nullopt;
    bool neg = false;
    if (s[0] == '-' || s[0] == '+') {
        neg = s[0] == '-';
        s = s.substr(1);
    }
    uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, radix);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || v > uint64_t(INT64_MAX) + (neg ? 1 : 0))
        return std::nullopt;
    return Value::integer(neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v));
}

std::u16string trimmed(const std::u16string &s, bool left, bool right)
{
    auto ws = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xA0 || c == 0xFEFF; };
    size_t b = 0, e = s.size();
    if (left)
        while (b < e && ws(s[b]))
            ++b;
    if (right)
        while (e > b && ws(s[e - 1]))
            --e;
    return s.substr(b, e - b);
}

bool numberMethod(Ctx &ctx, const Value &t, const std::string &name, std::vector<Value> &args, Value &out)
{
    bool isInt = t.isInt();
    double d = t.asNum();
    if (name == "toString") {
        out = Value::string(toDisplay(&ctx, t));
    } else if (name == "abs") {
        out = isInt ? Value::integer(t.asInt() < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(t.asInt())) : t.asInt())
                    : Value::floating(std::fabs(d));
    } else if (name == "toInt" || name == "truncate") {
        out = isInt ? t : Value::integer(toIntChecked(ctx, std::trunc(d)));
    } else if (name == "toDouble") {
        out = Value::floating(d);
    } else if (name == "round") {
        out = isInt ? t : Value::integer(toIntChecked(ctx, std::round(d)));
    } else if (name == "floor") {
        out = isInt ? t : Value::integer(toIntChecked(ctx, std::floor(d)));
    } else if (name == "ceil") {
        out = isInt ? t : Value::integer(toIntChecked(ctx, std::ceil(d)));
    } else if (name == "roundToDouble") {
        out = Value::floating(std::round(d));
    } else if (name == "floorToDouble") {
        out = Value::floating(std::floor(d));
    } else if (name == "ceilToDouble") {
        out = Value::floating(std::ceil(d));
    } else if (name == "compareTo") {
        out = Value::integer(compareValues(ctx, t, arg(ctx, args, 0, name)));
    } else if (name == "remainder") {
        const Value &o = arg(ctx, args, 0, name);
        if (!o.isNum())
            argError(ctx, name, "num", o);
        if (isInt && o.isInt()) {
            if (o.asInt() == 0)
                fail(ctx, VykProcessErrorType::runtimeError, "IntegerDivisionByZeroException");
            out = Value::integer(o.asInt() == -1 ? 0 : t.asInt() % o.asInt());
        } else {
            out = Value::floating(std::fmod(d, o.asNum()));
        }
    } else if (name == "clamp") {
        const Value &lo = arg(ctx, args, 0, name), &hi = arg(ctx, args, 1, name);
        if (!lo.isNum() || !hi.isNum())
            argError(ctx, name, "num", lo.isNum() ? hi : lo);
        if (lo.asNum() > hi.asNum())
            fail(ctx, VykProcessErrorType::runtimeError, "Invalid argument(s): " + toDisplayUtf8(&ctx, hi));
        out = d < lo.asNum() ? lo : d > hi.asNum() ? hi : t;
    } else if (name == "toStringAsFixed") {
        int64_t digits = intArg(ctx, args, 0, name);
        if (digits < 0 || digits > 20)
            fail(ctx, VykProcessErrorType::runtimeError, "RangeError: Value not in range: " + std::to_string(digits));
        if (std::fabs(d) >= 1e21) {
            out = Value::string(toDisplay(&ctx, Value::floating(d)));
        } else {
            char buf[512];
            std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(digits), d);
            out = Value::utf8(buf);
        }
    } else {
        return false;
    }
    return true;
}

bool numberGetter(const Value &t, const std::string &name, Value &out)
{
    double d = t.asNum();
    if (name == "isNaN")
        out = Value::boolean(std::isnan(d));
    else if (name == "isInfinite")
        out = Value::boolean(std::isinf(d));
    else if (name == "isFinite")
        out = Value::boolean(std::isfinite(d));
    else if (name == "isNegative")
        out = Value::boolean(d < 0 || (d == 0 && std::signbit(d)));
    else if (name == "isEven" && t.isInt())
        out = Value::boolean(t.asInt() % 2 == 0);
    else if (name == "isOdd" && t.isInt())
        out = Value::boolean(t.asInt() % 2 != 0);
    else if (name == "sign")
        out = t.isInt() ? Value::integer(t.asInt() > 0 ? 1 : t.asInt() < 0 ? -1 : 0)
                        : Value::floating(d > 0 ? 1.0 : d < 0 ? -1.0 : d);
    else if (name == "hashCode")
        out = Value::integer(static_cast<int64_t>(t.hash() & 0x3fffffff));
    else if (name == "runtimeType")
        out = Value::utf8(t.isInt() ? "int" : "double");
    else
        return false;
    return true;
}

// An optional start position of a string method, within 0..length as Dart requires.
size_t position(Ctx &ctx, std::vector<Value> &args, size_t i, const std::string &method, size_t length, size_t fallback)
{
    if (i >= args.size() || args[i].isNull())
        return fallback;
    int64_t at = intArg(ctx, args, i, method);
    if (at < 0 || at > static_cast<int64_t>(length))
        fail(ctx, VykProcessErrorType::runtimeError,
             "RangeError: Invalid value: Not in inclusive range 0.." + std::to_string(length) + ": " + std::to_string(at));
    return static_cast<size_t>(at);
}

bool stringMethod(Ctx &ctx, const Value &t, const std::string &name, std::vector<Value> &args, Value &out)
{
    const std::u16string &s = t.asString();
    if (name == "toString") {
        out = t;
    } else if (name == "toUpperCase" || name == "toLowerCase") {
        std::u16string r = s;
        for (auto &c : r) {
            if (c < 128)
                c = static_cast<char16_t>(name == "toUpperCase" ? std::toupper(c) : std::tolower(c));
        }
        out = Value::string(std::move(r));
    } else if (name == "trim") {
        out = Value::string(trimmed(s, true, true));
    } else if (name == "trimLeft") {
        out = Value::string(trimmed(s, true, false));
    } else if (name == "trimRight") {
        out = Value::string(trimmed(s, false, true));
    } else if (name == "contains") {
        const auto &p = stringArg(ctx, args, 0, name);
        out = Value::boolean(s.find(p, position(ctx, args, 1, name, s.size(), 0)) != std::u16string::npos);
    } else if (name == "startsWith") {
        const auto &p = stringArg(ctx, args, 0, name);
        size_t at = position(ctx, args, 1, name, s.size(), 0);
        out = Value::boolean(s.size() - at >= p.size() && s.compare(at, p.size(), p) == 0);
    } else if (name == "endsWith") {
        const auto &p = stringArg(ctx, args, 0, name);
        out = Value::boolean(s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0);
    } else if (name == "indexOf" || name == "lastIndexOf") {
        const auto &p = stringArg(ctx, args, 0, name);
        size_t r = name == "indexOf" ? s.find(p, position(ctx, args, 1, name, s.size(), 0))
                                     : s.rfind(p, position(ctx, args, 1, name, s.size(), s.size()));
        out = Value::integer(r == std::u16string::npos ? -1 : static_cast<int64_t>(r));
    } else if (name == "substring") {
        int64_t a = intArg(ctx, args, 0, name);
        int64_t b = args.size() > 1 && !args[1].isNull() ? intArg(ctx, args, 1, name) : static_cast<int64_t>(s.size());
        if (a < 0 || b > static_cast<int64_t>(s.size()) || a > b)
            fail(ctx, VykProcessErrorType::runtimeError,
                 "RangeError (end): Invalid value: Not in inclusive range " + std::to_string(a) + ".."
                     + std::to_string(s.size()) + ": " + std::to_string(b));
        out = Value::string(s.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
    } else if (name == "split") {
        const auto &sep = stringArg(ctx, args, 0, name);
        std::vector<Value> parts;
        if (sep.empty()) {
            for (char16_t c : s)
                parts.push_back(Value::string(std::u16string(1, c)));
        } else {
            size_t start = 0, at;
            while ((at = s.find(sep, start)) != std::u16string::npos) {
                parts.push_back(Value::string(s.substr(start, at - start)));
                start = at + sep.size();
            }
            parts.push_back(Value::string(s.substr(start)));
        }
        out = Value::list(std::move(parts));
    } else if (name == "replaceAll" || name == "replaceFirst") {
        const auto &from = stringArg(ctx, args, 0, name);
        const auto &to = stringArg(ctx, args, 1, name);
        std::u16string r;
        if (from.empty()) {
            if (name == "replaceFirst") {
                r = to + s;
            } else {
                r = to;
                for (char16_t c : s) {
                    r += c;
                    r += to;
                    checkSize(ctx, r.size());
                }
            }
        } else {
            size_t start = 0, at;
            while ((at = s.find(from, start)) != std::u16string::npos) {
                r += s.substr(start, at - start);
                r += to;
                checkSize(ctx, r.size());
                start = at + from.size();
                if (name == "replaceFirst")
                    break;
            }
            r += s.substr(start);
        }
        out = Value::string(std::move(r));
    } else if (name == "padLeft" || name == "padRight") {
        int64_t width = intArg(ctx, args, 0, name);
        std::u16string pad = args.size() > 1 ? stringArg(ctx, args, 1, name) : u" ";
        std::u16string r;
        int64_t missing = width - static_cast<int64_t>(s.size());
        if (missing > 0)
            checkSize(ctx, static_cast<uint64_t>(missing) > (uint64_t(1) << 32)
                               ? SIZE_MAX
                               : static_cast<size_t>(missing) * std::max<size_t>(1, pad.size()));
        for (int64_t i = 0; i < missing; ++i)
            r += pad;
        out = Value::string(name == "padLeft" ? r + s : s + r);
    } else if (name == "codeUnitAt") {
        int64_t i = intArg(ctx, args, 0, name);
        if (i < 0 || i >= static_cast<int64_t>(s.size()))
            fail(ctx, VykProcessErrorType::runtimeError,
                 "String index " + std::to_string(i) + " out of bounds for string of length " + std::to_string(s.size()));
        out = Value::integer(s[static_cast<size_t>(i)]);
    } else if (name == "compareTo") {
        out = Value::integer(compareValues(ctx, t, arg(ctx, args, 0, name)));
    } else {
        return false;
    }
    return true;
}

void mutableList(Ctx &ctx, const Value &t, bool growing)
{
    auto *l = t.listObj();
    if (l->readOnly)
        fail(ctx, VykProcessErrorType::runtimeError, "Unsupported operation: Cannot modify an unmodifiable list");
    if (growing && !l->growable)
        fail(ctx, VykProcessErrorType::runtimeError, "Unsupported operation: Cannot add to a fixed-length list");
}

void checkElement(Ctx &ctx, const Value &list, const Value &v)
{
    auto *l = list.listObj();
    if (l->elementType && !valueMatchesType(v, *l->elementType, l->elementType->nullable())
        && !(v.isInt() && (l->elementType->name() == "double" || l->elementType->name() == "num")))
        fail(ctx, VykProcessErrorType::typeError,
             "Cannot store a value of type " + typeName(v) + " in " + typeName(list));
}

// Methods every iterable (list, set, and map keys or values) offers.
bool iterableMethod(Ctx &ctx, const std::vector<Value> &items, const std::string &name, std::vector<Value> &args,
                    const Named &named, Value &out)
{
    if (name == "contains") {
        const Value &x = arg(ctx, args, 0, name);
        out = Value::boolean(std::any_of(items.begin(), items.end(), [&](const Value &v) { return v.equals(x); }));
    } else if (name == "join") {
        std::u16string sep = args.empty() ? std::u16string() : stringArg(ctx, args, 0, name);
        std::u16string r;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i)
                r += sep;
            r += toDisplay(&ctx, items[i]);
            checkSize(ctx, r.size());
        }
        out = Value::string(std::move(r));
    } else if (name == "map") {
        const Value &fn = arg(ctx, args, 0, name);
        std::vector<Value> r;
        r.reserve(items.size());
        for (auto &v : items)
            r.push_back(call1(ctx, fn, v));
        out = lazyList(std::move(r));
    } else if (name == "where") {
        const Value &fn = arg(ctx, args, 0, name);
        std::vector<Value> r;
        for (auto &v : items) {
            if (predicate(ctx, fn, v))
                r.push_back(v);
        }
        out = lazyList(std::move(r));
    } else if (name == "forEach") {
        const Value &fn = arg(ctx, args, 0, name);
        for (auto &v : items)
            call1(ctx, fn, v);
        out = Value();
    } else if (name == "any" || name == "every") {
        const Value &fn = arg(ctx, args, 0, name);
        bool any = name == "any";
        bool r = !any;
        for (auto &v : items) {
            if (predicate(ctx, fn, v) == any) {
                r = any;
                break;
            }
        }
        out = Value::boolean(r);
    } else if (name == "fold") {
        Value acc = arg(ctx, args, 0, name);
        const Value &fn = arg(ctx, args, 1, name);
        for (auto &v : items)
            acc = call2(ctx, fn, acc, v);
        out = acc;
    } else if (name == "reduce") {
        const Value &fn = arg(ctx, args, 0, name);
        if (items.empty())
            fail(ctx, VykProcessErrorType::runtimeError, "Bad state: No element");
        Value acc = items[0];
        for (size_t i = 1; i < items.size(); ++i)
            acc = call2(ctx, fn, acc, items[i]);
        out = acc;
    } else if (name == "toList") {
        out = Value::list(items);
        out.listObj()->growable = namedFlag(named, "growable", true);
    } else if (name == "toSet") {
        out = Value::set(items);
    } else if (name == "firstWhere" || name == "lastWhere" || name == "singleWhere") {
        const Value &fn = arg(ctx, args, 0, name);
        bool last = name == "lastWhere", single = name == "singleWhere";
        const Value *found = nullptr;
        for (size_t k = 0; k < items.size(); ++k) {
            const Value &v = items[last ? items.size() - 1 - k : k];
            if (!predicate(ctx, fn, v))
                continue;
            if (single && found)
                fail(ctx, VykProcessErrorType::runtimeError, "Bad state: Too many elements");
            found = &v;
            if (!single)
                break;
        }
        if (found) {
            out = *found;
        } else if (const Value *orElse = namedArg(named, "orElse"); orElse && !orElse->isNull()) {
            std::vector<Value> none;
            Named noNamed;
            out = callFunction(ctx, *orElse, none, noNamed, 0);
        } else {
            fail(ctx, VykProcessErrorType::runtimeError, "Bad state: No element");
        }
    } else if (name == "take" || name == "skip") {
        int64_t n = intArg(ctx, args, 0, name);
        if (n < 0)
            fail(ctx, VykProcessErrorType::runtimeError, "RangeError: Value not in range: " + std::to_string(n));
        size_t k = std::min(static_cast<size_t>(n), items.size());
        out = lazyList(name == "take" ? std::vector<Value>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(k))
                                      : std::vector<Value>(items.begin() + static_cast<std::ptrdiff_t>(k), items.end()));
    } else if (name == "expand") {
        const Value &fn = arg(ctx, args, 0, name);
        std::vector<Value> r;
        for (auto &v : items) {
            Value part = call1(ctx, fn, v);
            auto more = elements(part);
            r.insert(r.end(), more.begin(), more.end());
            checkSize(ctx, r.size());
        }
        out = lazyList(std::move(r));
    } else if (name == "elementAt") {
        int64_t i = intArg(ctx, args, 0, name);
        if (i < 0 || static_cast<size_t>(i) >= items.size())
            fail(ctx, VykProcessErrorType::runtimeError,
                 "List index " + std::to_string(i) + " out of bounds for list of length " + std::to_string(items.size()));
        out = items[static_cast<size_t>(i)];
    } else if (name == "toString") {
        out = Value::string(toDisplay(&ctx, lazyList(items)));
    } else {
        return false;
    }
    return true;
}

bool iterableGetter(Ctx &ctx, const std::vector<Value> &items, const std::string &name, Value &out)
{
    if (name == "length")
        out = Value::integer(static_cast<int64_t>(items.size()));
    else if (name == "isEmpty")
        out = Value::boolean(items.empty());
    else if (name == "isNotEmpty")
        out = Value::boolean(!items.empty());
    else if (name == "first" || name == "last" || name == "single") {
        if (items.empty())
            fail(ctx, VykProcessErrorType::runtimeError, "Bad state: No element");
        if (name == "single" && items.size() > 1)
            fail(ctx, VykProcessErrorType::runtimeError, "Bad state: Too many elements");
        out = name == "last" ? items.back() : items.front();
    } else
        return false;
    return true;
}

bool listMethod(Ctx &ctx, const Value &t, const std::string &name, std::vector<Value> &args, Named &named, Value &out)
{
    auto &items = t.listObj()->items;
    if (name == "add") {
        mutableList(ctx, t, true);
        const Value &v = arg(ctx, args, 0, name);
        checkElement(ctx, t, v);
        checkSize(ctx, items.size() + 1);
        items.push_back(v.isInt() && t.listObj()->elementType && t.listObj()->elementType->name() == "double"
                            ? Value::floating(double(v.asInt())) : v);
        out = Value();
    } else if (name == "addAll") {
        mutableList(ctx, t, true);
        const Value &source = arg(ctx, args, 0, name);
        if (source.isList())
            checkSize(ctx, items.size() + source.listObj()->items.size());
        auto more = elements(source);
        for (auto &v : more)
            checkElement(ctx, t, v);
        checkSize(ctx, items.size() + more.size());
        items.insert(items.end(), more.begin(), more.end());
        out = Value();
    } else if (name == "insert") {
        mutableList(ctx, t, true);
        int64_t i = intArg(ctx, args, 0, name);
        const Value &v = arg(ctx, args, 1, name);
        if (i < 0 || static_cast<size_t>(i) > items.size())
            fail(ctx, VykProcessErrorType::runtimeError,
                 "List index " + std::to_string(i) + " out of bounds for list of length " + std::to_string(items.size()));
        checkElement(ctx, t, v);
        items.insert(items.begin() + i, v);
        out = Value();
    } else if (name == "remove") {
        // Dart removes the first element equal to the argument.
        mutableList(ctx, t, true);
        const Value &x = arg(ctx, args, 0, name);
        auto it = std::find_if(items.begin(), items.end(), [&](const Value &v) { return v.equals(x); });
        bool found = it != items.end();
        if (found)
            items.erase(it);
        out = Value::boolean(found);
    } else if (name == "removeAt") {
        mutableList(ctx, t, true);
        int64_t i = intArg(ctx, args, 0, name);
        if (i < 0 || static_cast<size_t>(i) >= items.size())
            fail(ctx, VykProcessErrorType::runtimeError,
                 "List index " + std::to_string(i) + " out of bounds for list of length " + std::to_string(items.size()));
        out = items[static_cast<size_t>(i)];
        items.erase(items.begin() + i);
    } else if (name == "removeLast") {
        mutableList(ctx, t, true);
        if (items.empty())
            fail(ctx, VykProcessErrorType::runtimeError, "Bad state: No element");
        out = items.back();
        items.pop_back();
    } else if (name == "removeWhere" || name == "retainWhere") {
        mutableList(ctx, t, true);
        const Value &fn = arg(ctx, args, 0, name);
        bool remove = name == "removeWhere";
        std::vector<Value> kept;
        std::vector<Value> copy = items;
        for (auto &v : copy) {
            if (predicate(ctx, fn, v) != remove)
                kept.push_back(v);
        }
        items = std::move(kept);
        out = Value();
    } else if (name == "clear") {
        mutableList(ctx, t, true);
        items.clear();
        out = Value();
    } else if (name == "indexOf" || name == "lastIndexOf") {
        const Value &x = arg(ctx, args, 0, name);
        const int64_t length = static_cast<int64_t>(items.size());
        int64_t r = -1;
        if (name == "indexOf") {
            // As in Dart, a negative start searches from the beginning.
            int64_t start = args.size() > 1 && !args[1].isNull() ? std::max<int64_t>(0, intArg(ctx, args, 1, name)) : 0;
            for (int64_t i = start; i < length; ++i) {
                if (items[static_cast<size_t>(i)].equals(x)) {
                    r = i;
                    break;
                }
            }
        } else {
            int64_t start = args.size() > 1 && !args[1].isNull() ? std::min(intArg(ctx, args, 1, name), length - 1)
                                                                  : length - 1;
            for (int64_t i = start; i >= 0; --i) {
                if (items[static_cast<size_t>(i)].equals(x)) {
                    r = i;
                    break;
                }
            }
        }
        out = Value::integer(r);
    } else if (name == "indexWhere") {
        const Value &fn = arg(ctx, args, 0, name);
        int64_t r = -1;
        std::vector<Value> copy = items;
        int64_t start = args.size() > 1 && !args[1].isNull() ? std::max<int64_t>(0, intArg(ctx, args, 1, name)) : 0;
        for (size_t i = static_cast<size_t>(std::min<int64_t>(start, static_cast<int64_t>(copy.size())));
             i < copy.size(); ++i) {
            if (predicate(ctx, fn, copy[i])) {
                r = static_cast<int64_t>(i);
                break;
            }
        }
        out = Value::integer(r);
    } else if (name == "sort") {
        mutableList(ctx, t, false);
        const Value *comparator = args.empty() || args[0].isNull() ? nullptr : &args[0];
        if (!comparator && std::all_of(items.begin(), items.end(), [](const Value &v) { return v.isInt(); })) {
            // Nothing can fail or run user code: sort in place.
            sortValues(ctx, items, nullptr);
        } else {
            // A failing comparison leaves the list as it was.
            std::vector<Value> copy = items;
            sortValues(ctx, copy, comparator);
            items = std::move(copy);
        }
        out = Value();
    } else if (name == "sublist" || name == "getRange") {
        int64_t a = intArg(ctx, args, 0, name);
        int64_t b = args.size() > 1 && !args[1].isNull() ? intArg(ctx, args, 1, name) : static_cast<int64_t>(items.size());
        if (a < 0 || b > static_cast<int64_t>(items.size()) || a > b)
            fail(ctx, VykProcessErrorType::runtimeError,
                 "RangeError: Invalid value: Not in inclusive range " + std::to_string(a) + ".." + std::to_string(items.size()));
        std::vector<Value> r(items.begin() + a, items.begin() + b);
        out = name == "sublist" ? Value::list(std::move(r)) : lazyList(std::move(r));
    } else if (name == "asMap") {
        Value m = Value::map();
        for (size_t i = 0; i < items.size(); ++i)
            m.mapObj()->put(Value::integer(static_cast<int64_t>(i)), items[i]);
        out = m;
    } else if (name == "reversed") {
        return false;
    } else {
        std::vector<Value> copy = items;
        return iterableMethod(ctx, copy, name, args, named, out);
    }
    return true;
}

// A MapEntry holds its key and value as plain fields: no member scope per entry.
Value newMapEntry(const Value &key, const Value &value)
{
    auto entry = std::make_shared<VykInstance>();
    entry->vykClass = builtinClass("MapEntry");
    entry->fields = {{"key", key}, {"value", value}};
    return Value::object(Value::Kind::instance, entry);
}

bool isMapEntry(const Value &v)
{
    return v.isInstance() && !v.as<VykInstance>()->vykClass->decl && v.as<VykInstance>()->vykClass->name == "MapEntry";
}

// The entries of an iterable of MapEntry values, refused with the member's name otherwise.
std::vector<std::pair<Value, Value>> mapEntries(Ctx &ctx, const Value &source, const std::string &method)
{
    if (!source.isList() && !source.isSet())
        argError(ctx, method, "Iterable<MapEntry>", source);
    std::vector<std::pair<Value, Value>> out;
    for (auto &e : elements(source)) {
        if (!isMapEntry(e))
            argError(ctx, method, "MapEntry", e);
        auto *entry = e.as<VykInstance>();
        out.emplace_back(*entry->field("key"), *entry->field("value"));
    }
    return out;
}

bool mapMethod(Ctx &ctx, const Value &t, const std::string &name, std::vector<Value> &args, const Named &named,
               Value &out)
{
    MapObj *m = t.mapObj();
    auto mutating = [&] {
        if (m->readOnly)
            fail(ctx, VykProcessErrorType::runtimeError, "Unsupported operation: Cannot modify unmodifiable map");
    };
    if (name == "containsKey") {
        out = Value::boolean(m->find(arg(ctx, args, 0, name)) != nullptr);
    } else if (name == "containsValue") {
        const Value &x = arg(ctx, args, 0, name);
        out = Value::boolean(std::any_of(m->entries.begin(), m->entries.end(),
                                         [&](const auto &e) { return e.second.equals(x); }));
    } else if (name == "remove") {
        mutating();
        Value removed;
        m->remove(arg(ctx, args, 0, name), &removed);
        out = removed;
    } else if (name == "putIfAbsent") {
        mutating();
        const Value &k = arg(ctx, args, 0, name);
        if (Value *v = m->find(k)) {
            out = *v;
        } else {
            std::vector<Value> none;
            Named noNamed;
            Value v2 = callFunction(ctx, arg(ctx, args, 1, name), none, noNamed, 0);
            Value key = k;
            checkMapEntry(ctx, t, key, &v2);
            m->put(key, v2);
            out = v2;
        }
    } else if (name == "forEach") {
        const Value &fn = arg(ctx, args, 0, name);
        auto copy = m->entries;
        for (auto &e : copy)
            call2(ctx, fn, e.first, e.second);
        out = Value();
    } else if (name == "addAll") {
        mutating();
        const Value &o = arg(ctx, args, 0, name);
        if (!o.isMap())
            argError(ctx, name, "Map", o);
        auto copy = o.mapObj()->entries;
        for (auto &e : copy)
            checkMapEntry(ctx, t, e.first, &e.second);
        for (auto &e : copy)
            m->put(e.first, e.second);
        out = Value();
    } else if (name == "clear") {
        mutating();
        m->clear();
        out = Value();
    } else if (name == "update") {
        mutating();
        const Value &k = arg(ctx, args, 0, name);
        const Value &update = arg(ctx, args, 1, name);
        Value nv;
        if (Value *v = m->find(k)) {
            nv = call1(ctx, update, *v);
        } else if (const Value *ifAbsent = namedArg(named, "ifAbsent"); ifAbsent && !ifAbsent->isNull()) {
            std::vector<Value> none;
            Named noNamed;
            nv = callFunction(ctx, *ifAbsent, none, noNamed, 0);
        } else {
            fail(ctx, VykProcessErrorType::runtimeError, "Invalid argument (key): Key not in map.: " + toDisplayUtf8(&ctx, k));
        }
        Value key = k;
        checkMapEntry(ctx, t, key, &nv);
        m->put(key, nv);
        out = nv;
    } else if (name == "addEntries") {
        mutating();
        auto added = mapEntries(ctx, arg(ctx, args, 0, name), name);
        for (auto &e : added)
            checkMapEntry(ctx, t, e.first, &e.second);
        for (auto &e : added)
            m->put(e.first, e.second);
        out = Value();
    } else if (name == "map") {
        // Dart's Map.map: the function answers a MapEntry for each entry.
        const Value &fn = arg(ctx, args, 0, name);
        auto copy = m->entries;
        Value r = Value::map();
        for (auto &e : copy) {
            Value entry = call2(ctx, fn, e.first, e.second);
            if (!isMapEntry(entry))
                fail(ctx, VykProcessErrorType::typeError,
                     "The function given to Map.map must return a MapEntry, got " + typeName(entry) + ".");
            auto *inst = entry.as<VykInstance>();
            r.mapObj()->put(*inst->field("key"), *inst->field("value"));
        }
        out = r;
    } else if (name == "removeWhere") {
        mutating();
        const Value &fn = arg(ctx, args, 0, name);
        auto copy = m->entries;
        for (auto &e : copy) {
            Value keep = call2(ctx, fn, e.first, e.second);
            if (!keep.isBool())
                fail(ctx, VykProcessErrorType::typeError, "The test must return a bool, got " + typeName(keep) + ".");
            if (keep.asBool())
                m->remove(e.first);
        }
        out = Value();
    } else if (name == "toString") {
        out = Value::string(toDisplay(&ctx, t));
    } else {
        return false;
    }
    return true;
}

bool setMethod(Ctx &ctx, const Value &t, const std::string &name, std::vector<Value> &args, const Named &named,
               Value &out)
{
    MapObj *m = t.mapObj();
    if (name == "add") {
        Value v = arg(ctx, args, 0, name);
        checkMapEntry(ctx, t, v, nullptr);
        bool added = m->find(v) == nullptr;
        if (added)
            m->put(v, Value());
        checkSize(ctx, m->entries.size());
        out = Value::boolean(added);
    } else if (name == "addAll") {
        auto added = elements(arg(ctx, args, 0, name));
        for (auto &v : added)
            checkMapEntry(ctx, t, v, nullptr);
        for (auto &v : added)
            m->put(v, Value());
        checkSize(ctx, m->entries.size());
        out = Value();
    } else if (name == "remove") {
        out = Value::boolean(m->remove(arg(ctx, args, 0, name)));
    } else if (name == "contains") {
        out = Value::boolean(m->find(arg(ctx, args, 0, name)) != nullptr);
    } else if (name == "clear") {
        m->clear();
        out = Value();
    } else if (name == "union" || name == "intersection" || name == "difference") {
        const Value &o = arg(ctx, args, 0, name);
        if (!o.isSet())
            argError(ctx, name, "Set", o);
        Value r = Value::set();
        if (name == "union") {
            for (auto &e : m->entries)
                r.mapObj()->put(e.first, Value());
            for (auto &e : o.mapObj()->entries)
                r.mapObj()->put(e.first, Value());
        } else {
            bool keep = name == "intersection";
            for (auto &e : m->entries) {
                if ((o.mapObj()->find(e.first) != nullptr) == keep)
                    r.mapObj()->put(e.first, Value());
            }
        }
        out = r;
    } else {
        std::vector<Value> items = elements(t);
        return iterableMethod(ctx, items, name, args, named, out);
    }
    return true;
}

// The methods of each core type; only calls with named arguments consult them.
const std::unordered_set<std::string> &coreMembers(Value::Kind kind)
{
    static const std::unordered_set<std::string> iterable{
        "contains", "join", "map", "where", "forEach", "any", "every", "fold", "reduce", "toList", "toSet",
        "firstWhere", "lastWhere", "singleWhere", "take", "skip", "expand", "elementAt", "toString"};
    auto with = [](std::initializer_list<const char *> own, bool iterableToo) {
        std::unordered_set<std::string> names(own.begin(), own.end());
        if (iterableToo)
            names.insert(iterable.begin(), iterable.end());
        return names;
    };
    static const std::unordered_set<std::string> number = with(
        {"toString", "abs", "toInt", "truncate", "toDouble", "round", "floor", "ceil", "roundToDouble", "floorToDouble",
         "ceilToDouble", "compareTo", "remainder", "clamp", "toStringAsFixed"},
        false);
    static const std::unordered_set<std::string> string = with(
        {"toString", "toUpperCase", "toLowerCase", "trim", "trimLeft", "trimRight", "contains", "startsWith", "endsWith",
         "indexOf", "lastIndexOf", "substring", "split", "replaceAll", "replaceFirst", "padLeft", "padRight",
         "codeUnitAt", "compareTo"},
        false);
    static const std::unordered_set<std::string> list = with(
        {"add", "addAll", "insert", "remove", "removeAt", "removeLast", "removeWhere", "retainWhere", "clear", "indexOf",
         "lastIndexOf", "indexWhere", "sort", "sublist", "getRange", "asMap"},
        true);
    static const std::unordered_set<std::string> map = with(
        {"containsKey", "containsValue", "remove", "putIfAbsent", "forEach", "addAll", "clear", "update", "addEntries",
         "map", "removeWhere", "toString"},
        false);
    static const std::unordered_set<std::string> set = with(
        {"add", "addAll", "remove", "contains", "clear", "union", "intersection", "difference"}, true);
    static const std::unordered_set<std::string> other{"toString"};
    switch (kind) {
    case Value::Kind::integer:
    case Value::Kind::floating:
        return number;
    case Value::Kind::string:
        return string;
    case Value::Kind::list:
        return list;
    case Value::Kind::map:
        return map;
    case Value::Kind::set:
        return set;
    default:
        return other;
    }
}

// Named arguments are checked against the member before it runs: Dart
// declares only these, every other name is refused.
void checkCoreNamed(Ctx &ctx, const Value &t, const std::string &name, const Named &named)
{
    if (!coreMembers(t.kind()).count(name))
        return;  // no such member: the caller reports that instead
    const std::string owner = t.isList() && t.listObj()->iterableView ? std::string("Iterable")
        : t.isList()                                                   ? std::string("List")
        : t.isMap()                                                    ? std::string("Map")
        : t.isSet()                                                    ? std::string("Set")
                                                                       : typeName(t);
    if (name == "firstWhere" || name == "lastWhere" || name == "singleWhere")
        refuseNamed(ctx, owner, name, named, {"orElse"});
    else if (name == "toList")
        refuseNamed(ctx, owner, name, named, {"growable"});
    else if (name == "update" && t.isMap())
        refuseNamed(ctx, owner, name, named, {"ifAbsent"});
    else
        refuseNamed(ctx, owner, name, named, {});
}

} // namespace

bool coreGetter(Ctx &ctx, const Value &t, const std::string &name, Value &out)
{
    switch (t.kind()) {
    case Value::Kind::integer:
    case Value::Kind::floating:
        return numberGetter(t, name, out);
    case Value::Kind::string: {
        const auto &s = t.asString();
        if (name == "length")
            out = Value::integer(static_cast<int64_t>(s.size()));
        else if (name == "isEmpty")
            out = Value::boolean(s.empty());
        else if (name == "isNotEmpty")
            out = Value::boolean(!s.empty());
        else if (name == "codeUnits") {
            std::vector<Value> units;
            for (char16_t c : s)
                units.push_back(Value::integer(c));
            out = Value::list(std::move(units));
        } else if (name == "hashCode")
            out = Value::integer(static_cast<int64_t>(t.hash() & 0x3fffffff));
        else
            return false;
        return true;
    }
    case Value::Kind::list: {
        const auto &items = t.listObj()->items;
        if (name == "reversed") {
            out = lazyList(std::vector<Value>(items.rbegin(), items.rend()));
            return true;
        }
        if (name == "hashCode") {
            out = Value::integer(static_cast<int64_t>(t.hash() & 0x3fffffff));
            return true;
        }
        return iterableGetter(ctx, items, name, out);
    }
    case Value::Kind::set:
        return iterableGetter(ctx, elements(t), name, out);
    case Value::Kind::map: {
        MapObj *m = t.mapObj();
        if (name == "keys" || name == "values") {
            std::vector<Value> r;
            for (auto &e : m->entries)
                r.push_back(name == "keys" ? e.first : e.second);
            out = lazyList(std::move(r));
        } else if (name == "entries") {
            std::vector<Value> r;
            r.reserve(m->entries.size());
            for (auto &e : m->entries)
                r.push_back(newMapEntry(e.first, e.second));
            out = lazyList(std::move(r));
        } else if (name == "length") {
            out = Value::integer(static_cast<int64_t>(m->entries.size()));
        } else if (name == "isEmpty") {
            out = Value::boolean(m->entries.empty());
        } else if (name == "isNotEmpty") {
            out = Value::boolean(!m->entries.empty());
        } else {
            return false;
        }
        return true;
    }
    case Value::Kind::boolean:
        if (name == "hashCode") {
            out = Value::integer(t.asBool() ? 1231 : 1237);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool coreMethod(Ctx &ctx, const Value &t, const std::string &name, std::vector<Value> &args, Named &named, Value &out)
{
    if (!named.empty()) [[unlikely]]
        checkCoreNamed(ctx, t, name, named);
    switch (t.kind()) {
    case Value::Kind::integer:
    case Value::Kind::floating:
        return numberMethod(ctx, t, name, args, out);
    case Value::Kind::string:
        return stringMethod(ctx, t, name, args, out);
    case Value::Kind::list:
        return listMethod(ctx, t, name, args, named, out);
    case Value::Kind::map:
        return mapMethod(ctx, t, name, args, named, out);
    case Value::Kind::set:
        return setMethod(ctx, t, name, args, named, out);
    case Value::Kind::boolean:
    case Value::Kind::null:
    case Value::Kind::enumValue:
    case Value::Kind::function:
    case Value::Kind::klass:
    case Value::Kind::enumeration:
        if (name == "toString" && args.empty()) {
            out = Value::string(toDisplay(&ctx, t));
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool staticGetter(Ctx &, const std::string &className, const std::string &name, Value &out)
{
    if (dateClassStaticGetter(className, name, out))
        return true;
    if (className == "double") {
        if (name == "infinity")
            out = Value::floating(INFINITY);
        else if (name == "negativeInfinity")
            out = Value::floating(-INFINITY);
        else if (name == "nan")
            out = Value::floating(NAN);
        else if (name == "maxFinite")
            out = Value::floating(1.7976931348623157e308);
        else if (name == "minPositive")
            out = Value::floating(5e-324);
        else
            return false;
        return true;
    }
    return false;
}

bool staticCall(Ctx &ctx, const std::string &className, const std::string &name, std::vector<Value> &args,
                Named &named, Value &out)
{
    if (className == "Future")
        return futureStatic(ctx, name, args, named, out);
    if ((className == "DateTime" || className == "Duration") && dateClassStatic(ctx, className, name, args, named, out))
        return true;
    const std::string member = name.empty() ? className : className + "." + name;
    // Every constructor below declares at most these named parameters.
    auto declares = [&](std::initializer_list<const char *> declared) {
        if (!named.empty())
            refuseNamed(ctx, className, name.empty() ? className : name, named, declared);
    };
    if ((className == "int" || className == "double" || className == "num") && (name == "parse" || name == "tryParse")) {
        const bool isInt = className == "int";
        if (isInt)
            declares({"radix"});
        else
            declares({});
        const auto &s = stringArg(ctx, args, 0, member);
        std::optional<Value> r;
        int64_t radix = 10;
        const Value *radixArg = isInt ? namedArg(named, "radix") : nullptr;
        if (radixArg && !radixArg->isNull()) {
            if (!radixArg->isInt())
                argError(ctx, member, "int", *radixArg);
            radix = radixArg->asInt();
            if (radix < 2 || radix > 36)
                fail(ctx, VykProcessErrorType::runtimeError,
                     "RangeError (radix): Invalid value: Not in inclusive range 2..36: " + std::to_string(radix));
            r = parseRadix(s, static_cast<int>(radix));
        } else {
            r = parseNumber(s, className != "double", className != "int");
        }
        if (!r) {
            if (name == "tryParse") {
                out = Value();
                return true;
            }
            fail(ctx, VykProcessErrorType::runtimeError,
                 "FormatException: Invalid "
                     + (isInt ? "radix-" + std::to_string(radix) + " number" : std::string("double"))
                     + " (at character 1)\n" + toUtf8(s));
        }
        out = *r;
        return true;
    }
    if (className == "String" && name == "fromCharCode") {
        declares({});
        int64_t c = intArg(ctx, args, 0, name);
        std::u16string s;
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            s += static_cast<char16_t>(0xD800 + (c >> 10));
            s += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else if (c >= 0 && c < 0x10000) {
            s += static_cast<char16_t>(c);
        } else {
            fail(ctx, VykProcessErrorType::runtimeError, "Invalid argument(s): " + std::to_string(c));
        }
        out = Value::string(std::move(s));
        return true;
    }
    if (className == "List") {
        if (name == "filled" || name == "generate") {
            declares({"growable"});
            int64_t n = intArg(ctx, args, 0, member);
            if (n < 0)
                fail(ctx, VykProcessErrorType::runtimeError, "RangeError: Invalid value: " + std::to_string(n));
            checkSize(ctx, static_cast<size_t>(n));
            const Value &v = arg(ctx, args, 1, member);
            std::vector<Value> items;
            items.reserve(static_cast<size_t>(n));
            for (int64_t i = 0; i < n; ++i)
                items.push_back(name == "filled" ? v : call1(ctx, v, Value::integer(i)));
            out = Value::list(std::move(items));
            out.listObj()->growable = namedFlag(named, "growable", name == "generate");
            return true;
        }
        if (name == "empty") {
            declares({"growable"});
            out = Value::list();
            out.listObj()->growable = namedFlag(named, "growable", false);
            return true;
        }
        if (name == "from" || name == "of") {
            declares({"growable"});
            out = Value::list(elements(arg(ctx, args, 0, member)));
            out.listObj()->growable = namedFlag(named, "growable", true);
            return true;
        }
        if (name == "unmodifiable") {
            declares({});
            out = Value::list(elements(arg(ctx, args, 0, member)));
            out.listObj()->readOnly = true;
            out.listObj()->growable = false;
            return true;
        }
    }
    if (className == "Map") {
        if (name == "from" || name == "of" || name.empty()) {
            declares({});
            out = Value::map();
            if (!args.empty() && args[0].isMap())
                for (auto &e : args[0].mapObj()->entries)
                    out.mapObj()->put(e.first, e.second);
            return true;
        }
        if (name == "fromEntries") {
            declares({});
            out = Value::map();
            for (auto &e : mapEntries(ctx, arg(ctx, args, 0, member), member))
                out.mapObj()->put(e.first, e.second);
            return true;
        }
        if (name == "fromIterable") {
            declares({"key", "value"});
            const Value *key = namedArg(named, "key"), *value = namedArg(named, "value");
            out = Value::map();
            for (auto &e : elements(arg(ctx, args, 0, member))) {
                Value k = key && !key->isNull() ? call1(ctx, *key, e) : e;
                Value v = value && !value->isNull() ? call1(ctx, *value, e) : e;
                out.mapObj()->put(k, v);
            }
            return true;
        }
        if (name == "fromIterables") {
            declares({});
            auto keys = elements(arg(ctx, args, 0, member)), values = elements(arg(ctx, args, 1, member));
            if (keys.size() != values.size())
                fail(ctx, VykProcessErrorType::runtimeError,
                     "Invalid argument(s): Iterables do not have same length.");
            out = Value::map();
            for (size_t i = 0; i < keys.size(); ++i)
                out.mapObj()->put(keys[i], values[i]);
            return true;
        }
    }
    if (className == "MapEntry" && name.empty()) {
        declares({});
        out = newMapEntry(arg(ctx, args, 0, member), arg(ctx, args, 1, member));
        return true;
    }
    if (className == "Set" && (name == "from" || name == "of" || name.empty())) {
        declares({});
        out = Value::set(args.empty() ? std::vector<Value>{} : elements(args[0]));
        return true;
    }
    return false;
}

} // namespace brevane::vyk
