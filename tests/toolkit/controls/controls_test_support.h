#pragma once

#include "toolkit/material/material_app.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

// The Text element showing exactly `data` (the `index`th of them).
inline Element *findText(const WidgetTester &tester, const QString &data, int index = 0)
{
    for (Element *e : tester.findElements<Text>())
        if (static_cast<const Text &>(e->widget()).args.data == data && index-- == 0)
            return e;
    return nullptr;
}

// A Material app whose home page (built by `home`) sits in a navigator, so
// dialogs and menus have routes to go on.
inline WidgetRef navigatorApp(std::function<WidgetRef(BuildContext &)> home)
{
    return MaterialApp::make({.home = Navigator::make({.onGenerateRoute = [home](const RouteSettings &s) -> RouteRef {
        return MaterialPageRoute::make({.settings = s, .builder = home});
    }})});
}

} // namespace brevane::toolkit
