#include "models/data_sources/collection_cache_events.h"

#include "components/rendering/data_loader_widget.h"

namespace brevane {

Cubit<int> &CollectionCacheEvents::revision()
{
    static Cubit<int> counter(0);
    return counter;
}

void CollectionCacheEvents::invalidated(const std::string &collection)
{
    DataLoaderWidget::clearCollectionCache(collection);
    revision().emit(revision().state() + 1);
}

} // namespace brevane
