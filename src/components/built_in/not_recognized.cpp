#include "components/built_in/not_recognized.h"

#include "common/json_writer.h"

#include <array>
#include <string_view>

namespace brevane {
namespace {

constexpr std::array<std::string_view, 4> kChildKeys{"child", "children", "childMap", "childrenMap"};
// Keys the writer leaves out when their value is empty: absent from its
// output, they were emptied on purpose.
constexpr std::array<std::string_view, 5> kOptionalWrittenKeys{"definedName", "extra", "dataBinders",
                                                               "dynamicOptions", "defaultBindingDisabled"};
// The kind has no parameter lists, so the stored ones are written back.
constexpr std::array<std::string_view, 2> kParameterKeys{"parameters", "defaultParameters"};

template<size_t N>
bool isOneOf(const std::string &key, const std::array<std::string_view, N> &keys)
{
    for (auto k : keys)
        if (key == k)
            return true;
    return false;
}

std::string nameOf(const Json &document)
{
    const Json &name = jsonMember(document, "name");
    return name.is_string() ? name.get<std::string>() : std::string();
}

std::vector<std::string> slotNames(const Json &document, const char *key)
{
    std::vector<std::string> names;
    if (const Json &slots = jsonMember(document, key); slots.is_object())
        for (auto it = slots.begin(); it != slots.end(); ++it)
            names.push_back(it.key());
    return names;
}

} // namespace

void NotRecognizedDocument::keep(const Json &document, std::initializer_list<std::string_view> readKeys)
{
    m_stored = Json::object();
    for (auto it = document.begin(); it != document.end(); ++it) {
        // Children in a form the storage kind reads live as components;
        // anything else under a child key (an old code text, the keys of
        // another storage kind) is kept as it was.
        bool read = false;
        for (auto k : readKeys)
            read = read || it.key() == k;
        m_stored[it.key()] = read && (it.value().is_object() || it.value().is_array()) ? Json() : it.value();
    }
}

void NotRecognizedDocument::restore(Json &out) const
{
    Json result = Json::object();
    for (auto it = m_stored.begin(); it != m_stored.end(); ++it) {
        const std::string &key = it.key();
        if (isOneOf(key, kParameterKeys))
            result[key] = it.value();
        else if (isOneOf(key, kChildKeys) && !it.value().is_null() && (!out.contains(key) || out[key].is_null()))
            result[key] = it.value();
        else if (out.contains(key))
            result[key] = std::move(out[key]);
        else if (!isOneOf(key, kOptionalWrittenKeys) && key != "id" && key != "name")
            result[key] = it.value();
    }
    for (auto it = out.begin(); it != out.end(); ++it) {
        const std::string &key = it.key();
        if (m_stored.contains(key) || isOneOf(key, kChildKeys) || isOneOf(key, kParameterKeys))
            continue;
        result[key] = std::move(it.value());
    }
    out = std::move(result);
}

CNotRecognizedWidget::CNotRecognizedWidget(const Json &document) : Component(nameOf(document), {})
{
    keep(document, {});
}

ComponentPtr CNotRecognizedWidget::fallbackOfSameKind() const
{
    return std::make_shared<CNotRecognizedWidget>(m_stored);
}

CNotRecognizedHolder::CNotRecognizedHolder(const Json &document) : Holder(nameOf(document), {})
{
    keep(document, {"child"});
}

ComponentPtr CNotRecognizedHolder::fallbackOfSameKind() const
{
    return std::make_shared<CNotRecognizedHolder>(m_stored);
}

CNotRecognizedMultiHolder::CNotRecognizedMultiHolder(const Json &document) : MultiHolder(nameOf(document), {})
{
    const Json &children = jsonMember(document, "children");
    m_childrenAsMaps = children.is_array() && !children.empty() && children.front().is_object();
    keep(document, {"children"});
}

ComponentPtr CNotRecognizedMultiHolder::fallbackOfSameKind() const
{
    auto copy = std::make_shared<CNotRecognizedMultiHolder>(m_stored);
    copy->m_childrenAsMaps = m_childrenAsMaps;
    return copy;
}

void CNotRecognizedMultiHolder::finishJson(Json &out)
{
    if (m_childrenAsMaps) {
        if (auto it = out.find("children"); it != out.end() && it->is_array()) {
            for (Json &entry : *it)
                if (entry.is_string())
                    entry = parseJson(entry.get<std::string>()).value_or(Json());
        }
    }
    restore(out);
}

CNotRecognizedNamedHolder::CNotRecognizedNamedHolder(const Json &document)
    : CustomNamedHolder(nameOf(document), {}, slotNames(document, "childMap"), slotNames(document, "childrenMap"))
{
    keep(document, {"childMap", "childrenMap"});
}

ComponentPtr CNotRecognizedNamedHolder::fallbackOfSameKind() const
{
    auto copy = std::make_shared<CNotRecognizedNamedHolder>(m_stored);
    // The stored copy lost the slot maps' keys; the slots are this one's.
    copy->childMap.clear();
    copy->childrenMap.clear();
    copy->singleSlotNames = singleSlotNames;
    copy->listSlotNames = listSlotNames;
    for (const auto &slot : singleSlotNames)
        copy->childMap.emplace_back(slot, nullptr);
    for (const auto &slot : listSlotNames)
        copy->childrenMap.emplace_back(slot, ComponentList{});
    return copy;
}

void CNotRecognizedWidget::writeJson(JsonWriter &out)
{
    out.json(toJson());
}

void CNotRecognizedHolder::writeJson(JsonWriter &out)
{
    out.json(toJson());
}

void CNotRecognizedMultiHolder::writeJson(JsonWriter &out)
{
    out.json(toJson());
}

void CNotRecognizedNamedHolder::writeJson(JsonWriter &out)
{
    out.json(toJson());
}

ComponentPtr makeNotRecognized(const Json &document)
{
    if (jsonMember(document, "childMap").is_object() || jsonMember(document, "childrenMap").is_object())
        return std::make_shared<CNotRecognizedNamedHolder>(document);
    if (jsonMember(document, "children").is_array())
        return std::make_shared<CNotRecognizedMultiHolder>(document);
    if (document.contains("child"))
        return std::make_shared<CNotRecognizedHolder>(document);
    return std::make_shared<CNotRecognizedWidget>(document);
}

} // namespace brevane
