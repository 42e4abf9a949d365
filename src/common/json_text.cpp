#include "common/json_text.h"

#include "common/app_exception.h"
#include "common/json_limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brevane::detail {

namespace {

// Bytes a string may hold as they are: no quote, backslash, control
// character or start of a multi-byte sequence.
struct PlainBytes {
    bool plain[256];
    constexpr PlainBytes() : plain()
    {
        for (int c = 0x20; c < 0x80; ++c)
            plain[c] = c != '"' && c != '\\';
    }
};
constexpr PlainBytes kPlain;

// Strings are scanned a block of 16 bytes at a time: encoded child texts run
// to many kilobytes, mostly in short runs between escapes, and a whole block
// is copied with one store whatever the run's length.
constexpr ptrdiff_t kBlock = 16;

#if defined(__SSE2__)
// Bit i is set where byte i of the block at p is not plain.
inline unsigned notPlainMask(const char *p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    // Signed compare: below 0x20, and every byte from 0x80 up.
    const __m128i special = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
    return unsigned(_mm_movemask_epi8(special));
}
#else
inline unsigned notPlainMask(const char *p)
{
    unsigned mask = 0;
    for (int i = 0; i < kBlock; ++i) {
        if (!kPlain.plain[static_cast<unsigned char>(p[i])])
            mask |= 1u << i;
    }
    return mask;
}
#endif

// Copies the plain bytes at `p` to `w` up to the first byte that is not
// plain or `end`; answers how many. `w` has room for a whole block more than
// the bytes copied.
inline size_t copyPlain(const char *p, const char *end, char *w)
{
    const char *start = p;
    while (end - p >= kBlock) {
        std::memcpy(w, p, kBlock);
        const unsigned mask = notPlainMask(p);
        if (mask != 0)
            return size_t(p - start) + unsigned(__builtin_ctz(mask));
        p += kBlock;
        w += kBlock;
    }
    while (p != end && kPlain.plain[static_cast<unsigned char>(*p)])
        *w++ = *p++;
    return size_t(p - start);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char *writeUtf8(char *w, unsigned code)
{
    if (code < 0x80) {
        *w++ = char(code);
    } else if (code < 0x800) {
        *w++ = char(0xC0 | (code >> 6));
        *w++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *w++ = char(0xE0 | (code >> 12));
        *w++ = char(0x80 | ((code >> 6) & 0x3F));
        *w++ = char(0x80 | (code & 0x3F));
    } else {
        *w++ = char(0xF0 | (code >> 18));
        *w++ = char(0x80 | ((code >> 12) & 0x3F));
        *w++ = char(0x80 | ((code >> 6) & 0x3F));
        *w++ = char(0x80 | (code & 0x3F));
    }
    return w;
}

// Length of the well-formed UTF-8 sequence at p (RFC 3629), or 0.
size_t utf8Length(const unsigned char *p, const unsigned char *end)
{
    auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return p + i < end && p[i] >= lo && p[i] <= hi;
    };
    const unsigned char c = p[0];
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c == 0xE0)
        return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
        return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED)
        return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0)
        return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3)
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4)
        return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

} // namespace

namespace {
std::vector<std::pair<std::string, Json>> &memberStack()
{
    thread_local std::vector<std::pair<std::string, Json>> stack;
    return stack;
}
std::vector<Json> &itemStack()
{
    thread_local std::vector<Json> stack;
    return stack;
}
} // namespace

JsonTextParser::JsonTextParser(std::string_view text, size_t maxDepth)
    : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth), members_(memberStack()),
      items_(itemStack())
{
}

std::optional<Json> JsonTextParser::parse()
{
    // A failed parse leaves its open members behind: they go on the way out.
    struct Unwind {
        JsonTextParser &parser;
        size_t members = parser.members_.size();
        size_t items = parser.items_.size();
        ~Unwind()
        {
            parser.members_.resize(members);
            parser.items_.resize(items);
        }
    } unwind{*this};

    // A byte order mark is skipped; a broken one is an error.
    if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
        if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
            return std::nullopt;
        p_ += 3;
    }
    Json result;
    skipSpace();
    if (!value(result))
        return std::nullopt;
    skipSpace();
    // The library takes a NUL byte for the end of the text.
    if (p_ != end_ && *p_ != '\0')
        return std::nullopt;
    return result;
}

