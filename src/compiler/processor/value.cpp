#include "compiler/processor/value.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_date_time.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace brevane::vyk {

void Value::assignObject(const Value &o) noexcept { m_object = o.m_object; }

void Value::moveObject(Value &o) noexcept { m_object = std::move(o.m_object); }


namespace {

std::size_t mixInt(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::size_t>(x ^ (x >> 31));
}

} // namespace

Value Value::string(std::u16string s)
{
    Value v;
    v.m_kind = Kind::string;
    auto obj = std::make_shared<StringObj>();
    obj->text = std::move(s);
    v.m_object = std::move(obj);
    return v;
}

Value Value::utf8(std::string_view s)
{
    return string(toUtf16(s));
}

Value Value::list(std::vector<Value> items)
{
    Value v;
    v.m_kind = Kind::list;
    auto obj = std::make_shared<ListObj>();
    obj->items = std::move(items);
    v.m_object = std::move(obj);
    return v;
}

Value Value::set(std::vector<Value> items)
{
    Value v;
    v.m_kind = Kind::set;
    auto obj = std::make_shared<MapObj>();
    for (auto &i : items)
        obj->put(i, Value());
    v.m_object = std::move(obj);
    return v;
}

Value Value::map()
{
    Value v;
    v.m_kind = Kind::map;
    v.m_object = std::make_shared<MapObj>();
    return v;
}

const std::u16string &Value::asString() const
{
    return static_cast<StringObj *>(m_object.get())->text;
}

bool Value::equals(const Value &o) const
{
    if (isNum() && o.isNum()) {
        if (isInt() && o.isInt())
            return m_int == o.m_int;
        return asNum() == o.asNum();
    }
    if (m_kind != o.m_kind)
        return false;
    switch (m_kind) {
    case Kind::null:
        return true;
    case Kind::boolean:
        return m_bool == o.m_bool;
    case Kind::string:
        return m_object == o.m_object || asString() == o.asString();
    case Kind::enumValue:
        return m_object == o.m_object;
    case Kind::instance: {
        bool equal = false;
        if (m_object != o.m_object && vyk::dateEquals(*this, o, equal))
            return equal;
        // Objects describing a host value (a colour) compare by that value.
        return m_object == o.m_object || as<VykInstance>()->equals(o);
    }
    default:
        return m_object == o.m_object;
    }
}

std::size_t Value::hash() const
{
    switch (m_kind) {
    case Kind::null:
        return 0;
    case Kind::boolean:
        return m_bool ? 1231 : 1237;
    case Kind::integer:
        return mixInt(static_cast<uint64_t>(m_int));
    case Kind::floating:
        // Integral doubles hash as the equal int, since 1 == 1.0.
        if (m_double >= -9.2233720368547758e18 && m_double < 9.2233720368547758e18 && m_double == std::trunc(m_double))
            return mixInt(static_cast<uint64_t>(static_cast<int64_t>(m_double)));
        return std::hash<double>()(m_double);
    case Kind::string:
        return std::hash<std::u16string>()(asString());
    case Kind::instance:
        if (isDuration(*this))
            return mixInt(static_cast<uint64_t>(durationMicros(*this)));
        if (isDateTime(*this))
            return mixInt(static_cast<uint64_t>(dateTimeOf(*this).microsecondsSinceEpoch));
        return as<VykInstance>()->hashCode();
    default:
        return std::hash<const void *>()(m_object.get());
    }
}

MapObj::Slot &MapObj::slotFor(const Value &key, uint32_t hash)
{
    size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot &s = m_slots[i];
        if (s.entry == 0 || (s.hash == hash && entries[s.entry - 1].first.equals(key)))
            return s;
    }
}

void MapObj::rebuild(size_t capacity)
{
    m_slots.assign(capacity, Slot{});
    size_t mask = capacity - 1;
    for (size_t e = 0; e < entries.size(); ++e) {
        uint32_t hash = static_cast<uint32_t>(entries[e].first.hash());
        size_t i = hash & mask;
        while (m_slots[i].entry != 0)
            i = (i + 1) & mask;
        m_slots[i] = Slot{static_cast<uint32_t>(e + 1), hash};
    }
}

Value *MapObj::find(const Value &key)
{
    if (entries.empty())
        return nullptr;
    Slot &s = slotFor(key, static_cast<uint32_t>(key.hash()));
    return s.entry == 0 ? nullptr : &entries[s.entry - 1].second;
}

void MapObj::put(const Value &key, Value value)
{
    if ((entries.size() + 1) * 2 > m_slots.size())
        rebuild(std::max<size_t>(16, m_slots.size() * 2));
    uint32_t hash = static_cast<uint32_t>(key.hash());
    Slot &s = slotFor(key, hash);
    if (s.entry != 0) {
        entries[s.entry - 1].second = std::move(value);
        return;
    }
    entries.emplace_back(key, std::move(value));
    s = Slot{static_cast<uint32_t>(entries.size()), hash};
}

bool MapObj::remove(const Value &key, Value *removed)
{
    if (entries.empty())
        return false;
    Slot &s = slotFor(key, static_cast<uint32_t>(key.hash()));
    if (s.entry == 0)
        return false;
    size_t at = s.entry - 1;
    if (removed)
        *removed = entries[at].second;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    // Later entries moved down: index them afresh.
    rebuild(m_slots.size());
    return true;
}

std::u16string toUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (extra > 0 && i + static_cast<size_t>(extra) >= s.size()) {
            out += u'\uFFFD';
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += static_cast<size_t>(extra) + 1;
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else if (cp > 0x10FFFF) {
            out += u'\uFFFD';
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string toUtf8(const std::u16string &s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace brevane::vyk
