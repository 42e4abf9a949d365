#include "compiler/classes/vyk_date_time.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace brevane {

using vyk::Value;

namespace {

constexpr int64_t kMicrosPerDay = 86400000000LL;
const char *const kDateFields[] = {"year", "month", "day", "hour", "minute", "second", "millisecond", "microsecond"};
const char *const kDurationFields[] = {"days", "hours", "minutes", "seconds", "milliseconds", "microseconds"};

int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t daysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y += floorDiv(m - 1, 12);
    m = (m - 1) - floorDiv(m - 1, 12) * 12 + 1;
    y -= m <= 2;
    int64_t era = floorDiv(y, 400);
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (d - 1);
}

void civilFromDays(int64_t z, int64_t &y, int64_t &m, int64_t &d)
{
    z += 719468;
    int64_t era = floorDiv(z, 146097);
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

// Seconds east of UTC of local time at a moment.
int64_t localOffsetSeconds(int64_t utcMicros)
{
    time_t t = static_cast<time_t>(floorDiv(utcMicros, 1000000));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

std::string localZoneName(int64_t utcMicros)
{
    time_t t = static_cast<time_t>(floorDiv(utcMicros, 1000000));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_zone ? tm.tm_zone : "";
}

struct Fields {
    int64_t v[8];
};

Fields fieldsOf(const HostDateTime &dt)
{
    int64_t micros = dt.microsecondsSinceEpoch;
    if (!dt.isUtc)
        micros += localOffsetSeconds(micros) * 1000000;
    int64_t days = floorDiv(micros, kMicrosPerDay);
    int64_t rest = micros - days * kMicrosPerDay;
    Fields f;
    civilFromDays(days, f.v[0], f.v[1], f.v[2]);
    f.v[3] = rest / 3600000000LL;
    f.v[4] = rest / 60000000 % 60;
    f.v[5] = rest / 1000000 % 60;
    f.v[6] = rest / 1000 % 1000;
    f.v[7] = rest % 1000;
    return f;
}

HostDateTime fromFields(const int64_t v[8], bool utc)
{
    int64_t micros = daysFromCivil(v[0], v[1], v[2]) * kMicrosPerDay + v[3] * 3600000000LL + v[4] * 60000000LL
        + v[5] * 1000000LL + v[6] * 1000LL + v[7];
    if (!utc) {
        // Local wall time to the moment: correct twice for offset changes.
        int64_t guess = micros - localOffsetSeconds(micros) * 1000000;
        micros = micros - localOffsetSeconds(guess) * 1000000;
    }
    return HostDateTime{micros, utc};
}

std::shared_ptr<VykInstance> newInstance(const char *className)
{
    auto cls = vyk::builtinClass(className);
    if (!cls)
        throw VykProcessError(std::string(className) + " class not found", className,
                              VykProcessErrorType::internalError);
    auto inst = std::make_shared<VykInstance>();
    inst->vykClass = cls;
    return inst;
}

int64_t intField(const VykInstance &inst, const char *name, const char *className)
{
    for (auto &f : inst.fields) {
        if (f.first == name) {
            if (f.second.isInt())
                return f.second.asInt();
            throw VykProcessError(std::string("Invalid type: expected int, got ")
                                      + (f.second.isNull() ? "null" : vyk::typeName(f.second)) + ".",
                                  "DartConversion", VykProcessErrorType::typeError);
        }
    }
    throw VykProcessError(std::string("Invalid type: expected int, got null."), className ? "DartConversion" : "",
                          VykProcessErrorType::typeError);
}

struct HostDateObj {
    HostDateTime value;
};

std::string pad(int64_t n, int width)
{
    std::string digits = std::to_string(n < 0 ? -n : n);
    while (static_cast<int>(digits.size()) < width)
        digits.insert(digits.begin(), '0');
    return (n < 0 ? "-" : "") + digits;
}

std::string dateText(const HostDateTime &dt, char separator)
{
    Fields f = fieldsOf(dt);
    std::string s = pad(f.v[0], 4) + "-" + pad(f.v[1], 2) + "-" + pad(f.v[2], 2) + separator + pad(f.v[3], 2) + ":"
        + pad(f.v[4], 2) + ":" + pad(f.v[5], 2) + "." + pad(f.v[6], 3);
    if (f.v[7] != 0)
        s += pad(f.v[7], 3);
    if (dt.isUtc)
        s += "Z";
    return s;
}

std::string durationText(int64_t micros)
{
    // Dart: "-1:02:03.000004"; the sign goes in front of the hours.
    bool negative = micros < 0;
    uint64_t m = negative ? 0 - static_cast<uint64_t>(micros) : static_cast<uint64_t>(micros);
    uint64_t hours = m / 3600000000ULL;
    uint64_t minutes = m / 60000000ULL % 60;
    uint64_t seconds = m / 1000000ULL % 60;
    uint64_t rest = m % 1000000ULL;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%llu:%02llu:%02llu.%06llu", negative ? "-" : "",
                  static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                  static_cast<unsigned long long>(seconds), static_cast<unsigned long long>(rest));
    return buf;
}

// "2024-01-05", "2024-01-05 10:03", "2024-01-05T10:03:04.123456Z", "+02:00" offsets.
bool parseDate(const std::string &text, HostDateTime &out)
{
    const char *p = text.c_str();
    auto digits = [&](int minCount, int maxCount, int64_t &value) {
        int n = 0;
        value = 0;
        while (n < maxCount && *p >= '0' && *p <= '9') {
            value = value * 10 + (*p - '0');
            ++p;
            ++n;
        }
        return n >= minCount;
    };
    int64_t v[8] = {0, 1, 1, 0, 0, 0, 0, 0};
    bool negativeYear = false;
    bool signedYear = *p == '-' || *p == '+';
    if (signedYear) {
        negativeYear = *p == '-';
        ++p;
    }
    if (!digits(4, signedYear ? 6 : 4, v[0]))
        return false;
    if (negativeYear)
        v[0] = -v[0];
    bool dashes = *p == '-';
    if (dashes)
        ++p;
    if (!digits(2, 2, v[1]))
        return false;
    if (dashes && *p++ != '-')
        return false;
    if (!digits(2, 2, v[2]))
        return false;
    bool utc = false;
    int64_t offsetMinutes = 0;
    bool hasOffset = false;
    if (*p == 'T' || *p == 't' || *p == ' ') {
        ++p;
        if (!digits(2, 2, v[3]))
            return false;
        if (*p == ':')
            ++p;
        if (digits(2, 2, v[4])) {
            if (*p == ':')
                ++p;
            if (digits(2, 2, v[5]) && (*p == '.' || *p == ',')) {
                ++p;
                int64_t fraction = 0;
                const char *start = p;
                if (!digits(1, 32, fraction))
                    return false;
                std::string f(start, p);
                f = (f + "000000").substr(0, 6);
                int64_t micros = std::stoll(f);
                v[6] = micros / 1000;
                v[7] = micros % 1000;
            }
        }
        if (*p == 'Z' || *p == 'z') {
            utc = true;
            ++p;
        } else if (*p == '+' || *p == '-') {
            int sign = *p == '-' ? -1 : 1;
            ++p;
            int64_t h = 0, m = 0;
            if (!digits(2, 2, h))
                return false;
            if (*p == ':')
                ++p;
            digits(0, 2, m);
            offsetMinutes = sign * (h * 60 + m);
            hasOffset = true;
            utc = true;
        }
    }
    if (*p != '\0' || v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31 || v[3] > 24 || v[4] > 59 || v[5] > 59)
        return false;
    out = fromFields(v, utc);
    if (hasOffset)
        out.microsecondsSinceEpoch -= offsetMinutes * 60000000LL;
    return true;
}

Value dateInstanceFromFields(const int64_t v[8], bool utc, Processor *scope)
{
    return fromDateTimeToInstance(fromFields(v, utc), scope);
}

int64_t argInt(vyk::Ctx &ctx, const Value &v, const std::string &name, const std::string &function)
{
    if (!v.isInt())
        vyk::fail(ctx, VykProcessErrorType::typeError,
                  "Invalid Argument \"" + name + "\". expected \"int\" but got \""
                      + (v.isNull() ? std::string("Null") : vyk::typeName(v)) + "\" in function " + function);
    return v.asInt();
}

int64_t checkedMul(vyk::Ctx &ctx, int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        vyk::fail(ctx, VykProcessErrorType::runtimeError, "Duration is too large.");
    return r;
}

} // namespace

