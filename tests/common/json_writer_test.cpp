#include <gtest/gtest.h>

#include "common/json_writer.h"

#include <functional>
#include <random>

namespace brevane {
namespace {

std::string dumpByLibrary(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes `value` call by call, as model writers do; every third nested
// value goes through json() whole.
void writeThrough(JsonWriter &out, const Json &value, int &serial)
{
    if (value.is_object() && ++serial % 3 != 0) {
        out.beginObject();
        for (auto it = value.begin(); it != value.end(); ++it) {
            out.key(it.key());
            writeThrough(out, it.value(), serial);
        }
        out.endObject();
    } else if (value.is_array() && ++serial % 3 != 0) {
        out.beginArray();
        for (const auto &item : value)
            writeThrough(out, item, serial);
        out.endArray();
    } else if (value.is_string()) {
        out.text(value.get_ref<const std::string &>());
    } else if (value.is_boolean()) {
        out.boolean(value.get<bool>());
    } else if (value.is_number_integer() && !value.is_number_unsigned()) {
        out.integer(value.get<int64_t>());
    } else if (value.is_null()) {
        out.null();
    } else {
        out.json(value);
    }
}

// Random documents with texts of any bytes (invalid UTF-8 and control
// characters among them).
struct RandomDocuments {
    std::mt19937 &random;
    Json operator()(int depth) const
    {
        switch (random() % (depth > 3 ? 6 : 8)) {
        case 0: {
            std::string text;
            for (size_t n = random() % 12; n > 0; --n)
                text.push_back(char(random() % 4 ? 0x20 + random() % 0x60 : random() % 256));
            return text;
        }
        case 1: return int64_t(random()) - int64_t(random());
        case 2: return double(int64_t(random()) - int64_t(random())) / double(1 + random() % 1000);
        case 3: return random() % 2 == 0;
        case 4: return nullptr;
        case 5: return uint64_t(18446744073709551615ull) - random() % 3;
        case 6: {
            Json list = Json::array();
            for (size_t n = random() % 4; n > 0; --n)
                list.push_back((*this)(depth + 1));
            return list;
        }
        default: {
            Json map = Json::object();
            for (size_t n = random() % 4; n > 0; --n)
                map["k" + std::to_string(random() % 6) + char(0x20 + random() % 0x60)] = (*this)(depth + 1);
            return map;
        }
        }
    }
};

TEST(JsonWriter, RandomDocumentsWrittenCallByCallMatchTheLibrary)
{
    std::mt19937 random(77);
    const RandomDocuments make{random};
    for (int round = 0; round < 2000; ++round) {
        const Json doc = make(0);
        std::string text;
        JsonWriter out(text);
        int serial = 0;
        writeThrough(out, doc, serial);
        ASSERT_EQ(text, dumpByLibrary(doc));
    }
}

// Encoded texts nest (children of children) and reuse their buffers: each
// level is the library's dump of the level below, as a string.
TEST(JsonWriter, EncodedTextsAreTheDumpOfWhatTheyHold)
{
    const Json leaf{{"id", "a\"b"}, {"t", "caf\xc3\xa9 \\ \n"}, {"bad", "\xff"}};
    Json middle{{"name", "Row"}, {"children", Json::array({dumpByLibrary(leaf), dumpByLibrary(leaf)})}};
    const Json top = Json::array({dumpByLibrary(middle), nullptr, dumpByLibrary(middle)});

    std::string text;
    JsonWriter out(text);
    int serial = 0;
    auto writeMiddle = [&](JsonWriter &m) {
        m.beginObject();
        m.member("name", "Row");
        m.key("children");
        m.beginArray();
        for (int i = 0; i < 2; ++i)
            m.encoded([&](JsonWriter &l) { writeThrough(l, leaf, serial); });
        m.endArray();
        m.endObject();
    };
    out.beginArray();
    out.encoded(writeMiddle);
    out.null();
    out.encoded(writeMiddle);
    out.endArray();
    EXPECT_EQ(text, dumpByLibrary(top));
}

// A document nested in one to three encoded texts, beside plain members at
// every level: each level is the library's dump of the one below.
TEST(JsonWriter, RandomDocumentsInNestedEncodedTextsMatchTheLibrary)
{
    std::mt19937 random(78);
    const RandomDocuments make{random};
    for (int round = 0; round < 600; ++round) {
        const Json doc = make(0);
        const int levels = 1 + round % 3;
        Json expected = doc;
        for (int level = 0; level < levels; ++level)
            expected = Json{{"k\"" + std::to_string(level), "v\\"}, {"child", dumpByLibrary(expected)}, {"n", level}};
        std::string text;
        JsonWriter out(text);
        int serial = 0;
        std::function<void(JsonWriter &, int)> writeLevel = [&](JsonWriter &w, int level) {
            if (level < 0) {
                writeThrough(w, doc, serial);
                return;
            }
            w.beginObject();
            w.member("k\"" + std::to_string(level), "v\\");
            w.key("child");
            w.encoded([&](JsonWriter &inner) { writeLevel(inner, level - 1); });
            w.key("n");
            w.integer(level);
            w.endObject();
        };
        writeLevel(out, levels - 1);
        ASSERT_EQ(text, dumpByLibrary(expected)) << "round " << round;
    }
}

} // namespace
} // namespace brevane