void JsonTextParser::skipSpace()
{
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
        ++p_;
}

bool JsonTextParser::value(Json &out)
{
    if (p_ == end_)
        return false;
    switch (*p_) {
    case '{':
        return object(out);
    case '[':
        return array(out);
    case '"': {
        std::string text;
        if (!string(text))
            return false;
        out = std::move(text);
        return true;
    }
    case 't':
        out = true;
        return literal("true");
    case 'f':
        out = false;
        return literal("false");
    case 'n':
        out = nullptr;
        return literal("null");
    default:
        return number(out);
    }
}

bool JsonTextParser::literal(std::string_view word)
{
    if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
        return false;
    p_ += word.size();
    return true;
}

bool JsonTextParser::object(Json &out)
{
    if (++depth_ > maxDepth_)
        return false;
    ++p_; // '{'
    const size_t base = members_.size();
    skipSpace();
    if (p_ != end_ && *p_ == '}') {
        ++p_;
    } else {
        while (true) {
            if (p_ == end_ || *p_ != '"')
                return false;
            std::string key;
            if (!string(key))
                return false;
            skipSpace();
            if (p_ == end_ || *p_ != ':')
                return false;
            ++p_;
            skipSpace();
            Json item;
            if (!value(item))
                return false;
            // A repeated key keeps its first place and takes the last value.
            auto found = members_.end();
            for (auto it = members_.begin() + ptrdiff_t(base); it != members_.end(); ++it) {
                if (it->first == key) {
                    found = it;
                    break;
                }
            }
            if (found != members_.end())
                found->second = std::move(item);
            else
                members_.emplace_back(std::move(key), std::move(item));
            skipSpace();
            if (p_ != end_ && *p_ == ',') {
                ++p_;
                skipSpace();
                continue;
            }
            if (p_ != end_ && *p_ == '}') {
                ++p_;
                break;
            }
            return false;
        }
    }
    out = Json::object();
    auto &map = out.get_ref<Json::object_t &>();
    map.reserve(members_.size() - base);
    for (size_t i = base; i < members_.size(); ++i)
        map.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
    members_.resize(base);
    --depth_;
    return true;
}

bool JsonTextParser::array(Json &out)
{
    if (++depth_ > maxDepth_)
        return false;
    ++p_; // '['
    const size_t base = items_.size();
    skipSpace();
    if (p_ != end_ && *p_ == ']') {
        ++p_;
    } else {
        while (true) {
            Json item;
            if (!value(item))
                return false;
            items_.push_back(std::move(item));
            skipSpace();
            if (p_ != end_ && *p_ == ',') {
                ++p_;
                skipSpace();
                continue;
            }
            if (p_ != end_ && *p_ == ']') {
                ++p_;
                break;
            }
            return false;
        }
    }
    out = Json::array();
    auto &list = out.get_ref<Json::array_t &>();
    list.reserve(items_.size() - base);
    for (size_t i = base; i < items_.size(); ++i)
        list.push_back(std::move(items_[i]));
    items_.resize(base);
    --depth_;
    return true;
}

bool JsonTextParser::hex4(unsigned &out)
{
    if (end_ - p_ < 4)
        return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        int d = hexDigit(p_[i]);
        if (d < 0)
            return false;
        out = out * 16 + unsigned(d);
    }
    p_ += 4;
    return true;
}

