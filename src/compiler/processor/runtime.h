#pragma once

// Internal machinery of the evaluator shared by its source files.

#include "compiler/processor/ast.h"
#include "compiler/processor/processor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {
class VykFunction;
class VykInstance;
class VykClass;
namespace vyk {

// The local variables of one call (or one loop pass that closures capture).
struct Frame {
    static constexpr int kInline = 6;
    explicit Frame(int size, std::shared_ptr<Frame> p = nullptr) : parent(std::move(p)), m_size(size)
    {
        if (size > kInline)
            m_big.resize(static_cast<size_t>(size));
    }
    Frame(const Frame &other) : parent(other.parent), m_size(other.m_size), m_big(other.m_big)
    {
        for (int i = 0; i < kInline; ++i)
            m_small[i] = other.m_small[i];
    }
    Value &slot(int i) { return m_size > kInline ? m_big[static_cast<size_t>(i)] : m_small[i]; }

    std::shared_ptr<Frame> parent;

private:
    int m_size;
    Value m_small[kInline];
    std::vector<Value> m_big;
};

struct Ctx {
    Processor *scope = nullptr;
    std::shared_ptr<Frame> frame;
    Value self;  // `this`
    Value returnValue;
    const ProcessorConfig *config = nullptr;
    const std::shared_ptr<Program> *program = nullptr;  // owned by the running function or run
    VykClass *currentClass = nullptr;  // class whose code runs (statics resolve here)
};

// The result of an asynchronous function.
struct FutureObj {
    bool completed = true;
    Value value;
    std::shared_ptr<VykProcessError> error;
    std::shared_ptr<Value> thrown;  // a value thrown by user code
    bool observed = false;
};

// The placeholder of a value of a declared type in check-only runs.
struct TestObj {
    DataType type;
    bool nullable = false;
};

inline bool isCheck() { return Processor::operationType == OperationType::checkOnly; }
Value testValue(const DataType &type, std::optional<bool> nullable = std::nullopt);
// The type a value stands for (a placeholder's declared type).
DataType staticType(const Value &v);
// The result type of an operator in a check.
DataType operatorOutputType(const std::string &op, const std::optional<DataType> &left, const DataType &right);

// A value thrown by user code.
struct UserThrow {
    Value value;
    std::string trace;
};

// Parses (or finds in the cache) the tree of a cleaned text.
std::shared_ptr<Program> parseProgram(const std::string &cleaned, const std::string &scopeName, bool singleExpression);

[[noreturn]] void fail(Ctx &ctx, VykProcessErrorType type, const std::string &message);
[[noreturn]] void failAt(const std::string &scopeName, VykProcessErrorType type, const std::string &message);

// Dart's runtime type name ("int", "List<dynamic>", a class name, "Null").
std::string typeName(const Value &v);
// Dart's toString.
std::u16string toDisplay(Ctx *ctx, const Value &v);
std::string toDisplayUtf8(Ctx *ctx, const Value &v);
std::string formatDouble(double d);
DataType valueDataType(const Value &v);
bool truthy(Ctx &ctx, const Value &v, const char *what);
bool valueMatchesType(const Value &v, const DataType &type, bool nullable);
void checkStore(Ctx &ctx, const Value &v, const TypeSpec &spec, const std::string &name);

Value callFunction(Ctx &ctx, const Value &callee, std::vector<Value> &positional,
                   std::vector<std::pair<std::string, Value>> &named, int pos);
Value invokeFunction(Ctx &ctx, const std::shared_ptr<VykFunction> &fn, std::vector<Value> &positional,
                     std::vector<std::pair<std::string, Value>> &named);
Value makeClosure(Ctx &ctx, const std::shared_ptr<FunctionNode> &node);

// Members and methods of the core types.
bool coreGetter(Ctx &ctx, const Value &target, const std::string &name, Value &out);
bool coreMethod(Ctx &ctx, const Value &target, const std::string &name, std::vector<Value> &args,
                std::vector<std::pair<std::string, Value>> &named, Value &out);
bool staticCall(Ctx &ctx, const std::string &className, const std::string &name, std::vector<Value> &args,
                std::vector<std::pair<std::string, Value>> &named, Value &out);
bool staticGetter(Ctx &ctx, const std::string &className, const std::string &name, Value &out);
int compareValues(Ctx &ctx, const Value &a, const Value &b);

Value instantiate(Ctx &ctx, const std::shared_ptr<VykClass> &cls, const std::string &ctorName,
                  std::vector<Value> &positional, std::vector<std::pair<std::string, Value>> &named);
// Counts work against the step budget of bounded runs.
void countStep(Ctx &ctx);
// Guards against strings and lists that would exhaust memory.
void checkSize(Ctx &ctx, size_t size);
void sortValues(Ctx &ctx, std::vector<Value> &items, const Value *comparator);
Value makeHostFunction(const std::string &name, std::function<Value(Ctx &, std::vector<Value> &)> fn);

// Native stack guard: deep nesting ends in the language's error, never a crash.
void checkNativeStack(Ctx &ctx);
// Marks the native stack position of the outermost run.
struct StackBase {
    StackBase();
    ~StackBase();
    bool owner = false;
};

} // namespace vyk
} // namespace brevane
