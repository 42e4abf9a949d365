#include <gtest/gtest.h>

#include "common/json.h"

#include <cmath>
#include <functional>
#include <random>

namespace brevane {
namespace {

// The library's own reading of a text, the reference parseJson must match.
std::optional<Json> libraryParse(const std::string &text)
{
    try {
        return Json::parse(text);
    } catch (const Json::exception &) {
        return std::nullopt;
    }
}

// Same value, same number kinds and same key order all the way down.
bool sameDocument(const Json &a, const Json &b)
{
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key() || !sameDocument(ia.value(), ib.value()))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!sameDocument(a[i], b[i]))
                return false;
        }
        return true;
    }
    if (a.is_number_float())
        return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
    return a == b;
}

void expectAsLibrary(const std::string &text)
{
    auto ours = parseJson(text);
    auto library = libraryParse(text);
    ASSERT_EQ(ours.has_value(), library.has_value()) << "text: " << text;
    if (ours) {
        EXPECT_TRUE(sameDocument(*ours, *library)) << "text: " << text << "\nours: " << ours->dump()
                                                   << "\nlibrary: " << library->dump();
    }
}

TEST(JsonTextParser, ReadsEveryTextAsTheLibraryDoes)
{
    const std::vector<std::string> texts = {
        // structure and whitespace
        "{}", "[]", " \t\r\n{ \"a\" : [ 1 , 2 ] } \n", "[[],{},[{}]]", "{\"a\":{\"b\":{\"c\":[null]}}}",
        "{,}", "[,]", "[1,]", "{\"a\":1,}", "{\"a\"}", "{\"a\" 1}", "{1:2}", "[1 2]", "[", "]", "{", "}", "",
        "   ", "1 2", "{} x", "nul", "truex", "True", "null", "false", "true", "[true,false,null]",
        // repeated keys keep the first place, the last value
        "{\"a\":1,\"b\":2,\"a\":3}", "{\"a\":{\"x\":1},\"a\":[2]}",
        // numbers and their kinds
        "0", "-0", "-0.0", "1", "-1", "01", "-01", "1.", ".5", "1.5", "-1.5e3", "1E+2", "1e-2", "1e", "1e+",
        "+1", "--1", "-", "1.0", "2.50", "18446744073709551615", "18446744073709551616",
        "9223372036854775807", "-9223372036854775808", "-9223372036854775809", "123456789012345678901234567890",
        "1e308", "1e309", "-1e309", "1e-400", "4.9e-324", "2.2250738585072014e-308", "0.1", "1.7976931348623157e308",
        "0e0", "0.000001", "1e0001", "[1e400]", "NaN", "Infinity", "-Infinity", "0x10",
        // strings, escapes and unicode
        "\"\"", "\"plain\"", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\u0041\\u00e9\\u20AC\"", "\"\\u0000\"",
        "\"\\ud83d\\ude00\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"\\ud83dx\"", "\"\\u12\"",
        "\"\\u12G4\"", "\"\\x\"", "\"\\'\"", "\"a\tb\"", "\"a\nb\"", "\"\x01\"", "\"\x7f\"", "\"unterminated",
        "\"caf\xc3\xa9\"", "\"\xe2\x82\xac\"", "\"\xf0\x9f\x98\x80\"", "\"\xc3\"", "\"\xc0\xaf\"", "\"\xc1\xbf\"",
        "\"\xe0\x80\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xf5\x80\x80\x80\"", "\"\xff\"",
        "\"\x80\"", "\"\xe2\x82\"", "\"\xf0\x9f\x98\"",
        // byte order mark
        "\xef\xbb\xbf{}", "\xef\xbb{}", "\xef{}", "{}\xef\xbb\xbf",
        // encoded child texts as the component writer stores them
        R"({"children":["{\"id\":\"a\",\"children\":[\"{\\\"id\\\":\\\"b\\\"}\"]}"]})",
    };
    for (const auto &text : texts)
        expectAsLibrary(text);
    expectAsLibrary(std::string("\"a\0b\"", 5));
    expectAsLibrary(std::string("[1]\0", 4));
    expectAsLibrary(std::string("[1] \0x", 6));
    expectAsLibrary(std::string("[1\0]", 4));
    expectAsLibrary(std::string("\0", 1));
}

TEST(JsonTextParser, BuildsNestedObjectsOnceAtTheirSize)
{
    // Many members around a nested document: growth must not lose or reorder
    // anything.
    Json doc = Json::object();
    for (int i = 0; i < 40; ++i)
        doc["k" + std::to_string(39 - i)] = i == 5 ? Json{{"deep", Json::array({1, "two", Json{{"x", 3.5}}})}} : Json(i);
    const std::string text = doc.dump();
    auto read = parseJson(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dump(), text);
}

TEST(JsonTextParser, DepthLimitCountsObjectsAndArrays)
{
    EXPECT_TRUE(parseJson("{\"a\":[{\"b\":1}]}", 3).has_value());
    EXPECT_FALSE(parseJson("{\"a\":[{\"b\":[]}]}", 3).has_value());
    EXPECT_FALSE(parseJson("[]", 0).has_value());
    EXPECT_TRUE(parseJson("1", 0).has_value());
}