bool JsonTextParser::string(std::string &out)
{
    ++p_; // '"'
    // Decoded into a buffer kept per thread, then copied once at its final
    // size: the closing quote is not looked for in a pass of its own.
    thread_local std::string scratch;
    if (scratch.size() < 4096)
        scratch.resize(4096);
    char *w = scratch.data();
    char *limit = w + scratch.size();
    // Room for a whole block beyond the next run, and for a decoded escape.
    auto ensureRoom = [&](size_t wanted) {
        if (size_t(limit - w) >= wanted + kBlock)
            return;
        const size_t used = size_t(w - scratch.data());
        scratch.resize(std::max(scratch.size() * 2, used + wanted + kBlock));
        w = scratch.data() + used;
        limit = scratch.data() + scratch.size();
    };
    while (true) {
        ensureRoom(size_t(std::min<ptrdiff_t>(end_ - p_, 4096)));
        const ptrdiff_t room = limit - w - kBlock;
        const size_t n = copyPlain(p_, end_ - p_ > room ? p_ + room : end_, w);
        p_ += n;
        w += n;
        if (p_ == end_)
            return false;
        const auto c = static_cast<unsigned char>(*p_);
        if (kPlain.plain[c])
            continue; // the room ran out before the run did
        if (c == '"') {
            ++p_;
            out.assign(scratch.data(), size_t(w - scratch.data()));
            // A very long text does not keep its room for the thread's life.
            if (scratch.size() > (size_t(1) << 22))
                std::string().swap(scratch);
            return true;
        }
        if (c < 0x20)
            return false;
        if (c >= 0x80) {
            size_t n = utf8Length(reinterpret_cast<const unsigned char *>(p_),
                                  reinterpret_cast<const unsigned char *>(end_));
            if (n == 0)
                return false;
            std::memcpy(w, p_, n);
            w += n;
            p_ += n;
            continue;
        }
        // A backslash escape. Encoded child texts hold long chains of
        // one-character escapes: they are taken in a loop of their own.
        while (end_ - p_ >= 2 && p_[0] == '\\' && (p_[1] == '"' || p_[1] == '\\') && limit - w > kBlock) {
            *w++ = p_[1];
            p_ += 2;
        }
        if (p_ == end_ || *p_ != '\\')
            continue;
        if (++p_ == end_)
            return false;
        const char e = *p_++;
        switch (e) {
        case '"': *w++ = '"'; break;
        case '\\': *w++ = '\\'; break;
        case '/': *w++ = '/'; break;
        case 'b': *w++ = '\b'; break;
        case 'f': *w++ = '\f'; break;
        case 'n': *w++ = '\n'; break;
        case 'r': *w++ = '\r'; break;
        case 't': *w++ = '\t'; break;
        case 'u': {
            unsigned code = 0;
            if (!hex4(code))
                return false;
            if (code >= 0xDC00 && code <= 0xDFFF)
                return false;
            if (code >= 0xD800 && code <= 0xDBFF) {
                // A high surrogate needs its low half at once.
                unsigned low = 0;
                if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                    return false;
                p_ += 2;
                if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                    return false;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            w = writeUtf8(w, code);
            break;
        }
        default:
            return false;
        }
    }
}

bool JsonTextParser::number(Json &out)
{
    const char *start = p_;
    auto digits = [&] {
        const char *from = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
            ++p_;
        return p_ != from;
    };
    const bool negative = p_ != end_ && *p_ == '-';
    if (negative)
        ++p_;
    if (p_ == end_)
        return false;
    if (*p_ == '0')
        ++p_;
    else if (!(*p_ >= '1' && *p_ <= '9') || !digits())
        return false;
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
        ++p_;
        integral = false;
        if (!digits())
            return false;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        integral = false;
        if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
            ++p_;
        if (!digits())
            return false;
    }
    // Integers too large for their type are read as doubles, as the
    // library does.
    if (integral) {
        if (negative) {
            int64_t v = 0;
            if (auto r = std::from_chars(start, p_, v); r.ec == std::errc()) {
                out = v;
                return true;
            }
        } else {
            uint64_t v = 0;
            if (auto r = std::from_chars(start, p_, v); r.ec == std::errc()) {
                out = v;
                return true;
            }
        }
    }
    double v = 0;
    auto r = std::from_chars(start, p_, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow gives zero or a subnormal; overflow is refused. The
        // library decides both, on this one number only.
        try {
            Json exact = Json::parse(start, p_);
            if (!exact.is_number())
                return false;
            out = std::move(exact);
            return true;
        } catch (const Json::exception &) {
            return false;
        }
    }
    if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

void writeJsonString(std::string_view text, std::string &out)
{
    const char *p = text.data();
    const char *end = p + text.size();
    // One pass, into room for every byte written as a two-byte escape and a
    // block of slack; the rare six-byte escapes make more room as they come.
    const size_t at = out.size();
    out.resize(at + 2 * text.size() + 2 + kBlock);
    char *w = out.data() + at;
    *w++ = '"';
    while (true) {
        const size_t n = copyPlain(p, end, w);
        p += n;
        w += n;
        if (p == end)
            break;
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            const size_t length = utf8Length(reinterpret_cast<const unsigned char *>(p),
                                             reinterpret_cast<const unsigned char *>(end));
            if (length == 0) {
                // Invalid UTF-8 is rare: the library's own replacement
                // rules write this string.
                out.resize(at);
                out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
                return;
            }
            std::memcpy(w, p, length);
            w += length;
            p += length;
            continue;
        }
        if (c == '"' || c == '\\') {
            // Quotes and backslashes of encoded child texts come in chains.
            do {
                w[0] = '\\';
                w[1] = *p++;
                w += 2;
            } while (p != end && (*p == '"' || *p == '\\'));
            continue;
        }
        ++p;
        *w++ = '\\';
        switch (c) {
        case '"': *w++ = '"'; break;
        case '\\': *w++ = '\\'; break;
        case '\b': *w++ = 'b'; break;
        case '\f': *w++ = 'f'; break;
        case '\n': *w++ = 'n'; break;
        case '\r': *w++ = 'r'; break;
        case '\t': *w++ = 't'; break;
        default: {
            const size_t used = size_t(w - out.data());
            out.resize(out.size() + 4);
            w = out.data() + used;
            static constexpr char hex[] = "0123456789abcdef";
            *w++ = 'u';
            *w++ = '0';
            *w++ = '0';
            *w++ = hex[c >> 4];
            *w++ = hex[c & 0xF];
        }
        }
    }
    *w++ = '"';
    out.resize(size_t(w - out.data()));
}

