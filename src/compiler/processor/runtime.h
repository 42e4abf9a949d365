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
// Small frames keep their slots inline, so a call costs one allocation.
struct Frame {
    static constexpr int kInline = 6;
    [[gnu::always_inline]] explicit Frame(int size, std::shared_ptr<Frame> p = nullptr)
        : parent(std::move(p)), m_size(size)
    {
        m_slots = size > kInline ? static_cast<Value *>(::operator new(sizeof(Value) * static_cast<size_t>(size)))
                                 : reinterpret_cast<Value *>(m_storage);
        for (int i = 0; i < size; ++i)
            new (&m_slots[i]) Value();
    }
    Frame(const Frame &other) : parent(other.parent), m_size(other.m_size)
    {
        m_slots = m_size > kInline ? static_cast<Value *>(::operator new(sizeof(Value) * static_cast<size_t>(m_size)))
                                   : reinterpret_cast<Value *>(m_storage);
        for (int i = 0; i < m_size; ++i)
            new (&m_slots[i]) Value(other.m_slots[i]);
    }
    Frame &operator=(const Frame &) = delete;
    [[gnu::always_inline]] ~Frame()
    {
        for (int i = 0; i < m_size; ++i)
            m_slots[i].~Value();
        if (m_size > kInline)
            ::operator delete(m_slots);
    }
    Value &slot(int i) { return m_slots[i]; }

    std::shared_ptr<Frame> parent;

private:
    Value *m_slots;
    int m_size;
    alignas(Value) unsigned char m_storage[kInline * sizeof(Value)];
};

// Recycles the memory of frames: calls make and drop one each.
template<typename T>
struct FramePool {
    using value_type = T;
    FramePool() = default;
    template<typename U> FramePool(const FramePool<U> &) {}
    T *allocate(size_t n)
    {
        auto &free = freeList();
        if (n == 1 && !free.empty()) {
            void *p = free.back();
            free.pop_back();
            return static_cast<T *>(p);
        }
        return static_cast<T *>(::operator new(n * sizeof(T)));
    }
    void deallocate(T *p, size_t n)
    {
        auto &free = freeList();
        if (n == 1 && free.size() < 4096) {
            free.push_back(p);
            return;
        }
        ::operator delete(p);
    }
    // The interpreter runs on one thread: one pool.
    static std::vector<void *> &freeList()
    {
        static struct List {
            std::vector<void *> items;
            ~List()
            {
                for (void *p : items)
                    ::operator delete(p);
            }
        } list;
        return list.items;
    }
    template<typename U> bool operator==(const FramePool<U> &) const { return true; }
    template<typename U> bool operator!=(const FramePool<U> &) const { return false; }
};

// A pointer to a frame someone else keeps alive (a call's own frame on the
// native stack): copies of it touch no reference count.
inline std::shared_ptr<Frame> borrowed(Frame *frame)
{
    return std::shared_ptr<Frame>(std::shared_ptr<Frame>(), frame);
}

// The frame of a call that nothing can capture, kept on the native stack.
struct LocalFrame {
    LocalFrame() {}
    LocalFrame(const LocalFrame &) = delete;
    LocalFrame &operator=(const LocalFrame &) = delete;
    ~LocalFrame()
    {
        if (m_frame)
            m_frame->~Frame();
    }
    std::shared_ptr<Frame> make(int size, Frame *parent)
    {
        m_frame = new (m_storage) Frame(size, borrowed(parent));
        return borrowed(m_frame);
    }

private:
    alignas(Frame) unsigned char m_storage[sizeof(Frame)];
    Frame *m_frame = nullptr;
};

inline std::shared_ptr<Frame> newFrame(int size, std::shared_ptr<Frame> parent)
{
    return std::allocate_shared<Frame>(FramePool<Frame>(), size, std::move(parent));
}

