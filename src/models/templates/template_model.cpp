#include "models/templates/template_model.h"

#include "common/app_exception.h"
#include "models/document_reading.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/parameter.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>

namespace brevane {

namespace {
constexpr std::string_view kDocument = "page template";

int64_t integerPart(const Json &value, int64_t fallback)
{
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d > -9.2e18 && d < 9.2e18)
            return int64_t(d);
    }
    return fallback;
}

bool nonEmptyText(const Json &value)
{
    return value.is_string() && !value.get_ref<const std::string &>().empty();
}
} // namespace

PageTemplate PageTemplate::fromJson(const Json &json, std::vector<VariablePtr> variables)
{
    const Json *screen = strictOptMap(json, "screen", kDocument);
    if (!screen)
        throwTypeError(kDocument, "screen", "a map");
    PageTemplate t;
    t.name = requireString(json, "name", kDocument);
    t.description = strictOptString(json, "description", kDocument);
    t.publisherId = requireString(json, "publisherId", kDocument);
    t.id = requireString(json, "id", kDocument);
    const auto created = timestampToDate(jsonMember(json, "createdAt"));
    if (!created)
        throwTypeError(kDocument, "createdAt", "a timestamp");
    t.createdAt = *created;
    t.screen = Screen::fromJson(*screen, nullptr,
                                std::vector<std::shared_ptr<VykVariable>>(variables.begin(), variables.end()));
    TargetPlatformSet platforms;
    for (const Json &entry : jsonArray(json, "platform"))
        if (entry.is_string())
            platforms.insert(targetPlatformFromName(entry.get_ref<const std::string &>()));
    t.platforms = std::move(platforms);
    for (const Json &image : jsonArray(json, "images"))
        t.images.push_back(VykImage::fromJson(image));
    t.variables = std::move(variables);
    return t;
}

Json PageTemplate::toJson() const
{
    Json json = Json::object();
    json["screen"] = screen ? screen->toJson() : Json();
    Json customs = Json::array();
    for (const auto &custom : customComponents)
        customs.push_back(custom->toMainJson());
    json["customComponents"] = std::move(customs);
    json["name"] = name;
    json["id"] = id;
    json["description"] = description ? Json(*description) : Json();
    json["publisherId"] = publisherId;
    json["platforms"] = platforms ? targetPlatformsJson(*platforms) : Json();
    Json images = Json::array();
    for (const VykImage &image : this->images)
        images.push_back(image.toJson());
    json["images"] = std::move(images);
    Json vars = Json::array();
    for (const VariablePtr &v : variables)
        vars.push_back(v->toJson());
    json["variables"] = std::move(vars);
    json["createdAt"] = timestampText(createdAt);
    return json;
}

void CustomComponentExtractor::extractCustomComponents(const ComponentPtr &root,
                                                       std::vector<std::shared_ptr<CustomComponent>> &target)
{
    if (!root)
        throw AppException("The page template has a page or custom component without a root component.");
    root->forEachWithClones([&](const ComponentPtr &component) {
        auto custom = std::dynamic_pointer_cast<CustomComponent>(component);
        if (custom && std::none_of(target.begin(), target.end(), [&](const auto &c) { return c->name == custom->name; }))
            target.push_back(custom);
        return false;
    });
}

void ImageExtractor::extractImages(const ComponentPtr &root, std::vector<VykImage> &target)
{
    if (!root)
        throw AppException("The page template has a page or custom component without a root component.");
    root->forEachWithClones([&](const ComponentPtr &component) {
        if (!component->hasImageAsset())
            return false;
        const ParamValue value = component->parameters.front()->value();
        std::optional<VykImage> image;
        if (const auto *held = paramAs<VykImage>(value))
            image = *held;
        if (image && image->name
            && std::none_of(target.begin(), target.end(), [&](const VykImage &i) { return i.name == image->name; }))
            target.push_back(std::move(*image));
        return false;
    });
}

