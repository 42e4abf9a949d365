#pragma once

// Where the rows of a collection come from in run and preview: a loader
// override (a template preview installs one), else the collection's data
// source, else (in the editor preview) its mock rows.

#include "compiler/processor/value.h"
#include "models/data_sources/data_source.h"

#include <functional>
#include <memory>
#include <string>

namespace brevane {

class LoaderFuture;

class CollectionLoaderBinding {
public:
    // A load completing with a list of row maps.
    using Loader = std::function<std::shared_ptr<LoaderFuture>(const std::string &collection)>;

    explicit CollectionLoaderBinding(std::string collection) : collection(std::move(collection)) {}

    // The loader override; empty for the default load.
    static Loader &delegate();
    static std::shared_ptr<LoaderFuture> loadCollection(const std::string &collection);
    static std::shared_ptr<LoaderFuture> loadDefaultCollection(const std::string &collection);

    // The override's answer, else the default load.
    std::shared_ptr<LoaderFuture> load() const;

    // Each record as a map of its fields, then "_pkValue" (empty text
    // without one) and "_rowNumber" (0 without one), which replace fields
    // of those names.
    static vyk::Value rowMaps(const DataSource::Records &records);
    // The open project's mock rows of the collection; an empty list when it
    // has none.
    static vyk::Value mockRows(const std::string &collection);

    const std::string collection;

private:
    std::shared_ptr<LoaderFuture> loadDefault() const;
};

} // namespace brevane
