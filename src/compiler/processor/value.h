#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace brevane {

class DataType;
class VykFunction;
class VykInstance;
class VykClass;
class VykEnum;
class VykEnumValue;
class VykFuture;
class VykTest;

namespace vyk {

struct StringObj;
struct ListObj;
struct MapObj;

// A run-time value of the language: small scalars inline, everything else
// shared. Strings are UTF-16 code units as in Dart.
class Value {
public:
    enum class Kind : uint8_t {
        null, boolean, integer, floating, string, list, map, set, function, instance, klass, enumeration,
        enumValue, future, test, host
    };

    Value() : m_kind(Kind::null), m_int(0) {}
    Value(const Value &o) noexcept : m_kind(o.m_kind), m_int(o.m_int)
    {
        if (o.m_object)
            m_object = o.m_object;
    }
    Value(Value &&o) noexcept : m_kind(o.m_kind), m_int(o.m_int), m_object(std::move(o.m_object)) {}
    // Scalars replace scalars without touching reference counts; the
    // shared case stays out of line so hot loops keep small frames.
    Value &operator=(const Value &o) noexcept
    {
        m_kind = o.m_kind;
        m_int = o.m_int;
        if (m_object || o.m_object) [[unlikely]]
            assignObject(o);
        return *this;
    }
    Value &operator=(Value &&o) noexcept
    {
        m_kind = o.m_kind;
        m_int = o.m_int;
        if (m_object || o.m_object) [[unlikely]]
            moveObject(o);
        return *this;
    }
    static Value boolean(bool b) { Value v; v.m_kind = Kind::boolean; v.m_bool = b; return v; }
    static Value integer(int64_t i) { Value v; v.m_kind = Kind::integer; v.m_int = i; return v; }
    static Value floating(double d) { Value v; v.m_kind = Kind::floating; v.m_double = d; return v; }
    static Value string(std::u16string s);
    static Value utf8(std::string_view s);
    static Value list(std::vector<Value> items = {});
    static Value set(std::vector<Value> items = {});
    static Value map();
    static Value object(Kind kind, std::shared_ptr<void> object)
    {
        Value v;
        v.m_kind = kind;
        v.m_object = std::move(object);
        return v;
    }

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::null; }
    bool isBool() const { return m_kind == Kind::boolean; }
    bool isInt() const { return m_kind == Kind::integer; }
    bool isDouble() const { return m_kind == Kind::floating; }
    bool isNum() const { return m_kind == Kind::integer || m_kind == Kind::floating; }
    bool isString() const { return m_kind == Kind::string; }
    bool isList() const { return m_kind == Kind::list; }
    bool isMap() const { return m_kind == Kind::map; }
    bool isSet() const { return m_kind == Kind::set; }
    bool isFunction() const { return m_kind == Kind::function; }
    bool isInstance() const { return m_kind == Kind::instance; }
    bool isTest() const { return m_kind == Kind::test; }

    bool asBool() const { return m_bool; }
    int64_t asInt() const { return m_int; }
    double asDouble() const { return m_double; }
    double asNum() const { return m_kind == Kind::integer ? static_cast<double>(m_int) : m_double; }
    const std::u16string &asString() const;
    StringObj *stringObj() const { return static_cast<StringObj *>(m_object.get()); }
    ListObj *listObj() const { return static_cast<ListObj *>(m_object.get()); }
    MapObj *mapObj() const { return static_cast<MapObj *>(m_object.get()); }
    template<typename T> T *as() const { return static_cast<T *>(m_object.get()); }
    template<typename T> std::shared_ptr<T> shared() const { return std::static_pointer_cast<T>(m_object); }
    const void *identity() const { return m_object.get(); }

    // Dart's `==` for values the language compares by value; identity otherwise.
    bool equals(const Value &other) const;
    std::size_t hash() const;

private:
    void assignObject(const Value &o) noexcept;
    void moveObject(Value &o) noexcept;

    Kind m_kind;
    union {
        bool m_bool;
        int64_t m_int;
        double m_double;
    };
    std::shared_ptr<void> m_object;
};

struct ValueHash {
    std::size_t operator()(const Value &v) const { return v.hash(); }
};
struct ValueEq {
    bool operator()(const Value &a, const Value &b) const { return a.equals(b); }
};

struct StringObj {
    std::u16string text;
};

struct ListObj {
    std::vector<Value> items;
    bool growable = true;
    bool readOnly = false;
    bool iterableView = false;  // a lazy iterable's result: prints as (a, b)
    std::unique_ptr<DataType> elementType;  // absent: dynamic
};

// What a slot of a typed map or set admits, worked out once so that the
// common cases skip the type's name.
enum class SlotKind : uint8_t { any, integer, floating, number, string, boolean, other };

// Insertion-ordered map (and set) with value keys, as Dart's default ones.
// `entries` keeps the order; a flat open-addressing table indexes it.
struct MapObj {
    std::vector<std::pair<Value, Value>> entries;
    bool readOnly = false;
    // Declared key and value types of a typed map (a set's elements are its
    // keys); absent: dynamic.
    std::unique_ptr<DataType> keyType, valueType;
    SlotKind keyKind = SlotKind::any, valueKind = SlotKind::any;
    bool typed() const { return keyKind != SlotKind::any || valueKind != SlotKind::any; }
    // Declares the slot types; none or dynamic leaves a slot open.
    void setTypes(const DataType *key, const DataType *value);

    Value *find(const Value &key);
    void put(const Value &key, Value value);
    bool remove(const Value &key, Value *removed = nullptr);
    void clear()
    {
        entries.clear();
        m_slots.clear();
    }

private:
    struct Slot {
        uint32_t entry = 0;  // index in `entries` + 1; 0: empty
        uint32_t hash = 0;
    };
    // The slot holding `key`, or the empty slot where it would go.
    Slot &slotFor(const Value &key, uint32_t hash);
    void rebuild(size_t capacity);
    std::vector<Slot> m_slots;  // a power of two in size, at most half full
};

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(const std::u16string &utf16);

} // namespace vyk
} // namespace brevane
