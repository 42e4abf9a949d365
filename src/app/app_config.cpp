#include "app/app_config.h"

#ifndef BREVANE_STORAGE_BUCKET
#define BREVANE_STORAGE_BUCKET "brevane-embedded"
#endif
#ifndef BREVANE_WEB_STUDIO_RETURN_URL
#define BREVANE_WEB_STUDIO_RETURN_URL ""
#endif
#ifndef BREVANE_FIGMA_CLIENT_ID
#define BREVANE_FIGMA_CLIENT_ID ""
#endif

namespace brevane {

std::string ProductionConfig::storageBucket() const
{
    return BREVANE_STORAGE_BUCKET;
}

std::string ProductionConfig::webStudioReturnUrl() const
{
    return BREVANE_WEB_STUDIO_RETURN_URL;
}

std::string ProductionConfig::figmaClientId() const
{
    return BREVANE_FIGMA_CLIENT_ID;
}

const AppConfig &appConfig()
{
    static const ProductionConfig config;
    return config;
}

} // namespace brevane