Value fromDateTimeToInstance(const HostDateTime &dateTime, Processor *)
{
    auto inst = newInstance("DateTime");
    Fields f = fieldsOf(dateTime);
    for (int i = 0; i < 8; ++i)
        inst->fields.emplace_back(kDateFields[i], Value::integer(f.v[i]));
    auto host = std::make_shared<HostDateObj>();
    host->value = dateTime;
    inst->fields.emplace_back("_dart", Value::object(Value::Kind::host, host));
    return Value::object(Value::Kind::instance, inst);
}

HostDateTime fromInstanceToDateTime(const VykInstance &instance)
{
    int64_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = intField(instance, kDateFields[i], "DateTime");
    return fromFields(v, false);
}

Value fromDurationToInstance(int64_t microseconds, Processor *)
{
    auto inst = newInstance("Duration");
    for (const char *name : kDurationFields)
        inst->fields.emplace_back(name, Value::integer(0));
    inst->fields.emplace_back("_dart", Value::integer(microseconds));
    return Value::object(Value::Kind::instance, inst);
}

int64_t fromInstanceToDuration(const VykInstance &instance)
{
    static const int64_t scale[] = {kMicrosPerDay, 3600000000LL, 60000000LL, 1000000LL, 1000LL, 1LL};
    uint64_t total = 0;  // wraps like Dart's 64-bit ints
    for (int i = 0; i < 6; ++i)
        total += static_cast<uint64_t>(intField(instance, kDurationFields[i], "Duration")) * static_cast<uint64_t>(scale[i]);
    return static_cast<int64_t>(total);
}