std::vector<std::shared_ptr<CustomComponent>> PageTemplate::extractedCustoms() const
{
    std::vector<std::shared_ptr<CustomComponent>> found;
    extractCustomComponents(screen ? screen->rootComponent() : nullptr, found);
    for (const auto &custom : customComponents)
        extractCustomComponents(custom->rootComponent(), found);
    return found;
}

std::vector<VykImage> PageTemplate::extractedImages() const
{
    std::vector<VykImage> found;
    extractImages(screen ? screen->rootComponent() : nullptr, found);
    for (const auto &custom : customComponents)
        extractImages(custom->rootComponent(), found);
    return found;
}

std::optional<DateTime> parseTemplateDate(const Json &value)
{
    if (value.is_number()) {
        if (value.is_number_float() && !std::isfinite(value.get<double>()))
            return std::nullopt;
        const int64_t millis = integerPart(value, 0);
        if (millis > 9'000'000'000'000'000 / 1000 || millis < -9'000'000'000'000'000 / 1000)
            return std::nullopt;
        return dateTimeFromMicros(millis * 1000);
    }
    if (!value.is_string())
        return std::nullopt;
    const std::string &text = value.get_ref<const std::string &>();
    // A backend timestamp answers its date through its text form.
    if (text.find("Timestamp(") != std::string::npos)
        return timestampToDate(value);
    QDateTime parsed = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return dateTimeFromMicros(parsed.toMSecsSinceEpoch() * 1000);
}

std::optional<TemplateRevision> TemplateRevision::fromJson(const Json &value)
{
    if (!value.is_object() || !nonEmptyText(jsonMember(value, "snapshotProjectId")))
        return std::nullopt;
    const auto published = parseTemplateDate(jsonMember(value, "publishedAt"));
    if (!published)
        return std::nullopt;
    TemplateRevision r;
    r.snapshotProjectId = jsonString(value, "snapshotProjectId");
    r.publishedAt = *published;
    r.number = integerPart(jsonMember(value, "number"), 1);
    r.screenCount = integerPart(jsonMember(value, "screenCount"), 0);
    r.componentCount = integerPart(jsonMember(value, "componentCount"), 0);
    r.collectionCount = integerPart(jsonMember(value, "collectionCount"), 0);
    r.apiCount = integerPart(jsonMember(value, "apiCount"), 0);
    for (const Json &name : jsonArray(value, "appNames"))
        if (name.is_string())
            r.appNames.push_back(name.get<std::string>());
    for (const Json &shot : jsonArray(value, "screens"))
        if (shot.is_object() && nonEmptyText(jsonMember(shot, "id")) && nonEmptyText(jsonMember(shot, "path")))
            r.screens.push_back(shot);
    for (const Json &asset : jsonArray(value, "assets"))
        if (asset.is_object() && nonEmptyText(jsonMember(asset, "name")) && nonEmptyText(jsonMember(asset, "path")))
            r.assets.push_back({jsonString(asset, "name"), jsonString(asset, "path")});
    for (const Json &note : jsonArray(value, "notes"))
        if (note.is_object() && nonEmptyText(jsonMember(note, "kind")))
            r.notes.push_back(note);
    return r;
}

Json TemplateRevision::toJson() const
{
    Json assetList = Json::array();
    for (const TemplateAsset &a : assets)
        assetList.push_back(Json{{"name", a.name}, {"path", a.path}});
    int64_t millis = microsSinceEpoch(publishedAt) / 1000;
    if (microsSinceEpoch(publishedAt) % 1000 < 0)
        --millis;
    return Json{{"number", number},
                {"snapshotProjectId", snapshotProjectId},
                {"publishedAt", millis},
                {"screenCount", screenCount},
                {"componentCount", componentCount},
                {"appNames", appNames},
                {"collectionCount", collectionCount},
                {"apiCount", apiCount},
                {"screens", screens},
                {"assets", std::move(assetList)},
                {"notes", notes}};
}

} // namespace brevane
