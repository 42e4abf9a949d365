#pragma once

// The view of a project through one of its apps. A scope without an app is
// the whole project (a single-app project). Scopes are light values made on
// demand; two are equal when they name the same project and app objects.

#include "models/project/project_model.h"

namespace brevane {

// How the editor lists pages: the pages of all apps at once, or those of
// the working app (`VykProject::editorView`).
class EditorAppView {
public:
    virtual ~EditorAppView() = default;
    virtual bool showsAllApps() const = 0;
};
class AllAppsView final : public EditorAppView {
public:
    bool showsAllApps() const override { return true; }
};
class SingleAppView final : public EditorAppView {
public:
    bool showsAllApps() const override { return false; }
};

class AppScope {
public:
    AppScope(const VykProject *project, const ProjectApp *app) : m_project(const_cast<VykProject *>(project)), m_app(const_cast<ProjectApp *>(app)) {}

    VykProject *project() const { return m_project; }
    ProjectApp *app() const { return m_app; }
    bool isDefault() const { return !m_app || m_app->isDefault(); }
    bool operator==(const AppScope &other) const { return m_project == other.m_project && m_app == other.m_app; }

    bool contains(const Screen &screen) const;
    std::vector<Screen *> screens() const;
    Screen *entryScreen() const;
    void setEntryScreen(Screen *screen) const;
    Screen *startScreen() const;
    std::optional<std::string> afterLoginScreenId() const;
    void setAfterLoginScreenId(std::optional<std::string> id) const;
    // The app's settings; a non-default app gets a copy of the project's on
    // first use.
    AppScopedSettings &settings() const;
    // The app's shell tree as component JSON; a non-default app without one
    // starts from a copy of the project's.
    ComponentPtr rootComponent() const;
    // The theme of the app's shell tree.
    std::shared_ptr<const toolkit::ThemeData> currentTheme() const { return VykProject::themeOf(rootComponent()); }
    VykVersionInfo version() const;
    void setVersion(VykVersionInfo version) const;
    std::optional<TargetPlatformSet> platforms() const;
    void setPlatforms(std::optional<TargetPlatformSet> platforms) const;
    uint32_t color() const;
    std::string displayName() const;
    std::string packageName() const;
    std::optional<std::string> runAppId() const;
    // The export id for the default app or the whole project, else that id,
    // "-" and the app id.
    std::string publishId() const;
    std::vector<Screen *> navigationTargets(const Screen *from) const;
    std::optional<std::string> outsideMessage(const Screen &screen) const;
    // One message per navigation from this app to a page outside it
    // (project_sanitize_pass.cpp).
    std::vector<std::string> crossAppNavigationIssues() const;
    // Writes the app's settings, root and platforms into a project copy.
    void applyTo(VykProject &copy) const;

private:
    VykProject *m_project;
    ProjectApp *m_app;
};

} // namespace brevane