namespace vyk {

namespace {

bool instanceOf(const Value &v, const char *className)
{
    return v.isInstance() && v.as<VykInstance>()->vykClass->name == className && !v.as<VykInstance>()->vykClass->decl;
}

} // namespace

bool isDuration(const Value &v)
{
    return instanceOf(v, "Duration");
}

bool isDateTime(const Value &v)
{
    return instanceOf(v, "DateTime");
}

int64_t durationMicros(const Value &v)
{
    if (Value *d = v.as<VykInstance>()->field("_dart"); d && d->isInt())
        return d->asInt();
    return fromInstanceToDuration(*v.as<VykInstance>());
}

HostDateTime dateTimeOf(const Value &v)
{
    if (Value *d = v.as<VykInstance>()->field("_dart"); d && d->kind() == Value::Kind::host)
        return d->as<HostDateObj>()->value;
    return fromInstanceToDateTime(*v.as<VykInstance>());
}

bool dateClassStatic(Ctx &ctx, const std::string &className, const std::string &name, std::vector<Value> &args,
                     NamedArgs &named, Value &out)
{
    auto namedValue = [&](const char *key) -> const Value * {
        for (auto &n : named) {
            if (n.first == key)
                return &n.second;
        }
        return nullptr;
    };
    if (className == "Duration") {
        if (!name.empty())
            return false;
        auto inst = newInstance("Duration");
        for (const char *field : kDurationFields) {
            const Value *v = namedValue(field);
            inst->fields.emplace_back(field, Value::integer(v ? argInt(ctx, *v, field, "Duration") : 0));
        }
        int64_t micros = 0;
        static const int64_t scale[] = {kMicrosPerDay, 3600000000LL, 60000000LL, 1000000LL, 1000LL, 1LL};
        for (int i = 0; i < 6; ++i) {
            int64_t part = checkedMul(ctx, inst->fields[static_cast<size_t>(i)].second.asInt(), scale[i]);
            if (__builtin_add_overflow(micros, part, &micros))
                fail(ctx, VykProcessErrorType::runtimeError, "Duration is too large.");
        }
        inst->fields.emplace_back("_dart", Value::integer(micros));
        out = Value::object(Value::Kind::instance, inst);
        return true;
    }
    if (className != "DateTime")
        return false;
    if (name.empty() || name == "utc") {
        if (args.empty())
            fail(ctx, VykProcessErrorType::syntaxError, "Missing argument \"year\" in function DateTime");
        int64_t v[8] = {0, 1, 1, 0, 0, 0, 0, 0};
        for (size_t i = 0; i < args.size() && i < 8; ++i)
            v[i] = argInt(ctx, args[i], kDateFields[i], "DateTime");
        out = dateInstanceFromFields(v, name == "utc", ctx.scope);
        return true;
    }
    if (name == "now") {
        auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
        out = fromDateTimeToInstance(HostDateTime{now, false}, ctx.scope);
        return true;
    }
    if (name == "parse" || name == "tryParse") {
        if (args.empty() || !args[0].isString())
            fail(ctx, VykProcessErrorType::typeError,
                 "Invalid Argument \"formattedString\". expected \"String\" but got \""
                     + (args.empty() ? std::string("Null") : typeName(args[0])) + "\" in function DateTime." + name);
        std::string text = toUtf8(args[0].asString());
        HostDateTime dt;
        if (!parseDate(text, dt)) {
            if (name == "tryParse") {
                out = Value();
                return true;
            }
            fail(ctx, VykProcessErrorType::runtimeError, "FormatException: Invalid date format\n" + text);
        }
        out = fromDateTimeToInstance(dt, ctx.scope);
        return true;
    }
    if (name == "fromMillisecondsSinceEpoch" || name == "fromMicrosecondsSinceEpoch") {
        if (args.empty())
            fail(ctx, VykProcessErrorType::syntaxError, "Missing argument in function DateTime." + name);
        int64_t n = argInt(ctx, args[0], name == "fromMillisecondsSinceEpoch" ? "millisecondsSinceEpoch"
                                                                              : "microsecondsSinceEpoch",
                           "DateTime." + name);
        const Value *utc = namedValue("isUtc");
        if (name == "fromMillisecondsSinceEpoch")
            n = checkedMul(ctx, n, 1000);
        out = fromDateTimeToInstance(HostDateTime{n, utc && utc->isBool() && utc->asBool()}, ctx.scope);
        return true;
    }
    return false;
}

bool dateClassStaticGetter(const std::string &className, const std::string &name, Value &out)
{
    if (className == "Duration" && name == "zero") {
        out = fromDurationToInstance(0, nullptr);
        return true;
    }
    if (className == "DateTime") {
        static const char *days[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
        for (int i = 0; i < 7; ++i) {
            if (name == days[i]) {
                out = Value::integer(i + 1);
                return true;
            }
        }
    }
    return false;
}

bool dateInstanceGetter(Ctx &, const Value &target, const std::string &name, Value &out)
{
    if (isDuration(target)) {
        int64_t m = durationMicros(target);
        if (name == "inDays")
            out = Value::integer(m / kMicrosPerDay);
        else if (name == "inHours")
            out = Value::integer(m / 3600000000LL);
        else if (name == "inMinutes")
            out = Value::integer(m / 60000000LL);
        else if (name == "inSeconds")
            out = Value::integer(m / 1000000LL);
        else if (name == "inMilliseconds")
            out = Value::integer(m / 1000LL);
        else if (name == "inMicroseconds")
            out = Value::integer(m);
        else if (name == "isNegative")
            out = Value::boolean(m < 0);
        else if (name == "hashCode")
            out = Value::integer(static_cast<int64_t>(std::hash<int64_t>()(m) & 0x3fffffff));
        else
            return false;
        return true;
    }
    if (!isDateTime(target))
        return false;
    HostDateTime dt = dateTimeOf(target);
    if (name == "isUtc")
        out = Value::boolean(dt.isUtc);
    else if (name == "millisecondsSinceEpoch")
        out = Value::integer(floorDiv(dt.microsecondsSinceEpoch, 1000));
    else if (name == "microsecondsSinceEpoch")
        out = Value::integer(dt.microsecondsSinceEpoch);
    else if (name == "weekday") {
        Fields f = fieldsOf(dt);
        int64_t days = daysFromCivil(f.v[0], f.v[1], f.v[2]);
        out = Value::integer(floorDiv(days + 3, 7) * -7 + days + 3 + 1);
    } else if (name == "timeZoneName")
        out = Value::utf8(dt.isUtc ? "UTC" : localZoneName(dt.microsecondsSinceEpoch));
    else if (name == "timeZoneOffset")
        out = fromDurationToInstance(dt.isUtc ? 0 : localOffsetSeconds(dt.microsecondsSinceEpoch) * 1000000, nullptr);
    else if (name == "hashCode")
        out = Value::integer(static_cast<int64_t>(std::hash<int64_t>()(dt.microsecondsSinceEpoch) & 0x3fffffff));
    else
        return false;
    return true;
}

bool dateInstanceMethod(Ctx &ctx, const Value &target, const std::string &name, std::vector<Value> &args,
                        Value &out)
{
    auto needArg = [&](const char *what, bool (*check)(const Value &), const char *type) -> const Value & {
        if (args.empty() || !check(args[0]))
            fail(ctx, VykProcessErrorType::typeError,
                 std::string("Invalid Argument \"") + what + "\". expected \"" + type + "\" but got \""
                     + (args.empty() || args[0].isNull() ? std::string("Null") : typeName(args[0])) + "\" in function "
                     + name);
        return args[0];
    };
    if (isDuration(target)) {
        int64_t m = durationMicros(target);
        if (name == "abs" && args.empty()) {
            out = fromDurationToInstance(m < 0 ? -m : m, ctx.scope);
            return true;
        }
        if (name == "compareTo") {
            int64_t o = durationMicros(needArg("other", isDuration, "Duration"));
            out = Value::integer(m < o ? -1 : m > o ? 1 : 0);
            return true;
        }
        if (name == "toString" && args.empty()) {
            out = Value::utf8(durationText(m));
            return true;
        }
        return false;
    }
    if (!isDateTime(target))
        return false;
    HostDateTime dt = dateTimeOf(target);
    if (name == "add" || name == "subtract") {
        int64_t d = durationMicros(needArg("duration", isDuration, "Duration"));
        HostDateTime r = dt;
        r.microsecondsSinceEpoch += name == "add" ? d : -d;
        out = fromDateTimeToInstance(r, ctx.scope);
        return true;
    }
    if (name == "difference") {
        HostDateTime o = dateTimeOf(needArg("other", isDateTime, "DateTime"));
        out = fromDurationToInstance(dt.microsecondsSinceEpoch - o.microsecondsSinceEpoch, ctx.scope);
        return true;
    }
    if (name == "isBefore" || name == "isAfter" || name == "isAtSameMomentAs" || name == "compareTo") {
        int64_t a = dt.microsecondsSinceEpoch;
        int64_t b = dateTimeOf(needArg("other", isDateTime, "DateTime")).microsecondsSinceEpoch;
        if (name == "compareTo")
            out = Value::integer(a < b ? -1 : a > b ? 1 : 0);
        else
            out = Value::boolean(name == "isBefore" ? a < b : name == "isAfter" ? a > b : a == b);
        return true;
    }
    if ((name == "toUtc" || name == "toLocal") && args.empty()) {
        out = fromDateTimeToInstance(HostDateTime{dt.microsecondsSinceEpoch, name == "toUtc"}, ctx.scope);
        return true;
    }
    if (name == "toIso8601String" && args.empty()) {
        out = Value::utf8(dateText(dt, 'T'));
        return true;
    }
    if (name == "toString" && args.empty()) {
        out = Value::utf8(dateText(dt, ' '));
        return true;
    }
    return false;
}

bool dateBinary(Ctx &ctx, const std::string &op, const Value &l, const Value &r, Value &out)
{
    if (isDuration(l)) {
        int64_t a = durationMicros(l);
        if (isDuration(r)) {
            int64_t b = durationMicros(r);
            if (op == "+" || op == "-") {
                out = fromDurationToInstance(op == "+" ? a + b : a - b, ctx.scope);
                return true;
            }
            if (op == "<" || op == ">" || op == "<=" || op == ">=") {
                out = Value::boolean(op == "<" ? a < b : op == ">" ? a > b : op == "<=" ? a <= b : a >= b);
                return true;
            }
        }
        if (op == "*" && r.isNum()) {
            out = fromDurationToInstance(r.isInt() ? static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(r.asInt()))
                                                   : static_cast<int64_t>(std::llround(static_cast<double>(a) * r.asDouble())),
                                         ctx.scope);
            return true;
        }
        if (op == "~/" && r.isInt()) {
            if (r.asInt() == 0)
                fail(ctx, VykProcessErrorType::runtimeError, "IntegerDivisionByZeroException");
            out = fromDurationToInstance(a / r.asInt(), ctx.scope);
            return true;
        }
        return false;
    }
    (void)ctx;
    return false;
}

bool dateDisplay(const Value &v, std::u16string &out)
{
    if (isDuration(v)) {
        out += toUtf16(durationText(durationMicros(v)));
        return true;
    }
    if (isDateTime(v)) {
        out += toUtf16(dateText(dateTimeOf(v), ' '));
        return true;
    }
    return false;
}

bool dateEquals(const Value &a, const Value &b, bool &equal)
{
    if (isDuration(a) || isDuration(b)) {
        equal = isDuration(a) && isDuration(b) && durationMicros(a) == durationMicros(b);
        return true;
    }
    if (isDateTime(a) || isDateTime(b)) {
        if (!isDateTime(a) || !isDateTime(b)) {
            equal = false;
            return true;
        }
        HostDateTime x = dateTimeOf(a), y = dateTimeOf(b);
        equal = x.microsecondsSinceEpoch == y.microsecondsSinceEpoch && x.isUtc == y.isUtc;
        return true;
    }
    return false;
}

} // namespace vyk
} // namespace brevane
