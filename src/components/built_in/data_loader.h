#pragma once

// The catalogue's data loaders: "DataLoaderWidget" waits for a future of
// code or for a collection's rows, "CollectionsLoader" only for a
// collection's rows. Each shows its "onLoading", "onError" or "onLoad" slot
// through DataLoaderWidget.

#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/controller.h"

#include <memory>
#include <string>

namespace brevane {

class DataLoaderFutureParameter;
class LoaderFuture;

class CDataLoaderWidget : public BuilderComponent, public Controller {
public:
    explicit CDataLoaderWidget(std::string componentName = "DataLoaderWidget", ParameterPtr futureParameter = nullptr);

    Controller *asController() override { return this; }
    std::shared_ptr<const toolkit::Widget> create(toolkit::Element &context) override;
    void searchTappedComponent(const std::string &prefix, Viewable *owner, Viewable &viewable, double x, double y,
                               std::vector<HitRecord> &results) override;
    std::optional<std::string> declaredDataCollection(const std::string &slot) const override;
    std::string exportCode(VykProject *project = nullptr) override;
    // The exported project's future of the collection's rows as maps, with
    // the loader's filter, sort and limit applied to them.
    std::string collectionFutureExpression(VykProject *project) const;
    // The support file the exported page imports.
    std::string import() const { return "data_loader"; }

    // The first parameter; null when it is not a data-loader parameter.
    DataLoaderFutureParameter *futureParam() const;
    // The key of the load in the loaders' cache: "data:" + the collection
    // as stored in collection mode, else the code without blanks outside
    // string literals. A query with options keys by collection version and
    // query.
    std::string cacheKey() const;
    bool showLoading() const { return testFlag(0); }
    bool showError() const { return testFlag(1); }
    // Drops the cached load (in collection mode every query of the
    // collection too) and asks the component to build again.
    void reload();

    // What the "onLoad" slot receives: in collection mode a response whose
    // `bodyList` holds the adopted, searched rows; else the data as it is.
    vyk::Value wrapCollectionData(toolkit::Element &context, const vyk::Value &data);

protected:
    ComponentPtr fallbackOfSameKind() const override;

private:
    bool testFlag(size_t index) const;
    std::shared_ptr<const toolkit::Widget> buildLoader(toolkit::Element &context, const std::string &key);
    std::shared_ptr<LoaderFuture> makeFuture(toolkit::Element &context);
};

class CCollectionsLoader : public CDataLoaderWidget {
public:
    CCollectionsLoader();

protected:
    ComponentPtr fallbackOfSameKind() const override;
};

// Adds the data loaders to a catalogue.
void addDataLoaderKinds(std::map<std::string, std::function<ComponentPtr()>> &list);

} // namespace brevane
