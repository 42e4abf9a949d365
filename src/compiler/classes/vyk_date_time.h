#pragma once

// The language's DateTime and Duration: instances of built-in classes whose
// fields user code reads, with the host value behind them in `_dart`.

#include "compiler/processor/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brevane {

class Processor;
class VykInstance;

// A moment: microseconds since the epoch, shown in UTC or local time.
struct HostDateTime {
    int64_t microsecondsSinceEpoch = 0;
    bool isUtc = false;
};

vyk::Value fromDateTimeToInstance(const HostDateTime &dateTime, Processor *scope);
// Fields out of range roll over as calendar arithmetic does. A field that
// is missing or not an int is a type error.
HostDateTime fromInstanceToDateTime(const VykInstance &instance);
vyk::Value fromDurationToInstance(int64_t microseconds, Processor *scope);
int64_t fromInstanceToDuration(const VykInstance &instance);

namespace vyk {

struct Ctx;
using NamedArgs = std::vector<std::pair<std::string, Value>>;

bool isDuration(const Value &v);
bool isDateTime(const Value &v);
int64_t durationMicros(const Value &v);
HostDateTime dateTimeOf(const Value &v);

// Hooks of the evaluator for the two classes.
bool dateClassStatic(Ctx &ctx, const std::string &className, const std::string &name, std::vector<Value> &args,
                     NamedArgs &named, Value &out);
bool dateClassStaticGetter(const std::string &className, const std::string &name, Value &out);
bool dateInstanceGetter(Ctx &ctx, const Value &target, const std::string &name, Value &out);
bool dateInstanceMethod(Ctx &ctx, const Value &target, const std::string &name, std::vector<Value> &args,
                        Value &out);
bool dateBinary(Ctx &ctx, const std::string &op, const Value &l, const Value &r, Value &out);
// Dart's toString of both classes; false for other values.
bool dateDisplay(const Value &v, std::u16string &out);
// Value equality of both classes; false when neither value is one of them.
bool dateEquals(const Value &a, const Value &b, bool &equal);

} // namespace vyk
} // namespace brevane
