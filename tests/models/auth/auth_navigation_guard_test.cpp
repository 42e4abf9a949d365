#include <gtest/gtest.h>

#include "models/actions/auth_navigation_guard.h"
#include "models/project/app_scope.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/state_namespace.h"

namespace brevane {
namespace {

// home (public, entry), login (signed-out only), dash (signed-in only, the
// page after sign-in), other (public, only in a second app).
class AuthGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::unique_ptr<Screen>> pages;
        const auto add = [&](const char *id, PageAccess access) {
            pages.push_back(std::make_unique<Screen>(id, dateTimeFromMicros(0), 0,
                                                     Screen::Options{.id = id, .pageAccess = access}));
        };
        add("home", PageAccess::isPublic);
        add("login", PageAccess::unauthenticatedOnly);
        add("dash", PageAccess::authenticated);
        add("other", PageAccess::isPublic);
        project.addAllScreens(std::move(pages));
        project.mainScreen = page("home");
        project.settings.setAuthenticationEnabled(true);
        project.settings.setAfterLoginScreenId("dash");
        ProjectApp *admin = project.addApp("Admin", "Customer", {"other"});
        (void)admin;
        project.workingAppId = "default";
    }
    Screen *page(const std::string &id) { return project.screenById(id); }
    static std::string idOf(const Screen *s) { return s ? s->id() : "<none>"; }

    VykProject project{"Shop"};
    const AppAuthState signedOut = AppAuthState::signedOut();
    const AppAuthState signedIn = AppAuthState::authenticated({"u1", std::nullopt});
    const AppAuthState restoring = AppAuthState::restoring();
    const AppAuthState loading{AppAuthLifecycle::authenticated, AppAuthUser{"u1", std::nullopt}, true};
};

TEST_F(AuthGuardTest, PageAccessByState)
{
    struct Case {
        const char *name;
        AppAuthState state;
        bool home, login, dash;
    };
    const AppAuthState unavailable{AppAuthLifecycle::temporarilyUnavailable, AppAuthUser{"u1", std::nullopt}, false};
    for (const Case &c : {Case{"signed out", signedOut, true, true, false},
                          Case{"signed in", signedIn, true, false, true},
                          Case{"kept while unreachable", unavailable, true, false, true},
                          Case{"restoring", restoring, false, false, false},
                          Case{"loading", loading, false, false, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AuthNavigationGuard::isAllowed(project, *page("home"), c.state), c.home);
        EXPECT_EQ(AuthNavigationGuard::isAllowed(project, *page("login"), c.state), c.login);
        EXPECT_EQ(AuthNavigationGuard::isAllowed(project, *page("dash"), c.state), c.dash);
        // A page of another app is never allowed.
        EXPECT_FALSE(AuthNavigationGuard::isAllowed(project, *page("other"), c.state));
    }
    // Sign-in off: every page of the app, whatever the state.
    project.settings.setAuthenticationEnabled(false);
    EXPECT_TRUE(AuthNavigationGuard::isAllowed(project, *page("dash"), restoring));
    EXPECT_FALSE(AuthNavigationGuard::isAllowed(project, *page("other"), signedIn));
}

TEST_F(AuthGuardTest, WithoutAStateTheRuntimeHookAnswers)
{
    EXPECT_FALSE(AuthNavigationGuard::isAllowed(project, *page("dash")));
    auto saved = appAuthStateHook();
    appAuthStateHook() = [](const VykProject &) {
        AppAuthSnapshot s;
        s.isLoggedIn = true;
        s.user = AppAuthUserSnapshot{"u1"};
        return s;
    };
    EXPECT_TRUE(AuthNavigationGuard::isAllowed(project, *page("dash")));
    EXPECT_EQ(idOf(AuthNavigationGuard::postAuthentication(project)), "dash");
    appAuthStateHook() = saved;
}

TEST_F(AuthGuardTest, StartupAndPostAuthentication)
{
    struct Case {
        const char *name;
        AppAuthState state;
        const char *startup, *post;
    };
    for (const Case &c : {Case{"signed out", signedOut, "home", "home"},
                          Case{"signed in", signedIn, "dash", "dash"},
                          Case{"restoring", restoring, "<none>", "<none>"},
                          Case{"loading", loading, "<none>", "<none>"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idOf(AuthNavigationGuard::startup(project, c.state)), c.startup);
        EXPECT_EQ(idOf(AuthNavigationGuard::postAuthentication(project, c.state)), c.post);
    }
    // An entry page the state may not open gives way to the fallback.
    page("home")->pageAccess = PageAccess::authenticated;
    EXPECT_EQ(idOf(AuthNavigationGuard::startup(project, signedOut)), "login");
    // Signed in without an after-login page: the start page.
    project.settings.setAfterLoginScreenId(std::nullopt);
    EXPECT_EQ(idOf(AuthNavigationGuard::startup(project, signedIn)), "home");
    EXPECT_EQ(idOf(AuthNavigationGuard::postAuthentication(project, signedIn)), "home");
    // Sign-in off: the start page, and no redirect after sign-in.
    project.settings.setAuthenticationEnabled(false);
    EXPECT_EQ(idOf(AuthNavigationGuard::startup(project, restoring)), "home");
    EXPECT_EQ(AuthNavigationGuard::postAuthentication(project, signedIn), nullptr);
}

TEST_F(AuthGuardTest, FallbackOrderAndExclusions)
{
    EXPECT_EQ(idOf(AuthNavigationGuard::fallback(project, signedIn)), "dash");
    EXPECT_EQ(idOf(AuthNavigationGuard::fallback(project, signedIn, {"dash"})), "home");
    EXPECT_EQ(idOf(AuthNavigationGuard::fallback(project, signedOut)), "home");
    // Past the entry page, all pages of the app in order...
    EXPECT_EQ(idOf(AuthNavigationGuard::fallback(project, signedOut, {"home"})), "login");
    // ...but public pages first.
    page("dash")->pageAccess = PageAccess::isPublic;
    EXPECT_EQ(idOf(AuthNavigationGuard::fallback(project, signedOut, {"home"})), "dash");
    page("dash")->pageAccess = PageAccess::authenticated;
    page("home")->pageAccess = PageAccess::unauthenticatedOnly;
    EXPECT_EQ(idOf(AuthNavigationGuard::fallback(project, signedIn, {"dash"})), "<none>");
    EXPECT_EQ(AuthNavigationGuard::fallback(project, restoring), nullptr);
    // Sign-in off: the start page even when excluded.
    project.settings.setAuthenticationEnabled(false);
    EXPECT_EQ(idOf(AuthNavigationGuard::fallback(project, signedIn, {"home"})), "home");
}

} // namespace
} // namespace brevane