// Random edits of a document rich in escapes, unicode and numbers: the
// reader must refuse and accept the same texts as the library.
TEST(JsonTextParser, MutatedTextsMatchTheLibrary)
{
    const std::string seed =
        R"({"id":"x-1","n":[0,-1,2.5e-3,18446744073709551615,-0.0],"s":"a\"b\\c\u00e9\ud83d\ude00 caf)"
        "\xc3\xa9"
        R"(","o":{"t":true,"f":false,"z":null,"k":["{\"a\":[1,\"\\u0041\"]}"]}})";
    const std::string alphabet = "{}[],:\"\\/ -+.eE0123456789abfnrtuxDdc\x01\x7f\xc3\xa9\xed\xf0\x80";
    std::mt19937 random(20261217);
    for (int round = 0; round < 3000; ++round) {
        std::string text = seed;
        const int edits = 1 + int(random() % 3);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % (text.size() + 1);
            switch (random() % 3) {
            case 0:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1);
                break;
            default:
                if (at < text.size())
                    text[at] = alphabet[random() % alphabet.size()];
                break;
            }
        }
        expectAsLibrary(text);
        if (HasFailure())
            return;
    }
}

std::string libraryDump(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TEST(JsonTextWriter, WritesTheLibrarysCompactText)
{
    const std::vector<Json> documents = {
        Json(), Json(true), Json(false), Json(0), Json(-1), Json(uint64_t(18446744073709551615ull)),
        Json(int64_t(-9223372036854775807ll - 1)), Json(0.0), Json(-0.0), Json(1.0), Json(0.1), Json(1e300),
        Json(5e-324), Json(123456.789), Json(1e21), Json(std::nan("")), Json(INFINITY), Json::object(), Json::array(),
        Json(""), Json("quote \" backslash \\ slash / tab \t nl \n cr \r ff \f bs \b"),
        Json(std::string("nul \0 one \x01 us \x1f del \x7f", 30)), Json("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"),
        // invalid UTF-8 is replaced as the library replaces it
        Json("bad \xc3 end"), Json("\xff\xfe"), Json("cut \xe2\x82"), Json("\xed\xa0\x80 surrogate"),
        Json("\xc0\xaf overlong"), Json("\xf4\x90\x80\x80"), Json("tail \xf0\x9f\x98"),
        Json{{"z", 1}, {"a", Json::array({Json::object(), Json::array(), nullptr, "x"})}, {"k\"ey\n", {{"n", 2.5}}}},
        Json::binary({1, 2, 3}),
    };
    for (const auto &doc : documents)
        EXPECT_EQ(dumpJson(doc), libraryDump(doc)) << libraryDump(doc);
    // Nested encoded texts, as list children are stored.
    Json inner{{"id", "c\"1"}, {"children", Json::array({Json{{"t", "a\\b\u00e9"}}.dump()})}};
    Json outer{{"children", Json::array({inner.dump(), inner.dump()})}};
    EXPECT_EQ(dumpJson(outer), libraryDump(outer));
    // Indented text stays the library's.
    EXPECT_EQ(dumpJson(outer, 2), outer.dump(2));
}

// Random documents of random bytes: the texts match the library's.
TEST(JsonTextWriter, RandomDocumentsMatchTheLibrary)
{
    std::mt19937 random(4242);
    std::function<Json(int)> make = [&](int depth) -> Json {
        switch (random() % (depth > 3 ? 5 : 7)) {
        case 0: {
            std::string text;
            for (size_t n = random() % 12; n > 0; --n)
                text.push_back(char(random() % 4 ? 0x20 + random() % 0x60 : random() % 256));
            return text;
        }
        case 1:
            return int64_t(random()) - int64_t(random());
        case 2:
            return double(int64_t(random()) - int64_t(random())) / double(1 + random() % 1000);
        case 3:
            return random() % 2 == 0;
        case 4:
            return nullptr;
        case 5: {
            Json list = Json::array();
            for (size_t n = random() % 4; n > 0; --n)
                list.push_back(make(depth + 1));
            return list;
        }
        default: {
            Json map = Json::object();
            for (size_t n = random() % 4; n > 0; --n)
                map["k" + std::to_string(random() % 6) + char(0x20 + random() % 0x60)] = make(depth + 1);
            return map;
        }
        }
    };
    for (int round = 0; round < 2000; ++round) {
        Json doc = make(0);
        ASSERT_EQ(dumpJson(doc), libraryDump(doc));
    }
}

// Long texts go through the block-wise copy and the growing read buffer:
// runs and escapes of every length, multi-byte characters across block
// edges, and child texts encoded up to three times over.
TEST(JsonTextWriter, LongTextsReadAndWriteAsTheLibraryDoes)
{
    std::mt19937 random(808);
    const std::vector<std::string> pieces = {"\"", "\\", "a", "0123456789abcdefghijklmnopqrstu", "\n", "\x01",
                                             "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "/", "\\\"\\\\"};
    for (size_t length : {15u, 16u, 17u, 300u, 5000u, 70000u, 3000000u}) {
        std::string text;
        while (text.size() < length)
            text += pieces[random() % (text.size() < 4096 ? pieces.size() : 4)];
        Json doc = Json::array({text});
        for (int level = 0; level < 3; ++level) {
            const std::string written = dumpJson(doc);
            ASSERT_EQ(written, libraryDump(doc)) << "length " << length << ", level " << level;
            auto read = parseJson(written);
            ASSERT_TRUE(read.has_value()) << "length " << length << ", level " << level;
            ASSERT_TRUE(sameDocument(*read, doc)) << "length " << length << ", level " << level;
            doc = Json{{"child", written}};
        }
    }
    // Invalid UTF-8 far into a long text is still refused when read and
    // replaced when written.
    std::string broken = std::string(10000, 'x') + "\xc3";
    expectAsLibrary("\"" + broken + "\"");
    EXPECT_EQ(dumpJson(Json(broken)), libraryDump(Json(broken)));
}

} // namespace
} // namespace brevane
