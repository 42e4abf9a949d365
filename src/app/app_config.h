#pragma once

#include <string>

namespace brevane {

// The deployment configuration of this build.
class AppConfig {
public:
    virtual ~AppConfig() = default;
    // The backend's file-store bucket.
    virtual std::string storageBucket() const = 0;
    // Where the web studio sends the browser back after a Google account link.
    virtual std::string webStudioReturnUrl() const = 0;
    // The design tool's client identity.
    virtual std::string figmaClientId() const = 0;
};

// Each value is a constant of the build, chosen when configuring it
// (BREVANE_STORAGE_BUCKET, BREVANE_WEB_STUDIO_RETURN_URL, BREVANE_FIGMA_CLIENT_ID).
class ProductionConfig : public AppConfig {
public:
    std::string storageBucket() const override;
    std::string webStudioReturnUrl() const override;
    std::string figmaClientId() const override;
};

// The process-wide configuration, created at its first use.
const AppConfig &appConfig();

} // namespace brevane
