#pragma once

// Page templates (a published page with what it needs) and the published
// revision of an app template, with the tolerant reading of template dates
// and the gallery order of app templates.

#include "models/model_time.h"
#include "models/project/project_app.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class CustomComponent;

// Collects the custom components a tree uses (clones walked too), one per
// name, appended to `target` after those it already holds.
class CustomComponentExtractor {
public:
    static void extractCustomComponents(const ComponentPtr &root, std::vector<std::shared_ptr<CustomComponent>> &target);
};

// Collects the asset images a tree shows, one per name.
class ImageExtractor {
public:
    static void extractImages(const ComponentPtr &root, std::vector<VykImage> &target);
};

class PageTemplate : public ImageExtractor, public CustomComponentExtractor {
public:
    // Fails with a type error when "screen", "name", "publisherId", "id" or
    // a readable "createdAt" is missing or of the wrong type. Platforms are
    // read from "platform".
    static PageTemplate fromJson(const Json &json, std::vector<VariablePtr> variables);
    Json toJson() const;

    // What the page's tree and the trees of `customComponents` use; fails
    // when the page or one of those components has no root.
    std::vector<std::shared_ptr<CustomComponent>> extractedCustoms() const;
    std::vector<VykImage> extractedImages() const;

    std::shared_ptr<Screen> screen;
    // Custom components the page uses.
    std::vector<std::shared_ptr<CustomComponent>> customComponents;
    std::string name;
    std::optional<std::string> description;
    std::string publisherId;
    std::vector<VykImage> images;
    std::vector<VariablePtr> variables;
    std::optional<TargetPlatformSet> platforms;
    std::string id;
    DateTime createdAt = dateTimeNow();
};

// A date from any stored form: integer milliseconds since the epoch (other
// numbers cut to their integer part), an ISO-8601 text, or a timestamp text.
std::optional<DateTime> parseTemplateDate(const Json &value);

struct TemplateAsset {
    std::string name;
    std::string path;
};

struct TemplateRevision {
    int64_t number = 1;
    std::string snapshotProjectId;
    DateTime publishedAt;
    int64_t screenCount = 0;
    int64_t componentCount = 0;
    int64_t collectionCount = 0;
    int64_t apiCount = 0;
    std::vector<std::string> appNames;
    // Screen shot and note documents, kept as stored once they pass their
    // checks.
    std::vector<Json> screens;
    std::vector<TemplateAsset> assets;
    std::vector<Json> notes;

    // None for anything but a map with a snapshot project id and a readable
    // publication date; bad elements are dropped.
    static std::optional<TemplateRevision> fromJson(const Json &value);
    Json toJson() const;
};

// The dates the gallery orders an app template by.
struct GalleryDates {
    std::optional<DateTime> publishedAt;  // of its revision
    std::optional<DateTime> updatedAt;
};

// Newest first by publication, else update date; undated last; ties keep
// the given order.
template<typename T>
void sortTemplatesForGallery(std::vector<T> &templates, const std::function<GalleryDates(const T &)> &datesOf);

} // namespace brevane

#include "models/templates/template_gallery_order.h"