template <typename Int>
void writeJsonInteger(Int value, std::string &out)
{
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr);
}
template void writeJsonInteger<int64_t>(int64_t, std::string &);
template void writeJsonInteger<uint64_t>(uint64_t, std::string &);

namespace {

void writeValue(const Json &value, std::string &out, size_t depth);

} // namespace

void writeJsonText(const Json &value, std::string &out)
{
    writeValue(value, out, 0);
}

namespace {

void writeValue(const Json &value, std::string &out, size_t depth)
{
    // Deeper than any reader takes it back, and deep enough to exhaust the
    // stack.
    if ((value.is_object() || value.is_array()) && ++depth > kMaxJsonDepth)
        throw AppException(tooDeepMessage());
    switch (value.type()) {
    case Json::value_t::object: {
        const auto &map = value.get_ref<const Json::object_t &>();
        out.push_back('{');
        bool first = true;
        for (const auto &[key, member] : map) {
            if (!first)
                out.push_back(',');
            first = false;
            writeJsonString(key, out);
            out.push_back(':');
            writeValue(member, out, depth);
        }
        out.push_back('}');
        return;
    }
    case Json::value_t::array: {
        const auto &list = value.get_ref<const Json::array_t &>();
        out.push_back('[');
        for (size_t i = 0; i < list.size(); ++i) {
            if (i)
                out.push_back(',');
            writeValue(list[i], out, depth);
        }
        out.push_back(']');
        return;
    }
    case Json::value_t::string:
        writeJsonString(value.get_ref<const std::string &>(), out);
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::null:
        out += "null";
        return;
    case Json::value_t::number_integer:
        writeJsonInteger(value.get<int64_t>(), out);
        return;
    case Json::value_t::number_unsigned:
        writeJsonInteger(value.get<uint64_t>(), out);
        return;
    default:
        // Doubles (the library's shortest round-trip form), binary values.
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
}

} // namespace

} // namespace brevane::detail