struct Ctx {
    Processor *scope = nullptr;
    std::shared_ptr<Frame> frame;
    Value self;  // `this`
    Value returnValue;
    const ProcessorConfig *config = nullptr;
    const std::shared_ptr<Program> *program = nullptr;  // owned by the running function or run
    VykClass *currentClass = nullptr;  // class whose code runs (statics resolve here)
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
// Whether `v` may go into a slot of a typed collection (an element, a key,
// a value). An int put where a double is declared becomes that double, as
// Dart reads the literal 1 there as 1.0.
bool fitSlot(Value &v, const DataType *type);
[[gnu::always_inline]] inline bool fitSlot(Value &v, const DataType *type, SlotKind kind)
{
    switch (kind) {
    case SlotKind::any:
        return true;
    case SlotKind::integer:
        if (v.isInt())
            return true;
        break;
    case SlotKind::floating:
        if (v.isDouble())
            return true;
        break;
    case SlotKind::number:
        if (v.isNum())
            return true;
        break;
    case SlotKind::string:
        if (v.isString())
            return true;
        break;
    case SlotKind::boolean:
        if (v.isBool())
            return true;
        break;
    case SlotKind::other:
        break;
    }
    return fitSlot(v, type);
}
// The entry about to go into a typed map (or the element into a typed set):
// converted as fitSlot does, or a type error naming the collection.
void checkMapEntry(Ctx &ctx, const Value &map, Value &key, Value *value);
void checkStore(Ctx &ctx, const Value &v, const TypeSpec &spec, const std::string &name);

Value callFunction(Ctx &ctx, const Value &callee, std::vector<Value> &positional,
                   std::vector<std::pair<std::string, Value>> &named, int pos);
Value invokeFunction(Ctx &ctx, const std::shared_ptr<VykFunction> &fn, std::vector<Value> &positional,
                     std::vector<std::pair<std::string, Value>> &named, VykInstance *receiver = nullptr);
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
// An object of a class whose members live in its tables (built-in and
// data-model classes).
Value constructTable(Ctx &ctx, const std::shared_ptr<VykClass> &cls, const std::string &ctorName,
                     std::vector<Value> &positional, std::vector<std::pair<std::string, Value>> &named);
[[noreturn]] void stepsExhausted(Ctx &ctx);
// Counts work against the step budget of bounded runs.
inline void countStep(Ctx &ctx)
{
    if (Processor::maxSteps > 0 && ++Processor::steps > Processor::maxSteps) [[unlikely]]
        stepsExhausted(ctx);
}
// Guards against strings and lists that would exhaust memory.
void checkSize(Ctx &ctx, size_t size);
void sortValues(Ctx &ctx, std::vector<Value> &items, const Value *comparator);
Value makeHostFunction(const std::string &name, std::function<Value(Ctx &, std::vector<Value> &)> fn);

// Native stack guard: deep nesting ends in the language's error, never a crash.
extern char *g_stackBase;
extern long g_stackBudget;
[[noreturn]] void nativeStackExhausted(Ctx &ctx);
inline void checkNativeStack(Ctx &ctx)
{
    char here;
    if (!g_stackBase) [[unlikely]]
        g_stackBase = &here;
    if (g_stackBase - &here > g_stackBudget || &here - g_stackBase > g_stackBudget) [[unlikely]]
        nativeStackExhausted(ctx);
}
// The guarded stack (its base and usable depth); async bodies run on their own.
void stackGuard(char *&base, long &budget);
void setStackGuard(char *base, long budget);
// The classes of the core library (Future, DateTime, Duration ...).
std::shared_ptr<VykClass> builtinClass(const std::string &name);
// Starts the body of an async function: runs it up to its first await and
// answers its future.
Value startAsyncBody(Ctx &call, std::shared_ptr<VykFunction> fn, const DataType &elementType);
// Marks the native stack position of the outermost run.
struct StackBase {
    StackBase();
    ~StackBase();
    bool owner = false;
};

} // namespace vyk
} // namespace brevane
