#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <variant>

namespace brevane::toolkit {

class Element;

// Identifies a widget among its siblings so its element (and state) follows
// it when the list changes. A null key matches by position only. Value keys
// compare by value, object keys by identity, unique and global keys only
// equal themselves; a global key also finds its element anywhere in the tree.
class Key {
public:
    enum class Kind { none, value, object, unique, global };

    Key() = default;
    static Key value(const QString &text) { return Key(Kind::value, text); }
    static Key value(const char *text) { return Key(Kind::value, QString::fromUtf8(text)); }
    static Key value(std::int64_t number) { return Key(Kind::value, number); }
    static Key value(int number) { return Key(Kind::value, std::int64_t(number)); }
    static Key object(const void *identity) { return Key(Kind::object, std::uint64_t(std::uintptr_t(identity))); }
    static Key unique();
    static Key global();

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::none; }
    bool isGlobal() const { return m_kind == Kind::global; }

    // The element currently mounted with this global key, else null.
    Element *currentElement() const;

    bool operator==(const Key &other) const { return m_kind == other.m_kind && m_value == other.m_value; }
    std::size_t hash() const;
    QString toString() const;

private:
    using Value = std::variant<std::monostate, QString, std::int64_t, std::uint64_t>;
    Key(Kind kind, Value value) : m_kind(kind), m_value(std::move(value)) {}

    Kind m_kind = Kind::none;
    Value m_value;
};

struct KeyHash {
    std::size_t operator()(const Key &key) const { return key.hash(); }
};

} // namespace brevane::toolkit
